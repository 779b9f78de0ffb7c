#pragma once
#include <cstdint>

#include "ephem/generated/ephemeris_data.h"
#include "ephem/message_sink.h"
#include "ephem/vector3.h"

namespace skyledger {

// How the core computes a place. Full precision sums every series term and
// recomputes every rotation; reduced precision (the rise and set,
// navigation, physical and configuration tables) sums shorter series, skips
// the light deflection, stops the light-time iteration after one pass and
// reuses the rotation matrices within a day.
enum class PrecisionLevel : std::int16_t {
    full = 1,
    reduced = 2,
};

// The state of the ephemeris and reduction core: the accuracy mode, the
// store of the edition's year and the three caches (Earth position,
// precession and nutation matrices). One instance lives for the whole run;
// a test makes a fresh one.
struct EarthCache {
    double jd = 0.0;
    PrecisionLevel level = PrecisionLevel::full;
    Vector3 position{};
};

// The matrix of the last computed precession, for the epochs it was computed
// for. It starts as the identity, which is the precession between the two
// initial epochs, so a reuse of the initial cache is still a true rotation.
struct PrecessionCache {
    double epoch1 = 0.0;
    double epoch2 = 0.0;
    double matrix[3][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
};

// The nutation matrix of the last computed date, written at every
// computation. Reduced precision reuses it within a day; full precision
// only for the same date, and only a matrix of the full series.
struct NutationCache {
    double jd = 0.0;
    double matrix[3][3] = {};
    bool fullSeries = false;
};

// The Chebyshev polynomial values T_k(t) of the last whole-span time and of
// the last granule time the ephemeris summed a series at, as far as they
// were computed (count 0: none). The series of one date (the Earth's
// velocity, the Sun, the body) share them across evaluations; the values
// depend on t alone, so any reuse gives the bits of a fresh computation.
struct ChebyshevValues {
    static constexpr int kCapacity = 256;
    double t = 0.0;
    int count = 0;
    double value[kCapacity + 2];
};

// Two whole-span times are kept, so that the light-time passes of a body
// do not push out the date's own values, which the next body of a table
// line needs again: the slot of the time the Earth's velocity was last
// summed at (the date of the places) is kept while other times come and go
// in the other one.
struct ChebyshevCache {
    ChebyshevValues span[2];
    int lastSpan = 0;   // the slot used last
    int dateSpan = -1;  // the slot of the Earth's velocity, -1 none
    ChebyshevValues granule;
};

// The Earth's barycentric velocity of the last evaluation that summed it,
// served again only for the very same date and level (the same sums).
struct EarthVelocityCache {
    bool held = false;
    double jd = 0.0;
    PrecisionLevel level = PrecisionLevel::full;
    Vector3 velocity{};
};

struct ReductionContext {
    PrecisionLevel precisionLevel = PrecisionLevel::full;
    // The coefficient store every evaluation reads: the edition's, set once
    // before the first evaluation (the Earth cache does not tell stores
    // apart); never null.
    const EphemerisStore* store = &kEphemerisStore;
    EarthCache earth;
    PrecessionCache precession;
    NutationCache nutation;
    ChebyshevCache chebyshev;
    EarthVelocityCache earthVelocity;
    // Receives the range messages of the ephemeris; may be null (silent).
    MessageSink* sink = nullptr;
};

}  // namespace skyledger
