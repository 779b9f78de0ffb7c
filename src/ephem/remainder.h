#pragma once
// The remainder of a division, exactly as std::fmod gives it, without the
// library's general division loop.

#include <cmath>
#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define SKYLEDGER_WIDE_REMAINDER 1
#endif

namespace skyledger {

// The remainder of x / m (m > 0) with the sign of x, exactly as std::fmod
// gives it, from the product n m of a quotient n found elsewhere, within
// one of the truncated x / m and not of the opposite sign (for |x| < 2^52,
// n m exact): the last steps put a quotient one off right, and every step
// is exact (x - n m is a multiple of the last place of x no larger than
// x). A caller that can find n beside the computation of x takes the
// truncation off the chain that waits on x.
inline double remainderKeepingSignNear(double x, double quotientTimesModulus, double m) {
    if (!(std::fabs(x) < 0x1p52)) return std::fmod(x, m);
    double r = x - quotientTimesModulus;
    if (x >= 0.0) {
        if (r < 0.0) r += m;
        if (r >= m) r -= m;
    } else {
        if (r > 0.0) r -= m;
        if (r <= -m) r += m;
    }
    return r == 0.0 ? std::copysign(0.0, x) : r;  // a zero keeps the dividend's sign too
}

// The remainder of x / m (m > 0) with the sign of x, exactly as std::fmod
// gives it: the quotient from one multiplication may be one off, which the
// last steps put right, and every step is exact (x - n m is a multiple of
// the last place of x no larger than x). Quicker than the library's
// general division loop.
inline double remainderKeepingSign(double x, double m) {
    if (!(std::fabs(x) < 0x1p52)) return std::fmod(x, m);
    const double n = static_cast<double>(static_cast<std::int64_t>(x * (1.0 / m)));
    return remainderKeepingSignNear(x, n * m, m);
}

// Four remainders at once with the bits of four remainderKeepingSign calls
// (in the lanes of one register where the processor has AVX2).
void remainderKeepingSign4(const double (&x)[4], double m, double (&remainder)[4]);

#ifdef SKYLEDGER_WIDE_REMAINDER
namespace detail {

// remainderKeepingSign in the four lanes of an AVX2 register, for callers
// of the same target that keep their values in registers; every lane must
// lie within |x| < 2^52 (the caller checks). The quotient is truncated
// toward zero. Of the two corrections of one sign at most one applies (the
// quotient is at most one off and every step is exact, so r + m stays below
// m and r - m above -m), so both are found from r at once and added in one
// step, the same sum as the plain path's. A zero takes the dividend's sign
// from its sign bit, which every other remainder has already.
__attribute__((target("avx2"), always_inline)) inline __m256d remainderKeepingSignLanes(__m256d x, double m) {
    const __m256d modulus = _mm256_set1_pd(m);
    const __m256d negativeModulus = _mm256_set1_pd(-m);
    const __m256d zero = _mm256_setzero_pd();
    const __m256d n =
        _mm256_round_pd(_mm256_mul_pd(x, _mm256_set1_pd(1.0 / m)), _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
    const __m256d r = _mm256_sub_pd(x, _mm256_mul_pd(n, modulus));
    // x >= 0: below zero add m, at or above m take m off.
    const __m256d up = _mm256_or_pd(_mm256_and_pd(_mm256_cmp_pd(r, zero, _CMP_LT_OQ), modulus),
                                    _mm256_and_pd(_mm256_cmp_pd(r, modulus, _CMP_GE_OQ), negativeModulus));
    // x < 0: above zero take m off, at or below -m add m.
    const __m256d down = _mm256_or_pd(_mm256_and_pd(_mm256_cmp_pd(r, zero, _CMP_GT_OQ), negativeModulus),
                                      _mm256_and_pd(_mm256_cmp_pd(r, negativeModulus, _CMP_LE_OQ), modulus));
    // By the sign bit of x (-0 takes the lower side, whose corrections are
    // then both zero, as the upper's are).
    const __m256d corrected = _mm256_add_pd(r, _mm256_blendv_pd(up, down, x));
    return _mm256_or_pd(corrected, _mm256_and_pd(x, _mm256_set1_pd(-0.0)));
}

// remainderKeepingSign(x, 1.0) in the lanes: the quotient by one is the
// truncation itself, so no correction is ever needed.
__attribute__((target("avx2"), always_inline)) inline __m256d fractionKeepingSignLanes(__m256d x) {
    const __m256d whole = _mm256_round_pd(x, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
    return _mm256_or_pd(_mm256_sub_pd(x, whole), _mm256_and_pd(x, _mm256_set1_pd(-0.0)));
}

}  // namespace detail
#endif

}  // namespace skyledger
