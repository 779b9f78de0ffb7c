#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "timeangle/constants.h"

namespace skyledger {

// The zone of an observer's clock: the hours by which the clock is ahead of
// UT at a given moment. A fixed offset gives the same hours at every date; a
// zone with daylight saving time gives its summer hours for summer dates, so
// it is a function of the date rather than a number.
class ClockZone {
public:
    using Offset = std::function<double(double utJulianDate)>;

    // A fixed offset in hours (may be fractional: 5.5 for India).
    static ClockZone fixed(double hours);
    // Any rule, under the name shown in titles.
    ClockZone(std::string name, Offset offset) : name_(std::move(name)), offset_(std::move(offset)) {}
    // A zone of the system's time zone database (tzdata), such as
    // "America/Chicago", under that name; its hours change with daylight
    // saving time and with the zone's history. Gives nothing for a name the
    // database does not hold.
    static std::optional<ClockZone> named(std::string_view name);

    // Clock time minus UT, hours, at the given UT Julian date.
    double offsetHours(double utJulianDate) const { return offset_(utJulianDate); }
    // Clock reading of an instant, as a Julian date of the zone's calendar.
    double clockJulianDate(double utJulianDate) const {
        return utJulianDate + offsetHours(utJulianDate) / kHoursPerDay;
    }
    // The UT Julian date at which the clock reads `clockJulianDate`: found
    // by two steps from the offset at the reading itself, which is exact
    // for a fixed offset and for every reading away from a change of the
    // zone's hours.
    double utJulianDate(double clockJulianDate) const {
        double ut = clockJulianDate - offsetHours(clockJulianDate) / kHoursPerDay;
        ut = clockJulianDate - offsetHours(ut) / kHoursPerDay;
        return ut;
    }
    // "UT-6", "UT+5:30", "UT", or the name in the database.
    const std::string& name() const { return name_; }
    // The hours of a fixed offset; nothing for a zone whose hours change.
    std::optional<double> fixedHours() const { return fixedHours_; }

private:
    std::string name_;
    Offset offset_;
    std::optional<double> fixedHours_;
};

// Largest offset a zone may have from UT, hours.
inline constexpr double kLargestZoneOffset = 24.0;

// Reads a fixed zone as typed: hours as a decimal number ("-6", "5.5") or as
// hours and minutes ("+05:45", "-3:30"), within kLargestZoneOffset of UT.
// Gives false for anything else.
bool parseFixedClockZone(std::string_view text, ClockZone& zone);

// Reads a zone as typed on the command line: a fixed offset as
// parseFixedClockZone reads it, or a name of the time zone database.
bool parseClockZone(std::string_view text, ClockZone& zone);

}  // namespace skyledger
