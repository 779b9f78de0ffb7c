#pragma once
// The records of the rise, set and transit table and of the twilight table.

#include <cstdint>
#include <string>
#include <vector>

#include "reports/riseset/compute.h"
#include "shell/record.h"

namespace skyledger {

// The observer as the headings show it.
struct RiseSetPlaceTexts {
    std::string longitude;  // 10 characters, "W  90 00.0"
    std::string latitude;   // 10 characters, "N  40 00.0"
    // The zone: whole hours from UT, or the zone's name ("UT+5:30",
    // "America/Chicago") for any other, which then stands in its place.
    std::int16_t timeZone = 0;
    std::string zoneName;
};

// "* * * Rise, Set, & Transit Times * * *" (the console only).
Record riseSetTitle();
// The five lines naming the object and the observer.
std::vector<Record> riseSetHeading(const std::string& canonicalName, const RiseSetPlaceTexts& place);
// The three lines of column headings with their units.
std::vector<Record> riseSetColumnHeadings();
// The date, TDT Julian date and TDT time of a Greenwich transit (columns 1-40).
Record transitDateRecord(double jd, const TransitDate& date);
// One full day line.
Record riseSetDayRecord(const RiseSetDay& day);

// The whole twilight table for the shown days, in order.
std::vector<Record> twilightTable(const std::vector<RiseSetDay>& days, const RiseSetPlaceTexts& place);

}  // namespace skyledger
