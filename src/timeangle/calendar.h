#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace skyledger {

// Three-letter month names, January first.
inline constexpr std::array<std::string_view, 12> MonthAbbreviations = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Gregorian calendar date of a Julian date (Fliegel and Van Flandern, integer
// arithmetic): year, month, day, the month's three-letter name and the hours
// of the civil day (0 to below 24). A negative Julian date, or one beyond
// the reach of the integer arithmetic, gives zeros and a blank name.
void toCalendarDate(double jd, std::int16_t& year, std::int16_t& month, std::int16_t& day, std::string& monthName,
                    double& hours);

// The day of a Julian date as toCalendarDate gives it, for texts that show
// the date without its time.
struct CalendarDay {
    std::int16_t year = 0;
    std::int16_t month = 0;
    std::int16_t day = 0;
    std::string monthName;  // three letters
};
CalendarDay calendarDay(double jd);

// The Julian dates that every date text of the program writes whole: from
// 0h of 0000-01-01 up to 0h of 10000-01-01 of the Gregorian calendar (carried
// back before 1582, the year 0 being 1 BC), the years ISO 8601 writes in four
// digits. toCalendarDate is exact through them; a table that is not held to
// the ephemeris span keeps its dates inside them.
inline constexpr double kFirstCalendarJd = 1721059.5;
inline constexpr double kEndOfCalendarJd = 5373484.5;
inline constexpr int kFirstCalendarYear = 0;
inline constexpr int kLastCalendarYear = 9999;

// Whether a Julian date lies from kFirstCalendarJd up to kEndOfCalendarJd.
constexpr bool withinCalendarYears(double jd) { return jd >= kFirstCalendarJd && jd < kEndOfCalendarJd; }

// Julian date of 0h on the given day. Knows only the four-year leap rule, so
// it is exact from 1901 March through 2099. Month and day are not checked:
// day 32 of January is February 1.
double julianDayNumber(int year, int month, int day);

}  // namespace skyledger
