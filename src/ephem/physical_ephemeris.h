#pragma once
// Physical ephemeris of the planets and the Moon: how the body's disk looks
// from the centre of the Earth (brightness, size, phase, sub-Earth and
// sub-solar points, pole direction), plus the rotation and brightness models
// the computation rests on. Pure computation: the only side channel is the
// ephemeris range message that goes to the context's sink.

#include <cstdint>

#include "ephem/object_id.h"
#include "ephem/reduction_context.h"
#include "ephem/vector3.h"

namespace skyledger {

// Magnitude value that stands for "no magnitude model" (the Moon).
inline constexpr double kMissingMagnitude = 100000000.0;

// Status returned by physicalEphemeris for a body it has no model for (the
// Sun, the Earth, a star or no body at all); the ephemeris statuses are 1
// and 2.
inline constexpr std::int16_t kNoPhysicalModel = 3;

// Results for one body at one date. Angles in degrees, apparent sizes and
// distances on the disk in arcseconds, light time in minutes.
struct PhysicalData {
    double lightTime = 0.0;
    double magnitude = 0.0;
    double surfaceBrightness = 0.0;
    double equatorialDiameter = 0.0;
    double polarDiameter = 0.0;
    double illuminatedFraction = 0.0;
    double phaseAngle = 0.0;
    double defect = 0.0;
    double subEarthLongitude = 0.0;
    double subEarthLatitude = 0.0;
    double subSolarLongitude = 0.0;
    double subSolarLatitude = 0.0;
    double subSolarDistance = 0.0;
    double subSolarPositionAngle = 0.0;
    double northPoleDistance = 0.0;
    double northPolePositionAngle = 0.0;
    // 0, the ephemeris status (1 before, 2 after its span), or kNoPhysicalModel.
    std::int16_t status = 0;
};

// Orientation, size and shape of a body at Julian date t (the date at which
// the body is seen). Radii in km, angles in degrees (J2000.0 frame); w is
// not reduced to one turn. sense is +1.0 for bodies whose longitudes are
// reported as 360 minus the counterclockwise longitude, -1.0 for the others.
// A body without a model gets zero radii, the pole at the celestial pole,
// w = 0 and sense +1.
void rotationElements(double t, ObjectId body, double& equatorialRadius, double& polarRadius, double& flattening,
                      double& poleRa, double& poleDec, double& primeMeridian, double& sense);

// Visual magnitude and surface brightness (magnitude per square arcsecond).
// r and delta in AU, phase angle in degrees, semidiameters in arcseconds,
// illuminated fraction 0..1, sub-Earth planetographic latitude in degrees.
// The Moon (and any body without a model) gets kMissingMagnitude for both.
// The magnitudes of D. L. Harris (1961), as The Astronomical Almanac used
// them from 1984 (Explanatory Supplement to the Astronomical Almanac, 1992).
void visualMagnitude(ObjectId body, double sunDistance, double earthDistance, double phaseAngle,
                     double equatorialSemidiameter, double polarSemidiameter, double illuminatedFraction,
                     double subEarthLatitude, double& magnitude, double& surfaceBrightness);

// Axes of the plane of the sky at the body: c points from the body toward the
// observer, b east on the sky, a north on the sky (toward the pole of date).
struct SkyFrame {
    Vector3 a;
    Vector3 b;
    Vector3 c;
};

// earthToBody: unit vector from the observer to the body.
SkyFrame skyFrame(const Vector3& earthToBody);

// Where a point of the body (offset from its centre, km) appears on the disk:
// position angle from north through east (degrees, 0..360) and apparent
// distance from the centre (arcseconds, negative on the far side). A point on
// the line of sight gives 0 and 0. distance: observer to body centre, km.
void projectOnSky(const SkyFrame& frame, double distance, const Vector3& point, double& positionAngle,
                  double& apparentDistance);

// Planetographic longitude (counterclockwise seen from the north pole,
// -180..180) and latitude (degrees) of the direction u seen from the body's
// centre, for prime meridian direction m, pole p and flattening f.
void planetographicCoordinates(const Vector3& meridian, const Vector3& pole, const Vector3& direction,
                               double flattening, double& longitude, double& latitude);

// The physical ephemeris of a planet or the Moon at dynamical-time Julian date
// jd. On an ephemeris failure at jd only data.status is written.
void physicalEphemeris(ReductionContext& ctx, double jd, ObjectId body, PhysicalData& data);

}  // namespace skyledger
