#pragma once
#include <cstdint>
#include <string>

namespace skyledger {

// The calendar date of a Julian date and its time of day as a table line
// shows them.
struct CalendarTime {
    std::int16_t year = 0;
    std::int16_t month = 0;
    std::int16_t day = 0;
    std::string monthName = "   ";
    double hours = 0.0;    // of the day shown: 0 when the time rounded up to midnight
    std::string timeText;  // `width` characters
};

// The time text is formatSexagesimal of the hours (hours shown as time,
// unsigned, two lead digits) with the given decimals (negative: whole
// minutes) and width. The date goes with the time as the text shows it: a
// time that rounds to 24h is 0h of the next day, date included, never
// "24 00 00" of the day before.
CalendarTime calendarTime(double jd, int decimals, int width);

}  // namespace skyledger
