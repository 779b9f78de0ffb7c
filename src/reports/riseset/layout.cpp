/*
 * Lays out the rise, transit and set table and the twilight table as records placed by column,
 * without computing or writing anything. Times, azimuths and altitudes arrive as fixed-width texts
 * already made by the day pass, and the finished records go back to the caller to emit. The full
 * day line extends the Greenwich transit line, so a transit printed alone lines up with the days
 * below it. Heading and data columns are set separately and must be moved together.
 */
#include "reports/riseset/layout.h"

#include <algorithm>
#include <string_view>

namespace skyledger {

namespace {

constexpr char kDegreeSign = static_cast<char>(0xF8);  // code page 437

// Used to drop the trailing blank of the fixed-width texts, so a closing bracket follows the
// digits directly; a shorter text comes back whole.
std::string first(const std::string& text, std::size_t n) { return text.substr(0, n); }

// An empty line of a table: its carriage-control blank alone, so that the
// output file's line begins with a blank like every other.
Record emptyLine() { return Record(" "); }

// A zone named in a heading stands from its column, or ends at the last
// column when the name is too long for that, but never before `firstFree`
// (a very long name then runs past the last column instead).
constexpr int kLastColumn = 80;
// With column 60 and the 27 characters of "Time Zone   America/Chicago", fromEnd is 81 - 27 = 54,
// so the text fills columns 54 to 80. The size is cast to int before the subtraction so that a
// text longer than 81 gives a negative start, which firstFree then overrides, rather than wrapping
// round.
Record& atZoneColumn(Record& record, int column, int firstFree, const std::string& text) {
    const int fromEnd = kLastColumn + 1 - static_cast<int>(text.size());
    return record.at(std::max(firstFree, std::min(column, fromEnd)), text);
}

}  // namespace

Record riseSetTitle() { return Record().at(23, "* * * Rise, Set, & Transit Times * * *"); }

std::vector<Record> riseSetHeading(const std::string& canonicalName, const RiseSetPlaceTexts& place) {
    std::vector<Record> lines;
    lines.push_back(Record().at(27, "Topocentric Ephemeris of ").at(52, canonicalName));
    lines.push_back(emptyLine());
    lines.push_back(Record()
                        .at(13, "    for Greenwich Meridian   ")
                        .at(42, "   for location:  Longitude ")
                        .at(70, place.longitude));
    lines.push_back(Record().at(60, "Latitude  ").at(70, place.latitude));
    Record zone;
    if (!place.zoneName.empty()) {
        // Nothing else stands on this line, so a long name may move left as far as column 2;
        // column 1 stays blank for carriage control.
        atZoneColumn(zone, 60, 2, "Time Zone   " + place.zoneName);
    } else {
        zone.at(60, "Time Zone   UT");
        // "UT" ends at column 73, so the signed hours follow it directly; a zero offset leaves
        // plain "UT".
        if (place.timeZone != 0) zone.tab(74).plusSign(true).integer(place.timeZone, 3);
    }
    lines.push_back(zone);
    return lines;
}

std::vector<Record> riseSetColumnHeadings() {
    // Placed at 45, the letters fall on 45 and 48 and the degree sign on 53: the last digits of
    // the hours, minutes and azimuth in the day line.
    const std::string units = std::string("h  m    ") + kDegreeSign;
    return {
        Record().at(13, "       Ephemeris Transit     "),
        Record().at(1, "    Date         TDT JD       TDT Time   ").at(42, "  Rise (Azm)  Trans (Alt)   Set  (Azm)"),
        Record().at(32, "h  m  s").at(45, units).at(58, units).at(71, units),
    };
}

Record transitDateRecord(double jd, const TransitDate& date) {
    return Record()
        .at(2, "")
        .integer(date.year, 4)
        .at(7, date.monthName)
        .at(11, "")
        .integer(date.day, 2)
        .at(15, "")
        .fixed(jd, 14, 6)
        .at(31, date.timeText);
}

Record riseSetDayRecord(const RiseSetDay& day) {
    Record record = transitDateRecord(day.ephemerisTransit, day.listed);
    // Each group starts with its day mark, and the set group's closing bracket lands on column 80,
    // so widening any piece would overrun the line.
    record.at(43, std::string(1, day.riseMark))
        .text(first(day.riseTimeText, 5))
        .text(" (")
        .text(first(day.riseAzimuthText, 3))
        .text(")")
        .at(56, std::string(1, day.transitMark))
        .text(first(day.transitTimeText, 5))
        .text(" (")
        .text(std::string(1, day.transitDirection))
        .text(first(day.transitAltitudeText, 2))
        .text(")")
        .at(69, std::string(1, day.setMark))
        .text(first(day.setTimeText, 5))
        .text(" (")
        .text(first(day.setAzimuthText, 3))
        .text(")");
    return record;
}

std::vector<Record> twilightTable(const std::vector<RiseSetDay>& days, const RiseSetPlaceTexts& place) {
    std::vector<Record> lines;
    lines.push_back(emptyLine());
    lines.push_back(emptyLine());
    lines.push_back(Record().at(33, "Times of Twilight"));
    lines.push_back(Record().at(40, "for"));
    Record observer = Record().at(2, "Longitude:").at(12, place.longitude).at(31, "Latitude:").at(40, place.latitude);
    if (place.zoneName.empty()) {
        observer.at(58, "Time Zone: UT").integer(place.timeZone, 3);
    } else {
        // The latitude ends at column 49, so 51 keeps one blank before a long zone name.
        atZoneColumn(observer, 58, 51, "Time Zone: " + place.zoneName);
    }
    lines.push_back(observer);
    lines.push_back(emptyLine());
    lines.push_back(Record().at(24, "Civil").at(43, "Nautical").at(61, "Astronomical"));
    lines.push_back(Record()
                        .at(5, "Date")
                        .at(18, "Morning")
                        .at(28, "Evening")
                        .at(38, "Morning")
                        .at(48, "Evening")
                        .at(58, "Morning")
                        .at(68, "Evening"));
    Record units;
    for (int column = 20; column <= 70; column += 10) units.at(column, "h").at(column + 3, "m");
    lines.push_back(units);

    // The enum lists the mornings first, but the table pairs morning with evening under each
    // heading, so the texts are taken in the order 0, 3, 1, 4, 2, 5.
    static constexpr int kOrder[6] = {kMorningCivil,    kEveningCivil,        kMorningNautical,
                                      kEveningNautical, kMorningAstronomical, kEveningAstronomical};
    for (const RiseSetDay& day : days) {
        Record line = Record().at(2, "").integer(day.listed.year, 4).at(7, day.listed.monthName).at(11, "");
        line.integer(day.listed.day, 2).tab(15);
        // Six fields of ten from column 15 match the headings' step of ten.
        for (int index : kOrder) line.text(day.twilight[static_cast<std::size_t>(index)], 10);
        lines.push_back(line);
    }
    return lines;
}

}  // namespace skyledger
