/*
 * Reduces a sight by closed formulas, with degrees at the interfaces and radians inside. Hour
 * angle and declination give the altitude hc and the azimuth; hc then drives both the corrections
 * and the choice of listing. The functions share only constants, so the caller carries results
 * from one to the next.
 */
#include "reports/navigation/sight_reduction.h"

#include <algorithm>
#include <cmath>

#include "ephem/refraction.h"
#include "timeangle/constants.h"

namespace skyledger {
namespace {

constexpr double kSunSemidiameterAddition = 1.55;  // arc seconds
constexpr double kMoonDistanceInEarthRadii = 60.27;

}  // namespace

double placeInstant(double jdUt, double dynamicalMinusUniversalSeconds) {
    return jdUt + dynamicalMinusUniversalSeconds / secondsPerDay;
}

double greenwichHourAngle(double gstHours, double raHours) {
    double gha = (gstHours - raHours) * kDegreesPerHour;
    // One turn is enough for inputs within a day: 2 h - 5 h gives -45, then 315. The upper test
    // comes second because a tiny negative angle plus 360 can round to 360 itself, which has to
    // become 0.
    if (gha < 0.0) gha += kDegreesPerTurn;
    if (gha >= kDegreesPerTurn) gha -= kDegreesPerTurn;
    return gha;
}

void computedAltitudeAzimuth(double latitude, double declination, double localHourAngle, double& hc, double& zn) {
    const double phi = latitude * kRadiansPerDegree;
    const double delta = declination * kRadiansPerDegree;
    const double lha = localHourAngle * kRadiansPerDegree;
    // Rounding can carry the cosine of the zenith distance a hair past 1 for
    // an object in the zenith or nadir; arccos would then give NaN.
    const double cosZenith =
        std::clamp(std::cos(phi) * std::cos(delta) * std::cos(lha) + std::sin(phi) * std::sin(delta), -1.0, 1.0);
    hc = (kHalfPi - std::acos(cosZenith)) / kRadiansPerDegree;
    // The two-argument arctangent keeps the quadrant: declination 0 and hour angle 90 give -90,
    // which becomes 270, due west.
    double azimuth = std::atan2(-std::sin(lha), std::tan(delta) * std::cos(phi) - std::cos(lha) * std::sin(phi));
    if (azimuth < 0.0) azimuth += kTwoPi;
    zn = azimuth / kRadiansPerDegree;
}

AltitudeCorrections altitudeCorrections(double hc, double horizontalParallax, double semidiameter, SightBody body) {
    AltitudeCorrections c;
    const double hcRadians = hc * kRadiansPerDegree;
    // A first parallax p, taken at hc, lowers the altitude at which the final one is computed.
    const double p = std::cos(hcRadians) * horizontalParallax / kArcsecPerRadianOfSights;
    c.parallax = std::cos(hcRadians - p) * horizontalParallax / kArcsecPerArcmin;
    double s = semidiameter;
    if (body == SightBody::sun) s += kSunSemidiameterAddition;
    c.semidiameter = s / kArcsecPerArcmin;
    if (body == SightBody::moon) {
        // The Moon is nearer when high, so its disc grows: the factor is 1 on the horizon and 1 +
        // 1/60.27, about 1.017, overhead.
        c.semidiameter *= 1.0 + std::sin(hcRadians) / kMoonDistanceInEarthRadii;
    }
    // Refraction is taken at the lower limb: hc 30 with 54' of parallax and 15' of semidiameter
    // gives 28.85 degrees.
    const double lowerLimb = hc - c.parallax / kArcminPerDegree - c.semidiameter / kArcminPerDegree;
    c.refraction = -kArcminPerDegree * refractionAtAltitude(lowerLimb);
    c.sum = c.refraction + c.semidiameter + c.parallax;
    return c;
}

SightListing sightListing(double hc, SightBody body, bool typedObject) {
    // The floor itself is excluded, so -0.5 gets no corrections, while the Sun's floor is
    // included: at -12 it is brief, just below that omitted unless typed.
    if (hc > kCorrectionFloorDegrees) return SightListing::full;
    if (typedObject) return SightListing::brief;
    if (body == SightBody::sun && hc >= kSunListingFloorDegrees) return SightListing::brief;
    return SightListing::omitted;
}

}  // namespace skyledger
