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

// Asked until the name is a planet or the Moon; a blank name goes back to
// the menu.
constexpr ObjectQuestion kBodyQuestion{
    .promptText = " Enter object name: ",
    .blankLinesBefore = 5,
    .blankLinesAfter = 4,
    .pauseAfterRefusal = true,
    .refusal = [](std::int16_t body) -> std::string_view {
        if (body <= 0) return "Object must be a planet.";
        if (body == 3) return "Cannot compute Physical Ephemeris of Earth.";
        if (body == kNotFound) return "Name not found.  Try again.";
        return "";
    },
};

}  // namespace

void runPhysicalScreen(ProgramState& state) {
    state.core.precisionLevel = 2;
    Console& console = state.console;
    blankLines(console, 19);
    console.write(Record().at(26, "* * * Physical Ephemeris * * *"));

    std::int16_t body = kNotFound;
    std::string name;
    if (!askObject(state, kBodyQuestion, body, name)) return;

    double jd = 0.0;
    double step = 0.0;
    toJulianDate(state.dates, state.settings.startDate, jd);
    toDayInterval(state.dates, state.settings.interval, step);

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
