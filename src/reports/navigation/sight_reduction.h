#pragma once
// The sight reduction of celestial navigation: from an object's apparent
// place and the Greenwich sidereal time to its hour angles, its computed
// altitude and azimuth at an assumed position, and the corrections that turn
// an observed altitude of its lower limb into the altitude of its centre.
// Pure computation: no console, no state.
#include <cstdint>

#include "ephem/edition.h"

namespace skyledger {

// Below this computed altitude (degrees) an object gets no corrections and
// is normally left out of the table.
inline constexpr double kCorrectionFloorDegrees = -0.5;
// Below the correction floor the Sun is still listed down to this altitude.
inline constexpr double kSunListingFloorDegrees = -12.0;
// TDT - UT in seconds of the 1995 almanac; every edition has its own
// (Edition::dynamicalMinusUniversalSeconds).
inline constexpr double kDynamicalMinusUniversalSeconds = kDynamicalMinusUniversal1995Seconds;

// The instant (TDT) at which the places are taken for a table at UT `jdUt`:
// TDT - UT (seconds) later.
double placeInstant(double jdUt, double dynamicalMinusUniversalSeconds = kDynamicalMinusUniversalSeconds);

// Greenwich hour angle in degrees, [0, 360), from the apparent Greenwich
// sidereal time and the right ascension (both hours).
double greenwichHourAngle(double gstHours, double raHours);

// Computed altitude Hc and true azimuth Zn (degrees, Zn from north through
// east, [0, 360)) for an assumed latitude, the declination and the local
// hour angle (all degrees; the hour angle need not be folded).
void computedAltitudeAzimuth(double latitude, double declination, double localHourAngle, double& hc, double& zn);

// What sort of object the corrections are made for.
enum class SightBody : std::int8_t { other, sun, moon };

// Altitude corrections of the lower limb, in arc minutes.
struct AltitudeCorrections {
    double refraction = 0.0;  // negative: the object appears higher than it is
    double semidiameter = 0.0;
    double parallax = 0.0;  // parallax in altitude
    double sum = 0.0;
};

// The corrections for a computed altitude hc (degrees) and the object's
// horizontal parallax and semidiameter (arc seconds; 0 for stars): parallax
// in altitude and the Moon's augmented semidiameter as in N. Bowditch, The
// American Practical Navigator (Pub. No. 9), chapter on sight reduction.
AltitudeCorrections altitudeCorrections(double hc, double horizontalParallax, double semidiameter, SightBody body);

// How an object's line appears in the table.
enum class SightListing : std::int8_t {
    full,     // with the four corrections
    brief,    // without corrections (dashes in their cells)
    omitted,  // not listed
};

// The selection rule: above the correction floor every object gets a full
// line; below it only the object the user typed, or the Sun while it is at or
// above the Sun's floor, is listed, without corrections.
SightListing sightListing(double hc, SightBody body, bool typedObject);

}  // namespace skyledger
