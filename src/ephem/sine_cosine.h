#pragma once
// Sine and cosine of one angle together, for the reductions: the angle is
// brought to [-pi/4, pi/4] by the nearest multiple of pi/2 (pi/2 held in
// three parts, so the reduction is exact to far below the last bit of the
// result) and the two are summed from their power series there. Within
// about one unit in the last place of the library's sin and cos, at a
// fraction of the cost; angles beyond kSineCosineReach radians go to the
// library.

#include <bit>
#include <cmath>
#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define SKYLEDGER_WIDE_SINE_COSINE 1
#endif

namespace skyledger {

inline constexpr double kSineCosineReach = 1.0e5;  // radians

namespace detail {

// Taylor coefficients (-1)^n / (2n+1)! and (-1)^n / (2n)!: on |r| <= pi/4
// the first left out is below 1e-18 of the result.
inline constexpr double inverseFactorial(int n) {
    double f = 1.0;
    for (int k = 2; k <= n; ++k) f *= k;
    return 1.0 / f;
}

inline constexpr double kSin[] = {-inverseFactorial(3),  inverseFactorial(5),   -inverseFactorial(7),
                                  inverseFactorial(9),   -inverseFactorial(11), inverseFactorial(13),
                                  -inverseFactorial(15), inverseFactorial(17)};
inline constexpr double kCos[] = {inverseFactorial(4),   -inverseFactorial(6), inverseFactorial(8),
                                  -inverseFactorial(10), inverseFactorial(12), -inverseFactorial(14),
                                  inverseFactorial(16)};

inline constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
inline constexpr double kHalfPi1 = 0x1.921fb544p+0;        // 33 bits: k * part exact
inline constexpr double kHalfPi2 = 0x1.0b4611a6p-34;       // the next 33 bits
inline constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;  // the rest
inline constexpr double kRoundingShift = 0x1.8p52;         // adding it rounds to an integer

}  // namespace detail

inline void sineCosine(double x, double& sine, double& cosine) {
    if (!(std::fabs(x) <= kSineCosineReach)) {
        sine = std::sin(x);
        cosine = std::cos(x);
        return;
    }
    using namespace detail;
    const double k = (x * kTwoOverPi + kRoundingShift) - kRoundingShift;
    const double r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
    const double z = r * r;
    const double z2 = z * z;
    const double z4 = z2 * z2;
    const double ps = (kSin[0] + z * kSin[1]) + z2 * (kSin[2] + z * kSin[3]) +
                      z4 * ((kSin[4] + z * kSin[5]) + z2 * (kSin[6] + z * kSin[7]));
    const double pc =
        (kCos[0] + z * kCos[1]) + z2 * (kCos[2] + z * kCos[3]) + z4 * ((kCos[4] + z * kCos[5]) + z2 * kCos[6]);
    const double s = r + r * z * ps;
    const double c = 1.0 - (0.5 * z - z * z * pc);
    // Quadrant q: sin x = (s, c, -s, -c)[q], cos x = (c, -s, -c, s)[q],
    // chosen by bit masks rather than branches, which the quadrant of an
    // argument would keep mispredicting.
    const auto q = static_cast<std::uint64_t>(static_cast<std::int64_t>(k));
    const std::uint64_t swap = 0 - (q & 1);
    const std::uint64_t bs = std::bit_cast<std::uint64_t>(s);
    const std::uint64_t bc = std::bit_cast<std::uint64_t>(c);
    const std::uint64_t sineSign = (q & 2) << 62;
    const std::uint64_t cosineSign = ((q + 1) & 2) << 62;
    sine = std::bit_cast<double>(((bs & ~swap) | (bc & swap)) ^ sineSign);
    cosine = std::bit_cast<double>(((bc & ~swap) | (bs & swap)) ^ cosineSign);
}

// The sine and the cosine less one of a small angle, |x| <= kSmallAngleReach,
// from their power series alone, with no reduction: the sine to the x^9
// term, the cosine less one to the x^8 term. On that range the first terms
// left out are below 2e-21 and 3e-19 (x^11/11!, x^10/10! at 1/16 rad), and
// the rounding makes the sine and 1 + (cosine less one) within one unit in
// the last place of the library's. The cosine less one keeps its own
// relative precision, for the sums of angles that add it to other terms.
// Much shorter than sineCosine's chain: the angles of precession and
// nutation and the offsets of the obliquity from its J2000 value are all
// this small. The caller checks the reach (a larger angle or a NaN takes
// sineCosine).
inline constexpr double kSmallAngleReach = 0.0625;  // radians

inline void smallAngleSineCosine(double x, double& sine, double& cosineLessOne) {
    using namespace detail;
    const double z = x * x;
    const double z2 = z * z;
    const double ps = (kSin[0] + z * kSin[1]) + z2 * (kSin[2] + z * kSin[3]);
    const double pc = (kCos[0] + z * kCos[1]) + z2 * kCos[2];
    sine = x + x * z * ps;
    cosineLessOne = z2 * pc - 0.5 * z;
}

// The sine and cosine of a + x from those of a (given) and of the angle x,
// by the angle-addition rule. Within two units in the last place of the
// library's sine and cosine of a + x where the given ones are the roundings
// of a's. It lets a small last step (the nutation in obliquity, below
// 5e-5 radian) follow the larger part (the mean obliquity) computed
// beforehand. Up to kTinyAngleReach the sum is expanded to the x^3 terms
// (those in x^4 are below 4.2e-18, under a tenth of the last place), which
// is the shortest chain; up to kSmallAngleReach x takes the short series.
inline constexpr double kTinyAngleReach = 1.0e-4;  // radians

inline void addAngle(double sineA, double cosineA, double x, double& sine, double& cosine) {
    if (std::fabs(x) <= kTinyAngleReach) {
        const double half = 0.5 * (x * x);
        const double sixth = (x * x) * x * (1.0 / 6.0);
        sine = sineA + ((x * cosineA - half * sineA) - sixth * cosineA);
        cosine = cosineA - ((x * sineA + half * cosineA) - sixth * sineA);
        return;
    }
    double sx = 0.0;
    double cxLessOne = 0.0;
    if (std::fabs(x) <= kSmallAngleReach) {
        smallAngleSineCosine(x, sx, cxLessOne);
    } else {
        double cx = 0.0;
        sineCosine(x, sx, cx);
        cxLessOne = cx - 1.0;
    }
    sine = sineA + (sineA * cxLessOne + cosineA * sx);
    cosine = cosineA + (cosineA * cxLessOne - sineA * sx);
}

#ifdef SKYLEDGER_WIDE_SINE_COSINE
namespace detail {

// The steps of sineCosine's reduction in the four lanes of an AVX2 register,
// for the functions of that target that keep their angles in registers: the
// nearest whole number k of quarter turns (rounding to the nearest, the
// integer the shift gives the scalar form) and r = x - k pi/2.
__attribute__((target("avx2"), always_inline)) inline __m256d quarterTurnsLanes(__m256d x) {
    return _mm256_round_pd(_mm256_mul_pd(x, _mm256_set1_pd(kTwoOverPi)), _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
}

__attribute__((target("avx2"), always_inline)) inline __m256d reducedAngleLanes(__m256d x, __m256d k) {
    return _mm256_sub_pd(_mm256_sub_pd(_mm256_sub_pd(x, _mm256_mul_pd(k, _mm256_set1_pd(kHalfPi1))),
                                       _mm256_mul_pd(k, _mm256_set1_pd(kHalfPi2))),
                         _mm256_mul_pd(k, _mm256_set1_pd(kHalfPi3)));
}

// The sine and cosine of x from those of the reduced angle (s, c) by its
// quadrant k, as sineCosine chooses them: by masks, not branches.
__attribute__((target("avx2"), always_inline)) inline void quadrantLanes(__m256d k, __m256d s, __m256d c,
                                                                         __m256d& sine, __m256d& cosine) {
    const __m256i q = _mm256_cvtepi32_epi64(_mm256_cvttpd_epi32(k));
    const __m256i one = _mm256_set1_epi64x(1);
    const __m256i two = _mm256_set1_epi64x(2);
    const __m256d swap = _mm256_castsi256_pd(_mm256_cmpeq_epi64(_mm256_and_si256(q, one), one));
    const __m256d sineSign = _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_and_si256(q, two), 62));
    const __m256d cosineSign =
        _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_and_si256(_mm256_add_epi64(q, one), two), 62));
    sine = _mm256_xor_pd(_mm256_blendv_pd(s, c, swap), sineSign);
    cosine = _mm256_xor_pd(_mm256_blendv_pd(c, s, swap), cosineSign);
}

}  // namespace detail
#endif

// Four angles at once, with the bits of four sineCosine calls: on processors
// with AVX2 in the four lanes of one register, each lane doing sineCosine's
// steps in the same order.
void sineCosine4(const double (&x)[4], double (&sine)[4], double (&cosine)[4]);

}  // namespace skyledger
