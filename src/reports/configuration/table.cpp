#include "reports/configuration/table.h"

#include <vector>

#include "reports/configuration/compute.h"
#include "reports/configuration/layout.h"
#include "shell/report_io.h"
#include "timeangle/date_entry.h"

namespace skyledger {
namespace {

double configurationInstant(ProgramState& state) {
    state.core.precisionLevel = kConfigurationPrecision;
    double jd = 0.0;
    toJulianDate(state.dates, state.settings.startDate, jd);
    return jd;
}

}  // namespace

TableEnd writeConfigurationTable(ProgramState& state) {
    const double jd = configurationInstant(state);
    emit(state, configurationDateLine(jd));
    for (const Record& heading : configurationHeadings()) emit(state, heading);

    std::vector<ConfigurationBody> rows;
    std::int16_t status = 0;
    dailyConfiguration(state.core, state.stars, state.console, jd, rows, status);
    for (const ConfigurationBody& body : rows) emit(state, configurationRow(body));
    return {status == 0, {}};
}

}  // namespace skyledger
