#include "timeangle/calendar.h"

#include <cmath>
#include <cstdint>

#include "timeangle/constants.h"

namespace skyledger {
namespace {

// 4 x (L + 68569) must stay within 32 bits.
constexpr double kLastConvertibleJd = 5.0e8;

}  // namespace

void toCalendarDate(double jd, std::int16_t& year, std::int16_t& month, std::int16_t& day, std::string& monthName,
                    double& hours) {
    const double j = jd + 0.5;
    // Dates before the start of the Julian period or too far ahead for the
    // integer arithmetic (never produced by the program) give zeros.
    if (!(j >= 0.0 && j < kLastConvertibleJd)) {
        year = month = day = 0;
        monthName = "   ";
        hours = 0.0;
        return;
    }
    std::int32_t l = static_cast<std::int32_t>(j);
    hours = std::fmod(j, 1.0) * kHoursPerDay;

    l += 68569;
    const std::int32_t n = (4 * l) / 146097;
    l -= (146097 * n + 3) / 4;
    const std::int32_t i = (4000 * (l + 1)) / 1461001;
    l = l - (1461 * i) / 4 + 31;
    const std::int32_t jm = (80 * l) / 2447;
    day = static_cast<std::int16_t>(l - (2447 * jm) / 80);
    l = jm / 11;
    month = static_cast<std::int16_t>(jm + 2 - 12 * l);
    year = static_cast<std::int16_t>(100 * (n - 49) + i + l);

    if (month >= 1 && month <= 12) {
        monthName = std::string(MonthAbbreviations[static_cast<std::size_t>(month - 1)]);
    } else {
        monthName = "   ";  // only for dates far outside the calendar in use
    }
}

double julianDayNumber(int year, int month, int day) {
    // Wider than the 32 bits the formula needs, so that no input can overflow;
    // every result of the two-digit year window is the same.
    const std::int64_t y = year;
    const std::int64_t m = month;
    const std::int64_t d = day;
    const std::int64_t jd = 367 * y - (7 * (y + (m + 9) / 12)) / 4 + (275 * m) / 9 + d + 1721013;
    return static_cast<double>(jd) + 0.5;
}

CalendarDay calendarDay(double jd) {
    CalendarDay shown;
    double unusedHours = 0.0;
    toCalendarDate(jd, shown.year, shown.month, shown.day, shown.monthName, unusedHours);
    return shown;
}

}  // namespace skyledger
