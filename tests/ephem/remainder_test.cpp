#include "ephem/remainder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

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

// With a quotient found elsewhere one below, equal to or one above the
// truncated one (of the dividend's sign, as a quotient by a product keeps
// it), the remainder is still exactly the library's: both signs, zeros, a
// last place either side of a multiple, and beyond the exact range.
TEST(RemainderKeepingSign, AQuotientOneOffGivesTheLibraryRemainder) {
    for (double m : {1.0, 24.0, 1296000.0}) {
        std::vector<double> values = {0.0, -0.0, 0.25 * m, -0.25 * m, 0x1p60, -1e300};
        for (double k : {1.0, 7.0, 1325.0, 4.5e6, 3.3e9}) {
            for (double x : {k * m, -k * m}) {
                values.push_back(x);
                values.push_back(std::nextafter(x, 0.0));
                values.push_back(std::nextafter(x, 2.0 * x));
                values.push_back(x + 0.37 * m);
            }
        }
        for (double x : values) {
            const double expected = std::fmod(x, m);
            const double whole = std::fabs(x) < 0x1p52 ? std::trunc(x / m) : 0.0;
            for (double off : {-1.0, 0.0, 1.0}) {
                if ((whole + off) * x < 0.0) continue;
                const double got = remainderKeepingSignNear(x, (whole + off) * m, m);
                EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected))
                    << x << " mod " << m << ", quotient off by " << off;
            }
        }
    }
}

// Four at once (in the lanes of a register where the processor can) give
// the bits of one at a time: zeros of both signs, exact multiples, a last
// place either side of them, and values out of the quick quotient's reach
// beside the others.
TEST(RemainderKeepingSign, FourAtOnceGiveTheBitsOfOneAtATime) {
    for (double m : {1.0, 24.0, 1296000.0}) {
        std::vector<double> values = {0.0, -0.0, m, -m, 1e300, -0x1p52, std::numeric_limits<double>::quiet_NaN()};
        for (double k : {1.0, 2.0, 3.0, 7.0, 1325.0, 4.5e6, 3.3e9}) {
            for (double x : {k * m, -k * m}) {
                values.push_back(x);
                values.push_back(std::nextafter(x, 0.0));
                values.push_back(std::nextafter(x, 2.0 * x));
                values.push_back(x + 0.37 * m);
            }
        }
        for (double x = -7000.3; x < 7000.0; x += 0.917) values.push_back(x * m / 7.0);
        while (values.size() % 4 != 0) values.push_back(0.5 * m);
        for (std::size_t i = 0; i < values.size(); i += 4) {
            const double four[4] = {values[i], values[i + 1], values[i + 2], values[i + 3]};
            double remainder[4];
            remainderKeepingSign4(four, m, remainder);
            for (int j = 0; j < 4; ++j) {
                const double one = remainderKeepingSign(four[j], m);
                if (std::isnan(one)) {
                    EXPECT_TRUE(std::isnan(remainder[j])) << four[j];
                } else {
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(remainder[j]), std::bit_cast<std::uint64_t>(one))
                        << four[j] << " mod " << m;
                }
            }
        }
    }
}

}  // namespace
}  // namespace skyledger
