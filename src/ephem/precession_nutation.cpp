#include "ephem/precession_nutation.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "ephem/processor.h"
#include "ephem/remainder.h"
#include "ephem/sine_cosine.h"
#include "ephem/single_sine_cosine.h"
#include "ephem/vectors.h"

namespace skyledger {
namespace {

// One term of the 1980 IAU nutation series: the multipliers of l, l', F, D
// and Omega, then the longitude (sine) and obliquity (cosine) coefficients
// with their rates per Julian century, in units of 0.0001 arcsec. Only the
// first twenty terms have rates; the first four are the reduced series.
struct NutationTerm {
    std::array<std::int8_t, 5> multiplier;
    float longitude;
    float longitudeRate;
    float obliquity;
    float obliquityRate;
};

constexpr std::size_t kNutationTerms = 106;
constexpr std::size_t kReducedNutationTerms = 4;
constexpr std::size_t kRatedTerms = 20;

constexpr std::array<NutationTerm, kNutationTerms> NutationSeries{{
    {{0, 0, 0, 0, 1}, -171996.0f, -174.2f, 92025.0f, 8.9f},  // 1
    {{0, 0, 2, -2, 2}, -13187.0f, -1.6f, 5736.0f, -3.1f},    // 2
    {{0, 0, 2, 0, 2}, -2274.0f, -0.2f, 977.0f, -0.5f},       // 3
    {{0, 0, 0, 0, 2}, 2062.0f, 0.2f, -895.0f, 0.5f},         // 4
    {{0, 1, 0, 0, 0}, 1426.0f, -3.4f, 54.0f, -0.1f},         // 5
    {{1, 0, 0, 0, 0}, 712.0f, 0.1f, -7.0f, 0.0f},            // 6
    {{0, 1, 2, -2, 2}, -517.0f, 1.2f, 224.0f, -0.6f},        // 7
    {{0, 0, 2, 0, 1}, -386.0f, -0.4f, 200.0f, 0.0f},         // 8
    {{1, 0, 2, 0, 2}, -301.0f, 0.0f, 129.0f, -0.1f},         // 9
    {{0, -1, 2, -2, 2}, 217.0f, -0.5f, -95.0f, 0.3f},        // 10
    {{1, 0, 0, -2, 0}, -158.0f, 0.0f, -1.0f, 0.0f},          // 11
    {{0, 0, 2, -2, 1}, 129.0f, 0.1f, -70.0f, 0.0f},          // 12
    {{-1, 0, 2, 0, 2}, 123.0f, 0.0f, -53.0f, 0.0f},          // 13
    {{1, 0, 0, 0, 1}, 63.0f, 0.1f, -33.0f, 0.0f},            // 14
    {{0, 0, 0, 2, 0}, 63.0f, 0.0f, -2.0f, 0.0f},             // 15
    {{-1, 0, 2, 2, 2}, -59.0f, 0.0f, 26.0f, 0.0f},           // 16
    {{-1, 0, 0, 0, 1}, -58.0f, -0.1f, 32.0f, 0.0f},          // 17
    {{0, 2, 0, 0, 0}, 17.0f, -0.1f, 0.0f, 0.0f},             // 18
    {{0, 2, 2, -2, 2}, -16.0f, 0.1f, 7.0f, 0.0f},            // 19
    {{-2, 0, 2, 0, 1}, 46.0f, 0.0f, -24.0f, 0.0f},           // 20
    {{0, 0, 2, 2, 2}, -38.0f, 0.0f, 16.0f, 0.0f},            // 21
    {{1, 0, 2, 0, 1}, -51.0f, 0.0f, 27.0f, 0.0f},            // 22
    {{2, 0, 0, -2, 0}, 48.0f, 0.0f, 1.0f, 0.0f},             // 23
    {{2, 0, 2, 0, 2}, -31.0f, 0.0f, 13.0f, 0.0f},            // 24
    {{2, 0, 0, 0, 0}, 29.0f, 0.0f, -1.0f, 0.0f},             // 25
    {{1, 0, 2, -2, 2}, 29.0f, 0.0f, -12.0f, 0.0f},           // 26
    {{0, 0, 2, 0, 0}, 26.0f, 0.0f, -1.0f, 0.0f},             // 27
    {{0, 0, 2, -2, 0}, -22.0f, 0.0f, 0.0f, 0.0f},            // 28
    {{-1, 0, 2, 0, 1}, 21.0f, 0.0f, -10.0f, 0.0f},           // 29
    {{-1, 0, 0, 2, 1}, 16.0f, 0.0f, -8.0f, 0.0f},            // 30
    {{0, 1, 0, 0, 1}, -15.0f, 0.0f, 9.0f, 0.0f},             // 31
    {{1, 0, 0, -2, 1}, -13.0f, 0.0f, 7.0f, 0.0f},            // 32
    {{0, -1, 0, 0, 1}, -12.0f, 0.0f, 6.0f, 0.0f},            // 33
    {{2, 0, -2, 0, 0}, 11.0f, 0.0f, 0.0f, 0.0f},             // 34
    {{-1, 0, 2, 2, 1}, -10.0f, 0.0f, 5.0f, 0.0f},            // 35
    {{1, 0, 2, 2, 2}, -8.0f, 0.0f, 3.0f, 0.0f},              // 36
    {{0, -1, 2, 0, 2}, -7.0f, 0.0f, 3.0f, 0.0f},             // 37
    {{0, 0, 2, 2, 1}, -7.0f, 0.0f, 3.0f, 0.0f},              // 38
    {{1, 1, 0, -2, 0}, -7.0f, 0.0f, 0.0f, 0.0f},             // 39
    {{0, 1, 2, 0, 2}, 7.0f, 0.0f, -3.0f, 0.0f},              // 40
    {{-2, 0, 0, 2, 1}, -6.0f, 0.0f, 3.0f, 0.0f},             // 41
    {{0, 0, 0, 2, 1}, -6.0f, 0.0f, 3.0f, 0.0f},              // 42
    {{2, 0, 2, -2, 2}, 6.0f, 0.0f, -3.0f, 0.0f},             // 43
    {{1, 0, 0, 2, 0}, 6.0f, 0.0f, 0.0f, 0.0f},               // 44
    {{1, 0, 2, -2, 1}, 6.0f, 0.0f, -3.0f, 0.0f},             // 45
    {{0, 0, 0, -2, 1}, -5.0f, 0.0f, 3.0f, 0.0f},             // 46
    {{0, -1, 2, -2, 1}, -5.0f, 0.0f, 3.0f, 0.0f},            // 47
    {{2, 0, 2, 0, 1}, -5.0f, 0.0f, 3.0f, 0.0f},              // 48
    {{1, -1, 0, 0, 0}, 5.0f, 0.0f, 0.0f, 0.0f},              // 49
    {{1, 0, 0, -1, 0}, -4.0f, 0.0f, 0.0f, 0.0f},             // 50
    {{0, 0, 0, 1, 0}, -4.0f, 0.0f, 0.0f, 0.0f},              // 51
    {{0, 1, 0, -2, 0}, -4.0f, 0.0f, 0.0f, 0.0f},             // 52
    {{1, 0, -2, 0, 0}, 4.0f, 0.0f, 0.0f, 0.0f},              // 53
    {{2, 0, 0, -2, 1}, 4.0f, 0.0f, -2.0f, 0.0f},             // 54
    {{0, 1, 2, -2, 1}, 4.0f, 0.0f, -2.0f, 0.0f},             // 55
    {{1, 1, 0, 0, 0}, -3.0f, 0.0f, 0.0f, 0.0f},              // 56
    {{1, -1, 0, -1, 0}, -3.0f, 0.0f, 0.0f, 0.0f},            // 57
    {{-1, -1, 2, 2, 2}, -3.0f, 0.0f, 1.0f, 0.0f},            // 58
    {{0, -1, 2, 2, 2}, -3.0f, 0.0f, 1.0f, 0.0f},             // 59
    {{1, -1, 2, 0, 2}, -3.0f, 0.0f, 1.0f, 0.0f},             // 60
    {{3, 0, 2, 0, 2}, -3.0f, 0.0f, 1.0f, 0.0f},              // 61
    {{-2, 0, 2, 0, 2}, -3.0f, 0.0f, 1.0f, 0.0f},             // 62
    {{1, 0, 2, 0, 0}, 3.0f, 0.0f, 0.0f, 0.0f},               // 63
    {{-1, 0, 2, 4, 2}, -2.0f, 0.0f, 1.0f, 0.0f},             // 64
    {{1, 0, 0, 0, 2}, -2.0f, 0.0f, 1.0f, 0.0f},              // 65
    {{-1, 0, 2, -2, 1}, -2.0f, 0.0f, 1.0f, 0.0f},            // 66
    {{0, -2, 2, -2, 1}, -2.0f, 0.0f, 1.0f, 0.0f},            // 67
    {{-2, 0, 0, 0, 1}, -2.0f, 0.0f, 1.0f, 0.0f},             // 68
    {{2, 0, 0, 0, 1}, 2.0f, 0.0f, -1.0f, 0.0f},              // 69
    {{3, 0, 0, 0, 0}, 2.0f, 0.0f, 0.0f, 0.0f},               // 70
    {{1, 1, 2, 0, 2}, 2.0f, 0.0f, -1.0f, 0.0f},              // 71
    {{0, 0, 2, 1, 2}, 2.0f, 0.0f, -1.0f, 0.0f},              // 72
    {{1, 0, 0, 2, 1}, -1.0f, 0.0f, 0.0f, 0.0f},              // 73
    {{1, 0, 2, 2, 1}, -1.0f, 0.0f, 1.0f, 0.0f},              // 74
    {{1, 1, 0, -2, 1}, -1.0f, 0.0f, 0.0f, 0.0f},             // 75
    {{0, 1, 0, 2, 0}, -1.0f, 0.0f, 0.0f, 0.0f},              // 76
    {{0, 1, 2, -2, 0}, -1.0f, 0.0f, 0.0f, 0.0f},             // 77
    {{0, 1, -2, 2, 0}, -1.0f, 0.0f, 0.0f, 0.0f},             // 78
    {{1, 0, -2, 2, 0}, -1.0f, 0.0f, 0.0f, 0.0f},             // 79
    {{1, 0, -2, -2, 0}, -1.0f, 0.0f, 0.0f, 0.0f},            // 80
    {{1, 0, 2, -2, 0}, -1.0f, 0.0f, 0.0f, 0.0f},             // 81
    {{1, 0, 0, -4, 0}, -1.0f, 0.0f, 0.0f, 0.0f},             // 82
    {{2, 0, 0, -4, 0}, -1.0f, 0.0f, 0.0f, 0.0f},             // 83
    {{0, 0, 2, 4, 2}, -1.0f, 0.0f, 0.0f, 0.0f},              // 84
    {{0, 0, 2, -1, 2}, -1.0f, 0.0f, 0.0f, 0.0f},             // 85
    {{-2, 0, 2, 4, 2}, -1.0f, 0.0f, 1.0f, 0.0f},             // 86
    {{2, 0, 2, 2, 2}, -1.0f, 0.0f, 0.0f, 0.0f},              // 87
    {{0, -1, 2, 0, 1}, -1.0f, 0.0f, 0.0f, 0.0f},             // 88
    {{0, 0, -2, 0, 1}, -1.0f, 0.0f, 0.0f, 0.0f},             // 89
    {{0, 0, 4, -2, 2}, 1.0f, 0.0f, 0.0f, 0.0f},              // 90
    {{0, 1, 0, 0, 2}, 1.0f, 0.0f, 0.0f, 0.0f},               // 91
    {{1, 1, 2, -2, 2}, 1.0f, 0.0f, -1.0f, 0.0f},             // 92
    {{3, 0, 2, -2, 2}, 1.0f, 0.0f, 0.0f, 0.0f},              // 93
    {{-2, 0, 2, 2, 2}, 1.0f, 0.0f, -1.0f, 0.0f},             // 94
    {{-1, 0, 0, 0, 2}, 1.0f, 0.0f, -1.0f, 0.0f},             // 95
    {{0, 0, -2, 2, 1}, 1.0f, 0.0f, 0.0f, 0.0f},              // 96
    {{0, 1, 2, 0, 1}, 1.0f, 0.0f, 0.0f, 0.0f},               // 97
    {{-1, 0, 4, 0, 2}, 1.0f, 0.0f, 0.0f, 0.0f},              // 98
    {{2, 1, 0, -2, 0}, 1.0f, 0.0f, 0.0f, 0.0f},              // 99
    {{2, 0, 0, 2, 0}, 1.0f, 0.0f, 0.0f, 0.0f},               // 100
    {{2, 0, 2, -2, 1}, 1.0f, 0.0f, -1.0f, 0.0f},             // 101
    {{2, 0, -2, 0, 1}, 1.0f, 0.0f, 0.0f, 0.0f},              // 102
    {{1, -1, 0, -2, 0}, 1.0f, 0.0f, 0.0f, 0.0f},             // 103
    {{-1, 0, 0, 1, 1}, 1.0f, 0.0f, 0.0f, 0.0f},              // 104
    {{-1, -1, 0, 2, 1}, 1.0f, 0.0f, 0.0f, 0.0f},             // 105
    {{0, 1, 0, 1, 0}, 1.0f, 0.0f, 0.0f, 0.0f},               // 106
}};

// Cosines and sines of the multiples -4..4 of one argument, built from the
// cosine and sine of the argument alone (single precision).
struct Multiples {
    std::array<float, 9> c;
    std::array<float, 9> s;
    Multiples() = default;  // for the wide path, which writes every entry itself
    void set(int m, float cm, float sm) {
        c[static_cast<std::size_t>(m + 4)] = cm;
        s[static_cast<std::size_t>(m + 4)] = sm;
        c[static_cast<std::size_t>(4 - m)] = cm;
        s[static_cast<std::size_t>(4 - m)] = -sm;
    }
    Multiples(float ca, float sa) {
        set(0, 1.0f, 0.0f);
        set(1, ca, sa);
        set(2, 1.0f - 2.0f * sa * sa, 2.0f * sa * ca);
        set(3, (4.0f * ca * ca - 3.0f) * ca, (3.0f - 4.0f * sa * sa) * sa);
        set(4, 8.0f * ca * ca * ca * ca - 8.0f * ca * ca + 1.0f, 4.0f * sa * ca * (1.0f - 2.0f * sa * sa));
    }
};

// One fundamental argument in radians: the constant and the polynomial in
// arcsec, plus the whole revolutions of the rate as the fraction of
// (revolutions x t), reduced to one revolution keeping its sign.
double fundamentalArgument(double t, double constant, double revolutions, double rate, double t2coef, double t3coef) {
    const double arcsec =
        ((t3coef * t + t2coef) * t + rate) * t + constant + remainderKeepingSign(revolutions * t, 1.0) * kArcsecPerTurn;
    return remainderKeepingSign(arcsec, kArcsecPerTurn) / arcsecPerRadian;
}

using Arguments = std::array<Multiples, 5>;

// The arguments of the full series at t (with the fundamental arguments,
// further down).
Arguments argumentsAt(double t, bool wide);

// The cosine and sine of the argument sum of term K (the complex product of
// its nonzero multiples, taken in the order l, l', F, D, Omega, as a loop
// over them would), times the term's coefficients. Everything that depends
// on the term's multipliers is settled when compiling, so no branch is left
// for the processor to guess.
template <std::size_t K, std::size_t A>
void multiplyIn(const Arguments& args, float& c, float& s, bool& started) {
    constexpr int m = NutationSeries[K].multiplier[A];
    if constexpr (m != 0) {
        constexpr auto index = static_cast<std::size_t>(m + 4);
        const float cm = args[A].c[index];
        const float sm = args[A].s[index];
        if (!started) {
            c = cm;  // (1, 0) times (cm, sm), which is exact
            s = sm;
            started = true;
        } else {
            const float c2 = c * cm - s * sm;
            s = c * sm + s * cm;
            c = c2;
        }
    }
}

// The partial sums: each term goes to one of kLanes sums, and the sums are
// added up in a fixed order at the end. They may differ from one running sum
// in the last bits only, some 1e-15 arcsec, and are the same whichever way
// the terms are computed below.
constexpr std::size_t kLanes = 8;
constexpr std::size_t kArguments = 5;

struct SeriesSums {
    double psi[kLanes] = {};
    double eps[kLanes] = {};

