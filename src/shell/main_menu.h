#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "shell/program_state.h"

namespace skyledger {

using Screen = std::function<void(ProgramState&)>;

// The report screens behind F3 to F9 (index 0 = F3 ... 6 = F9). An empty
// entry returns at once.
using ScreenTable = std::array<Screen, 7>;

// The last line of the title box: the version text, which names the year
// by its last two digits ("          Version 2.20.95           " for 1995).
std::string titlePanelVersion(std::int16_t year);

// The two boxes of the title panel and the seven empty lines between them;
// the title names the edition's year.
void showTitlePanel(Console& console, std::int16_t year = kDefaultEditionYear);

// Start-up, the key loop and quit: clears outputOpen, hides the cursor,
// shows the panel, loads the defaults, then dispatches F1 to F10 and
// Alt-F1 until F10 or the end of input. Gives the exit status (0).
int runMainMenu(ProgramState& state, const ScreenTable& screens);

// The end of the run: closes the output file, scrolls the screen clear,
// shows the cursor and writes "Stop - Program terminated.".
void quitProgram(ProgramState& state);

}  // namespace skyledger
