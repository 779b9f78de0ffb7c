/*
 * Passes console calls on to the terminal and turns its false results into an InputEnded exception
 * for reads, or a message for a command.
 */
#include "shell/terminal_console.h"

namespace skyledger {

KeyEvent TerminalConsole::readKey() {
    KeyEvent key;
    // The exception keeps a key that was never filled in from reaching the caller as a real one.
    if (!terminal_.readKey(key)) throw InputEnded();
    return key;
}

std::string TerminalConsole::readLine() {
    std::string line;
    if (!terminal_.readLine(line)) throw InputEnded();
    return line;
}

void TerminalConsole::write(const Record& record) { terminal_.showRecord(record.bytes(), record.typedSpans()); }

void TerminalConsole::prompt(std::string_view recordText) { terminal_.showPrompt(recordText); }

void TerminalConsole::showCursor() { terminal_.showCursor(); }

void TerminalConsole::hideCursor() { terminal_.hideCursor(); }

void TerminalConsole::runCommand(std::string_view commandLine) {
    if (!terminal_.runCommand(commandLine)) writeMessage("The command could not be started.");
}

}  // namespace skyledger
