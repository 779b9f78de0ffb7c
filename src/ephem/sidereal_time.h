#pragma once
// Greenwich mean and apparent sidereal time (IAU 1982 expression).

#include <cstdint>

#include "ephem/reduction_context.h"

namespace skyledger {

// Sidereal time in hours (0 <= gst < 24) for the UT1 Julian date
// jdHigh + jdLow (pass jdLow = 0 for an unsplit date). kind 0 or less gives
// the mean time, 1 or more the apparent time, which adds the equation of the
// equinoxes from the nutation series of the current precision level.
void greenwichSiderealTime(const ReductionContext& ctx, double jdHigh, double jdLow, std::int16_t kind,
                           double& gst);

}  // namespace skyledger
