#include "ephem/ephemeris.h"

#include <bit>
#include <cmath>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "ephem/generated/ephemeris_data.h"
#include "ephem/processor.h"
#include "ephem/vector_algebra.h"

namespace skyledger {

namespace {

constexpr double kEarthCacheTolerance = 1e-8;  // days

static_assert(kEphemerisFirstJd == 2449701.5 && kEphemerisLastJd == 2450101.5);

// The Chebyshev polynomials T_0(t) .. T_{n-1}(t) at one t, computed once and
// shared by the three coordinates of a series and by every series summed at
// the same t. The values come from short recurrences that can run side by
// side: up to T_31 by doubling (T_2m = 2 T_m^2 - 1, then T_(2m+j) =
// 2 T_2m T_j - T_(2m-j) for j < 2m), beyond in sixteen interleaved chains
// T_k = 2 T_16 T_(k-16) - T_(k-32). So no long chain of dependent steps sets
// the pace as in Clenshaw's recurrence. A sum against them agrees with
// Clenshaw's to about 1e-15 of the largest coefficient.
class ChebyshevBasis {
public:
    // Series of at most kShort coefficients are summed by Clenshaw's
    // recurrence, which is quicker there, and so are series longer than
    // kCapacity.
    static constexpr int kShort = 10;
    static constexpr int kCapacity = ChebyshevValues::kCapacity;
    static bool serves(int count) { return count > kShort && count <= kCapacity; }

    // The values at t in `values`, those already there kept if they are
    // for the same t.
    ChebyshevBasis(ChebyshevValues& values, double t) : v_(values) {
        if (v_.count == 0 || v_.t != t) {
            v_.t = t;
            v_.value[0] = 1.0;
            v_.value[1] = t;
            v_.count = 2;
        }
    }

    double t() const { return v_.t; }
    ChebyshevValues& values() { return v_; }

    // T_0 .. T_(count-1) for count <= kCapacity, with T_0 halved so that a
    // sum is a plain dot product with the coefficients.
    const double* upTo(int count) {
        double* value = v_.value;
        value[0] = 1.0;  // the recurrences read T_0 itself
        for (int m = v_.count / 2; v_.count < count && m < kStride; m *= 2) {
            const double lead = 2.0 * value[m] * value[m] - 1.0;  // T_2m
            const double twoLead = 2.0 * lead;
            value[2 * m] = lead;
            for (int j = 1; j < 2 * m; ++j) value[2 * m + j] = twoLead * value[j] - value[2 * m - j];
            v_.count = 4 * m;
        }
        if (count > v_.count) {
            const double f = 2.0 * value[kStride];
            const Pair twoLead = {f, f};
            for (int k = v_.count; k < count; k += 2) {
                store(value + k, twoLead * load(value + k - kStride) - load(value + k - 2 * kStride));
            }
            v_.count = count + (count & 1);
        }
        value[0] = 0.5;
        return value;
    }

    using Pair = double __attribute__((vector_size(16)));
    static Pair load(const double* p) {
        Pair v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static void store(double* p, const Pair& v) { std::memcpy(p, &v, sizeof v); }

    static constexpr int kStride = 16;

private:
    ChebyshevValues& v_;
};

// The sum of one coordinate: two pairs of partial sums over four
// coefficients at a time, the rest one by one, added up in a fixed order.
// Every coordinate is summed the same way, alone or beside the other two.
struct CoordinateSum {
    using Pair = ChebyshevBasis::Pair;
    Pair low = {0.0, 0.0};
    Pair high = {0.0, 0.0};
    double rest = 0.0;

