#include "shell/output_file_screen.h"

#include <string>

#include "shell/report_io.h"
#include "terminal/file_reason.h"
#include "timeangle/text_fields.h"

namespace skyledger {

namespace {

constexpr int kNameLength = 40;

void closeOutput(ProgramState& state) {
    Console& console = state.console;
    const std::string shown = visibleName(withoutTrailingBlanks(state.output.name()));
    console.writeMessage({"Output file ", asTyped(shown + " "), "closed."});
    console.writeMessage("No more data will be added until file is re - opened.");
    state.output.close();
    state.run.outputOpen = false;
}

// Gives false when the user left the name blank (back to the menu at once).
bool openOutput(ProgramState& state) {
    Console& console = state.console;
    const std::string name = askText(state, " Enter name of output file: ", 2, kNameLength);
    // A control character typed into the name is shown, not sent to the
    // console; such a name is refused by the open below. The rest is shown
    // as typed (a UTF-8 letter as that letter, not as code page 437).
    const std::string shown = visibleName(withoutTrailingBlanks(name));
    if (shown.empty()) return false;
    const bool existed = OutputFile::exists(name);
    const std::string error = state.output.open(name);
    if (!error.empty()) {
        // The run goes on with every setting kept; no file is open.
        state.run.outputOpen = false;
        // One record, however long the name and the reason.
        console.write(Record(" Output file ").typed(shown).text(" cannot be opened: " + error + "."));
        return true;
    }
    if (existed) {
        console.writeMessage({"Output file ", asTyped(shown + " "), "re - opened."});
        console.writeMessage("Data will be appended to bottom of file.");
    } else {
        console.writeMessage({"Output file ", asTyped(shown + " "), "created."});
    }
    state.run.outputOpen = true;
    return true;
}

}  // namespace

void runOutputFileScreen(ProgramState& state) {
    if (state.output.isOpen()) {
        // A file deleted or renamed since it was opened holds nothing the
        // user will find under its name: say so rather than "closed.".
        if (const std::string lost = state.output.nameLost(); !lost.empty()) {
            closeOutputAfterError(state, lost);
        } else {
            closeOutput(state);
        }
    } else if (!openOutput(state)) {
        return;
    }
    state.console.writeMessage("");
    pauseForUser(state);
}

}  // namespace skyledger
