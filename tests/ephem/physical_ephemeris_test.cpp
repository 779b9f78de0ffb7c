// physicalEphemeris against the embedded 1995 ephemeris: the geometry of the
// disk checked with independent formulas (places from objectPlace, position
// angles from spherical trigonometry) and the known 1995 events.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ephem/object_place.h"
#include "ephem/physical_ephemeris.h"
#include "support/collecting_sink.h"

namespace skyledger {
namespace {

constexpr double kRad = 3.141592653589793 / 180.0;
constexpr double kJan1 = 2449718.5;  // 1995 January 1, 0h

class PhysicalEphemerisTest : public ::testing::Test {
protected:
    PhysicalEphemerisTest() {
        ctx.precisionLevel = PrecisionLevel::reduced;
        ctx.sink = &sink;
    }

    PhysicalData at(double jd, std::int16_t body) {
        PhysicalData data;
        physicalEphemeris(ctx, jd, body, data);
        return data;
    }

    struct Place {
        double ra, dec, distance;
    };
    // ra and dec in radians.
    Place place(double jd, std::int16_t body, PlaceKind kind) {
        double ra = 0, dec = 0, dist = 0, hp = 0, sd = 0, mag = 0;
        std::int16_t status = 0;
        objectPlace(ctx, std::nullopt, jd, kind, body, ra, dec, dist, hp, sd, mag, status);
        EXPECT_EQ(status, 0);
        return {ra * 15.0 * kRad, dec * kRad, dist};
    }

    // Position angle (degrees, 0..360) of direction 2 seen from direction 1.
    static double positionAngle(double ra1, double dec1, double ra2, double dec2) {
        const double pa =
            std::atan2(std::cos(dec2) * std::sin(ra2 - ra1),
                       std::sin(dec2) * std::cos(dec1) - std::cos(dec2) * std::sin(dec1) * std::cos(ra2 - ra1)) /
            kRad;
        return pa < 0 ? pa + 360.0 : pa;
    }

    static double angleGap(double a, double b) {
        const double d = std::fmod(std::fabs(a - b), 360.0);
        return d > 180.0 ? 360.0 - d : d;
    }

