#include "ephem/vectors.h"

#include <cmath>

#include "ephem/sine_cosine.h"

namespace skyledger {
namespace {

// The periodic terms of TDB - TDT count their time from 1950 January 1, 0h.
constexpr double kTdbTermsEpochJd = 2433282.5;
// The eccentricity of the Earth's orbit that the annual term uses.
constexpr double kEarthOrbitEccentricity = 0.01671;
static_assert(kEarthOrbitEccentricity <= kSmallAngleReach);

}  // namespace

void catalogToVectors(double ra, double dec, double pmRa, double pmDec, double parallax, double radialVelocity,
                      Vector3& position, Vector3& velocity) {
    // One division by the parallax, and the hours and degrees to radians by
    // one product each: the bits may move by a unit or two in the last
    // place, some 1e-15 radian in the direction.
    const double px = parallax <= 0.0 ? 1e-7 : parallax;
    const double inverseParallax = 1.0 / px;
    const double distance = arcsecPerRadian * inverseParallax;
    const double r = ra * (kArcsecPerHour / arcsecPerRadian);
    const double d = dec * (kArcsecPerDegree / arcsecPerRadian);
    // Two single calls side by side: their chains overlap, with no trip
    // through memory for the lanes of a four-at-once call.
    double sra = 0.0, cra = 0.0, sdc = 0.0, cdc = 0.0;
    sineCosine(r, sra, cra);
    sineCosine(d, sdc, cdc);

    position.x = distance * cdc * cra;
    position.y = distance * cdc * sra;
    position.z = distance * sdc;

    // Seconds of time to seconds of arc; per century to per day.
    const double perDay = inverseParallax * (1.0 / daysPerCentury);
    const double pmr = pmRa * kDegreesPerHour * cdc * perDay;
    const double pmd = pmDec * perDay;
    const double rvl = radialVelocity * (secondsPerDay / kmPerAu);

    velocity.x = -pmr * sra - pmd * sdc * cra + rvl * cdc * cra;
    velocity.y = pmr * cra - pmd * sdc * sra + rvl * cdc * sra;
    velocity.z = pmd * cdc + rvl * sdc;
}

void applySpaceMotion(double epoch1, const Vector3& position, const Vector3& velocity, double epoch2, Vector3& moved) {
    const double dt = epoch2 - epoch1;
    moved = sum(position, scaled(velocity, dt));
}

void observerRelative(const Vector3& object, const Vector3& observer, Vector3& relative, double& lightTime) {
    relative = difference(object, observer);
    // The product by the reciprocal of the speed of light may differ from the
    // quotient by one unit in the last place (1e-18 day for a planet).
    lightTime = length(relative) * (1.0 / lightSpeedAuPerDay);
}

void applyLightDeflection(const ReductionContext& ctx, const Vector3& relative, const Vector3& observerHeliocentric,
                          Vector3& deflected) {
    const Vector3 p = relative;  // the output may alias the input
    deflected = p;
    if (ctx.precisionLevel == PrecisionLevel::reduced) {
        return;
    }
    // With u, e and q the directions of p (observer to object), e0 (Sun to
    // observer) and q = e0 + p (Sun to object), the deflected vector is
    //   |p| (u + g (e (u.q) - q (e.u)) / (1 + q.e)),  g = 2 GM / (c^2 |e0|).
    // Written with the vectors themselves, |p| cancels and one quotient is
    // left: p + g' (e0 (p.q) - q (e0.p)) / (|e0| (|e0| |q| + q.e0)), with
    // g' = 2 GM / c^2 in AU. The products of the vectors do not wait on the
    // square roots. The same quantity up to the rounding, some 1e-16 of the
    // deflection (itself below 1e-5 radian).
    const Vector3& e0 = observerHeliocentric;
    const Vector3 q = sum(e0, p);
    const double pp = dot(p, p);
    const double pq = dot(p, q);
    const double ep = dot(e0, p);
    const double qe = dot(q, e0);
    const double emag = length(e0);
    const double qmag = length(q);
    // The object is the Sun itself; an observer at the Sun's centre has no
    // defined deflection either.
    if (qmag < 1e-6 || pp == 0.0 || emag == 0.0) {
        return;
    }
    const double eq = emag * qmag;
    if (qe < -0.9999999999 * eq) {
        return;  // exactly behind the Sun
    }
    constexpr double kDeflectionAu = 2.0 * solarGm / (lightSpeedMetres * lightSpeedMetres * metresPerAu);
    const double factor = kDeflectionAu / (emag * (eq + qe));
    deflected = sum(p, scaled(difference(scaled(e0, pq), scaled(q, ep)), factor));
}

void applyAberration(const Vector3& position, const Vector3& velocity, double lightTime, Vector3& aberrated) {
    const Vector3 p = position;  // the output may alias the input
    double tl = lightTime;
    double p1mag = tl * lightSpeedAuPerDay;
    if (tl == 0.0) {
        p1mag = length(p);
        tl = p1mag * (1.0 / lightSpeedAuPerDay);
    }
    // beta cos d = |v|/c (p.v) / (|p| |v|) = (p.v) / (c |p|): no square root
    // of the velocity on the way, and the reciprocal of 1 + gamma^-1 beside it.
    // The same quantities up to the rounding (the aberration, some 1e-4
    // radian, moves by a unit in its last place, 1e-20 radian).
    constexpr double kInverseC = 1.0 / lightSpeedAuPerDay;
    const double vv = dot(velocity, velocity);
    const double pv = dot(p, velocity);
    // No direction or no motion: the angle is undefined and there is nothing
    // to displace; the limit of the formula is the position itself.
    const double pp = p1mag > 0.0 && vv > 0.0 ? pv * kInverseC / p1mag : 0.0;
    const double gammai = std::sqrt(1.0 - vv * (kInverseC * kInverseC));
    const double q = (1.0 + pp / (1.0 + gammai)) * tl;
    const double r = 1.0 + pp;
    aberrated = scaled(sum(scaled(p, gammai), scaled(velocity, q)), 1.0 / r);
}

void vectorToRaDec(const Vector3& position, double& ra, double& dec) {
    const double xy = std::sqrt(position.x * position.x + position.y * position.y);
    // Radians to hours and degrees by one product each (a unit or two in
    // the last place, below 1e-15 radian).
    ra = std::atan2(position.y, position.x) * (arcsecPerRadian / kArcsecPerHour);
    dec = std::atan2(position.z, xy) * (arcsecPerRadian / kArcsecPerDegree);
    if (ra < 0.0) {
        ra += kHoursPerDay;
    }
    // atan2 of a tiny negative y can round to exactly 24 after the addition.
    if (ra >= kHoursPerDay) {
        ra -= kHoursPerDay;
    }
}

void tdbMinusTdt(double tdbJd, double& tdtJd, double& difference) {
    // The product by the reciprocal of the century may move t by a unit in
    // its last place, and so M (hundreds of radians) by up to 2e-13 radian
    // within the years 1900-2100: the terms by below 4e-16 s, a hundred
    // billionth of the last place of a TDB Julian date (4e-5 s).
    const double t = (tdbJd - kTdbTermsEpochJd) * (1.0 / daysPerCentury);
    const double m = 628.3019415 * t + 6.248291;
    const double lj = 575.3380832 * t + 5.652593;
    // Two single sines side by side rather than four lanes through memory:
    // every later step of a place waits on this date.
    double sinM = 0.0;
    double cosM = 0.0;
    double sinLj = 0.0;
    double unusedCosine = 0.0;
    sineCosine(m, sinM, cosM);
    sineCosine(lj, sinLj, unusedCosine);
    // The sine of the eccentric anomaly E = M + e sin M by the angle-addition
    // rule: e sin M is below 0.017 radian and takes the short series, so the
    // second full sine does not wait on the first.
    double sd = 0.0;
    double cd = 0.0;  // the cosine less one
    smallAngleSineCosine(kEarthOrbitEccentricity * sinM, sd, cd);
    const double sinE = sinM + (sinM * cd + cosM * sd);
    difference = 0.001658 * sinE + 0.00002073 * sinLj;
    tdtJd = tdbJd - difference * (1.0 / secondsPerDay);
}

}  // namespace skyledger
