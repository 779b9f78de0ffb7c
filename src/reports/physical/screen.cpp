#include "reports/physical/screen.h"

#include <cstdint>
#include <string>

#include "catalog/lookup.h"
#include "reports/physical/compute.h"
#include "reports/physical/layout.h"
#include "shell/report_io.h"
#include "timeangle/date_entry.h"

namespace skyledger {
namespace {

bool isBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// Asks for names until one is a planet or the Moon. Gives false when the
// user typed a blank name (back to the menu).
bool askForBody(ProgramState& state, std::int16_t& body, std::string& name) {
    Console& console = state.console;
    for (;;) {
        const std::string typed = askText(state, " Enter object name: ", 5, 8);
        blankLines(console, 4);
        if (isBlank(typed)) return false;
        lookupObject(state.stars, console, typed, body, name);
        if (body <= 0) {
            console.writeMessage("Object must be a planet.");
        } else if (body == 3) {
            console.writeMessage("Cannot compute Physical Ephemeris of Earth.");
        } else if (body == kNotFound) {
            console.writeMessage("Name not found.  Try again.");
        } else {
            return true;
        }
        pauseForUser(state);
    }
}

}  // namespace

void runPhysicalScreen(ProgramState& state) {
    state.core.precisionLevel = 2;
    Console& console = state.console;
    blankLines(console, 19);
    console.write(Record().at(26, "* * * Physical Ephemeris * * *"));

    std::int16_t body = kNotFound;
    std::string name;
    if (!askForBody(state, body, name)) return;

    double jd = 0.0;
    double step = 0.0;
    toJulianDate(state.dates, state.settings.startDate, jd);
    toJulianDate(state.dates, state.settings.interval, step);

    const std::string choice = askText(state, " Choose: Illumination or Rotation: ", 0, 1);
    const bool illumination = choice == "I" || choice == "i";
    const bool moon = body == 10;

    emit(state, Record().at(25, "Physical Ephemeris of ").text(name));
    const std::vector<Record> headings = !illumination ? rotationHeadings()
                                         : moon        ? moonIlluminationHeadings()
                                                       : planetIlluminationHeadings();
    for (const Record& heading : headings) console.write(heading);
    for (const Record& heading : headings) emitToFile(state, heading);

    for (int line = 0; line < state.settings.lineCount; ++line) {
        PhysicalData data;
        physicalEphemeris(state.core, jd, body, data);
        if (data.status != 0) break;
        const TableDate date = tableDate(jd);
        emit(state, !illumination ? rotationLine(date, data)
                    : moon        ? moonIlluminationLine(date, data)
                                  : planetIlluminationLine(date, data));
        jd += step;
    }
    pauseForUser(state);
}

}  // namespace skyledger