    ReductionContext ctx;
    CollectingSink sink;
};

TEST_F(PhysicalEphemerisTest, OuterPlanetAtOppositionIsFullyLit) {
    // Jupiter's opposition, 1995 June 1.
    const PhysicalData jupiter = at(2449869.5, 5);
    ASSERT_EQ(jupiter.status, 0);
    EXPECT_LT(jupiter.phaseAngle, 0.5);
    EXPECT_GT(jupiter.illuminatedFraction, 0.99998);
    EXPECT_LT(jupiter.defect, 0.01);
    EXPECT_LT(std::fabs(jupiter.subSolarDistance), 0.5);
    EXPECT_NEAR(jupiter.magnitude, -2.5, 0.2);
    EXPECT_NEAR(jupiter.equatorialDiameter, 45.7, 0.5);

    // Mars's opposition, 1995 February 12: a few degrees off full phase.
    const PhysicalData mars = at(2449760.5, 4);
    ASSERT_EQ(mars.status, 0);
    EXPECT_GT(mars.illuminatedFraction, 0.995);
    EXPECT_LT(mars.phaseAngle, 8.0);
}

TEST_F(PhysicalEphemerisTest, InnerPlanetsNearInferiorConjunctionAreThinCrescents) {
    // The store's span holds no inferior conjunction of Venus (1994 November 2
    // and 1996 June 10 lie outside it); Mercury passes one on 1995 June 5.
    const PhysicalData mercury = at(2449873.5, 1);
    ASSERT_EQ(mercury.status, 0);
    EXPECT_GT(mercury.phaseAngle, 170.0);
    EXPECT_LT(mercury.illuminatedFraction, 0.01);
    EXPECT_LT(mercury.subSolarDistance, 0.0);  // the sub-solar point is on the far side
    EXPECT_NEAR(mercury.defect, mercury.equatorialDiameter, 0.01 * mercury.equatorialDiameter);
    EXPECT_NEAR(mercury.equatorialDiameter, 12.2, 0.3);

    // Venus six weeks after its conjunction, at the start of the span: a
    // crescent under half lit, its sub-solar point still beyond the limb.
    const PhysicalData venus = at(2449701.5 + 0.1, 2);
    ASSERT_EQ(venus.status, 0);
    EXPECT_GT(venus.phaseAngle, 90.0);
    EXPECT_LT(venus.illuminatedFraction, 0.35);
    EXPECT_LT(venus.subSolarDistance, 0.0);
    EXPECT_GT(venus.defect, venus.equatorialDiameter / 2.0);
    EXPECT_NEAR(venus.magnitude, -4.6, 0.2);
}

TEST_F(PhysicalEphemerisTest, PhaseAgreesWithSwissEphemeris) {
    // Phase angle and illuminated fraction from swe_pheno (Swiss Ephemeris
    // 2.10, its own planetary theory) for the same TT dates.
    struct Row {
        std::int16_t body;
        double jd, phase, fraction;
    };
    const Row rows[] = {
        {1, 2449718.5, 25.704, 0.9505},   {1, 2449873.5, 174.409, 0.0024}, {1, 2450000.5, 147.983, 0.0761},
        {2, 2449718.5, 98.025, 0.4302},   {2, 2449873.5, 29.863, 0.9336},  {4, 2449718.5, 28.453, 0.9396},
        {4, 2449873.5, 37.854, 0.8948},   {5, 2449718.5, 6.069, 0.9972},   {6, 2450000.5, 2.684, 0.9995},
        {7, 2449873.5, 2.134, 0.9997},    {8, 2450000.5, 1.883, 0.9997},   {10, 2449718.5, 172.530, 0.0042},
        {10, 2449873.5, 106.719, 0.3562}, {10, 2450000.5, 15.812, 0.9811},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "body " << row.body << " jd " << row.jd);
        const PhysicalData d = at(row.jd, row.body);
        EXPECT_NEAR(d.phaseAngle, row.phase, 0.02);
        EXPECT_NEAR(d.illuminatedFraction, row.fraction, 0.0002);
    }
}

// Visual magnitudes from swe_pheno (Swiss Ephemeris 2.10) for the same TT
// dates. Its magnitude models are newer ones; each tolerance is what the two
// models differ by at these phases (Saturn's rings nearly edge-on, Neptune's
// brightness a tenth of a magnitude apart), enough to show a wrong term.
TEST_F(PhysicalEphemerisTest, MagnitudeAgreesWithSwissEphemeris) {
    struct Row {
        std::int16_t body;
        double jd, magnitude, tolerance;
    };
    const Row rows[] = {
        {1, 2449718.5, -0.896, 0.05}, {1, 2450080.5, -0.670, 0.05}, {2, 2449780.5, -4.110, 0.03},
        {2, 2449940.5, -3.911, 0.03}, {4, 2449780.5, -0.876, 0.03}, {4, 2449873.5, 0.940, 0.03},
        {5, 2449780.5, -2.063, 0.02}, {5, 2449873.5, -2.578, 0.02}, {6, 2449718.5, 0.995, 0.04},
        {6, 2450000.5, 0.723, 0.04},  {7, 2449873.5, 5.722, 0.05},  {8, 2449873.5, 7.765, 0.12},
        {9, 2449873.5, 13.677, 0.01},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "body " << row.body << " jd " << row.jd);
        EXPECT_NEAR(at(row.jd, row.body).magnitude, row.magnitude, row.tolerance);
    }
}

TEST_F(PhysicalEphemerisTest, DiameterFollowsFromTheDistance) {
    // 2 asin(Req / distance), with the geometric distance of objectPlace; the
    // physical ephemeris sees the body one light time earlier, which moves
    // the distance by less than 1e-4 of itself.
    const double req[] = {0, 2439.0, 6051.0, 0, 3393.4, 71398.0, 60000.0, 25400.0, 24300.0, 1500.0, 1738.0};
    for (std::int16_t body : {1, 2, 4, 5, 6, 7, 8, 9, 10}) {
        for (double jd : {kJan1, 2449900.5, 2450050.25}) {
            SCOPED_TRACE(::testing::Message() << "body " << body << " jd " << jd);
            const PhysicalData d = at(jd, body);
            ASSERT_EQ(d.status, 0);
            const double km = place(jd, body, PlaceKind::apparent).distance * 149597870.0;
            const double expected = 2.0 * std::asin(req[body] / km) * 206264.8062;
            EXPECT_NEAR(d.equatorialDiameter, expected, 2e-4 * expected);
            // Light time agrees with the distance as well.
            EXPECT_NEAR(d.lightTime, km / 299792.458 / 60.0, 2e-4 * d.lightTime);
        }
    }
}

