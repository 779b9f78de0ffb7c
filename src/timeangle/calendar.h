#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace skyledger {

// Three-letter month names, January first.
inline constexpr std::array<std::string_view, 12> MonthAbbreviations = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Gregorian calendar date of a Julian date (Fliegel and Van Flandern, integer
// arithmetic): year, month, day, the month's three-letter name and the hours
// of the civil day (0 to below 24). A negative Julian date, or one beyond
// the reach of the integer arithmetic, gives zeros and a blank name.
void toCalendarDate(double jd, std::int16_t& year, std::int16_t& month, std::int16_t& day,
                    std::string& monthName, double& hours);

// Julian date of 0h on the given day. Knows only the four-year leap rule, so
// it is exact from 1901 March through 2099. Month and day are not checked:
// day 32 of January is February 1.
double julianDayNumber(int year, int month, int day);

}  // namespace skyledger
