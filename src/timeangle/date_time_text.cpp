#include "timeangle/date_time_text.h"

#include <cmath>

#include "timeangle/angle_text.h"
#include "timeangle/calendar.h"

namespace skyledger {
namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kSecondsPerHour = 3600.0;

}  // namespace

CalendarTime calendarTime(double jd, int decimals, int width) {
    CalendarTime shown;
    toCalendarDate(jd, shown.year, shown.month, shown.day, shown.monthName, shown.hours);
    // The seconds of the day rounded as the text rounds them.
    const double perSecond = decimals < 0 ? 1.0 / 60.0 : std::pow(10.0, decimals);
    const double seconds = std::round(shown.hours * kSecondsPerHour * perSecond) / perSecond;
    if (seconds >= kSecondsPerDay) {
        // 0h of the next day: the integer day of jd + 0.5, one further on.
        toCalendarDate(std::floor(jd + 0.5) + 0.5, shown.year, shown.month, shown.day, shown.monthName,
                       shown.hours);
        shown.hours = 0.0;
    }
    shown.timeText = formatHours(shown.hours, decimals, width);
    return shown;
}

}  // namespace skyledger
