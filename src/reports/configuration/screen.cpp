#include "reports/configuration/screen.h"

#include <vector>

#include "reports/configuration/compute.h"
#include "reports/configuration/layout.h"
#include "shell/report_io.h"
#include "timeangle/date_entry.h"

namespace skyledger {

void runConfigurationScreen(ProgramState& state) {
    state.core.precisionLevel = 2;
    Console& console = state.console;
    blankLines(console, 14);
    console.write(Record().at(26, "* * * Daily Configuration * * *"));
    blankLines(console, 6);

    double jd = 0.0;
    toJulianDate(state.dates, state.settings.startDate, jd);
    emit(state, configurationDateLine(jd));
    for (const Record& heading : configurationHeadings()) emit(state, heading);

    std::vector<ConfigurationBody> rows;
    std::int16_t status = 0;
    dailyConfiguration(state.core, state.stars, console, jd, rows, status);
    for (const ConfigurationBody& body : rows) emit(state, configurationRow(body));
    pauseForUser(state);
}

}  // namespace skyledger
