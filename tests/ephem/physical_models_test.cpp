// Rotation and brightness models of the planets and the Moon, and the disk
// geometry helpers, checked against observed periods and obliquities and
// hand-computed values.

#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "ephem/physical_ephemeris.h"

namespace skyledger {
namespace {

constexpr double kJ2000 = 2451545.0;

struct Elements {
    double req, rpol, f, ra, dec, w, sense;
};

Elements elementsAt(double t, std::int16_t body) {
    Elements e{};
    rotationElements(t, body, e.req, e.rpol, e.f, e.ra, e.dec, e.w, e.sense);
    return e;
}

struct Brightness {
    double magnitude, surface;
};

Brightness brightness(std::int16_t body, double r, double delta, double phase, double sEq, double sPol, double k,
                      double beta) {
    Brightness b{};
    visualMagnitude(body, r, delta, phase, sEq, sPol, k, beta, b.magnitude, b.surface);
    return b;
}

// The rotation of each body over a day (the Moon's over 10000 days, past
// its periodic terms) against the sidereal rotation periods observed, in
// days, negative for a retrograde rotation: Mercury, Venus and Mars from
// radar and spacecraft, Jupiter's and Saturn's System III from their radio
// emission, Pluto from its light curve, the Moon's sidereal month. Uranus
// and Neptune are left out: the rates of their tables are not the periods
// Voyager 2 measured (17.24 h and 16.11 h).
TEST(RotationElements, PeriodsAreTheObservedSiderealPeriods) {
    struct Row {
        std::int16_t body;
        double days;
    };
    const Row rows[] = {
        {1, 58.6462},    {2, -243.0185}, {4, 1.02595676}, {5, 0.41353831},
        {6, 0.44400925}, {9, -6.387230}, {10, 27.321661},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.body);
        const double span = row.body == 10 ? 10000.0 : 1.0;
        const double turned = elementsAt(kJ2000 + span, row.body).w - elementsAt(kJ2000, row.body).w;
        EXPECT_NEAR(360.0 * span / turned / row.days, 1.0, 1e-4);
    }
    // Uranus turns backwards too; the angle W is not reduced to one turn.
    EXPECT_LT(elementsAt(kJ2000 + 1.0, 7).w, elementsAt(kJ2000, 7).w);
    EXPECT_GT(elementsAt(kJ2000 + 1000.0, 4).w, 360.0 * 900.0);
}

// Each pole against the pole of the planet's orbit (J2000.0, from r x v of
// ERFA's eraPlan94) at the observed obliquities: Mercury 0.03, Venus 177.36,
// Mars 25.19, Jupiter 3.13, Saturn 26.73, Uranus 97.77 degrees (the north
// pole of Venus and Uranus is the one on the north side of the ecliptic, so
// it stands 180 degrees less the obliquity from the orbit's pole). Neptune
// is left out: its table's pole is an older one, 29.6 degrees from its
// orbit's against the 28.3 observed. The Moon's pole keeps the lunar
// equator 1.54 degrees from the ecliptic (Cassini's laws).
TEST(RotationElements, PolesStandAtTheObservedObliquities) {
    constexpr double kRad = 3.141592653589793 / 180.0;
    const auto angleBetween = [&](double ra1, double dec1, double ra2, double dec2) {
        const double c = std::sin(dec1 * kRad) * std::sin(dec2 * kRad) +
                         std::cos(dec1 * kRad) * std::cos(dec2 * kRad) * std::cos((ra1 - ra2) * kRad);
        return std::acos(c) / kRad;
    };
    struct Row {
        std::int16_t body;
        double orbitRa, orbitDec;
        double degrees;
    };
    const Row rows[] = {
        {1, 280.9880, 61.4478, 0.03}, {2, 278.0076, 65.5670, 2.64},  {4, 273.3732, 65.3229, 25.19},
        {5, 273.2500, 66.7640, 3.13}, {6, 275.9533, 67.4507, 26.73}, {7, 271.8521, 66.3366, 82.23},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.body);
        const Elements e = elementsAt(kJ2000, row.body);
        EXPECT_NEAR(angleBetween(e.ra, e.dec, row.orbitRa, row.orbitDec), row.degrees, 0.1);
    }
    // The ecliptic pole of J2000.0: ra 270, dec 90 - 23.4393 degrees.
    for (double t = kJ2000 - 3650.0; t <= kJ2000 + 3650.0; t += 365.25) {
        const Elements moon = elementsAt(t, 10);
        EXPECT_NEAR(angleBetween(moon.ra, moon.dec, 270.0, 66.5607), 1.5427, 0.05) << t;
    }
}

TEST(VisualMagnitude, SurfaceBrightnessUsesLitArea) {
    const Brightness mars = brightness(4, 1.5, 0.7, 30.0, 6.0, 5.97, 0.9, 10.0);
    EXPECT_NEAR(mars.surface - mars.magnitude, 2.5 * std::log10(6.0 * 5.97 * 0.9 * 3.141592653589793), 1e-12);
}

