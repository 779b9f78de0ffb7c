#pragma once
// The one entry through which the screens ask for the geocentric place of an
// object: a solar-system body or a catalog star (ephem/object_id.h).

#include <cstdint>
#include <optional>

#include "ephem/catalog_star.h"
#include "ephem/object_id.h"
#include "ephem/reduction_context.h"

namespace skyledger {

// Seconds of arc subtended by each body's equatorial radius at 1 AU, by body
// number (kBodySun .. kBodyPluto, kBodyMoon).
inline constexpr double bodyRadiusAt1Au[kBodyCount] = {
    959.6414, 3.3629, 8.3445, 8.7941, 4.6788, 98.4432, 82.7277, 35.0214, 33.5047, 2.0682, 2.39634584,
};

// The two kinds of geocentric place.
enum class PlaceKind : std::int16_t {
    apparent = 1,     // true equator and equinox of date, with light time, deflection and aberration
    astrometric = 2,  // J2000.0 frame, light time only
};

// Equatorial horizontal parallax and semidiameter (arcsec) of a body at a
// geocentric distance in AU: the plain ratios, replaced at full precision
// and below 1.1 AU by the exact arcsine forms.
void parallaxAndSemidiameter(PrecisionLevel precisionLevel, ObjectId body, double distance, double& horizontalParallax,
                             double& semidiameter);

// jd is TDT. ra in hours, dec in degrees.
// Bodies: distance in AU, horizontal parallax and semidiameter in arcsec,
// magnitude 0. Stars: distance is the catalog parallax (arcsec), magnitude
// the catalog magnitude, parallax and semidiameter 0.
// status 1 when the place cannot be computed: a date outside the ephemeris
// span, for a body or a star alike (the evaluator has told the user), or the
// Earth itself, which has no geocentric place. All six outputs are then 0.
// `star` is the catalog star a star's ObjectId names (StarTable::catalogStar
// gives it); a body's place does not read it. A star's id without a star,
// and any other ObjectId, give zeros with status 0.
void objectPlace(ReductionContext& ctx, const std::optional<CatalogStar>& star, double jd, PlaceKind placeKind,
                 ObjectId objectId, double& ra, double& dec, double& distance, double& horizontalParallax,
                 double& semidiameter, double& magnitude, std::int16_t& status);

}  // namespace skyledger
