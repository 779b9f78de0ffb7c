#include "ephem/single_sine_cosine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace skyledger {
namespace {

constexpr double kPi = std::numbers::pi;

// Distance in units in the last place between two doubles of one sign.
std::uint64_t unitsApart(double a, double b) {
    const auto ia = std::bit_cast<std::int64_t>(a);
    const auto ib = std::bit_cast<std::int64_t>(b);
    return static_cast<std::uint64_t>(ia > ib ? ia - ib : ib - ia);
}

// Angles within the reach: a fine sweep, the edges of the quadrants and of
// the reduction's eighths of a turn to the last bits, angles next to the
// zeros of sine and cosine, and angles whose sine or cosine lies next to a
// midpoint between two floats (asin and acos of such a midpoint), where
// the short series alone would round the wrong way.
std::vector<double> testAngles() {
    std::vector<double> angles;
    for (double x = -kSingleSineCosineReach; x <= kSingleSineCosineReach; x += 1.3e-4) angles.push_back(x);
    for (int k = -20; k <= 20; ++k) {
        const double edge = k * kPi / 4.0;
        double below = edge;
        double above = edge;
        for (int step = 0; step < 40; ++step) {
            below = std::nextafter(below, -1e9);
            above = std::nextafter(above, 1e9);
            angles.push_back(below);
            angles.push_back(above);
        }
        for (double offset : {1e-14, 1e-10, 1e-6, 1e-3}) {
            angles.push_back(edge - offset);
            angles.push_back(edge + offset);
        }
    }
    std::mt19937_64 random(20261224);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < 20000; ++i) {
        const float f = unit(random);
        const double midpoint = (static_cast<double>(f) + static_cast<double>(std::nextafter(f, 2.0f))) / 2.0;
        const double turn = (i % 5 - 2) * 2.0 * kPi;
        for (double x : {std::asin(midpoint), kPi - std::asin(midpoint), -std::asin(midpoint), std::acos(midpoint),
                         -std::acos(midpoint), kPi - std::acos(midpoint)}) {
            angles.push_back(x + turn);
        }
    }
    return angles;
}

// The derivation in single_sine_cosine.h, checked against the library:
// the short series' doubles stay within the bound wherever the library's
// value is not zero.
TEST(SingleSineCosine, ShortSeriesStaysWithinItsBoundOfTheLibrary) {
    std::uint64_t worst = 0;
    for (double x : testAngles()) {
        double s = 0.0;
        double c = 0.0;
        detail::shortSineCosine(x, s, c);
        const double ls = std::sin(x);
        const double lc = std::cos(x);
        ASSERT_EQ(std::signbit(s), std::signbit(ls)) << x;
        ASSERT_EQ(std::signbit(c), std::signbit(lc)) << x;
        worst = std::max({worst, unitsApart(s, ls), unitsApart(c, lc)});
        ASSERT_LE(unitsApart(s, ls), detail::kShortSeriesBound) << x;
        ASSERT_LE(unitsApart(c, lc), detail::kShortSeriesBound) << x;
    }
    EXPECT_LT(detail::kShortSeriesBound, detail::kSingleMargin);
    RecordProperty("largest_distance_in_units", static_cast<int>(worst));
}

// One at a time and four at once, the floats are those of the library's
// doubles, bit for bit, near the midpoints too; beyond the reach, for not a
// number and where the float would be subnormal, the library's values.
TEST(SingleSineCosine, RoundsAsTheLibraryDoes) {
    std::vector<double> angles = testAngles();
    for (double x : {0.0, -0.0, 1e-40, -3e-39, 1e-20, 100.0, -1e6, 1e300, std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
        angles.push_back(x);
    }
    while (angles.size() % 4 != 0) angles.push_back(0.5);
    const auto same = [](float a, float b) {
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) || (std::isnan(a) && std::isnan(b));
    };
    for (std::size_t i = 0; i + 4 <= angles.size(); i += 4) {
        const double four[4] = {angles[i], angles[i + 1], angles[i + 2], angles[i + 3]};
        float sines[4];
        float cosines[4];
        singleSineCosine4(four, sines, cosines);
        for (int j = 0; j < 4; ++j) {
            const double x = four[j];
            const float ls = static_cast<float>(std::sin(x));
            const float lc = static_cast<float>(std::cos(x));
            float s = 0.0f;
            float c = 0.0f;
            singleSineCosine(x, s, c);
            ASSERT_TRUE(same(s, ls)) << x;
            ASSERT_TRUE(same(c, lc)) << x;
            ASSERT_TRUE(same(sines[j], ls)) << x;
            ASSERT_TRUE(same(cosines[j], lc)) << x;
        }
    }
}

}  // namespace
}  // namespace skyledger
