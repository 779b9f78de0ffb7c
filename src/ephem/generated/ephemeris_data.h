#pragma once
#include <cstdint>

namespace skyledger {

// One block of the embedded ephemeris: the X, Y and Z coefficient arrays of
// a series (for a granule series, one set of fullCount coefficients per
// granule, granule 0 first) and the counts summed at full and reduced
// precision.
struct EphemerisSeries {
    const double* x;
    const double* y;
    const double* z;
    std::int16_t fullCount;
    std::int16_t reducedCount;
};

// The constant coefficient tables of the Sun, Moon and planets, fitted to
// JPL DE200 over the covered span (AU, AU/day; J2000.0 equator and equinox;
// TDB). The Moon block is geocentric; all others are barycentric.
struct EphemerisStore {
    double lastJd;
    double firstJd;
    double midJd;
    double halfSpan;
    // Granules of the Earth and Moon series, and the factor that turns a
    // granule half-length into its length.
    std::int16_t granuleCount;
    double granuleFactor;
    // Indexed by body number 0..10.
    EphemerisSeries bodies[11];
    EphemerisSeries earthVelocity;
};

extern const EphemerisStore kEphemerisStore;

}  // namespace skyledger
