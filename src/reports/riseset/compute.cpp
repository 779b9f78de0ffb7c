#include "reports/riseset/compute.h"

#include <algorithm>
#include <cmath>

#include "ephem/object_place.h"
#include "ephem/refraction.h"
#include "ephem/sidereal_time.h"
#include "timeangle/angle_text.h"
#include "timeangle/constants.h"
#include "timeangle/date_time_text.h"
#include "timeangle/number_text.h"

namespace skyledger {

namespace {

// Bound on the cosine of a first hour-angle estimate.
constexpr double kFirstEstimateClamp = 0.999;
// Transit altitudes at or below this show no value.
constexpr double kLowestShownAltitude = -2.0;
// The refraction formula has a pole at an estimated altitude of -4.4 degrees
// and gives nonsense around -4.6; an object that far down shows no altitude
// with or without refraction, so none is added there.
constexpr double kRefractionFloor = -4.4;
// A run is primed from two sidereal days before its start; when that finds
// the start date already passed, it begins again one transit earlier, at
// most this many times.
constexpr int kStartAttempts = 4;
// Days a primed run may still step over, not shown, to reach the start date.
constexpr int kStartStepsForward = 4;

// Into [-12, +12) hours.
double foldHours(double hours) {
    if (hours < -12.0) {
        hours += kHoursPerDay;
    } else if (hours >= 12.0) {
        hours -= kHoursPerDay;
    }
    return hours;
}

bool placeAt(ReductionContext& ctx, const StarTable& stars, ObjectId objectId, double jd, RiseSetPlace& place) {
    double magnitude = 0.0;
    std::int16_t status = 0;
    RiseSetPlace found = place;
    objectPlace(ctx, stars.catalogStar(objectId), jd, PlaceKind::apparent, objectId, found.ra, found.dec,
                found.distance, found.horizontalParallax, found.semidiameter, magnitude, status);
    if (status != 0) {
        return false;
    }
    place = found;
    return true;
}

// "ddd." of an azimuth in degrees (a width-4 field with no decimals).
std::string azimuthText(double degrees) { return formatFixed(degrees, 4, 0, false); }

// "dd. " of an altitude in degrees (a width-3 field with no decimals, padded).
// Like every fixed-point field it keeps the minus sign of a value that rounds
// to zero: "-0." is a midday just below the horizon.
std::string altitudeText(double degrees) { return formatFixed(degrees, 3, 0, false) + " "; }

// Everything one pass works with, so the rise, set and twilight steps can
// share the values of the day.
class DayPass {
public:
    DayPass(ReductionContext& ctx, const StarTable& stars, const RiseSetObserver& observer, RiseSetState& state,
            RiseSetDay& day)
        : ctx_(ctx), stars_(stars), observer_(observer), state_(state), day_(day) {}