    static double total(const double (&lane)[kLanes]) {
        return ((lane[0] + lane[1]) + (lane[2] + lane[3])) + ((lane[4] + lane[5]) + (lane[6] + lane[7]));
    }
};

// Whether term K adds anything to the obliquity: a zero coefficient (and
// rate) gives a product of zero, which leaves a sum as it is.
template <std::size_t K>
constexpr bool hasObliquity() {
    constexpr NutationTerm term = NutationSeries[K];
    return term.obliquity != 0.0f || (K < kRatedTerms && term.obliquityRate != 0.0f);
}

// Term K added to the partial sums of lane Lane.
template <std::size_t K, std::size_t Lane>
void addTerm(const Arguments& args, float tf, SeriesSums& sums) {
    float c = 1.0f;
    float s = 0.0f;
    bool started = false;
    multiplyIn<K, 0>(args, c, s, started);
    multiplyIn<K, 1>(args, c, s, started);
    multiplyIn<K, 2>(args, c, s, started);
    multiplyIn<K, 3>(args, c, s, started);
    multiplyIn<K, 4>(args, c, s, started);
    constexpr NutationTerm term = NutationSeries[K];
    float longitude = term.longitude;
    float obliquity = term.obliquity;
    if constexpr (K < kRatedTerms) {
        longitude += term.longitudeRate * tf;
        obliquity += term.obliquityRate * tf;
    }
    sums.psi[Lane] += static_cast<double>(longitude * s);
    if constexpr (hasObliquity<K>()) sums.eps[Lane] += static_cast<double>(obliquity * c);
}

template <std::size_t N, std::size_t... I>
void sumTerms(const Arguments& args, float tf, SeriesSums& sums, std::index_sequence<I...>) {
    (addTerm<N - 1 - I, (N - 1 - I) % kLanes>(args, tf, sums), ...);
}

// The first N terms, one after the other from the last (smallest first),
// term K in lane K % kLanes: the reduced series.
template <std::size_t N>
void sumSeriesByTerm(const Arguments& args, float tf, double& sumPsi, double& sumEps) {
    SeriesSums sums;
    sumTerms<N>(args, tf, sums, std::make_index_sequence<N>{});
    sumPsi = SeriesSums::total(sums.psi);
    sumEps = SeriesSums::total(sums.eps);
}

// The full series goes in blocks of kLanes terms, one term to a lane, so
// that eight terms are computed at a time in the lanes of the AVX2 registers
// (sumFullSeriesWide) and term by term in the same lanes and order elsewhere
// (sumFullSeriesByTerm). Each lane does exactly the single-precision steps of
// its term: a block takes the products of the arguments that some of its
// lanes have a multiple of, in the order l, l', F, D, Omega, and a lane
// without a multiple of one of them multiplies by (1, 0), which changes no
// bit. So the terms are grouped by the arguments they have: the fewer
// arguments a block has, the fewer permutations and products it takes.
//
// Each argument's cosines and sines are read from eight consecutive
// multiples of its Multiples (which hold -4..4): -3..4, or -4..3 in a block
// with a multiple -4. So no block may hold both -4 and 4 of an argument.
constexpr int kLowestMultiple = -4;
constexpr int kHighestMultiple = 4;
constexpr std::size_t kTableLanes = 8;
constexpr int kLowestTable = kHighestMultiple + 1 - static_cast<int>(kTableLanes);  // -3..4
static_assert(kHighestMultiple - kLowestMultiple == static_cast<int>(kTableLanes));

// The cost of a block in vector operations, counted from sumBlockWide: per
// argument the load of its lane indices and two permutations; per complex
// product four multiplications and two additions, half of that for the last
// product of a block without obliquity (only the sine is wanted); per angle
// (longitude, and obliquity if any lane has it) the multiplication by the
// coefficients, a store, two conversions to double and two additions; two
// more (multiplication and addition) per rate.
constexpr int kArgumentCost = 3;
constexpr int kProductCost = 6;
constexpr int kSineProductCost = 3;
constexpr int kAngleCost = 6;
constexpr int kRateCost = 2;

constexpr bool multipliersWithinMultiples() {
    for (const NutationTerm& term : NutationSeries) {
        for (const std::int8_t m : term.multiplier) {
            if (m < kLowestMultiple || m > kHighestMultiple) return false;
        }
    }
    return true;
}
static_assert(multipliersWithinMultiples());

// What each term needs, gathered once for the grouping below: bit a of a
// mask stands for argument a.
struct TermShape {
    unsigned arguments = 0;      // the arguments it has a multiple of
    unsigned lowest = 0;         // those of multiple kLowestMultiple
    unsigned highest = 0;        // those of multiple kHighestMultiple
    bool obliquity = false;      // adds to the obliquity (a coefficient or rate)
    bool longitudeRate = false;  // has a rate in longitude
    bool obliquityRate = false;  // has a rate in obliquity
};

constexpr std::array<TermShape, kNutationTerms> termShapes() {
    std::array<TermShape, kNutationTerms> shapes{};
    for (std::size_t k = 0; k < kNutationTerms; ++k) {
        const NutationTerm& term = NutationSeries[k];
        TermShape& shape = shapes[k];
        for (std::size_t a = 0; a < kArguments; ++a) {
            const int m = term.multiplier[a];
            if (m != 0) shape.arguments |= 1u << a;
            if (m == kLowestMultiple) shape.lowest |= 1u << a;
            if (m == kHighestMultiple) shape.highest |= 1u << a;
        }
        const bool rated = k < kRatedTerms;
        shape.longitudeRate = rated && term.longitudeRate != 0.0f;
        shape.obliquityRate = rated && term.obliquityRate != 0.0f;
        shape.obliquity = term.obliquity != 0.0f || shape.obliquityRate;
    }
    return shapes;
}

constexpr std::array<TermShape, kNutationTerms> kTermShapes = termShapes();

// What the terms of one block need: the masks and flags of all its terms.
struct BlockNeeds {
    TermShape all;
    std::size_t terms = 0;

