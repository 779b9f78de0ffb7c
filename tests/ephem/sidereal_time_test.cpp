#include "ephem/sidereal_time.h"

#include <gtest/gtest.h>

#include <cmath>

namespace skyledger {
namespace {

// Seconds of the sidereal time within its minute, rounded to the printed
// 0.001 s, after checking hours and minutes.
double secondsOf(double gst, int hours, int minutes) {
    EXPECT_EQ(static_cast<int>(gst), hours);
    const double m = (gst - hours) * 60.0;
    EXPECT_EQ(static_cast<int>(m), minutes);
    return std::round((m - minutes) * 60.0 * 1000.0) / 1000.0;
}

double siderealTime(PrecisionLevel level, double high, double low, SiderealKind kind) {
    ReductionContext ctx;
    ctx.precisionLevel = level;
    double gst = -1.0;
    greenwichSiderealTime(ctx, high, low, kind, gst);
    return gst;
}

TEST(GreenwichSiderealTime, SplitDateGivesTheSameTime) {
    const double whole = siderealTime(PrecisionLevel::full, 2451545.0, 0.0, SiderealKind::mean);
    const double split = siderealTime(PrecisionLevel::full, 2451545.0 - 0.25, 0.25, SiderealKind::mean);
    EXPECT_NEAR(split, whole, 1e-9);
    const double wholeApparent = siderealTime(PrecisionLevel::full, 2449718.75, 0.0, SiderealKind::apparent);
    const double splitApparent = siderealTime(PrecisionLevel::full, 2449718.5, 0.25, SiderealKind::apparent);
    EXPECT_NEAR(splitApparent, wholeApparent, 1e-9);
}

TEST(GreenwichSiderealTime, FirstOfJanuary1995MeanAndApparent) {
    const double jd = 2449718.5;
    EXPECT_DOUBLE_EQ(secondsOf(siderealTime(PrecisionLevel::full, jd, 0.0, SiderealKind::mean), 6, 40), 42.169);
    EXPECT_DOUBLE_EQ(secondsOf(siderealTime(PrecisionLevel::full, jd, 0.0, SiderealKind::apparent), 6, 40), 42.915);
    EXPECT_DOUBLE_EQ(secondsOf(siderealTime(PrecisionLevel::reduced, jd, 0.0, SiderealKind::apparent), 6, 40), 42.911);
}

// Mean sidereal times from ERFA's eraGmst82 (the same IAU 1982 expression).
TEST(GreenwichSiderealTime, MeanTimeAgreesWithAnIndependentEvaluation) {
    struct Case {
        double jd;
        double hours;
    };
    const Case cases[] = {
        {2451545.0, 18.6973745583}, {2449718.5, 6.6783803215},  {2449900.3, 13.8244263842},
        {2450050.9, 14.1203259348}, {2440000.5, 16.1103091359},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(siderealTime(PrecisionLevel::full, c.jd, 0.0, SiderealKind::mean), c.hours, 2e-10) << c.jd;
    }
}

TEST(GreenwichSiderealTime, EquationOfTheEquinoxesAndRangeOverTheYear) {
    for (double jd = 2449701.5; jd <= 2450101.5; jd += 3.3) {
        for (PrecisionLevel level : {PrecisionLevel::full, PrecisionLevel::reduced}) {
            const double mean = siderealTime(level, jd, 0.0, SiderealKind::mean);
            const double apparent = siderealTime(level, jd, 0.0, SiderealKind::apparent);
            ASSERT_GE(mean, 0.0);
            ASSERT_LT(mean, 24.0);
            ASSERT_GE(apparent, 0.0);
            ASSERT_LT(apparent, 24.0);
            double ee = (apparent - mean) * 3600.0;
            if (ee > 43200.0) ee -= 86400.0;
            if (ee < -43200.0) ee += 86400.0;
            EXPECT_LT(std::fabs(ee), 1.2) << jd;
        }
    }
}

// The mean time (the apparent one takes the same last steps) has the bits
// of the expression's sum, in its order, reduced to the day by the library's
// remainder: dates on both sides of J2000.0, whole and split, and one so far
// off that the sum in seconds is beyond 2^52.
TEST(GreenwichSiderealTime, HoursAreTheLibraryRemainderOfTheSum) {
    const auto expected = [](double high, double low) {
        const double th = (high - 2451545.0) / 36525.0;
        const double tl = low / 36525.0;
        const double t = th + tl;
        const double st = 0.0 - 6.2e-06 * (t * t * t) + 0.093104 * (t * t) + 8640184.812866 * tl +
                          3155760000.0 * tl + 8640184.812866 * th + 3155760000.0 * th + 67310.54841;
        double hours = std::fmod(st / 3600.0, 24.0);
        if (hours < 0.0) hours += 24.0;
        if (hours >= 24.0) hours -= 24.0;
        return hours;
    };
    for (double low : {0.0, 0.25, -0.375, 0.7391}) {
        for (double high = 2415020.5; high < 2488070.0; high += 7.31) {
            const double got = siderealTime(PrecisionLevel::full, high, low, SiderealKind::mean);
            ASSERT_EQ(got, expected(high, low)) << high << " + " << low;
        }
    }
    EXPECT_EQ(siderealTime(PrecisionLevel::full, 2.0e12, 0.0, SiderealKind::mean), expected(2.0e12, 0.0));
}

}  // namespace
}  // namespace skyledger
