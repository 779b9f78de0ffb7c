#include "reports/physical/screen.h"

#include <cstdint>
#include <string>

#include "reports/physical/table.h"
#include "shell/report_io.h"

namespace skyledger {
namespace {

// Asked until the name is a planet or the Moon, with a pause after a
// refusal; a blank name goes back to the menu.
constexpr ObjectQuestion kBodyQuestion = objectNameQuestion(true, physicalBodyRefusal);

}  // namespace

void runPhysicalScreen(ProgramState& state) {
    state.core.precisionLevel = kPhysicalPrecision;
    Console& console = state.console;
    blankLines(console, 19);
    console.write(Record().at(26, "* * * Physical Ephemeris * * *"));

    PhysicalAnswers answers;
    if (!askObject(state, kBodyQuestion, answers.body, answers.canonicalName)) return;
    answers.table = physicalTableOfChoice(askText(state, " Choose: Illumination or Rotation: ", 0, 1));

    writePhysicalTable(state, answers);
    pauseForUser(state);
}

}  // namespace skyledger