    constexpr bool admits(const TermShape& shape) const {
        return terms < kLanes && (all.lowest & shape.highest) == 0 && (all.highest & shape.lowest) == 0;
    }

    constexpr void add(const TermShape& shape) {
        all.arguments |= shape.arguments;
        all.lowest |= shape.lowest;
        all.highest |= shape.highest;
        all.obliquity = all.obliquity || shape.obliquity;
        all.longitudeRate = all.longitudeRate || shape.longitudeRate;
        all.obliquityRate = all.obliquityRate || shape.obliquityRate;
        ++terms;
    }

    constexpr int cost() const {
        const int arguments = std::popcount(all.arguments);
        const int products = arguments > 0 ? arguments - 1 : 0;
        int total = kArgumentCost * arguments + kProductCost * products + kAngleCost;
        if (products > 0 && !all.obliquity) total -= kProductCost - kSineProductCost;
        if (all.obliquity) total += kAngleCost;
        if (all.longitudeRate) total += kRateCost;
        if (all.obliquityRate) total += kRateCost;
        return total;
    }
};

// The terms in the order the blocks take them when they may: those of more
// arguments first, as fewer blocks can hold them, then those without
// obliquity, so that whole blocks may do without it, then in the series'
// order.
constexpr bool takenBefore(std::size_t j, std::size_t k) {
    const TermShape& a = kTermShapes[j];
    const TermShape& b = kTermShapes[k];
    if (std::popcount(a.arguments) != std::popcount(b.arguments)) {
        return std::popcount(a.arguments) > std::popcount(b.arguments);
    }
    if (a.obliquity != b.obliquity) return !a.obliquity;
    return j < k;
}

constexpr std::array<std::size_t, kNutationTerms> preferenceOrder() {
    std::array<std::size_t, kNutationTerms> order{};
    for (std::size_t k = 0; k < kNutationTerms; ++k) {
        std::size_t i = k;
        for (; i > 0 && takenBefore(k, order[i - 1]); --i) order[i] = order[i - 1];
        order[i] = k;
    }
    return order;
}

constexpr std::array<std::size_t, kNutationTerms> kPreferenceOrder = preferenceOrder();

constexpr int kEmptyLane = -1;

struct Grouping {
    std::array<std::array<int, kLanes>, kNutationTerms> term{};  // the term of each lane, or kEmptyLane
    std::size_t blocks = 0;
};

// The terms not yet placed, in the order of preference.
struct TermsLeft {
    std::array<std::size_t, kNutationTerms> term = kPreferenceOrder;
    std::size_t count = kNutationTerms;
};

// What a block of up to kLanes of the terms left would need, taking those
// whose arguments are among `allowed` in the order of preference.
constexpr BlockNeeds fillBlock(unsigned allowed, const TermsLeft& left) {
    BlockNeeds needs;
    for (std::size_t i = 0; i < left.count; ++i) {
        const TermShape& shape = kTermShapes[left.term[i]];
        if ((shape.arguments & ~allowed) != 0 || !needs.admits(shape)) continue;
        needs.add(shape);
        if (needs.terms == kLanes) break;
    }
    return needs;
}

// The same block placed in `lanes`, its terms taken from those left.
constexpr void placeBlock(unsigned allowed, TermsLeft& left, std::array<int, kLanes>& lanes) {
    BlockNeeds needs;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < left.count; ++i) {
        const std::size_t k = left.term[i];
        const TermShape& shape = kTermShapes[k];
        if ((shape.arguments & ~allowed) == 0 && needs.admits(shape)) {
            lanes[needs.terms] = static_cast<int>(k);
            needs.add(shape);
        } else {
            left.term[kept++] = k;
        }
    }
    left.count = kept;
}

// The blocks as a greedy cover: each round takes, of every set of arguments,
// the one whose block holds the most terms for its cost, until every term
// has its lane.
constexpr Grouping groupTerms() {
    TermsLeft left;
    Grouping grouping;
    for (auto& lanes : grouping.term) lanes.fill(kEmptyLane);
    while (left.count > 0) {
        unsigned bestSet = 0;
        BlockNeeds best;
        for (unsigned set = 1; set < (1u << kArguments); ++set) {
            const BlockNeeds needs = fillBlock(set, left);
            if (needs.terms == 0) continue;
            const auto terms = static_cast<int>(needs.terms);
            const auto bestTerms = static_cast<int>(best.terms);
            if (bestSet == 0 || terms * best.cost() > bestTerms * needs.cost()) {
                bestSet = set;
                best = needs;
            }
        }
        placeBlock(bestSet, left, grouping.term[grouping.blocks]);
        ++grouping.blocks;
    }
    return grouping;
}

constexpr Grouping kGrouping = groupTerms();
constexpr std::size_t kBlocks = kGrouping.blocks;

// One block as the wide path reads it: per argument the first multiple of
// its table and each lane's index into that table, then the coefficients
// (zero in an empty lane).
struct TermBlock {
    BlockNeeds needs;
    std::array<int, kLanes> term{};
    std::array<int, kArguments> firstMultiple{};
    alignas(32) std::int32_t index[kArguments][kLanes] = {};
    alignas(32) float longitude[kLanes] = {};
    alignas(32) float longitudeRate[kLanes] = {};
    alignas(32) float obliquity[kLanes] = {};
    alignas(32) float obliquityRate[kLanes] = {};

