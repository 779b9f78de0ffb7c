#pragma once
// The one entry through which the screens ask for the geocentric place of an
// object: a solar-system body (ObjectId 0..10) or slot k of the star table
// (ObjectId -k).

#include <cstdint>

#include "catalog/star_table.h"
#include "ephem/reduction_context.h"

namespace skyledger {

// Seconds of arc subtended by each body's equatorial radius at 1 AU, by body
// number (0 Sun .. 9 Pluto, 10 Moon).
inline constexpr double bodyRadiusAt1Au[11] = {
    959.6414, 3.3629, 8.3445, 8.7941, 4.6788, 98.4432, 82.7277, 35.0214, 33.5047, 2.0682, 2.39634584,
};

inline constexpr std::int16_t kObjectEarth = 3;
inline constexpr std::int16_t kObjectMoon = 10;

// Equatorial horizontal parallax and semidiameter (arcsec) of a body at a
// geocentric distance in AU: the plain ratios, replaced at full precision
// (level 1) and below 1.1 AU by the exact arcsine forms.
void parallaxAndSemidiameter(std::int16_t precisionLevel, std::int16_t body, double distance,
                             double& horizontalParallax, double& semidiameter);

// placeKind 1 (or less) = apparent place of date, 2 (or more) = astrometric
// J2000.0 place; jd is TDT. ra in hours, dec in degrees.
// Bodies: distance in AU, horizontal parallax and semidiameter in arcsec,
// magnitude 0. Stars: distance is the catalog parallax (arcsec), magnitude
// the catalog magnitude, parallax and semidiameter 0.
// status 1 when the place cannot be computed: a date outside the ephemeris
// span, for a body or a star alike (the evaluator has told the user), or the
// Earth itself, which has no geocentric place. All six outputs are then 0.
// Any other ObjectId gives zeros with status 0.
void objectPlace(ReductionContext& ctx, const StarTable& stars, double jd, std::int16_t placeKind,
                 std::int16_t objectId, double& ra, double& dec, double& distance, double& horizontalParallax,
                 double& semidiameter, double& magnitude, std::int16_t& status);

}  // namespace skyledger
