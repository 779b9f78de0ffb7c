#include "reports/navigation/screen.h"

#include "reports/navigation/compute.h"
#include "reports/navigation/table.h"
#include "shell/report_io.h"

namespace skyledger {
namespace {

// Asked until the lookup knows the name, or "ALL"; a blank answer goes back
// to the main menu. A refused name is asked again at once: the next line
// typed is the new name, not a command for a pause.
constexpr ObjectQuestion kObjectQuestion = objectNameQuestion(false, navigationObjectRefusal, isAllObjectsAnswer);

}  // namespace

void runNavigationScreen(ProgramState& state) {
    state.core.precisionLevel = kNavigationPrecision;
    blankLines(state.console, 18);
    state.console.write(Record().at(30, "* * * Navigation * * *"));

    if (const std::string_view refusal = observerLatitudeRefusal(state.settings.latitude); !refusal.empty()) {
        // Back to the main menu after the pause: the position is set with F1.
        state.console.writeMessage(refusal);
        pauseForUser(state);
        return;
    }
    ObjectAnswer answer;
    if (!askObject(state, kObjectQuestion, answer)) return;
    NavigationAnswers answers;
    if (const std::string_view refusal = takeNavigationObject(state, answer, answers); !refusal.empty()) {
        // "ALL" without its catalog: back to the main menu after the pause.
        state.console.writeMessage(refusal);
        pauseForUser(state);
        return;
    }
    writeNavigationTable(state, answers);
    pauseForUser(state);
}

}  // namespace skyledger
