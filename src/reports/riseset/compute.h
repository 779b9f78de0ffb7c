#pragma once
// The daily rise, transit and set computation behind the F6 table, with the
// Sun's civil, nautical and astronomical twilight. Pure computation: places
// come from the core, texts are returned, nothing is written anywhere.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "catalog/star_table.h"
#include "ephem/object_id.h"
#include "ephem/reduction_context.h"
#include "timeangle/clock_zone.h"
#include "timeangle/date_entry.h"

namespace skyledger {

// Ratio of the sidereal to the solar rate.
inline constexpr double kSiderealRate = 1.002737909350795;
// The Greenwich transit search stops when its correction is this small (days).
inline constexpr double kTransitTolerance = 0.0001;
// The search converges in a handful of steps for every real object; this
// bound only stops a search that would otherwise never end.
inline constexpr int kTransitSearchLimit = 50;

// Refraction at the horizon, seconds of arc, in the standard altitude.
inline constexpr double kHorizonRefraction = 2040.0;
// Altitudes of the Sun's centre (degrees) that end civil, nautical and
// astronomical twilight, in this order; no refraction is added to them.
inline constexpr std::array<double, 3> kTwilightAltitudes = {-6.0, -12.0, -18.0};

// Statuses of the transit search and of a day pass.
inline constexpr std::int16_t kRiseSetOk = 0;
inline constexpr std::int16_t kRiseSetPlaceFailed = 1;
inline constexpr std::int16_t kRiseSetNoConvergence = 2;

// The observer and object of one run, fixed while it lasts.
struct RiseSetObserver {
    ObjectId objectId = kBodySun;
    double latitude = 0.0;  // degrees, north positive
    double sinLatitude = 0.0;
    double cosLatitude = 1.0;
    double longitude = 0.0;  // degrees, east positive, within (-180, 180]
    // The observer's clock: each day's times are zone times of that day's
    // offset (the one in force at its local noon).
    ClockZone zone = ClockZone::fixed(0.0);
    double westFraction = 0.0;  // fraction of a day the local meridian follows Greenwich, 0 <= f < 1
    // Places at the local transit and at the event estimates are computed
    // afresh instead of interpolated between Greenwich transits.
    bool directPlaces = false;
};

// The place of the object at one instant, as the transit search uses it.
struct RiseSetPlace {
    double ra = 0.0;   // hours
    double dec = 0.0;  // degrees
    double distance = 0.0;
    double horizontalParallax = 0.0;  // seconds of arc
    double semidiameter = 0.0;        // seconds of arc
};

// A Greenwich transit with the place found there.
struct GreenwichTransit {
    double jd = 0.0;  // TDT
    RiseSetPlace place;
};

// What one pass hands to the next.
struct RiseSetState {
    double previousTransit = 0.0;  // TDT Julian date of the last Greenwich transit
    double previousRa = 0.0;       // hours, place at that transit
    double previousDec = 0.0;      // degrees
    double transitRate = kSiderealRate;
    double decRate = 0.0;       // degrees per day between the last two transits
    bool aboveHorizon = false;  // rose on an earlier day and has not yet set
    double lastSetTime = 0.0;   // TDT Julian date of the previous day's set (or its substitute)
    // The last set was an event worked out from the sky, not the end of a
    // day that the object spent above or below the horizon.
    bool lastSetComputed = false;
    double lastSetAzimuth = 0.0;  // degrees, of that set when it was worked out
    int passNumber = 0;
    // The Greenwich transit of the next pass, when the start of the run has
    // already found it.
    std::optional<GreenwichTransit> nextTransit;
};

// The calendar split of a TDT Julian date with its 10-character time text
// ("hh mm ss.s").
struct TransitDate {
    std::int16_t year = 0;
    std::int16_t month = 0;
    std::int16_t day = 0;
    std::string monthName = "   ";
    double hours = 0.0;
    std::string timeText = std::string(10, ' ');
};

// Twilight texts of one day, in this order.
enum TwilightIndex {
    kMorningCivil = 0,
    kMorningNautical = 1,
    kMorningAstronomical = 2,
    kEveningCivil = 3,
    kEveningNautical = 4,
    kEveningAstronomical = 5,
};

// A rise, set or twilight column of one day as numbers: the instant of an
// event computed for the day, the instant of another event that the column
// repeats in its place (the previous day's set as the rise, the rise as the
// set), or that the object (for twilight, the Sun) stays above or below the
// altitude through that half of the day.
enum class DayEventKind : std::uint8_t { computed, repeated, staysAbove, staysBelow };
struct DayEvent {
    DayEventKind kind = DayEventKind::staysBelow;
    double instant = 0.0;  // TDT Julian date; computed and repeated only
};

// What a twilight column shows: a time, or the fixed text of a day without
// that moment: the Sun above the horizon ("** **"), above the depression
// all day ("-- --"), not down to the depression on a night between its set
// and its rise ("// //"), or below the depression all day ("## ##").
enum class TwilightState : std::uint8_t { time, sunUp, allDay, allNight, belowAllDay };

// The results of one pass (the second pass on).
struct RiseSetDay {
    double greenwichTransitBefore = 0.0;  // T0: the previous Greenwich transit
    double ephemerisTransit = 0.0;        // the transit the day is listed under
    TransitDate listed;                   // its calendar date and time text
    double zoneOffset = 0.0;              // hours of the zone the day is shown in
    double localMidnight = 0.0;           // D0, 0h zone time of the listed day (TDT)
    double nextMidnight = 0.0;            // D1 = D0 + 1
    double localTransit = 0.0;
    char riseMark = ' ';
    char transitMark = ' ';
    char setMark = ' ';
    std::string riseTimeText = std::string(6, ' ');
    std::string transitTimeText = std::string(6, ' ');
    std::string setTimeText = std::string(6, ' ');
    std::string riseAzimuthText = std::string(4, ' ');
    std::string setAzimuthText = std::string(4, ' ');
    char transitDirection = 's';
    std::string transitAltitudeText = std::string(4, ' ');
    // For the Sun only; blank texts for every other object.
    std::array<std::string, 6> twilight{std::string(6, ' '), std::string(6, ' '), std::string(6, ' '),
                                        std::string(6, ' '), std::string(6, ' '), std::string(6, ' ')};
    // The same columns as numbers, for the views that draw or export them.
    DayEvent rise;
    DayEvent set;
    double riseAzimuth = 0.0;  // degrees from north through east; rises with an instant only
    double setAzimuth = 0.0;   // degrees; sets with an instant only
    // Degrees above the horizon toward transitDirection, refraction included
    // near the horizon; none where the table shows "--".
    std::optional<double> transitAltitude;
    std::array<DayEvent, 6> twilightEvents{};  // by TwilightIndex; the Sun only
    std::array<TwilightState, 6> twilightStates{};
};

// Fixed texts of the table (6-character time texts, 4-character azimuths).
inline constexpr const char* kStaysDownTime = "-- -- ";
inline constexpr const char* kStaysDownAzimuth = "--- ";
inline constexpr const char* kStaysUpTime = "** ** ";
inline constexpr const char* kStaysUpAzimuth = "*** ";
inline constexpr const char* kTransitBelowText = "--  ";
// Twilight: the Sun does not reach the depression on a day it rises and sets.
inline constexpr const char* kTwilightNotReached = "// // ";
// Twilight: the Sun stays below the depression all day.
inline constexpr const char* kTwilightStaysBelow = "## ## ";

// The 6-character text of a twilight column without a time ("** ** ",
// "-- -- ", "// // ", "## ## "); blanks for TwilightState::time.
const char* twilightStateText(TwilightState state);

// The hours of a zone that a day listed under `transit` (a TDT Julian date)
// is shown in: those in force at its local noon.
double dayZoneOffset(const ClockZone& zone, double transit);

// The altitude of the centre (degrees, geocentric) at which an object of
// this horizontal parallax and semidiameter (seconds of arc) rises or sets:
// the upper limb on the horizon, lifted by the horizon's refraction.
double standardAltitude(double horizontalParallax, double semidiameter);

// The day of an event counted in hours from local midnight D0: "<" two days
// before, "p" previous day, blank the listed day, "f" following day, ">" two
// days after. Events further out keep the outermost mark.
char dayOffsetMark(double hoursFromMidnight);

// An event as a line shows it: its day mark and its zone time "hh mm "
// (hours right-justified in two characters, minutes with a leading zero,
// trailing blank), counted from the local midnight D0. The instant is taken
// to the minute the text shows, so an event less than half a minute before a
// midnight is 0 00 of the day after it, with that day's mark.
struct EventTime {
    char mark = ' ';
    std::string text;
};
EventTime eventTime(double instant, double localMidnight);
// The text alone, for the twilight columns, which have no mark.
std::string eventTimeText(double instant, double localMidnight);

// Calendar date, hours and "hh mm ss.s" time text of a TDT Julian date.
TransitDate splitTransitDate(double jd);

// The observer values of a run from the settings; the longitude is folded
// into -180..180 on the copy (foldLongitude, any number of turns).
RiseSetObserver makeRiseSetObserver(ObjectId objectId, double latitude, double longitude, std::int16_t timeZone);
RiseSetObserver makeRiseSetObserver(std::int16_t objectId, double latitude, double longitude, const ClockZone& zone);

// Start of a run: converts the start date (and the one-day step, which keeps
// the date-entry style as every screen does) and runs the passes that are
// not shown, so that the first computeRiseSetDay after it gives the start
// date: the day listed under the first Greenwich transit on or after 0h of
// that date. The Moon has no Greenwich transit on about one date a month; a
// run that starts on such a date begins with the next one. The state then
// also holds the place of the Greenwich transit before the first day's
// (RiseSetDay::greenwichTransitBefore of that day). status as for
// computeRiseSetDay; on a failure the run cannot go on.
void startRiseSetRun(ReductionContext& ctx, const StarTable& stars, const RiseSetObserver& observer, DateEntry& dates,
                     double startDate, RiseSetState& state, std::int16_t& status);

// The Greenwich transit reached by iterating from `guess`, and the place
// there. status: kRiseSetOk, kRiseSetPlaceFailed (the core could not give the
// place; its message went to ctx.sink) or kRiseSetNoConvergence (the
// iteration reached kTransitSearchLimit steps).
void findEphemerisTransit(ReductionContext& ctx, const StarTable& stars, const RiseSetObserver& observer,
                          const RiseSetState& state, double guess, double& transit, RiseSetPlace& place,
                          std::int16_t& status);

// One pass: finds the next Greenwich transit, updates `state` and, from the
// second pass on, fills `day` (with the twilight texts for the Sun). After
// startRiseSetRun every call gives the next day of the table. On a failed
// transit search `state` is left as it was and `status` tells why.
void computeRiseSetDay(ReductionContext& ctx, const StarTable& stars, const RiseSetObserver& observer,
                       RiseSetState& state, RiseSetDay& day, std::int16_t& status);

}  // namespace skyledger
