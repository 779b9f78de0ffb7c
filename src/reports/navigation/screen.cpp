#include "reports/navigation/screen.h"

#include <string>

#include "reports/navigation/compute.h"
#include "reports/navigation/table.h"
#include "shell/report_io.h"

namespace skyledger {
namespace {

constexpr int kNameWidth = 8;

// The object question, repeated until it has an answer the table can use.
// Gives false when the user leaves (blank answer, or "ALL" refused).
bool askForObjects(ProgramState& state, NavigationAnswers& answers) {
    Console& console = state.console;
    for (;;) {
        const std::string answer = askText(state, " Enter object name: ", 5, kNameWidth);
        blankLines(console, 4);  // a layout of three line ends

        if (answer.find_first_not_of(' ') == std::string::npos) return false;
        const std::string_view refusal = takeNavigationAnswer(state, answer, answers);
        if (refusal.empty()) return true;
        console.writeMessage(refusal);
        if (isAllObjectsAnswer(answer)) {
            pauseForUser(state);
            return false;
        }
        // Asked again at once: the next line typed is the new name, not a
        // command for a pause.
    }
}

}  // namespace

void runNavigationScreen(ProgramState& state) {
    state.core.precisionLevel = kNavigationPrecision;
    blankLines(state.console, 18);
    state.console.write(Record().at(30, "* * * Navigation * * *"));

    NavigationAnswers answers;
    if (!askForObjects(state, answers)) return;
    writeNavigationTable(state, answers);
    pauseForUser(state);
}

}  // namespace skyledger
