/*
 * Splits the Julian date, asks for both Greenwich times, and adds the longitude for the local one.
 */
#include "reports/sidereal/compute.h"

#include <cmath>

#include "ephem/sidereal_time.h"
#include "timeangle/constants.h"

namespace skyledger {

void computeSiderealLine(const ReductionContext& ctx, double jd, double longitude, SiderealLine& line) {
    static_cast<TableDate&>(line) = tableDate(jd);

    const double jdHigh = std::trunc(jd);
    const double jdLow = jd - jdHigh;
    greenwichSiderealTime(ctx, jdHigh, jdLow, SiderealKind::mean, line.greenwichMean);
    greenwichSiderealTime(ctx, jdHigh, jdLow, SiderealKind::apparent, line.greenwichApparent);
    // East is positive: longitude 90 adds 6 hours, so 20 h becomes 26 h here.
    line.localApparent = longitude / kDegreesPerHour + line.greenwichApparent;
}

}  // namespace skyledger
