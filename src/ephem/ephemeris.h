#pragma once
#include <cstdint>

#include "ephem/object_id.h"
#include "ephem/reduction_context.h"
#include "ephem/vector3.h"

namespace skyledger {

// The covered span of the 1995 store, the one of the default edition (TDB
// Julian dates, both ends allowed): 1994 December 15 to 1996 January 19, 0h.
// Another edition's span is that of its store (ReductionContext::store).
inline constexpr double kEphemerisFirstJd = 2449701.5;
inline constexpr double kEphemerisLastJd = 2450101.5;

// Origins of evaluateEphemeris.
inline constexpr std::int16_t kOriginBarycentre = 0;
inline constexpr std::int16_t kOriginSun = 1;

// Chebyshev series with the halved first coefficient:
//   c0/2 + sum_{k=1}^{count-1} c_k T_k(t),  -1 <= t <= 1,
// summed by the Clenshaw recurrence. A count below 1 gives 0.
double chebyshevSum(const double* coefficients, int count, double t);

// Rectangular position (AU) of a body at a TDB Julian date, referred to the
// mean equator and equinox of J2000.0, from the coefficient store of the
// context (ctx.store), whose span bounds the dates.
//   body:   a body's ObjectId, kBodySun to kBodyMoon (any other number is
//           taken as the Sun);
//   origin: 0 solar-system barycentre, 1 centre of the Sun.
// velocity (AU/day) is filled for the Earth about the barycentre and set to
// zero otherwise. status: 0 success, 1 date before the first allowed date,
// 2 date after the last one; on a failure the range message goes to
// ctx.sink and neither vector is touched. At reduced precision the shorter
// series are summed; ctx.earth remembers the last Earth position.
void evaluateEphemeris(ReductionContext& ctx, double jd, ObjectId body, std::int16_t origin, Vector3& position,
                       Vector3& velocity, std::int16_t& status);

}  // namespace skyledger
