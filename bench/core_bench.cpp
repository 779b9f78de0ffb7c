// Cost of one apparent place through objectPlace (the Moon, Mars and a
// catalog star) at full and reduced precision, of one apparent sidereal
// time, and of the nutation angles alone (the series and its arguments).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "catalog/star_table.h"
#include "ephem/ephemeris.h"
#include "ephem/object_place.h"
#include "ephem/precession_nutation.h"
#include "ephem/sidereal_time.h"
#include "timeangle/constants.h"

namespace {

using namespace skyledger;

StarTable benchStars() {
    StarTable stars;
    StarEntry& alpheratz = stars.slot(1);
    alpheratz.ra = 0.1397958333;
    alpheratz.dec = 29.0904388889;
    alpheratz.pmRa = 1.039;
    alpheratz.pmDec = -16.33;
    alpheratz.parallax = 0.024f;
    alpheratz.radialVelocity = -12.0f;
    alpheratz.magnitude = 2.06f;
    return stars;
}

// Steps the date by 0.7391 day, as a table with a sub-day interval would: at
// full precision every place recomputes its matrices; at reduced precision
// about every other place reuses them (they serve within one day).
void apparentPlace(benchmark::State& state) {
    const auto object = static_cast<std::int16_t>(state.range(0));
    ReductionContext ctx;
    ctx.precisionLevel = state.range(1) == 2 ? PrecisionLevel::reduced : PrecisionLevel::full;
    const std::optional<CatalogStar> star = benchStars().catalogStar(object);
    double jd = kEphemerisFirstJd + 1.0;
    double ra = 0.0, dec = 0.0, distance = 0.0, parallax = 0.0, semidiameter = 0.0, magnitude = 0.0;
    std::int16_t status = 0;
    for (auto _ : state) {
        objectPlace(ctx, star, jd, PlaceKind::apparent, object, ra, dec, distance, parallax, semidiameter, magnitude,
                    status);
        benchmark::DoNotOptimize(ra);
        benchmark::DoNotOptimize(dec);
        jd += 0.7391;
        if (jd > kEphemerisLastJd - 1.0) jd = kEphemerisFirstJd + 1.0;
    }
}
BENCHMARK(apparentPlace)->ArgNames({"object", "level"})->ArgsProduct({{10, 4, -1}, {1, 2}});

void apparentSiderealTime(benchmark::State& state) {
    ReductionContext ctx;
    ctx.precisionLevel = state.range(0) == 2 ? PrecisionLevel::reduced : PrecisionLevel::full;
    double jd = 2449718.5;
    double gst = 0.0;
    for (auto _ : state) {
        greenwichSiderealTime(ctx, jd, 0.0, SiderealKind::apparent, gst);
        benchmark::DoNotOptimize(gst);
        jd += 0.7391;
    }
}
BENCHMARK(apparentSiderealTime)->ArgName("level")->Arg(1)->Arg(2);

// The dates step as above (t in Julian centuries from J2000.0), so the
// arguments of the series are new at every call.
void nutationAnglesAlone(benchmark::State& state) {
    ReductionContext ctx;
    ctx.precisionLevel = state.range(0) == 2 ? PrecisionLevel::reduced : PrecisionLevel::full;
    double jd = 2449718.5;
    double dpsi = 0.0, deps = 0.0;
    for (auto _ : state) {
        nutationAngles(ctx, (jd - j2000Jd) / daysPerCentury, dpsi, deps);
        benchmark::DoNotOptimize(dpsi);
        benchmark::DoNotOptimize(deps);
        jd += 0.7391;
    }
}
BENCHMARK(nutationAnglesAlone)->Name("nutationAngles")->ArgName("level")->Arg(1)->Arg(2);

}  // namespace
