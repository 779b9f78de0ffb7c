#include "ephem/body_place.h"

#include <cmath>

#include "ephem/ephemeris.h"
#include "ephem/precession_nutation.h"
#include "ephem/vectors.h"

namespace skyledger {
namespace {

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

// The periodic terms are evaluated at the TDT date itself. The product by
// the reciprocal of the day moves the terms (under 2 ms) by less than 1e-18 s.
double tdbFromTdt(double jd) {
    double unusedTdt = 0.0;
    double difference = 0.0;
    tdbMinusTdt(jd, unusedTdt, difference);
    return jd + difference * (1.0 / secondsPerDay);
}

// The TDB of the instant and the observer's barycentric state. False when
// the body is the observer's own (it has no direction from its centre) or
// the evaluation failed.
bool beginPlace(ReductionContext& ctx, double jd, ObjectId body, ObjectId observerBody, RetardedPlace& place) {
    if (body == observerBody) {
        return false;
    }
    place.tdb = tdbFromTdt(jd);
    std::int16_t status = 0;
    evaluateEphemeris(ctx, place.tdb, observerBody, kOriginBarycentre, place.observerPosition, place.observerVelocity,
                      status);
    return status == 0;
}

bool retardedVector(ReductionContext& ctx, ObjectId body, RetardedPlace& place) {
    std::int16_t status = 0;
    Vector3 p;
    Vector3 unusedVelocity;
    evaluateEphemeris(ctx, place.tdb, body, kOriginBarycentre, p, unusedVelocity, status);
    if (status != 0) {
        return false;
    }
    observerRelative(p, place.observerPosition, place.geocentric, place.lightTime);
    place.distance = place.lightTime * lightSpeedAuPerDay;

    // The observer stays at its position at TDB; only the object is moved
    // back along the light path until two retarded times agree.
    double t1 = place.tdb - place.lightTime;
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

void zero(double& ra, double& dec, double& distance) {
    ra = 0.0;
    dec = 0.0;
    distance = 0.0;
}

}  // namespace

bool apparentBodyPlace(ReductionContext& ctx, double jd, ObjectId body, ObjectId observerBody, double& ra, double& dec,
                       double& distance) {
    zero(ra, dec, distance);
    RetardedPlace place;
    if (!beginPlace(ctx, jd, body, observerBody, place)) {
        return false;
    }
    Vector3 heliocentricObserver;
    if (ctx.precisionLevel == PrecisionLevel::full) {
        Vector3 unusedVelocity;
        std::int16_t status = 0;
        evaluateEphemeris(ctx, place.tdb, observerBody, kOriginSun, heliocentricObserver, unusedVelocity, status);
        if (status != 0) {
            return false;
        }
    }
    if (!retardedVector(ctx, body, place)) {
        return false;
    }
    Vector3 v;
    applyLightDeflection(ctx, place.geocentric, heliocentricObserver, v);
    applyAberration(v, place.observerVelocity, place.lightTime, v);
    applyPrecession(ctx, j2000Jd, v, place.tdb, v);
    applyNutation(ctx, place.tdb, v, v);
    vectorToRaDec(v, ra, dec);
    distance = place.distance;
    return true;
}

bool astrometricBodyPlace(ReductionContext& ctx, double jd, ObjectId body, ObjectId observerBody, double& ra,
                          double& dec, double& distance) {
    zero(ra, dec, distance);
    RetardedPlace place;
    if (!beginPlace(ctx, jd, body, observerBody, place) || !retardedVector(ctx, body, place)) {
        return false;
    }
    vectorToRaDec(place.geocentric, ra, dec);
    distance = place.distance;
    return true;
}

}  // namespace skyledger
