/*
 * Puts a Julian date into calendar text by two routes that share one rule: the time is rounded
 * first and the date is chosen after. calendarTime rounds the seconds of the day only to learn
 * whether they reach 24h, then hands the hours to formatHours. isoDateTime counts whole ticks of
 * the last decimal shown since midnight and gets its time fields from that count by integer
 * division, so a field can't round up to 60. When the rounding fills the day, both step to the
 * next date.
 */
#include "timeangle/date_time_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "timeangle/angle_text.h"
#include "timeangle/calendar.h"
#include "timeangle/constants.h"

namespace skyledger {
namespace {

// Whole-number forms of the units, for the integer arithmetic of the ISO
// texts.
constexpr long long kWholeSecondsPerMinute = static_cast<long long>(kSecondsPerMinute);
constexpr long long kWholeMinutesPerHour = static_cast<long long>(kMinutesPerHour);
constexpr int kMostSecondDecimals = 6;

}  // namespace

CalendarTime calendarTime(double jd, int decimals, int width) {
    CalendarTime shown;
    toCalendarDate(jd, shown.year, shown.month, shown.day, shown.monthName, shown.hours);
    // The seconds of the day rounded as the text rounds them.
    const double perSecond = decimals < 0 ? 1.0 / 60.0 : std::pow(10.0, decimals);
    // With no decimals, 23.9999h is 86399.64 s and rounds to 86400, so the next day is shown.
    const double seconds = std::round(shown.hours * kSecondsPerHour * perSecond) / perSecond;
    if (seconds >= secondsPerDay) {
        // 0h of the next day: the integer day of jd + 0.5, one further on.
        toCalendarDate(std::floor(jd + 0.5) + 0.5, shown.year, shown.month, shown.day, shown.monthName, shown.hours);
        shown.hours = 0.0;
    }
    shown.timeText = formatHours(shown.hours, decimals, width);
    return shown;
}

std::string isoDate(int year, int month, int day) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::string isoDateTime(double jd, int secondDecimals, std::optional<double> offsetHours) {
    const int decimals = std::clamp(secondDecimals, 0, kMostSecondDecimals);
    const double clock = jd + offsetHours.value_or(0.0) / kHoursPerDay;
    const auto perSecond = static_cast<long long>(std::llround(std::pow(10.0, decimals)));
    const long long ticksPerDay = static_cast<long long>(secondsPerDay) * perSecond;
    double dayStart = std::floor(clock + 0.5) - 0.5;
    // A tick is one unit of the last decimal: with two decimals, 15.05 s after midnight is 1505
    // ticks.
    long long ticks = std::llround((clock - dayStart) * secondsPerDay * static_cast<double>(perSecond));
    if (ticks >= ticksPerDay) {
        dayStart += 1.0;
        ticks -= ticksPerDay;
    }
    const CalendarDay shown = calendarDay(dayStart + 0.5);  // noon of that day

    const long long seconds = ticks / perSecond;
    char text[64];
    int length =
        std::snprintf(text, sizeof text, "%sT%02lld:%02lld:%02lld", isoDate(shown.year, shown.month, shown.day).c_str(),
                      seconds / (kWholeSecondsPerMinute * kWholeMinutesPerHour),
                      seconds / kWholeSecondsPerMinute % kWholeMinutesPerHour, seconds % kWholeSecondsPerMinute);
    if (decimals > 0) {
        // The remainder is padded with zeros to the number of decimals: 1505 ticks leave 5,
        // written ".05".
        length += std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), ".%0*lld", decimals,
                                ticks % perSecond);
    }
    std::string iso(text, static_cast<std::size_t>(length));
    if (offsetHours) {
        const long long minutes = std::llround(*offsetHours * static_cast<double>(kWholeMinutesPerHour));
        // Dividing the magnitude keeps the minutes positive: -3.5 hours is -210 minutes, written
        // "-03:30".
        const long long size = minutes < 0 ? -minutes : minutes;
        std::snprintf(text, sizeof text, "%c%02lld:%02lld", minutes < 0 ? '-' : '+', size / kWholeMinutesPerHour,
                      size % kWholeMinutesPerHour);
        iso += text;
    }
    return iso;
}

}  // namespace skyledger