    constexpr bool uses(std::size_t a) const { return (needs.all.arguments & (1u << a)) != 0; }
    constexpr std::size_t firstArgument() const {
        return static_cast<std::size_t>(std::countr_zero(needs.all.arguments));
    }
};

constexpr TermBlock makeBlock(std::size_t b) {
    TermBlock block;
    block.term = kGrouping.term[b];
    for (const int k : block.term) {
        if (k != kEmptyLane) block.needs.add(kTermShapes[static_cast<std::size_t>(k)]);
    }
    for (std::size_t a = 0; a < kArguments; ++a) {
        block.firstMultiple[a] = (block.needs.all.lowest & (1u << a)) != 0 ? kLowestMultiple : kLowestTable;
    }
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
        const int k = block.term[lane];
        for (std::size_t a = 0; a < kArguments; ++a) {
            const int m = k == kEmptyLane ? 0 : NutationSeries[static_cast<std::size_t>(k)].multiplier[a];
            block.index[a][lane] = m - block.firstMultiple[a];
        }
        if (k == kEmptyLane) continue;
        const NutationTerm& term = NutationSeries[static_cast<std::size_t>(k)];
        const bool rated = static_cast<std::size_t>(k) < kRatedTerms;
        block.longitude[lane] = term.longitude;
        block.obliquity[lane] = term.obliquity;
        block.longitudeRate[lane] = rated ? term.longitudeRate : 0.0f;
        block.obliquityRate[lane] = rated ? term.obliquityRate : 0.0f;
    }
    return block;
}

constexpr std::array<TermBlock, kBlocks> makeBlocks() {
    std::array<TermBlock, kBlocks> blocks{};
    for (std::size_t b = 0; b < kBlocks; ++b) blocks[b] = makeBlock(b);
    return blocks;
}

constexpr std::array<TermBlock, kBlocks> kTermBlocks = makeBlocks();

// Every term has exactly one lane, and every lane's multiples lie in the
// tables of its block.
constexpr bool everyTermOnce() {
    std::array<int, kNutationTerms> seen{};
    for (const TermBlock& block : kTermBlocks) {
        for (const int k : block.term) {
            if (k != kEmptyLane) ++seen[static_cast<std::size_t>(k)];
        }
        for (std::size_t a = 0; a < kArguments; ++a) {
            for (const std::int32_t i : block.index[a]) {
                if (i < 0 || i >= static_cast<int>(kTableLanes)) return false;
            }
        }
    }
    for (const int n : seen) {
        if (n != 1) return false;
    }
    return true;
}
static_assert(everyTermOnce());

// The full series term by term, block after block and lane after lane: the
// same lanes in the same order as the wide path, so the same sums.
template <std::size_t Slot>
void addSlot(const Arguments& args, float tf, SeriesSums& sums) {
    constexpr int k = kTermBlocks[Slot / kLanes].term[Slot % kLanes];
    if constexpr (k != kEmptyLane) addTerm<static_cast<std::size_t>(k), Slot % kLanes>(args, tf, sums);
}

template <std::size_t... Slot>
void sumSlots(const Arguments& args, float tf, SeriesSums& sums, std::index_sequence<Slot...>) {
    (addSlot<Slot>(args, tf, sums), ...);
}

void sumFullSeriesByTerm(const Arguments& args, float tf, double& sumPsi, double& sumEps) {
    SeriesSums sums;
    sumSlots(args, tf, sums, std::make_index_sequence<kBlocks * kLanes>{});
    sumPsi = SeriesSums::total(sums.psi);
    sumEps = SeriesSums::total(sums.eps);
}

// The two angles as they are returned, in two registers: the empty asm
// statement keeps the compiler from pairing them in one register and
// parting them again through memory, a store and two loads the caller's
// next steps would wait on.
inline NutationAngles inRegisters(double longitude, double obliquity) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    asm("" : "+x"(longitude), "+x"(obliquity));
#endif
    return {longitude, obliquity};
}

// The series' sums are in units of 0.0001 arcsec.
constexpr double kArcsecPerSeriesUnit = 0.0001;

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define SKYLEDGER_WIDE_NUTATION 1