TEST_F(PhysicalEphemerisTest, OnlyOblateBodiesHaveASmallerPolarDiameter) {
    for (std::int16_t body : {1, 2, 9, 10}) {
        const PhysicalData d = at(kJan1, body);
        EXPECT_DOUBLE_EQ(d.polarDiameter, d.equatorialDiameter) << body;
    }
    const PhysicalData saturn = at(kJan1, 6);
    EXPECT_LT(saturn.polarDiameter, saturn.equatorialDiameter);
    EXPECT_GT(saturn.polarDiameter, saturn.equatorialDiameter * (1.0 - 0.1076209) - 1e-9);
}

TEST_F(PhysicalEphemerisTest, SubSolarPointFacesTheSun) {
    // Position angle of the lit limb = position angle of the Sun seen from the body.
    for (std::int16_t body : {1, 2, 4, 10}) {
        for (double jd : {kJan1 + 20.0, 2449880.5, 2450000.5}) {
            SCOPED_TRACE(::testing::Message() << "body " << body << " jd " << jd);
            const PhysicalData d = at(jd, body);
            if (d.phaseAngle < 5.0) continue;  // ill-defined near full phase
            const Place p = place(jd, body, PlaceKind::apparent);
            const Place sun = place(jd, 0, PlaceKind::apparent);
            EXPECT_LT(angleGap(d.subSolarPositionAngle, positionAngle(p.ra, p.dec, sun.ra, sun.dec)),
                      body == 10 ? 1.0 : 0.5);
        }
    }
}

TEST_F(PhysicalEphemerisTest, NorthPoleAgreesWithThePoleDirection) {
    // The pole's J2000.0 direction seen from the astrometric place; precession
    // since J2000.0 turns the position angle by well under a degree.
    for (std::int16_t body : {4, 5, 6, 7, 8}) {
        for (double jd : {kJan1, 2449950.5}) {
            SCOPED_TRACE(::testing::Message() << "body " << body << " jd " << jd);
            double req, rpol, f, ra0, dec0, w, sense;
            rotationElements(jd, body, req, rpol, f, ra0, dec0, w, sense);
            const Place p = place(jd, body, PlaceKind::astrometric);
            const PhysicalData d = at(jd, body);
            EXPECT_LT(angleGap(d.northPolePositionAngle, positionAngle(p.ra, p.dec, ra0 * kRad, dec0 * kRad)), 0.5);
            // Sub-Earth planetocentric latitude from the same directions.
            const double sinDe = -std::sin(dec0 * kRad) * std::sin(p.dec) -
                                 std::cos(dec0 * kRad) * std::cos(p.dec) * std::cos(ra0 * kRad - p.ra);
            const double centric = std::atan(std::tan(d.subEarthLatitude * kRad) * (1 - f) * (1 - f));
            EXPECT_NEAR(centric, std::asin(sinDe), 0.5 * kRad);
        }
    }
}

TEST_F(PhysicalEphemerisTest, PoleDistanceTakesTheSignOfTheSubEarthLatitude) {
    // Uranus shows its south pole in 1995; Saturn's rings open to the south
    // then flip through the Earth's edge-on crossing of 1995 May 22.
    int negatives = 0, positives = 0;
    for (std::int16_t body : {1, 2, 4, 5, 6, 7, 8, 9, 10}) {
        for (double jd = kJan1; jd < 2450080.0; jd += 37.0) {
            const PhysicalData d = at(jd, body);
            ASSERT_EQ(d.status, 0);
            SCOPED_TRACE(::testing::Message() << "body " << body << " jd " << jd);
            if (d.subEarthLatitude < 0.0) {
                EXPECT_LT(d.northPoleDistance, 0.0);
                ++negatives;
            } else {
                EXPECT_GE(d.northPoleDistance, 0.0);
                ++positives;
            }
            // The projected pole is never farther out than the polar radius.
            EXPECT_LE(std::fabs(d.northPoleDistance), d.polarDiameter / 2.0 * 1.0001);
        }
    }
    EXPECT_GT(negatives, 10);
    EXPECT_GT(positives, 10);
}

