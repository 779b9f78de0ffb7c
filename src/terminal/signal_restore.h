#pragma once
#include <termios.h>

namespace skyledger {

// Puts the terminal back as it was found (line settings and a visible
// cursor) when SIGINT, SIGTERM, SIGHUP, SIGQUIT or an abort ends the program, then lets
// the signal take its usual course. On a stop from the keyboard (SIGTSTP)
// the terminal is put back likewise, and the program's own settings are
// taken up again when it continues. A signal handler can reach no object of
// the program, so this is the one place that keeps a copy of the settings
// outside the Terminal that owns them.
void armTerminalRestore(int terminalFd, const termios& original, int outputFd);
void noteCursorHidden(bool hidden);
// Whether the last line shown still waits for its line end (the restore
// then ends it, so that the shell's prompt starts on a line of its own).
void noteLineEndPending(bool pending);
// The settings in force now (raw for keys, canonical for lines).
void noteTerminalSettings(const termios& current);
void disarmTerminalRestore();

}  // namespace skyledger
