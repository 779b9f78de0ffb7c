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

double siderealTime(std::int16_t level, double high, double low, std::int16_t kind) {
    ReductionContext ctx;
    ctx.precisionLevel = level;
    double gst = -1.0;
    greenwichSiderealTime(ctx, high, low, kind, gst);
    return gst;
}

TEST(GreenwichSiderealTime, MeanTimeAtJ2000IsTheConstantTerm) {
    EXPECT_NEAR(siderealTime(1, 2451545.0, 0.0, 0), 67310.54841 / 3600.0, 1e-12);
    EXPECT_NEAR(siderealTime(1, 2451545.0, 0.0, 0), 18.697374558, 1e-9);
}

TEST(GreenwichSiderealTime, SplitDateGivesTheSameTime) {
    const double whole = siderealTime(1, 2451545.0, 0.0, 0);
    const double split = siderealTime(1, 2451545.0 - 0.25, 0.25, 0);
    EXPECT_NEAR(split, whole, 1e-9);
    const double wholeApparent = siderealTime(1, 2449718.75, 0.0, 1);
    const double splitApparent = siderealTime(1, 2449718.5, 0.25, 1);
    EXPECT_NEAR(splitApparent, wholeApparent, 1e-9);
}

TEST(GreenwichSiderealTime, FirstOfJanuary1995MeanAndApparent) {
    EXPECT_DOUBLE_EQ(secondsOf(siderealTime(1, 2449718.5, 0.0, 0), 6, 40), 42.169);
    EXPECT_DOUBLE_EQ(secondsOf(siderealTime(1, 2449718.5, 0.0, 1), 6, 40), 42.915);
    EXPECT_DOUBLE_EQ(secondsOf(siderealTime(2, 2449718.5, 0.0, 1), 6, 40), 42.911);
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
        EXPECT_NEAR(siderealTime(1, c.jd, 0.0, 0), c.hours, 2e-10) << c.jd;
    }
}

TEST(GreenwichSiderealTime, EquationOfTheEquinoxesAndRangeOverTheYear) {
    for (double jd = 2449701.5; jd <= 2450101.5; jd += 3.3) {
        for (std::int16_t level : {1, 2}) {
            const double mean = siderealTime(level, jd, 0.0, 0);
            const double apparent = siderealTime(level, jd, 0.0, 1);
            ASSERT_GE(mean, 0.0);
            ASSERT_LT(mean, 24.0);
            ASSERT_GE(apparent, 0.0);
            ASSERT_LT(apparent, 24.0);
            double ee = (apparent - mean) * 3600.0;
            if (ee > 43200.0) ee -= 86400.0;
            if (ee < -43200.0) ee += 86400.0;
            EXPECT_LT(std::fabs(ee), 1.2) << jd;
        }
        // Negative kinds are the mean time, larger ones the apparent time.
        EXPECT_EQ(siderealTime(1, jd, 0.0, -3), siderealTime(1, jd, 0.0, 0));
        EXPECT_EQ(siderealTime(1, jd, 0.0, 5), siderealTime(1, jd, 0.0, 1));
    }
}

}  // namespace
}  // namespace skyledger
