// Zones of the system's time zone database, read through the date library's
// tz (Debian's libhowardhinnant-date-dev, built on the OS database tzdata).
#include <date/tz.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <string>

#include "timeangle/clock_zone.h"
#include "timeangle/constants.h"

namespace skyledger {

namespace {

constexpr double kUnixEpochJulianDate = 2440587.5;  // 1970 January 1, 0h UT
// Julian dates are brought within these (years -4713 to 9999) before they
// become seconds, so no instant can overflow the clock's count.
constexpr double kEarliestJulianDate = 0.0;
constexpr double kLatestJulianDate = 5373484.5;

date::sys_seconds instantOf(double utJulianDate) {
    const double jd = std::isfinite(utJulianDate) ? std::clamp(utJulianDate, kEarliestJulianDate, kLatestJulianDate)
                                                  : kUnixEpochJulianDate;
    return date::sys_seconds{std::chrono::seconds{std::llround((jd - kUnixEpochJulianDate) * secondsPerDay)}};
}

}  // namespace

std::optional<ClockZone> ClockZone::named(std::string_view name) {
    const date::time_zone* zone = nullptr;
    try {
        zone = date::locate_zone(std::string(name));
    } catch (const std::exception&) {
        return std::nullopt;  // not in the database, or no database at all
    }
    return ClockZone(std::string(name), [zone](double utJulianDate) {
        return static_cast<double>(zone->get_info(instantOf(utJulianDate)).offset.count()) / kSecondsPerHour;
    });
}

}  // namespace skyledger
