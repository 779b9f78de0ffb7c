/*
 * Turns an answer to the object question into a NavigationAnswers and produces the navigation
 * table from it, either as printed lines or as data rows. An answer is checked first: "ALL"
 * against the loaded catalog, a name through the lookup and navigationObjectRefusal. Both writers
 * then take the instant from tableInstant and have forEachSightRow reduce the objects, passing it
 * a callback that prints or stores a row. tableInstant has to run before the reduction, because it
 * sets the precision level in the shared core that the reduction uses. The Aries row comes last,
 * and only after a complete run.
 */
#include "reports/navigation/table.h"

#include <functional>
#include <vector>

#include "catalog/lookup.h"
#include "ephem/object_place.h"
#include "reports/navigation/compute.h"
#include "reports/navigation/layout.h"
#include "shell/report_io.h"
#include "timeangle/angle_text.h"
#include "timeangle/calendar.h"
#include "timeangle/date_entry.h"
#include "timeangle/date_time_text.h"

namespace skyledger {
namespace {

// Takes the latitude first, while formatGeoPosition takes the longitude first, for its values and
// for its texts alike; swapping a pair would still compile.
void writeHeading(ProgramState& state, double jdUt, double latitude, double longitude) {
    std::string longitudeText, latitudeText;
    formatGeoPosition(longitude, latitude, longitudeText, latitudeText);
    const CalendarTime shown = calendarTime(jdUt, 0, 8);  // whole seconds, "hh mm ss"

    const NavigationHeading heading{shown.year,     shown.monthName, shown.day,
                                    shown.timeText, longitudeText,   latitudeText};
    for (const Record& record : navigationHeadingRecords(heading)) emit(state, record);
}

// The instant of the table from the start date of the settings.
NavigationInstant tableInstant(ProgramState& state) {
    // Set before navigationInstant uses the core, and left in place afterwards, so that the sight
    // rows are computed at the same level.
    state.core.precisionLevel = kNavigationPrecision;
    double jdUt = 0.0;
    toJulianDate(state.dates, state.settings.startDate, jdUt);
    NavigationInstant instant;
    navigationInstant(state.core, jdUt, state.edition.dynamicalMinusUniversalSeconds, instant);
    return instant;
}

// Reduces the objects of the answers in the order of the table, handing
// each listed row to `take`. Gives false when a place could not be computed.
bool forEachSightRow(ProgramState& state, const NavigationAnswers& answers, const NavigationInstant& instant,
                     const std::function<void(const SightRow&)>& take) {
    // The assumed position is worked out once, since it is the same for each object of the table.
    const AssumedPosition position = assumedPosition(state.settings.latitude, state.settings.longitude);
    for (const SightEntry& entry : sightEntries(answers.allObjects, answers.typedName, answers.typedIsSun)) {
        ObjectId id = kNotFound;
        std::string canonicalName;
        lookupObject(state.stars, state.console, entry.key, id, canonicalName);
        // A key that a catalog loaded as catalog 1 does not hold has no line.
        if (id == kNotFound) continue;
        SightRow row;
        std::int16_t status = 0;
        computeSightRow(state.core, state.stars.table, instant, position, id, canonicalName, entry.typedObject, row,
                        status);
        // Stops at the first failure. Rows already handed to `take` stay where they went, so the
        // caller has to use the result to tell a shortened table from a whole one.
        if (status != 0) return false;
        // An omitted object is not a failure: it is passed over and the run can still end as
        // complete.
        if (row.listing != SightListing::omitted) take(row);
    }
    return true;
}

// Four decimals of a degree are steps of 0.36 seconds of arc, and two decimals of a minute are
// steps of 0.6, so angles and corrections are given to a similar fineness.
constexpr int kDegreesDecimals = 4;
constexpr int kMinutesDecimals = 2;
constexpr std::string_view kAriesName = "ARIES";

// The fields of an object's row, or of the Aries row (no row: its GHA alone).
std::vector<DataField> sightFields(const SightRow* row, double ariesGha) {
    const auto degrees = [](double value) { return DataValue::number(value, kDegreesDecimals); };
    const auto minutes = [](double value) { return DataValue::number(value, kMinutesDecimals); };
    // False for the Aries row as well, which leaves its correction fields empty without a further
    // test of the pointer.
    const bool full = row != nullptr && row->listing == SightListing::full;
    // An empty row to refer to when there is no object, so that `shown` and `c` can be bound
    // without following a null pointer. It must live as long as they do.
    const SightRow none;
    const SightRow& shown = row != nullptr ? *row : none;
    const AltitudeCorrections& c = shown.corrections;
    // The names and their order are the same in each case; only the values vary. A full row fills
    // all ten fields, a row without corrections leaves the four correction values empty and says
    // "not_given", and Aries fills just the name and the GHA.
    return {
        {"object", row != nullptr ? nameValue(shown.name) : DataValue::text(kAriesName)},
        {"gha_deg", degrees(row != nullptr ? shown.gha : ariesGha)},
        {"dec_deg", row != nullptr ? degrees(shown.declination) : DataValue()},
        {"hc_deg", row != nullptr ? degrees(shown.hc) : DataValue()},
        {"zn_deg", row != nullptr ? degrees(shown.zn) : DataValue()},
        {"refraction_arcmin", full ? minutes(c.refraction) : DataValue()},
        {"semidiameter_arcmin", full ? minutes(c.semidiameter) : DataValue()},
        {"parallax_arcmin", full ? minutes(c.parallax) : DataValue()},
        {"sum_arcmin", full ? minutes(c.sum) : DataValue()},
        {"corrections", row != nullptr ? DataValue::text(full ? "given" : "not_given") : DataValue()},
    };
}

}  // namespace

std::string_view navigationObjectRefusal(ObjectId id) {
    if (id == kNotFound) return "Name not found. Try again.";
    // The Earth has no place seen from the Earth's centre.
    if (id == kBodyEarth) return "No navigation data for the Earth. Try again.";
    // An empty text means the object is accepted; takeNavigationAnswer tests for exactly that.
    return "";
}

std::string_view takeNavigationObject(ProgramState& state, const ObjectAnswer& answer, NavigationAnswers& answers) {
    if (isAllObjectsAnswer(answer.typed)) {
        // Checked before `answers` is written, so a refusal leaves the earlier contents as they
        // were. A single name does not need catalog 1 here.
        if (state.stars.table.catalogNumber != kBrightStarCatalog) return "'ALL' option requires Catalog 1.";
        answers = {true, answer.typed, false};
        return "";
    }
    // The Sun is recognised by the canonical name from the lookup, not by what was typed, while
    // the typed text is what the table keeps as its key.
    answers = {false, answer.typed, sightBodyOf(answer.canonicalName) == SightBody::sun};
    return "";
}

std::string_view takeNavigationAnswer(ProgramState& state, std::string_view answer, NavigationAnswers& answers) {
    ObjectAnswer taken;
    taken.typed = answer;
    // "ALL" is not looked up as a name. The id and canonical name then keep their defaults, which
    // takeNavigationObject does not read on that branch.
    if (!isAllObjectsAnswer(answer)) {
        const std::string_view refusal =
            lookUpName(state, answer, navigationObjectRefusal, taken.id, taken.canonicalName);
        if (!refusal.empty()) return refusal;
    }
    return takeNavigationObject(state, taken, answers);
}

TableEnd writeNavigationTable(ProgramState& state, const NavigationAnswers& answers) {
    const NavigationInstant instant = tableInstant(state);
    // A date the calendar cannot write (a start of 1e308) heads nothing:
    // the core's message on its place says why there is no table.
    if (withinCalendarYears(instant.jdUt)) {
        writeHeading(state, instant.jdUt, state.settings.latitude, state.settings.longitude);
    }
    // Each line goes out as soon as its object is reduced, so lines before a failure have already
    // been written.
    const bool complete =
        forEachSightRow(state, answers, instant, [&](const SightRow& row) { emit(state, sightLine(row)); });
    if (complete) emit(state, ariesLine(instant.ariesGha));
    return {complete, {}};
}

TableEnd navigationData(ProgramState& state, const NavigationAnswers& answers, DataTable& table) {
    // Worked out again here rather than handed over, so this function does not depend on
    // writeNavigationTable having run.
    const NavigationInstant instant = tableInstant(state);
    const AssumedPosition position = assumedPosition(state.settings.latitude, state.settings.longitude);
    table.settings = {
        {"object", answers.allObjects ? DataValue::text("ALL") : DataValue::typed(nameValue(answers.typedName).text())},
        {"latitude_deg", DataValue::number(position.latitude, 6)},
        {"longitude_deg", DataValue::number(position.longitude, 6)},
        {"jd_ut", DataValue::number(instant.jdUt, kJulianDateDecimals)},
        {"time_ut", withinCalendarYears(instant.jdUt) ? DataValue::time(isoDateTime(instant.jdUt, 0)) : DataValue()},
        {"time_scale", DataValue::text("UT")}};
    // The columns come from the function that also builds the rows, so the two agree in names and
    // order. The Aries form is used because it needs no object.
    setDataColumns(table, sightFields(nullptr, 0.0));
    // The 0.0 is not used for an object: with a row given, the GHA is the row's own.
    const bool complete = forEachSightRow(state, answers, instant,
                                          [&](const SightRow& row) { addDataRow(table, sightFields(&row, 0.0)); });
    if (complete) addDataRow(table, sightFields(nullptr, instant.ariesGha));
    return {complete, {}};
}

}  // namespace skyledger
