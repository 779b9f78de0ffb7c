#pragma once
#include <cstdint>
#include <string>

#include "shell/record.h"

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

// The first columns of such a line: the Julian date (13 wide, 5 decimals)
// after column 1, the year (6 wide), a blank, the month name and the day
// (3 wide). Each table puts the time of day after them in its own way.
Record tableDateColumns(const TableDate& date);

}  // namespace skyledger
