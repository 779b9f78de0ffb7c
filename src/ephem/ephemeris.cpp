#include "ephem/ephemeris.h"

#include <cmath>

#include "ephem/generated/ephemeris_data.h"

namespace skyledger {

namespace {

constexpr double kEarthCacheTolerance = 1e-8;  // days

static_assert(kEphemerisFirstJd == 2449701.5 && kEphemerisLastJd == 2450101.5);

std::int16_t countFor(const EphemerisSeries& series, std::int16_t precisionLevel) {
    return precisionLevel < 2 ? series.fullCount : series.reducedCount;
}

// Sums the three coordinates of one coefficient set starting at `offset`.
void sumSeries(const EphemerisSeries& series, int offset, int count, double t, Vector3& out) {
    out.x = chebyshevSum(series.x + offset, count, t);
    out.y = chebyshevSum(series.y + offset, count, t);
    out.z = chebyshevSum(series.z + offset, count, t);
}

void wholeSpanSeries(const EphemerisSeries& series, double t, std::int16_t precisionLevel, Vector3& out) {
    sumSeries(series, 0, countFor(series, precisionLevel), t, out);
}

// Earth and Moon: the span is cut into granules of equal length; the last
// allowed date belongs to the last granule (at its t = +1).
void granuleSeries(const EphemerisStore& store, const EphemerisSeries& series, double jd,
                   std::int16_t precisionLevel, Vector3& out) {
    const double half = store.halfSpan / store.granuleCount;
    const double length = store.granuleFactor * half;
    int granule = static_cast<int>((jd - store.firstJd) / length);
    if (granule > store.granuleCount - 1) granule = store.granuleCount - 1;
    const double centre = granule * length + store.firstJd + half;
    const double t = (jd - centre) / half;
    sumSeries(series, series.fullCount * granule, countFor(series, precisionLevel), t, out);
}

bool earthCacheServes(const ReductionContext& ctx, double jd) {
    return std::fabs(jd - ctx.earth.jd) < kEarthCacheTolerance && ctx.precisionLevel >= ctx.earth.level;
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

void evaluateEphemeris(ReductionContext& ctx, double jd, std::int16_t body, std::int16_t origin,
                       Vector3& position, Vector3& velocity, std::int16_t& status) {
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
    const double t = (jd - store.midJd) / store.halfSpan;
    const std::int16_t level = ctx.precisionLevel;
    if (body < 0 || body > 10) body = kBodySun;

    if (body == kBodySun) {
        if (origin == kOriginSun) {
            position = Vector3{};
        } else {
            wholeSpanSeries(store.bodies[kBodySun], t, level, position);
        }
        return;
    }
    if (body == kBodyEarth) {
        if (earthCacheServes(ctx, jd)) {
            position = ctx.earth.position;
        } else {
            granuleSeries(store, store.bodies[kBodyEarth], jd, level, position);
            ctx.earth.jd = jd;
            ctx.earth.level = level;
            ctx.earth.position = position;
        }
        if (origin == kOriginBarycentre) wholeSpanSeries(store.earthVelocity, t, level, velocity);
    } else if (body == kBodyMoon) {
        granuleSeries(store, store.bodies[kBodyMoon], jd, level, position);
        Vector3 earth;
        if (earthCacheServes(ctx, jd)) {
            earth = ctx.earth.position;
        } else {
            granuleSeries(store, store.bodies[kBodyEarth], jd, level, earth);
        }
        position.x += earth.x;
        position.y += earth.y;
        position.z += earth.z;
    } else {
        wholeSpanSeries(store.bodies[body], t, level, position);
    }
    if (origin != kOriginBarycentre) {
        Vector3 sun;
        wholeSpanSeries(store.bodies[kBodySun], t, level, sun);
        position.x -= sun.x;
        position.y -= sun.y;
        position.z -= sun.z;
    }
}

}  // namespace skyledger
