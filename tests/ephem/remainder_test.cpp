#include "ephem/remainder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace skyledger {
namespace {

// Exactly std::fmod's value, sign of the dividend kept: whole and fractional
// parts, both signs, values a last place off a multiple (where a quotient by
// multiplication is one off), and beyond the exact range.
TEST(RemainderKeepingSign, IsExactlyTheLibraryRemainder) {
    const double divisors[] = {1.0, 24.0, 1296000.0};
    for (double m : divisors) {
        const double values[] = {0.0,
                                 -0.0,
                                 0.25 * m,
                                 -0.25 * m,
                                 m,
                                 -m,
                                 std::nextafter(m, 0.0),
                                 std::nextafter(7.0 * m, 0.0),
                                 std::nextafter(7.0 * m, 1e300),
                                 -std::nextafter(3.0 * m, 0.0),
                                 123456.789 * m,
                                 -98765.4321 * m,
                                 0x1p51,
                                 -0x1p51 - 0.5,
                                 0x1p60,
                                 1e300};
        for (double x : values) {
            const double expected = std::fmod(x, m);
            const double got = remainderKeepingSign(x, m);
            EXPECT_EQ(got, expected) << x << " mod " << m;
            EXPECT_EQ(std::signbit(got), std::signbit(expected)) << x << " mod " << m;
        }
        for (double x = -5000.3; x < 5000.0; x += 0.731) {
            EXPECT_EQ(remainderKeepingSign(x * m / 7.0, m), std::fmod(x * m / 7.0, m)) << x;
        }
    }
    EXPECT_TRUE(std::isnan(remainderKeepingSign(std::numeric_limits<double>::quiet_NaN(), 24.0)));
}

}  // namespace
}  // namespace skyledger
