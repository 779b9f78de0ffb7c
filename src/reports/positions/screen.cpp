#include "reports/positions/screen.h"

#include <cstdint>
#include <optional>
#include <string>

#include "catalog/lookup.h"
#include "reports/positions/compute.h"
#include "reports/positions/layout.h"
#include "shell/report_io.h"
#include "terminal/key_event.h"
#include "timeangle/date_entry.h"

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

// Asked until the lookup knows the name, at once after each unknown one; a
// blank answer goes back to the main menu.
constexpr ObjectQuestion kObjectQuestion{
    .promptText = " Enter object name: ",
    .blankLinesBefore = 5,
    .blankLinesAfter = 4,  // a layout of three line ends
    .pauseAfterRefusal = false,
    .refusal = [](std::int16_t id) -> std::string_view {
        return id == kNotFound ? "Name not found.  Try again." : "";
    },
};

void writeTable(ProgramState& state, PositionTable table, std::int16_t id, const std::string& canonicalName) {
    double jd = 0.0;
    double step = 0.0;
    toJulianDate(state.dates, state.settings.startDate, jd);
    toDayInterval(state.dates, state.settings.interval, step);

    const bool star = id < 0;
    state.console.write(positionTableTitle(table, canonicalName, false));
    emitToFile(state, positionTableTitle(table, canonicalName, true));
    for (const Record& heading : positionHeadings(table, star)) emit(state, heading);

    PositionLine line;
    for (int i = 0; i < state.settings.lineCount; ++i) {
        std::int16_t status = 0;
        computePositionLine(state.core, state.stars.table, table, id, jd, line, status);
        if (status != 0) break;
        state.console.write(positionLineRecord(line, table, star, false));
        emitToFile(state, positionLineRecord(line, table, star, true));
        jd += step;
    }
}

}  // namespace

void runPositionsScreen(ProgramState& state) {
    state.core.precisionLevel = 1;
    for (;;) {
        const std::optional<PositionTable> table = chooseTable(state.console);
        if (!table) return;

        blankLines(state.console, 12);
        state.console.write(positionScreenTitle(*table));

        std::int16_t id = kNotFound;
        std::string canonicalName;
        if (!askObject(state, kObjectQuestion, id, canonicalName)) return;

        const std::string_view refusal = positionRequestRefusal(*table, id);
        if (!refusal.empty()) {
            state.console.writeMessage(refusal);
            pauseForUser(state);
            continue;
        }

        writeTable(state, *table, id, canonicalName);
        pauseForUser(state);
        return;
    }
}

}  // namespace skyledger
