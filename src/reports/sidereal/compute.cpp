#include "reports/sidereal/compute.h"

#include <cmath>

#include "ephem/sidereal_time.h"
#include "timeangle/angle_text.h"

namespace skyledger {

void computeSiderealLine(const ReductionContext& ctx, double jd, double longitude, SiderealLine& line) {
    static_cast<TableDate&>(line) = tableDate(jd);

    const double jdHigh = std::trunc(jd);
    const double jdLow = jd - jdHigh;
    double gmst = 0.0;
    double gast = 0.0;
    greenwichSiderealTime(ctx, jdHigh, jdLow, 0, gmst);
    greenwichSiderealTime(ctx, jdHigh, jdLow, 1, gast);
    const double last = longitude / 15.0 + gast;

    line.gastText = formatSexagesimal(gast, 3, 0, 2, 4, 14);
    line.gmstText = formatSexagesimal(gmst, 3, 0, 2, 4, 13);
    line.lastText = formatSexagesimal(last, 3, 0, 2, 4, 14);
}

Record siderealLineRecord(const SiderealLine& line) {
    Record r = tableDateColumns(line);
    r.text(line.timeText)
        .skip(1)
        .text(line.gastText)
        .skip(1)
        .text(line.gmstText)
        .skip(1)
        .text(line.lastText);
    return r;
}

Record siderealTitleRecord(const std::string& longitudeText) {
    Record r;
    r.at(18, "* * Sidereal Times for Longitude ").text(longitudeText).text(" * *");
    return r;
}

}  // namespace skyledger
