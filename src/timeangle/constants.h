#pragma once
// The numbers the almanac is computed with, each defined once with its
// unit: the units of angle and time, the epoch and the astronomical
// constants of the reductions, and the shorter values that some tables are
// computed with. The header sits with the angle and time texts at the bottom
// of the program, so that the texts, the core and the reports above them all
// read the same values.
//
// The constants of the place reductions keep the names the core has always
// given them (arcsecPerRadian, lightSpeedAuPerDay, kmPerAu, metresPerAu,
// lightSpeedMetres, solarGm, secondsPerDay, daysPerCentury, j2000Jd); the
// others carry the k of the code's constants.

#include <numbers>

namespace skyledger {

// ---- Angle -------------------------------------------------------------

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kHalfPi = kPi / 2.0;
inline constexpr double kTwoPi = 2.0 * kPi;
inline constexpr double kRadiansPerDegree = kPi / 180.0;
inline constexpr double kDegreesPerRadian = 180.0 / kPi;
inline constexpr double kRadiansPerHour = kPi / 12.0;  // an hour of right ascension or hour angle

inline constexpr double arcsecPerRadian = 206264.8062470964;  // seconds of arc in one radian
inline constexpr double kArcsecPerDegree = 3600.0;
inline constexpr double kArcminPerDegree = 60.0;
inline constexpr double kArcsecPerArcmin = 60.0;
inline constexpr double kArcsecPerTurn = 1296000.0;
inline constexpr double kArcminPerTurn = 21600.0;
inline constexpr double kDegreesPerTurn = 360.0;
// An hour of right ascension or hour angle is 15 degrees, so a second of
// time is 15 seconds of arc.
inline constexpr double kDegreesPerHour = 15.0;
inline constexpr double kArcsecPerHour = kDegreesPerHour * kArcsecPerDegree;  // 54000

// ---- Time --------------------------------------------------------------

inline constexpr double secondsPerDay = 86400.0;
inline constexpr double kSecondsPerHour = 3600.0;
inline constexpr double kSecondsPerMinute = 60.0;
inline constexpr double kMinutesPerHour = 60.0;
inline constexpr double kMinutesPerDay = 1440.0;
inline constexpr double kHoursPerDay = 24.0;
inline constexpr double daysPerCentury = 36525.0;  // days in a Julian century
inline constexpr double j2000Jd = 2451545.0;       // Julian date of the epoch J2000.0

// ---- Astronomical constants ----------------------------------------------

inline constexpr double kmPerAu = 149597870.0;  // kilometres in one astronomical unit
inline constexpr double metresPerAu = kmPerAu * 1000.0;
inline constexpr double lightSpeedMetres = 299792458.0;  // speed of light, m/s
inline constexpr double kLightSpeedKmPerSecond = lightSpeedMetres / 1000.0;
// The speed of light in AU per day that light times are computed with: the
// IAU (1976) light time for one AU, 499.004782 s, as a speed
// (86400 / 499.004782) to ten digits.
inline constexpr double lightSpeedAuPerDay = 173.1446333;
inline constexpr double solarGm = 1.32712438e+20;  // heliocentric gravitational constant, m^3/s^2

// ---- Shorter values that some results are defined with ----------------
// Some figures are defined with a shorter factor than the full one above,
// and keep it so that each of them stays what it was. The shorter factors
// differ from the full ones by parts in 10^8 to 10^15, far below any printed
// digit, yet a figure that falls on a rounding boundary of its last digit
// prints by the factor it is computed with: with a full-length degree,
// Jupiter's sub-Earth longitude of 2059 January 1, 0h prints 80.38, not 80.39.
// Nothing new is to use them.

// The angle and time texts turn radians into seconds of arc and of time by
// these fifteen-digit factors (86400 / 2 pi for time).
inline constexpr double kArcsecPerRadianOfTexts = 206264.806247096;
inline constexpr double kSecondsOfTimePerRadianOfTexts = 13750.9870831398;

// The exact (arcsine) forms of a body's horizontal parallax and
// semidiameter, as the places give them at full precision.
inline constexpr double kArcsecPerRadianOfDisks = 206264.8062471;

// The physical ephemeris: its degree, radian and second of arc are ten
// digits long.
inline constexpr double kRadiansPerDegreeOfPhysical = 0.01745329252;
inline constexpr double kDegreesPerRadianOfPhysical = 57.29577951;
inline constexpr double kArcsecPerRadianOfPhysical = 206264.8062;

// The navigation tables' parallax in altitude.
inline constexpr double kArcsecPerRadianOfSights = 206264.8;

}  // namespace skyledger
