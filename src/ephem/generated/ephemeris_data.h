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

// The constant coefficient tables of the Sun, Moon and planets of one year,
// fitted to JPL DE200 over the covered span (AU, AU/day; J2000.0 equator and
// equinox; TDB). The Moon block is geocentric; all others are barycentric.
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

// The years that have a store. The store of year Y spans the 400 days from
// 0h TDB on December 15 of Y - 1, with the same series and counts every year.
inline constexpr int kFirstStoreYear = 1960;
inline constexpr int kLastStoreYear = 2059;

// Every year's store, the store of kFirstStoreYear first.
extern const EphemerisStore* const kEphemerisStores[kLastStoreYear - kFirstStoreYear + 1];

// The store of the 1995 almanac: the one a fresh ReductionContext reads.
extern const EphemerisStore kEphemerisStore1995;
inline constexpr const EphemerisStore& kEphemerisStore = kEphemerisStore1995;

}  // namespace skyledger
