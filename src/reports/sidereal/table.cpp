#include "reports/sidereal/table.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "reports/sidereal/compute.h"
#include "reports/sidereal/layout.h"
#include "shell/report_io.h"
#include "timeangle/angle_text.h"
#include "timeangle/calendar.h"
#include "timeangle/constants.h"
#include "timeangle/date_entry.h"
#include "timeangle/date_time_text.h"

namespace skyledger {
namespace {

// The longitude text of the title; the stored longitude is folded.
std::string foldedLongitudeText(SessionSettings& settings) {
    std::string lonText;
    std::string latText;
    formatGeoPosition(settings.longitude, 0.0, lonText, latText);
    return lonText;
}

// Sidereal time needs no ephemeris, so its dates are held to the years the
// date columns can write: a table that reaches outside them ends there,
// with "Julian Date outside the years 0 to 9999."
std::string outsideCalendarNote() {
    return "Julian Date outside the years " + std::to_string(kFirstCalendarYear) + " to " +
           std::to_string(kLastCalendarYear) + ".";
}

// Computes the lines of the settings' dates in order, handing each to `take`:
// the whole table, or the end at its first date outside the calendar's
// years (told on the screen).
TableEnd forEachSiderealLine(ProgramState& state, const std::function<void(const SiderealLine&)>& take) {
    state.core.precisionLevel = kSiderealPrecision;
    const StartAndStep dates = startAndStep(state.dates, state.settings.startDate, state.settings.interval);
    double jd = dates.firstJd;
    SiderealLine line;
    for (int i = 0; i < state.settings.lineCount; ++i) {
        if (!withinCalendarYears(jd)) {
            const std::string note = outsideCalendarNote();
            state.console.writeMessage(note);
            return {false, note};
        }
        computeSiderealLine(state.core, jd, state.settings.longitude, line);
        take(line);
        jd += dates.stepDays;
    }
    return {};
}

constexpr int kHoursDecimals = 10;

double withinOneDay(double hours) {
    const double folded = std::fmod(hours, kHoursPerDay);
    return folded < 0.0 ? folded + kHoursPerDay : folded;
}

std::vector<DataField> siderealFields(const SiderealLine& line) {
    return {
        {"jd_ut", DataValue::number(line.jd, kJulianDateDecimals)},
        {"time_ut", DataValue::time(isoDateTime(line.jd, 0))},
        {"gast_hours", DataValue::number(withinOneDay(line.greenwichApparent), kHoursDecimals)},
        {"gmst_hours", DataValue::number(withinOneDay(line.greenwichMean), kHoursDecimals)},
        {"last_hours", DataValue::number(withinOneDay(line.localApparent), kHoursDecimals)},
    };
}

}  // namespace

TableEnd writeSiderealTable(ProgramState& state) {
    const Record title = siderealTitleRecord(foldedLongitudeText(state.settings));
    state.console.write(title);
    emitToFile(state, title);
    for (const Record& heading : siderealHeadings()) emit(state, heading);
    return forEachSiderealLine(state, [&](const SiderealLine& line) { emit(state, siderealLineRecord(line)); });
}

TableEnd siderealData(ProgramState& state, DataTable& table) {
    state.settings.longitude = foldLongitude(state.settings.longitude);  // as the text table folds it
    table.settings = {{"longitude_deg", DataValue::number(state.settings.longitude, 6)},
                      {"time_scale", DataValue::text("UT")}};
    setDataColumns(table, siderealFields(SiderealLine{}));
    return forEachSiderealLine(state, [&](const SiderealLine& line) { addDataRow(table, siderealFields(line)); });
}

}  // namespace skyledger
