// evaluateEphemeris of the Earth and of Mars against the Swiss Ephemeris
// (swe_calc, barycentric J2000 rectangular, geometric) and ERFA (epv00 for
// the Earth, plan94 for Mars, which is heliocentric: ERFA has no barycentric
// planet of its own).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/date_sweep.h"
#include "bench/peer_support.h"
#include "ephem/ephemeris.h"

namespace {

using namespace skyledger;
using namespace skyledger::bench;

constexpr int kSweBarycentric =
    SEFLG_SWIEPH | SEFLG_BARYCTR | SEFLG_J2000 | SEFLG_NONUT | SEFLG_EQUATORIAL | SEFLG_XYZ | SEFLG_TRUEPOS;

void ours(benchmark::State& state, ObjectId body, PrecisionLevel level) {
    ReductionContext ctx;
    ctx.precisionLevel = level;
    Vector3 position;
    Vector3 velocity;
    std::int16_t status = 0;
    sweepDates(state, Needs::nothing, [&](double jd) {
        evaluateEphemeris(ctx, jd, body, kOriginBarycentre, position, velocity, status);
        benchmark::DoNotOptimize(position);
        benchmark::DoNotOptimize(velocity);
    });
}

// The Earth with its velocity, as ours gives it; Mars without.
void swiss(benchmark::State& state, int body, int extraFlags) {
    double xx[6];
    char serr[AS_MAXCH];
    sweepDates(state, Needs::swissFiles, [&](double jd) {
        benchmark::DoNotOptimize(swe_calc(jd, body, kSweBarycentric | extraFlags, xx, serr));
        benchmark::DoNotOptimize(xx);
    });
}

void erfaEarth(benchmark::State& state) {
    double pvh[2][3];
    double pvb[2][3];
    sweepDates(state, Needs::nothing, [&](double jd) {
        benchmark::DoNotOptimize(eraEpv00(ERFA_DJ00, jd - ERFA_DJ00, pvh, pvb));
        benchmark::DoNotOptimize(pvb);
    });
}

void erfaMars(benchmark::State& state) {
    double pv[2][3];
    sweepDates(state, Needs::nothing, [&](double jd) {
        benchmark::DoNotOptimize(eraPlan94(ERFA_DJ00, jd - ERFA_DJ00, 4, pv));
        benchmark::DoNotOptimize(pv);
    });
}

BENCHMARK_CAPTURE(ours, level1, kBodyEarth, PrecisionLevel::full)->Name("pair:ephemeris Earth/ours-L1");
BENCHMARK_CAPTURE(ours, level2, kBodyEarth, PrecisionLevel::reduced)->Name("pair:ephemeris Earth/ours-L2");
BENCHMARK_CAPTURE(swiss, earth, SE_EARTH, SEFLG_SPEED)->Name("pair:ephemeris Earth/swe_calc bary+speed");
BENCHMARK(erfaEarth)->Name("pair:ephemeris Earth/eraEpv00");
BENCHMARK_CAPTURE(ours, level1, kBodyMars, PrecisionLevel::full)->Name("pair:ephemeris Mars/ours-L1");
BENCHMARK_CAPTURE(ours, level2, kBodyMars, PrecisionLevel::reduced)->Name("pair:ephemeris Mars/ours-L2");
BENCHMARK_CAPTURE(swiss, mars, SE_MARS, 0)->Name("pair:ephemeris Mars/swe_calc bary");
BENCHMARK(erfaMars)->Name("pair:ephemeris Mars/eraPlan94 (helio)");

}  // namespace