    void run(double transit, const RiseSetPlace& place);

private:
    // Cosine of the hour angle at which the object stands at an altitude
    // whose sine (or, for the standard altitude, radian value) is given.
    double hourAngleCosine(double sinAltitude, double dec) const {
        const double d = dec * kRadiansPerDegree;
        return (sinAltitude - observer_.sinLatitude * std::sin(d)) / (observer_.cosLatitude * std::cos(d));
    }
    // Semi-arc in days for a bounded first estimate of the hour-angle cosine.
    double firstSemiArc(double sinAltitude) const {
        const double q = std::clamp(hourAngleCosine(sinAltitude, decL_), -kFirstEstimateClamp, kFirstEstimateClamp);
        return std::acos(q) / kTwoPi / state_.transitRate;
    }
    // Declination and rate of the sky for an event estimated at `t`.
    void eventPlace(double t, double& dec, double& rate);
    double azimuthOf(double sinH, double dec, double q) const;
    std::string timeOf(double t) const { return eventTimeText(t, d0_); }
    // The rise or set columns: an event at an instant, or a fixed text.
    void riseAt(double t, double azimuth, DayEventKind kind) {
        riseTime_ = t;
        riseComputed_ = true;
        const EventTime shown = eventTime(t, d0_);
        day_.riseMark = shown.mark;
        day_.riseTimeText = shown.text;
        day_.riseAzimuthText = azimuthText(azimuth);
        day_.riseAzimuth = azimuth;
        day_.rise = {kind, t};
    }
    void riseFixed(const char* time, const char* azimuth, DayEventKind kind) {
        day_.riseMark = ' ';
        day_.riseTimeText = time;
        day_.riseAzimuthText = azimuth;
        day_.rise = {kind, 0.0};
    }
    void setAt(double t, double azimuth, DayEventKind kind) {
        const EventTime shown = eventTime(t, d0_);
        day_.setMark = shown.mark;
        day_.setTimeText = shown.text;
        day_.setAzimuthText = azimuthText(azimuth);
        day_.setAzimuth = azimuth;
        day_.set = {kind, t};
    }
    void setFixed(const char* time, const char* azimuth, DayEventKind kind) {
        day_.setMark = ' ';
        day_.setTimeText = time;
        day_.setAzimuthText = azimuth;
        day_.set = {kind, 0.0};
    }
    // A twilight column as a time of the day, or the side of the depression
    // the Sun stays on when its hour-angle cosine q is beyond 1.
    void twilightAt(int index, double t) {
        const auto i = static_cast<std::size_t>(index);
        day_.twilight[i] = timeOf(t);
        day_.twilightEvents[i] = {DayEventKind::computed, t};
        day_.twilightStates[i] = TwilightState::time;
    }
    void twilightBeyond(int index, double q, TwilightState shown) {
        twilightFixed(index, q < -1.0 ? DayEventKind::staysAbove : DayEventKind::staysBelow, shown);
    }
    void twilightFixed(int index, DayEventKind kind, TwilightState shown) {
        const auto i = static_cast<std::size_t>(index);
        day_.twilight[i] = twilightStateText(shown);
        day_.twilightEvents[i] = {kind, 0.0};
        day_.twilightStates[i] = shown;
    }

    void transitAltitude();
    void rise();
    void set();
    void morningTwilight(double riseQ);
    void eveningTwilight(double setQ);
    void eveningAfterNoRise();

    ReductionContext& ctx_;
    const StarTable& stars_;
    const RiseSetObserver& observer_;
    RiseSetState& state_;
    RiseSetDay& day_;

