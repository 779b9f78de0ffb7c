#include "charts/altitude.h"

#include <algorithm>
#include <cmath>

#include "ephem/ephemeris.h"
#include "ephem/object_place.h"
#include "ephem/refraction.h"
#include "ephem/sidereal_time.h"
#include "reports/riseset/compute.h"
#include "timeangle/constants.h"

namespace skyledger {

namespace {

// The refraction formula holds down to about two degrees below the horizon;
// further down the curve keeps the refraction of that altitude, so that it
// goes on smoothly where nobody sees the object anyway.
constexpr double kLowestRefractedAltitude = -2.0;
// The Sun's table runs from a day before the night's date to two after it,
// enough for any zone to find the two local dates among its days.
constexpr double kDaysBefore = 1.0;
constexpr int kDaysCovered = 4;

// The Sun's events of the local dates of the night: the set of the first
// day and the rise of the next, when they are computed.
struct SunEnds {
    bool sets = false;
    bool rises = false;
    double sunset = 0.0;  // TDT Julian dates
    double sunrise = 0.0;
};

// The moments from `opens` to `closes` (TDT Julian dates) at which the clock
// reads a whole hour, from `openClock` to `closeClock` (clock readings). Each
// offset the zone has in the night gives the hours it reads them in, so an
// hour the clocks skip has no tick and an hour they repeat has two.
std::vector<ClockTick> clockTicks(const ClockZone& zone, double openClock, double closeClock, double opens,
                                  double closes) {
    std::vector<double> offsets;
    for (double t = opens;; t = std::min(t + 1.0 / kHoursPerDay, closes)) {
        const double offset = zone.offsetHours(t);
        if (std::find(offsets.begin(), offsets.end(), offset) == offsets.end()) offsets.push_back(offset);
        if (t >= closes) break;
    }
    std::vector<ClockTick> ticks;
    // A tick a second outside the night still belongs to its end.
    constexpr double kSlack = 1.0 / (kSecondsPerMinute * kMinutesPerDay);
    const long first = std::lround(openClock * kHoursPerDay) - 1;
    const long last = std::lround(closeClock * kHoursPerDay) + 1;
    for (const double offset : offsets) {
        for (long hour = first; hour <= last; ++hour) {
            const double clock = hour / kHoursPerDay;
            const double instant = clock - offset / kHoursPerDay;
            if (instant < opens - kSlack || instant > closes + kSlack || zone.offsetHours(instant) != offset) continue;
            const double sinceMidnight = std::round((clock - std::floor(clock - 0.5) - 0.5) * kHoursPerDay);
            ticks.push_back(
                {(instant - opens) * kHoursPerDay, static_cast<int>(sinceMidnight) % static_cast<int>(kHoursPerDay)});
        }
    }
    std::sort(ticks.begin(), ticks.end(), [](const ClockTick& a, const ClockTick& b) { return a.hours < b.hours; });
    return ticks;
}

bool sunEnds(ReductionContext& ctx, const AltitudeRequest& request, SunEnds& ends) {
    const StarTable noStars{};
    const RiseSetObserver observer = makeRiseSetObserver(kBodySun, request.latitude, request.longitude, 0);
    RiseSetState state;
    DateEntry dates;
    std::int16_t status = kRiseSetOk;
    startRiseSetRun(ctx, noStars, observer, dates, request.date - kDaysBefore, state, status);
    if (status != kRiseSetOk) return false;
    for (int pass = 0; pass < kDaysCovered; ++pass) {
        RiseSetDay day;
        computeRiseSetDay(ctx, noStars, observer, state, day, status);
        if (status != kRiseSetOk) return false;
        // The local date of the day is that of its local transit.
        const double date = std::floor(request.zone.clockJulianDate(day.localTransit) - 0.5) + 0.5;
        if (date == request.date && day.set.kind == DayEventKind::computed) {
            ends.sets = true;
            ends.sunset = day.set.instant;
        }
        if (date == request.date + 1.0 && day.rise.kind == DayEventKind::computed) {
            ends.rises = true;
            ends.sunrise = day.rise.instant;
        }
    }
    ends.rises = ends.rises && (!ends.sets || ends.sunrise > ends.sunset);
    return true;
}

// The spans in which sampled altitudes stand above `threshold`, with the
// crossings interpolated between samples.
void spansAbove(const std::vector<AltitudePoint>& samples, double threshold, std::vector<HourSpan>& spans) {
    bool inside = false;
    double from = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const AltitudePoint& p = samples[i];
        const bool above = p.altitude > threshold;
        double crossing = p.hours;
        if (i > 0 && above != inside) {
            const AltitudePoint& q = samples[i - 1];
            crossing = q.hours + (threshold - q.altitude) / (p.altitude - q.altitude) * (p.hours - q.hours);
        }
        if (above && !inside) from = crossing;
        if (!above && inside) spans.push_back({from, crossing});
        inside = above;
    }
    if (inside) spans.push_back({from, samples.back().hours});
}

// Geometric altitude (degrees) of a place of date (hours, degrees) seen by
// the observer at the Greenwich apparent sidereal time gst (hours).
double horizonAltitude(double gst, double ra, double dec, double latitude, double longitude) {
    const double hourAngle = ((gst - ra) * kDegreesPerHour + longitude) * kRadiansPerDegree;
    const double phi = latitude * kRadiansPerDegree;
    const double delta = dec * kRadiansPerDegree;
    const double sinAltitude = std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(hourAngle);
    return std::asin(std::clamp(sinAltitude, -1.0, 1.0)) * kDegreesPerRadian;
}

}  // namespace

