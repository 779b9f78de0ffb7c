#pragma once
// The algebra of three-component vectors and 3x3 rotation matrices that the
// reductions, the ephemeris and the physical ephemeris are written in. Each
// operation works component by component in the order its formula is
// written (x, then y, then z; sums left to right), so a computation keeps
// its values to the last bit when it is written with these instead of by
// coordinates.

#include <cmath>

#include "ephem/vector3.h"

namespace skyledger {

// A rotation stored as m[row][column]: row i gives output component i.
using Matrix3 = double[3][3];

inline Vector3 sum(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

inline Vector3 difference(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

inline Vector3 scaled(const Vector3& v, double factor) { return {v.x * factor, v.y * factor, v.z * factor}; }

// Each component divided by `divisor` (not multiplied by its reciprocal).
inline Vector3 divided(const Vector3& v, double divisor) { return {v.x / divisor, v.y / divisor, v.z / divisor}; }

inline double dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline Vector3 cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline double length(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The direction of v, whose length `magnitude` (not zero) is at hand.
inline Vector3 unit(const Vector3& v, double magnitude) { return divided(v, magnitude); }

// m applied to v.
inline Vector3 rotated(const Matrix3& m, const Vector3& v) {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

}  // namespace skyledger
