// The apparent place of date of Mars, the Moon and a catalog star
// (Alpheratz, slot 1 of the built-in catalog) at both precision levels,
// against swe_calc / swe_fixstar2 with the equatorial apparent flags and
// against an ERFA chain (plan94 / moon98 / pmpx, ld, ab, pnm80).
// The apparent sidereal time against eraGst94 and swe_sidtime.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "bench/date_sweep.h"
#include "bench/peer_support.h"
#include "catalog/builtin_catalog.h"
#include "ephem/object_place.h"
#include "ephem/sidereal_time.h"

namespace {

using namespace skyledger;
using namespace skyledger::bench;

constexpr ObjectId kAlpheratz = starInSlot(1);
constexpr int kSweApparent = SEFLG_SWIEPH | SEFLG_EQUATORIAL;

void ours(benchmark::State& state, ObjectId object, PrecisionLevel level) {
    ReductionContext ctx;
    ctx.precisionLevel = level;
    const std::optional<CatalogStar> star = builtinStarTable().catalogStar(object);
    double ra = 0.0, dec = 0.0, distance = 0.0, parallax = 0.0, semidiameter = 0.0, magnitude = 0.0;
    std::int16_t status = 0;
    sweepDates(state, Needs::nothing, [&](double jd) {
        objectPlace(ctx, star, jd, PlaceKind::apparent, object, ra, dec, distance, parallax, semidiameter, magnitude,
                    status);
        benchmark::DoNotOptimize(ra);
        benchmark::DoNotOptimize(dec);
    });
}

void swissBody(benchmark::State& state, int body) {
    double xx[6];
    char serr[AS_MAXCH];
    sweepDates(state, Needs::swissFiles, [&](double jd) {
        benchmark::DoNotOptimize(swe_calc(jd, body, kSweApparent, xx, serr));
        benchmark::DoNotOptimize(xx);
    });
}

// swe_fixstar2 writes the full name back into its argument, so the search
// name is laid down afresh before each call.
void swissStar(benchmark::State& state) {
    double xx[6];
    char serr[AS_MAXCH];
    char star[SE_MAX_STNAME] = "";
    sweepDates(state, Needs::swissFiles, [&](double jd) {
        std::strcpy(star, "Alpheratz");
        benchmark::DoNotOptimize(swe_fixstar2(star, jd, kSweApparent, xx, serr));
        benchmark::DoNotOptimize(xx);
    });
}

void erfaChain(benchmark::State& state, std::int16_t object) {
    const StarTable stars = builtinStarTable();
    const StarEntry& star = stars.slot(1);
    double ra = 0.0;
    double dec = 0.0;
    sweepDates(state, Needs::nothing, [&](double jd) {
        if (object == kBodyMars) {
            erfaPlanetPlace(jd, 4, ra, dec);
        } else if (object == kBodyMoon) {
            erfaMoonPlace(jd, ra, dec);
        } else {
            erfaStarPlace(jd, star.ra, star.dec, star.pmRa, star.pmDec, star.parallax, star.radialVelocity, ra, dec);
        }
        benchmark::DoNotOptimize(ra);
        benchmark::DoNotOptimize(dec);
    });
}

BENCHMARK_CAPTURE(ours, mars1, kBodyMars, PrecisionLevel::full)->Name("pair:apparent Mars/ours-L1");
BENCHMARK_CAPTURE(ours, mars2, kBodyMars, PrecisionLevel::reduced)->Name("pair:apparent Mars/ours-L2");
BENCHMARK_CAPTURE(swissBody, mars, SE_MARS)->Name("pair:apparent Mars/swe_calc");
BENCHMARK_CAPTURE(erfaChain, mars, kBodyMars)->Name("pair:apparent Mars/ERFA plan94+ld+ab+pnm80");
BENCHMARK_CAPTURE(ours, moon1, kBodyMoon, PrecisionLevel::full)->Name("pair:apparent Moon/ours-L1");
BENCHMARK_CAPTURE(ours, moon2, kBodyMoon, PrecisionLevel::reduced)->Name("pair:apparent Moon/ours-L2");
BENCHMARK_CAPTURE(swissBody, moon, SE_MOON)->Name("pair:apparent Moon/swe_calc");
BENCHMARK_CAPTURE(erfaChain, moon, kBodyMoon)->Name("pair:apparent Moon/ERFA moon98+ab+pnm80");
BENCHMARK_CAPTURE(ours, star1, kAlpheratz, PrecisionLevel::full)->Name("pair:apparent star/ours-L1");
BENCHMARK_CAPTURE(ours, star2, kAlpheratz, PrecisionLevel::reduced)->Name("pair:apparent star/ours-L2");
BENCHMARK(swissStar)->Name("pair:apparent star/swe_fixstar2");
BENCHMARK_CAPTURE(erfaChain, star, kAlpheratz)->Name("pair:apparent star/ERFA pmpx+ldsun+ab+pnm80");

// One line of a table of the whole solar system: the Sun, the Moon and the
// eight planets at one date, one after the other, a new date each line.
// This is the warm case: the bodies of the line share the Earth's place,
// the nutation matrix and the Chebyshev values of the date (ours), and the
// Swiss Ephemeris keeps its own per-date quantities the same way. Time per
// line of ten places; the single-body pairs above are the cold case.
constexpr ObjectId kLineBodies[] = {kBodySun,     kBodyMoon,   kBodyMercury, kBodyVenus,   kBodyMars,
                                    kBodyJupiter, kBodySaturn, kBodyUranus,  kBodyNeptune, kBodyPluto};
constexpr int kSweLineBodies[] = {SE_SUN,     SE_MOON,   SE_MERCURY, SE_VENUS,   SE_MARS,
                                  SE_JUPITER, SE_SATURN, SE_URANUS,  SE_NEPTUNE, SE_PLUTO};

void oursLine(benchmark::State& state, PrecisionLevel level) {
    ReductionContext ctx;
    ctx.precisionLevel = level;
    double ra = 0.0, dec = 0.0, distance = 0.0, parallax = 0.0, semidiameter = 0.0, magnitude = 0.0;
    std::int16_t status = 0;
    sweepDates(state, Needs::nothing, [&](double jd) {
        for (ObjectId body : kLineBodies) {
            objectPlace(ctx, std::nullopt, jd, PlaceKind::apparent, body, ra, dec, distance, parallax, semidiameter,
                        magnitude, status);
            benchmark::DoNotOptimize(ra);
            benchmark::DoNotOptimize(dec);
        }
    });
}

void swissLine(benchmark::State& state) {
    double xx[6];
    char serr[AS_MAXCH];
    sweepDates(state, Needs::swissFiles, [&](double jd) {
        for (int body : kSweLineBodies) {
            benchmark::DoNotOptimize(swe_calc(jd, body, kSweApparent, xx, serr));
            benchmark::DoNotOptimize(xx);
        }
    });
}

BENCHMARK_CAPTURE(oursLine, level1, PrecisionLevel::full)->Name("pair:table line of 10 bodies/ours-L1");
BENCHMARK_CAPTURE(oursLine, level2, PrecisionLevel::reduced)->Name("pair:table line of 10 bodies/ours-L2");
BENCHMARK(swissLine)->Name("pair:table line of 10 bodies/swe_calc x10");

void oursSidereal(benchmark::State& state, PrecisionLevel level) {
    ReductionContext ctx;
    ctx.precisionLevel = level;
    double gst = 0.0;
    sweepDates(state, Needs::nothing, [&](double jd) {
        greenwichSiderealTime(ctx, jd, 0.0, SiderealKind::apparent, gst);
        benchmark::DoNotOptimize(gst);
    });
}

void erfaSidereal(benchmark::State& state) {
    sweepDates(state, Needs::nothing, [&](double jd) { benchmark::DoNotOptimize(eraGst94(jd, 0.0)); });
}

void swissSidereal(benchmark::State& state) {
    sweepDates(state, Needs::nothing, [&](double jd) { benchmark::DoNotOptimize(swe_sidtime(jd)); });
}

BENCHMARK_CAPTURE(oursSidereal, level1, PrecisionLevel::full)->Name("pair:apparent sidereal time/ours-L1");
BENCHMARK_CAPTURE(oursSidereal, level2, PrecisionLevel::reduced)->Name("pair:apparent sidereal time/ours-L2");
BENCHMARK(erfaSidereal)->Name("pair:apparent sidereal time/eraGst94");
BENCHMARK(swissSidereal)->Name("pair:apparent sidereal time/swe_sidtime");

}  // namespace
