#include "ephem/physical_ephemeris.h"

#include <algorithm>
#include <cmath>

#include "ephem/ephemeris.h"
#include "ephem/precession_nutation.h"
#include "ephem/vector_algebra.h"
#include "ephem/vectors.h"
#include "timeangle/constants.h"

namespace skyledger {
namespace {

// (1 - f)^2 for Saturn's flattening: turns the planetographic latitude of the
// Earth into its planetocentric latitude above the ring plane.
constexpr double kSaturnRingFactor = 0.79634045811681;

Vector3 unitFromAngles(double ra, double dec) {
    return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}

// J2000.0 mean equator and equinox to the true equator and equinox of jd.
Vector3 toTrueOfDate(ReductionContext& ctx, double jd, const Vector3& v) {
    Vector3 mean;
    applyPrecession(ctx, j2000Jd, v, jd, mean);
    Vector3 result;
    applyNutation(ctx, jd, mean, result);
    return result;
}

struct MoonOrientation {
    double poleRa;
    double poleDec;
    double primeMeridian;
};

MoonOrientation moonOrientation(double d) {
    const double e1 = (125.045 - 0.052992 * d) * kRadiansPerDegreeOfPhysical;
    const double e2 = (249.39 - 0.105984 * d) * kRadiansPerDegreeOfPhysical;
    const double e3 = (196.694 + 13.012 * d) * kRadiansPerDegreeOfPhysical;
    const double e4 = (176.63 + 13.340716 * d) * kRadiansPerDegreeOfPhysical;
    const double e5 = (358.219 + 0.9856 * d) * kRadiansPerDegreeOfPhysical;
    MoonOrientation m{};
    m.poleRa = 270.0 - 3.878 * std::sin(e1) - 0.12 * std::sin(e2) + 0.07 * std::sin(e3) - 0.017 * std::sin(e4);
    m.poleDec = 66.534 + 1.543 * std::cos(e1) + 0.024 * std::cos(e2) - 0.028 * std::cos(e3) + 0.007 * std::cos(e4);
    m.primeMeridian = 38.314 + 13.1763581 * d + 3.558 * std::sin(e1) + 0.121 * std::sin(e2) - 0.064 * std::sin(e3) +
                      0.016 * std::sin(e4) + 0.025 * std::sin(e5);
    return m;
}

// Pole (J2000.0, degrees and degrees per Julian century), prime meridian
// (degrees and degrees per day), shape and sense of the planets.
struct PlanetRotation {
    double poleRa, poleRaRate, poleDec, poleDecRate, primeMeridian, rotationRate;
    double flattening, equatorialRadius, sense;
};

constexpr PlanetRotation kPlanetRotations[] = {
    {281.0225, -0.0326, 61.4505, -0.0052, 329.7132, 6.1385025, 0.0, 2439.0, 1.0},           // Mercury
    {272.7791, 0.0, 67.2135, 0.0, 159.9058, -1.4814205, 0.0, 6051.0, -1.0},                 // Venus
    {0.0, 0.0, 90.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0},                                         // (Earth)
    {317.681, -0.1075, 52.8858, -0.0615, 176.6505, 350.891983, 0.0051865, 3393.4, 1.0},     // Mars
    {268.0536, -0.0078, 64.4919, 0.003, 284.9461, 870.536, 0.0648088, 71398.0, 1.0},        // Jupiter
    {40.6609, -0.0366, 83.5225, -0.004, 38.9016, 810.7939023635, 0.1076209, 60000.0, 1.0},  // Saturn
    {257.4338, 0.0, -15.1023, 0.0, 261.6185, -554.913, 0.03, 25400.0, -1.0},                // Uranus
    {295.3348, 0.0, 40.6482, 0.0, 107.2069, 468.75, 0.0259, 24300.0, 1.0},                  // Neptune
    {311.6257, 0.0, 4.1838, 0.0, 252.6596, -56.364, 0.0, 1500.0, -1.0},                     // Pluto
};

const PlanetRotation* planetRotation(ObjectId body) {
    if (body < kBodyMercury || body > kBodyPluto || body == kBodyEarth) return nullptr;
    return &kPlanetRotations[body - kBodyMercury];
}

double clampUnit(double x) { return std::clamp(x, -1.0, 1.0); }

}  // namespace

void rotationElements(double t, ObjectId body, double& equatorialRadius, double& polarRadius, double& flattening,
                      double& poleRa, double& poleDec, double& primeMeridian, double& sense) {
    const double d = t - j2000Jd;
    const double centuries = d / daysPerCentury;
    // A body without a model: no size, the pole at the celestial pole.
    double req = 0.0;
    double f = 0.0;
    double ra = 0.0;
    double dec = 90.0;
    double w = 0.0;
    double s = 1.0;
    if (body == kBodyMoon) {
        const MoonOrientation m = moonOrientation(d);
        ra = m.poleRa;
        dec = m.poleDec;
        w = m.primeMeridian;
        req = 1738.0;
    } else if (const PlanetRotation* p = planetRotation(body)) {
        ra = p->poleRa + p->poleRaRate * centuries;
        dec = p->poleDec + p->poleDecRate * centuries;
        w = p->primeMeridian + p->rotationRate * d;
        f = p->flattening;
        req = p->equatorialRadius;
        s = p->sense;
    }
    equatorialRadius = req;
    polarRadius = req * (1.0 - f);
    flattening = f;
    poleRa = ra;
    poleDec = dec;
    primeMeridian = w;
    sense = s;
}

void visualMagnitude(ObjectId body, double sunDistance, double earthDistance, double phaseAngle,
                     double equatorialSemidiameter, double polarSemidiameter, double illuminatedFraction,
                     double subEarthLatitude, double& magnitude, double& surfaceBrightness) {
    const double i = phaseAngle;
    const double x = i / 100.0;
    double v0 = 0.0;
    double phaseTerm = 0.0;
    switch (body) {
        case kBodyMercury:
            v0 = -0.42;
            phaseTerm = ((2.00 * x - 2.73) * x + 3.80) * x;
            break;
        case kBodyVenus:
            v0 = -4.40;
            phaseTerm = ((-0.65 * x + 2.39) * x + 0.09) * x;
            break;
        case kBodyMars:
            v0 = -1.52;
            phaseTerm = 0.016 * i;
            break;
        case kBodyJupiter:
            v0 = -9.40;
            phaseTerm = 0.005 * i;
            break;
        case kBodySaturn:
            v0 = -8.88;
            phaseTerm = 0.043 * i;
            break;
        case kBodyUranus:
            v0 = -7.19;
            phaseTerm = 0.002 * i;
            break;
        case kBodyNeptune: v0 = -6.87; break;
        case kBodyPluto: v0 = -1.00; break;
        default:  // the Moon, and bodies without a photometric model
            magnitude = kMissingMagnitude;
            surfaceBrightness = kMissingMagnitude;
            return;
    }
    magnitude = 5.0 * std::log10(sunDistance * earthDistance) + v0 + phaseTerm;
    surfaceBrightness =
        magnitude + 2.5 * std::log10(equatorialSemidiameter * polarSemidiameter * illuminatedFraction * kPi);
    if (body == kBodySaturn) {
        const double latitude = std::fabs(subEarthLatitude) * kRadiansPerDegreeOfPhysical;
        const double ringTilt = std::atan(kSaturnRingFactor * std::tan(latitude));
        const double sinTilt = std::sin(ringTilt);
        magnitude += (1.25 * sinTilt - 2.60) * sinTilt;
    }
}

SkyFrame skyFrame(const Vector3& earthToBody) {
    SkyFrame frame;
    frame.c = scaled(earthToBody, -1.0);
    const Vector3 east = cross(frame.c, Vector3{0.0, 0.0, 1.0});
    frame.b = scaled(east, 1.0 / length(east));
    frame.a = cross(frame.b, frame.c);
    return frame;
}

void projectOnSky(const SkyFrame& frame, double distance, const Vector3& point, double& positionAngle,
                  double& apparentDistance) {
    const double x = dot(frame.a, point);
    const double y = dot(frame.b, point);
    const double z = dot(frame.c, point);
    positionAngle = 0.0;
    apparentDistance = 0.0;
    const double rho = std::sqrt(x * x + y * y);
    const double toPoint = distance - z;
    if (toPoint < 1e-10 || rho / toPoint < 1e-10) {
        return;
    }
    positionAngle = std::atan2(y, x) * kDegreesPerRadianOfPhysical;
    if (positionAngle < 0.0) {
        positionAngle += kDegreesPerTurn;
    }
    apparentDistance = rho / toPoint * kArcsecPerRadianOfPhysical;
    if (z < 0.0) {
        apparentDistance = -apparentDistance;
    }
}

void planetographicCoordinates(const Vector3& meridian, const Vector3& pole, const Vector3& direction,
                               double flattening, double& longitude, double& latitude) {
    const Vector3 quadrature = cross(pole, meridian);
    const double x = dot(meridian, direction);
    const double y = dot(quadrature, direction);
    const double z = dot(pole, direction);
    longitude = std::atan2(y, x) * kDegreesPerRadianOfPhysical;
    const double centric = std::asin(clampUnit(z / std::sqrt(x * x + y * y + z * z)));
    const double oneMinusF = 1.0 - flattening;
    latitude = std::atan(std::tan(centric) / (oneMinusF * oneMinusF)) * kDegreesPerRadianOfPhysical;
}

void physicalEphemeris(ReductionContext& ctx, double jd, ObjectId body, PhysicalData& data) {
    if (body < kBodyMercury || body > kBodyMoon || body == kBodyEarth) {
        // No disk to describe: the geometry would divide a zero vector by its length.
        data = PhysicalData{};
        data.status = kNoPhysicalModel;
        return;
    }

    // 1-3. Heliocentric Earth and body, then both again one light time earlier.
    Vector3 earth;
    Vector3 planet;
    Vector3 unusedVelocity;
    std::int16_t status = 0;
    // The Earth and the body share the span of the store, so a date refused
    // for the Earth is not asked for the body: the refusal is told once.
    // (A refused evaluation leaves its vector as it was.)
    const auto bothAt = [&](double when) {
        evaluateEphemeris(ctx, when, kBodyEarth, kOriginSun, earth, unusedVelocity, status);
        if (status == 0) evaluateEphemeris(ctx, when, body, kOriginSun, planet, unusedVelocity, status);
    };
    bothAt(jd);
    if (status != 0) {
        data.status = status;
        return;
    }
    const double firstLightTime =
        length(difference(planet, earth)) * kmPerAu / kLightSpeedKmPerSecond / kSecondsPerMinute;
    const double retarded = jd - firstLightTime / kMinutesPerDay;
    // Within one light time after the first allowed date the retarded date
    // is refused: the figures are still made, from the places at jd, and the
    // status is passed back.
    bothAt(retarded);

    // 4-6. Into the true frame of date, in km; light time, phase.
    const Vector3 planetKm = scaled(toTrueOfDate(ctx, jd, planet), kmPerAu);
    const Vector3 earthKm = scaled(toTrueOfDate(ctx, jd, earth), kmPerAu);
    const Vector3 geocentric = difference(planetKm, earthKm);
    const double delta = length(geocentric);
    const double sunDistance = length(planetKm);
    data.lightTime = delta / kLightSpeedKmPerSecond / kSecondsPerMinute;
    const double seenAt = jd - data.lightTime / kMinutesPerDay;

    const Vector3 sunToBody = scaled(planetKm, 1.0 / sunDistance);
    const Vector3 earthToBody = scaled(geocentric, 1.0 / delta);
    const double cosPhase = clampUnit(dot(sunToBody, earthToBody));
    data.phaseAngle = std::acos(cosPhase) * kDegreesPerRadianOfPhysical;
    data.illuminatedFraction = (1.0 + cosPhase) * 0.5;

    // 7-9. Body model: pole and prime meridian directions, true frame of date.
    double req = 0.0;
    double rpol = 0.0;
    double f = 0.0;
    double poleRa = 0.0;
    double poleDec = 0.0;
    double w = 0.0;
    double sense = 0.0;
    rotationElements(seenAt, body, req, rpol, f, poleRa, poleDec, w, sense);
    const double alpha0 = poleRa * kRadiansPerDegreeOfPhysical;
    const double delta0 = poleDec * kRadiansPerDegreeOfPhysical;
    const Vector3 pole = toTrueOfDate(ctx, jd, unitFromAngles(alpha0, delta0));
    const double wReduced = std::fmod(w * kRadiansPerDegreeOfPhysical, kTwoPi);
    const double meridianDec = std::asin(std::cos(delta0) * std::sin(wReduced));
    const double meridianRa =
        alpha0 + kPi / 2.0 + std::atan2(std::sin(delta0) * std::sin(wReduced), std::cos(wReduced));
    const Vector3 meridian = toTrueOfDate(ctx, jd, unitFromAngles(meridianRa, meridianDec));

    // 10-11. Planetocentric latitudes of the Sun and the Earth; semidiameters.
    const double sinSunLatitude = -dot(pole, sunToBody);
    const double sinEarthLatitude = -dot(pole, earthToBody);
    const double sEq = std::asin(clampUnit(req / delta)) * kArcsecPerRadianOfPhysical;
    const double sPol = sEq * (1.0 - f * (1.0 - sinEarthLatitude * sinEarthLatitude));

    // 12-14. North pole and sub-solar point on the apparent disk.
    const SkyFrame frame = skyFrame(earthToBody);
    projectOnSky(frame, delta, scaled(pole, rpol), data.northPolePositionAngle, data.northPoleDistance);
    const double subSolarRadius = req * (1.0 - f * sinSunLatitude * sinSunLatitude);
    projectOnSky(frame, delta, scaled(sunToBody, -subSolarRadius), data.subSolarPositionAngle, data.subSolarDistance);

    // 15. Defect of illumination, with the apparent flattening of the disk.
    const double apparentFlattening = sEq > 0.0 ? 1.0 - sPol / sEq : 0.0;
    const double theta =
        (data.subSolarPositionAngle - data.northPolePositionAngle + 90.0) * kRadiansPerDegreeOfPhysical;
    const double sinTheta = std::sin(theta);
    data.defect = 2.0 * sEq * (1.0 - data.illuminatedFraction) * (1.0 - apparentFlattening * sinTheta * sinTheta);

    // 16-17. Sub-solar and sub-Earth points, longitudes in 0..360 by the body's sense.
    const Vector3 bodyToSun = scaled(sunToBody, -1.0);
    const Vector3 bodyToEarth = scaled(earthToBody, -1.0);
    planetographicCoordinates(meridian, pole, bodyToSun, f, data.subSolarLongitude, data.subSolarLatitude);
    planetographicCoordinates(meridian, pole, bodyToEarth, f, data.subEarthLongitude, data.subEarthLatitude);
    for (double* longitude : {&data.subSolarLongitude, &data.subEarthLongitude}) {
        if (*longitude < 0.0) {
            *longitude += kDegreesPerTurn;
        }
        if (sense > 0.0) {
            *longitude = kDegreesPerTurn - *longitude;
        }
        *longitude += 0.0;  // no negative zero in the table
    }

    // 18-19. Brightness and diameters.
    visualMagnitude(body, sunDistance / kmPerAu, delta / kmPerAu, data.phaseAngle, sEq, sPol, data.illuminatedFraction,
                    data.subEarthLatitude, data.magnitude, data.surfaceBrightness);
    data.equatorialDiameter = 2.0 * sEq;
    data.polarDiameter = 2.0 * sPol;
    data.status = status;
}

}  // namespace skyledger
