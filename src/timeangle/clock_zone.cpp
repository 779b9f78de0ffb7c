/*
 * Builds fixed clock zones and reads zones from typed text. A zone carries its offset as a
 * function of the date, so a fixed one is a function that ignores its argument. Parsing tries a
 * fixed offset first and then a database name, and the caller's zone is assigned only on success.
 */
#include "timeangle/clock_zone.h"

#include <charconv>
#include <cmath>

#include "timeangle/constants.h"

namespace skyledger {

namespace {

// "UT", "UT-6", "UT+5:30": whole minutes after the hours when there are any.
std::string zoneName(double hours) {
    // The name is rounded to whole minutes while the offset keeps its full value. 5.5 hours is 330
    // minutes, giving UT+5:30.
    const long minutes = std::lround(std::fabs(hours) * kMinutesPerHour);
    if (minutes == 0) return "UT";
    std::string text = std::string("UT") + (hours < 0.0 ? '-' : '+') + std::to_string(minutes / 60);
    if (const long rest = minutes % 60; rest != 0) text += (rest < 10 ? ":0" : ":") + std::to_string(rest);
    return text;
}

// A whole text as one number of the given type.
template <typename Number>
bool wholeNumber(std::string_view text, Number& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

}  // namespace

ClockZone ClockZone::fixed(double hours) {
    ClockZone zone(zoneName(hours), [hours](double) { return hours; });
    // Set only here, which is how fixedHours tells a fixed zone from others.
    zone.fixedHours_ = hours;
    return zone;
}

bool parseFixedClockZone(std::string_view text, ClockZone& zone) {
    double sign = 1.0;
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        // The sign is held back until hours and minutes are joined, so -3:30 gives -3.5, and -0:30
        // keeps its minus.
        sign = digits.front() == '-' ? -1.0 : 1.0;
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.front() == '+' || digits.front() == '-') return false;
    double hours = 0.0;
    if (const auto colon = digits.find(':'); colon != std::string_view::npos) {
        int whole = 0;
        int minutes = 0;
        const std::string_view minuteText = digits.substr(colon + 1);
        if (!wholeNumber(digits.substr(0, colon), whole) || minuteText.size() != 2 ||
            !wholeNumber(minuteText, minutes) || minutes >= 60) {
            return false;
        }
        hours = whole + minutes / kMinutesPerHour;
    } else if (!wholeNumber(digits, hours)) {
        return false;
    }
    hours *= sign;
    // Number parsing accepts "nan" and "inf", and NaN would pass the range comparison, hence the
    // separate test. Exactly 24 hours is allowed.
    if (!std::isfinite(hours) || std::fabs(hours) > kLargestZoneOffset) return false;
    zone = ClockZone::fixed(hours);
    return true;
}

bool parseClockZone(std::string_view text, ClockZone& zone) {
    if (parseFixedClockZone(text, zone)) return true;
    std::optional<ClockZone> named = ClockZone::named(text);
    if (!named) return false;
    zone = std::move(*named);
    return true;
}

}  // namespace skyledger