// The table of eight consecutive multiples from First on (-3 or -4) of one
// row of Multiples (cosines or sines of -4..4), read as the rows of four
// either side of the zero multiple and the zero multiple itself, the pieces
// the arguments are written in: a load spanning several of those writes
// would wait for them to reach the cache.
template <int First>
__attribute__((target("avx2"), always_inline)) inline __m256 tableOfMultiples(const std::array<float, 9>& row) {
    static_assert(First == kLowestTable || First == kLowestMultiple);
    const __m128i below = _mm_castps_si128(_mm_loadu_ps(row.data()));      // -4..-1
    const __m128i above = _mm_castps_si128(_mm_loadu_ps(row.data() + 5));  // 1..4
    const __m128i zero = _mm_castps_si128(_mm_broadcast_ss(row.data() + 4));
    if constexpr (First == kLowestTable) {
        const __m128 threeBelow = _mm_castsi128_ps(_mm_alignr_epi8(zero, below, 4));  // -3..0
        return _mm256_set_m128(_mm_castsi128_ps(above), threeBelow);
    } else {
        const __m128 threeAbove = _mm_castsi128_ps(_mm_alignr_epi8(above, zero, 12));  // 0..3
        return _mm256_set_m128(threeAbove, _mm_castsi128_ps(below));
    }
}

// Argument A's step of block B's products: the lanes' multiples picked from
// the table by a permutation, the first argument of the block starting the
// products as (1, 0) times it would.
template <std::size_t B, std::size_t A>
__attribute__((target("avx2"), always_inline)) inline void multiplyInBlock(const Arguments& args, __m256& c,
                                                                           __m256& s) {
    constexpr const TermBlock& block = kTermBlocks[B];
    if constexpr (block.uses(A)) {
        constexpr int first = block.firstMultiple[A];
        const __m256i index = _mm256_load_si256(reinterpret_cast<const __m256i*>(block.index[A]));
        const __m256 cm = _mm256_permutevar8x32_ps(tableOfMultiples<first>(args[A].c), index);
        const __m256 sm = _mm256_permutevar8x32_ps(tableOfMultiples<first>(args[A].s), index);
        if constexpr (A == block.firstArgument()) {
            c = cm;
            s = sm;
        } else {
            const __m256 c2 = _mm256_sub_ps(_mm256_mul_ps(c, cm), _mm256_mul_ps(s, sm));
            s = _mm256_add_ps(_mm256_mul_ps(c, sm), _mm256_mul_ps(s, cm));
            c = c2;
        }
    }
}

// Eight single-precision products added to the partial sums of their lanes
// (the lower four, the upper four). They go through memory: the processor
// converts four floats read from memory to double at about twice the rate
// it converts them from a register, where the upper half has to be
// extracted first. The empty asm statement keeps the compiler from taking
// the register all the same.
__attribute__((target("avx2"), always_inline)) inline void addInDouble(__m256 products, __m256d& low, __m256d& high) {
    alignas(32) float stored[kLanes];
    _mm256_store_ps(stored, products);
    asm("" : "+m"(stored));
    low = _mm256_add_pd(low, _mm256_cvtps_pd(_mm_load_ps(stored)));
    high = _mm256_add_pd(high, _mm256_cvtps_pd(_mm_load_ps(stored + 4)));
    // The sums taken here, block by block: left to itself the compiler
    // keeps every block's doubles aside and adds them all at the end, four
    // chains of fourteen additions the sidereal time then waits on.
    asm("" : "+x"(low), "+x"(high));
}

// Block B added to the partial sums (the lower and upper four lanes of the
// longitude, then of the obliquity). A block without obliquity leaves those
// sums alone (its cosines then go unused and are not computed), a block
// without rates does not add them.
template <std::size_t B>
__attribute__((target("avx2"), always_inline)) inline void sumBlockWide(const Arguments& args, __m256 time,
                                                                        __m256d (&sums)[4]) {
    constexpr const TermBlock& block = kTermBlocks[B];
    __m256 c = _mm256_set1_ps(1.0f);
    __m256 s = _mm256_setzero_ps();
    multiplyInBlock<B, 0>(args, c, s);
    multiplyInBlock<B, 1>(args, c, s);
    multiplyInBlock<B, 2>(args, c, s);
    multiplyInBlock<B, 3>(args, c, s);
    multiplyInBlock<B, 4>(args, c, s);
    __m256 longitude = _mm256_load_ps(block.longitude);
    if constexpr (block.needs.all.longitudeRate) {
        longitude = _mm256_add_ps(longitude, _mm256_mul_ps(_mm256_load_ps(block.longitudeRate), time));
    }
    const __m256 psi = _mm256_mul_ps(longitude, s);
    addInDouble(psi, sums[0], sums[1]);
    if constexpr (block.needs.all.obliquity) {
        __m256 obliquity = _mm256_load_ps(block.obliquity);
        if constexpr (block.needs.all.obliquityRate) {
            obliquity = _mm256_add_ps(obliquity, _mm256_mul_ps(_mm256_load_ps(block.obliquityRate), time));
        }
        const __m256 eps = _mm256_mul_ps(obliquity, c);
        addInDouble(eps, sums[2], sums[3]);
    }
}

template <std::size_t... B>
__attribute__((target("avx2"), always_inline)) inline void sumBlocksWide(const Arguments& args, __m256 time,
                                                                         __m256d (&sums)[4],
                                                                         std::index_sequence<B...>) {
    (sumBlockWide<B>(args, time, sums), ...);
}

// The nutation angles from the partial sums of the full series: each total
// in the order of SeriesSums::total, ((0 + 1) + (2 + 3)) + ((4 + 5) + (6 + 7)),
// from the lower and upper four partial sums, then to seconds of arc, all
// in the registers and handed back in them: the sidereal time's last steps
// wait on these two numbers.
__attribute__((target("avx2"), always_inline)) inline NutationAngles anglesOf(const __m256d (&lanes)[4]) {
    // (0 + 1, 4 + 5, 2 + 3, 6 + 7) of each angle.
    const __m256d psiPairs =
        _mm256_add_pd(_mm256_unpacklo_pd(lanes[0], lanes[1]), _mm256_unpackhi_pd(lanes[0], lanes[1]));
    const __m256d epsPairs =
        _mm256_add_pd(_mm256_unpacklo_pd(lanes[2], lanes[3]), _mm256_unpackhi_pd(lanes[2], lanes[3]));
    // ((0 + 1) + (2 + 3), (4 + 5) + (6 + 7)) of the obliquity, then of the
    // longitude: the obliquity in the lower lane, where it needs no
    // extraction, as the longitude waits on the cosine of the obliquity.
    const __m256d halves = _mm256_add_pd(_mm256_permute2f128_pd(epsPairs, psiPairs, 0x20),
                                         _mm256_permute2f128_pd(epsPairs, psiPairs, 0x31));
    const __m256d totals = _mm256_add_pd(halves, _mm256_permute_pd(halves, 0x5));
    const __m256d angles = _mm256_mul_pd(totals, _mm256_set1_pd(kArcsecPerSeriesUnit));
    return inRegisters(_mm_cvtsd_f64(_mm256_extractf128_pd(angles, 1)), _mm256_cvtsd_f64(angles));
}

// The full series a block at a time, on processors with AVX2. A function
// of its own, so that the compiler sees the arguments' tables as the same
// from block to block and reads each of them once.
__attribute__((target("avx2"), noinline)) NutationAngles sumFullSeriesWide(const Arguments& args, float tf) {
    __m256d lanes[4] = {_mm256_setzero_pd(), _mm256_setzero_pd(), _mm256_setzero_pd(), _mm256_setzero_pd()};
    sumBlocksWide(args, _mm256_set1_ps(tf), lanes, std::make_index_sequence<kBlocks>{});
    return anglesOf(lanes);
}

// The full series at the date t with its arguments in lanes.
__attribute__((target("avx2"))) NutationAngles fullNutationWideAt(double t) {
    return sumFullSeriesWide(argumentsAt(t, true), static_cast<float>(t));
}
#endif

// The full series term by term from the arguments of the date t, made in
// lanes where `wide` asks for it (and the processor has them).
NutationAngles fullNutationByTermAt(double t, bool wide) {
    double sumPsi = 0.0;
    double sumEps = 0.0;
    sumFullSeriesByTerm(argumentsAt(t, wide), static_cast<float>(t), sumPsi, sumEps);
    return inRegisters(sumPsi * kArcsecPerSeriesUnit, sumEps * kArcsecPerSeriesUnit);
}

}  // namespace

