#include "ephem/object_place.h"

#include <cmath>

#include "ephem/body_place.h"
#include "ephem/star_place.h"
#include "timeangle/constants.h"

namespace skyledger {
namespace {

constexpr double kEarthParallaxAt1Au = 8.794148;  // arcsec
constexpr double kExactFormsLimit = 1.1;          // AU
constexpr ObjectId kObserver = kBodyEarth;        // places are geocentric

}  // namespace

void parallaxAndSemidiameter(PrecisionLevel precisionLevel, ObjectId body, double distance, double& horizontalParallax,
                             double& semidiameter) {
    horizontalParallax = 0.0;
    semidiameter = 0.0;
    if (!isBody(body) || distance <= 0.0) {
        return;  // no body of the table, or no distance to divide by
    }
    const double radius = bodyRadiusAt1Au[body];
    horizontalParallax = kEarthParallaxAt1Au / distance;
    semidiameter = radius / distance;
    if (precisionLevel == PrecisionLevel::full && distance < kExactFormsLimit) {
        const double d = distance * kArcsecPerRadianOfDisks;
        horizontalParallax = std::asin(kEarthParallaxAt1Au / d) * kArcsecPerRadianOfDisks;
        semidiameter = std::asin(radius / d) * kArcsecPerRadianOfDisks;
    }
}

void objectPlace(ReductionContext& ctx, const std::optional<CatalogStar>& star, double jd, PlaceKind placeKind,
                 ObjectId objectId, double& ra, double& dec, double& distance, double& horizontalParallax,
                 double& semidiameter, double& magnitude, std::int16_t& status) {
    status = 0;
    ra = 0.0;
    dec = 0.0;
    distance = 0.0;
    horizontalParallax = 0.0;
    semidiameter = 0.0;
    magnitude = 0.0;

    if (isBody(objectId)) {
        if (objectId == kObserver) {
            status = 1;  // no geocentric place: nothing to divide by
            return;
        }
        const bool placed = placeKind == PlaceKind::apparent
                                ? apparentBodyPlace(ctx, jd, objectId, kObserver, ra, dec, distance)
                                : astrometricBodyPlace(ctx, jd, objectId, kObserver, ra, dec, distance);
        if (!placed) {
            status = 1;  // the body place has zeroed its outputs
            return;
        }
        parallaxAndSemidiameter(ctx.precisionLevel, objectId, distance, horizontalParallax, semidiameter);
        return;
    }

    if (isStar(objectId) && star) {
        const bool placed = placeKind == PlaceKind::apparent
                                ? apparentStarPlace(ctx, jd, kObserver, star->ra, star->dec, star->pmRa, star->pmDec,
                                                    star->parallax, star->radialVelocity, ra, dec)
                                : astrometricStarPlace(ctx, jd, kObserver, star->ra, star->dec, star->pmRa, star->pmDec,
                                                       star->parallax, star->radialVelocity, ra, dec);
        if (!placed) {
            // A star's place is its direction seen from the Earth, and
            // outside the ephemeris span the Earth's position is not known:
            // there is no place to give, as for a body. Zeros passed off as
            // a success would be printed as a star standing at 0h, 0 degrees.
            status = 1;
            return;
        }
        magnitude = star->magnitude;
        distance = star->parallax;
    }
    // Any other ObjectId (a number above the bodies, kNotFound among them,
    // or a star's id without a star) leaves zeros.
}

}  // namespace skyledger
