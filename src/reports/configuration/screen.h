#pragma once
#include "shell/program_state.h"

namespace skyledger {

// F8: the Sun, the Moon and the planets at the start date, placed relative
// to the Sun and sorted from west to east of it.
void runConfigurationScreen(ProgramState& state);

}  // namespace skyledger
