#include "reports/riseset/table.h"

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "catalog/lookup.h"
#include "ephem/ephemeris.h"
#include "ephem/object_place.h"
#include "shell/report_io.h"
#include "timeangle/angle_text.h"

namespace skyledger {
namespace {

constexpr std::string_view kNoConvergenceNote = "Transit not found: the search did not converge.  Table ends here.";

// A pass that could not be made ends the table: the note of a search that
// did not converge (the core has told why a place failed).
TableEnd endOfPasses(std::int16_t status) {
    if (status == kRiseSetNoConvergence) return {false, std::string(kNoConvergenceNote)};
    return {false, {}};
}

// Runs the passes from the start date of the settings and hands each shown
// day to `take`, with whether it is the first.
TableEnd forEachRiseSetDay(ProgramState& state, const RiseSetObserver& observer,
                           const std::function<void(const RiseSetDay&, bool)>& take) {
    state.core.precisionLevel = kRiseSetPrecision;
    if (state.settings.lineCount <= 0) return {};  // nothing asked, nothing worked out
    RiseSetState runState;
    std::int16_t status = kRiseSetOk;
    startRiseSetRun(state.core, state.stars.table, observer, state.dates, state.settings.startDate, runState, status);
    if (status != kRiseSetOk) return endOfPasses(status);
    for (int line = 0; line < state.settings.lineCount; ++line) {
        RiseSetDay day;
        computeRiseSetDay(state.core, state.stars.table, observer, runState, day, status);
        if (status != kRiseSetOk) return endOfPasses(status);
        take(day, line == 0);
    }
    return {};
}

// The observer as the headings show it: a zone of whole hours as a number,
// any other by its name.
RiseSetPlaceTexts placeTexts(const SessionSettings& settings, const ClockZone& zone) {
    RiseSetPlaceTexts place;
    double longitude = settings.longitude;
    formatGeoPosition(longitude, settings.latitude, place.longitude, place.latitude);
    const std::optional<double> hours = zone.fixedHours();
    if (hours && *hours == std::trunc(*hours) && std::fabs(*hours) <= std::numeric_limits<std::int16_t>::max()) {
        place.timeZone = static_cast<std::int16_t>(*hours);
    } else {
        place.zoneName = zone.name();
    }
    return place;
}

}  // namespace

std::string_view riseSetObjectRefusal(ObjectId objectId) {
    if (objectId == kNotFound) return "Name not found.  Try again.";
    // The observer stands on it: it has no place in its own sky.
    if (objectId == kBodyEarth) return "Cannot compute rise and set times of Earth.  Try again.";
    return "";
}

bool offersTwilight(const RiseSetAnswers& answers) { return answers.objectId == kBodySun; }

TableEnd writeRiseSetTable(ProgramState& state, const RiseSetAnswers& answers, RiseSetShown& shown) {
    const SessionSettings& settings = state.settings;
    const RiseSetObserver observer =
        makeRiseSetObserver(answers.objectId, settings.latitude, settings.longitude, answers.zone);

    shown = RiseSetShown{};
    shown.place = placeTexts(settings, answers.zone);

    for (const Record& line : riseSetHeading(answers.canonicalName, shown.place)) emit(state, line);
    for (const Record& line : riseSetColumnHeadings()) emit(state, line);

    TableEnd end = forEachRiseSetDay(state, observer, [&](const RiseSetDay& day, bool first) {
        // East of Greenwich the first local day lies between the Greenwich
        // transit of the day before and its own: a short line gives the
        // earlier one.
        if (first && observer.westFraction > 0.5) {
            emit(state, transitDateRecord(day.greenwichTransitBefore, splitTransitDate(day.greenwichTransitBefore)));
        }
        emit(state, riseSetDayRecord(day));
        shown.days.push_back(day);
    });
    if (!end.note.empty()) state.console.writeMessage(end.note);
    return end;
}

void writeTwilightTable(ProgramState& state, const RiseSetShown& shown) {
    const std::vector<Record> table = twilightTable(shown.days, shown.place);
    for (const Record& line : table) state.console.write(line);
    for (const Record& line : table) emitToFile(state, line);
}

}  // namespace skyledger
