#pragma once

namespace skyledger {

// Atmospheric refraction for a true (geometric) altitude, both in degrees.
// Evaluated in single precision, as the almanac's tables are: the cotangent
// formula at an estimated apparent altitude, with two improvement steps of
// that estimate below 16 degrees. Zero at 87 degrees and above; about 1.7'
// at 30 degrees, 29' at 0 and 50' at -1.9 degrees.
// Used for the transit altitude of the rise and set table and for sights.
// The cotangent formula is G. G. Bennett's (1982), Journal of Navigation 35, 255.
double refractionAtAltitude(double altitude);

}  // namespace skyledger
