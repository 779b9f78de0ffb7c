#pragma once
#include "shell/program_state.h"

namespace skyledger {

// F3: the Position Menu, then one table of apparent, astrometric,
// heliocentric or barycentric coordinates of a named object for lineCount
// dates from startDate, interval apart.
void runPositionsScreen(ProgramState& state);

}  // namespace skyledger
