#pragma once
// One night of altitudes at one place: from the evening's sunset to the next
// morning's sunrise, the altitude of each object as the observer sees it
// (apparent place of date, the observer's horizon, parallax and refraction),
// with the Sun's altitude behind as the bands of the sky.

#include <cstdint>
#include <string>
#include <vector>

#include "catalog/star_table.h"
#include "charts/sky_bands.h"
#include "ephem/object_id.h"
#include "ephem/reduction_context.h"
#include "timeangle/clock_zone.h"
#include "timeangle/constants.h"

namespace skyledger {

struct AltitudeObject {
    ObjectId id = kBodySun;  // a star's id names a slot of the table handed in
    std::string name;        // as titles show it
};

struct AltitudeRequest {
    double date = 0.0;       // Julian date of 0h of the local date whose evening starts the night
    double latitude = 0.0;   // degrees, north positive
    double longitude = 0.0;  // degrees, east positive
    ClockZone zone = ClockZone::fixed(0.0);
    std::vector<AltitudeObject> objects;
};

// Samples are taken this often through the night (days).
inline constexpr double kAltitudeStep = 5.0 / kMinutesPerDay;

// A time of the night, in hours since the chart opens, and an altitude.
struct AltitudePoint {
    double hours = 0.0;
    double altitude = 0.0;  // degrees
};

struct AltitudeCurve {
    std::string name;
    std::vector<AltitudePoint> points;  // every kAltitudeStep, both ends included
};

// Hours since the chart opens, from `from` to `to`.
struct HourSpan {
    double from = 0.0;
    double to = 0.0;
};

// A whole hour of the clock and where it falls, in hours since the chart opens.
struct ClockTick {
    double hours = 0.0;
    int clockHour = 0;  // 0 to 23
};

struct AltitudeNight {
    AltitudeRequest request;
    // The chart runs over whole clock hours around the sunset and sunrise;
    // without a sunset (the Sun stays up) or a sunrise (it stays down) it
    // runs from that noon or to the next noon.
    double opens = 0.0;  // TDT Julian date
    double hours = 0.0;  // length of the chart
    bool sunSets = false;
    bool sunRises = false;
    double sunset = 0.0;   // hours since the chart opens, when sunSets
    double sunrise = 0.0;  // when sunRises
    PerSkyLevel<std::vector<HourSpan>> sunAbove;
    std::vector<AltitudeCurve> curves;  // in the order of the request
    std::vector<ClockTick> ticks;
};

// The observed altitude of an object (degrees) at a TDT instant: the
// geocentric apparent place turned to the horizon with the apparent
// sidereal time, less the parallax in altitude, plus the refraction. False
// when the core cannot give the place.
bool observedAltitude(ReductionContext& ctx, const StarTable& stars, std::int16_t objectId, double jd, double latitude,
                      double longitude, double& altitude);

// Finds the night's ends from the Sun's rise and set table and samples every
// object through it. False when the ephemeris does not cover the night (its
// message has gone to ctx.sink).
bool computeAltitudeNight(ReductionContext& ctx, const StarTable& stars, const AltitudeRequest& request,
                          AltitudeNight& night);

}  // namespace skyledger
