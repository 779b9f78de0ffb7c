#include "reports/riseset/screen.h"

#include <cstdint>

#include "reports/riseset/table.h"
#include "shell/report_io.h"
#include "terminal/key_event.h"

namespace skyledger {

namespace {

// Asked until the lookup knows the object, without a pause between tries; a
// blank answer goes back to the menu.
constexpr ObjectQuestion kObjectQuestion{
    .promptText = " Enter object name: ",
    .blankLinesBefore = 7,
    .blankLinesAfter = 6,  // a layout of five line ends
    .pauseAfterRefusal = false,
    .refusal = riseSetObjectRefusal,
};

}  // namespace

void twilightQuestion(ProgramState& state, const RiseSetShown& shown) {
    Console& console = state.console;
    console.writeMessage(" Would you like to see the times of twilight?");
    console.writeMessage(" If so, press F1.  If not, press F2...");
    for (;;) {
        const std::int16_t code = console.readKey().scan;
        if (code == scan::kF2) return;
        if (code == scan::kF1) break;
    }
    writeTwilightTable(state, shown);
    pauseForUser(state);
}

void runRiseSetScreen(ProgramState& state) {
    state.core.precisionLevel = kRiseSetPrecision;
    blankLines(state.console, 16);
    state.console.write(riseSetTitle());

    RiseSetAnswers answers;
    answers.zone = ClockZone::fixed(state.settings.timeZone);
    if (const std::string_view refusal = riseSetPlaceRefusal(state.settings, answers.zone); !refusal.empty()) {
        // Back to the main menu after the pause: the place is set with F1.
        state.console.writeMessage(refusal);
        pauseForUser(state);
        return;
    }
    if (!askObject(state, kObjectQuestion, answers.objectId, answers.canonicalName)) return;

    RiseSetShown shown;
    const TableEnd end = writeRiseSetTable(state, answers, shown);
    if (end.complete && offersTwilight(answers)) {
        twilightQuestion(state, shown);
        return;
    }
    pauseForUser(state);
}

}  // namespace skyledger
