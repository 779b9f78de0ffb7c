#pragma once
// Greenwich mean and apparent sidereal time (IAU 1982 expression).

#include <cstdint>

#include "ephem/reduction_context.h"

namespace skyledger {

enum class SiderealKind : std::int16_t {
    mean = 0,
    // The mean time plus the equation of the equinoxes, from the nutation
    // series of the current precision level.
    apparent = 1,
};

// Sidereal time in hours (0 <= gst < 24) for the UT1 Julian date
// jdHigh + jdLow (pass jdLow = 0 for an unsplit date). The mean time is the
// expression of S. Aoki et al. (1982), Astronomy and Astrophysics 105, 359;
// the equation of the equinoxes is dpsi cos(eps).
void greenwichSiderealTime(const ReductionContext& ctx, double jdHigh, double jdLow, SiderealKind kind, double& gst);

}  // namespace skyledger
