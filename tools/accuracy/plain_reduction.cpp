// The reductions in their plain forms, as the program computed them before
// their faster forms: each coordinate of a Chebyshev series by Clenshaw's
// recurrence, the nutation series term by term with a branch on every zero
// multiplier and the library's sin, cos and fmod, the nutation matrix
// recomputed at every full-precision call. make accuracy holds the program's
// places and sidereal times to these (skyledger-accuracy). Kept as they were;
// not used by the program.
#include "tools/accuracy/plain_reduction.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "ephem/reduction_context.h"

namespace skyledger::plain {

// The program's constants, restated here so that this file declares none of
// the program's operations (whose names it reuses).
constexpr double arcsecPerRadian = 206264.8062470964;
// In au per day, so that a distance in au divided by it is a light time in days. It agrees with
// 299792.458 km/s x 86400 / kmPerAu to about nine digits.
constexpr double lightSpeedAuPerDay = 173.1446333;
constexpr double kmPerAu = 149597870.0;
constexpr double metresPerAu = 149597870000.0;
constexpr double lightSpeedMetres = 299792458.0;
constexpr double solarGm = 1.32712438e+20;
constexpr double secondsPerDay = 86400.0;
constexpr double daysPerCentury = 36525.0;
constexpr double j2000Jd = 2451545.0;
constexpr std::int16_t kBodySun = 0;
constexpr std::int16_t kBodyEarth = 3;
constexpr std::int16_t kBodyMoon = 10;
constexpr std::int16_t kOriginBarycentre = 0;
constexpr std::int16_t kOriginSun = 1;
// An upper bound on the light-time iteration. Reaching it is not treated as a failure:
// retardedVector then keeps the vector of its last pass.
constexpr int kMaxLightTimePasses = 50;

// Declared ahead because sumSeries calls it before its definition further down.
double chebyshevSum(const double* coefficients, int count, double t);

// ---- from ephem/vectors.cpp ----
double length(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

double dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Builds the star's position in au and its velocity in au per day in the J2000 frame. Right
// ascension comes in hours, declination in degrees, parallax in seconds of arc, radial velocity in
// km/s, and the proper motions per century, in seconds of time and seconds of arc.
void catalogToVectors(double ra, double dec, double pmRa, double pmDec, double parallax, double radialVelocity,
                      Vector3& position, Vector3& velocity) {
    // A parallax of zero or less has no usable distance. The substitute of 1e-7 arcsec puts the
    // star about 2e12 au away, finite but so far that the observer's own position hardly shifts
    // it.
    const double px = parallax <= 0.0 ? 1e-7 : parallax;
    const double distance = arcsecPerRadian / px;
    // One hour is 15 x 3600 = 54000 arcsec, so 6 h gives 324000 arcsec, or 1.5708 radians.
    const double r = ra * 54000.0 / arcsecPerRadian;
    const double d = dec * 3600.0 / arcsecPerRadian;
    const double cra = std::cos(r);
    const double sra = std::sin(r);
    const double cdc = std::cos(d);
    const double sdc = std::sin(d);

    position.x = distance * cdc * cra;
    position.y = distance * cdc * sra;
    position.z = distance * sdc;

    // The factor 15 turns seconds of time into seconds of arc, and the cosine of the declination
    // reduces the motion to a great circle. Seconds of arc divided by the parallax in seconds of
    // arc are au, and 36525 turns the century into days.
    const double pmr = pmRa * 15.0 * cdc / (px * 36525.0);
    const double pmd = pmDec / (px * 36525.0);
    // Kilometres per second to au per day: 20 km/s becomes 20 x 86400 / 149597870 = 0.01155.
    const double rvl = radialVelocity * 86400.0 / kmPerAu;

    // The three motions lie along the local directions of increasing right ascension, increasing
    // declination and distance; these lines add them up in the equatorial axes.
    velocity.x = -pmr * sra - pmd * sdc * cra + rvl * cdc * cra;
    velocity.y = pmr * cra - pmd * sdc * sra + rvl * cdc * sra;
    velocity.z = pmd * cdc + rvl * sdc;
}

// Moves the star in a straight line at constant velocity; epochs are in days. Each component is
// computed from the same component alone, so the result may overwrite the position, as
// geocentricStar has it do.
void applySpaceMotion(double epoch1, const Vector3& position, const Vector3& velocity, double epoch2, Vector3& moved) {
    const double dt = epoch2 - epoch1;
    moved.x = position.x + velocity.x * dt;
    moved.y = position.y + velocity.y * dt;
    moved.z = position.z + velocity.z * dt;
}

// Both positions must share origin and axes, in au. The light time, in days, is just the length of
// the difference over the speed of light; applying it to the object's date is left to the caller.
void observerRelative(const Vector3& object, const Vector3& observer, Vector3& relative, double& lightTime) {
    relative.x = object.x - observer.x;
    relative.y = object.y - observer.y;
    relative.z = object.z - observer.z;
    lightTime = length(relative) / lightSpeedAuPerDay;
}

// Bends the direction by the Sun's gravity. The second vector runs from the Sun to the observer,
// the first from the observer to the object, both in au. Wherever the correction does not apply,
// the output is the unchanged input.
void applyLightDeflection(const ReductionContext& ctx, const Vector3& relative, const Vector3& observerHeliocentric,
                          Vector3& deflected) {
    const Vector3 p = relative;  // the output may alias the input
    deflected = p;
    // The reduced level leaves the bending out and never reads the heliocentric vector, which is
    // why the apparent place functions do not compute it at that level.
    if (ctx.precisionLevel == PrecisionLevel::reduced) {
        return;
    }
    const Vector3& e0 = observerHeliocentric;
    // Sun to observer plus observer to object gives Sun to object. Its length is near zero when
    // the object is the Sun itself.
    const Vector3 q{e0.x + p.x, e0.y + p.y, e0.z + p.z};
    const double pmag = length(p);
    const double emag = length(e0);
    const double qmag = length(q);
    // The object is the Sun itself; an observer at the Sun's centre has no
    // defined deflection either.
    if (qmag < 1e-6 || pmag == 0.0 || emag == 0.0) {
        return;
    }
    const Vector3 u{p.x / pmag, p.y / pmag, p.z / pmag};
    const Vector3 e{e0.x / emag, e0.y / emag, e0.z / emag};
    const Vector3 qu{q.x / qmag, q.y / qmag, q.z / qmag};
    const double uq = dot(u, qu);
    const double eu = dot(e, u);
    const double qe = dot(qu, e);
    // fac2 below is 1 + qe and goes to zero when Sun-to-object and Sun-to-observer point opposite
    // ways. Leaving early avoids that division and keeps the direction as it was.
    if (qe < -0.9999999999) {
        return;  // exactly behind the Sun
    }
    // Twice the Sun's GM over the speed of light squared times the observer's distance in metres.
    // At 1 au this is about 1.97e-8, or 0.004 arcsec.
    const double fac1 = 2.0 * solarGm / (lightSpeedMetres * lightSpeedMetres * emag * metresPerAu);
    const double fac2 = 1.0 + qe;
    // The correction is made on unit vectors and scaled back by the original length. The length
    // therefore still fits, to first order, the light time that applyAberration receives
    // separately.
    deflected.x = (u.x + fac1 * (uq * e.x - eu * qu.x) / fac2) * pmag;
    deflected.y = (u.y + fac1 * (uq * e.y - eu * qu.y) / fac2) * pmag;
    deflected.z = (u.z + fac1 * (uq * e.z - eu * qu.z) / fac2) * pmag;
}

// Displaces the direction by the observer's velocity, using the relativistic formula. Position is
// in au, velocity in au per day and light time in days. A speed of 30 km/s across the line of
// sight gives beta = 1e-4 and a shift of about 20.6 arcsec.
void applyAberration(const Vector3& position, const Vector3& velocity, double lightTime, Vector3& aberrated) {
    const Vector3 p = position;  // the output may alias the input
    // The distance is derived from the light time, so the two arguments must belong to the same
    // object. A light time of zero means it is not known, and both values are then taken from the
    // vector's own length.
    double tl = lightTime;
    double p1mag = tl * lightSpeedAuPerDay;
    if (tl == 0.0) {
        p1mag = length(p);
        tl = p1mag / lightSpeedAuPerDay;
    }
    const double vemag = length(velocity);
    const double beta = vemag / lightSpeedAuPerDay;
    const double denominator = p1mag * vemag;
    // No direction or no motion: the angle is undefined and there is nothing
    // to displace; the limit of the formula is the position itself.
    const double cosd = denominator > 0.0 ? dot(p, velocity) / denominator : 0.0;
    const double gammai = std::sqrt(1.0 - beta * beta);
    const double pp = beta * cosd;
    // This carries the unit of a light time, days, so multiplying it by the velocity gives au that
    // can be added to the scaled position.
    const double q = (1.0 + pp / (1.0 + gammai)) * tl;
    const double r = 1.0 + pp;
    aberrated.x = (gammai * p.x + q * velocity.x) / r;
    aberrated.y = (gammai * p.y + q * velocity.y) / r;
    aberrated.z = (gammai * p.z + q * velocity.z) / r;
}

// Gives right ascension in hours from 0 up to but not including 24, and declination in degrees
// from -90 to 90. The length does not matter. A vector along negative y comes out of atan2 as -6 h
// and is turned into 18 h. On the axis, where x and y are both zero, declination is still defined
// because atan2 accepts a zero second argument.
void vectorToRaDec(const Vector3& position, double& ra, double& dec) {
    const double xy = std::sqrt(position.x * position.x + position.y * position.y);
    ra = std::atan2(position.y, position.x) * arcsecPerRadian / 54000.0;
    dec = std::atan2(position.z, xy) * arcsecPerRadian / 3600.0;
    if (ra < 0.0) {
        ra += 24.0;
    }
    // atan2 of a tiny negative y can round to exactly 24 after the addition.
    if (ra >= 24.0) {
        ra -= 24.0;
    }
}

// Approximates the periodic difference between the two time scales from two angles, with t in
// centuries from JD 2433282.5. The difference is in seconds and stays below 0.0017, hence the
// division by 86400 before it is taken from a date in days.
void tdbMinusTdt(double tdbJd, double& tdtJd, double& difference) {
    const double t = (tdbJd - 2433282.5) / 36525.0;
    const double m = 628.3019415 * t + 6.248291;
    const double lj = 575.3380832 * t + 5.652593;
    const double e = m + 0.01671 * std::sin(m);
    difference = 0.001658 * std::sin(e) + 0.00002073 * std::sin(lj);
    tdtJd = tdbJd - difference / 86400.0;
}

// ---- from ephem/ephemeris.cpp ----
namespace {

// About 0.9 ms, in which the Earth moves some 26 m.
constexpr double kEarthCacheTolerance = 1e-8;  // days

// The reduced level sums fewer coefficients from the start of the same series; there is no
// separate set for it.
std::int16_t countFor(const EphemerisSeries& series, PrecisionLevel precisionLevel) {
    return precisionLevel == PrecisionLevel::full ? series.fullCount : series.reducedCount;
}

// Sums the three coordinates of one coefficient set starting at `offset`.
void sumSeries(const EphemerisSeries& series, int offset, int count, double t, Vector3& out) {
    out.x = chebyshevSum(series.x + offset, count, t);
    out.y = chebyshevSum(series.y + offset, count, t);
    out.z = chebyshevSum(series.z + offset, count, t);
}

// Here t must be the date scaled to -1..1 over the whole span, not over a granule.
void wholeSpanSeries(const EphemerisSeries& series, double t, PrecisionLevel precisionLevel, Vector3& out) {
    sumSeries(series, 0, countFor(series, precisionLevel), t, out);
}

// Earth and Moon: the span is cut into granules of equal length; the last
// allowed date belongs to the last granule (at its t = +1).
void granuleSeries(const EphemerisStore& store, const EphemerisSeries& series, double jd, PrecisionLevel precisionLevel,
                   Vector3& out) {
    // The granules share the span equally, so half of one is the half span over their number.
    // Dates before firstJd have been refused by evaluateEphemeris, so the truncated quotient below
    // cannot be negative.
    const double half = store.halfSpan / store.granuleCount;
    const double length = store.granuleFactor * half;
    int granule = static_cast<int>((jd - store.firstJd) / length);
    if (granule > store.granuleCount - 1) granule = store.granuleCount - 1;
    const double centre = granule * length + store.firstJd + half;
    const double t = (jd - centre) / half;
    // Sets are stored fullCount apart whatever the level. Stepping by the reduced count would read
    // into the wrong granule.
    sumSeries(series, series.fullCount * granule, countFor(series, precisionLevel), t, out);
}

// The cached Earth position is reused for the same instant within the tolerance, and if the level
// asked for does not compare below the one it was computed at. The test thus depends on the order
// of the PrecisionLevel values.
bool earthCacheServes(const ReductionContext& ctx, double jd) {
    return std::fabs(jd - ctx.earth.jd) < kEarthCacheTolerance && ctx.precisionLevel >= ctx.earth.level;
}

// Without a sink the refusal is silent, and the status is then the one sign of it.
void refuse(ReductionContext& ctx, const char* text) {
    if (ctx.sink != nullptr) {
        ctx.sink->message(text);
        ctx.sink->message(" ");
    }
}

}  // namespace

// Sums the series with its first coefficient halved; no coefficients give 0. For {2, 3, 4} at t =
// 0.5, b0 runs 4, 7, 5 and b2 ends as 4, so the result is (5 - 4) / 2 = 0.5. This equals 2/2 + 3 x
// 0.5 + 4 x (-0.5).
double chebyshevSum(const double* coefficients, int count, double t) {
    if (count < 1) return 0.0;
    const double twoT = 2.0 * t;
    double b0 = coefficients[count - 1];  // b(k) as k runs down
    double b1 = 0.0;                      // b(k+1)
    double b2 = 0.0;                      // b(k+2)
    for (int k = count - 2; k >= 0; --k) {
        // The shift has to go from the oldest value to the newest, or b(k+1) would be lost before
        // it reaches b2.
        b2 = b1;
        b1 = b0;
        b0 = coefficients[k] + twoT * b1 - b2;
    }
    // Now b0 = b(0) and b2 = b(2); with the halved c0 the sum is
    // c0/2 + t b(1) - b(2) = (b(0) - b(2)) / 2.
    return (b0 - b2) * 0.5;
}

// Gives a body's position in au for a TDB date. The series are barycentric except the Moon's,
// which is relative to the Earth. On refusal only the status is set, and position and velocity
// keep what they held. Velocity is filled in just for the Earth about the barycentre and is
// otherwise zero. The context's store must be set.
void evaluateEphemeris(ReductionContext& ctx, double jd, std::int16_t body, std::int16_t origin, Vector3& position,
                       Vector3& velocity, std::int16_t& status) {
    const EphemerisStore& store = *ctx.store;
    // A date that is not a number fails both comparisons; it is refused as
    // lying before the span rather than evaluated.
    if (!(jd >= store.firstJd)) {
        refuse(ctx, " Julian Date before first allowed date.");
        status = 1;
        return;
    }
    if (jd > store.lastJd) {
        refuse(ctx, " Julian Date after last allowed date.");
        status = 2;
        return;
    }
    velocity = Vector3{};
    status = 0;
    // Maps the span to -1..1, the range in which the Chebyshev series hold.
    const double t = (jd - store.midJd) / store.halfSpan;
    const PrecisionLevel level = ctx.precisionLevel;
    // An unknown body number is not refused: it is evaluated as the Sun, and the status stays 0.
    if (body < 0 || body > 10) body = kBodySun;

    // The Sun returns early for both origins: relative to itself it is the zero vector, and its
    // own series already is the barycentric position. The subtraction at the end must not be
    // reached for it.
    if (body == kBodySun) {
        if (origin == kOriginSun) {
            position = Vector3{};
        } else {
            wholeSpanSeries(store.bodies[kBodySun], t, level, position);
        }
        return;
    }
    if (body == kBodyEarth) {
        // What is cached is the barycentric position, before the Sun is subtracted below, so one
        // entry serves both origins. It is replaced only on a miss.
        if (earthCacheServes(ctx, jd)) {
            position = ctx.earth.position;
        } else {
            granuleSeries(store, store.bodies[kBodyEarth], jd, level, position);
            ctx.earth.jd = jd;
            ctx.earth.level = level;
            ctx.earth.position = position;
        }
        if (origin == kOriginBarycentre) wholeSpanSeries(store.earthVelocity, t, level, velocity);
    } else if (body == kBodyMoon) {
        granuleSeries(store, store.bodies[kBodyMoon], jd, level, position);
        Vector3 earth;
        // The Earth is needed to turn the geocentric Moon into a barycentric one. A miss here
        // evaluates the Earth without storing it, so the cache is filled by requests for the Earth
        // alone.
        if (earthCacheServes(ctx, jd)) {
            earth = ctx.earth.position;
        } else {
            granuleSeries(store, store.bodies[kBodyEarth], jd, level, earth);
        }
        position.x += earth.x;
        position.y += earth.y;
        position.z += earth.z;
    } else {
        wholeSpanSeries(store.bodies[body], t, level, position);
    }
    // Any origin other than the barycentre is treated as the Sun. The Sun is taken at the same
    // date and level as the body.
    if (origin != kOriginBarycentre) {
        Vector3 sun;
        wholeSpanSeries(store.bodies[kBodySun], t, level, sun);
        position.x -= sun.x;
        position.y -= sun.y;
        position.z -= sun.z;
    }
}

// ---- from ephem/precession_nutation.cpp ----
namespace {

// One term of the 1980 IAU nutation series: the multipliers of l, l', F, D
// and Omega, then the longitude (sine) and obliquity (cosine) coefficients
// with their rates per Julian century, in units of 0.0001 arcsec. Only the
// first twenty terms have rates; the first four are the reduced series.
struct NutationTerm {
    // Values must stay within -4..4, because Multiples holds no others.
    std::array<std::int8_t, 5> multiplier;
    float longitude;
    float longitudeRate;
    float obliquity;
    float obliquityRate;
};

constexpr int kNutationTerms = 106;
constexpr int kReducedNutationTerms = 4;

// The order of the rows matters. nutationAngles takes the first four as the reduced series, and
// applies rates to the first twenty by position, so a row moved across either limit would change
// the results.
constexpr std::array<NutationTerm, kNutationTerms> NutationSeries{{
    {{0, 0, 0, 0, 1}, -171996.0f, -174.2f, 92025.0f, 8.9f},  // 1
    {{0, 0, 2, -2, 2}, -13187.0f, -1.6f, 5736.0f, -3.1f},    // 2
    {{0, 0, 2, 0, 2}, -2274.0f, -0.2f, 977.0f, -0.5f},       // 3
    {{0, 0, 0, 0, 2}, 2062.0f, 0.2f, -895.0f, 0.5f},         // 4
    {{0, 1, 0, 0, 0}, 1426.0f, -3.4f, 54.0f, -0.1f},         // 5
    {{1, 0, 0, 0, 0}, 712.0f, 0.1f, -7.0f, 0.0f},            // 6
    {{0, 1, 2, -2, 2}, -517.0f, 1.2f, 224.0f, -0.6f},        // 7
    {{0, 0, 2, 0, 1}, -386.0f, -0.4f, 200.0f, 0.0f},         // 8
    {{1, 0, 2, 0, 2}, -301.0f, 0.0f, 129.0f, -0.1f},         // 9
    {{0, -1, 2, -2, 2}, 217.0f, -0.5f, -95.0f, 0.3f},        // 10
    {{1, 0, 0, -2, 0}, -158.0f, 0.0f, -1.0f, 0.0f},          // 11
    {{0, 0, 2, -2, 1}, 129.0f, 0.1f, -70.0f, 0.0f},          // 12
    {{-1, 0, 2, 0, 2}, 123.0f, 0.0f, -53.0f, 0.0f},          // 13
    {{1, 0, 0, 0, 1}, 63.0f, 0.1f, -33.0f, 0.0f},            // 14
    {{0, 0, 0, 2, 0}, 63.0f, 0.0f, -2.0f, 0.0f},             // 15
    {{-1, 0, 2, 2, 2}, -59.0f, 0.0f, 26.0f, 0.0f},           // 16
    {{-1, 0, 0, 0, 1}, -58.0f, -0.1f, 32.0f, 0.0f},          // 17
    {{0, 2, 0, 0, 0}, 17.0f, -0.1f, 0.0f, 0.0f},             // 18
    {{0, 2, 2, -2, 2}, -16.0f, 0.1f, 7.0f, 0.0f},            // 19
    {{-2, 0, 2, 0, 1}, 46.0f, 0.0f, -24.0f, 0.0f},           // 20
    {{0, 0, 2, 2, 2}, -38.0f, 0.0f, 16.0f, 0.0f},            // 21
    {{1, 0, 2, 0, 1}, -51.0f, 0.0f, 27.0f, 0.0f},            // 22
    {{2, 0, 0, -2, 0}, 48.0f, 0.0f, 1.0f, 0.0f},             // 23
    {{2, 0, 2, 0, 2}, -31.0f, 0.0f, 13.0f, 0.0f},            // 24
    {{2, 0, 0, 0, 0}, 29.0f, 0.0f, -1.0f, 0.0f},             // 25
    {{1, 0, 2, -2, 2}, 29.0f, 0.0f, -12.0f, 0.0f},           // 26
    {{0, 0, 2, 0, 0}, 26.0f, 0.0f, -1.0f, 0.0f},             // 27
    {{0, 0, 2, -2, 0}, -22.0f, 0.0f, 0.0f, 0.0f},            // 28
    {{-1, 0, 2, 0, 1}, 21.0f, 0.0f, -10.0f, 0.0f},           // 29
    {{-1, 0, 0, 2, 1}, 16.0f, 0.0f, -8.0f, 0.0f},            // 30
    {{0, 1, 0, 0, 1}, -15.0f, 0.0f, 9.0f, 0.0f},             // 31
    {{1, 0, 0, -2, 1}, -13.0f, 0.0f, 7.0f, 0.0f},            // 32
    {{0, -1, 0, 0, 1}, -12.0f, 0.0f, 6.0f, 0.0f},            // 33
    {{2, 0, -2, 0, 0}, 11.0f, 0.0f, 0.0f, 0.0f},             // 34
    {{-1, 0, 2, 2, 1}, -10.0f, 0.0f, 5.0f, 0.0f},            // 35
    {{1, 0, 2, 2, 2}, -8.0f, 0.0f, 3.0f, 0.0f},              // 36
    {{0, -1, 2, 0, 2}, -7.0f, 0.0f, 3.0f, 0.0f},             // 37
    {{0, 0, 2, 2, 1}, -7.0f, 0.0f, 3.0f, 0.0f},              // 38
    {{1, 1, 0, -2, 0}, -7.0f, 0.0f, 0.0f, 0.0f},             // 39
    {{0, 1, 2, 0, 2}, 7.0f, 0.0f, -3.0f, 0.0f},              // 40
    {{-2, 0, 0, 2, 1}, -6.0f, 0.0f, 3.0f, 0.0f},             // 41
    {{0, 0, 0, 2, 1}, -6.0f, 0.0f, 3.0f, 0.0f},              // 42
    {{2, 0, 2, -2, 2}, 6.0f, 0.0f, -3.0f, 0.0f},             // 43
    {{1, 0, 0, 2, 0}, 6.0f, 0.0f, 0.0f, 0.0f},               // 44
    {{1, 0, 2, -2, 1}, 6.0f, 0.0f, -3.0f, 0.0f},             // 45
    {{0, 0, 0, -2, 1}, -5.0f, 0.0f, 3.0f, 0.0f},             // 46
    {{0, -1, 2, -2, 1}, -5.0f, 0.0f, 3.0f, 0.0f},            // 47
    {{2, 0, 2, 0, 1}, -5.0f, 0.0f, 3.0f, 0.0f},              // 48
    {{1, -1, 0, 0, 0}, 5.0f, 0.0f, 0.0f, 0.0f},              // 49
    {{1, 0, 0, -1, 0}, -4.0f, 0.0f, 0.0f, 0.0f},             // 50
    {{0, 0, 0, 1, 0}, -4.0f, 0.0f, 0.0f, 0.0f},              // 51
    {{0, 1, 0, -2, 0}, -4.0f, 0.0f, 0.0f, 0.0f},             // 52
    {{1, 0, -2, 0, 0}, 4.0f, 0.0f, 0.0f, 0.0f},              // 53
    {{2, 0, 0, -2, 1}, 4.0f, 0.0f, -2.0f, 0.0f},             // 54
    {{0, 1, 2, -2, 1}, 4.0f, 0.0f, -2.0f, 0.0f},             // 55
    {{1, 1, 0, 0, 0}, -3.0f, 0.0f, 0.0f, 0.0f},              // 56
    {{1, -1, 0, -1, 0}, -3.0f, 0.0f, 0.0f, 0.0f},            // 57
    {{-1, -1, 2, 2, 2}, -3.0f, 0.0f, 1.0f, 0.0f},            // 58
    {{0, -1, 2, 2, 2}, -3.0f, 0.0f, 1.0f, 0.0f},             // 59
    {{1, -1, 2, 0, 2}, -3.0f, 0.0f, 1.0f, 0.0f},             // 60
    {{3, 0, 2, 0, 2}, -3.0f, 0.0f, 1.0f, 0.0f},              // 61
    {{-2, 0, 2, 0, 2}, -3.0f, 0.0f, 1.0f, 0.0f},             // 62
    {{1, 0, 2, 0, 0}, 3.0f, 0.0f, 0.0f, 0.0f},               // 63
    {{-1, 0, 2, 4, 2}, -2.0f, 0.0f, 1.0f, 0.0f},             // 64
    {{1, 0, 0, 0, 2}, -2.0f, 0.0f, 1.0f, 0.0f},              // 65
    {{-1, 0, 2, -2, 1}, -2.0f, 0.0f, 1.0f, 0.0f},            // 66
    {{0, -2, 2, -2, 1}, -2.0f, 0.0f, 1.0f, 0.0f},            // 67
    {{-2, 0, 0, 0, 1}, -2.0f, 0.0f, 1.0f, 0.0f},             // 68
    {{2, 0, 0, 0, 1}, 2.0f, 0.0f, -1.0f, 0.0f},              // 69
    {{3, 0, 0, 0, 0}, 2.0f, 0.0f, 0.0f, 0.0f},               // 70
    {{1, 1, 2, 0, 2}, 2.0f, 0.0f, -1.0f, 0.0f},              // 71
    {{0, 0, 2, 1, 2}, 2.0f, 0.0f, -1.0f, 0.0f},              // 72
    {{1, 0, 0, 2, 1}, -1.0f, 0.0f, 0.0f, 0.0f},              // 73
    {{1, 0, 2, 2, 1}, -1.0f, 0.0f, 1.0f, 0.0f},              // 74
    {{1, 1, 0, -2, 1}, -1.0f, 0.0f, 0.0f, 0.0f},             // 75
    {{0, 1, 0, 2, 0}, -1.0f, 0.0f, 0.0f, 0.0f},              // 76
    {{0, 1, 2, -2, 0}, -1.0f, 0.0f, 0.0f, 0.0f},             // 77
    {{0, 1, -2, 2, 0}, -1.0f, 0.0f, 0.0f, 0.0f},             // 78
    {{1, 0, -2, 2, 0}, -1.0f, 0.0f, 0.0f, 0.0f},             // 79
    {{1, 0, -2, -2, 0}, -1.0f, 0.0f, 0.0f, 0.0f},            // 80
    {{1, 0, 2, -2, 0}, -1.0f, 0.0f, 0.0f, 0.0f},             // 81
    {{1, 0, 0, -4, 0}, -1.0f, 0.0f, 0.0f, 0.0f},             // 82
    {{2, 0, 0, -4, 0}, -1.0f, 0.0f, 0.0f, 0.0f},             // 83
    {{0, 0, 2, 4, 2}, -1.0f, 0.0f, 0.0f, 0.0f},              // 84
    {{0, 0, 2, -1, 2}, -1.0f, 0.0f, 0.0f, 0.0f},             // 85
    {{-2, 0, 2, 4, 2}, -1.0f, 0.0f, 1.0f, 0.0f},             // 86
    {{2, 0, 2, 2, 2}, -1.0f, 0.0f, 0.0f, 0.0f},              // 87
    {{0, -1, 2, 0, 1}, -1.0f, 0.0f, 0.0f, 0.0f},             // 88
    {{0, 0, -2, 0, 1}, -1.0f, 0.0f, 0.0f, 0.0f},             // 89
    {{0, 0, 4, -2, 2}, 1.0f, 0.0f, 0.0f, 0.0f},              // 90
    {{0, 1, 0, 0, 2}, 1.0f, 0.0f, 0.0f, 0.0f},               // 91
    {{1, 1, 2, -2, 2}, 1.0f, 0.0f, -1.0f, 0.0f},             // 92
    {{3, 0, 2, -2, 2}, 1.0f, 0.0f, 0.0f, 0.0f},              // 93
    {{-2, 0, 2, 2, 2}, 1.0f, 0.0f, -1.0f, 0.0f},             // 94
    {{-1, 0, 0, 0, 2}, 1.0f, 0.0f, -1.0f, 0.0f},             // 95
    {{0, 0, -2, 2, 1}, 1.0f, 0.0f, 0.0f, 0.0f},              // 96
    {{0, 1, 2, 0, 1}, 1.0f, 0.0f, 0.0f, 0.0f},               // 97
    {{-1, 0, 4, 0, 2}, 1.0f, 0.0f, 0.0f, 0.0f},              // 98
    {{2, 1, 0, -2, 0}, 1.0f, 0.0f, 0.0f, 0.0f},              // 99
    {{2, 0, 0, 2, 0}, 1.0f, 0.0f, 0.0f, 0.0f},               // 100
    {{2, 0, 2, -2, 1}, 1.0f, 0.0f, -1.0f, 0.0f},             // 101
    {{2, 0, -2, 0, 1}, 1.0f, 0.0f, 0.0f, 0.0f},              // 102
    {{1, -1, 0, -2, 0}, 1.0f, 0.0f, 0.0f, 0.0f},             // 103
    {{-1, 0, 0, 1, 1}, 1.0f, 0.0f, 0.0f, 0.0f},              // 104
    {{-1, -1, 0, 2, 1}, 1.0f, 0.0f, 0.0f, 0.0f},             // 105
    {{0, 1, 0, 1, 0}, 1.0f, 0.0f, 0.0f, 0.0f},               // 106
}};

constexpr double kRevolution = 1296000.0;  // arcsec

// Applies a rotation matrix stored as m[row][column] with the rows
// (xx, yx, zx), (xy, yy, zy), (xz, yz, zz).
void rotate(const double (&m)[3][3], const Vector3& in, Vector3& out) {
    const Vector3 v = in;  // the output may alias the input
    out.x = m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z;
    out.y = m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z;
    out.z = m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z;
}

// Cosines and sines of the multiples -4..4 of one argument, built from the
// cosine and sine of the argument alone (single precision).
struct Multiples {
    // Indexed by multiple plus 4: entry 0 is for -4, entry 4 for 0 and entry 8 for 4.
    std::array<float, 9> c{};
    std::array<float, 9> s{};
    // Stores the multiple and its negative together, since the cosine is even and the sine odd.
    // For m = 2 it fills entries 6 and 2.
    void set(int m, float cm, float sm) {
        c[static_cast<std::size_t>(m + 4)] = cm;
        s[static_cast<std::size_t>(m + 4)] = sm;
        c[static_cast<std::size_t>(4 - m)] = cm;
        s[static_cast<std::size_t>(4 - m)] = -sm;
    }
    // The sine and cosine are taken in double precision and then rounded to float. The multiples 2
    // to 4 follow from multiple-angle identities, without further calls to the library.
    explicit Multiples(double angle) {
        const float ca = static_cast<float>(std::cos(angle));
        const float sa = static_cast<float>(std::sin(angle));
        set(0, 1.0f, 0.0f);
        set(1, ca, sa);
        set(2, 1.0f - 2.0f * sa * sa, 2.0f * sa * ca);
        set(3, (4.0f * ca * ca - 3.0f) * ca, (3.0f - 4.0f * sa * sa) * sa);
        set(4, 8.0f * ca * ca * ca * ca - 8.0f * ca * ca + 1.0f, 4.0f * sa * ca * (1.0f - 2.0f * sa * sa));
    }
};

// One fundamental argument in radians: the constant and the polynomial in
// arcsec, plus the whole revolutions of the rate as the fraction of
// (revolutions x t), reduced to one revolution keeping its sign.
double fundamentalArgument(double t, double constant, double revolutions, double rate, double t2coef, double t3coef) {
    // Dropping the whole revolutions before scaling to arcsec keeps large numbers from eating the
    // fraction. For 1325 revolutions and t = 0.5 the product is 662.5, of which only 0.5, or
    // 648000 arcsec, is added.
    const double arcsec =
        ((t3coef * t + t2coef) * t + rate) * t + constant + std::fmod(revolutions * t, 1.0) * kRevolution;
    // The result lies between minus and plus one revolution. A negative angle needs no correction,
    // as it only goes into sine and cosine.
    return std::fmod(arcsec, kRevolution) / arcsecPerRadian;
}

}  // namespace

// In seconds of arc, with t in Julian centuries from J2000. At t = 0 it is 84381.448, or about
// 23.44 degrees; callers convert to radians.
double meanObliquity(double t) { return 84381.448 - 46.815 * t - 0.00059 * t * t + 0.001813 * t * t * t; }

// Rotates a vector from the mean equator and equinox of epoch1 to that of epoch2. The matrix is
// kept in the context, so a run of objects at one date computes it once. Input and output may be
// the same vector, because rotate copies its input first.
void applyPrecession(ReductionContext& ctx, double epoch1, const Vector3& position, double epoch2, Vector3& precessed) {
    PrecessionCache& cache = ctx.precession;
    const double d1 = std::fabs(epoch1 - cache.epoch1);
    const double d2 = std::fabs(epoch2 - cache.epoch2);
    // At full precision both epochs must agree within 1e-6 day, or 0.09 s. The reduced level
    // accepts a matrix up to a day old. Reuse leaves the stored epochs alone, so the age is
    // counted from the date the matrix was built for and cannot creep along with small steps.
    const bool reuse =
        (d1 < 1e-6 && d2 < 1e-6) || (ctx.precisionLevel == PrecisionLevel::reduced && d1 < 1.0 && d2 < 1.0);
    if (!reuse) {
        // t0 is the starting epoch and t the interval, both in Julian centuries. The callers here
        // start from J2000, so t0 is 0 and its terms vanish; theta for one century is then
        // 2004.3109 - 0.42665 - 0.041833 = 2003.84 arcsec.
        const double t0 = (epoch1 - j2000Jd) / daysPerCentury;
        const double t = (epoch2 - epoch1) / daysPerCentury;
        const double t2 = t * t;
        const double t3 = t2 * t;
        const double zeta0 =
            ((2306.2181 + 1.39656 * t0 - 0.000139 * t0 * t0) * t + (0.30188 - 0.000344 * t0) * t2 + 0.017998 * t3) /
            arcsecPerRadian;
        const double zee =
            ((2306.2181 + 1.39656 * t0 - 0.000139 * t0 * t0) * t + (1.09468 + 0.000066 * t0) * t2 + 0.018203 * t3) /
            arcsecPerRadian;
        const double theta =
            ((2004.3109 - 0.8533 * t0 - 0.000217 * t0 * t0) * t + (-0.42665 - 0.000217 * t0) * t2 - 0.041833 * t3) /
            arcsecPerRadian;
        const double cz0 = std::cos(zeta0);
        const double sz0 = std::sin(zeta0);
        const double cz = std::cos(zee);
        const double sz = std::sin(zee);
        const double cth = std::cos(theta);
        const double sth = std::sin(theta);
        double(&m)[3][3] = cache.matrix;
        // The product of three rotations, by zeta0, theta and zee. For equal epochs all three
        // angles are zero and the matrix is the identity.
        m[0][0] = cz0 * cz * cth - sz0 * sz;   // xx
        m[0][1] = -sz0 * cz * cth - cz0 * sz;  // yx
        m[0][2] = -sth * cz;                   // zx
        m[1][0] = cz0 * sz * cth + sz0 * cz;   // xy
        m[1][1] = -sz0 * sz * cth + cz0 * cz;  // yy
        m[1][2] = -sth * sz;                   // zy
        m[2][0] = cz0 * sth;                   // xz
        m[2][1] = -sz0 * sth;                  // yz
        m[2][2] = cth;                         // zz
        cache.epoch1 = epoch1;
        cache.epoch2 = epoch2;
    }
    rotate(cache.matrix, position, precessed);
}

// Rotates a vector from the mean to the true equator and equinox of date, so it has to follow
// applyPrecession to that date.
void applyNutation(ReductionContext& ctx, double date, const Vector3& position, Vector3& rotated) {
    NutationCache& cache = ctx.nutation;
    // The full level rebuilds the matrix at each call. The reduced level takes over any matrix
    // less than a day from its date, including one that was computed at full level.
    const bool reuse = ctx.precisionLevel == PrecisionLevel::reduced && std::fabs(date - cache.jd) < 1.0;
    if (!reuse) {
        const double t = (date - j2000Jd) / daysPerCentury;
        const double eps0 = meanObliquity(t) / arcsecPerRadian;
        double dpsi = 0.0;
        double deps = 0.0;
        nutationAngles(ctx, t, dpsi, deps);
        // nutationAngles answers in seconds of arc; the sines and cosines below need radians.
        dpsi /= arcsecPerRadian;
        deps /= arcsecPerRadian;
        const double eps = eps0 + deps;
        const double cobm = std::cos(eps0);
        const double sobm = std::sin(eps0);
        const double cobt = std::cos(eps);
        const double sobt = std::sin(eps);
        const double cpsi = std::cos(dpsi);
        const double spsi = std::sin(dpsi);
        double(&m)[3][3] = cache.matrix;
        // Turns by the mean obliquity, the nutation in longitude and the true obliquity in one
        // step. With both nutation angles zero, the middle element is the sum of the squared
        // cosine and sine of the obliquity, 1, and the matrix becomes the identity.
        m[0][0] = cpsi;                              // xx
        m[0][1] = -spsi * cobm;                      // yx
        m[0][2] = -spsi * sobm;                      // zx
        m[1][0] = spsi * cobt;                       // xy
        m[1][1] = cpsi * cobm * cobt + sobm * sobt;  // yy
        m[1][2] = cpsi * sobm * cobt - cobm * sobt;  // zy
        m[2][0] = spsi * sobt;                       // xz
        m[2][1] = cpsi * cobm * sobt - sobm * cobt;  // yz
        m[2][2] = cpsi * sobm * sobt + cobm * cobt;  // zz
        cache.jd = date;
    }
    rotate(cache.matrix, position, rotated);
}

// Gives the nutation in longitude and in obliquity in seconds of arc, for t in Julian centuries
// from J2000. The sines and cosines of the five arguments are computed once, and each term is then
// assembled from them by multiplication.
void nutationAngles(const ReductionContext& ctx, double t, double& dpsi, double& deps) {
    // The order must match the columns of the multiplier array, since both are addressed by the
    // same index.
    const std::array<Multiples, 5> args{
        Multiples(fundamentalArgument(t, 485866.733, 1325.0, 715922.633, 31.310, 0.064)),    // l
        Multiples(fundamentalArgument(t, 1287099.804, 99.0, 1292581.224, -0.577, -0.012)),   // l'
        Multiples(fundamentalArgument(t, 335778.877, 1342.0, 295263.137, -13.257, 0.011)),   // F
        Multiples(fundamentalArgument(t, 1072261.307, 1236.0, 1105601.328, -6.891, 0.019)),  // D
        Multiples(fundamentalArgument(t, 450160.280, -5.0, -482890.539, 7.455, 0.008)),      // Omega
    };
    const float tf = static_cast<float>(t);
    const int n = ctx.precisionLevel == PrecisionLevel::full ? kNutationTerms : kReducedNutationTerms;
    double sumPsi = 0.0;
    double sumEps = 0.0;
    // Running from the last term to the first adds the small coefficients before the large ones,
    // so that less of them is lost to rounding.
    for (int k = n - 1; k >= 0; --k) {
        const NutationTerm& term = NutationSeries[static_cast<std::size_t>(k)];
        // Starts from the angle zero and adds one multiple at a time by the sum formulas for
        // cosine and sine. For multipliers {0, 0, 2, 0, 2}, two steps lead to the cosine and sine
        // of 2F + 2 Omega.
        float c = 1.0f;
        float s = 0.0f;
        for (std::size_t a = 0; a < 5; ++a) {
            const int m = term.multiplier[a];
            if (m == 0) {
                continue;
            }
            const float cm = args[a].c[static_cast<std::size_t>(m + 4)];
            const float sm = args[a].s[static_cast<std::size_t>(m + 4)];
            // The new cosine waits in c2 because the sine on the next line still needs the old
            // one.
            const float c2 = c * cm - s * sm;
            s = c * sm + s * cm;
            c = c2;
        }
        float longitude = term.longitude;
        float obliquity = term.obliquity;
        if (k < 20) {
            longitude += term.longitudeRate * tf;
            obliquity += term.obliquityRate * tf;
        }
        // The product is formed in single precision and widened only for the sum. Changing the
        // types would change the last digits of the angles.
        sumPsi += static_cast<double>(longitude * s);
        sumEps += static_cast<double>(obliquity * c);
    }
    dpsi = sumPsi * 0.0001;
    deps = sumEps * 0.0001;
}

// ---- from ephem/body_place.cpp ----
namespace {

// Just under a millisecond; a body moving at 30 km/s covers some 26 m in that time.
constexpr double kLightTimeTolerance = 1e-8;  // day

// The part both kinds of place share: the observer's barycentric state at
// TDB, the object's light-time corrected geocentric vector, the light time
// of the last pass and the geometric distance at TDB. False when an
// ephemeris evaluation failed (the evaluator has told the user).
struct RetardedPlace {
    double tdb = 0.0;
    Vector3 observerPosition;
    Vector3 observerVelocity;
    Vector3 geocentric;
    double lightTime = 0.0;
    double distance = 0.0;
};

// The periodic terms are evaluated at the TDT date itself.
double tdbFromTdt(double jd) {
    // The function expects a TDB date, but the two scales differ by less than 2 ms, far too little
    // to change terms this slow. Its converted date is not needed, just the difference in seconds.
    double unusedTdt = 0.0;
    double difference = 0.0;
    tdbMinusTdt(jd, unusedTdt, difference);
    return jd + difference / secondsPerDay;
}

// The TDB of the instant and the observer's barycentric state. False when
// the body is the observer's own (it has no direction from its centre) or
// the evaluation failed.
bool beginPlace(ReductionContext& ctx, double jd, std::int16_t body, std::int16_t observerBody, RetardedPlace& place) {
    if (body == observerBody) {
        return false;
    }
    // Date and observer state are stored in the place because retardedVector reads them, so this
    // function has to succeed before that one runs.
    place.tdb = tdbFromTdt(jd);
    std::int16_t status = 0;
    evaluateEphemeris(ctx, place.tdb, observerBody, kOriginBarycentre, place.observerPosition, place.observerVelocity,
                      status);
    return status == 0;
}

// Finds where the body was when the light now arriving left it. A first evaluation at the date
// itself gives the geometric distance and a first light time, and the loop then refines the
// latter. Close to the start of the span the earlier date can fall outside it, in which case the
// evaluator refuses and the result is false.
bool retardedVector(ReductionContext& ctx, std::int16_t body, RetardedPlace& place) {
    std::int16_t status = 0;
    Vector3 p;
    Vector3 unusedVelocity;
    evaluateEphemeris(ctx, place.tdb, body, kOriginBarycentre, p, unusedVelocity, status);
    if (status != 0) {
        return false;
    }
    observerRelative(p, place.observerPosition, place.geocentric, place.lightTime);
    // Taken before the loop overwrites the light time, so this is the distance at the date and not
    // along the light path.
    place.distance = place.lightTime * lightSpeedAuPerDay;

    // The observer stays at its position at TDB; only the object is moved
    // back along the light path until two retarded times agree.
    double t1 = place.tdb - place.lightTime;
    // Each pass evaluates the body at the last retarded date and derives a new one. For a body 1
    // au away the first step back is 1 / 173.14 = 0.00578 day, about 499 s. The reduced level
    // stops after one pass, however far apart the two dates are.
    for (int pass = 0; pass < kMaxLightTimePasses; ++pass) {
        evaluateEphemeris(ctx, t1, body, kOriginBarycentre, p, unusedVelocity, status);
        if (status != 0) {
            return false;
        }
        observerRelative(p, place.observerPosition, place.geocentric, place.lightTime);
        const double t2 = place.tdb - place.lightTime;
        if (std::fabs(t2 - t1) < kLightTimeTolerance || ctx.precisionLevel == PrecisionLevel::reduced) {
            break;
        }
        t1 = t2;
    }
    return true;
}

// Clears the results before any work, so that a failed place reads as three zeros. The body place
// functions return nothing else that would tell of a failure.
void zero(double& ra, double& dec, double& distance) {
    ra = 0.0;
    dec = 0.0;
    distance = 0.0;
}

}  // namespace

// Gives the body's direction in the true equator and equinox of date, with the geometric distance
// in au. The steps run from the observer's state through light time, deflection and aberration to
// the two rotations of the frame.
void apparentBodyPlace(ReductionContext& ctx, double jd, std::int16_t body, std::int16_t observerBody, double& ra,
                       double& dec, double& distance) {
    zero(ra, dec, distance);
    RetardedPlace place;
    if (!beginPlace(ctx, jd, body, observerBody, place)) {
        return;
    }
    Vector3 heliocentricObserver;
    if (ctx.precisionLevel == PrecisionLevel::full) {
        Vector3 unusedVelocity;
        std::int16_t status = 0;
        // The same instant was just evaluated in beginPlace, so with the Earth as observer its
        // position comes from the cache, and only the Sun's series is summed anew.
        evaluateEphemeris(ctx, place.tdb, observerBody, kOriginSun, heliocentricObserver, unusedVelocity, status);
        if (status != 0) {
            return;
        }
    }
    if (!retardedVector(ctx, body, place)) {
        return;
    }
    Vector3 v;
    // Deflection and aberration come before the rotations because the observer's vectors are in
    // the J2000 axes. Precession then leads to the mean frame of date, and nutation from there to
    // the true one. Swapping the steps would mix frames.
    applyLightDeflection(ctx, place.geocentric, heliocentricObserver, v);
    applyAberration(v, place.observerVelocity, place.lightTime, v);
    applyPrecession(ctx, j2000Jd, v, place.tdb, v);
    applyNutation(ctx, place.tdb, v, v);
    vectorToRaDec(v, ra, dec);
    distance = place.distance;
}

// Stops after the light-time correction: the direction stays in the J2000 frame, without
// deflection, aberration, precession or nutation. The second call in the condition runs only if
// the first succeeded, since it depends on the stored date and observer.
void astrometricBodyPlace(ReductionContext& ctx, double jd, std::int16_t body, std::int16_t observerBody, double& ra,
                          double& dec, double& distance) {
    zero(ra, dec, distance);
    RetardedPlace place;
    if (!beginPlace(ctx, jd, body, observerBody, place) || !retardedVector(ctx, body, place)) {
        return;
    }
    vectorToRaDec(place.geocentric, ra, dec);
    distance = place.distance;
}

// ---- from ephem/star_place.cpp ----
namespace {

// Zeroes the place and evaluates the observer's barycentric state; false
// when the date is outside the ephemeris span.
bool beginStarPlace(ReductionContext& ctx, double jd, std::int16_t observerBody, Vector3& position, Vector3& velocity,
                    double& ra, double& dec) {
    // Cleared first, so that a date outside the span leaves zeros along with the false result. The
    // date goes to the ephemeris as given, without the conversion to TDB that the bodies get.
    ra = 0.0;
    dec = 0.0;
    std::int16_t status = 0;
    evaluateEphemeris(ctx, jd, observerBody, kOriginBarycentre, position, velocity, status);
    return status == 0;
}

// The star's barycentric position moved along its space motion to jd, seen
// from the observer's barycentric position.
void geocentricStar(double jd, const Vector3& observer, double catalogRa, double catalogDec, double pmRa, double pmDec,
                    double parallax, double radialVelocity, Vector3& geocentric, double& lightTime) {
    Vector3 position;
    Vector3 velocity;
    catalogToVectors(catalogRa, catalogDec, pmRa, pmDec, parallax, radialVelocity, position, velocity);
    // Input and output are the same vector here, which applySpaceMotion allows. The motion is
    // counted from J2000, the epoch of the catalog data.
    applySpaceMotion(j2000Jd, position, velocity, jd, position);
    // The light time is that of the star's full distance: a parallax of 0.1 arcsec gives about
    // 11900 days. It is not used to move the star back, and serves applyAberration as a measure of
    // distance.
    observerRelative(position, observer, geocentric, lightTime);
}

}  // namespace

// Follows the order of steps used for the bodies, but with space motion and parallax in place of
// the light-time iteration. It also reports failure through its return value, with both
// coordinates left at zero.
bool apparentStarPlace(ReductionContext& ctx, double jd, std::int16_t observerBody, double catalogRa, double catalogDec,
                       double pmRa, double pmDec, double parallax, double radialVelocity, double& ra, double& dec) {
    Vector3 pE;
    Vector3 vE;
    if (!beginStarPlace(ctx, jd, observerBody, pE, vE, ra, dec)) {
        return false;
    }
    Vector3 pS;
    if (ctx.precisionLevel == PrecisionLevel::full) {
        Vector3 unusedVelocity;
        std::int16_t status = 0;
        evaluateEphemeris(ctx, jd, observerBody, kOriginSun, pS, unusedVelocity, status);
        if (status != 0) {
            return false;
        }
    }
    Vector3 v;
    double lightTime = 0.0;
    geocentricStar(jd, pE, catalogRa, catalogDec, pmRa, pmDec, parallax, radialVelocity, v, lightTime);
    applyLightDeflection(ctx, v, pS, v);
    applyAberration(v, vE, lightTime, v);
    applyPrecession(ctx, j2000Jd, v, jd, v);
    applyNutation(ctx, jd, v, v);
    vectorToRaDec(v, ra, dec);
    return true;
}

// The direction in the J2000 frame with space motion and the shift by parallax applied, and
// nothing further. The light time is computed along the way but has no use without aberration.
bool astrometricStarPlace(ReductionContext& ctx, double jd, std::int16_t observerBody, double catalogRa,
                          double catalogDec, double pmRa, double pmDec, double parallax, double radialVelocity,
                          double& ra, double& dec) {
    Vector3 pE;
    Vector3 unusedVelocity;
    if (!beginStarPlace(ctx, jd, observerBody, pE, unusedVelocity, ra, dec)) {
        return false;
    }
    Vector3 v;
    double unusedLightTime = 0.0;
    geocentricStar(jd, pE, catalogRa, catalogDec, pmRa, pmDec, parallax, radialVelocity, v, unusedLightTime);
    vectorToRaDec(v, ra, dec);
    return true;
}

// ---- from ephem/sidereal_time.cpp ----
void greenwichSiderealTime(const ReductionContext& ctx, double jdHigh, double jdLow, std::int16_t kind, double& gst) {
    // These are in seconds of time, for t in Julian centuries. c1 is the slow gain of sidereal on
    // solar time, while c1d carries the daily turn as the number of seconds in a century.
    constexpr double c0 = 67310.54841;
    constexpr double c1 = 8640184.812866;
    constexpr double c1d = 3155760000.0;  // 86400 x 36525
    constexpr double c2 = 0.093104;
    constexpr double c3 = 6.2e-06;

    // The two parts of the date are scaled separately and stay apart in the large products below;
    // their sum is used just for the small powers and the nutation.
    const double th = (jdHigh - j2000Jd) / daysPerCentury;
    const double tl = jdLow / daysPerCentury;
    const double t = th + tl;
    const double t2 = t * t;
    const double t3 = t2 * t;

    double ee = 0.0;
    // A kind of 0 gives mean sidereal time. From 1 upwards the equation of the equinoxes is added,
    // and this is the one place where the precision level of the context matters.
    if (kind >= 1) {
        const double eps0 = meanObliquity(t) / arcsecPerRadian;
        double dpsi = 0.0;
        double deps = 0.0;
        nutationAngles(ctx, t, dpsi, deps);
        const double eps = eps0 + deps / arcsecPerRadian;
        // Dividing by 15 turns seconds of arc into seconds of time. A nutation in longitude of
        // -17.2 arcsec gives about -17.2 x 0.9175 / 15 = -1.05 s.
        ee = dpsi * std::cos(eps) / 15.0;
    }

    // The small terms first and each part of the date on its own, so that the
    // large products of the century rate do not swallow the fractions.
    const double st = ee - c3 * t3 + c2 * t2 + c1 * tl + c1d * tl + c1 * th + c1d * th + c0;
    // Seconds to hours, with the whole days removed. At JD 2451545.0 the mean time is 67310.54841
    // / 3600 = 18.697 h.
    gst = std::fmod(st / 3600.0, 24.0);
    // fmod keeps the sign of its argument, so dates well before 2000 come out negative and are
    // moved up by a day.
    if (gst < 0.0) {
        gst += 24.0;
    }
    // A tiny negative remainder plus 24 can round to exactly 24, which would fall outside the
    // range of 0 up to 24.
    if (gst >= 24.0) {
        gst -= 24.0;
    }
}

}  // namespace skyledger::plain
