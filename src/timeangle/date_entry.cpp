#include "timeangle/date_entry.h"

#include <cmath>

#include "timeangle/calendar.h"
#include "timeangle/constants.h"

namespace skyledger {

void toJulianDate(DateEntry& entry, double value, double& result) {
    const double a = std::fabs(value);

    if (a > 999999.0) {
        result = a;
        entry.lastWasJulian = true;
        return;
    }
    if (a <= 999.0 && entry.lastWasJulian) {
        result = a;  // decimal days, in the style of the Julian start date
        return;
    }

    if (a > 999.0) {
        const int yy = static_cast<int>(a * 0.0001);
        const int mm = static_cast<int>(std::fmod(a, 10000.0) * 0.01);
        const int dd = static_cast<int>(std::fmod(a, 100.0));
        const int first = entry.twoDigitWindowFirstYear;
        const int year = first + ((yy - first % 100) % 100 + 100) % 100;
        result = julianDayNumber(year, mm, dd);
    } else {
        result = std::trunc(a);
    }

    const double f = std::fmod(a, 1.0);
    if (f > 0.9 || f < 0.0000001) {
        // Not an hhmmss field (or none at all): a decimal fraction of a day.
        result += f;
    } else {
        // Rounding to whole seconds absorbs the binary representation error
        // of the typed fraction.
        const double g = std::round(f * 1000000.0);
        const double hh = std::trunc(g * 0.0001);
        const double mi = std::trunc(std::fmod(g, 10000.0) * 0.01);
        const double ss = std::fmod(g, 100.0);
        const double t = hh / kHoursPerDay + mi / kMinutesPerDay + ss / secondsPerDay;
        result += std::copysign(t, value);
    }
    entry.lastWasJulian = false;
}

void toDayInterval(DateEntry& entry, double value, double& result) {
    double days = 0.0;
    toJulianDate(entry, std::fabs(value), days);
    result = std::copysign(days, value);
}

StartAndStep startAndStep(DateEntry& entry, double startDate, double interval) {
    StartAndStep dates;
    toJulianDate(entry, startDate, dates.firstJd);
    toDayInterval(entry, interval, dates.stepDays);
    return dates;
}

}  // namespace skyledger
