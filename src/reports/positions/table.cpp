#include "reports/positions/table.h"

#include <functional>

#include "catalog/lookup.h"
#include "reports/positions/layout.h"
#include "shell/report_io.h"
#include "timeangle/date_entry.h"

namespace skyledger {
namespace {

// Computes the lines of the settings' dates in order, handing each to
// `take`. Gives false when a date outside the span ended the table.
bool forEachPositionLine(ProgramState& state, const PositionsAnswers& answers,
                         const std::function<void(const PositionLine&)>& take) {
    state.core.precisionLevel = kPositionsPrecision;
    double jd = 0.0;
    double step = 0.0;
    toJulianDate(state.dates, state.settings.startDate, jd);
    toDayInterval(state.dates, state.settings.interval, step);
    PositionLine line;
    for (int i = 0; i < state.settings.lineCount; ++i) {
        std::int16_t status = 0;
        computePositionLine(state.core, state.stars.table, answers.table, answers.objectId, jd, line, status);
        if (status != 0) return false;
        take(line);
        jd += step;
    }
    return true;
}

}  // namespace

std::string_view positionsNameRefusal(ObjectId objectId) {
    return objectId == kNotFound ? "Name not found.  Try again." : "";
}

TableEnd writePositionsTable(ProgramState& state, const PositionsAnswers& answers) {
    const bool star = isStar(answers.objectId);
    state.console.write(positionTableTitle(answers.table, answers.canonicalName, false));
    emitToFile(state, positionTableTitle(answers.table, answers.canonicalName, true));
    for (const Record& heading : positionHeadings(answers.table, star)) emit(state, heading);

    const bool complete = forEachPositionLine(state, answers, [&](const PositionLine& line) {
        state.console.write(positionLineRecord(line, answers.table, star, false));
        emitToFile(state, positionLineRecord(line, answers.table, star, true));
    });
    return {complete, {}};
}

}  // namespace skyledger
