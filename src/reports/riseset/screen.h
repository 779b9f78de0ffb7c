#pragma once
#include "reports/riseset/table.h"
#include "shell/program_state.h"

namespace skyledger {

// F6: rise, transit and set of one object for lineCount days, and for the
// Sun the twilight table on request.
void runRiseSetScreen(ProgramState& state);

// After the Sun's table: asks whether to show the twilight times. F2 returns
// at once; F1 writes the twilight table (screen, then output file) and
// pauses. Other keys are ignored.
void twilightQuestion(ProgramState& state, const RiseSetShown& shown);

}  // namespace skyledger
