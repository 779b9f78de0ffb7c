#pragma once
// Geocentric places of the Sun, the Moon and the planets from the embedded
// ephemeris: apparent (true equator and equinox of date, with light time,
// deflection and aberration) and astrometric (J2000.0, light time only).

#include <cstdint>

#include "ephem/object_id.h"
#include "ephem/reduction_context.h"

namespace skyledger {

// Upper bound on the passes of the light-time iteration. Every body of the
// store converges in a handful of passes; the bound only keeps a
// non-converging case from looping for ever.
inline constexpr int kMaxLightTimePasses = 50;

// jd is TDT; ra in hours, dec in degrees, distance the geometric geocentric
// distance at the instant (AU). Both give false, with all three outputs 0,
// when an ephemeris evaluation fails (a date outside the span; the
// evaluator has told the user) and when the body is the observer's own,
// which has no direction from its centre.
[[nodiscard]] bool apparentBodyPlace(ReductionContext& ctx, double jd, ObjectId body, ObjectId observerBody, double& ra,
                                     double& dec, double& distance);
[[nodiscard]] bool astrometricBodyPlace(ReductionContext& ctx, double jd, ObjectId body, ObjectId observerBody,
                                        double& ra, double& dec, double& distance);

}  // namespace skyledger
