/*
 * Shows the title, writes the table for the start date and holds the screen at a pause, setting
 * the core's precision before anything else.
 */
#include "reports/configuration/screen.h"

#include "reports/configuration/table.h"
#include "shell/report_io.h"

namespace skyledger {

void runConfigurationScreen(ProgramState& state) {
    state.core.precisionLevel = kConfigurationPrecision;
    Console& console = state.console;
    blankLines(console, 14);
    console.write(Record().at(26, "* * * Daily Configuration * * *"));
    blankLines(console, 6);
    writeConfigurationTable(state);
    pauseForUser(state);
}

}  // namespace skyledger
