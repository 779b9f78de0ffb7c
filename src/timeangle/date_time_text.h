#pragma once
#include <cstdint>
#include <optional>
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

// A calendar date as ISO 8601: "1995-03-21".
std::string isoDate(int year, int month, int day);

// An instant as ISO 8601 date and time, "1995-03-21T06:30:15": the Julian
// date as a clock `offsetHours` ahead of its time scale reads it, seconds
// rounded to `secondDecimals` decimals (0 to 6; a time that rounds to 24h is
// 0h of the next day). With an offset, it follows the time ("-05:00",
// "+05:45"); without one the text names no zone (the column's time scale
// does).
std::string isoDateTime(double jd, int secondDecimals, std::optional<double> offsetHours = std::nullopt);

}  // namespace skyledger