TEST(VisualMagnitude, SaturnRingTerm) {
    // beta whose planetocentric counterpart is 26.7 deg above the rings.
    const double rad = 0.01745329252;
    const double beta = std::atan(std::tan(26.7 * rad) / 0.79634045811681) / rad;
    const Brightness edgeOn = brightness(6, 9.5, 8.6, 5.0, 9.0, 8.0, 1.0, 0.0);
    const Brightness tilted = brightness(6, 9.5, 8.6, 5.0, 9.0, 8.0, 1.0, beta);
    const Brightness tiltedSouth = brightness(6, 9.5, 8.6, 5.0, 9.0, 8.0, 1.0, -beta);
    EXPECT_NEAR(tilted.magnitude - edgeOn.magnitude, -0.92, 0.005);
    EXPECT_DOUBLE_EQ(tiltedSouth.magnitude, tilted.magnitude);
    // The ring term is added after the surface brightness is formed.
    EXPECT_DOUBLE_EQ(tilted.surface, edgeOn.surface);
}

TEST(VisualMagnitude, MoonHasNoMagnitude) {
    for (double phase : {0.0, 90.0, 179.0}) {
        const Brightness moon = brightness(10, 1.0, 0.0026, phase, 930.0, 930.0, 0.5, 3.0);
        EXPECT_EQ(moon.magnitude, 100000000.0);
        EXPECT_EQ(moon.surface, 100000000.0);
    }
}

TEST(SkyGeometry, FrameAxesPointNorthEastAndToObserver) {
    // A body at ra 90 deg, dec 0: east on the sky is -x, north is +z.
    const SkyFrame frame = skyFrame(Vector3{0.0, 1.0, 0.0});
    EXPECT_NEAR(frame.c.y, -1.0, 1e-15);
    EXPECT_NEAR(frame.b.x, -1.0, 1e-15);
    EXPECT_NEAR(frame.a.z, 1.0, 1e-15);

    double pa = -1.0, dist = -1.0;
    const double delta = 1.0e8;
    projectOnSky(frame, delta, Vector3{0.0, 0.0, 1000.0}, pa, dist);  // north
    EXPECT_NEAR(pa, 0.0, 1e-9);
    EXPECT_NEAR(dist, 1000.0 / delta * 206264.8062, 1e-9);
    projectOnSky(frame, delta, Vector3{-1000.0, 0.0, 0.0}, pa, dist);  // east
    EXPECT_NEAR(pa, 90.0, 1e-7);
    projectOnSky(frame, delta, Vector3{0.0, 0.0, -1000.0}, pa, dist);  // south
    EXPECT_NEAR(pa, 180.0, 1e-7);
    projectOnSky(frame, delta, Vector3{1000.0, 0.0, 1.0}, pa, dist);  // west, just north
    EXPECT_NEAR(pa, 270.0, 0.1);
    EXPECT_GT(pa, 270.0);
    EXPECT_LT(pa, 360.0);

    // Far side of the body: negative distance, seen from a shorter or longer sight line.
    projectOnSky(frame, delta, Vector3{0.0, 500.0, 1000.0}, pa, dist);
    EXPECT_LT(dist, 0.0);
    EXPECT_NEAR(dist, -1000.0 / (delta + 500.0) * 206264.8062, 1e-9);
    projectOnSky(frame, delta, Vector3{0.0, -500.0, 1000.0}, pa, dist);
    EXPECT_NEAR(dist, 1000.0 / (delta - 500.0) * 206264.8062, 1e-9);

    // On the line of sight: both results 0.
    projectOnSky(frame, delta, Vector3{0.0, -1000.0, 0.0}, pa, dist);
    EXPECT_EQ(pa, 0.0);
    EXPECT_EQ(dist, 0.0);
}

TEST(SkyGeometry, PlanetographicCoordinates) {
    const Vector3 meridian{1.0, 0.0, 0.0};
    const Vector3 pole{0.0, 0.0, 1.0};
    double lon = 0.0, lat = 0.0;
    // 90 deg counterclockwise from the prime meridian, seen from the north pole.
    planetographicCoordinates(meridian, pole, Vector3{0.0, 1.0, 0.0}, 0.0, lon, lat);
    EXPECT_NEAR(lon, 90.0, 1e-7);
    EXPECT_NEAR(lat, 0.0, 1e-12);
    planetographicCoordinates(meridian, pole, Vector3{0.0, -2.0, 0.0}, 0.0, lon, lat);
    EXPECT_NEAR(lon, -90.0, 1e-7);
    // Latitude: planetocentric 30 deg becomes atan(tan 30 / (1 - f)^2) on a flattened body.
    const double rad = 3.141592653589793 / 180.0;
    const Vector3 up30{std::cos(30.0 * rad), 0.0, std::sin(30.0 * rad)};
    planetographicCoordinates(meridian, pole, up30, 0.1, lon, lat);
    EXPECT_NEAR(lon, 0.0, 1e-9);
    EXPECT_NEAR(lat, std::atan(std::tan(30.0 * rad) / 0.81) / rad, 1e-6);
    EXPECT_GT(lat, 30.0);
}

}  // namespace
}  // namespace skyledger
