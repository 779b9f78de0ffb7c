#pragma once
#include "shell/program_state.h"

namespace skyledger {

// F2: opens the output file (appending to an existing one, creating a new
// one) when none is open, or closes the open one.
void runOutputFileScreen(ProgramState& state);

}  // namespace skyledger