// A product by one of these reciprocals differs from the quotient by the
// radian or the century by one unit in the last place at most.
constexpr double kRadiansPerArcsec = 1.0 / arcsecPerRadian;
constexpr double kCenturiesPerDay = 1.0 / daysPerCentury;

double meanObliquity(double t) { return kObliquityJ2000Arcsec - 46.815 * t - 0.00059 * t * t + 0.001813 * t * t * t; }

void applyPrecession(ReductionContext& ctx, double epoch1, const Vector3& position, double epoch2, Vector3& precessed) {
    PrecessionCache& cache = ctx.precession;
    const double d1 = std::fabs(epoch1 - cache.epoch1);
    const double d2 = std::fabs(epoch2 - cache.epoch2);
    const bool reuse =
        (d1 < 1e-6 && d2 < 1e-6) || (ctx.precisionLevel == PrecisionLevel::reduced && d1 < 1.0 && d2 < 1.0);
    if (!reuse) {
        // The products by the reciprocals of the century and of the radian
        // may differ from the quotients by one unit in the last place: below
        // 1e-18 radian in angles of at most a few hundredths.
        const double t0 = (epoch1 - j2000Jd) * kCenturiesPerDay;
        const double t = (epoch2 - epoch1) * kCenturiesPerDay;
        const double t2 = t * t;
        const double t3 = t2 * t;
        const double zeta0 =
            ((2306.2181 + 1.39656 * t0 - 0.000139 * t0 * t0) * t + (0.30188 - 0.000344 * t0) * t2 + 0.017998 * t3) *
            kRadiansPerArcsec;
        const double zee =
            ((2306.2181 + 1.39656 * t0 - 0.000139 * t0 * t0) * t + (1.09468 + 0.000066 * t0) * t2 + 0.018203 * t3) *
            kRadiansPerArcsec;
        const double theta =
            ((2004.3109 - 0.8533 * t0 - 0.000217 * t0 * t0) * t + (-0.42665 - 0.000217 * t0) * t2 - 0.041833 * t3) *
            kRadiansPerArcsec;
        double sz0 = 0.0, cz0 = 0.0, sz = 0.0, cz = 0.0, sth = 0.0, cth = 0.0;
        // Within some five centuries of the first epoch the three angles are
        // below kSmallAngleReach and take the short series.
        if (std::fabs(zeta0) <= kSmallAngleReach && std::fabs(zee) <= kSmallAngleReach &&
            std::fabs(theta) <= kSmallAngleReach) {
            smallAngleSineCosine(zeta0, sz0, cz0);
            smallAngleSineCosine(zee, sz, cz);
            smallAngleSineCosine(theta, sth, cth);
            cz0 += 1.0;
            cz += 1.0;
            cth += 1.0;
        } else {
            const double angles[4] = {zeta0, zee, theta, 0.0};
            double sines[4];
            double cosines[4];
            sineCosine4(angles, sines, cosines);
            cz0 = cosines[0], sz0 = sines[0];
            cz = cosines[1], sz = sines[1];
            cth = cosines[2], sth = sines[2];
        }
        Matrix3& m = cache.matrix;
        m[0][0] = cz0 * cz * cth - sz0 * sz;   // xx
        m[0][1] = -sz0 * cz * cth - cz0 * sz;  // yx
        m[0][2] = -sth * cz;                   // zx
        m[1][0] = cz0 * sz * cth + sz0 * cz;   // xy
        m[1][1] = -sz0 * sz * cth + cz0 * cz;  // yy
        m[1][2] = -sth * sz;                   // zy
        m[2][0] = cz0 * sth;                   // xz
        m[2][1] = -sz0 * sth;                  // yz
        m[2][2] = cth;                         // zz
        cache.epoch1 = epoch1;
        cache.epoch2 = epoch2;
    }
    precessed = rotated(cache.matrix, position);  // the output may alias the input
}

namespace {

// The sine and cosine of the obliquity kObliquityJ2000Arcsec + offset (both
// in seconds of arc; the offset changes by some fifty seconds a century): by
// the angle-addition rule, from the rounded ones of the J2000.0 value and
// the short series of the offset.
void obliquityFromOffset(double offset, double& sine, double& cosine) {
    const double radians = offset * kRadiansPerArcsec;
    if (!(std::fabs(radians) <= kSmallAngleReach)) {
        sineCosine((kObliquityJ2000Arcsec + offset) / arcsecPerRadian, sine, cosine);
        return;
    }
    addAngle(kObliquityJ2000Sine, kObliquityJ2000Cosine, radians, sine, cosine);
}

}  // namespace

void obliquitySineCosine(double t, double deps, double& sine, double& cosine) {
    obliquityFromOffset((meanObliquity(t) - kObliquityJ2000Arcsec) + deps, sine, cosine);
}

void applyNutation(ReductionContext& ctx, double date, const Vector3& position, Vector3& nutated) {
    NutationCache& cache = ctx.nutation;
    // At full precision only a matrix of the full series for the very same
    // date is reused (the bodies of one table line share their date), which
    // gives the same rotation as computing it again.
    const bool reuse = ctx.precisionLevel == PrecisionLevel::reduced ? std::fabs(date - cache.jd) < 1.0
                                                                     : date == cache.jd && cache.fullSeries;
    if (!reuse) {
        // The century of the nutation series stays a quotient: its last bit
        // reaches the single-precision sines of the arguments.
        const double t = (date - j2000Jd) / daysPerCentury;
        // The mean obliquity first, which does not wait on the series; the
        // true one from it by the small angle of the nutation in obliquity.
        double sobm = 0.0, cobm = 0.0, sobt = 0.0, cobt = 0.0;
        obliquityFromOffset(meanObliquity(t) - kObliquityJ2000Arcsec, sobm, cobm);
        double dpsi = 0.0;
        double deps = 0.0;
        nutationAngles(ctx, t, dpsi, deps);
        addAngle(sobm, cobm, deps * kRadiansPerArcsec, sobt, cobt);
        // The nutation in longitude is some twenty seconds of arc at most.
        const double psi = dpsi * kRadiansPerArcsec;
        double spsi = 0.0;
        double cpsi = 0.0;
        if (std::fabs(psi) <= kSmallAngleReach) {
            smallAngleSineCosine(psi, spsi, cpsi);
            cpsi += 1.0;
        } else {
            sineCosine(psi, spsi, cpsi);
        }
        Matrix3& m = cache.matrix;
        m[0][0] = cpsi;                              // xx
        m[0][1] = -spsi * cobm;                      // yx
        m[0][2] = -spsi * sobm;                      // zx
        m[1][0] = spsi * cobt;                       // xy
        m[1][1] = cpsi * cobm * cobt + sobm * sobt;  // yy
        m[1][2] = cpsi * sobm * cobt - cobm * sobt;  // zy
        m[2][0] = spsi * sobt;                       // xz
        m[2][1] = cpsi * cobm * sobt - sobm * cobt;  // yz
        m[2][2] = cpsi * sobm * sobt + cobm * cobt;  // zz
        cache.jd = date;
        cache.fullSeries = ctx.precisionLevel == PrecisionLevel::full;
    }
    nutated = rotated(cache.matrix, position);  // the output may alias the input
}