TEST_F(PhysicalEphemerisTest, LongitudesStayInOneTurnAndFollowTheRotation) {
    for (std::int16_t body : {1, 2, 4, 5, 6, 7, 8, 9, 10}) {
        for (double jd = kJan1; jd < 2450090.0; jd += 13.3) {
            const PhysicalData d = at(jd, body);
            for (double lon : {d.subEarthLongitude, d.subSolarLongitude}) {
                EXPECT_GE(lon, 0.0) << body << " " << jd;
                EXPECT_LE(lon, 360.0) << body << " " << jd;
                EXPECT_FALSE(std::signbit(lon)) << body << " " << jd;
            }
        }
    }
    // Mars's central meridian (west longitude) grows by 350.9 degrees a day,
    // that is falls back 9.1 degrees; the sub-solar point moves the same way.
    const PhysicalData day1 = at(2449800.5, 4);
    const PhysicalData day2 = at(2449801.5, 4);
    EXPECT_NEAR(std::fmod(day2.subEarthLongitude - day1.subEarthLongitude + 720.0, 360.0), 350.9, 0.6);
    EXPECT_NEAR(std::fmod(day2.subSolarLongitude - day1.subSolarLongitude + 720.0, 360.0), 350.9, 0.6);
}

TEST_F(PhysicalEphemerisTest, TheMoon) {
    const PhysicalData moon = at(kJan1, 10);
    ASSERT_EQ(moon.status, 0);
    EXPECT_NEAR(moon.lightTime, 0.02, 0.003);
    EXPECT_EQ(moon.magnitude, 100000000.0);
    EXPECT_EQ(moon.surfaceBrightness, 100000000.0);
    EXPECT_NEAR(moon.equatorialDiameter, 1930.0, 150.0);
    // Libration keeps the sub-Earth point within about 8 degrees of the mean centre.
    EXPECT_LT(std::fabs(moon.subEarthLatitude), 8.0);
    EXPECT_TRUE(moon.subEarthLongitude < 9.0 || moon.subEarthLongitude > 351.0);
}

TEST_F(PhysicalEphemerisTest, SunAndEarthAreRefusedWithoutNaN) {
    for (std::int16_t body : {0, 3, 11, -4}) {
        PhysicalData d;
        d.phaseAngle = 12.0;  // stale values are cleared
        physicalEphemeris(ctx, kJan1, body, d);
        EXPECT_NE(d.status, 0) << body;
        for (double v : {d.lightTime, d.magnitude, d.surfaceBrightness, d.equatorialDiameter, d.polarDiameter,
                         d.illuminatedFraction, d.phaseAngle, d.defect, d.subEarthLongitude, d.subEarthLatitude,
                         d.subSolarLongitude, d.subSolarLatitude, d.subSolarDistance, d.subSolarPositionAngle,
                         d.northPoleDistance, d.northPolePositionAngle}) {
            EXPECT_EQ(v, 0.0) << body;
        }
    }
    EXPECT_TRUE(sink.lines.empty());
}

TEST_F(PhysicalEphemerisTest, DatesOutsideTheEphemeris) {
    PhysicalData d;
    d.phaseAngle = 12.0;
    physicalEphemeris(ctx, 2450101.5 + 1.0, 4, d);
    EXPECT_EQ(d.status, 2);
    EXPECT_EQ(d.phaseAngle, 12.0);  // nothing computed
    // The refusal is told once for the date, with the evaluator's empty line
    // after it (it used to be told for the Earth and again for the body).
    EXPECT_EQ(sink.lines, (std::vector<std::string>{" Julian Date after last allowed date.", " "}));

    // Within one light time after the first allowed date the retarded date is
    // refused, but the results are still computed and the status passed back.
    sink.lines.clear();
    const PhysicalData early = at(2449701.5 + 1e-5, 5);
    EXPECT_EQ(early.status, 1);
    EXPECT_EQ(sink.lines, (std::vector<std::string>{" Julian Date before first allowed date.", " "}));
    EXPECT_GT(early.equatorialDiameter, 30.0);
    EXPECT_FALSE(std::isnan(early.subEarthLongitude));
}

}  // namespace
}  // namespace skyledger
