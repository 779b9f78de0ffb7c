/*
 * Finds the refraction by estimating the apparent altitude in up to two passes, then applying the
 * cotangent formula to it.
 */
#include "ephem/refraction.h"

#include <cmath>

#include "timeangle/constants.h"

namespace skyledger {

double refractionAtAltitude(double altitude) {
    constexpr float kDegToRad = static_cast<float>(kRadiansPerDegree);
    constexpr float kMinutesPerDegree = static_cast<float>(kArcminPerDegree);
    const float h = static_cast<float>(altitude);
    float x = h;
    float minutes = 0.0f;
    if (x < 4.0f) {
        minutes = 32.5f - 6.5f * x;
        x = h + minutes / kMinutesPerDegree;
    }
    if (x < 16.0f) {
        // The reciprocal of the angle stands in for its cotangent; from altitude 0 the minutes run
        // 32.5, 28.4, then 29.0.
        minutes = 1.0f / ((x + 7.31f / (x + 4.4f)) * kDegToRad);
        x = h + minutes / kMinutesPerDegree;
    }
    if (x < 87.0f) {
        minutes = 1.0f / std::tan((x + 7.31f / (x + 4.4f)) * kDegToRad);
    }
    return static_cast<double>(minutes / kMinutesPerDegree);
}

}  // namespace skyledger
