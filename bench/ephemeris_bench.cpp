// Cost of one evaluateEphemeris call per body, at full and reduced precision.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "ephem/ephemeris.h"

namespace {

using namespace skyledger;

// Steps through the span by a step that is not a multiple of a day, so that
// every call evaluates afresh (the Earth cache never hits).
void evaluateEachBody(benchmark::State& state) {
    const auto body = static_cast<std::int16_t>(state.range(0));
    ReductionContext ctx;
    ctx.precisionLevel = state.range(1) == 2 ? PrecisionLevel::reduced : PrecisionLevel::full;
    const double step = 0.7391;
    double jd = kEphemerisFirstJd;
    Vector3 position;
    Vector3 velocity;
    std::int16_t status = 0;
    for (auto _ : state) {
        evaluateEphemeris(ctx, jd, body, kOriginBarycentre, position, velocity, status);
        benchmark::DoNotOptimize(position);
        benchmark::DoNotOptimize(velocity);
        jd += step;
        if (jd > kEphemerisLastJd) jd = kEphemerisFirstJd;
    }
}
BENCHMARK(evaluateEachBody)->ArgNames({"body", "level"})->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2}});

// The geocentric case of every place: the Earth and then the Moon at the
// same date, the Moon taking the Earth from the cache.
void earthThenMoon(benchmark::State& state) {
    ReductionContext ctx;
    ctx.precisionLevel = state.range(0) == 2 ? PrecisionLevel::reduced : PrecisionLevel::full;
    double jd = kEphemerisFirstJd;
    Vector3 earth;
    Vector3 moon;
    Vector3 velocity;
    std::int16_t status = 0;
    for (auto _ : state) {
        evaluateEphemeris(ctx, jd, kBodyEarth, kOriginBarycentre, earth, velocity, status);
        evaluateEphemeris(ctx, jd, kBodyMoon, kOriginBarycentre, moon, velocity, status);
        benchmark::DoNotOptimize(earth);
        benchmark::DoNotOptimize(moon);
        jd += 0.7391;
        if (jd > kEphemerisLastJd) jd = kEphemerisFirstJd;
    }
}
BENCHMARK(earthThenMoon)->ArgName("level")->Arg(1)->Arg(2);

}  // namespace
