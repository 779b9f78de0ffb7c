#pragma once
#include <cstdint>

#include "shell/program_state.h"

namespace skyledger {

// F9: replaces the star catalog in memory by a catalog file chosen by number
// (1 or 2 STAR1.CAT, 3 RADIO1.CAT, 4 MESSIER.CAT, 5 and up $USER.CAT) or by
// name, and optionally lists every entry of the file. Screen output only.
// `status` is that of the load (0, 5, 7, 8), or 0 after a blank answer.
void runChangeCatalogScreen(ProgramState& state, std::int16_t& status);
void runChangeCatalogScreen(ProgramState& state);

}  // namespace skyledger
