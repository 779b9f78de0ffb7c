#pragma once
// A star as a catalog gives it to the reductions.

namespace skyledger {

struct CatalogStar {
    double ra = 0.0;              // hours, mean equator and equinox J2000.0
    double dec = 0.0;             // degrees
    double pmRa = 0.0;            // seconds of time per Julian century
    double pmDec = 0.0;           // seconds of arc per Julian century
    double parallax = 0.0;        // seconds of arc
    double radialVelocity = 0.0;  // km/s, positive receding
    double magnitude = 0.0;       // visual
};

}  // namespace skyledger
