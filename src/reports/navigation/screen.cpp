#include "reports/navigation/screen.h"

#include <string>

#include "catalog/lookup.h"
#include "ephem/object_place.h"
#include "reports/navigation/compute.h"
#include "reports/navigation/layout.h"
#include "shell/report_io.h"
#include "timeangle/angle_text.h"
#include "timeangle/date_entry.h"
#include "timeangle/date_time_text.h"

namespace skyledger {
namespace {

constexpr std::int16_t kReducedPrecision = 2;
constexpr int kNameWidth = 8;

// The object question, repeated until it has an answer the table can use.
// Gives false when the user leaves (blank answer, or "ALL" refused).
bool askForObjects(ProgramState& state, std::string& answer, bool& allObjects, bool& typedIsSun) {
    Console& console = state.console;
    for (;;) {
        answer = askText(state, " Enter object name: ", 5, kNameWidth);
        blankLines(console, 4);  // a layout of three line ends

        if (answer.find_first_not_of(' ') == std::string::npos) return false;
        if (isAllObjectsAnswer(answer)) {
            if (state.stars.table.catalogNumber != 1) {
                console.writeMessage("'ALL' option requires Catalog 1.");
                pauseForUser(state);
                return false;
            }
            allObjects = true;
            typedIsSun = false;
            return true;
        }
        std::int16_t id = kNotFound;
        std::string canonicalName;
        lookupObject(state.stars, console, answer, id, canonicalName);
        // Asked again at once: the next line typed is the new name, not a
        // command for a pause.
        if (id == kNotFound) {
            console.writeMessage("Name not found. Try again.");
            continue;
        }
        if (id == kObjectEarth) {
            // The Earth has no place seen from the Earth's centre.
            console.writeMessage("No navigation data for the Earth. Try again.");
            continue;
        }
        allObjects = false;
        typedIsSun = sightBodyOf(canonicalName) == SightBody::sun;
        return true;
    }
}

void writeHeading(ProgramState& state, double jdUt, double latitude, double longitude) {
    std::string longitudeText, latitudeText;
    formatGeoPosition(longitude, latitude, longitudeText, latitudeText);
    const CalendarTime shown = calendarTime(jdUt, 0, 8);  // whole seconds, "hh mm ss"

    const NavigationHeading heading{shown.year, shown.monthName, shown.day, shown.timeText, longitudeText,
                                    latitudeText};
    for (const Record& record : navigationHeadingRecords(heading)) emit(state, record);
}

}  // namespace

void runNavigationScreen(ProgramState& state) {
    state.core.precisionLevel = kReducedPrecision;
    const double latitude = state.settings.latitude;
    const double longitude = state.settings.longitude;
    Console& console = state.console;

    blankLines(console, 18);
    console.write(Record().at(30, "* * * Navigation * * *"));

    std::string answer;
    bool allObjects = false;
    bool typedIsSun = false;
    if (!askForObjects(state, answer, allObjects, typedIsSun)) return;

    double jdUt = 0.0;
    toJulianDate(state.dates, state.settings.startDate, jdUt);
    const AssumedPosition position = assumedPosition(latitude, longitude);
    NavigationInstant instant;
    navigationInstant(state.core, jdUt, state.edition.dynamicalMinusUniversalSeconds, instant);

    writeHeading(state, jdUt, latitude, longitude);

    bool complete = true;
    for (const SightEntry& entry : sightEntries(allObjects, answer, typedIsSun)) {
        std::int16_t id = kNotFound;
        std::string canonicalName;
        lookupObject(state.stars, console, entry.key, id, canonicalName);
        // A key that a catalog loaded as catalog 1 does not hold has no line.
        if (id == kNotFound) continue;
        SightRow row;
        std::int16_t status = 0;
        computeSightRow(state.core, state.stars.table, instant, position, id, canonicalName,
                        entry.typedObject, row, status);
        if (status != 0) {
            complete = false;
            break;
        }
        if (row.listing != SightListing::omitted) emit(state, sightLine(row));
    }
    if (complete) emit(state, ariesLine(instant.ariesGha));
    pauseForUser(state);
}

}  // namespace skyledger