namespace {

// The polynomial coefficients of one fundamental argument (see
// fundamentalArgument).
struct ArgumentPolynomial {
    double constant;
    double revolutions;
    double rate;
    double t2coef;
    double t3coef;
};

constexpr std::array<ArgumentPolynomial, 5> kArgumentPolynomials{{
    {485866.733, 1325.0, 715922.633, 31.310, 0.064},    // l
    {1287099.804, 99.0, 1292581.224, -0.577, -0.012},   // l'
    {335778.877, 1342.0, 295263.137, -13.257, 0.011},   // F
    {1072261.307, 1236.0, 1105601.328, -6.891, 0.019},  // D
    {450160.280, -5.0, -482890.539, 7.455, 0.008},      // Omega
}};

void fundamentalArguments(double t, std::array<double, 5>& angle) {
    for (std::size_t a = 0; a < 5; ++a) {
        const ArgumentPolynomial& p = kArgumentPolynomials[a];
        angle[a] = fundamentalArgument(t, p.constant, p.revolutions, p.rate, p.t2coef, p.t3coef);
    }
}

// The plain arguments, one after the other: the five angles, the floats of
// their sines and cosines, and their multiples.
Arguments plainArgumentsAt(double t) {
    std::array<double, 5> angle{};
    fundamentalArguments(t, angle);
    std::array<float, 5> c{};
    std::array<float, 5> s{};
    for (std::size_t a = 0; a < 5; ++a) singleSineCosine(angle[a], s[a], c[a]);
    return {Multiples(c[0], s[0]), Multiples(c[1], s[1]), Multiples(c[2], s[2]), Multiples(c[3], s[3]),
            Multiples(c[4], s[4])};
}

// Whether any of the first n terms has a multiplier of argument a.
constexpr bool usedByFirstTerms(std::size_t n, std::size_t a) {
    for (std::size_t k = 0; k < n; ++k) {
        if (NutationSeries[k].multiplier[a] != 0) return true;
    }
    return false;
}

// The reduced series needs F, D and Omega only; l and l' are left at the
// multiples of a zero angle, which no term reads.
static_assert(!usedByFirstTerms(kReducedNutationTerms, 0) && !usedByFirstTerms(kReducedNutationTerms, 1));

Arguments plainReducedArgumentsAt(double t) {
    std::array<float, 3> c{};
    std::array<float, 3> s{};
    for (std::size_t i = 0; i < 3; ++i) {
        const ArgumentPolynomial& p = kArgumentPolynomials[i + 2];
        singleSineCosine(fundamentalArgument(t, p.constant, p.revolutions, p.rate, p.t2coef, p.t3coef), s[i], c[i]);
    }
    return {Multiples(1.0f, 0.0f), Multiples(1.0f, 0.0f), Multiples(c[0], s[0]), Multiples(c[1], s[1]),
            Multiples(c[2], s[2])};
}

#ifdef SKYLEDGER_WIDE_NUTATION
// The polynomials of four arguments, one per lane.
struct ArgumentLanes {
    double constant[4];
    double revolutions[4];
    double rate[4];
    double t2coef[4];
    double t3coef[4];
};

constexpr ArgumentLanes lanesOf(std::array<std::size_t, 4> argument) {
    ArgumentLanes lanes{};
    for (std::size_t i = 0; i < 4; ++i) {
        const ArgumentPolynomial& p = kArgumentPolynomials[argument[i]];
        lanes.constant[i] = p.constant;
        lanes.revolutions[i] = p.revolutions;
        lanes.rate[i] = p.rate;
        lanes.t2coef[i] = p.t2coef;
        lanes.t3coef[i] = p.t3coef;
    }
    return lanes;
}

// l, l', F and D; Omega alone (its copies keep the spare lanes at a valid
// angle); and F, D and Omega for the reduced series.
constexpr ArgumentLanes kFirstFourLanes = lanesOf({0, 1, 2, 3});
constexpr ArgumentLanes kOmegaLanes = lanesOf({4, 4, 4, 4});
constexpr ArgumentLanes kReducedLanes = lanesOf({2, 3, 4, 4});

// fundamentalArgument in four lanes, with its operations in the same order
// (no fused products), so the same bits. False where a quotient would be
// out of reach of the quick remainder (the caller then takes the plain
// path).
__attribute__((target("avx2"), always_inline)) inline bool argumentLanes(double t, const ArgumentLanes& p,
                                                                         __m256d& radians) {
    const __m256d time = _mm256_set1_pd(t);
    const __m256d turns = _mm256_mul_pd(_mm256_loadu_pd(p.revolutions), time);
    const __m256d reach = _mm256_set1_pd(0x1p52);
    const __m256d magnitude = _mm256_andnot_pd(_mm256_set1_pd(-0.0), turns);
    __m256d poly = _mm256_add_pd(_mm256_mul_pd(_mm256_loadu_pd(p.t3coef), time), _mm256_loadu_pd(p.t2coef));
    poly = _mm256_add_pd(_mm256_mul_pd(poly, time), _mm256_loadu_pd(p.rate));
    poly = _mm256_add_pd(_mm256_mul_pd(poly, time), _mm256_loadu_pd(p.constant));
    const __m256d arcsec =
        _mm256_add_pd(poly, _mm256_mul_pd(detail::fractionKeepingSignLanes(turns), _mm256_set1_pd(kArcsecPerTurn)));
    const __m256d arcsecMagnitude = _mm256_andnot_pd(_mm256_set1_pd(-0.0), arcsec);
    const __m256d within =
        _mm256_and_pd(_mm256_cmp_pd(magnitude, reach, _CMP_LT_OQ), _mm256_cmp_pd(arcsecMagnitude, reach, _CMP_LT_OQ));
    if (_mm256_movemask_pd(within) != 0xF) return false;
    radians = _mm256_div_pd(detail::remainderKeepingSignLanes(arcsec, kArcsecPerTurn), _mm256_set1_pd(arcsecPerRadian));
    return true;
}

// The multiples of the five arguments from the floats of their cosines and
// sines in lanes 0..4 (l, l', F, D, Omega), with the single-precision steps
// of Multiples' constructor in the same order, then turned from one register
// per multiple to one row per argument and stored as Multiples lays them
// out: c[4 + m] = c[4 - m] = cos m a, s[4 + m] = sin m a = -s[4 - m].
__attribute__((target("avx2"), always_inline)) inline void storeMultiples(__m256 ca, __m256 sa, Arguments& out) {
    const __m256 one = _mm256_set1_ps(1.0f);
    const __m256 three = _mm256_set1_ps(3.0f);
    const __m256 twoSa = _mm256_mul_ps(_mm256_set1_ps(2.0f), sa);
    const __m256 fourCa = _mm256_mul_ps(_mm256_set1_ps(4.0f), ca);
    const __m256 fourSa = _mm256_mul_ps(_mm256_set1_ps(4.0f), sa);
    const __m256 eightCaCa = _mm256_mul_ps(_mm256_mul_ps(_mm256_set1_ps(8.0f), ca), ca);
    const __m256 c2 = _mm256_sub_ps(one, _mm256_mul_ps(twoSa, sa));                        // 1 - 2 s s
    const __m256 s2 = _mm256_mul_ps(twoSa, ca);                                            // 2 s c
    const __m256 c3 = _mm256_mul_ps(_mm256_sub_ps(_mm256_mul_ps(fourCa, ca), three), ca);  // (4 c c - 3) c
    const __m256 s3 = _mm256_mul_ps(_mm256_sub_ps(three, _mm256_mul_ps(fourSa, sa)), sa);  // (3 - 4 s s) s
    const __m256 c4 =                                                                      // 8 c c c c - 8 c c + 1
        _mm256_add_ps(_mm256_sub_ps(_mm256_mul_ps(_mm256_mul_ps(eightCaCa, ca), ca), eightCaCa), one);
    const __m256 s4 = _mm256_mul_ps(_mm256_mul_ps(fourSa, ca), c2);  // 4 s c (1 - 2 s s)
    // Four-by-four transposes within each half: row a of the low half (and
    // row 4 + a of the high half) holds the multiples 1..4 of argument a.
    const __m256 cLow12 = _mm256_unpacklo_ps(ca, c2);
    const __m256 cHigh12 = _mm256_unpackhi_ps(ca, c2);
    const __m256 cLow34 = _mm256_unpacklo_ps(c3, c4);
    const __m256 cHigh34 = _mm256_unpackhi_ps(c3, c4);
    const __m256 sLow12 = _mm256_unpacklo_ps(sa, s2);
    const __m256 sHigh12 = _mm256_unpackhi_ps(sa, s2);
    const __m256 sLow34 = _mm256_unpacklo_ps(s3, s4);
    const __m256 sHigh34 = _mm256_unpackhi_ps(s3, s4);
    const __m256 cosineRows[4] = {_mm256_shuffle_ps(cLow12, cLow34, _MM_SHUFFLE(1, 0, 1, 0)),
                                  _mm256_shuffle_ps(cLow12, cLow34, _MM_SHUFFLE(3, 2, 3, 2)),
                                  _mm256_shuffle_ps(cHigh12, cHigh34, _MM_SHUFFLE(1, 0, 1, 0)),
                                  _mm256_shuffle_ps(cHigh12, cHigh34, _MM_SHUFFLE(3, 2, 3, 2))};
    const __m256 sineRows[4] = {_mm256_shuffle_ps(sLow12, sLow34, _MM_SHUFFLE(1, 0, 1, 0)),
                                _mm256_shuffle_ps(sLow12, sLow34, _MM_SHUFFLE(3, 2, 3, 2)),
                                _mm256_shuffle_ps(sHigh12, sHigh34, _MM_SHUFFLE(1, 0, 1, 0)),
                                _mm256_shuffle_ps(sHigh12, sHigh34, _MM_SHUFFLE(3, 2, 3, 2))};
    const __m128 negative = _mm_set1_ps(-0.0f);
    for (std::size_t a = 0; a < 5; ++a) {
        const __m128 cosines = a < 4 ? _mm256_castps256_ps128(cosineRows[a]) : _mm256_extractf128_ps(cosineRows[0], 1);
        const __m128 sines = a < 4 ? _mm256_castps256_ps128(sineRows[a]) : _mm256_extractf128_ps(sineRows[0], 1);
        Multiples& m = out[a];
        _mm_storeu_ps(m.c.data(), _mm_shuffle_ps(cosines, cosines, _MM_SHUFFLE(0, 1, 2, 3)));
        m.c[4] = 1.0f;
        _mm_storeu_ps(m.c.data() + 5, cosines);
        _mm_storeu_ps(m.s.data(), _mm_xor_ps(_mm_shuffle_ps(sines, sines, _MM_SHUFFLE(0, 1, 2, 3)), negative));
        m.s[4] = -0.0f;  // as Multiples sets the zero multiple: its negative last
        _mm_storeu_ps(m.s.data() + 5, sines);
    }
}

// The five arguments in the lanes of two registers (l, l', F, D and Omega),
// the floats of their sines and cosines in the same lanes, and their
// multiples; the same bits as plainArgumentsAt. False where an argument is
// out of the quick remainder's reach.
__attribute__((target("avx2"))) bool wideArgumentsAt(double t, Arguments& out) {
    __m256d firstFour;
    __m256d omega;
    if (!argumentLanes(t, kFirstFourLanes, firstFour) || !argumentLanes(t, kOmegaLanes, omega)) return false;
    __m128 firstSines, firstCosines, omegaSines, omegaCosines;
    detail::singleSineCosineLanes(firstFour, firstSines, firstCosines);
    detail::singleSineCosineLanes(omega, omegaSines, omegaCosines);
    storeMultiples(_mm256_set_m128(omegaCosines, firstCosines), _mm256_set_m128(omegaSines, firstSines), out);
    return true;
}

// F, D and Omega in the lanes of one register, l and l' at a zero angle
// beside them; the same bits as plainReducedArgumentsAt.
__attribute__((target("avx2"), always_inline)) inline bool reducedArgumentLanes(double t, Arguments& out) {
    __m256d angles;
    if (!argumentLanes(t, kReducedLanes, angles)) return false;
    __m128 sines, cosines;
    detail::singleSineCosineLanes(angles, sines, cosines);
    // Lanes (F, D, Omega, Omega) to (l, l', F, D | Omega, ...), with the
    // cosine 1 and sine 0 of a zero angle for l and l'.
    const __m256 ca = _mm256_set_m128(_mm_movehl_ps(cosines, cosines), _mm_movelh_ps(_mm_set1_ps(1.0f), cosines));
    const __m256 sa = _mm256_set_m128(_mm_movehl_ps(sines, sines), _mm_movelh_ps(_mm_setzero_ps(), sines));
    storeMultiples(ca, sa, out);
    return true;
}

__attribute__((target("avx2"))) bool wideReducedArgumentsAt(double t, Arguments& out) {
    return reducedArgumentLanes(t, out);
}
#endif

// The arguments of the full series: in the lanes of the AVX registers
// where the processor has them and `wide` asks for it, else plainly (the
// same bits either way).
Arguments argumentsAt(double t, bool wide) {
    Arguments out;  // one object to return, built in the caller's place
#ifdef SKYLEDGER_WIDE_NUTATION
    if (wide && processorHasAvx2() && wideArgumentsAt(t, out)) return out;
#else
    (void)wide;
#endif
    out = plainArgumentsAt(t);
    return out;
}

Arguments reducedArgumentsAt(double t, bool wide) {
    Arguments out;  // one object to return, built in the caller's place
#ifdef SKYLEDGER_WIDE_NUTATION
    if (wide && processorHasAvx2() && wideReducedArgumentsAt(t, out)) return out;
#else
    (void)wide;
#endif
    out = plainReducedArgumentsAt(t);
    return out;
}

#ifdef SKYLEDGER_WIDE_NUTATION
// The arguments in lanes and the four terms in one function of the vector
// target, so that of the multiples only those the terms read are kept.
__attribute__((target("avx2"), flatten)) bool sumReducedSeriesWide(double t, float tf, double& sumPsi, double& sumEps) {
    Arguments args;
    if (!reducedArgumentLanes(t, args)) return false;
    sumSeriesByTerm<kReducedNutationTerms>(args, tf, sumPsi, sumEps);
    return true;
}
#endif

// The reduced series: its arguments in lanes where the processor has them
// and `wide` asks for it, else plainly (the same bits either way).
void sumReducedSeries(double t, float tf, bool wide, double& sumPsi, double& sumEps) {
#ifdef SKYLEDGER_WIDE_NUTATION
    if (wide && processorHasAvx2() && sumReducedSeriesWide(t, tf, sumPsi, sumEps)) return;
#else
    (void)wide;
#endif
    sumSeriesByTerm<kReducedNutationTerms>(plainReducedArgumentsAt(t), tf, sumPsi, sumEps);
}

// The reduced series of the date t, its arguments in lanes where `wide`
// asks for it (and the processor has them).
NutationAngles reducedNutationAt(double t, bool wide) {
    double sumPsi = 0.0;
    double sumEps = 0.0;
    sumReducedSeries(t, static_cast<float>(t), wide, sumPsi, sumEps);
    return inRegisters(sumPsi * kArcsecPerSeriesUnit, sumEps * kArcsecPerSeriesUnit);
}

}  // namespace

