#pragma once
#include "shell/program_state.h"

namespace skyledger {

// F4: the illumination or rotation table of a planet or the Moon for the
// start date, interval and number of lines of the settings.
void runPhysicalScreen(ProgramState& state);

}  // namespace skyledger
