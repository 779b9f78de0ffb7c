#include "reports/physical/table.h"

#include <functional>
#include <vector>

#include "catalog/lookup.h"
#include "ephem/ephemeris.h"
#include "ephem/object_place.h"
#include "ephem/physical_ephemeris.h"
#include "reports/physical/layout.h"
#include "shell/report_io.h"
#include "timeangle/date_entry.h"
#include "timeangle/table_date.h"

namespace skyledger {
namespace {

// Computes the data of the settings' dates in order, handing each to
// `take`. Gives false when a date outside the span ended the table.
bool forEachPhysicalLine(ProgramState& state, const PhysicalAnswers& answers,
                         const std::function<void(const TableDate&, const PhysicalData&)>& take) {
    state.core.precisionLevel = kPhysicalPrecision;
    double jd = 0.0;
    double step = 0.0;
    toJulianDate(state.dates, state.settings.startDate, jd);
    toDayInterval(state.dates, state.settings.interval, step);
    for (int line = 0; line < state.settings.lineCount; ++line) {
        PhysicalData data;
        physicalEphemeris(state.core, jd, answers.body, data);
        if (data.status != 0) return false;
        take(tableDate(jd), data);
        jd += step;
    }
    return true;
}

}  // namespace

std::string_view physicalBodyRefusal(ObjectId body) {
    if (body == kBodySun || isStar(body)) return "Object must be a planet.";
    if (body == kBodyEarth) return "Cannot compute Physical Ephemeris of Earth.";
    if (body == kNotFound) return "Name not found.  Try again.";
    return "";
}

PhysicalTable physicalTableOfChoice(std::string_view choice) {
    return choice == "I" || choice == "i" ? PhysicalTable::illumination : PhysicalTable::rotation;
}

TableEnd writePhysicalTable(ProgramState& state, const PhysicalAnswers& answers) {
    const bool illumination = answers.table == PhysicalTable::illumination;
    const bool moon = answers.body == kBodyMoon;

    emit(state, Record().at(25, "Physical Ephemeris of ").text(answers.canonicalName));
    const std::vector<Record> headings = !illumination ? rotationHeadings()
                                         : moon        ? moonIlluminationHeadings()
                                                       : planetIlluminationHeadings();
    for (const Record& heading : headings) state.console.write(heading);
    for (const Record& heading : headings) emitToFile(state, heading);

    const bool complete = forEachPhysicalLine(state, answers, [&](const TableDate& date, const PhysicalData& data) {
        emit(state, !illumination ? rotationLine(date, data)
                    : moon        ? moonIlluminationLine(date, data)
                                  : planetIlluminationLine(date, data));
    });
    return {complete, {}};
}

}  // namespace skyledger
