// One day of rise, transit and set (computeRiseSetDay at reduced precision,
// as the F6 table runs it) against the Swiss Ephemeris: swe_rise_trans for
// the rise, the upper transit and the set of the same day. Observer at
// 40 N, 90 W, zone -6 (the built-in settings). The Sun is left out: our day
// of the Sun includes six twilight events.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/peer_support.h"
#include "catalog/builtin_catalog.h"
#include "reports/riseset/compute.h"

namespace {

using namespace skyledger;
using namespace skyledger::bench;

constexpr double kLatitude = 40.0;
constexpr double kLongitude = -90.0;
constexpr std::int16_t kZone = -6;
constexpr double kFirstDay = 2449705.5;
constexpr double kLastDay = 2450095.5;

void ours(benchmark::State& state, std::int16_t object) {
    ReductionContext ctx;
    ctx.precisionLevel = PrecisionLevel::reduced;
    const StarTable stars = builtinStarTable();
    const RiseSetObserver observer = makeRiseSetObserver(object, kLatitude, kLongitude, kZone);
    DateEntry dates;
    RiseSetState run;
    RiseSetDay day;
    std::int16_t status = 0;
    startRiseSetRun(ctx, stars, observer, dates, kFirstDay, run, status);
    for (auto _ : state) {
        computeRiseSetDay(ctx, stars, observer, run, day, status);
        benchmark::DoNotOptimize(day);
        if (status != kRiseSetOk || run.previousTransit > kLastDay) {
            state.PauseTiming();
            if (status != kRiseSetOk) {
                state.SkipWithError("rise/set pass failed");
                break;
            }
            startRiseSetRun(ctx, stars, observer, dates, kFirstDay, run, status);
            state.ResumeTiming();
        }
    }
}

void swiss(benchmark::State& state, int body) {
    std::string why;
    if (!sweFilesReadable(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    double geo[3] = {kLongitude, kLatitude, 0.0};
    double when = 0.0;
    char serr[AS_MAXCH];
    double jd = kFirstDay - kZone / 24.0;  // local midnight in UT
    for (auto _ : state) {
        for (int event : {SE_CALC_RISE, SE_CALC_MTRANSIT, SE_CALC_SET}) {
            benchmark::DoNotOptimize(
                swe_rise_trans(jd, body, nullptr, SEFLG_SWIEPH, event, geo, 1013.25, 10.0, &when, serr));
            benchmark::DoNotOptimize(when);
        }
        jd += 1.0;
        if (jd > kLastDay) jd = kFirstDay - kZone / 24.0;
    }
}

BENCHMARK_CAPTURE(ours, mars, 4)->Name("pair:rise-transit-set day Mars/ours-L2");
BENCHMARK_CAPTURE(swiss, mars, SE_MARS)->Name("pair:rise-transit-set day Mars/swe_rise_trans x3");
BENCHMARK_CAPTURE(ours, moon, kBodyMoon)->Name("pair:rise-transit-set day Moon/ours-L2");
BENCHMARK_CAPTURE(swiss, moon, SE_MOON)->Name("pair:rise-transit-set day Moon/swe_rise_trans x3");

}  // namespace
