/*
 * Scrolls the old screen away, writes the table, then pauses before control goes back to the
 * caller.
 */
#include "reports/sidereal/screen.h"

#include "reports/sidereal/table.h"
#include "shell/report_io.h"

namespace skyledger {

void runSiderealScreen(ProgramState& state) {
    state.core.precisionLevel = kSiderealPrecision;
    blankLines(state.console, 17);
    writeSiderealTable(state);
    pauseForUser(state);
}

}  // namespace skyledger
