#include "reports/riseset/screen.h"

#include <cstdint>
#include <string>

#include "catalog/lookup.h"
#include "ephem/object_place.h"
#include "shell/report_io.h"
#include "terminal/key_event.h"
#include "timeangle/angle_text.h"

namespace skyledger {

namespace {

constexpr std::int16_t kSun = 0;

// Asked until the lookup knows the object, without a pause between tries; a
// blank answer goes back to the menu.
constexpr ObjectQuestion kObjectQuestion{
    .promptText = " Enter object name: ",
    .blankLinesBefore = 7,
    .blankLinesAfter = 6,  // a layout of five line ends
    .pauseAfterRefusal = false,
    .refusal = [](std::int16_t id) -> std::string_view {
        if (id == kNotFound) return "Name not found.  Try again.";
        // The observer stands on it: it has no place in its own sky.
        if (id == kObjectEarth) return "Cannot compute rise and set times of Earth.  Try again.";
        return "";
    },
};

void writeHeadings(ProgramState& state, const std::string& canonicalName, const RiseSetPlaceTexts& place) {
    for (const Record& line : riseSetHeading(canonicalName, place)) emit(state, line);
    for (const Record& line : riseSetColumnHeadings()) emit(state, line);
}

// A pass that could not be made ends the table. Gives true when it was made.
bool passMade(ProgramState& state, std::int16_t status) {
    if (status == kRiseSetNoConvergence) {
        state.console.writeMessage("Transit not found: the search did not converge.  Table ends here.");
    }
    return status == kRiseSetOk;  // otherwise the ephemeris has told why
}

// Runs the passes and prints the shown days, from the start date on. Gives
// true when the table was completed.
bool writeTable(ProgramState& state, const RiseSetObserver& observer, std::vector<RiseSetDay>& shownDays) {
    if (state.settings.lineCount <= 0) return true;  // nothing asked, nothing worked out
    RiseSetState runState;
    std::int16_t status = kRiseSetOk;
    startRiseSetRun(state.core, state.stars.table, observer, state.dates, state.settings.startDate, runState, status);
    if (!passMade(state, status)) return false;
    for (int line = 0; line < state.settings.lineCount; ++line) {
        RiseSetDay day;
        computeRiseSetDay(state.core, state.stars.table, observer, runState, day, status);
        if (!passMade(state, status)) return false;
        // East of Greenwich the first local day lies between the Greenwich
        // transit of the day before and its own: a short line gives the
        // earlier one.
        if (line == 0 && observer.westFraction > 0.5) {
            emit(state, transitDateRecord(day.greenwichTransitBefore, splitTransitDate(day.greenwichTransitBefore)));
        }
        emit(state, riseSetDayRecord(day));
        shownDays.push_back(day);
    }
    return true;
}

}  // namespace

void twilightQuestion(ProgramState& state, const std::vector<RiseSetDay>& days, const RiseSetPlaceTexts& place) {
    Console& console = state.console;
    console.writeMessage(" Would you like to see the times of twilight?");
    console.writeMessage(" If so, press F1.  If not, press F2...");
    for (;;) {
        const std::int16_t code = console.readKey().scan;
        if (code == scan::kF2) return;
        if (code == scan::kF1) break;
    }
    const std::vector<Record> table = twilightTable(days, place);
    for (const Record& line : table) console.write(line);
    for (const Record& line : table) emitToFile(state, line);
    pauseForUser(state);
}

void runRiseSetScreen(ProgramState& state) {
    state.core.precisionLevel = 2;
    blankLines(state.console, 16);
    state.console.write(riseSetTitle());

    std::int16_t id = kNotFound;
    std::string canonicalName;
    if (!askObject(state, kObjectQuestion, id, canonicalName)) return;

    const SessionSettings& settings = state.settings;
    const RiseSetObserver observer = makeRiseSetObserver(id, settings.latitude, settings.longitude, settings.timeZone);

    RiseSetPlaceTexts place;
    place.timeZone = settings.timeZone;
    double longitude = settings.longitude;
    formatGeoPosition(longitude, settings.latitude, place.longitude, place.latitude);

    writeHeadings(state, canonicalName, place);
    // One entry per shown day, however many lines were asked for.
    std::vector<RiseSetDay> shownDays;
    const bool completed = writeTable(state, observer, shownDays);

    if (completed && id == kSun) {
        twilightQuestion(state, shownDays, place);
        return;
    }
    pauseForUser(state);
}

}  // namespace skyledger
