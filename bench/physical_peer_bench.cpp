// The physical ephemeris of Mars (physicalEphemeris at reduced precision, as
// the F4 screen runs it) against swe_pheno. Not like for like: ours also
// gives the sub-Earth and sub-solar points, the defect of illumination and
// the position angles; swe_pheno gives the phase angle, the illuminated
// fraction, the elongation, the diameter and the magnitude.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/date_sweep.h"
#include "bench/peer_support.h"
#include "ephem/physical_ephemeris.h"

namespace {

using namespace skyledger;
using namespace skyledger::bench;

void ours(benchmark::State& state, std::int16_t body) {
    ReductionContext ctx;
    ctx.precisionLevel = PrecisionLevel::reduced;
    PhysicalData data;
    sweepDates(state, Needs::nothing, [&](double jd) {
        physicalEphemeris(ctx, jd, body, data);
        benchmark::DoNotOptimize(data);
    });
}

void swiss(benchmark::State& state, int body) {
    double attr[20];
    char serr[AS_MAXCH];
    sweepDates(state, Needs::swissFiles, [&](double jd) {
        benchmark::DoNotOptimize(swe_pheno(jd, body, SEFLG_SWIEPH, attr, serr));
        benchmark::DoNotOptimize(attr);
    });
}

BENCHMARK_CAPTURE(ours, mars, 4)->Name("pair:physical ephemeris Mars/ours-L2");
BENCHMARK_CAPTURE(swiss, mars, SE_MARS)->Name("pair:physical ephemeris Mars/swe_pheno");

}  // namespace
