/*
 * Turns a star's catalog data into right ascension and declination as seen from the observer body
 * at a given date. Both public functions begin with beginPlace for the observer's state, then let
 * geocentricStar move the star to the date and subtract the observer. The astrometric place stops
 * there; the apparent one goes on through deflection, aberration, precession and nutation,
 * rewriting one vector at each step.
 */
#include "ephem/star_place.h"

#include "ephem/ephemeris.h"
#include "ephem/precession_nutation.h"
#include "ephem/vectors.h"

namespace skyledger {
namespace {

// Zeroes the place and evaluates the observer's barycentric state; false
// when the date is outside the ephemeris span.
bool beginPlace(ReductionContext& ctx, double jd, ObjectId observerBody, Vector3& position, Vector3& velocity,
                double& ra, double& dec) {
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
    // position is both input and output here; the sum is complete before it is assigned. At jd =
    // j2000Jd the star stays where the catalog puts it.
    applySpaceMotion(j2000Jd, position, velocity, jd, position);
    observerRelative(position, observer, geocentric, lightTime);
}

}  // namespace

bool apparentStarPlace(ReductionContext& ctx, double jd, ObjectId observerBody, double catalogRa, double catalogDec,
                       double pmRa, double pmDec, double parallax, double radialVelocity, double& ra, double& dec) {
    Vector3 pE;
    Vector3 vE;
    if (!beginPlace(ctx, jd, observerBody, pE, vE, ra, dec)) {
        return false;
    }
    Vector3 pS;
    // At reduced precision applyLightDeflection returns before reading pS, so the Sun is not
    // evaluated and pS stays zero.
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
    // The Sun bends the light on its way, so deflection comes before aberration, which depends on
    // the observer's velocity. Handing on lightTime spares applyAberration a square root for the
    // length.
    applyLightDeflection(ctx, v, pS, v);
    applyAberration(v, vE, lightTime, v);
    applyPrecession(ctx, j2000Jd, v, jd, v);
    applyNutation(ctx, jd, v, v);
    vectorToRaDec(v, ra, dec);
    return true;
}

bool astrometricStarPlace(ReductionContext& ctx, double jd, ObjectId observerBody, double catalogRa, double catalogDec,
                          double pmRa, double pmDec, double parallax, double radialVelocity, double& ra, double& dec) {
    Vector3 pE;
    Vector3 unusedVelocity;
    if (!beginPlace(ctx, jd, observerBody, pE, unusedVelocity, ra, dec)) {
        return false;
    }
    Vector3 v;
    double unusedLightTime = 0.0;
    geocentricStar(jd, pE, catalogRa, catalogDec, pmRa, pmDec, parallax, radialVelocity, v, unusedLightTime);
    vectorToRaDec(v, ra, dec);
    return true;
}

}  // namespace skyledger
