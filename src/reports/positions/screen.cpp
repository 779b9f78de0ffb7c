#include "reports/positions/screen.h"

#include <cstdint>
#include <optional>
#include <string>

#include "catalog/lookup.h"
#include "reports/positions/layout.h"
#include "reports/positions/table.h"
#include "shell/report_io.h"
#include "terminal/key_event.h"

namespace skyledger {
namespace {

// The sub-menu; gives the chosen table, or nothing for F5.
std::optional<PositionTable> chooseTable(Console& console) {
    blankLines(console, 8);
    console.write(Record().at(29, "* * *  Position Menu * * *"));
    for (const std::string& line : positionMenuPanel()) console.write(Record().at(20, line));
    blankLines(console, 5);  // a layout of four line ends
    for (;;) {
        const std::int16_t code = console.readKey().scan;
        if (code == scan::kF5) return std::nullopt;
        if (code >= scan::kF1 && code <= scan::kF4) {
            return static_cast<PositionTable>(code - scan::kF1 + 1);
        }
    }
}

// Asked until the lookup knows the name, with a pause after a refusal; a
// blank answer goes back to the main menu.
constexpr ObjectQuestion kObjectQuestion = objectNameQuestion(true);

}  // namespace

void runPositionsScreen(ProgramState& state) {
    state.core.precisionLevel = kPositionsPrecision;
    for (;;) {
        const std::optional<PositionTable> table = chooseTable(state.console);
        if (!table) return;

        blankLines(state.console, 12);
        state.console.write(positionScreenTitle(*table));

        PositionsAnswers answers;
        answers.table = *table;
        if (!askObject(state, kObjectQuestion, answers.objectId, answers.canonicalName)) return;

        const std::string_view refusal = positionRequestRefusal(*table, answers.objectId);
        if (!refusal.empty()) {
            state.console.writeMessage(refusal);
            pauseForUser(state);
            continue;
        }

        writePositionsTable(state, answers);
        pauseForUser(state);
        return;
    }
}

}  // namespace skyledger
