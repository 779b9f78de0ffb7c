/*
 * Checks the arithmetic of the navigation table with plain numbers, without a console or program
 * state. Where a second route to a result exists, the expected value comes from it: vector
 * geometry for altitude and azimuth, an iteration for the Moon's parallax. Horizontal parallax and
 * semidiameter go in as arcseconds, altitudes as degrees, and the corrections come back in
 * arcminutes with refraction negative. The last test fixes the altitude limits that decide between
 * a full line, a brief line and none.
 */
#include "reports/navigation/sight_reduction.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephem/refraction.h"
#include "reports/navigation/alt_az_reference.h"
#include "timeangle/angle_text.h"

namespace skyledger {
namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

using testing::altAzByVectors;

TEST(SightReduction, AltitudeAndAzimuthAgreeWithVectorGeometry) {
    struct Case {
        double lat, dec, lha;
    };
    // Hour angles need not be folded first: -45 and 675 name the same direction (675 - 720 = -45).
    // Pairs such as 30 and 330 catch an azimuth placed in the wrong half of the circle.
    const Case cases[] = {
        {40.0, 20.0, 30.0},  {40.0, 20.0, 330.0}, {-33.9, -16.7, 290.5}, {51.5, 61.75, 140.0},
        {0.0, 0.0, 89.0},    {10.0, -57.2, 15.0}, {-60.0, 45.0, 0.0},    {35.0, 23.4, -45.0},
        {35.0, 23.4, 675.0}, {70.0, 74.2, 200.0}, {-10.0, 12.0, 359.99}, {20.0, -8.2, 180.0},
    };
    for (const Case& c : cases) {
        double hc = 0, zn = 0, alt = 0, az = 0;
        computedAltitudeAzimuth(c.lat, c.dec, c.lha, hc, zn);
        altAzByVectors(c.lat, c.dec, c.lha, alt, az);
        SCOPED_TRACE(::testing::Message() << "lat " << c.lat << " dec " << c.dec << " lha " << c.lha);
        EXPECT_NEAR(hc, alt, 1e-9);
        EXPECT_NEAR(zn, az, 1e-9);
        // The range is half open, so an object due north, as in the case with hour angle 0 at
        // latitude -60, must read 0 and not 360.
        EXPECT_GE(zn, 0.0);
        EXPECT_LT(zn, 360.0);
    }
}

TEST(SightReduction, ObjectInTheZenithOrNadirGivesAFiniteAltitude) {
    // With latitude equal to declination the sine of the altitude is 1 up to rounding, and a value
    // a hair above 1 would turn an arcsine into NaN. The tolerance is wider than above because
    // near 90 degrees a rounding error of 1e-16 in the sine already moves the angle by almost 1e-6
    // degrees.
    double hc = 0, zn = 0;
    computedAltitudeAzimuth(38.7836583333, 38.7836583333, 0.0, hc, zn);
    EXPECT_FALSE(std::isnan(hc));
    EXPECT_NEAR(hc, 90.0, 1e-6);
    computedAltitudeAzimuth(-38.7836583333, 38.7836583333, 180.0, hc, zn);
    EXPECT_FALSE(std::isnan(hc));
    EXPECT_NEAR(hc, -90.0, 1e-6);
}

TEST(SightReduction, HourAngleAndLongitudeFolding) {
    EXPECT_DOUBLE_EQ(greenwichHourAngle(6.0, 4.0), 30.0);
    // Hours become degrees after the subtraction: (1 - 23) x 15 = -330, and adding 360 gives 30.
    EXPECT_DOUBLE_EQ(greenwichHourAngle(1.0, 23.0), 30.0);  // negative difference wraps
    EXPECT_DOUBLE_EQ(greenwichHourAngle(5.0, 5.0), 0.0);
    EXPECT_NEAR(greenwichHourAngle(23.9999, 0.0), 359.9985, 1e-9);
    // Doubles near 360 are about 6e-14 apart, so the tiny negative angle vanishes in the sum;
    // adding 360 to negative values is not enough to keep the result below 360.
    const double gha = greenwichHourAngle(0.0, 1e-17);  // -1.5e-16 + 360 rounds to 360
    EXPECT_GE(gha, 0.0);
    EXPECT_LT(gha, 360.0);

    // Both ends of the range stay as they are, so 180 and -180 are not merged; beyond them one
    // turn is taken off or added, as in 270 - 360 = -90.
    EXPECT_DOUBLE_EQ(foldLongitude(180.0), 180.0);
    EXPECT_DOUBLE_EQ(foldLongitude(-180.0), -180.0);
    EXPECT_DOUBLE_EQ(foldLongitude(181.0), -179.0);
    EXPECT_DOUBLE_EQ(foldLongitude(-181.0), 179.0);
    EXPECT_DOUBLE_EQ(foldLongitude(270.0), -90.0);
    EXPECT_DOUBLE_EQ(foldLongitude(-77.0), -77.0);
}

TEST(SightReduction, PlacesAreTakenSixtySecondsAfterTheTableInstant) {
    // A double holding a Julian Date of this size resolves about 4e-5 s, so the difference cannot
    // match 60.01 s more closely than that.
    EXPECT_NEAR((placeInstant(2449718.5) - 2449718.5) * 86400.0, 60.01, 1e-4);
}

TEST(AltitudeCorrections, StarHasOnlyRefraction) {
    for (double hc : {-0.4, 0.0, 5.0, 30.0, 60.0, 88.0}) {
        const AltitudeCorrections c = altitudeCorrections(hc, 0.0, 0.0, SightBody::other);
        SCOPED_TRACE(hc);
        EXPECT_EQ(c.parallax, 0.0);
        EXPECT_EQ(c.semidiameter, 0.0);
        EXPECT_EQ(c.sum, c.refraction);
        EXPECT_DOUBLE_EQ(c.refraction, -60.0 * refractionAtAltitude(hc));
    }
    // Refraction near the horizon is about half a degree, above 87 degrees nil.
    EXPECT_NEAR(altitudeCorrections(0.0, 0.0, 0.0, SightBody::other).refraction, -29.0, 1.0);
    EXPECT_EQ(altitudeCorrections(88.0, 0.0, 0.0, SightBody::other).refraction, 0.0);
}

TEST(AltitudeCorrections, SunLowerLimbInJanuary) {
    // Early January: semidiameter 975.94", horizontal parallax 8.94".
    const AltitudeCorrections c = altitudeCorrections(30.0, 8.94, 975.94, SightBody::sun);
    EXPECT_NEAR(c.semidiameter, (975.94 + 1.55) / 60.0, 1e-12);
    EXPECT_NEAR(c.parallax, 8.94 * std::cos(30.0 * kRad) / 60.0, 1e-4);
    // Refraction belongs to the limb that is observed, not to the centre: 30 degrees less about
    // 0.13' of parallax and 16.29' of semidiameter is about 29.73 degrees.
    const double lowerLimb = 30.0 - c.parallax / 60.0 - c.semidiameter / 60.0;
    EXPECT_DOUBLE_EQ(c.refraction, -60.0 * refractionAtAltitude(lowerLimb));
    EXPECT_DOUBLE_EQ(c.sum, c.refraction + c.semidiameter + c.parallax);
    // The almanac's total correction of the Sun's lower limb at 30 degrees in
    // winter is close to +14.7'.
    EXPECT_NEAR(c.sum, 14.7, 0.1);
}

TEST(AltitudeCorrections, MoonParallaxAndAugmentedSemidiameter) {
    const double hp = 3422.0, s = 932.4;
    struct Case {
        double hc, parallax, semidiameter;
    };
    // parallax in altitude: HP cos(Hc - p) with p = HP cos(Hc) in radians;
    // augmentation: 1 + sin(Hc)/60.27.
    const double p0 = hp / 206264.8;
    // At Hc 0 the augmentation vanishes and the semidiameter stays 932.4 / 60 = 15.54'; at 90 it
    // grows to about 15.80' while the parallax drops to nearly zero. At 30, p is about 0.82
    // degrees and the parallax about 49.8'.
    const Case cases[] = {
        {0.0, std::cos(-p0) * hp / 60.0, s / 60.0},
        {30.0, std::cos(30.0 * kRad - std::cos(30.0 * kRad) * p0) * hp / 60.0, s / 60.0 * (1.0 + 0.5 / 60.27)},
        {90.0, std::cos(90.0 * kRad - std::cos(90.0 * kRad) * p0) * hp / 60.0, s / 60.0 * (1.0 + 1.0 / 60.27)},
    };
    for (const Case& k : cases) {
        const AltitudeCorrections c = altitudeCorrections(k.hc, hp, s, SightBody::moon);
        SCOPED_TRACE(k.hc);
        EXPECT_NEAR(c.parallax, k.parallax, 1e-9);
        EXPECT_NEAR(c.semidiameter, k.semidiameter, 1e-9);
        EXPECT_DOUBLE_EQ(c.sum, c.refraction + c.semidiameter + c.parallax);
    }
    // The parallax in altitude is HP times the cosine of the observed
    // (topocentric) altitude, which lies that parallax below Hc: solving
    // P = HP cos(Hc - P) by iteration agrees with the one-step form.
    for (double hc : {5.0, 30.0, 60.0}) {
        double parallax = 0.0;
        // Starting from zero, the first pass gives HP cos(Hc) and the second is the one-step form;
        // later passes change the result by less than 0.01'.
        for (int i = 0; i < 20; ++i) parallax = hp / 60.0 * std::cos((hc - parallax / 60.0) * kRad);
        EXPECT_NEAR(altitudeCorrections(hc, hp, s, SightBody::moon).parallax, parallax, 0.01) << hc;
    }
    // A planet gets neither the Sun's addition nor the Moon's augmentation.
    EXPECT_DOUBLE_EQ(altitudeCorrections(30.0, 20.0, 30.0, SightBody::other).semidiameter, 0.5);
}

TEST(SightListingRule, WhoIsListedAndHow) {
    struct Case {
        double hc;
        SightBody body;
        bool typed;
        SightListing expected;
    };
    // The limits are tested from both sides: exactly -0.5 no longer counts as full, while exactly
    // -12 still lists the Sun briefly. A typed name turns an omission into a brief line, even for
    // the Sun at -30.
    const Case cases[] = {
        {-0.49, SightBody::other, false, SightListing::full},  {-0.5, SightBody::other, false, SightListing::omitted},
        {-0.5, SightBody::other, true, SightListing::brief},   {-45.0, SightBody::other, true, SightListing::brief},
        {-1.0, SightBody::moon, false, SightListing::omitted}, {-0.5, SightBody::sun, false, SightListing::brief},
        {-12.0, SightBody::sun, false, SightListing::brief},   {-12.01, SightBody::sun, false, SightListing::omitted},
        {-30.0, SightBody::sun, true, SightListing::brief},    {10.0, SightBody::sun, false, SightListing::full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "hc " << c.hc << " typed " << c.typed);
        EXPECT_EQ(sightListing(c.hc, c.body, c.typed), c.expected);
    }
}

}  // namespace
}  // namespace skyledger
