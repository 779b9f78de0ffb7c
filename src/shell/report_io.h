#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/program_state.h"

namespace skyledger {

// The report conventions every screen follows.

// Writes the record to the console and, while the output file is open, to
// the file as well. A failed file write is reported once on the screen, the
// file is closed (keeping what was written) and outputOpen cleared.
void emit(ProgramState& state, const Record& record);
// The same record to the output file only (when it is open): the file
// versions of titles that omit the console's leading empty lines.
void emitToFile(ProgramState& state, const Record& record);
// `count` empty records on the console only.
void blankLines(Console& console, int count);

// "Pause - Please enter a blank line (to continue) or a DOS command." and one
// typed line (at most 128 characters, trailing blanks and tabs removed);
// anything left goes to the command interpreter.
void pauseForUser(ProgramState& state);
// Two empty lines, "Invalid character in input!  Try again.", then the pause.
void reportInvalidInput(ProgramState& state);

// Read with retry: `blankLinesBefore` empty lines and the prompt (a record
// text, column 1 first), then a free-form number; on a failed read
// reportInvalidInput and the same prompt again. A lone slash keeps `value`.
// The cursor is shown while the user types.
void askNumber(ProgramState& state, std::string_view promptText, int blankLinesBefore, double& value);
void askNumber(ProgramState& state, std::string_view promptText, int blankLinesBefore,
               std::int16_t& value);

// Empty lines, the prompt, then a text read of fixed width: the first
// `width` characters of the typed line, blank padded.
std::string askText(ProgramState& state, std::string_view promptText, int blankLinesBefore, int width);

}  // namespace skyledger
