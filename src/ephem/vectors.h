#pragma once
// The elementary steps of a place reduction, each on three-component
// vectors: catalog data to vectors, space motion, observer-relative vector
// with light time, solar light deflection, relativistic aberration, vector to
// right ascension and declination, and the TDB - TDT periodic terms.

#include "ephem/reduction_context.h"
#include "ephem/vector3.h"
#include "ephem/vector_algebra.h"
#include "timeangle/constants.h"

namespace skyledger {

// Catalog place (ra hours, dec degrees), proper motions (seconds of time and
// of arc per Julian century), parallax (arcsec) and radial velocity (km/s) to
// a barycentric position (AU) and space velocity (AU/day). A parallax of zero
// or less is taken as 1e-7 arcsec: a very distant but finite star.
void catalogToVectors(double ra, double dec, double pmRa, double pmDec, double parallax, double radialVelocity,
                      Vector3& position, Vector3& velocity);

// Moves a position from epoch1 to epoch2 along a linear space motion.
void applySpaceMotion(double epoch1, const Vector3& position, const Vector3& velocity, double epoch2, Vector3& moved);

// Vector from the observer to the object and the light time along it (days).
void observerRelative(const Vector3& object, const Vector3& observer, Vector3& relative, double& lightTime);

// Gravitational deflection of light by the Sun. Skipped (output = input) at
// reduced precision, for the Sun itself and for an object exactly behind it.
// The form of G. H. Kaplan et al. (1989), Astronomical Journal 97, 1197.
void applyLightDeflection(const ReductionContext& ctx, const Vector3& relative, const Vector3& observerHeliocentric,
                          Vector3& deflected);

// Relativistic aberration by the observer's barycentric velocity (AU/day).
// A light time of 0 means "not known": it is then taken from the length of
// the position. A zero position or velocity has no aberration.
// The form of G. H. Kaplan et al. (1989), Astronomical Journal 97, 1197.
void applyAberration(const Vector3& position, const Vector3& velocity, double lightTime, Vector3& aberrated);

// Right ascension in hours (0 <= ra < 24) and declination in degrees. The
// direction of a vector on the polar axis has ra 0; a zero vector gives 0, 0.
void vectorToRaDec(const Vector3& position, double& ra, double& dec);

// Periodic terms of TDB - TDT (seconds) and the TDT date for a TDB date: the
// annual term in the Earth's eccentric anomaly and the largest term of
// Jupiter, after T. D. Moyer (1981), Celestial Mechanics 23, 33.
void tdbMinusTdt(double tdbJd, double& tdtJd, double& difference);

}  // namespace skyledger
