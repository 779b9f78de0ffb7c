#include "shell/report_io.h"

#include <cmath>

#include "catalog/lookup.h"
#include "shell/number_input.h"
#include "terminal/file_reason.h"
#include "timeangle/text_fields.h"

namespace skyledger {

namespace {

constexpr std::size_t kPauseLineLength = 128;

// After a failed write the file is closed with what it holds; the user is
// told once, and the reports go on to the screen only.
void writeToFile(ProgramState& state, const Record& record) {
    if (!state.run.outputOpen || !state.output.isOpen()) return;
    const std::string error = state.output.writeRecord(record.bytes());
    if (!error.empty()) closeOutputAfterError(state, error);
}

void promptAfter(Console& console, std::string_view promptText, int blankLinesBefore) {
    blankLines(console, blankLinesBefore);
    console.prompt(promptText);
}

}  // namespace

void closeOutputAfterError(ProgramState& state, const std::string& error) {
    const std::string name(withoutTrailingBlanks(state.output.name()));
    state.output.close();
    state.run.outputOpen = false;
    state.console.write(Record(" Error writing output file ").typed(visibleName(name)).text(": " + error + "."));
    state.console.writeMessage("Output file closed; no more data will be added.");
}

void emit(ProgramState& state, const Record& record) {
    state.console.write(record);
    writeToFile(state, record);
}

void emitToFile(ProgramState& state, const Record& record) { writeToFile(state, record); }

void blankLines(Console& console, int count) {
    for (int i = 0; i < count; ++i) console.write(Record());
}

namespace {

// Why a line typed at the pause is not handed to the command interpreter,
// or an empty text when it may be: a longer line would reach it cut short,
// and a NUL byte would cut it where it stands, so that a command that was
// never typed (a shorter path, a missing option) would run.
std::string_view commandRefusal(std::string_view line, TypedEncoding encoding) {
    if (characterCount(line, encoding) > kPauseLineLength) return "Command not run: it is longer than 128 characters.";
    if (line.find('\0') != std::string_view::npos) return "Command not run: it holds a NUL byte.";
    return {};
}

}  // namespace

void pauseForUser(ProgramState& state) {
    Console& console = state.console;
    for (;;) {
        console.writeMessage("Pause - Please enter a blank line (to continue) or a DOS command.");
        console.showCursor();
        const std::string line(withoutTrailingBlanks(console.readLine(), " \t"));
        console.hideCursor();
        if (line.empty()) return;
        const std::string_view refusal = commandRefusal(line, console.typedEncoding());
        if (refusal.empty()) {
            console.runCommand(line);
            return;
        }
        // Nothing ran: the pause asks again.
        console.writeMessage(refusal);
    }
}

void reportInvalidInput(ProgramState& state) {
    blankLines(state.console, 2);
    state.console.write(Record(" Invalid character in input!  Try again."));
}

namespace {

template <typename Number>
void askNumberWithRetry(ProgramState& state, std::string_view promptText, int blankLinesBefore, Number& value) {
    Console& console = state.console;
    const LineSupplier nextLine = [&console] { return console.readLine(); };
    for (;;) {
        promptAfter(console, promptText, blankLinesBefore);
        console.showCursor();
        Number candidate = value;
        const std::int16_t status = readFreeFormNumber(nextLine, candidate);
        console.hideCursor();
        if (status == 0) {
            value = candidate;
            return;
        }
        reportInvalidInput(state);
    }
}

}  // namespace

void askNumber(ProgramState& state, std::string_view promptText, int blankLinesBefore, double& value) {
    askNumberWithRetry(state, promptText, blankLinesBefore, value);
}

void askNumber(ProgramState& state, std::string_view promptText, int blankLinesBefore, std::int16_t& value) {
    askNumberWithRetry(state, promptText, blankLinesBefore, value);
}

std::string askText(ProgramState& state, std::string_view promptText, int blankLinesBefore, int width) {
    Console& console = state.console;
    promptAfter(console, promptText, blankLinesBefore);
    console.showCursor();
    const std::string line = console.readLine();
    console.hideCursor();
    return fixedWidthAnswer(line, width, console.typedEncoding());
}

std::string fixedWidthAnswer(std::string_view line, int width, TypedEncoding encoding) {
    // The width counts characters: a letter typed in UTF-8 takes more than
    // one byte.
    const std::size_t characters = width < 0 ? 0 : static_cast<std::size_t>(width);
    std::string text(firstCharacters(line, characters, encoding));
    text.append(characters - characterCount(text, encoding), ' ');
    return text;
}

std::string_view observerLatitudeRefusal(double latitude) {
    if (std::fabs(latitude) <= kLargestLatitude) return {};
    return "Latitude must lie between -90 and +90 degrees.";
}

std::string_view refuseUnknownName(ObjectId id) { return id == kNotFound ? kNameNotFound : std::string_view{}; }

std::string_view lookUpName(ProgramState& state, std::string_view name, std::string_view (*refusal)(ObjectId id),
                            ObjectId& id, std::string& canonicalName) {
    lookupObject(state.stars, state.console, name, id, canonicalName);
    return refusal(id);
}

bool askObject(ProgramState& state, const ObjectQuestion& question, ObjectAnswer& answer) {
    for (;;) {
        answer = ObjectAnswer{};
        answer.typed = askText(state, question.promptText, question.blankLinesBefore, kObjectNameWidth);
        blankLines(state.console, question.blankLinesAfter);
        if (trimmed(answer.typed).empty()) return false;
        if (question.takenAsTyped != nullptr && question.takenAsTyped(answer.typed)) return true;
        const std::string_view refusal =
            lookUpName(state, answer.typed, question.refusal, answer.id, answer.canonicalName);
        if (refusal.empty()) return true;
        state.console.writeMessage(refusal);
        // "Name not found.  Try again.": the next line typed is the new
        // name, so it must not be taken by a pause as a command.
        if (question.pauseAfterRefusal && answer.id != kNotFound) pauseForUser(state);
    }
}

bool askObject(ProgramState& state, const ObjectQuestion& question, ObjectId& id, std::string& canonicalName) {
    ObjectAnswer answer;
    if (!askObject(state, question, answer)) return false;
    id = answer.id;
    canonicalName = answer.canonicalName;
    return true;
}

}  // namespace skyledger
