#include "reports/physical/layout.h"

#include <cmath>
#include <string>

#include "timeangle/number_text.h"

namespace skyledger {
namespace {

// Code page 437 degree sign; the arcsecond sign is the ASCII double quote.
constexpr std::string_view kDegree = "\xF8";
constexpr std::string_view kArcsecond = "\"";

// A distance on the disk (seconds of arc, two decimals in seven columns)
// and the position angle after it (whole degrees in four). The angle, 0 to
// 360, never needs the first of its columns, so a distance that does not
// fit seven columns (the Moon's -1000" and more) takes that one as well.
void distanceAndAngle(Record& r, double distance, long long angle) {
    const std::string seven = formatFixed(distance, 7, 2, false);
    if (seven.front() != '*') {
        r.text(seven).integer(angle, 4);
    } else {
        r.fixed(distance, 8, 2).integer(angle, 3);
    }
}

}  // namespace

long long roundedDegrees(double degrees) { return std::llround(degrees); }

std::vector<Record> moonIlluminationHeadings() {
    return {
        Record().at(13, "Date").at(32, "Time").at(42, "Diam").at(50, "Phase").at(57, "Angle").at(64, "Defect"),
        Record()
            .at(3, "Julian Date")
            .at(17, "Year Mon Da")
            .at(31, "h  m  s")
            .at(45, kArcsecond)
            .at(60, kDegree)
            .at(68, kArcsecond),
    };
}

std::vector<Record> planetIlluminationHeadings() {
    return {
        Record()
            .at(13, "Date")
            .at(31, "Time")
            .at(39, "Light")
            .at(46, "Vis Sq")
            .text(kArcsecond)
            .at(55, "Diam Phase Angle")
            .at(72, "Dfect"),
        Record()
            .at(3, "Julian Date")
            .at(17, "Year Mon Da")
            .at(30, "h  m  s")
            .at(40, "Min")
            .at(46, "Mag Mag")
            .at(56, kArcsecond)
            .at(69, kDegree)
            .at(74, kArcsecond),
    };
}

std::vector<Record> rotationHeadings() {
    // The empty line is a blank record, so that every file line starts with one.
    return {
        Record(" "),
        Record().at(35, "Sub-Earth").at(52, "Sub-Solar").at(71, "North Pole"),
        Record()
            .at(13, "Date")
            .at(25, "Time")
            .at(33, "Long.")
            .at(41, "Lat.")
            .at(47, "Long.")
            .at(55, "Lat.")
            .at(61, "Dist.")
            .at(68, "PA")
            .at(72, "Dist.")
            .at(79, "PA"),
        Record()
            .at(3, "Julian Date")
            .at(16, "Mon")
            .at(20, "Da")
            .at(24, "h  m  s")
            .at(35, kDegree)
            .at(42, kDegree)
            .at(49, kDegree)
            .at(56, kDegree)
            .at(63, kArcsecond)
            .at(69, kDegree)
            .at(74, kArcsecond)
            .at(80, kDegree),
    };
}

Record moonIlluminationLine(const TableDate& date, const PhysicalData& data) {
    Record r = tableDateColumns(date);
    r.skip(1)
        .text(date.timeText)
        .fixed(data.equatorialDiameter, 10, 2)
        .fixed(data.illuminatedFraction, 7, 3)
        .fixed(data.phaseAngle, 7, 1)
        .fixed(data.defect, 9, 2);
    return r;
}

Record planetIlluminationLine(const TableDate& date, const PhysicalData& data) {
    Record r = tableDateColumns(date);
    r.text(date.timeText)
        .fixed(data.lightTime, 7, 2)
        .fixed(data.magnitude, 5, 1)
        .fixed(data.surfaceBrightness, 4, 1)
        .fixed(data.equatorialDiameter, 6, 2)
        .fixed(data.illuminatedFraction, 6, 3)
        .fixed(data.phaseAngle, 6, 1)
        .fixed(data.defect, 6, 2);
    return r;
}

Record rotationLine(const TableDate& date, const PhysicalData& data) {
    Record r;
    r.skip(1)
        .fixed(date.jd, 13, 5)
        .skip(1)
        .text(date.monthName)
        .integer(date.day, 3)
        .text(date.timeText)
        .fixed(data.subEarthLongitude, 7, 2)
        .fixed(data.subEarthLatitude, 7, 2)
        .fixed(data.subSolarLongitude, 7, 2)
        .fixed(data.subSolarLatitude, 7, 2);
    distanceAndAngle(r, data.subSolarDistance, roundedDegrees(data.subSolarPositionAngle));
    distanceAndAngle(r, data.northPoleDistance, roundedDegrees(data.northPolePositionAngle));
    return r;
}

}  // namespace skyledger
