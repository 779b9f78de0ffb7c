#pragma once
#include "shell/program_state.h"

namespace skyledger {

// F5: Greenwich apparent and mean and local apparent sidereal time for
// lineCount instants from startDate, interval apart (dates taken as UT).
// Folds the stored longitude into -180..180 in place, as its text shows it.
void runSiderealScreen(ProgramState& state);

}  // namespace skyledger
