// Rotation and brightness models of the planets and the Moon, and the disk
// geometry helpers, checked against hand-computed values.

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

Brightness brightness(std::int16_t body, double r, double delta, double phase, double sEq,
                      double sPol, double k, double beta) {
    Brightness b{};
    visualMagnitude(body, r, delta, phase, sEq, sPol, k, beta, b.magnitude, b.surface);
    return b;
}

TEST(RotationElements, TabulatedValuesAtJ2000) {
    struct Row {
        std::int16_t body;
        double ra, dec, w, f, req, sense;
    };
    const Row rows[] = {
        {1, 281.0225, 61.4505, 329.7132, 0.0, 2439.0, 1.0},
        {2, 272.7791, 67.2135, 159.9058, 0.0, 6051.0, -1.0},
        {4, 317.681, 52.8858, 176.6505, 0.0051865, 3393.4, 1.0},
        {5, 268.0536, 64.4919, 284.9461, 0.0648088, 71398.0, 1.0},
        {6, 40.6609, 83.5225, 38.9016, 0.1076209, 60000.0, 1.0},
        {7, 257.4338, -15.1023, 261.6185, 0.03, 25400.0, -1.0},
        {8, 295.3348, 40.6482, 107.2069, 0.0259, 24300.0, 1.0},
        {9, 311.6257, 4.1838, 252.6596, 0.0, 1500.0, -1.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.body);
        const Elements e = elementsAt(kJ2000, row.body);
        EXPECT_DOUBLE_EQ(e.ra, row.ra);
        EXPECT_DOUBLE_EQ(e.dec, row.dec);
        EXPECT_DOUBLE_EQ(e.w, row.w);
        EXPECT_DOUBLE_EQ(e.f, row.f);
        EXPECT_DOUBLE_EQ(e.req, row.req);
        EXPECT_DOUBLE_EQ(e.rpol, row.req * (1.0 - row.f));
        EXPECT_EQ(e.sense, row.sense);
    }
}

TEST(RotationElements, RatesAndRetrogradeRotation) {
    // One Julian century after J2000.0 for the secular pole terms.
    const double century = kJ2000 + 36525.0;
    const Elements mars = elementsAt(century, 4);
    EXPECT_NEAR(mars.ra, 317.681 - 0.1075, 1e-9);
    EXPECT_NEAR(mars.dec, 52.8858 - 0.0615, 1e-9);
    EXPECT_NEAR(mars.w, 176.6505 + 350.891983 * 36525.0, 1e-6);  // left unreduced

    // Venus, Uranus and Pluto turn backwards: W decreases day by day.
    for (std::int16_t body : {2, 7, 9}) {
        SCOPED_TRACE(body);
        EXPECT_LT(elementsAt(kJ2000 + 1.0, body).w, elementsAt(kJ2000, body).w);
    }
    EXPECT_NEAR(elementsAt(kJ2000 + 10.0, 2).w, 159.9058 - 14.814205, 1e-9);
}

TEST(RotationElements, MoonSeriesAtJ2000) {
    // Arguments at d = 0 in radians, summed by hand.
    const double k = 0.01745329252;
    const double e1 = 125.045 * k, e2 = 249.39 * k, e3 = 196.694 * k, e4 = 176.63 * k,
                 e5 = 358.219 * k;
    const Elements moon = elementsAt(kJ2000, 10);
    EXPECT_NEAR(moon.ra,
                270.0 - 3.878 * std::sin(e1) - 0.12 * std::sin(e2) + 0.07 * std::sin(e3) -
                    0.017 * std::sin(e4),
                1e-12);
    EXPECT_NEAR(moon.dec,
                66.534 + 1.543 * std::cos(e1) + 0.024 * std::cos(e2) - 0.028 * std::cos(e3) +
                    0.007 * std::cos(e4),
                1e-12);
    EXPECT_NEAR(moon.w,
                38.314 + 3.558 * std::sin(e1) + 0.121 * std::sin(e2) - 0.064 * std::sin(e3) +
                    0.016 * std::sin(e4) + 0.025 * std::sin(e5),
                1e-12);
    EXPECT_NEAR(moon.ra, 266.916, 0.001);  // worked by hand: -3.176 from E1
    EXPECT_EQ(moon.req, 1738.0);
    EXPECT_EQ(moon.rpol, 1738.0);
    EXPECT_EQ(moon.sense, 1.0);
    // The Moon turns once per sidereal month, 13.176 deg a day, within the
    // periodic terms (at most 3.8 deg either way); W is not reduced.
    EXPECT_NEAR(elementsAt(kJ2000 + 1000.0, 10).w - moon.w, 13176.3581, 7.6);
}

TEST(VisualMagnitude, DistanceAndPhaseTerms) {
    // At r = delta = 1 AU only V0 and the phase term remain.
    struct Row {
        std::int16_t body;
        double phase, expected;
    };
    const double x = 0.5;
    const Row rows[] = {
        {1, 50.0, -0.42 + ((2.00 * x - 2.73) * x + 3.80) * x},
        {2, 50.0, -4.40 + ((-0.65 * x + 2.39) * x + 0.09) * x},
        {4, 40.0, -1.52 + 0.016 * 40.0},
        {5, 10.0, -9.40 + 0.005 * 10.0},
        {7, 3.0, -7.19 + 0.002 * 3.0},
        {8, 0.0, -6.87},
        {8, 2.0, -6.87},  // no phase dependence
        {9, 0.0, -1.00},
        {9, 1.9, -1.00},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.body << " i=" << row.phase);
        EXPECT_NEAR(brightness(row.body, 1.0, 1.0, row.phase, 1.0, 1.0, 1.0, 0.0).magnitude,
                    row.expected, 1e-12);
    }
    // Distance term 5 log10(r delta): Jupiter at 5.2 and 4.2 AU, full phase.
    EXPECT_NEAR(brightness(5, 5.2, 4.2, 0.0, 20.0, 19.0, 1.0, 0.0).magnitude,
                5.0 * std::log10(5.2 * 4.2) - 9.40, 1e-12);
}

TEST(VisualMagnitude, SurfaceBrightnessUsesLitArea) {
    const Brightness mars = brightness(4, 1.5, 0.7, 30.0, 6.0, 5.97, 0.9, 10.0);
    EXPECT_NEAR(mars.surface - mars.magnitude,
                2.5 * std::log10(6.0 * 5.97 * 0.9 * 3.141592653589793), 1e-12);
}

TEST(VisualMagnitude, SaturnRingTerm) {
    // beta whose planetocentric counterpart is 26.7 deg above the rings.
    const double rad = 0.01745329252;
    const double beta = std::atan(std::tan(26.7 * rad) / 0.79634045811681) / rad;
    const Brightness edgeOn = brightness(6, 9.5, 8.6, 5.0, 9.0, 8.0, 1.0, 0.0);
    const Brightness tilted = brightness(6, 9.5, 8.6, 5.0, 9.0, 8.0, 1.0, beta);
    const Brightness tiltedSouth = brightness(6, 9.5, 8.6, 5.0, 9.0, 8.0, 1.0, -beta);
    EXPECT_NEAR(edgeOn.magnitude, 5.0 * std::log10(9.5 * 8.6) - 8.88 + 0.043 * 5.0, 1e-12);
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
