#pragma once
// The records of the navigation table: the heading block, one line per
// object and the line of the first point of Aries. Column numbers are record
// columns (column 1 is carriage control).
#include <cstdint>
#include <string_view>
#include <vector>

#include "reports/navigation/compute.h"
#include "shell/record.h"

namespace skyledger {

// What the heading shows of the instant and the assumed position.
struct NavigationHeading {
    std::int16_t year = 0;
    std::string_view monthName;  // three letters
    std::int16_t day = 0;
    std::string_view timeText;       // 8 characters, "hh mm ss" of UT
    std::string_view longitudeText;  // 10 characters each
    std::string_view latitudeText;
};

// From the empty line before the date down to the units line.
std::vector<Record> navigationHeadingRecords(const NavigationHeading& heading);

// A full line with the four corrections, or (brief listing) the same line
// with the horizontal-line cells in place of them.
Record sightLine(const SightRow& row);

Record ariesLine(double ariesGha);

}  // namespace skyledger