    void addFour(const double* c, const Pair& t01, const Pair& t23) {
        low += ChebyshevBasis::load(c) * t01;
        high += ChebyshevBasis::load(c + 2) * t23;
    }
    double total() const {
        const Pair both = low + high;
        return both[0] + both[1] + rest;
    }
};

double clenshawSum(const double* coefficients, int count, double t) {
    const double twoT = 2.0 * t;
    double b0 = coefficients[count - 1];  // b(k) as k runs down
    double b1 = 0.0;                      // b(k+1)
    double b2 = 0.0;                      // b(k+2)
    for (int k = count - 2; k >= 0; --k) {
        b2 = b1;
        b1 = b0;
        b0 = coefficients[k] + twoT * b1 - b2;
    }
    // Now b0 = b(0) and b2 = b(2); with the halved c0 the sum is
    // c0/2 + t b(1) - b(2) = (b(0) - b(2)) / 2.
    return (b0 - b2) * 0.5;
}

std::int16_t countFor(const EphemerisSeries& series, PrecisionLevel precisionLevel) {
    return precisionLevel == PrecisionLevel::reduced ? series.reducedCount : series.fullCount;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define SKYLEDGER_WIDE_SERIES 1

// Adds the four products of coefficients k .. k+3 with the values t to the
// sums of the three coordinates.
__attribute__((target("avx"), always_inline)) inline void addGroup(__m256d sum[3], const double* const c[3], int k,
                                                                   __m256d t) {
    for (int i = 0; i < 3; ++i) sum[i] = _mm256_add_pd(sum[i], _mm256_mul_pd(_mm256_loadu_pd(c[i] + k), t));
}

// The values T_(4i+4), T_(4i+3), T_(4i+2), T_(4i+1) from the group
// T_(4i) .. T_(4i+3) and a group whose lane 0 is T_(4i+4): the subtrahends
// of the doubling, read backwards.
__attribute__((target("avx"), always_inline)) inline __m256d mirrored(__m256d group, __m256d following) {
    const __m256d leadHigh = _mm256_permute2f128_pd(following, group, 0x30);  // T_(4i+4) . | T_(4i+2) T_(4i+3)
    const __m256d swapped = _mm256_permute2f128_pd(group, group, 0x01);       // T_(4i+2) T_(4i+3) | T_(4i) T_(4i+1)
    return _mm256_shuffle_pd(leadHigh, swapped, 0xA);
}

// T_0 .. T_31 as ChebyshevBasis::upTo's doubling computes them, in
// registers: T_2m = 2 T_m^2 - 1 one by one, the rest of each stage four at
// a time as 2 T_2m T_j - T_(2m-j). Lane 0 of a stage's first group is
// 2 T_2m T_0 - T_2m, which is T_2m exactly (doubling and halving are
// exact). group[0] holds T_0 = 1 as the recurrences read it.
__attribute__((target("avx"), always_inline)) inline void doublingValues(double t, __m256d group[8]) {
    const double t2 = 2.0 * t * t - 1.0;
    const double t3 = 2.0 * t2 * t - t;
    const double t4 = 2.0 * t2 * t2 - 1.0;
    const double t8 = 2.0 * t4 * t4 - 1.0;
    const double t16 = 2.0 * t8 * t8 - 1.0;
    group[0] = _mm256_setr_pd(1.0, t, t2, t3);
    const __m256d fromFour = _mm256_setr_pd(t4, t3, t2, t);  // T_4 .. T_1
    group[1] = _mm256_sub_pd(_mm256_mul_pd(_mm256_set1_pd(2.0 * t4), group[0]), fromFour);
    const __m256d fromEight = mirrored(group[1], _mm256_set1_pd(t8));  // T_8 .. T_5
    const __m256d twoEight = _mm256_set1_pd(2.0 * t8);
    group[2] = _mm256_sub_pd(_mm256_mul_pd(twoEight, group[0]), fromEight);
    group[3] = _mm256_sub_pd(_mm256_mul_pd(twoEight, group[1]), fromFour);
    const __m256d fromSixteen = mirrored(group[3], _mm256_set1_pd(t16));  // T_16 .. T_13
    const __m256d fromTwelve = mirrored(group[2], group[3]);              // T_12 .. T_9
    const __m256d twoSixteen = _mm256_set1_pd(2.0 * t16);
    group[4] = _mm256_sub_pd(_mm256_mul_pd(twoSixteen, group[0]), fromSixteen);
    group[5] = _mm256_sub_pd(_mm256_mul_pd(twoSixteen, group[1]), fromTwelve);
    group[6] = _mm256_sub_pd(_mm256_mul_pd(twoSixteen, group[2]), fromEight);
    group[7] = _mm256_sub_pd(_mm256_mul_pd(twoSixteen, group[3]), fromFour);
}

// The three dot products four coefficients at a time, on processors with
// AVX: lane j of each register holds the sum over k = j (mod 4), which is
// what the two pairs of CoordinateSum hold, and the lanes are added up in
// CoordinateSum's order. So the sums have the same bits either way.
//
// The values the series needs beyond those already held are computed on
// the way, in registers, by the operations of ChebyshevBasis::upTo in the
// same order (so with the same bits), and each new group of four values is
// multiplied into the three sums as soon as it is known: the recurrences'
// chains and the sums' chains run side by side, and no value is read back
// from memory just after it was written.
__attribute__((target("avx"))) void sumSeriesWide(ChebyshevValues& values, const double* cx, const double* cy,
                                                  const double* cz, int count, Vector3& out) {
    constexpr int kLanes = 4;
    constexpr int kDoubled = 2 * ChebyshevBasis::kStride;  // T_0 .. T_31
    constexpr int kWindow = kDoubled / kLanes;             // groups in the chains' reach
    double* value = values.value;
    const int whole = count & ~(kLanes - 1);  // coefficients summed four at a time
    const __m256d halfFirst = _mm256_setr_pd(0.5, 1.0, 1.0, 1.0);
    const double* const c[3] = {cx, cy, cz};
    __m256d sums[3] = {_mm256_setzero_pd(), _mm256_setzero_pd(), _mm256_setzero_pd()};
    int k = 0;  // the next coefficient to add
    if (values.count < count) {
        // group[i] holds T_(4(s-8+i)) .. for the next group s to compute.
        __m256d group[kWindow];
        int next = 0;  // index of the first value not yet in memory
        if (values.count < kDoubled) {
            doublingValues(values.t, group);
            for (int i = 0; i < kWindow; ++i) {
                const __m256d stored = i == 0 ? _mm256_mul_pd(group[0], halfFirst) : group[i];
                _mm256_storeu_pd(value + kLanes * i, stored);
                if (kLanes * i < whole) addGroup(sums, c, kLanes * i, stored);
            }
            k = whole < kDoubled ? whole : kDoubled;
            next = kDoubled;
        } else {
            next = values.count & ~(kLanes - 1);
            for (; k < next && k < whole; k += kLanes) addGroup(sums, c, k, _mm256_loadu_pd(value + k));
            for (int i = 0; i < kWindow; ++i) group[i] = _mm256_loadu_pd(value + next - kDoubled + kLanes * i);
            // the recurrences read T_0 itself, not its half
            if (next == kDoubled) group[0] = _mm256_blend_pd(group[0], _mm256_set1_pd(1.0), 1);
        }
        const __m256d twoLead = _mm256_set1_pd(2.0 * value[ChebyshevBasis::kStride]);
        // T_k = 2 T_16 T_(k-16) - T_(k-32), four consecutive k at a time,
        // four groups (one step of all sixteen chains) per turn.
        for (; next < count; next += kDoubled / 2) {
            __m256d fresh[kWindow / 2];
            for (int i = 0; i < kWindow / 2; ++i) {
                fresh[i] = _mm256_sub_pd(_mm256_mul_pd(twoLead, group[kWindow / 2 + i]), group[i]);
                const int at = next + kLanes * i;
                if (at < count) _mm256_storeu_pd(value + at, fresh[i]);
                if (at < whole) addGroup(sums, c, at, fresh[i]);
            }
            for (int i = 0; i < kWindow / 2; ++i) {
                group[i] = group[kWindow / 2 + i];
                group[kWindow / 2 + i] = fresh[i];
            }
        }
        // T_0 .. T_31 are in memory even after a shorter series
        const int stored = (count + kLanes - 1) & ~(kLanes - 1);
        values.count = stored > kDoubled ? stored : kDoubled;
        k = whole;
    }
    for (; k < whole; k += kLanes) addGroup(sums, c, k, _mm256_loadu_pd(value + k));
    double rest[3] = {0.0, 0.0, 0.0};
    for (; k < count; ++k) {
        for (int i = 0; i < 3; ++i) rest[i] += c[i][k] * value[k];
    }
    double lane[3][4];
    double sum[3];
    for (int i = 0; i < 3; ++i) _mm256_storeu_pd(lane[i], sums[i]);
    for (int i = 0; i < 3; ++i) sum[i] = ((lane[i][0] + lane[i][2]) + (lane[i][1] + lane[i][3])) + rest[i];
    out = {sum[0], sum[1], sum[2]};
}
#endif

// Sums the three coordinates of one coefficient set starting at `offset`.
void sumSeries(const EphemerisSeries& series, int offset, int count, ChebyshevBasis& basis, Vector3& out) {
    const double* cx = series.x + offset;
    const double* cy = series.y + offset;
    const double* cz = series.z + offset;
    if (count < 1) {
        out = Vector3{};
        return;
    }
    if (!ChebyshevBasis::serves(count)) {
        out = {clenshawSum(cx, count, basis.t()), clenshawSum(cy, count, basis.t()), clenshawSum(cz, count, basis.t())};
        return;
    }
#ifdef SKYLEDGER_WIDE_SERIES
    if (processorHasAvx()) {
        sumSeriesWide(basis.values(), cx, cy, cz, count, out);
        return;
    }
#endif
    const double* b = basis.upTo(count);
    CoordinateSum x;
    CoordinateSum y;
    CoordinateSum z;
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        const CoordinateSum::Pair t01 = ChebyshevBasis::load(b + k);
        const CoordinateSum::Pair t23 = ChebyshevBasis::load(b + k + 2);
        x.addFour(cx + k, t01, t23);
        y.addFour(cy + k, t01, t23);
        z.addFour(cz + k, t01, t23);
    }
    for (; k < count; ++k) {
        x.rest += cx[k] * b[k];
        y.rest += cy[k] * b[k];
        z.rest += cz[k] * b[k];
    }
    out = {x.total(), y.total(), z.total()};
}

// Earth and Moon: the span is cut into granules of equal length; the last
// allowed date belongs to the last granule (at its t = +1). Both series
// share the granules, so one granule time serves the two.
struct GranuleTime {
    int granule;
    double t;
};

GranuleTime granuleTime(const EphemerisStore& store, double jd) {
    const double half = store.halfSpan / store.granuleCount;
    const double length = store.granuleFactor * half;
    int granule = static_cast<int>((jd - store.firstJd) / length);
    if (granule > store.granuleCount - 1) granule = store.granuleCount - 1;
    const double centre = granule * length + store.firstJd + half;
    return {granule, (jd - centre) / half};
}

void granuleSeries(const EphemerisSeries& series, int granule, ChebyshevBasis& basis, PrecisionLevel precisionLevel,
                   Vector3& out) {
    sumSeries(series, series.fullCount * granule, countFor(series, precisionLevel), basis, out);
}

// A position computed at full precision also serves a reduced request; one
// computed at reduced precision serves only reduced requests.
// The slot of the span cache for t: the one that holds t, else the one
// not used last unless that one holds the date of the Earth's velocity.
ChebyshevValues& spanValues(ChebyshevCache& cache, double t) {
    for (int i = 0; i < 2; ++i) {
        if (cache.span[i].count > 0 && cache.span[i].t == t) {
            cache.lastSpan = i;
            return cache.span[i];
        }
    }
    int slot = 1 - cache.lastSpan;
    if (slot == cache.dateSpan) slot = 1 - slot;
    cache.lastSpan = slot;
    return cache.span[slot];
}

bool earthCacheServes(const ReductionContext& ctx, double jd) {
    const bool preciseEnough = ctx.earth.level == PrecisionLevel::full || ctx.precisionLevel == PrecisionLevel::reduced;
    return std::fabs(jd - ctx.earth.jd) < kEarthCacheTolerance && preciseEnough;
}

void refuse(ReductionContext& ctx, const char* text) {
    if (ctx.sink != nullptr) {
        ctx.sink->message(text);
        ctx.sink->message(" ");
    }
}

}  // namespace

double chebyshevSum(const double* coefficients, int count, double t) {
    if (count < 1) return 0.0;
    if (!ChebyshevBasis::serves(count)) return clenshawSum(coefficients, count, t);
    ChebyshevValues values;
    ChebyshevBasis basis(values, t);
    const double* b = basis.upTo(count);
    CoordinateSum sum;
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        sum.addFour(coefficients + k, ChebyshevBasis::load(b + k), ChebyshevBasis::load(b + k + 2));
    }
    for (; k < count; ++k) sum.rest += coefficients[k] * b[k];
    return sum.total();
}

void evaluateEphemeris(ReductionContext& ctx, double jd, ObjectId body, std::int16_t origin, Vector3& position,
                       Vector3& velocity, std::int16_t& status) {
    const EphemerisStore& store = *ctx.store;
    // A date that is not a number fails both comparisons; it is refused as
    // lying before the span rather than evaluated.
    if (!(jd >= store.firstJd)) {
        refuse(ctx, " Julian Date before first allowed date.");
        status = 1;
        return;
    }
    if (jd > store.lastJd) {
        refuse(ctx, " Julian Date after last allowed date.");
        status = 2;
        return;
    }
    velocity = Vector3{};
    status = 0;
    const PrecisionLevel level = ctx.precisionLevel;
    if (!isBody(body)) body = kBodySun;

    // The whole-span basis, shared by every whole-span series of this date,
    // here and in the evaluations that follow at the same date (its values
    // are computed as far as the longest series needs them).
    const double spanT = (jd - store.midJd) / store.halfSpan;
    ChebyshevBasis span(spanValues(ctx.chebyshev, spanT), spanT);
    auto wholeSpanSeries = [&](const EphemerisSeries& series, Vector3& out) {
        sumSeries(series, 0, countFor(series, level), span, out);
    };

    if (body == kBodySun) {
        if (origin == kOriginSun) {
            position = Vector3{};
        } else {
            wholeSpanSeries(store.bodies[kBodySun], position);
        }
        return;
    }
    if (body == kBodyEarth) {
        if (earthCacheServes(ctx, jd)) {
            position = ctx.earth.position;
        } else {
            const GranuleTime g = granuleTime(store, jd);
            ChebyshevBasis basis(ctx.chebyshev.granule, g.t);
            granuleSeries(store.bodies[kBodyEarth], g.granule, basis, level, position);
            ctx.earth.jd = jd;
            ctx.earth.level = level;
            ctx.earth.position = position;
        }
        if (origin == kOriginBarycentre) {
            EarthVelocityCache& held = ctx.earthVelocity;
            if (held.held && held.jd == jd && held.level == level) {
                velocity = held.velocity;
            } else {
                wholeSpanSeries(store.earthVelocity, velocity);
                held = {true, jd, level, velocity};
                ctx.chebyshev.dateSpan = ctx.chebyshev.lastSpan;
            }
        }
    } else if (body == kBodyMoon) {
        const GranuleTime g = granuleTime(store, jd);
        ChebyshevBasis basis(ctx.chebyshev.granule, g.t);
        granuleSeries(store.bodies[kBodyMoon], g.granule, basis, level, position);
        Vector3 earth;
        if (earthCacheServes(ctx, jd)) {
            earth = ctx.earth.position;
        } else {
            granuleSeries(store.bodies[kBodyEarth], g.granule, basis, level, earth);
        }
        position = sum(position, earth);
    } else {
        wholeSpanSeries(store.bodies[body], position);
    }
    if (origin != kOriginBarycentre) {
        Vector3 sun;
        wholeSpanSeries(store.bodies[kBodySun], sun);
        position = difference(position, sun);
    }
}

}  // namespace skyledger