    bool sun_ = false;
    double t0_ = 0.0;    // previous Greenwich transit
    double d0_ = 0.0;    // local midnight
    double tl_ = 0.0;    // local transit
    double raL_ = 0.0;   // right ascension at the local transit (direct places)
    double decL_ = 0.0;  // declination at the local transit
    double h0_ = 0.0;    // standard altitude, radians (used as its sine)
    double semiArc_ = 0.0;
    // The rise of this pass, when one was worked out (or taken from a
    // worked-out set of the day before).
    bool riseComputed_ = false;
    double riseTime_ = 0.0;
    double riseAzimuth_ = 0.0;  // of a rise worked out (riseComputed_)
    double twilightSemiArc_[3] = {};
    double twilightRate_[3] = {};
    double twilightQ_[3] = {};
    RiseSetPlace place_;
};

void DayPass::eventPlace(double t, double& dec, double& rate) {
    if (observer_.directPlaces) {
        RiseSetPlace fresh = place_;
        if (placeAt(ctx_, stars_, observer_.objectId, t, fresh)) {
            dec = fresh.dec;
            rate = kSiderealRate - foldHours(fresh.ra - raL_) / (t - tl_) / kHoursPerDay;
            return;
        }
        // Outside the ephemeris (its message is already shown): fall back on
        // the motion between the transits.
    }
    dec = state_.previousDec + (t - t0_) * state_.decRate;
    rate = state_.transitRate;
}

double DayPass::azimuthOf(double sinH, double dec, double q) const {
    double a =
        std::atan2(-sinH, std::tan(dec * kRadiansPerDegree) * observer_.cosLatitude - q * observer_.sinLatitude) /
        kRadiansPerDegree;
    if (a < 0.0) {
        a += kDegreesPerTurn;
    }
    return a;
}

void DayPass::run(double t1, const RiseSetPlace& place) {
    place_ = place;
    sun_ = observer_.objectId == kBodySun;
    t0_ = state_.previousTransit;
    const double f = observer_.westFraction;

    // Rates between the two Greenwich transits.
    const double dt = t1 - t0_;
    const double raRate = foldHours(place.ra - state_.previousRa) / dt;
    state_.decRate = (place.dec - state_.previousDec) / dt;
    state_.transitRate = kSiderealRate - raRate / kHoursPerDay;
    const double stepRate = state_.transitRate;

    day_ = RiseSetDay{};
    day_.greenwichTransitBefore = t0_;
    day_.ephemerisTransit = f <= 0.5 ? t0_ : t1;
    day_.listed = splitTransitDate(day_.ephemerisTransit);
    day_.zoneOffset = dayZoneOffset(observer_.zone, day_.ephemerisTransit);
    d0_ = std::trunc(day_.ephemerisTransit - 0.5) - day_.zoneOffset / kHoursPerDay + 0.5;
    day_.localMidnight = d0_;
    day_.nextMidnight = d0_ + 1.0;

    tl_ = (1.0 - f) * t0_ + f * t1;
    day_.localTransit = tl_;
    const EventTime transit = eventTime(tl_, d0_);
    day_.transitMark = transit.mark;
    day_.transitTimeText = transit.text;

    decL_ = (1.0 - f) * state_.previousDec + f * place.dec;
    if (observer_.directPlaces) {
        RiseSetPlace atTransit = place_;
        if (placeAt(ctx_, stars_, observer_.objectId, tl_, atTransit)) {
            place_ = atTransit;
            decL_ = atTransit.dec;
        }
        raL_ = place_.ra;
    }
    transitAltitude();

    h0_ = standardAltitude(place_.horizontalParallax, place_.semidiameter) * kRadiansPerDegree;
    semiArc_ = firstSemiArc(h0_);
    if (sun_) {
        for (int i = 0; i < 3; ++i) {
            twilightSemiArc_[i] =
                firstSemiArc(std::sin(kTwilightAltitudes[static_cast<std::size_t>(i)] * kRadiansPerDegree));
            twilightRate_[i] = state_.transitRate;
        }
    }

    riseComputed_ = false;
    riseAzimuth_ = 0.0;
    if (state_.aboveHorizon) {
        riseFixed(kStaysUpTime, kStaysUpAzimuth, DayEventKind::staysAbove);
        if (sun_) {
            for (int i = kMorningCivil; i <= kMorningAstronomical; ++i) {
                twilightFixed(i, DayEventKind::staysAbove, TwilightState::sunUp);
            }
        }
        set();
    } else {
        rise();
    }

    state_.previousTransit = t1;
    state_.previousRa = place.ra;
    state_.previousDec = place.dec;
    state_.transitRate = stepRate;
}

void DayPass::transitAltitude() {
    double a = decL_ - observer_.latitude + 90.0;
    day_.transitDirection = 's';
    if (a > 90.0) {
        a = 180.0 - a;
        day_.transitDirection = 'n';
    }
    if (a <= 30.0 && a > kRefractionFloor) {
        a += refractionAtAltitude(a);
    }
    if (a <= kLowestShownAltitude) {
        day_.transitAltitudeText = kTransitBelowText;
    } else {
        day_.transitAltitudeText = altitudeText(a);
        day_.transitAltitude = a;
    }
}

void DayPass::rise() {
    const double estimate = tl_ - semiArc_;
    double dec = 0.0;
    double rate = 0.0;
    eventPlace(estimate, dec, rate);
    const double q = hourAngleCosine(h0_, dec);
    if (sun_) {
        morningTwilight(q);
    }

    if (!(q <= 1.0)) {
        // Below the horizon all day (also taken for an undefined cosine).
        riseFixed(kStaysDownTime, kStaysDownAzimuth, DayEventKind::staysBelow);
        setFixed(kStaysDownTime, kStaysDownAzimuth, DayEventKind::staysBelow);
        state_.lastSetTime = day_.nextMidnight;
        state_.lastSetComputed = false;
        if (sun_) {
            eveningAfterNoRise();
        }
        return;
    }
    if (q >= -1.0) {
        riseAt(tl_ - std::acos(q) / kTwoPi / rate, azimuthOf(-std::sqrt(1.0 - q * q), dec, q), DayEventKind::computed);
    } else if (state_.lastSetComputed) {
        // Up all day although it was down: the rise is taken at the
        // previous day's set.
        riseAt(state_.lastSetTime, state_.lastSetAzimuth, DayEventKind::repeated);
    } else {
        // Up all day although it was down all the day before (or nothing
        // is known of the day before): it rose at a moment not worked out,
        // and is already up.
        riseFixed(kStaysUpTime, kStaysUpAzimuth, DayEventKind::staysAbove);
    }
    riseAzimuth_ = day_.riseAzimuth;
    state_.aboveHorizon = true;
    set();
}

void DayPass::set() {
    const double estimate = tl_ + semiArc_;
    double dec = 0.0;
    double rate = 0.0;
    eventPlace(estimate, dec, rate);
    const double q = hourAngleCosine(h0_, dec);
    if (sun_) {
        eveningTwilight(q);
    }

    if (std::fabs(q) <= 1.0) {
        const double t = tl_ + std::acos(q) / kTwoPi / rate;
        setAt(t, azimuthOf(std::sqrt(1.0 - q * q), dec, q), DayEventKind::computed);
        state_.aboveHorizon = false;
        state_.lastSetTime = t;
        state_.lastSetComputed = true;
    } else if (q < -1.0) {
        setFixed(kStaysUpTime, kStaysUpAzimuth, DayEventKind::staysAbove);
        state_.lastSetTime = day_.nextMidnight;
        state_.lastSetComputed = false;
    } else if (riseComputed_) {
        // Below the horizon at the set: the set falls back on the rise.
        setAt(riseTime_, riseAzimuth_, DayEventKind::repeated);
        state_.lastSetTime = riseTime_;
        state_.lastSetComputed = true;
        state_.aboveHorizon = false;
    } else {
        // Up at the start of the day and below the horizon all round by the
        // set: it set at a moment not worked out, and stays down.
        setFixed(kStaysDownTime, kStaysDownAzimuth, DayEventKind::staysBelow);
        state_.lastSetTime = day_.nextMidnight;
        state_.lastSetComputed = false;
        state_.aboveHorizon = false;
    }
    state_.lastSetAzimuth = day_.setAzimuth;
}

void DayPass::morningTwilight(double riseQ) {
    const bool risesAndSets = std::fabs(riseQ) <= 1.0;
    for (int i = 0; i < 3; ++i) {
        const double estimate = tl_ - twilightSemiArc_[i];
        double dec = 0.0;
        eventPlace(estimate, dec, twilightRate_[i]);
        const double q =
            hourAngleCosine(std::sin(kTwilightAltitudes[static_cast<std::size_t>(i)] * kRadiansPerDegree), dec);
        twilightQ_[i] = q;
        const int index = kMorningCivil + i;
        if (std::fabs(q) <= 1.0) {
            twilightAt(index, tl_ - std::acos(q) / kTwoPi / twilightRate_[i]);
        } else if (risesAndSets) {
            twilightBeyond(index, q, TwilightState::allNight);
        } else if (q < -1.0) {
            twilightBeyond(index, q, TwilightState::allDay);  // stays above the depression
        } else {
            twilightBeyond(index, q, TwilightState::belowAllDay);
        }
    }
}

void DayPass::eveningTwilight(double setQ) {
    const bool sets = std::fabs(setQ) <= 1.0;
    for (int i = 0; i < 3; ++i) {
        const int index = kEveningCivil + i;
        if (!sets) {
            // The Sun stays up, or its set fell back on its rise.
            twilightFixed(index, DayEventKind::staysAbove, TwilightState::sunUp);
            continue;
        }
        const double estimate = tl_ + twilightSemiArc_[i];
        double dec = 0.0;
        double rate = 0.0;
        eventPlace(estimate, dec, rate);
        const double q =
            hourAngleCosine(std::sin(kTwilightAltitudes[static_cast<std::size_t>(i)] * kRadiansPerDegree), dec);
        if (std::fabs(q) <= 1.0) {
            twilightAt(index, tl_ + std::acos(q) / kTwoPi / rate);
        } else if (q < -1.0) {
            twilightBeyond(index, q, TwilightState::allNight);
        } else {
            twilightBeyond(index, q, TwilightState::allDay);
        }
    }
}

void DayPass::eveningAfterNoRise() {
    for (int i = 0; i < 3; ++i) {
        const int index = kEveningCivil + i;
        const double q = twilightQ_[i];
        if (std::fabs(q) <= 1.0) {
            twilightAt(index, tl_ + std::acos(q) / kTwoPi / twilightRate_[i]);
        } else if (q < -1.0) {
            twilightBeyond(index, q, TwilightState::allDay);
        } else {
            twilightBeyond(index, q, TwilightState::belowAllDay);
        }
    }
}

}  // namespace

double standardAltitude(double horizontalParallax, double semidiameter) {
    return (horizontalParallax - semidiameter - kHorizonRefraction) / kArcsecPerDegree;
}

const char* twilightStateText(TwilightState state) {
    switch (state) {
        case TwilightState::time: break;
        case TwilightState::sunUp: return kStaysUpTime;
        case TwilightState::allDay: return kStaysDownTime;
        case TwilightState::allNight: return kTwilightNotReached;
        case TwilightState::belowAllDay: return kTwilightStaysBelow;
    }
    return "      ";
}

double dayZoneOffset(const ClockZone& zone, double transit) {
    const double noon = std::trunc(transit - 0.5) + 1.0;  // 12h of the listed date on the zone's clock
    return zone.offsetHours(zone.utJulianDate(noon));
}

char dayOffsetMark(double hoursFromMidnight) {
    // Whole days from D0, counted by comparison so that no value can pick
    // a mark outside the five.
    const double days = hoursFromMidnight / kHoursPerDay;
    if (days < -1.0) return '<';
    if (days < 0.0) return 'p';
    if (days < 1.0) return ' ';
    if (days < 2.0) return 'f';
    return '>';
}

EventTime eventTime(double instant, double localMidnight) {
    // The hours from D0 taken to the whole minute the text shows.
    const double hours = std::round((instant - localMidnight) * kMinutesPerDay) / kMinutesPerHour;
    return EventTime{dayOffsetMark(hours), formatHours(hours, kWholeMinutes, 5) + " "};
}

std::string eventTimeText(double instant, double localMidnight) { return eventTime(instant, localMidnight).text; }

TransitDate splitTransitDate(double jd) {
    TransitDate date;
    const CalendarTime shown = calendarTime(jd, 1, 10);  // "hh mm ss.s"
    date.year = shown.year;
    date.month = shown.month;
    date.day = shown.day;
    date.monthName = shown.monthName;
    date.hours = shown.hours;
    date.timeText = shown.timeText;
    return date;
}

RiseSetObserver makeRiseSetObserver(ObjectId objectId, double latitude, double longitude, std::int16_t timeZone) {
    return makeRiseSetObserver(objectId, latitude, longitude, ClockZone::fixed(timeZone));
}

RiseSetObserver makeRiseSetObserver(std::int16_t objectId, double latitude, double longitude, const ClockZone& zone) {
    RiseSetObserver observer;
    observer.objectId = objectId;
    observer.latitude = latitude;
    observer.sinLatitude = std::sin(latitude * kRadiansPerDegree);
    observer.cosLatitude = std::cos(latitude * kRadiansPerDegree);
    longitude = foldLongitude(longitude);
    observer.longitude = longitude;
    observer.zone = zone;
    observer.westFraction = -longitude / kDegreesPerTurn;
    if (observer.westFraction < 0.0) {
        observer.westFraction += 1.0;
    }
    observer.directPlaces =
        objectId == kBodyMercury || ((objectId == kBodyVenus || objectId == kBodyMoon) && std::fabs(latitude) > 48.0);
    return observer;
}

void startRiseSetRun(ReductionContext& ctx, const StarTable& stars, const RiseSetObserver& observer, DateEntry& dates,
                     double startDate, RiseSetState& state, std::int16_t& status) {
    // The table steps by one day: its interval is read after the start date
    // as any table's is, which leaves the date entry as a table leaves it.
    const double start = startAndStep(dates, startDate, 1.0).firstJd;
    const double firstDay = std::floor(start - 0.5) + 0.5;  // 0h of the start date
    const bool listedUnderLaterTransit = observer.westFraction > 0.5;
    RiseSetDay silent;
    for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
        // Two sidereal days before the start, and one more for every attempt
        // that found the start date already behind it.
        state = RiseSetState{};
        state.previousTransit = start - (2.0 + attempt) / kSiderealRate;
        state.lastSetTime = state.previousTransit;
        // The first pass finds a transit, the second works out a day that
        // sets the state the first shown day starts from.
        for (int pass = 0; pass < 2; ++pass) {
            computeRiseSetDay(ctx, stars, observer, state, silent, status);
            if (status != kRiseSetOk) return;
        }
        for (int forward = 0;; ++forward) {
            // The next pass's transit tells the day that pass would list.
            GreenwichTransit next;
            findEphemerisTransit(ctx, stars, observer, state, state.previousTransit + 1.0 / state.transitRate, next.jd,
                                 next.place, status);
            if (status != kRiseSetOk) return;
            state.nextTransit = next;
            const double listed = listedUnderLaterTransit ? next.jd : state.previousTransit;
            const double before = listedUnderLaterTransit ? state.previousTransit : silent.greenwichTransitBefore;
            if (listed < firstDay && forward < kStartStepsForward) {
                // Not there yet: one more day that is not shown.
                computeRiseSetDay(ctx, stars, observer, state, silent, status);
                if (status != kRiseSetOk) return;
                continue;
            }
            if (before >= firstDay && attempt + 1 < kStartAttempts) break;  // past it: start earlier
            return;
        }
    }
}

