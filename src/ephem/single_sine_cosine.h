#pragma once
// The single-precision sine and cosine of an angle, exactly the float
// rounding of the library's double sin and cos (the nutation series is
// defined by those floats). A short power series gives a double within a
// proven bound of the library's value; its rounding to float is the
// library's unless it lies within that bound of a midpoint between two
// floats, which the 29 bits of the double below the float's last place
// tell, and only then (about twice in a million values) is the library
// asked.
//
// The bound, on the reduced angle |r| <= pi/4 (r = x - k pi/2, pi/2 in three
// parts, as sineCosine does): the sine's series stops at r^13 and the
// cosine's at r^14; both alternate with falling terms, so what is left out is
// below the first omitted term: |r|^15 / 15! <= 2.60e-14 |r|, which is
// 2.89e-14 of sin r (sin r / r >= 0.9003), and r^16 / 16! <= 1.0e-15, which
// is 1.42e-15 of cos r (>= 0.7071). A relative error e is at most e 2^53
// units in the last place of the double (a double in [2^n, 2^(n+1)) has the
// unit 2^(n-52)): 260 units for the sine's series, 13 for the cosine's. The
// reduction and the roundings of the evaluation add at most 4 units and the
// library is within one unit of the true value, so the two doubles are at
// most 265 units apart; the rounding test keeps a margin of 512.

#include <bit>
#include <cmath>
#include <cstdint>

#include "ephem/sine_cosine.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define SKYLEDGER_WIDE_SINGLE_SINE_COSINE 1
#endif

