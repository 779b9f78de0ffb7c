#pragma once
#include "shell/program_state.h"

namespace skyledger {

// The Navigation screen (F7): almanac data and altitude corrections for one
// object, or for all navigational bodies and stars, at the start date taken
// as UT and the assumed position of the settings.
void runNavigationScreen(ProgramState& state);

}  // namespace skyledger
