#include "ephem/sidereal_time.h"

#include <cmath>
#include <cstdint>

#include "ephem/precession_nutation.h"
#include "ephem/remainder.h"
#include "ephem/sine_cosine.h"
#include "ephem/vectors.h"

namespace skyledger {

void greenwichSiderealTime(const ReductionContext& ctx, double jdHigh, double jdLow, SiderealKind kind, double& gst) {
    constexpr double c0 = 67310.54841;
    constexpr double c1 = 8640184.812866;
    constexpr double c1d = secondsPerDay * daysPerCentury;  // 3155760000, a century of seconds
    constexpr double c2 = 0.093104;
    constexpr double c3 = 6.2e-06;

    const double th = (jdHigh - j2000Jd) / daysPerCentury;
    const double tl = jdLow / daysPerCentury;
    const double t = th + tl;
    const double t2 = t * t;
    const double t3 = t2 * t;

    double ee = 0.0;
    if (kind == SiderealKind::apparent) {
        // The mean obliquity first, which does not wait on the series; the
        // true one from it by the small angle of the nutation in obliquity.
        double meanSine = 0.0;
        double meanCosine = 0.0;
        obliquitySineCosine(t, 0.0, meanSine, meanCosine);
        const NutationAngles nutation = nutationAnglesAt(ctx, t);
        const double dpsi = nutation.longitude;
        const double deps = nutation.obliquity;
        double unusedSine = 0.0;
        double cosine = 0.0;
        addAngle(meanSine, meanCosine, deps * (1.0 / arcsecPerRadian), unusedSine, cosine);
        // Seconds of arc to seconds of time; the product by the reciprocal
        // moves the equation (about a second) by 1e-16 s at most.
        ee = dpsi * cosine * (1.0 / kDegreesPerHour);
    }

    // The small terms first and each part of the date on its own, so that the
    // large products of the century rate do not swallow the fractions.
    // An unsplit date (jdLow = 0) adds two zeros there, which leave the sum
    // as it is (it is not -0 after the positive c2 t2), so the sum skips
    // them: two additions fewer on the chain that waits on the equation.
    double st = ee - c3 * t3 + c2 * t2;
    if (jdLow != 0.0) st = st + c1 * tl + c1d * tl;
    st = st + c1 * th + c1d * th + c0;
    // The whole days from st itself, beside the quotient by the hour: of the
    // same sign and within one of those of the hours (the two products
    // differ from the exact ratio by a few units in the last place, and st
    // is below 2^52 s), so the remainder is the same, and only its last
    // steps wait on the quotient. The quotient itself stays: one unit in the last place of
    // the hours is some 1e-11 radian.
    const double hours = st / kSecondsPerHour;
    if (std::fabs(st) < 0x1p52) {
        constexpr double kDaysPerSecond = 1.0 / secondsPerDay;
        const double days = static_cast<double>(static_cast<std::int64_t>(st * kDaysPerSecond));
        gst = remainderKeepingSignNear(hours, days * kHoursPerDay, kHoursPerDay);
    } else {
        gst = remainderKeepingSign(hours, kHoursPerDay);
    }
    if (gst < 0.0) {
        gst += kHoursPerDay;
    }
    if (gst >= kHoursPerDay) {
        gst -= kHoursPerDay;
    }
}

}  // namespace skyledger
