/*
 * Checks evaluateEphemeris and chebyshevSum against each other, against reference vectors and
 * against the distances the bodies really keep. Expected vectors are summed straight from the
 * coefficients of kEphemerisStore, while the evaluator reaches the same vectors through a
 * ReductionContext; where both must agree to the bit, plain equality replaces a tolerance. The
 * context carries state from call to call, namely the held Chebyshev values and the cached Earth,
 * so the order of calls inside a test is part of what it checks, and a new context stands for
 * empty caches.
 */
#include "ephem/ephemeris.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ephem/generated/ephemeris_data.h"
#include "support/collecting_sink.h"

namespace skyledger {
namespace {

// Turns AU into kilometres for the lunar limits, which are stated in km.
constexpr double kKmPerAu = 149597870.0;
// Three different non-zero components, so an output left untouched can be told from one set to
// zero and from one with its coordinates swapped.
constexpr Vector3 kSentinel{7.0, -8.0, 9.0};

// Starts from values that no tested call returns: the sentinel vectors and status -1, where the
// evaluator reports 0, 1 or 2. A field the evaluator failed to write therefore shows up in the
// comparison.
struct Evaluation {
    Vector3 position = kSentinel;
    Vector3 velocity = kSentinel;
    std::int16_t status = -1;
};

// The context is passed by reference because its caches must outlive the call: a second evaluate
// on the same context may be served from the first. Pass a new context where the results must not
// depend on each other.
Evaluation evaluate(ReductionContext& ctx, double jd, std::int16_t body, std::int16_t origin = 0) {
    Evaluation e;
    evaluateEphemeris(ctx, jd, body, origin, e.position, e.velocity, e.status);
    return e;
}

// Leaves the store at the context's default. The comparisons below read kEphemerisStore directly,
// so they hold only while that is the default store.
ReductionContext contextAt(PrecisionLevel level) {
    ReductionContext ctx;
    ctx.precisionLevel = level;
    return ctx;
}

Vector3 minus(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double length(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The tolerance applies to each coordinate, not to the length of the difference, which may thus
// reach about 1.7 times the tolerance.
void expectVectorNear(const Vector3& actual, const Vector3& expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Exact comparison, for values that must come from the same arithmetic or straight from a cache. A
// NaN fails it, even against a NaN.
void expectSame(const Vector3& actual, const Vector3& expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

// One granule of a store series summed directly at granule time t.
Vector3 granuleAt(const EphemerisSeries& series, int granule, double t) {
    // Granules lie one after another, fullCount coefficients apart in each coordinate. With the
    // Earth's 50, granule 2 starts at index 100.
    const int offset = series.fullCount * granule;
    return {chebyshevSum(series.x + offset, series.fullCount, t), chebyshevSum(series.y + offset, series.fullCount, t),
            chebyshevSum(series.z + offset, series.fullCount, t)};
}

TEST(ChebyshevSum, HalvesTheFirstCoefficientAndMatchesTheCosineForm) {
    const double c[7] = {0.8, -0.3, 0.25, 0.125, -0.0625, 0.04, -0.01};
    // The sum takes half of the first coefficient, so one term gives 0.8 / 2 = 0.4, and two give
    // 0.4 - 0.3 * 0.3 = 0.31. A count of zero must give 0, without that half term.
    EXPECT_EQ(chebyshevSum(c, 1, 0.3), 0.4);
    EXPECT_DOUBLE_EQ(chebyshevSum(c, 2, 0.3), 0.4 - 0.3 * 0.3);
    EXPECT_EQ(chebyshevSum(c, 0, 0.3), 0.0);
    for (int count : {3, 5, 7}) {
        for (double t : {-1.0, -0.77, 0.0, 0.31, 1.0}) {
            double expected = c[0] / 2;
            // T_k(t) equals cos(k * acos(t)), which gives an expected value that shares no
            // recurrence with the code under test.
            for (int k = 1; k < count; ++k) expected += c[k] * std::cos(k * std::acos(t));
            EXPECT_NEAR(chebyshevSum(c, count, t), expected, 1e-15) << count << " terms at t=" << t;
        }
    }
}

// Long series, summed over Chebyshev values built in several interleaved
// recurrences: every value must be the right one, at both ends and inside.
TEST(ChebyshevSum, LongSeriesMatchTheCosineForm) {
    double c[200];
    // The coefficients shrink slowly, the divisor being just 10.95 at k = 199, so a wrong
    // Chebyshev value late in the series still shows far above the 1e-13 tolerance.
    for (int k = 0; k < 200; ++k) c[k] = std::cos(0.7 * k + 0.3) / (1.0 + 0.05 * k);
    // Counts that are multiples of four (32, 120, 200) stand beside others that are not, so terms
    // left over after the last full group are covered too.
    for (int count : {11, 17, 32, 33, 50, 120, 200}) {
        for (double t : {-1.0, -0.83, -0.2, 0.0, 0.37, 0.999, 1.0}) {
            double expected = c[0] / 2;
            for (int k = 1; k < count; ++k) expected += c[k] * std::cos(k * std::acos(t));
            EXPECT_NEAR(chebyshevSum(c, count, t), expected, 1e-13) << count << " terms at t=" << t;
        }
    }
}

// The evaluator sums the three coordinates together (four coefficients at
// a time where the processor can); each coordinate has the bits of
// chebyshevSum over the same coefficients.
TEST(EvaluateEphemeris, CoordinatesHaveTheBitsOfTheirSeriesSummedAlone) {
    const EphemerisStore& s = kEphemerisStore;
    for (PrecisionLevel level : {PrecisionLevel::full, PrecisionLevel::reduced}) {
        ReductionContext ctx = contextAt(level);
        for (double jd = kEphemerisFirstJd; jd <= kEphemerisLastJd; jd += 37.3) {
            // Maps the whole span onto -1..1: firstJd gives -1, midJd gives 0 and lastJd gives 1.
            const double t = (jd - s.midJd) / s.halfSpan;
            // These bodies have one series over the whole span, so t applies to them directly. The
            // Earth and the Moon are split into granules and need a granule time of their own.
            for (std::int16_t body : {std::int16_t{1}, std::int16_t{2}, std::int16_t{4}}) {
                const EphemerisSeries& series = s.bodies[body];
                const int n = level == PrecisionLevel::full ? series.fullCount : series.reducedCount;
                const Vector3 alone{chebyshevSum(series.x, n, t), chebyshevSum(series.y, n, t),
                                    chebyshevSum(series.z, n, t)};
                expectSame(evaluate(ctx, jd, body).position, alone);
            }
            // Unlike the Earth's position, its velocity is a single series over the whole span and
            // takes the same t as the planets above.
            const EphemerisSeries& v = s.earthVelocity;
            const int n = level == PrecisionLevel::full ? v.fullCount : v.reducedCount;
            expectSame(evaluate(ctx, jd, kBodyEarth).velocity,
                       {chebyshevSum(v.x, n, t), chebyshevSum(v.y, n, t), chebyshevSum(v.z, n, t)});
        }
    }
}

// The values of one time are kept and extended as longer series ask for
// them, and the Moon and the Earth of a granule are summed together when
// the Earth is not held: every series keeps the bits of chebyshevSum,
// whatever was summed before it at that time.
TEST(EvaluateEphemeris, SeriesSummedAfterOthersOrTogetherKeepTheirBits) {
    const EphemerisStore& s = kEphemerisStore;
    auto count = [](const EphemerisSeries& series, PrecisionLevel level) {
        return level == PrecisionLevel::full ? series.fullCount : series.reducedCount;
    };
    auto alone = [](const EphemerisSeries& series, int offset, int n, double t) {
        return Vector3{chebyshevSum(series.x + offset, n, t), chebyshevSum(series.y + offset, n, t),
                       chebyshevSum(series.z + offset, n, t)};
    };
    for (PrecisionLevel level : {PrecisionLevel::full, PrecisionLevel::reduced}) {
        for (double jd = kEphemerisFirstJd + 0.3; jd <= kEphemerisLastJd; jd += 23.9) {
            const double t = (jd - s.midJd) / s.halfSpan;
            // Shortest series first, so each one extends the values of the last.
            ReductionContext ctx = contextAt(level);
            // The full counts rise from 24 to 40 to 200, the reduced ones from 14 to 16 to 120.
            // The Earth's velocity that follows needs 120 or 10 terms, fewer than Mercury has left
            // behind or as many, so it reads values already held. That call also caches the Earth
            // for the Moon below.
            for (std::int16_t body : {kBodyMars, kBodySun, kBodyMercury}) {
                const EphemerisSeries& series = s.bodies[body];
                expectSame(evaluate(ctx, jd, body).position, alone(series, 0, count(series, level), t));
            }
            const EphemerisSeries& v = s.earthVelocity;
            expectSame(evaluate(ctx, jd, kBodyEarth).velocity, alone(v, 0, count(v, level), t));

            // Half a granule is 200 / 5 = 40 days, and a granule is 80 days long. For a date 95.9
            // days after firstJd the granule is 1, its centre lies at day 120, and granuleT is
            // (95.9 - 120) / 40 = -0.6025.
            const double half = s.halfSpan / s.granuleCount;
            const double length = s.granuleFactor * half;
            // The quotient reaches 5 at lastJd itself, one past the last granule; the limit keeps
            // such a date in granule 4.
            const int granule = std::min(static_cast<int>((jd - s.firstJd) / length), s.granuleCount - 1);
            // The result is compared to the bit, so this expression has to round as the
            // evaluator's does. An algebraically equal rearrangement may differ in the last bit
            // and fail the test.
            const double granuleT = (jd - (granule * length + s.firstJd + half)) / half;
            const EphemerisSeries& moon = s.bodies[kBodyMoon];
            const EphemerisSeries& earth = s.bodies[kBodyEarth];
            // The offset goes by fullCount at both levels: a reduced sum takes fewer terms from
            // the front of a granule, but the granules stay where they are.
            const Vector3 moonAlone = alone(moon, moon.fullCount * granule, count(moon, level), granuleT);
            const Vector3 earthAlone = alone(earth, earth.fullCount * granule, count(earth, level), granuleT);
            // The Moon's series is relative to the Earth, so its barycentric position is the sum
            // of both.
            const Vector3 expected{moonAlone.x + earthAlone.x, moonAlone.y + earthAlone.y,
                                   moonAlone.z + earthAlone.z};
            // The Moon with the Earth held (its values extend the Earth's),
            // and the Moon alone, summed together with the Earth.
            expectSame(evaluate(ctx, jd, kBodyMoon).position, expected);
            // A new context holds no Earth, which sends this call down the path that sums both
            // bodies at once. It must give the same bits as the call above.
            ReductionContext moonFirst = contextAt(level);
            expectSame(evaluate(moonFirst, jd, kBodyMoon).position, expected);
        }
    }
}

// The light-time passes of a body (times just before the date) and the
// Moon's passes (granule series only) leave the date's whole-span values,
// those of the Earth's velocity, in their slot for the next body.
TEST(EvaluateEphemeris, LightTimePassesKeepTheValuesOfTheDate) {
    const EphemerisStore& s = kEphemerisStore;
    const double jd = 2449900.3;
    // Works out at -1.2 / 200 = -0.006. It is computed as in the other tests because holdsDate
    // looks for this exact double.
    const double t = (jd - s.midJd) / s.halfSpan;
    auto holdsDate = [&](const ReductionContext& ctx) {
        for (const ChebyshevValues& slot : ctx.chebyshev.span) {
            // The slot may hold more values than the velocity needs, if a longer series extended
            // it, so the count is tested as a minimum. The time must match exactly, since values
            // of a nearby time are of no use.
            if (slot.count >= s.earthVelocity.fullCount && slot.t == t) return true;
        }
        return false;
    };
    for (std::int16_t body : {kBodyMars, kBodyMoon}) {
        // The Earth comes first, to fill the slot with the 120 values its velocity needs. The body
        // is then taken at the date and at three earlier times, each with a different t, and the
        // date's values must survive them.
        ReductionContext ctx = contextAt(PrecisionLevel::full);
        evaluate(ctx, jd, kBodyEarth);
        evaluate(ctx, jd, body);
        for (double lightTime : {0.0071, 0.00712, 0.007121}) evaluate(ctx, jd - lightTime, body);
        EXPECT_TRUE(holdsDate(ctx)) << "body " << body;
    }
}

// Pins the layout that other tests write out as plain numbers, such as granules 0 to 4 and
// boundaries every 80 days.
TEST(EphemerisStore, HoldsTheFittedSeriesWithTheirCounts) {
    const EphemerisStore& s = kEphemerisStore;
    EXPECT_EQ(s.firstJd, kEphemerisFirstJd);
    EXPECT_EQ(s.lastJd, kEphemerisLastJd);
    EXPECT_EQ(s.midJd, 2449901.5);
    EXPECT_EQ(s.halfSpan, 200.0);
    EXPECT_EQ(s.granuleCount, 5);

    // Leading coefficients of four series, as the reference store has them.
    struct Telling {
        const char* name;
        // Start of a coordinate's coefficients. For the Earth and the Moon, indices 0 to 2
        // therefore belong to granule 0.
        const double* x;
        double c0, c1, c2;
    };
    const Telling cases[] = {
        {"Sun X", s.bodies[0].x, -0.0045614349690278845, -0.0014517175583228376, -1.9412824036897647e-05},
        {"Earth X granule 0", s.bodies[3].x, -0.9607522784721632, -0.5497094835741427, 0.06457236149318069},
        {"Earth velocity X", s.earthVelocity.x, -0.012736170436833949, -0.0010344579868713788, -0.015919247326764616},
        {"Moon X granule 0", s.bodies[10].x, 0.0007013076688518957, 0.0006164871444725533, 0.0007745137662662767},
    };
    for (const Telling& c : cases) {
        // Coefficients are compared as stored; the halving of the first one happens in
        // chebyshevSum.
        EXPECT_NEAR(c.x[0], c.c0, 2e-11) << c.name;
        EXPECT_NEAR(c.x[1], c.c1, 2e-11) << c.name;
        EXPECT_NEAR(c.x[2], c.c2, 2e-11) << c.name;
    }

    // Indexed by body number. For the Earth (3) and the Moon (10) the counts are per granule, so
    // the Earth's five granules take 5 * 50 = 250 coefficients in each coordinate.
    const int full[11] = {40, 200, 40, 50, 24, 10, 6, 6, 6, 6, 80};
    const int reduced[11] = {16, 120, 20, 20, 14, 6, 4, 4, 4, 4, 50};
    for (int body = 0; body < 11; ++body) {
        EXPECT_EQ(s.bodies[body].fullCount, full[body]) << body;
        EXPECT_EQ(s.bodies[body].reducedCount, reduced[body]) << body;
    }
    EXPECT_EQ(s.earthVelocity.fullCount, 120);
    EXPECT_EQ(s.earthVelocity.reducedCount, 10);
}

// The reference vectors are written to nine decimals, hence the tolerance of 1e-9.
TEST(EvaluateEphemeris, GivesTheReferenceVectorsAtTheFirstDate) {
    ReductionContext ctx = contextAt(PrecisionLevel::full);
    const Evaluation earth = evaluate(ctx, kEphemerisFirstJd, kBodyEarth);
    ASSERT_EQ(earth.status, 0);
    expectVectorNear(earth.position, {0.121679277, 0.902736790, 0.391397535}, 1e-9);
    expectVectorNear(earth.velocity, {-0.017352628, 0.001903921, 0.000826287}, 1e-9);

    const Evaluation sun = evaluate(ctx, kEphemerisFirstJd, kBodySun);
    expectVectorNear(sun.position, {-0.000855046, 0.006751747, 0.002929975}, 1e-9);
    // Zero rather than the sentinel: the evaluator writes a zero velocity for bodies other than
    // the Earth instead of leaving the caller's value in place.
    expectSame(sun.velocity, {});

    // The context above already holds the Earth. A new one makes the Moon find its own, so the
    // difference below also checks that this Earth agrees with the cached one.
    ReductionContext fresh = contextAt(PrecisionLevel::full);
    const Evaluation moon = evaluate(fresh, kEphemerisFirstJd, kBodyMoon);
    expectVectorNear(minus(moon.position, earth.position), {0.001771210, 0.001894445, 0.000799046}, 1e-9);
    expectSame(moon.velocity, {});
}

TEST(EvaluateEphemeris, AcceptsBothEndsAndRefusesDatesBeyondThem) {
    struct Case {
        double jd;
        std::int16_t status;
        std::vector<std::string> records;
    };
    // Both ends belong to the span. Near these dates doubles are about 4.7e-10 day apart, so a
    // step of 1e-6 is not lost in rounding. NaN must be refused as too early, although a
    // comparison such as jd < firstJd is false for it; a range check rewritten that way would let
    // it through.
    const Case cases[] = {
        {kEphemerisFirstJd, 0, {}},
        {kEphemerisLastJd, 0, {}},
        {kEphemerisFirstJd - 1e-6, 1, {" Julian Date before first allowed date.", " "}},
        {kEphemerisLastJd + 1e-6, 2, {" Julian Date after last allowed date.", " "}},
        {std::numeric_limits<double>::quiet_NaN(), 1, {" Julian Date before first allowed date.", " "}},
    };
    for (const Case& c : cases) {
        for (std::int16_t body = 0; body <= 10; ++body) {
            // Sink and context are new for each body, so the records compared below come from one
            // call.
            CollectingSink sink;
            ReductionContext ctx = contextAt(PrecisionLevel::full);
            ctx.sink = &sink;
            const Evaluation e = evaluate(ctx, c.jd, body);
            EXPECT_EQ(e.status, c.status) << c.jd << " body " << body;
            EXPECT_EQ(sink.lines, c.records) << c.jd << " body " << body;
            // A refused date leaves both vectors as they were, so a caller has to look at the
            // status before using them. The Earth cache must also stay empty, which a date of 0.0
            // marks.
            if (c.status != 0) {
                expectSame(e.position, kSentinel);
                expectSame(e.velocity, kSentinel);
                EXPECT_EQ(ctx.earth.jd, 0.0);
            } else {
                EXPECT_TRUE(std::isfinite(e.position.x) && std::isfinite(e.position.y) && std::isfinite(e.position.z));
            }
        }
    }
    // Without a sink the refusal is silent but still reported.
    ReductionContext silent = contextAt(PrecisionLevel::full);
    EXPECT_EQ(evaluate(silent, kEphemerisLastJd + 1.0, kBodyMoon).status, 2);
}

TEST(EvaluateEphemeris, OriginsAndVelocity) {
    ReductionContext ctx = contextAt(PrecisionLevel::full);
    const double jd = 2449850.25;
    const Evaluation sunHelio = evaluate(ctx, jd, kBodySun, kOriginSun);
    EXPECT_EQ(sunHelio.status, 0);
    // The Sun seen from the Sun is exactly zero, not a small remainder of a subtraction.
    expectSame(sunHelio.position, {});
    expectSame(sunHelio.velocity, {});

    const Evaluation sun = evaluate(ctx, jd, kBodySun);
    const Evaluation earthBary = evaluate(ctx, jd, kBodyEarth);
    // The Earth's mean speed is about 2 * pi / 365.25 = 0.0172 AU/day; the limits leave room for
    // its change along the orbit.
    EXPECT_GT(length(earthBary.velocity), 0.0165);
    EXPECT_LT(length(earthBary.velocity), 0.0178);
    const Evaluation earthHelio = evaluate(ctx, jd, kBodyEarth, kOriginSun);
    // The velocity is given for the barycentric origin; with the Sun as origin even the Earth gets
    // zero.
    expectSame(earthHelio.velocity, {});
    expectVectorNear(earthHelio.position, minus(earthBary.position, sun.position), 1e-15);

    // A body number outside 0..10 stands for the Sun.
    for (std::int16_t body : {std::int16_t{11}, std::int16_t{-1}, std::int16_t{99}}) {
        expectSame(evaluate(ctx, jd, body).position, sun.position);
        expectSame(evaluate(ctx, jd, body, kOriginSun).position, {});
    }
    // The Earth is left out because its barycentric velocity is not zero, and the Sun because it
    // was checked above.
    for (std::int16_t body : {1, 2, 4, 5, 6, 7, 8, 9, 10}) {
        const Evaluation bary = evaluate(ctx, jd, body);
        const Evaluation helio = evaluate(ctx, jd, body, kOriginSun);
        expectSame(bary.velocity, {});
        expectVectorNear(helio.position, minus(bary.position, sun.position), 1e-15);
    }
}

TEST(EvaluateEphemeris, GranulesMeetAtTheirBoundaries) {
    const EphemerisStore& s = kEphemerisStore;
    for (std::int16_t body : {kBodyEarth, kBodyMoon}) {
        const EphemerisSeries& series = s.bodies[body];
        for (int k = 1; k <= 4; ++k) {
            // The same instant seen from both sides: the end of one granule is t = 1, the start of
            // the next is t = -1. The limit of 1e-12 AU is about 15 cm.
            const Vector3 before = granuleAt(series, k - 1, 1.0);
            const Vector3 after = granuleAt(series, k, -1.0);
            EXPECT_LT(length(minus(before, after)), 1e-12) << "body " << body << " boundary " << k;
        }
    }
    // The evaluator takes a boundary date from the later granule, and the
    // last date from the end of the last one.
    ReductionContext ctx = contextAt(PrecisionLevel::full);
    for (int k = 1; k <= 4; ++k) {
        // firstJd and multiples of 80 are exact in a double, so the granule time comes out as
        // exactly -1 and the comparison can be exact.
        const double jd = kEphemerisFirstJd + 80.0 * k;
        expectSame(evaluate(ctx, jd, kBodyEarth).position, granuleAt(s.bodies[kBodyEarth], k, -1.0));
    }
    expectSame(evaluate(ctx, kEphemerisLastJd, kBodyEarth).position, granuleAt(s.bodies[kBodyEarth], 4, 1.0));
    const Vector3 moonLast = evaluate(ctx, kEphemerisLastJd, kBodyMoon).position;
    // The Moon comes back with the Earth added. Taking the Earth off again loses the last bits of
    // the much smaller lunar vector, so this check needs a tolerance.
    expectVectorNear(minus(moonLast, granuleAt(s.bodies[kBodyEarth], 4, 1.0)), granuleAt(s.bodies[kBodyMoon], 4, 1.0),
                     1e-16);
}

TEST(EvaluateEphemeris, DistancesStayWithinTheirRangesOverTheSpan) {
    double lo[4], hi[4];
    for (int i = 0; i < 4; ++i) {
        // Starting values that the first date replaces, whatever its distances are.
        lo[i] = 1e30;
        hi[i] = 0.0;
    }
    ReductionContext ctx = contextAt(PrecisionLevel::full);
    // A step of 1/8 day is exact in binary, so the loop meets lastJd without drift: 400 * 8 + 1 =
    // 3201 dates.
    for (double jd = kEphemerisFirstJd; jd <= kEphemerisLastJd; jd += 0.125) {
        // C++ does not fix which of the two calls runs first. The result is the same either way,
        // because the Moon has the same bits with or without a held Earth.
        const double moonKm =
            length(minus(evaluate(ctx, jd, kBodyMoon).position, evaluate(ctx, jd, kBodyEarth).position)) * kKmPerAu;
        const double helio[3] = {length(evaluate(ctx, jd, 1, kOriginSun).position),
                                 length(evaluate(ctx, jd, 2, kOriginSun).position),
                                 length(evaluate(ctx, jd, 4, kOriginSun).position)};
        const double values[4] = {moonKm, helio[0], helio[1], helio[2]};
        for (int i = 0; i < 4; ++i) {
            lo[i] = std::min(lo[i], values[i]);
            hi[i] = std::max(hi[i], values[i]);
        }
    }
    const char* names[4] = {"Moon km", "Mercury", "Venus", "Mars"};
    const double low[4] = {356000.0, 0.31, 0.718, 1.39};
    const double high[4] = {407000.0, 0.47, 0.729, 1.67};
    // The limits are rounded figures: allow half a unit of their last digit.
    const double halfUnit[4] = {500.0, 0.005, 0.0005, 0.005};
    // For the Moon the smallest distance must lie between 355500 and 361100 km and the largest
    // between 401900 and 407500 km: half a unit of slack outside the range, a tenth of its width
    // inside.
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(lo[i], low[i] - halfUnit[i]) << names[i];
        EXPECT_LE(hi[i], high[i] + halfUnit[i]) << names[i];
        // Both extremes are really reached within the span.
        EXPECT_LT(lo[i], low[i] + 0.1 * (high[i] - low[i])) << names[i];
        EXPECT_GT(hi[i], high[i] - 0.1 * (high[i] - low[i])) << names[i];
    }
}

TEST(EvaluateEphemeris, ReducedCountsStayCloseToTheFullSeries) {
    double earthWorst = 0.0;
    double moonWorstKm = 0.0;
    double velocityWorst = 0.0;
    double leastChange[11];
    // Keeps the smallest change over the dates, so the final check for more than zero fails if a
    // body gives equal positions at both levels on even one date.
    for (double& v : leastChange) v = 1e30;
    for (double jd = kEphemerisFirstJd; jd <= kEphemerisLastJd; jd += 0.25) {
        // Each level needs its own context. In a shared one the full-precision Earth would also
        // serve the reduced request, and the difference would be zero.
        ReductionContext full = contextAt(PrecisionLevel::full);
        ReductionContext reduced = contextAt(PrecisionLevel::reduced);
        for (std::int16_t body = 0; body <= 10; ++body) {
            const Evaluation a = evaluate(full, jd, body);
            const Evaluation b = evaluate(reduced, jd, body);
            const Vector3 d = minus(a.position, b.position);
            const double change = length(d);
            leastChange[body] = std::min(leastChange[body], change);
            if (body == kBodyEarth) {
                earthWorst = std::max({earthWorst, std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)});
                velocityWorst = std::max(velocityWorst, length(minus(a.velocity, b.velocity)));
            }
        }
        ReductionContext fullGeo = contextAt(PrecisionLevel::full);
        ReductionContext reducedGeo = contextAt(PrecisionLevel::reduced);
        // Subtracting the Earth of the same level leaves the error of the lunar series alone. The
        // Earth's own error, allowed up to 2.6e-7 AU or about 39 km, would otherwise hide the 1.1
        // km limit.
        const Vector3 geoFull =
            minus(evaluate(fullGeo, jd, kBodyMoon).position, evaluate(fullGeo, jd, kBodyEarth).position);
        const Vector3 geoReduced =
            minus(evaluate(reducedGeo, jd, kBodyMoon).position, evaluate(reducedGeo, jd, kBodyEarth).position);
        moonWorstKm = std::max(moonWorstKm, length(minus(geoFull, geoReduced)) * kKmPerAu);
    }
    EXPECT_LT(earthWorst, 2.6e-7);  // largest coordinate difference, AU
    EXPECT_LT(moonWorstKm, 1.1);
    EXPECT_LT(velocityWorst, 2e-5);
    // Every body really sums fewer terms at the reduced level (except the
    // Sun's zero-length series of origin 1, not asked here).
    for (std::int16_t body = 0; body <= 10; ++body) {
        EXPECT_GT(leastChange[body], 0.0) << "body " << body;
    }
}

// The velocity of one evaluation serves only the same date at the same
// level: the reduced series is not the full one, and a date 5e-9 day on
// (which the position cache would serve) has its own velocity.
TEST(EvaluateEphemeris, EarthVelocityIsReusedForTheSameDateAndLevelOnly) {
    const double jd = 2449900.3;
    ReductionContext fullOnly = contextAt(PrecisionLevel::full);
    ReductionContext reducedOnly = contextAt(PrecisionLevel::reduced);
    const Evaluation full = evaluate(fullOnly, jd, kBodyEarth);
    const Evaluation reduced = evaluate(reducedOnly, jd, kBodyEarth);
    // If both levels gave the same velocity, the checks below could not tell a wrongly reused
    // value from a fresh one.
    ASSERT_GT(length(minus(full.velocity, reduced.velocity)), 0.0);

    ReductionContext ctx = contextAt(PrecisionLevel::full);
    expectSame(evaluate(ctx, jd, kBodyEarth).velocity, full.velocity);
    expectSame(evaluate(ctx, jd, kBodyEarth).velocity, full.velocity);
    // The cached full-precision position may serve this reduced request, but the velocity may not
    // be reused with it. Going back to full must then give the full velocity again.
    ctx.precisionLevel = PrecisionLevel::reduced;
    expectSame(evaluate(ctx, jd, kBodyEarth).velocity, reduced.velocity);
    ctx.precisionLevel = PrecisionLevel::full;
    expectSame(evaluate(ctx, jd, kBodyEarth).velocity, full.velocity);
    ReductionContext later = contextAt(PrecisionLevel::full);
    const Vector3 laterVelocity = evaluate(later, jd + 5e-9, kBodyEarth).velocity;
    // The step of 5e-9 day is about ten times the spacing of doubles here, so this is a different
    // date even though it lies within the 1e-8 day of the position cache.
    expectSame(evaluate(ctx, jd + 5e-9, kBodyEarth).velocity, laterVelocity);
}

TEST(EvaluateEphemeris, EarthCacheReuseRule) {
    const double jd = 2449900.3;
    ReductionContext ctx = contextAt(PrecisionLevel::full);
    const Evaluation first = evaluate(ctx, jd, kBodyEarth);
    EXPECT_EQ(ctx.earth.jd, jd);
    EXPECT_EQ(ctx.earth.level, PrecisionLevel::full);
    expectSame(ctx.earth.position, first.position);
    const Evaluation again = evaluate(ctx, jd, kBodyEarth);
    expectSame(again.position, first.position);
    expectSame(again.velocity, first.velocity);

    // A hit returns the cached vector without evaluating: mark the cache.
    const Vector3 marked{1.0, 2.0, 3.0};
    // Only the position is overwritten; date and level stay, so the entry still counts as valid.
    // No series could give this vector, so meeting it in a result proves a cache hit.
    ctx.earth.position = marked;
    expectSame(evaluate(ctx, jd + 5e-9, kBodyEarth).position, marked);
    expectSame(evaluate(ctx, jd, kBodyEarth, kOriginSun).position, minus(marked, evaluate(ctx, jd, kBodySun).position));
    // The Moon borrows the cached Earth under the same rule.
    ReductionContext plain = contextAt(PrecisionLevel::full);
    const Vector3 moonPlain = evaluate(plain, jd, kBodyMoon).position;
    const Vector3 moonMarked = evaluate(ctx, jd, kBodyMoon).position;
    // The two Moons rest on different Earths, so each is compared after its own Earth is taken
    // off; what remains is the same lunar series.
    expectVectorNear(minus(moonMarked, marked), minus(moonPlain, first.position), 1e-15);
    // A full-precision entry also serves a reduced request.
    ctx.precisionLevel = PrecisionLevel::reduced;
    expectSame(evaluate(ctx, jd, kBodyEarth).position, marked);
    // Serving a reduced request does not lower the entry's level, so it can still serve
    // full-precision requests later.
    EXPECT_EQ(ctx.earth.level, PrecisionLevel::full);

    // Beyond 1e-8 day the Earth is evaluated again and the cache replaced.
    ctx.precisionLevel = PrecisionLevel::full;
    // In 2e-8 day the Earth moves about 3.4e-10 AU, inside the 1e-9 tolerance, while the marked
    // vector would fail by far.
    const Evaluation moved = evaluate(ctx, jd + 2e-8, kBodyEarth);
    expectVectorNear(moved.position, first.position, 1e-9);
    EXPECT_EQ(ctx.earth.jd, jd + 2e-8);
    expectSame(ctx.earth.position, moved.position);

    // A reduced entry does not serve a full-precision request.
    ReductionContext levels = contextAt(PrecisionLevel::reduced);
    const Vector3 coarse = evaluate(levels, jd, kBodyEarth).position;
    // Marking the reduced entry shows that the next result was summed anew: it must equal the
    // full-precision position exactly, and the entry must now carry the full level.
    levels.earth.position = marked;
    levels.precisionLevel = PrecisionLevel::full;
    const Vector3 fine = evaluate(levels, jd, kBodyEarth).position;
    expectSame(fine, first.position);
    EXPECT_EQ(levels.earth.level, PrecisionLevel::full);
    EXPECT_GT(length(minus(fine, coarse)), 0.0);

    // The Moon on a cache miss evaluates the Earth but leaves the cache.
    ReductionContext moonOnly = contextAt(PrecisionLevel::full);
    // The Earth summed along with the Moon is not stored, so date and level must still be those of
    // a default EarthCache.
    evaluate(moonOnly, jd, kBodyMoon);
    EXPECT_EQ(moonOnly.earth.jd, 0.0);
    EXPECT_EQ(moonOnly.earth.level, EarthCache{}.level);
    // Other bodies never touch it either.
    evaluate(moonOnly, jd, 5, kOriginSun);
    EXPECT_EQ(moonOnly.earth.jd, 0.0);
}

}  // namespace
}  // namespace skyledger