namespace skyledger {

// Beyond it (and for not a number) the library's values are rounded
// directly. The nutation's arguments lie within one revolution.
inline constexpr double kSingleSineCosineReach = 16.0;  // radians

namespace detail {

// Taylor coefficients (-1)^n / (2n+1)! from r^3 to r^13 and
// (-1)^n / (2n)! from r^4 to r^14 (inverseFactorial from sine_cosine.h).
inline constexpr double kShortSin[] = {-inverseFactorial(3), inverseFactorial(5),   -inverseFactorial(7),
                                       inverseFactorial(9),  -inverseFactorial(11), inverseFactorial(13)};
inline constexpr double kShortCos[] = {inverseFactorial(4),   -inverseFactorial(6), inverseFactorial(8),
                                       -inverseFactorial(10), inverseFactorial(12), -inverseFactorial(14)};

// The bound of the derivation above, and the margin the rounding test keeps,
// in units in the last place of the double.
inline constexpr std::uint64_t kShortSeriesBound = 265;
inline constexpr std::uint64_t kSingleMargin = 512;

// The 29 bits of a double below the last place of a float, and the pattern
// of the midpoint between two floats.
inline constexpr std::uint64_t kBelowFloat = (std::uint64_t{1} << 29) - 1;
inline constexpr std::uint64_t kFloatMidpoint = std::uint64_t{1} << 28;

// sin x and cos x to within kShortSeriesBound units of the library for
// |x| <= kSingleSineCosineReach, with sineCosine's reduction and quadrants.
inline void shortSineCosine(double x, double& sine, double& cosine) {
    const double k = (x * kTwoOverPi + kRoundingShift) - kRoundingShift;
    const double r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
    const double z = r * r;
    const double z2 = z * z;
    const double z4 = z2 * z2;
    const double ps = ((kShortSin[0] + z * kShortSin[1]) + z2 * (kShortSin[2] + z * kShortSin[3])) +
                      z4 * (kShortSin[4] + z * kShortSin[5]);
    const double pc = ((kShortCos[0] + z * kShortCos[1]) + z2 * (kShortCos[2] + z * kShortCos[3])) +
                      z4 * (kShortCos[4] + z * kShortCos[5]);
    const double s = r + r * z * ps;
    const double c = 1.0 - (0.5 * z - z * z * pc);
    const auto q = static_cast<std::uint64_t>(static_cast<std::int64_t>(k));
    const double sines[4] = {s, c, -s, -c};
    const double cosines[4] = {c, -s, -c, s};
    sine = sines[q & 3];
    cosine = cosines[q & 3];
}

// Whether the float rounding of `approx` may differ from the library's: it
// lies within the margin of a midpoint between two floats, or so close to
// zero that the float would lose its own last places.
inline bool mayRoundOtherwise(double approx) {
    const std::uint64_t low = std::bit_cast<std::uint64_t>(approx) & kBelowFloat;
    const std::uint64_t distance = low > kFloatMidpoint ? low - kFloatMidpoint : kFloatMidpoint - low;
    return distance <= kSingleMargin || !(std::fabs(approx) > 0x1p-100);
}

}  // namespace detail

// float(std::sin(x)) and float(std::cos(x)), bit for bit.
inline void singleSineCosine(double x, float& sine, float& cosine) {
    if (!(std::fabs(x) <= kSingleSineCosineReach)) {
        sine = static_cast<float>(std::sin(x));
        cosine = static_cast<float>(std::cos(x));
        return;
    }
    double s = 0.0;
    double c = 0.0;
    detail::shortSineCosine(x, s, c);
    sine = static_cast<float>(detail::mayRoundOtherwise(s) ? std::sin(x) : s);
    cosine = static_cast<float>(detail::mayRoundOtherwise(c) ? std::cos(x) : c);
}

// Four angles at once with the bits of four singleSineCosine calls (in the
// lanes of one register where the processor has AVX2).
void singleSineCosine4(const double (&x)[4], float (&sine)[4], float (&cosine)[4]);

#ifdef SKYLEDGER_WIDE_SINGLE_SINE_COSINE
namespace detail {

// mayRoundOtherwise in the four lanes, as a mask: the low bits within the
// margin of the midpoint, or a magnitude not above 2^-100.
__attribute__((target("avx2"), always_inline)) inline __m256d mayRoundOtherwiseLanes(__m256d approx) {
    const __m256i low =
        _mm256_and_si256(_mm256_castpd_si256(approx), _mm256_set1_epi64x(static_cast<long long>(kBelowFloat)));
    const __m256i nearMidpoint = _mm256_and_si256(
        _mm256_cmpgt_epi64(low, _mm256_set1_epi64x(static_cast<long long>(kFloatMidpoint - kSingleMargin - 1))),
        _mm256_cmpgt_epi64(_mm256_set1_epi64x(static_cast<long long>(kFloatMidpoint + kSingleMargin + 1)), low));
    const __m256d magnitude = _mm256_andnot_pd(_mm256_set1_pd(-0.0), approx);
    return _mm256_or_pd(_mm256_castsi256_pd(nearMidpoint),
                        _mm256_cmp_pd(magnitude, _mm256_set1_pd(0x1p-100), _CMP_NGT_UQ));
}

// singleSineCosine in the four lanes of an AVX2 register, for callers that
// keep their values in registers (inlined into functions of the same
// target): the short series, the rounding test as a mask, and the library
// for the rare lanes the mask names.
__attribute__((target("avx2"), always_inline)) inline void singleSineCosineLanes(__m256d x, __m128& sine,
                                                                                 __m128& cosine) {
#define SKYLEDGER_SPLAT(v) _mm256_set1_pd(v)
#define SKYLEDGER_PAIR(p, i) _mm256_add_pd(SKYLEDGER_SPLAT(p[i]), _mm256_mul_pd(z, SKYLEDGER_SPLAT(p[i + 1])))
    const __m256d k = quarterTurnsLanes(x);
    const __m256d r = reducedAngleLanes(x, k);
    const __m256d z = _mm256_mul_pd(r, r);
    const __m256d z2 = _mm256_mul_pd(z, z);
    const __m256d z4 = _mm256_mul_pd(z2, z2);
    const __m256d ps =
        _mm256_add_pd(_mm256_add_pd(SKYLEDGER_PAIR(kShortSin, 0), _mm256_mul_pd(z2, SKYLEDGER_PAIR(kShortSin, 2))),
                      _mm256_mul_pd(z4, SKYLEDGER_PAIR(kShortSin, 4)));
    const __m256d pc =
        _mm256_add_pd(_mm256_add_pd(SKYLEDGER_PAIR(kShortCos, 0), _mm256_mul_pd(z2, SKYLEDGER_PAIR(kShortCos, 2))),
                      _mm256_mul_pd(z4, SKYLEDGER_PAIR(kShortCos, 4)));
    const __m256d s = _mm256_add_pd(r, _mm256_mul_pd(_mm256_mul_pd(r, z), ps));
    const __m256d c = _mm256_sub_pd(SKYLEDGER_SPLAT(1.0), _mm256_sub_pd(_mm256_mul_pd(SKYLEDGER_SPLAT(0.5), z),
                                                                        _mm256_mul_pd(_mm256_mul_pd(z, z), pc)));
    __m256d sineApprox;
    __m256d cosineApprox;
    quadrantLanes(k, s, c, sineApprox, cosineApprox);
    // The library for the lanes that may round otherwise or lie beyond the
    // reach.
    const __m256d outOfReach =
        _mm256_cmp_pd(_mm256_andnot_pd(SKYLEDGER_SPLAT(-0.0), x), SKYLEDGER_SPLAT(kSingleSineCosineReach), _CMP_NLE_UQ);
#undef SKYLEDGER_PAIR
#undef SKYLEDGER_SPLAT
    const int sineAsk = _mm256_movemask_pd(_mm256_or_pd(mayRoundOtherwiseLanes(sineApprox), outOfReach));
    const int cosineAsk = _mm256_movemask_pd(_mm256_or_pd(mayRoundOtherwiseLanes(cosineApprox), outOfReach));
    sine = _mm256_cvtpd_ps(sineApprox);
    cosine = _mm256_cvtpd_ps(cosineApprox);
    if ((sineAsk | cosineAsk) != 0) [[unlikely]] {
        alignas(32) double angle[4];
        alignas(16) float sines[4];
        alignas(16) float cosines[4];
        _mm256_store_pd(angle, x);
        _mm_store_ps(sines, sine);
        _mm_store_ps(cosines, cosine);
        for (int i = 0; i < 4; ++i) {
            if ((sineAsk >> i) & 1) sines[i] = static_cast<float>(std::sin(angle[i]));
            if ((cosineAsk >> i) & 1) cosines[i] = static_cast<float>(std::cos(angle[i]));
        }
        sine = _mm_load_ps(sines);
        cosine = _mm_load_ps(cosines);
    }
}

}  // namespace detail
#endif

}  // namespace skyledger
