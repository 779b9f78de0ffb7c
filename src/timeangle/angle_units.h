#pragma once

#include <numbers>

// Full-precision angle units shared by the reports. The physical ephemeris
// keeps rounded values of its own, because its printed figures were made
// with them.
namespace skyledger {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kHalfPi = std::numbers::pi / 2.0;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;
inline constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
inline constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

}  // namespace skyledger
