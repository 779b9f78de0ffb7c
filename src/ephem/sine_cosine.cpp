/*
 * Computes four sines and cosines together with the bits of the scalar routine. The wide path
 * splits each angle into quarter turns k and a rest r, sums both series in r, then swaps and signs
 * them by quadrant. Where it declines or AVX2 is absent, the scalar routine takes each angle.
 */
#include "ephem/sine_cosine.h"

#include "ephem/processor.h"

namespace skyledger {
namespace {

#ifdef SKYLEDGER_WIDE_SINE_COSINE
// sineCosine in four lanes; false (nothing written) when an angle is
// beyond the reach or not a number, which the library must take.
__attribute__((target("avx2"))) bool sineCosineWide(const double (&x)[4], double (&sine)[4], double (&cosine)[4]) {
    using namespace detail;
    const __m256d angle = _mm256_loadu_pd(x);
    const __m256d magnitude = _mm256_andnot_pd(_mm256_set1_pd(-0.0), angle);
    const __m256d within = _mm256_cmp_pd(magnitude, _mm256_set1_pd(kSineCosineReach), _CMP_LE_OQ);
    // A single such lane hands all four angles to the scalar loop, where the others still take the
    // series.
    if (_mm256_movemask_pd(within) != 0xF) return false;
        // (The intrinsics stay in this function: a lambda would not carry its
        // processor target.)
#define SKYLEDGER_SPLAT(v) _mm256_set1_pd(v)
// a + b z, with z taken from the scope of use; product and sum stay separate so that each rounds
// as in the scalar form.
#define SKYLEDGER_PAIR(a, b) _mm256_add_pd(SKYLEDGER_SPLAT(a), _mm256_mul_pd(z, SKYLEDGER_SPLAT(b)))
    const __m256d k = quarterTurnsLanes(angle);
    const __m256d r = reducedAngleLanes(angle, k);
    const __m256d z = _mm256_mul_pd(r, r);
    const __m256d z2 = _mm256_mul_pd(z, z);
    const __m256d z4 = _mm256_mul_pd(z2, z2);
    // The terms are grouped as in sineCosine, because regrouping floating-point sums could change
    // the last bits.
    const __m256d ps = _mm256_add_pd(
        _mm256_add_pd(SKYLEDGER_PAIR(kSin[0], kSin[1]), _mm256_mul_pd(z2, SKYLEDGER_PAIR(kSin[2], kSin[3]))),
        _mm256_mul_pd(
            z4, _mm256_add_pd(SKYLEDGER_PAIR(kSin[4], kSin[5]), _mm256_mul_pd(z2, SKYLEDGER_PAIR(kSin[6], kSin[7])))));
    const __m256d pc = _mm256_add_pd(
        _mm256_add_pd(SKYLEDGER_PAIR(kCos[0], kCos[1]), _mm256_mul_pd(z2, SKYLEDGER_PAIR(kCos[2], kCos[3]))),
        _mm256_mul_pd(z4,
                      _mm256_add_pd(SKYLEDGER_PAIR(kCos[4], kCos[5]), _mm256_mul_pd(z2, SKYLEDGER_SPLAT(kCos[6])))));
    const __m256d s = _mm256_add_pd(r, _mm256_mul_pd(_mm256_mul_pd(r, z), ps));
    const __m256d co = _mm256_sub_pd(SKYLEDGER_SPLAT(1.0), _mm256_sub_pd(_mm256_mul_pd(SKYLEDGER_SPLAT(0.5), z),
                                                                         _mm256_mul_pd(_mm256_mul_pd(z, z), pc)));
#undef SKYLEDGER_PAIR
#undef SKYLEDGER_SPLAT
    __m256d sines;
    __m256d cosines;
    // For x = 2, k is 1 and r about 0.429, so the sine is co (0.909) and the cosine is -s
    // (-0.416).
    quadrantLanes(k, s, co, sines, cosines);
    _mm256_storeu_pd(sine, sines);
    _mm256_storeu_pd(cosine, cosines);
    return true;
}
#endif

}  // namespace

void sineCosine4(const double (&x)[4], double (&sine)[4], double (&cosine)[4]) {
#ifdef SKYLEDGER_WIDE_SINE_COSINE
    if (processorHasAvx2() && sineCosineWide(x, sine, cosine)) return;
#endif
    for (int i = 0; i < 4; ++i) sineCosine(x[i], sine[i], cosine[i]);
}

}  // namespace skyledger
