#include "ephem/sine_cosine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace skyledger {
namespace {

// Distance in units in the last place between two doubles of one sign.
std::int64_t unitsApart(double a, double b) {
    const auto ia = std::bit_cast<std::int64_t>(a);
    const auto ib = std::bit_cast<std::int64_t>(b);
    return ia > ib ? ia - ib : ib - ia;
}

// Every quadrant, both signs, the small angles of precession and nutation,
// and the hundreds of radians of the TDB periodic terms: within two units
// in the last place of the library, and of the right sign where the result
// is near zero.
TEST(SineCosine, AgreesWithTheLibraryToTheLastBits) {
    for (double x = -400.0; x <= 400.0; x += 0.0137) {
        double s = 0.0;
        double c = 0.0;
        sineCosine(x, s, c);
        const double ls = std::sin(x);
        const double lc = std::cos(x);
        EXPECT_NEAR(s, ls, 2.3e-16) << x;
        EXPECT_NEAR(c, lc, 2.3e-16) << x;
        if (std::fabs(ls) > 1e-3) {
            EXPECT_LE(unitsApart(s, ls), 2) << x;
        }
        if (std::fabs(lc) > 1e-3) {
            EXPECT_LE(unitsApart(c, lc), 2) << x;
        }
    }
    for (double x : {1e-12, -3e-7, 5.6e-4, 0.785398, 1.5707963267948966, 3.141592653589793, -4.71238898038469}) {
        double s = 0.0;
        double c = 0.0;
        sineCosine(x, s, c);
        EXPECT_NEAR(s, std::sin(x), 1e-16 * std::max(1.0, std::fabs(std::sin(x)))) << x;
        EXPECT_NEAR(c, std::cos(x), 2.3e-16) << x;
    }
}

TEST(SineCosine, BeyondItsReachAndNotANumberGoToTheLibrary) {
    for (double x : {2.0e5, -7.5e12, 1e300}) {
        double s = 0.0;
        double c = 0.0;
        sineCosine(x, s, c);
        EXPECT_EQ(s, std::sin(x)) << x;
        EXPECT_EQ(c, std::cos(x)) << x;
    }
    double s = 0.0;
    double c = 0.0;
    sineCosine(std::numeric_limits<double>::quiet_NaN(), s, c);
    EXPECT_TRUE(std::isnan(s));
    EXPECT_TRUE(std::isnan(c));
}

// Four at once give the bits of four single calls, in every quadrant and
// with an angle beyond the reach among them.
TEST(SineCosine, FourAtOnceGiveTheBitsOfOneAtATime) {
    for (double x = -40.0; x <= 40.0; x += 0.0731) {
        const double angles[2][4] = {{x, -0.37 * x, x + 1e-9, 3.1 * x}, {x, 2.5e5, -x, 0.0}};
        for (const auto& four : angles) {
            double s[4];
            double c[4];
            sineCosine4(four, s, c);
            for (int i = 0; i < 4; ++i) {
                double s1 = 0.0;
                double c1 = 0.0;
                sineCosine(four[i], s1, c1);
                EXPECT_EQ(std::bit_cast<std::uint64_t>(s[i]), std::bit_cast<std::uint64_t>(s1)) << four[i];
                EXPECT_EQ(std::bit_cast<std::uint64_t>(c[i]), std::bit_cast<std::uint64_t>(c1)) << four[i];
            }
        }
    }
}

// The short series over the whole of its reach and at the sizes of the
// nutation, the precession angles and the obliquity offsets: the sine and
// one plus the cosine less one within one unit in the last place of the
// library's, and the cosine less one itself to a few parts in 1e16 (against
// -2 sin^2(x/2) in long double, which has no cancellation).
TEST(SmallAngleSineCosine, AgreesWithTheLibraryOverItsReach) {
    const auto check = [](double x) {
        double s = 0.0;
        double cm1 = 0.0;
        smallAngleSineCosine(x, s, cm1);
        EXPECT_LE(unitsApart(s, std::sin(x)), 1) << x;
        EXPECT_LE(unitsApart(1.0 + cm1, std::cos(x)), 1) << x;
        const long double half = std::sin(static_cast<long double>(x) / 2.0L);
        const double exact = static_cast<double>(-2.0L * half * half);
        EXPECT_NEAR(cm1, exact, 4e-16 * std::fabs(exact)) << x;
    };
    for (double x = -kSmallAngleReach; x <= kSmallAngleReach; x += kSmallAngleReach / 4093.0) check(x);
    for (double x : {kSmallAngleReach, 1e-300, 3.7e-9, -9.6e-5, 1.2e-4, 2.3e-4, 0.0112, -0.01671}) check(x);
    double s = 1.0;
    double cm1 = 1.0;
    smallAngleSineCosine(0.0, s, cm1);
    EXPECT_EQ(s, 0.0);
    EXPECT_EQ(cm1, 0.0);
}

// The sum of a large angle (given by its library sine and cosine) and a
// small one, within two units in the last place of the library's of the
// sum: the small angles of the short series and, beyond its reach, angles
// that take the general sine and cosine.
TEST(AddAngle, AgreesWithTheLibraryOfTheSum) {
    for (double a = -3.2; a <= 3.2; a += 0.0977) {
        for (double x : {0.0, 4.4e-5, -9.7e-5, 1e-4, -1.0001e-4, 0.0041, -0.0625, 0.2, -1.3}) {
            double s = 0.0;
            double c = 0.0;
            addAngle(std::sin(a), std::cos(a), x, s, c);
            EXPECT_NEAR(s, std::sin(a + x), 4.5e-16) << a << " " << x;
            EXPECT_NEAR(c, std::cos(a + x), 4.5e-16) << a << " " << x;
        }
    }
}

}  // namespace
}  // namespace skyledger
