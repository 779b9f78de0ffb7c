#include "reports/sidereal/compute.h"

#include <cmath>

#include "ephem/sidereal_time.h"
#include "timeangle/angle_text.h"
#include "timeangle/calendar.h"

namespace skyledger {

void computeSiderealLine(const ReductionContext& ctx, double jd, double longitude, SiderealLine& line) {
    line.jd = jd;
    std::int16_t month = 0;
    double hours = 0.0;
    toCalendarDate(jd, line.year, month, line.day, line.monthName, hours);

    const double jdHigh = std::trunc(jd);
    const double jdLow = jd - jdHigh;
    double gmst = 0.0;
    double gast = 0.0;
    greenwichSiderealTime(ctx, jdHigh, jdLow, 0, gmst);
    greenwichSiderealTime(ctx, jdHigh, jdLow, 1, gast);
    const double last = longitude / 15.0 + gast;

    line.timeText = formatSexagesimal(hours, 3, 0, 2, 0, 9);
    line.gastText = formatSexagesimal(gast, 3, 0, 2, 4, 14);
    line.gmstText = formatSexagesimal(gmst, 3, 0, 2, 4, 13);
    line.lastText = formatSexagesimal(last, 3, 0, 2, 4, 14);
}

Record siderealLineRecord(const SiderealLine& line) {
    Record r;
    r.skip(1)
        .fixed(line.jd, 13, 5)
        .integer(line.year, 6)
        .skip(1)
        .text(line.monthName)
        .integer(line.day, 3)
        .text(line.timeText)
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
