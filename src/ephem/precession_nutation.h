#pragma once
// Rotations between the mean equator and equinox of J2000.0 and the true
// equator and equinox of a date: IAU 1976 precession, the 1980 IAU theory of
// nutation, and the IAU 1976 mean obliquity of the ecliptic.

#include "ephem/reduction_context.h"
#include "ephem/vector3.h"

namespace skyledger {

// Mean obliquity of the ecliptic in seconds of arc; t in Julian centuries
// from J2000.0.
double meanObliquity(double t);

// Precesses a position from the mean frame of epoch1 to that of epoch2 (TDB
// Julian dates). The matrix is cached in ctx.precession; at reduced precision
// it also serves epochs within one day of those it was computed for.
void applyPrecession(ReductionContext& ctx, double epoch1, const Vector3& position, double epoch2,
                     Vector3& precessed);

// Rotates a position from the mean to the true equator and equinox of date
// (TDB Julian date). At reduced precision the cached matrix in ctx.nutation
// serves dates within one day; at full precision it is always recomputed.
void applyNutation(ReductionContext& ctx, double date, const Vector3& position, Vector3& rotated);

// Nutation in longitude and in obliquity, seconds of arc, for t in Julian
// centuries from J2000.0: all 106 terms at full precision, the four largest
// at reduced precision. The series is summed in single precision, smallest
// terms first, as the tabulated values were produced.
void nutationAngles(const ReductionContext& ctx, double t, double& dpsi, double& deps);

}  // namespace skyledger
