/*
 * Checks the steps that lead from catalog values to an apparent direction and back to right
 * ascension and declination: position and velocity vectors, space motion, light time, solar
 * deflection and aberration, with the TDB minus TDT correction beside them. Inputs are built in
 * place and results come back through output arguments; the tests share no state, so their order
 * does not matter. Some expected values follow from simple geometry, others from the formulas
 * written out in the test.
 */
#include "ephem/vectors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace skyledger {
namespace {

// Angle between two directions, seconds of arc.
double separationArcsec(const Vector3& a, const Vector3& b) {
    // The arctangent of cross product over dot product keeps its accuracy for tiny angles and
    // needs no unit vectors, since both lengths cancel. An arccosine would fail here: 0.004 arcsec
    // is 2e-8 radian, and its cosine differs from one by only 2e-16.
    const Vector3 c{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    return std::atan2(length(c), dot(a, b)) * arcsecPerRadian;
}

TEST(CatalogToVectors, PlaceAndDistanceFromTheParallax) {
    Vector3 p, v;
    // Right ascension goes in as hours and declination as degrees, then the two proper motions,
    // the parallax in arcseconds and the radial velocity in km/s. A parallax of 0.5 puts the star
    // at about 412530 AU.
    catalogToVectors(6.0, 30.0, 0.0, 0.0, 0.5, 0.0, p, v);
    EXPECT_NEAR(length(p), arcsecPerRadian / 0.5, 1e-6);
    double ra = 0.0, dec = 0.0;
    vectorToRaDec(p, ra, dec);
    EXPECT_NEAR(ra, 6.0, 1e-12);
    EXPECT_NEAR(dec, 30.0, 1e-12);
    EXPECT_EQ(v.x, 0.0);
    EXPECT_EQ(v.y, 0.0);
    EXPECT_EQ(v.z, 0.0);
}

TEST(CatalogToVectors, MissingOrNegativeParallaxGivesTheSubstituteDistance) {
    for (double parallax : {0.0, -0.01}) {
        Vector3 p, v;
        catalogToVectors(2.0, -10.0, 1.0, 5.0, parallax, 20.0, p, v);
        // The substitute parallax is 1e-7 arcsec, about 2e12 AU. The ratio is compared because
        // neighbouring doubles of that size already lie 2e-4 apart.
        EXPECT_NEAR(length(p) / (arcsecPerRadian / 1e-7), 1.0, 1e-14) << parallax;
        // The proper motion still turns into the same angular rate.
        Vector3 moved;
        // One Julian century of motion, so the proper motions passed in, 1 second of time and 5
        // arcsec per century, come back as the differences below. The 20 km/s along the line of
        // sight adds only some 420 AU to 2e12 and leaves the angles alone.
        applySpaceMotion(j2000Jd, p, v, j2000Jd + 36525.0, moved);
        double ra0 = 0.0, dec0 = 0.0, ra1 = 0.0, dec1 = 0.0;
        vectorToRaDec(p, ra0, dec0);
        vectorToRaDec(moved, ra1, dec1);
        EXPECT_NEAR((dec1 - dec0) * 3600.0, 5.0, 1e-3) << parallax;
        EXPECT_NEAR((ra1 - ra0) * 3600.0, 1.0, 1e-3) << parallax;
    }
}

TEST(CatalogToVectors, RadialVelocityAlongTheLineOfSight) {
    Vector3 p, v;
    catalogToVectors(3.0, 40.0, 0.0, 0.0, 0.1, 30.0, p, v);
    // Seconds per day over kilometres per AU turns km/s into AU per day, about 0.0173 here.
    // Without proper motion the whole velocity is radial, so its projection and its length must
    // both equal this.
    EXPECT_NEAR(dot(p, v) / length(p), 30.0 * 86400.0 / kmPerAu, 1e-15);
    EXPECT_NEAR(length(v), 30.0 * 86400.0 / kmPerAu, 1e-15);
}

TEST(ObserverRelative, DifferenceAndLightTime) {
    Vector3 rel;
    double tau = 0.0;
    // The second vector is subtracted from the first: (4-1, 3+1, 1-1) is (3, 4, 0), whose length
    // is exactly 5 AU. The light time is in days.
    observerRelative(Vector3{4.0, 3.0, 1.0}, Vector3{1.0, -1.0, 1.0}, rel, tau);
    EXPECT_EQ(rel.x, 3.0);
    EXPECT_EQ(rel.y, 4.0);
    EXPECT_EQ(rel.z, 0.0);
    EXPECT_DOUBLE_EQ(tau, 5.0 / lightSpeedAuPerDay);
}

TEST(VectorToRaDec, QuadrantsAndTheWrapAt24Hours) {
    struct Case {
        Vector3 v;
        double ra;
        double dec;
    };
    // The right ascension is undefined at the pole and for the zero vector; both must give 0 and
    // not a NaN. In the fourth case x is 0 and y negative, which is 270 degrees or 18 hours.
    const Case cases[] = {
        {{1.0, 0.0, 0.0}, 0.0, 0.0},      {{0.0, 2.0, 0.0}, 6.0, 0.0},  {{-1.0, 0.0, 1.0}, 12.0, 45.0},
        {{0.0, -1.0, -1.0}, 18.0, -45.0}, {{0.0, 0.0, 3.0}, 0.0, 90.0}, {{0.0, 0.0, 0.0}, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        double ra = -1.0, dec = -1.0;
        vectorToRaDec(c.v, ra, dec);
        EXPECT_NEAR(ra, c.ra, 1e-12) << c.v.x << ' ' << c.v.y << ' ' << c.v.z;
        EXPECT_NEAR(dec, c.dec, 1e-12) << c.v.x << ' ' << c.v.y << ' ' << c.v.z;
    }
    // Just below the equinox: just under 24 hours, never negative nor 24.
    for (double y : {-1e-12, -1e-300}) {
        // Adding 24 hours to an angle of -1e-300 rounds to exactly 24.0, which has to be brought
        // back into the range, so only the limits are checked here. With -1e-12 the result is 24
        // minus 3.8e-12, which a double can still hold; the check after the loop relies on that.
        double ra = 0.0, dec = 0.0;
        vectorToRaDec(Vector3{1.0, y, 0.0}, ra, dec);
        EXPECT_GE(ra, 0.0);
        EXPECT_LT(ra, 24.0);
    }
    double ra = 0.0, dec = 0.0;
    vectorToRaDec(Vector3{1.0, -1e-12, 0.0}, ra, dec);
    EXPECT_GT(ra, 23.999999);
}

TEST(ApplyAberration, DisplacementBoundedByTheAnnualAberration) {
    // 0.0172 AU per day over the speed of light, about 173.14 AU per day, is 9.93e-5 radian or
    // 20.49 arcsec, hence the limits 20.5 and 20.4.
    const Vector3 earthVelocity{-0.0172, 0.0, 0.0};  // about the Earth's orbital speed
    double largest = 0.0;
    for (double a = 0.0; a < 360.0; a += 7.5) {
        const double r = a * 3600.0 / arcsecPerRadian;
        const Vector3 p{std::cos(r), std::sin(r), 0.0};
        Vector3 out;
        applyAberration(p, earthVelocity, 0.0, out);
        const double shift = separationArcsec(p, out);
        EXPECT_LT(shift, 20.5);
        largest = std::max(largest, shift);
        // The direction moves towards the velocity.
        EXPECT_GE(dot(out, earthVelocity) / length(out), dot(p, earthVelocity) - 1e-15);
    }
    // Keeps the upper bound from passing on a function that moves nothing. The 7.5 degree steps
    // land on 90 and 270 degrees, where the shift is greatest.
    EXPECT_GT(largest, 20.4);
}

TEST(ApplyAberration, ZeroLightTimeIsTakenFromTheLength) {
    const Vector3 p{0.4, -2.0, 0.7};
    const Vector3 v{0.01, 0.012, -0.004};
    Vector3 given, derived;
    // The same light time worked out by the caller; passing 0.0 asks the function to derive it
    // from the vector's length, so the two results must agree.
    applyAberration(p, v, length(p) / lightSpeedAuPerDay, given);
    applyAberration(p, v, 0.0, derived);
    EXPECT_NEAR(given.x, derived.x, 1e-15);
    EXPECT_NEAR(given.y, derived.y, 1e-15);
    EXPECT_NEAR(given.z, derived.z, 1e-15);
}

TEST(ApplyAberration, NoDirectionOrNoMotionGivesNoNaN) {
    // The nines show that the output really is written. The formula's cosine divides by the
    // lengths of position and velocity, so a zero vector in either place would otherwise end in
    // 0/0.
    Vector3 out{9.0, 9.0, 9.0};
    applyAberration(Vector3{}, Vector3{0.0, 0.017, 0.0}, 0.0, out);
    EXPECT_EQ(out.x, 0.0);
    EXPECT_EQ(out.y, 0.0);
    EXPECT_EQ(out.z, 0.0);
    const Vector3 p{1.0, 2.0, 3.0};
    applyAberration(p, Vector3{}, 0.0, out);
    EXPECT_DOUBLE_EQ(out.x, p.x);
    EXPECT_DOUBLE_EQ(out.y, p.y);
    EXPECT_DOUBLE_EQ(out.z, p.z);
}

TEST(ApplyLightDeflection, SkippedForTheSunBehindTheSunAndAtReducedPrecision) {
    ReductionContext ctx;
    ctx.precisionLevel = PrecisionLevel::full;
    const Vector3 observer{0.2, 0.9, 0.4};
    struct Case {
        PrecisionLevel level;
        Vector3 relative;
    };
    // In the second case the body stands at observer plus relative, (-0.2, -0.9, -0.4), directly
    // opposite the observer. The divisor, one plus the cosine between the two heliocentric
    // directions, is then 1 - 1 = 0. In the first case that sum is the zero vector, which has no
    // direction.
    const Case cases[] = {
        {PrecisionLevel::full, {-0.2, -0.9, -0.4}},   // the Sun itself
        {PrecisionLevel::full, {-0.4, -1.8, -0.8}},   // exactly behind the Sun
        {PrecisionLevel::reduced, {1.0, -0.5, 0.3}},  // reduced precision
    };
    for (const Case& c : cases) {
        ctx.precisionLevel = c.level;
        Vector3 out;
        applyLightDeflection(ctx, c.relative, observer, out);
        EXPECT_EQ(out.x, c.relative.x);
        EXPECT_EQ(out.y, c.relative.y);
        EXPECT_EQ(out.z, c.relative.z);
    }
}

TEST(ApplyLightDeflection, FourMilliarcsecondsAtNinetyDegreesFromTheSun) {
    ReductionContext ctx;
    ctx.precisionLevel = PrecisionLevel::full;
    const Vector3 observer{1.0, 0.0, 0.0};  // heliocentric, 1 AU
    const Vector3 star{0.0, 1e9, 0.0};      // 90 degrees from the Sun
    Vector3 out;
    applyLightDeflection(ctx, star, observer, out);
    const double shift = separationArcsec(star, out);
    // At 90 degrees the bending is 2GM/(c^2 r) with r = 1 AU, 1.97e-8 radian or 0.00407 arcsec.
    EXPECT_NEAR(shift, 0.00407, 0.0001);
    EXPECT_NEAR(length(out), length(star), 1e-6 * length(star));
    // Away from the Sun.
    EXPECT_GT(out.x, 0.0);
}

// The deflection and the aberration against their forms in unit vectors
// (Kaplan et al. 1989, as written there), for a star, a planet near the Sun,
// a planet in opposition and the Moon: the same vectors to 1e-15 of their
// length, so a wrong factor or sign anywhere in the products shows.
TEST(DeflectionAndAberration, AgreeWithTheirUnitVectorForms) {
    struct Case {
        Vector3 relative;
        Vector3 heliocentric;
        Vector3 velocity;
    };
    const Case cases[] = {
        {{2.1e5, -8.3e5, 4.4e5}, {-0.18, 0.89, 0.39}, {-0.0172, -0.0031, -0.0013}},
        {{-1.52, 0.61, 0.27}, {0.97, -0.22, -0.095}, {0.0039, 0.0155, 0.0067}},
        {{0.62, -0.41, -0.18}, {0.71, -0.64, -0.28}, {0.0118, 0.0119, 0.0052}},
        {{0.0019, 0.0014, 0.0007}, {0.33, 0.88, 0.38}, {-0.0169, 0.0053, 0.0023}},
    };
    for (const Case& c : cases) {
        ReductionContext ctx;
        ctx.precisionLevel = PrecisionLevel::full;
        Vector3 out;
        applyLightDeflection(ctx, c.relative, c.heliocentric, out);
        const double pmag = length(c.relative);
        const double emag = length(c.heliocentric);
        // The body as seen from the Sun. Below, u points from observer to body, e from Sun to
        // observer and qu from Sun to body.
        const Vector3 q = sum(c.heliocentric, c.relative);
        const Vector3 u = divided(c.relative, pmag);
        const Vector3 e = divided(c.heliocentric, emag);
        const Vector3 qu = divided(q, length(q));
        const double g = 2.0 * solarGm / (lightSpeedMetres * lightSpeedMetres * emag * metresPerAu);
        const Vector3 bend = scaled(difference(scaled(e, dot(u, qu)), scaled(qu, dot(e, u))), g / (1.0 + dot(qu, e)));
        const Vector3 expected = scaled(sum(u, bend), pmag);
        EXPECT_LT(length(difference(out, expected)), 1e-15 * pmag) << c.relative.x;
        EXPECT_GT(length(difference(out, c.relative)), 1e-12 * pmag) << c.relative.x;  // it did deflect

        const double tl = pmag / lightSpeedAuPerDay;
        Vector3 aberrated;
        // Takes the undeflected vector, not the result above, so an error in the deflection cannot
        // show up as one in the aberration.
        applyAberration(c.relative, c.velocity, tl, aberrated);
        const double vmag = length(c.velocity);
        const double beta = vmag / lightSpeedAuPerDay;
        const double cosd = dot(c.relative, c.velocity) / (pmag * vmag);
        const double gammai = std::sqrt(1.0 - beta * beta);
        const double p = beta * cosd;
        const double f = (1.0 + p / (1.0 + gammai)) * tl;
        const Vector3 plain = divided(sum(scaled(c.relative, gammai), scaled(c.velocity, f)), 1.0 + p);
        EXPECT_LT(length(difference(aberrated, plain)), 1e-15 * pmag) << c.relative.x;
    }
}

TEST(TdbMinusTdt, PeriodicTermsStayWithinTheirAmplitude) {
    double largest = 0.0;
    for (double jd = 2449701.5; jd <= 2450101.5; jd += 1.0) {
        double tdt = 0.0, difference = 0.0;
        tdbMinusTdt(jd, tdt, difference);
        // The bound is the sum of both amplitudes, in seconds, reached only if the two terms peak
        // together.
        EXPECT_LE(std::fabs(difference), 0.001658 + 0.00002073 + 1e-9);
        EXPECT_DOUBLE_EQ(tdt, jd - difference / 86400.0);
        largest = std::max(largest, std::fabs(difference));
    }
    // The 400 days cover a full year, so the main term passes its peak. Even with the small term
    // fully against it, 0.001658 - 0.00002073 leaves 0.001637.
    EXPECT_GT(largest, 0.00163);
}

// The eccentric anomaly's sine by the angle-addition rule against the terms
// with the library's sines, from 1900 to 2100: within 5e-16 s (the century
// as a product by its reciprocal may move M by 2e-13 radian).
TEST(TdbMinusTdt, AgreesWithTheTermsByTheLibrarySines) {
    for (double jd = 2415020.5; jd <= 2488070.5; jd += 7.31) {
        double tdt = 0.0, difference = 0.0;
        tdbMinusTdt(jd, tdt, difference);
        const double t = (jd - 2433282.5) / 36525.0;
        const double m = 628.3019415 * t + 6.248291;
        const double lj = 575.3380832 * t + 5.652593;
        const double expected = 0.001658 * std::sin(m + 0.01671 * std::sin(m)) + 0.00002073 * std::sin(lj);
        // An error of 2e-13 radian in M times the amplitude 0.001658 is 3.3e-16 s, which the
        // tolerance has to admit.
        EXPECT_NEAR(difference, expected, 5e-16) << jd;
    }
}

}  // namespace
}  // namespace skyledger
