#pragma once
// Geocentric places of a catalog star: apparent (true equator and equinox of
// date) and astrometric (J2000.0 frame).

#include <cstdint>

#include "ephem/object_id.h"
#include "ephem/reduction_context.h"

namespace skyledger {

// jd serves as the TDB of the ephemeris and as the date of the place. The
// catalog data are the J2000.0 place (hours, degrees), the proper motions
// (seconds of time and of arc per Julian century), the parallax (arcsec) and
// the radial velocity (km/s); the place comes out as ra (hours) and dec
// (degrees).
// Both give false when the date is outside the ephemeris span: a star's
// place is seen from the Earth's barycentric position, and without it there
// is no place at all (ra and dec are then 0; the evaluator has told the user
// why).
[[nodiscard]] bool apparentStarPlace(ReductionContext& ctx, double jd, ObjectId observerBody, double catalogRa,
                                     double catalogDec, double pmRa, double pmDec, double parallax,
                                     double radialVelocity, double& ra, double& dec);
[[nodiscard]] bool astrometricStarPlace(ReductionContext& ctx, double jd, ObjectId observerBody, double catalogRa,
                                        double catalogDec, double pmRa, double pmDec, double parallax,
                                        double radialVelocity, double& ra, double& dec);

}  // namespace skyledger
