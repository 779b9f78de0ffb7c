/*
 * Lays out the report as fixed-column records: a date line, two heading lines with a units line,
 * and one row per body. Values come ready from a filled ConfigurationBody; only unit conversion
 * and rounding happen here. The column numbers of the headings and of the rows belong together and
 * have to be changed together.
 */
#include "reports/configuration/layout.h"

#include <cmath>
#include <string>

#include "timeangle/angle_text.h"
#include "timeangle/constants.h"
#include "timeangle/date_time_text.h"

namespace skyledger {

Record configurationDateLine(double jd) {
    const CalendarTime shown = calendarTime(jd, 0, 8);  // whole seconds, "hh mm ss"
    return Record()
        .at(12, "Geocentric Configurations for ")
        .integer(shown.year, 4)
        .skip(1)
        .text(shown.monthName)
        .skip(1)
        .integer(shown.day, 2)
        .text(" AT ")
        .text(shown.timeText)
        .text(" TDT");
}

std::vector<Record> configurationHeadings() {
    return {
        Record().at(45, "Position wrt Sun").at(64, "(Moon Phase)"),
        Record()
            .at(1, " Object ")
            .at(15, "RA")
            .at(26, "Dec")
            .at(36, "Dist")
            .at(46, "HA Diff")
            .at(56, "Elong")
            .at(66, "Mag")
            .at(71, "Dia")
            .at(77, "%Il"),
        Record().at(14, "h  m  s").at(26, "\xF8").at(30, "'").at(37, "AU").at(49, "h  m").at(60, "\xF8").at(73, "\""),
    };
}

Record configurationRow(const ConfigurationBody& body) {
    Record r;
    r.skip(1)
        .text(body.name, 8)
        .at(13, formatRadiansAsHours(body.ra, 0, 8))
        .at(24, formatDegMinSigned(body.dec * kDegreesPerRadian))
        .skip(3)
        .fixed(body.distance, 7, 4);
    if (body.id == kBodySun) return r;

    // Rounded to whole degrees first, because the side letter is chosen from the printed figure:
    // 0.4 prints as 0 and 179.6 as 180, and both go without a letter.
    const auto elongation = static_cast<long long>(std::fabs(body.relation.elongation) + 0.5);
    const char side = elongation < 1 || elongation > 179 ? ' ' : body.relation.side;
    const auto diameter = static_cast<long long>(body.diameter + 0.5);
    r.at(45, formatSignedHours(body.relation.hourAngleDifference, kWholeMinutes, 8))
        .at(56, std::string(1, side))
        .integer(elongation, 4)
        .tab(65)
        .fixed(body.magnitude, 4, 1)
        .tab(72)
        .integer(diameter, 2);
    // Has to follow the magnitude and diameter: the 11 characters from column 63 reach column 73
    // and so replace columns 65 to 68 and 72 to 73 just written.
    if (body.id == kBodyMoon) r.at(63, moonPhaseText(body.moonElongation));
    r.tab(77).integer(std::llround(body.illuminatedFraction * 100.0), 3);
    return r;
}

}  // namespace skyledger
