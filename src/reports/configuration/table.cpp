/*
 * Produces the same result in two forms, printed records and typed data rows. Both writers take
 * the instant from configurationInstant, let dailyConfiguration fill a local vector, and turn its
 * bodies into output in the order they come. A non-zero status leaves no rows and marks the
 * returned TableEnd as incomplete.
 */
#include "reports/configuration/table.h"

#include <cmath>
#include <string>
#include <vector>

#include "ephem/object_id.h"

#include "reports/configuration/compute.h"
#include "reports/configuration/layout.h"
#include "shell/report_io.h"
#include "timeangle/calendar.h"
#include "timeangle/constants.h"
#include "timeangle/date_entry.h"
#include "timeangle/date_time_text.h"

namespace skyledger {
namespace {

// Sets the precision level as well as reading the date, so a table written without the screen is
// computed at the same level; it has to run before dailyConfiguration.
double configurationInstant(ProgramState& state) {
    state.core.precisionLevel = kConfigurationPrecision;
    double jd = 0.0;
    toJulianDate(state.dates, state.settings.startDate, jd);
    return jd;
}

std::vector<DataField> bodyFields(const ConfigurationBody& body) {
    const bool sun = body.id == kBodySun;
    const bool moon = body.id == kBodyMoon;
    const auto ifNotSun = [sun](double value, int decimals) {
        return sun ? DataValue() : DataValue::number(value, decimals);
    };
    // A field without meaning for a body stays in the list as an empty value, so that rows keep
    // the same shape. Right ascension goes through degrees to hours: pi radians gives 180, then
    // 12. An elongation of -30.25 is written as 30.25, its direction left to the side field.
    return {
        {"object", nameValue(body.name)},
        {"ra_hours", DataValue::number(body.ra * kDegreesPerRadian / kDegreesPerHour, 6)},
        {"dec_deg", DataValue::number(body.dec * kDegreesPerRadian, 5)},
        {"dist_au", DataValue::number(body.distance, 6)},
        {"ha_diff_hours", ifNotSun(body.relation.hourAngleDifference, 4)},
        {"elongation_deg", ifNotSun(std::fabs(body.relation.elongation), 2)},
        {"elongation_side", sun ? DataValue() : DataValue::text(std::string(1, body.relation.side))},
        {"magnitude", sun || moon ? DataValue() : DataValue::number(body.magnitude, 2)},
        {"diameter_arcsec", ifNotSun(body.diameter, 2)},
        {"illuminated_percent", ifNotSun(body.illuminatedFraction * 100.0, 1)},
        {"moon_phase", moon ? nameValue(moonPhaseText(body.moonElongation)) : DataValue()},
    };
}

}  // namespace

TableEnd writeConfigurationTable(ProgramState& state) {
    const double jd = configurationInstant(state);
    // A date the calendar cannot write (a start of 1e308) heads nothing:
    // the core's message on its places says why there is no table.
    if (withinCalendarYears(jd)) {
        emit(state, configurationDateLine(jd));
        for (const Record& heading : configurationHeadings()) emit(state, heading);
    }

    std::vector<ConfigurationBody> rows;
    std::int16_t status = 0;
    dailyConfiguration(state.core, state.stars, state.console, jd, rows, status);
    for (const ConfigurationBody& body : rows) emit(state, configurationRow(body));
    return {status == 0, {}};
}

TableEnd configurationData(ProgramState& state, DataTable& table) {
    const double jd = configurationInstant(state);
    table.settings = {{"jd_tdt", DataValue::number(jd, kJulianDateDecimals)},
                      {"time_tdt", withinCalendarYears(jd) ? DataValue::time(isoDateTime(jd, 0)) : DataValue()},
                      {"time_scale", DataValue::text("TDT")}};
    // A default body supplies the field list, so the columns are set before the computation, even
    // if no rows follow.
    setDataColumns(table, bodyFields(ConfigurationBody{}));
    std::vector<ConfigurationBody> rows;
    std::int16_t status = 0;
    dailyConfiguration(state.core, state.stars, state.console, jd, rows, status);
    for (const ConfigurationBody& body : rows) addDataRow(table, bodyFields(body));
    return {status == 0, {}};
}

}  // namespace skyledger
