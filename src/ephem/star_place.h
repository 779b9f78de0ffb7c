#pragma once
// Geocentric places of a catalog star: apparent (true equator and equinox of
// date) and astrometric (J2000.0 frame).

#include <cstdint>

#include "ephem/reduction_context.h"

namespace skyledger {

// jd serves as the TDB of the ephemeris and as the date of the place. The
// catalog data are the J2000.0 place (hours, degrees), the proper motions
// (seconds of time and of arc per Julian century), the parallax (arcsec) and
// the radial velocity (km/s). ra (hours) and dec (degrees) are both 0 when
// the date is outside the ephemeris span.
void apparentStarPlace(ReductionContext& ctx, double jd, std::int16_t observerBody, double catalogRa,
                       double catalogDec, double pmRa, double pmDec, double parallax, double radialVelocity,
                       double& ra, double& dec);
void astrometricStarPlace(ReductionContext& ctx, double jd, std::int16_t observerBody, double catalogRa,
                          double catalogDec, double pmRa, double pmDec, double parallax, double radialVelocity,
                          double& ra, double& dec);

}  // namespace skyledger
