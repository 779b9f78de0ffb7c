#pragma once
#include <termios.h>

namespace skyledger {

// Puts the terminal back as it was found (line settings and a visible
// cursor) when SIGINT, SIGTERM, SIGHUP or SIGQUIT ends the program, or a
// fault (SIGSEGV, SIGBUS, SIGFPE, SIGILL, an abort), then lets the signal
// take its usual course: the default action, or for a fault the handler it
// had before (a sanitizer's report). On a stop from the keyboard (SIGTSTP)
// the terminal is put back likewise, and the program's own settings are
// taken up again when it continues. A signal handler can reach no object of
// the program, so this is the one place that keeps a copy of the settings
// outside the Terminal that owns them.
void armTerminalRestore(int terminalFd, const termios& original, int outputFd);
void noteCursorHidden(bool hidden);
// Whether the cursor stands after text on a line that has not been ended
// (a prompt, a typed answer, the last record): the restore then ends it, so
// that the shell's prompt starts on a line of its own.
void noteLineOpen(bool open);
// The settings in force now (raw for keys, canonical for lines).
void noteTerminalSettings(const termios& current);
void disarmTerminalRestore();

}  // namespace skyledger