bool observedAltitude(ReductionContext& ctx, const StarTable& stars, ObjectId objectId, double jd, double latitude,
                      double longitude, double& altitude) {
    double ra = 0.0, dec = 0.0, distance = 0.0, parallax = 0.0, semidiameter = 0.0, magnitude = 0.0, gst = 0.0;
    std::int16_t status = 0;
    objectPlace(ctx, stars.catalogStar(objectId), jd, PlaceKind::apparent, objectId, ra, dec, distance, parallax,
                semidiameter, magnitude, status);
    if (status != 0) return false;
    greenwichSiderealTime(ctx, jd, 0.0, SiderealKind::apparent, gst);
    double h = horizonAltitude(gst, ra, dec, latitude, longitude);
    h -= parallax / kArcsecPerDegree * std::cos(h * kRadiansPerDegree);
    altitude = h + refractionAtAltitude(std::max(h, kLowestRefractedAltitude));
    return true;
}

bool computeAltitudeNight(ReductionContext& ctx, const StarTable& stars, const AltitudeRequest& request,
                          AltitudeNight& night) {
    night = AltitudeNight{};
    night.request = request;
    SunEnds ends;
    if (!sunEnds(ctx, request, ends)) return false;

    // Whole clock hours around the ends; noon when an end is missing.
    const ClockZone& zone = request.zone;
    const double noon = request.date + 0.5;
    const double openClock =
        ends.sets ? std::floor(zone.clockJulianDate(ends.sunset) * kHoursPerDay) / kHoursPerDay : noon;
    const double closeClock =
        ends.rises ? std::ceil(zone.clockJulianDate(ends.sunrise) * kHoursPerDay) / kHoursPerDay : noon + 1.0;
    night.opens = zone.utJulianDate(openClock);
    const double closes = zone.utJulianDate(closeClock);
    night.hours = (closes - night.opens) * kHoursPerDay;
    night.sunSets = ends.sets;
    night.sunRises = ends.rises;
    night.sunset = (ends.sunset - night.opens) * kHoursPerDay;
    night.sunrise = (ends.sunrise - night.opens) * kHoursPerDay;

    night.ticks = clockTicks(zone, openClock, closeClock, night.opens, closes);

    // Sample times: every step, and the close.
    std::vector<double> times;
    const double step = kAltitudeStep;
    for (double t = night.opens; t < closes - step / 2.0; t += step) times.push_back(t);
    times.push_back(closes);

    // The Sun's centre, geometric, against the levels of the sky.
    std::vector<AltitudePoint> sun;
    double horizon = 0.0;
    for (const double t : times) {
        double ra = 0.0, dec = 0.0, distance = 0.0, parallax = 0.0, semidiameter = 0.0, magnitude = 0.0, gst = 0.0;
        std::int16_t status = 0;
        objectPlace(ctx, std::nullopt, t, PlaceKind::apparent, kBodySun, ra, dec, distance, parallax, semidiameter,
                    magnitude, status);
        if (status != 0) return false;
        horizon = standardAltitude(parallax, semidiameter);
        greenwichSiderealTime(ctx, t, 0.0, SiderealKind::apparent, gst);
        sun.push_back(
            {(t - night.opens) * kHoursPerDay, horizonAltitude(gst, ra, dec, request.latitude, request.longitude)});
    }
    spansAbove(sun, horizon, night.sunAbove[static_cast<std::size_t>(SkyLevel::horizon)]);
    spansAbove(sun, kTwilightAltitudes[0], night.sunAbove[static_cast<std::size_t>(SkyLevel::civil)]);
    spansAbove(sun, kTwilightAltitudes[1], night.sunAbove[static_cast<std::size_t>(SkyLevel::nautical)]);
    spansAbove(sun, kTwilightAltitudes[2], night.sunAbove[static_cast<std::size_t>(SkyLevel::astronomical)]);

    for (const AltitudeObject& object : request.objects) {
        AltitudeCurve curve;
        curve.name = object.name;
        for (const double t : times) {
            double altitude = 0.0;
            if (!observedAltitude(ctx, stars, object.id, t, request.latitude, request.longitude, altitude)) {
                return false;
            }
            curve.points.push_back({(t - night.opens) * kHoursPerDay, altitude});
        }
        night.curves.push_back(std::move(curve));
    }
    return true;
}

}  // namespace skyledger
