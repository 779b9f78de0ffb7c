/*
 * Computes the physical ephemeris of one body for a series of dates and gives it as printed lines
 * or as data rows. Both writers run the same loop, forEachPhysicalLine, and differ in the callback
 * that receives each date with its data. The chosen table and the body together decide the
 * columns, and that choice is made separately for headings, printed lines and data fields, so a
 * change to one has to be carried to the others. The helpers at the end check the body and read
 * the choice of table.
 */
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
#include "timeangle/date_time_text.h"
#include "timeangle/table_date.h"

namespace skyledger {
namespace {

// Computes the data of the settings' dates in order, handing each to
// `take`. Gives false when a date outside the span ended the table.
bool forEachPhysicalLine(ProgramState& state, const PhysicalAnswers& answers,
                         const std::function<void(const TableDate&, const PhysicalData&)>& take) {
    // Set on each run, so the result does not depend on the level another report left in the
    // shared core.
    state.core.precisionLevel = kPhysicalPrecision;
    const StartAndStep dates = startAndStep(state.dates, state.settings.startDate, state.settings.interval);
    double jd = dates.firstJd;
    // A line count of zero or less computes nothing and still counts as complete.
    for (int line = 0; line < state.settings.lineCount; ++line) {
        PhysicalData data;
        physicalEphemeris(state.core, jd, answers.body, data);
        // Tested before `take`, so no line is made from data of a failed date; the lines before it
        // remain.
        if (data.status != 0) return false;
        take(tableDate(jd), data);
        // Dates are reached by adding the step to the previous one: a first date of 2451545.0 and
        // a step of 10 days give 2451545.0, 2451555.0 and 2451565.0 for three lines.
        jd += dates.stepDays;
    }
    return true;
}

// The fields of one line, named with their units.
std::vector<DataField> physicalFields(const TableDate& date, const PhysicalData& data, const PhysicalAnswers& answers) {
    // The date stands first in both tables. The numbers after it carry more decimals than the
    // printed lines, for example three instead of two for the diameter.
    std::vector<DataField> fields = {
        {"jd_tdb", DataValue::number(date.jd, kJulianDateDecimals)},
        {"time_tdb", DataValue::time(isoDateTime(date.jd, 0))},
    };
    if (answers.table == PhysicalTable::illumination) {
        // The Moon's table leaves out these three fields, as its printed line does: it has six
        // columns where a planet's has nine.
        if (answers.body != kBodyMoon) {
            fields.push_back({"light_time_min", DataValue::number(data.lightTime, 3)});
            fields.push_back({"magnitude", DataValue::number(data.magnitude, 2)});
            fields.push_back({"surface_brightness_mag_per_arcsec2", DataValue::number(data.surfaceBrightness, 2)});
        }
        fields.push_back({"diameter_arcsec", DataValue::number(data.equatorialDiameter, 3)});
        fields.push_back({"illuminated_fraction", DataValue::number(data.illuminatedFraction, 4)});
        fields.push_back({"phase_angle_deg", DataValue::number(data.phaseAngle, 2)});
        fields.push_back({"defect_arcsec", DataValue::number(data.defect, 3)});
        return fields;
    }
    fields.push_back({"sub_earth_lon_deg", DataValue::number(data.subEarthLongitude, 3)});
    fields.push_back({"sub_earth_lat_deg", DataValue::number(data.subEarthLatitude, 3)});
    fields.push_back({"sub_solar_lon_deg", DataValue::number(data.subSolarLongitude, 3)});
    fields.push_back({"sub_solar_lat_deg", DataValue::number(data.subSolarLatitude, 3)});
    fields.push_back({"sub_solar_dist_arcsec", DataValue::number(data.subSolarDistance, 3)});
    // Two decimals here, while the printed line rounds position angles to whole degrees.
    fields.push_back({"sub_solar_pa_deg", DataValue::number(data.subSolarPositionAngle, 2)});
    fields.push_back({"north_pole_dist_arcsec", DataValue::number(data.northPoleDistance, 3)});
    fields.push_back({"north_pole_pa_deg", DataValue::number(data.northPolePositionAngle, 2)});
    return fields;
}

}  // namespace

std::string_view physicalBodyRefusal(ObjectId body) {
    // The Sun is named apart from the stars; both get the same message. The Moon is not refused,
    // although the message speaks of planets.
    if (body == kBodySun || isStar(body)) return "Object must be a planet.";
    if (body == kBodyEarth) return "Cannot compute Physical Ephemeris of Earth.";
    if (body == kNotFound) return kNameNotFound;
    return "";
}

PhysicalTable physicalTableOfChoice(std::string_view choice) {
    // The whole text is compared, so an empty choice, or a word such as "Illumination", gives the
    // rotation table.
    return choice == "I" || choice == "i" ? PhysicalTable::illumination : PhysicalTable::rotation;
}

TableEnd writePhysicalTable(ProgramState& state, const PhysicalAnswers& answers) {
    const bool illumination = answers.table == PhysicalTable::illumination;
    const bool moon = answers.body == kBodyMoon;

    emit(state, Record().at(25, "Physical Ephemeris of ").text(answers.canonicalName));
    // The Moon matters only for the illumination table; its rotation table has the same headings
    // as a planet's. The choice of line function below must follow the same pattern, or the
    // columns would not stand under their headings.
    const std::vector<Record> headings = !illumination ? rotationHeadings()
                                         : moon        ? moonIlluminationHeadings()
                                                       : planetIlluminationHeadings();
    // The headings go to the screen as a block and then to the file as a block, unlike the lines
    // below, which are emitted one by one.
    for (const Record& heading : headings) state.console.write(heading);
    for (const Record& heading : headings) emitToFile(state, heading);

    const bool complete = forEachPhysicalLine(state, answers, [&](const TableDate& date, const PhysicalData& data) {
        emit(state, !illumination ? rotationLine(date, data)
                    : moon        ? moonIlluminationLine(date, data)
                                  : planetIlluminationLine(date, data));
    });
    return {complete, {}};
}

TableEnd physicalData(ProgramState& state, const PhysicalAnswers& answers, DataTable& table) {
    table.settings = {
        {"object", nameValue(answers.canonicalName)},
        {"table", DataValue::text(answers.table == PhysicalTable::illumination ? "illumination" : "rotation")},
        {"time_scale", DataValue::text("TDB")}};
    // Default date and data are enough to obtain the field names, but the real answers are needed,
    // since the body and the table decide which fields exist.
    setDataColumns(table, physicalFields(TableDate{}, PhysicalData{}, answers));
    const bool complete = forEachPhysicalLine(state, answers, [&](const TableDate& date, const PhysicalData& data) {
        addDataRow(table, physicalFields(date, data, answers));
    });
    return {complete, {}};
}

}  // namespace skyledger
