/*
 * Takes four remainders by one modulus in a single register where it can, and otherwise one at a
 * time.
 */
#include "ephem/remainder.h"

#include "ephem/processor.h"

namespace skyledger {
namespace {

#ifdef SKYLEDGER_WIDE_REMAINDER
__attribute__((target("avx2"))) bool remainderKeepingSignWide(const double (&x)[4], double m, double (&remainder)[4]) {
    const __m256d value = _mm256_loadu_pd(x);
    const __m256d magnitude = _mm256_andnot_pd(_mm256_set1_pd(-0.0), value);
    // The ordered comparison also fails for NaN, and one failing lane turns away all four before
    // anything is written.
    if (_mm256_movemask_pd(_mm256_cmp_pd(magnitude, _mm256_set1_pd(0x1p52), _CMP_LT_OQ)) != 0xF) return false;
    const __m256d r = m == 1.0 ? detail::fractionKeepingSignLanes(value) : detail::remainderKeepingSignLanes(value, m);
    _mm256_storeu_pd(remainder, r);
    return true;
}
#endif

}  // namespace

void remainderKeepingSign4(const double (&x)[4], double m, double (&remainder)[4]) {
#ifdef SKYLEDGER_WIDE_REMAINDER
    // The processor test must come first, since the wide function may run only where AVX2 exists.
    if (processorHasAvx2() && remainderKeepingSignWide(x, m, remainder)) return;
#endif
    for (int i = 0; i < 4; ++i) remainder[i] = remainderKeepingSign(x[i], m);
}

}  // namespace skyledger
