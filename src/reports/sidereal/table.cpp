#include "reports/sidereal/table.h"

#include <functional>
#include <string>

#include "reports/sidereal/compute.h"
#include "reports/sidereal/layout.h"
#include "shell/report_io.h"
#include "timeangle/angle_text.h"
#include "timeangle/date_entry.h"

namespace skyledger {
namespace {

// The longitude text of the title; the stored longitude is folded.
std::string foldedLongitudeText(SessionSettings& settings) {
    std::string lonText;
    std::string latText;
    formatGeoPosition(settings.longitude, 0.0, lonText, latText);
    return lonText;
}

// Computes the lines of the settings' dates in order, handing each to `take`.
void forEachSiderealLine(ProgramState& state, const std::function<void(const SiderealLine&)>& take) {
    state.core.precisionLevel = kSiderealPrecision;
    double jd = 0.0;
    double step = 0.0;
    toJulianDate(state.dates, state.settings.startDate, jd);
    toDayInterval(state.dates, state.settings.interval, step);
    SiderealLine line;
    for (int i = 0; i < state.settings.lineCount; ++i) {
        computeSiderealLine(state.core, jd, state.settings.longitude, line);
        take(line);
        jd += step;
    }
}

}  // namespace

TableEnd writeSiderealTable(ProgramState& state) {
    const Record title = siderealTitleRecord(foldedLongitudeText(state.settings));
    state.console.write(title);
    emitToFile(state, title);
    for (const Record& heading : siderealHeadings()) emit(state, heading);
    forEachSiderealLine(state, [&](const SiderealLine& line) { emit(state, siderealLineRecord(line)); });
    return {};
}

}  // namespace skyledger