void findEphemerisTransit(ReductionContext& ctx, const StarTable& stars, const RiseSetObserver& observer,
                          const RiseSetState& state, double guess, double& transit, RiseSetPlace& place,
                          std::int16_t& status) {
    double t = guess;
    for (int step = 0; step < kTransitSearchLimit; ++step) {
        double gst = 0.0;
        greenwichSiderealTime(ctx, t, 0.0, SiderealKind::apparent, gst);
        if (!placeAt(ctx, stars, observer.objectId, t, place)) {
            status = kRiseSetPlaceFailed;
            return;
        }
        const double correction = foldHours(gst - place.ra) / kHoursPerDay / state.transitRate;
        t -= correction;
        if (std::fabs(correction) <= kTransitTolerance) {
            transit = t;
            status = kRiseSetOk;
            return;
        }
    }
    status = kRiseSetNoConvergence;
}

void computeRiseSetDay(ReductionContext& ctx, const StarTable& stars, const RiseSetObserver& observer,
                       RiseSetState& state, RiseSetDay& day, std::int16_t& status) {
    double transit = 0.0;
    RiseSetPlace place;
    if (state.nextTransit) {
        transit = state.nextTransit->jd;
        place = state.nextTransit->place;
        state.nextTransit.reset();
        status = kRiseSetOk;
    } else {
        findEphemerisTransit(ctx, stars, observer, state, state.previousTransit + 1.0 / state.transitRate, transit,
                             place, status);
        if (status != kRiseSetOk) {
            return;
        }
    }
    ++state.passNumber;
    if (state.passNumber == 1) {
        state.previousTransit = transit;
        state.previousRa = place.ra;
        state.previousDec = place.dec;
        return;
    }
    DayPass(ctx, stars, observer, state, day).run(transit, place);
}

}  // namespace skyledger
