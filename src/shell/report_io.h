#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "ephem/object_id.h"
#include "shell/program_state.h"
#include "terminal/typed_text.h"

namespace skyledger {

// The report conventions every screen follows.

// Writes the record to the console and, while the output file is open, to
// the file as well. A failed file write is reported once on the screen, the
// file is closed (keeping what was written) and outputOpen cleared.
void emit(ProgramState& state, const Record& record);
// The same record to the output file only (when it is open): the file
// versions of titles that omit the console's leading empty lines.
void emitToFile(ProgramState& state, const Record& record);
// The output file could not take a record (a write error, or the file lost
// its name): says so once, closes the file with what it holds and clears
// outputOpen.
void closeOutputAfterError(ProgramState& state, const std::string& error);
// `count` empty records on the console only.
void blankLines(Console& console, int count);

// "Pause - Please enter a blank line (to continue) or a DOS command." and one
// typed line, the cursor shown while it is typed; trailing blanks and tabs
// are removed and anything left goes to the command interpreter. A line of
// more than 128 characters or with a NUL byte is refused with a message
// and nothing runs; the pause then asks again.
void pauseForUser(ProgramState& state);
// Two empty lines and "Invalid character in input!  Try again." No pause
// follows: the next line typed is the answer asked again.
void reportInvalidInput(ProgramState& state);

// Read with retry: `blankLinesBefore` empty lines and the prompt (a record
// text, column 1 first), then a free-form number; on a failed read
// reportInvalidInput and the same prompt again. A lone slash keeps `value`.
// The cursor is shown while the user types.
void askNumber(ProgramState& state, std::string_view promptText, int blankLinesBefore, double& value);
void askNumber(ProgramState& state, std::string_view promptText, int blankLinesBefore, std::int16_t& value);

// Empty lines, the prompt, then a text read of fixed width: the first
// `width` characters of the typed line (characters, not bytes, in the
// console's typed encoding), blank padded to `width` characters.
std::string askText(ProgramState& state, std::string_view promptText, int blankLinesBefore, int width);
// The answer a text read of `width` makes of a typed line: its first `width`
// characters (not bytes), blank padded.
std::string fixedWidthAnswer(std::string_view line, int width, TypedEncoding encoding);

// Characters of an object name: the catalog lookup reads the first 8.
inline constexpr int kObjectNameWidth = 8;

// What the object questions say to a name the lookup does not know.
inline constexpr std::string_view kNameNotFound = "Name not found.  Try again.";

// The farthest an observer's latitude lies from the equator, degrees.
inline constexpr double kLargestLatitude = 90.0;

// What a report that stands an observer on the Earth (Rise & Set, twilight,
// Navigation) says to a latitude beyond a pole, which the Initial Values
// screen stores as typed: "Latitude must lie between -90 and +90 degrees.";
// an empty text for a latitude it can use.
std::string_view observerLatitudeRefusal(double latitude);

// The refusal of a question that takes every object the lookup knows:
// kNameNotFound for kNotFound, otherwise an empty text.
std::string_view refuseUnknownName(ObjectId id);

// The catalog lookup of a typed name (8 characters) and the refusal of the
// id it gives: the one path from a typed name to an object, for the report
// screens and the command line alike.
std::string_view lookUpName(ProgramState& state, std::string_view name, std::string_view (*refusal)(ObjectId id),
                            ObjectId& id, std::string& canonicalName);

// The object question of a report screen. `refusal` gives, for the id the
// catalog lookup found (kNotFound included), the message that turns it
// down, or an empty text for an object the report can use. An answer that
// `takenAsTyped` accepts (the navigation list's "ALL") is given back as it
// was typed, without the lookup.
struct ObjectQuestion {
    std::string_view promptText;
    int blankLinesBefore = 0;
    int blankLinesAfter = 0;
    bool pauseAfterRefusal = false;
    std::string_view (*refusal)(ObjectId id) = refuseUnknownName;
    bool (*takenAsTyped)(std::string_view answer) = nullptr;
};

// The question of the screens that ask " Enter object name: " after five
// empty lines and leave four after the answer (a layout of three line ends).
constexpr ObjectQuestion objectNameQuestion(bool pauseAfterRefusal,
                                            std::string_view (*refusal)(ObjectId id) = refuseUnknownName,
                                            bool (*takenAsTyped)(std::string_view answer) = nullptr) {
    return {" Enter object name: ", 5, 4, pauseAfterRefusal, refusal, takenAsTyped};
}

// An answer to the object question.
struct ObjectAnswer {
    std::string typed;        // 8 characters, as read
    ObjectId id = kNotFound;  // kNotFound for an answer taken as typed
    std::string canonicalName;
};

// Asks for an object name (an 8-character text read) until the lookup gives
// an object the question accepts: the empty lines before, the prompt, the
// empty lines after; a blank answer gives false (back to the menu). A
// refused name shows its message, the pause where the question says so,
// and the question again. A name that was not found is asked again at
// once, without a pause: the user was told to try again.
bool askObject(ProgramState& state, const ObjectQuestion& question, ObjectAnswer& answer);
bool askObject(ProgramState& state, const ObjectQuestion& question, ObjectId& id, std::string& canonicalName);

}  // namespace skyledger
