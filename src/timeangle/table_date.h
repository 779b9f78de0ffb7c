#pragma once
#include <cstdint>
#include <string>

namespace skyledger {

// The date a tabulated report line starts with: the Julian date of the line
// and the calendar date and time of day it stands for.
struct TableDate {
    double jd = 0.0;
    std::int16_t year = 0;
    std::int16_t day = 0;
    std::string monthName;  // 3 letters
    std::string timeText;   // 9 characters, " hh mm ss"
};

TableDate tableDate(double jd);

}  // namespace skyledger
