#pragma once
// Altitude and azimuth by rotating unit vectors, not by the navigational
// formulae, as a reference for the sight reduction.
#include <cmath>

namespace skyledger::testing {

// The object's direction in a frame whose x axis points at the observer's
// meridian on the equator, y to the east and z to the north pole; altitude
// from the zenith component, azimuth (from north through east, [0, 360))
// from the east and north components. All angles in degrees.
inline void altAzByVectors(double lat, double dec, double lha, double& alt, double& az) {
    constexpr double kRad = 3.14159265358979323846 / 180.0;
    const double s[3] = {std::cos(dec * kRad) * std::cos(lha * kRad), -std::cos(dec * kRad) * std::sin(lha * kRad),
                         std::sin(dec * kRad)};
    const double up = s[0] * std::cos(lat * kRad) + s[2] * std::sin(lat * kRad);
    const double north = -s[0] * std::sin(lat * kRad) + s[2] * std::cos(lat * kRad);
    const double east = s[1];
    alt = std::asin(up) / kRad;
    az = std::atan2(east, north) / kRad;
    if (az < 0.0) az += 360.0;
}

}  // namespace skyledger::testing
