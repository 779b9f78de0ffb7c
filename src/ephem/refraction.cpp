#include "ephem/refraction.h"

#include <cmath>

namespace skyledger {

double refractionAtAltitude(double altitude) {
    constexpr float kDegToRad = static_cast<float>(3.14159265358979323846 / 180.0);
    const float h = static_cast<float>(altitude);
    float x = h;
    float minutes = 0.0f;
    if (x < 4.0f) {
        minutes = 32.5f - 6.5f * x;
        x = h + minutes / 60.0f;
    }
    if (x < 16.0f) {
        minutes = 1.0f / ((x + 7.31f / (x + 4.4f)) * kDegToRad);
        x = h + minutes / 60.0f;
    }
    if (x < 87.0f) {
        minutes = 1.0f / std::tan((x + 7.31f / (x + 4.4f)) * kDegToRad);
    }
    return static_cast<double>(minutes / 60.0f);
}

}  // namespace skyledger
