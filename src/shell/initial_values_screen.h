#pragma once
#include "shell/program_state.h"

namespace skyledger {

// F1: the six initial values in a box; F1 to F6 ask for a new value of one
// field (stored exactly as typed), F7 returns to the menu.
void runInitialValuesScreen(ProgramState& state);

}  // namespace skyledger
