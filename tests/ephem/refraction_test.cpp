#include "ephem/refraction.h"

#include <gtest/gtest.h>

namespace skyledger {
namespace {

struct RefractionCase {
    double altitude;  // degrees, true altitude
    double minutes;   // expected refraction, arcminutes
    double toleranceMinutes;
};

TEST(RefractionAtAltitude, FollowsTheStandardCurveFromZenithToBelowHorizon) {
    const RefractionCase cases[] = {
        {90.0, 0.0, 0.0},       // zenith
        {87.0, 0.0, 0.0},       // cut-off: nothing from 87 degrees up
        {86.99, 0.051, 0.002},  // just below the cut-off the formula applies
        {45.0, 0.99, 0.02},    {30.0, 1.72, 0.02}, {10.0, 5.3, 0.1},
        {4.0, 11.32, 0.05},    {0.0, 29.03, 0.05}, {-1.9, 50.30, 0.05},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.altitude);
        EXPECT_NEAR(refractionAtAltitude(c.altitude) * 60.0, c.minutes, c.toleranceMinutes);
    }
}

TEST(RefractionAtAltitude, GrowsSteadilyTowardTheHorizon) {
    // A cotangent evaluated at the wrong estimate would break the monotone
    // rise from 87 degrees down to the horizon.
    double previous = refractionAtAltitude(87.0);
    for (double h = 86.5; h >= -2.0; h -= 0.5) {
        const double r = refractionAtAltitude(h);
        EXPECT_GT(r, previous) << "at " << h;
        previous = r;
    }
}

TEST(RefractionAtAltitude, IsComputedInSinglePrecision) {
    // The published tables were made with 32-bit reals: the result carries
    // only float resolution, so it is exactly representable as a float.
    const double r = refractionAtAltitude(12.345);
    EXPECT_EQ(r, static_cast<double>(static_cast<float>(r)));
}

}  // namespace
}  // namespace skyledger
