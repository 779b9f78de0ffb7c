/*
 * Steps through the dates of the settings, computes one position per date, and turns it either
 * into printed lines or into data rows. Both public writers run the same date loop and differ only
 * in the callback they hand it, so the printed table and the data rows cover the same dates and
 * stop at the same one. The answers must already hold a chosen table and a looked-up object, since
 * nothing is asked or checked here.
 */
#include "reports/positions/table.h"

#include <cmath>
#include <functional>
#include <vector>

#include "reports/positions/layout.h"
#include "shell/report_io.h"
#include "timeangle/constants.h"
#include "timeangle/date_entry.h"
#include "timeangle/date_time_text.h"

namespace skyledger {
namespace {

// Computes the lines of the settings' dates in order, handing each to
// `take`. Gives false when a date outside the span ended the table.
bool forEachPositionLine(ProgramState& state, const PositionsAnswers& answers,
                         const std::function<void(const PositionLine&)>& take) {
    state.core.precisionLevel = kPositionsPrecision;
    const StartAndStep dates = startAndStep(state.dates, state.settings.startDate, state.settings.interval);
    double jd = dates.firstJd;
    PositionLine line;
    // A line count of zero or less computes nothing and still returns true, so the table counts as
    // complete with its titles alone.
    for (int i = 0; i < state.settings.lineCount; ++i) {
        std::int16_t status = 0;
        computePositionLine(state.core, state.stars.table, answers.table, answers.objectId, jd, line, status);
        // Lines already handed to `take` stay written; the false result only tells the caller that
        // the table is short.
        if (status != 0) return false;
        // The same `line` object is filled again for the next date, so `take` has to use or copy
        // it before returning.
        take(line);
        jd += dates.stepDays;
    }
    return true;
}

bool geocentric(PositionTable table) { return table == PositionTable::Apparent || table == PositionTable::Astrometric; }

// The fields of one line, named with their units and the time scale.
std::vector<DataField> positionFields(const PositionLine& line, const PositionsAnswers& answers) {
    const bool dynamical = geocentric(answers.table);
    std::vector<DataField> fields = {
        {dynamical ? "jd_tdt" : "jd_tdb", DataValue::number(line.jd, kJulianDateDecimals)},
        {dynamical ? "time_tdt" : "time_tdb", DataValue::time(isoDateTime(line.jd, 0))},
    };
    switch (answers.table) {
        case PositionTable::Apparent:
        case PositionTable::Astrometric:
            fields.push_back({"ra_hours", DataValue::number(line.rightAscension, 9)});
            fields.push_back({"dec_deg", DataValue::number(line.declination, 8)});
            // For a star the `distance` member holds the parallax, so the column gets another name
            // and unit.
            if (isStar(answers.objectId)) {
                fields.push_back({"parallax_arcsec", DataValue::number(line.distance, 7)});
            } else {
                fields.push_back({"dist_au", DataValue::number(line.distance, 9)});
            }
            break;
        case PositionTable::Heliocentric: {
            // fmod keeps the sign of its argument, so a negative longitude needs one more turn:
            // -0.5 radians is about -28.648 degrees, which fmod leaves alone and the next line
            // makes 331.352.
            double longitude = std::fmod(line.longitude * kDegreesPerRadian, kDegreesPerTurn);
            if (longitude < 0.0) longitude += kDegreesPerTurn;
            fields.push_back({"lon_deg", DataValue::number(longitude, 7)});
            fields.push_back({"lat_deg", DataValue::number(line.latitude * kDegreesPerRadian, 7)});
            fields.push_back({"dist_au", DataValue::number(line.distance, 9)});
            break;
        }
        case PositionTable::Barycentric:
            fields.push_back({"x_au", DataValue::number(line.rectangular.x, 9)});
            fields.push_back({"y_au", DataValue::number(line.rectangular.y, 9)});
            fields.push_back({"z_au", DataValue::number(line.rectangular.z, 9)});
            break;
    }
    return fields;
}

}  // namespace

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

TableEnd positionsData(ProgramState& state, const PositionsAnswers& answers, DataTable& table) {
    table.settings = {{"object", nameValue(answers.canonicalName)},
                      {"time_scale", DataValue::text(geocentric(answers.table) ? "TDT" : "TDB")}};
    // Column names depend on the answers and not on the computed values, so an empty line is
    // enough to declare them. Rows come from the same function, which keeps names and values in
    // step.
    setDataColumns(table, positionFields(PositionLine{}, answers));
    const bool complete = forEachPositionLine(
        state, answers, [&](const PositionLine& line) { addDataRow(table, positionFields(line, answers)); });
    return {complete, {}};
}

}  // namespace skyledger
