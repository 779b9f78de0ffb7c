#pragma once
// Rectangular equatorial coordinates: AU for positions, AU/day for velocities.

namespace skyledger {

struct Vector3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

}  // namespace skyledger
