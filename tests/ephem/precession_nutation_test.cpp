#include "ephem/precession_nutation.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ephem/processor.h"
#include "ephem/vectors.h"

namespace skyledger {
namespace {

ReductionContext contextAt(PrecisionLevel level) {
    ReductionContext ctx;
    ctx.precisionLevel = level;
    return ctx;
}

double centuries(double jd) { return (jd - j2000Jd) / daysPerCentury; }

TEST(NutationAngles, ReferenceFiguresOfTheFullAndReducedSeries) {
    struct Case {
        PrecisionLevel level;
        double jd;
        double dpsi;
        double deps;
    };
    const Case cases[] = {
        {PrecisionLevel::full, 2451545.0, -13.923, -5.774},
        {PrecisionLevel::reduced, 2451545.0, -14.025, -5.767},
        {PrecisionLevel::full, 2449901.5, 9.840, -8.305},
    };
    for (const Case& c : cases) {
        const ReductionContext ctx = contextAt(c.level);
        double dpsi = 0.0;
        double deps = 0.0;
        nutationAngles(ctx, centuries(c.jd), dpsi, deps);
        EXPECT_NEAR(dpsi, c.dpsi, 0.0005) << "level " << static_cast<int>(c.level) << " jd " << c.jd;
        EXPECT_NEAR(deps, c.deps, 0.0005) << "level " << static_cast<int>(c.level) << " jd " << c.jd;
    }
}

// The same 106-term series evaluated in double precision by ERFA's eraNut80.
// Agreement to 2e-5 arcsec leaves room for the single-precision sums but not
// for a wrong coefficient, multiplier or rate (the smallest is 1e-4 arcsec).
TEST(NutationAngles, AgreesWithAnIndependentDoublePrecisionSeries) {
    struct Case {
        double jd;
        double dpsi;
        double deps;
    };
    const Case cases[] = {
        {2451545.0, -13.923385, -5.773808}, {2449901.5, 9.840275, -8.305445}, {2449718.5, 12.194632, -7.518621},
        {2449701.5, 11.305551, -7.367072},  {2450101.5, 7.656829, -9.043826}, {2449800.25, 10.749843, -6.836827},
        {2450000.75, 6.906074, -7.763818},  {2440000.5, -5.826912, 8.496611},
    };
    const ReductionContext ctx = contextAt(PrecisionLevel::full);
    for (const Case& c : cases) {
        double dpsi = 0.0;
        double deps = 0.0;
        nutationAngles(ctx, centuries(c.jd), dpsi, deps);
        EXPECT_NEAR(dpsi, c.dpsi, 2e-5) << "jd " << c.jd;
        EXPECT_NEAR(deps, c.deps, 2e-5) << "jd " << c.jd;
    }
}

TEST(NutationAngles, ReducedSeriesStaysCloseToTheFullOne) {
    const ReductionContext full = contextAt(PrecisionLevel::full);
    const ReductionContext reduced = contextAt(PrecisionLevel::reduced);
    for (double jd = 2449701.5; jd <= 2450101.5; jd += 13.7) {
        double dpsi1 = 0.0, deps1 = 0.0, dpsi2 = 0.0, deps2 = 0.0;
        nutationAngles(full, centuries(jd), dpsi1, deps1);
        nutationAngles(reduced, centuries(jd), dpsi2, deps2);
        EXPECT_LT(std::fabs(dpsi1 - dpsi2), 1.5) << jd;
        EXPECT_LT(std::fabs(deps1 - deps2), 0.7) << jd;
        EXPECT_NE(dpsi1, dpsi2);
    }
}

// The series summed eight terms at a time (where the processor can) gives
// the bits of the term-by-term sums, and nutationAngles gives the same.
TEST(NutationAngles, EveryWayOfSummingGivesTheSameBits) {
    const ReductionContext ctx = contextAt(PrecisionLevel::full);
    int wide = 0;
    for (double jd = 2415020.5; jd < 2488070.5; jd += 73.1) {
        const double t = centuries(jd);
        double dpsi = 0.0, deps = 0.0, byTermPsi = 0.0, byTermEps = 0.0, widePsi = 0.0, wideEps = 0.0;
        nutationAngles(ctx, t, dpsi, deps);
        fullNutationByTerm(t, byTermPsi, byTermEps);
        EXPECT_EQ(dpsi, byTermPsi) << jd;
        EXPECT_EQ(deps, byTermEps) << jd;
        if (fullNutationEightAtATime(t, widePsi, wideEps)) {
            ++wide;
            EXPECT_EQ(widePsi, byTermPsi) << jd;
            EXPECT_EQ(wideEps, byTermEps) << jd;
        }
    }
    if (wide == 0) GTEST_SKIP() << "no vector instructions for the eight-term sums on this processor";
}

// The reduced series from the arguments made in lanes has the bits of the
// one from the plain arguments, and nutationAngles gives the same.
TEST(NutationAngles, ReducedSeriesGivesTheSameBitsFromPlainAndWideArguments) {
    const ReductionContext ctx = contextAt(PrecisionLevel::reduced);
    for (double jd = 2415020.5; jd < 2488070.5; jd += 73.1) {
        const double t = centuries(jd);
        double dpsi = 0.0, deps = 0.0;
        double bothPsi[2] = {}, bothEps[2] = {};
        nutationAngles(ctx, t, dpsi, deps);
        reducedNutationPlainAndWide(t, bothPsi, bothEps);
        EXPECT_EQ(bothPsi[1], bothPsi[0]) << jd;
        EXPECT_EQ(bothEps[1], bothEps[0]) << jd;
        EXPECT_EQ(dpsi, bothPsi[0]) << jd;
        EXPECT_EQ(deps, bothEps[0]) << jd;
    }
}

// The multiples of the arguments made in the lanes of the vector registers
// have the bits of those made one argument at a time, at both levels, every
// few days over two centuries and at dates far outside them.
TEST(NutationArguments, LanesGiveTheBitsOfThePlainArguments) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (!processorHasAvx2()) GTEST_SKIP() << "no vector instructions for the arguments on this processor";
#else
    GTEST_SKIP() << "no vector instructions for the arguments on this processor";
#endif
    std::vector<double> dates;
    for (double jd = 2415020.5; jd < 2488070.5; jd += 3.17) dates.push_back(centuries(jd));
    for (double t : {0.0, -0.0, 1e-12, -30.0, 57.5, 1e4, -2e6}) dates.push_back(t);
    for (PrecisionLevel level : {PrecisionLevel::full, PrecisionLevel::reduced}) {
        for (double t : dates) {
            const NutationMultiples wide = nutationMultiples(t, level, true);
            const NutationMultiples plain = nutationMultiples(t, level, false);
            for (int a = 0; a < 5; ++a) {
                for (int i = 0; i < 9; ++i) {
                    ASSERT_EQ(std::bit_cast<std::uint32_t>(wide.cosine[a][i]),
                              std::bit_cast<std::uint32_t>(plain.cosine[a][i]))
                        << t << " argument " << a << " multiple " << i - 4;
                    ASSERT_EQ(std::bit_cast<std::uint32_t>(wide.sine[a][i]),
                              std::bit_cast<std::uint32_t>(plain.sine[a][i]))
                        << t << " argument " << a << " multiple " << i - 4;
                }
            }
        }
    }
}

// The mean obliquity of the IAU 1980 expression by ERFA's eraObl80, at
// J2000.0, early 1995 and a century either side.
TEST(MeanObliquity, AgreesWithAnIndependentEvaluation) {
    struct Case {
        double jd;
        double arcseconds;
    };
    const Case cases[] = {
        {2451545.0, 84381.448000},
        {2449718.75, 84383.788748},
        {2415020.5, 84428.259956},
        {2488070.5, 84334.633582},
    };
    for (const Case& c : cases) EXPECT_NEAR(meanObliquity(centuries(c.jd)), c.arcseconds, 1e-6) << c.jd;
}

TEST(ApplyPrecession, IdentityBetweenEqualEpochs) {
    ReductionContext ctx = contextAt(PrecisionLevel::full);
    const Vector3 v{0.3, -0.8, 0.52};
    Vector3 out;
    applyPrecession(ctx, j2000Jd, v, j2000Jd, out);
    EXPECT_DOUBLE_EQ(out.x, v.x);
    EXPECT_DOUBLE_EQ(out.y, v.y);
    EXPECT_DOUBLE_EQ(out.z, v.z);
}

// Rotations of the same vector by ERFA's eraPmat76 and eraNutm80.
TEST(Rotations, AgreeWithIndependentMatrices) {
    struct Case {
        bool nutation;
        double jd;
        Vector3 expected;
    };
    const Case cases[] = {
        {false, 2449718.5, {0.299357883191507, -0.800335107689461, 0.519854376889143}},
        {false, 2450080.25, {0.299485091321404, -0.800268795301120, 0.519883193942162}},
        {true, 2449901.5, {0.300025147611250, -0.799965929248668, 0.520037905197460}},
    };
    const Vector3 v{0.3, -0.8, 0.52};
    for (const Case& c : cases) {
        ReductionContext ctx = contextAt(PrecisionLevel::full);
        Vector3 out;
        if (c.nutation) {
            applyNutation(ctx, c.jd, v, out);
        } else {
            applyPrecession(ctx, j2000Jd, v, c.jd, out);
        }
        // 1e-10 of a unit vector is 0.02 mas.
        EXPECT_NEAR(out.x, c.expected.x, 1e-10) << c.jd;
        EXPECT_NEAR(out.y, c.expected.y, 1e-10) << c.jd;
        EXPECT_NEAR(out.z, c.expected.z, 1e-10) << c.jd;
    }
}

// Precession far from J2000.0 as well, where the angles pass the reach of
// the short series (five and a half centuries) and the general sine and
// cosine take over: by ERFA's eraPmat76, the last case near the edge.
TEST(ApplyPrecession, AgreesWithAnIndependentMatrixOnBothSidesOfTheShortSeries) {
    struct Case {
        double jd;
        Vector3 expected;
    };
    const Case cases[] = {
        {2472000.5, {0.307162775842032, -0.796197401741967, 0.521651920916964}},
        {2159345.5, {0.192700991242098, -0.844098218098699, 0.500763942568666}},
        {2725482.5, {0.391081114319875, -0.741758077745826, 0.545206856267547}},
        {2648780.0, {0.366702476600431, -0.759624010474691, 0.537494796593844}},
    };
    const Vector3 v{0.3, -0.8, 0.52};
    for (const Case& c : cases) {
        ReductionContext ctx = contextAt(PrecisionLevel::full);
        Vector3 out;
        applyPrecession(ctx, j2000Jd, v, c.jd, out);
        EXPECT_NEAR(out.x, c.expected.x, 1e-10) << c.jd;
        EXPECT_NEAR(out.y, c.expected.y, 1e-10) << c.jd;
        EXPECT_NEAR(out.z, c.expected.z, 1e-10) << c.jd;
    }
}

// The sine and cosine of the obliquity by the angle-addition rule against
// the library's of the angle itself: the J2000.0 values as the roundings
// of their long double values, and the mean and true obliquities of five
// centuries either side within two units in the last place; at 400
// centuries the offset is beyond the short series.
TEST(ObliquitySineCosine, AgreesWithTheLibrary) {
    const long double j2000 =
        static_cast<long double>(kObliquityJ2000Arcsec) / static_cast<long double>(arcsecPerRadian);
    EXPECT_EQ(kObliquityJ2000Sine, static_cast<double>(std::sin(j2000)));
    EXPECT_EQ(kObliquityJ2000Cosine, static_cast<double>(std::cos(j2000)));
    const auto check = [](double t, double deps) {
        double s = 0.0;
        double c = 0.0;
        obliquitySineCosine(t, deps, s, c);
        const double eps = meanObliquity(t) / arcsecPerRadian + deps / arcsecPerRadian;
        EXPECT_NEAR(s, std::sin(eps), 2.3e-16) << t << " " << deps;
        EXPECT_NEAR(c, std::cos(eps), 2.3e-16) << t << " " << deps;
    };
    for (double t = -5.0; t <= 5.0; t += 0.0173) {
        for (double deps : {0.0, -9.2, 4.37, 12.0}) check(t, deps);
    }
    check(400.0, 3.1);
    check(-400.0, 0.0);
}

bool sameVector(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

TEST(PrecessionCache, ReusedWithinADayAtReducedPrecisionOnly) {
    const Vector3 v{0.3, -0.8, 0.52};
    const double jd = 2449718.5;
    Vector3 atJd;
    Vector3 fresh;
    {
        ReductionContext ctx = contextAt(PrecisionLevel::full);
        applyPrecession(ctx, j2000Jd, v, jd + 0.5, fresh);
    }
    for (PrecisionLevel level : {PrecisionLevel::full, PrecisionLevel::reduced}) {
        ReductionContext ctx = contextAt(level);
        applyPrecession(ctx, j2000Jd, v, jd, atJd);
        Vector3 later;
        applyPrecession(ctx, j2000Jd, v, jd + 0.5, later);
        if (level == PrecisionLevel::reduced) {
            EXPECT_TRUE(sameVector(later, atJd));
            EXPECT_EQ(ctx.precession.epoch2, jd);
        } else {
            EXPECT_FALSE(sameVector(later, atJd));
            EXPECT_TRUE(sameVector(later, fresh));
            EXPECT_EQ(ctx.precession.epoch2, jd + 0.5);
        }
    }
}

TEST(PrecessionCache, DriftIsMeasuredFromTheEpochsOfTheCachedMatrix) {
    ReductionContext ctx = contextAt(PrecisionLevel::reduced);
    const Vector3 v{0.3, -0.8, 0.52};
    const double jd = 2449718.5;
    Vector3 first, second, third;
    applyPrecession(ctx, j2000Jd, v, jd, first);
    applyPrecession(ctx, j2000Jd, v, jd + 0.9, second);
    applyPrecession(ctx, j2000Jd, v, jd + 1.2, third);  // 1.2 days from the matrix, though 0.3 from the last call
    EXPECT_TRUE(sameVector(first, second));
    EXPECT_FALSE(sameVector(first, third));
    EXPECT_EQ(ctx.precession.epoch2, jd + 1.2);
}

TEST(NutationCache, WrittenAtEveryLevelReadOnlyAtReducedPrecision) {
    const Vector3 v{0.3, -0.8, 0.52};
    const double jd = 2449901.5;

    ReductionContext ctx = contextAt(PrecisionLevel::full);
    Vector3 full, fullLater;
    applyNutation(ctx, jd, v, full);
    applyNutation(ctx, jd + 0.5, v, fullLater);
    EXPECT_FALSE(sameVector(full, fullLater));  // level 1 always recomputes
    EXPECT_EQ(ctx.nutation.jd, jd + 0.5);

    // The matrix computed at level 1 serves a level-2 request within a day.
    ctx.precisionLevel = PrecisionLevel::reduced;
    Vector3 reused;
    applyNutation(ctx, jd + 1.2, v, reused);
    EXPECT_TRUE(sameVector(reused, fullLater));

    // Beyond a day a four-term matrix replaces it.
    Vector3 recomputed;
    applyNutation(ctx, jd + 1.6, v, recomputed);
    EXPECT_FALSE(sameVector(recomputed, fullLater));
    EXPECT_EQ(ctx.nutation.jd, jd + 1.6);
}

// Full precision reuses a matrix for the very same date only when the full
// series made it: a four-term matrix left by reduced precision is replaced.
TEST(NutationCache, FullPrecisionReusesOnlyAFullMatrixOfTheSameDate) {
    const Vector3 v{0.3, -0.8, 0.52};
    const double jd = 2449901.5;
    Vector3 fresh;
    {
        ReductionContext ctx = contextAt(PrecisionLevel::full);
        applyNutation(ctx, jd, v, fresh);
    }
    ReductionContext ctx = contextAt(PrecisionLevel::reduced);
    Vector3 reduced;
    applyNutation(ctx, jd, v, reduced);
    ASSERT_FALSE(sameVector(reduced, fresh));
    ctx.precisionLevel = PrecisionLevel::full;
    Vector3 full;
    applyNutation(ctx, jd, v, full);
    EXPECT_TRUE(sameVector(full, fresh));
    Vector3 again;
    applyNutation(ctx, jd, v, again);
    EXPECT_TRUE(sameVector(again, fresh));
}

TEST(ApplyNutation, RotationKeepsLengthAndMovesByTheNutation) {
    ReductionContext ctx = contextAt(PrecisionLevel::full);
    const Vector3 v{1.0, 0.0, 0.0};  // the mean equinox
    Vector3 out;
    applyNutation(ctx, 2449901.5, v, out);
    EXPECT_NEAR(length(out), 1.0, 1e-15);
    // The mean equinox seen in the true frame lies dpsi cos(eps) along the
    // true equator from the true equinox.
    double ra = 0.0, dec = 0.0;
    vectorToRaDec(out, ra, dec);
    const double raArcsec = (ra > 12.0 ? ra - 24.0 : ra) * 54000.0;
    EXPECT_NEAR(raArcsec, 9.840 * std::cos(84381.448 / arcsecPerRadian), 0.01);
}

}  // namespace
}  // namespace skyledger