void reducedNutationPlainAndWide(double t, double (&dpsi)[2], double (&deps)[2]) {
    for (int wide = 0; wide < 2; ++wide) {
        const NutationAngles angles = reducedNutationAt(t, wide == 1);
        dpsi[wide] = angles.longitude;
        deps[wide] = angles.obliquity;
    }
}

void fullNutationByTerm(double t, double& dpsi, double& deps) {
    const NutationAngles angles = fullNutationByTermAt(t, false);
    dpsi = angles.longitude;
    deps = angles.obliquity;
}

bool fullNutationEightAtATime(double t, double& dpsi, double& deps) {
#ifdef SKYLEDGER_WIDE_NUTATION
    if (processorHasAvx2()) {
        const NutationAngles angles = fullNutationWideAt(t);
        dpsi = angles.longitude;
        deps = angles.obliquity;
        return true;
    }
#endif
    (void)t;
    (void)dpsi;
    (void)deps;
    return false;
}

NutationMultiples nutationMultiples(double t, PrecisionLevel level, bool wide) {
    const Arguments args = level == PrecisionLevel::full ? argumentsAt(t, wide) : reducedArgumentsAt(t, wide);
    NutationMultiples multiples{};
    for (std::size_t a = 0; a < 5; ++a) {
        for (std::size_t i = 0; i < 9; ++i) {
            multiples.cosine[a][i] = args[a].c[i];
            multiples.sine[a][i] = args[a].s[i];
        }
    }
    return multiples;
}

NutationAngles nutationAnglesAt(const ReductionContext& ctx, double t) {
    if (ctx.precisionLevel == PrecisionLevel::full) {
#ifdef SKYLEDGER_WIDE_NUTATION
        if (processorHasAvx2()) return fullNutationWideAt(t);
#endif
        return fullNutationByTermAt(t, true);
    }
    return reducedNutationAt(t, true);
}

}  // namespace skyledger
