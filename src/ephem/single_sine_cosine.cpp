/*
 * Gives the single-precision sines and cosines of four angles, in one register with AVX2 and one
 * by one without.
 */
#include "ephem/single_sine_cosine.h"

#include "ephem/processor.h"

namespace skyledger {
namespace {

#ifdef SKYLEDGER_WIDE_SINGLE_SINE_COSINE
__attribute__((target("avx2"))) void singleSineCosineWide(const double (&x)[4], float (&sine)[4], float (&cosine)[4]) {
    __m128 s;
    __m128 c;
    detail::singleSineCosineLanes(_mm256_loadu_pd(x), s, c);
    _mm_storeu_ps(sine, s);
    _mm_storeu_ps(cosine, c);
}
#endif

}  // namespace

void singleSineCosine4(const double (&x)[4], float (&sine)[4], float (&cosine)[4]) {
#ifdef SKYLEDGER_WIDE_SINGLE_SINE_COSINE
    // No scalar retry follows the wide path, which itself asks the library for lanes out of reach
    // or near a rounding midpoint.
    if (processorHasAvx2()) {
        singleSineCosineWide(x, sine, cosine);
        return;
    }
#endif
    for (int i = 0; i < 4; ++i) singleSineCosine(x[i], sine[i], cosine[i]);
}

}  // namespace skyledger
