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
#include "timeangle/date_time_text.h"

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

constexpr int kDegreesDecimals = 2;
constexpr int kTransitSecondDecimals = 1;

std::string_view eventState(DayEventKind kind) {
    switch (kind) {
        case DayEventKind::computed: return "computed";
        case DayEventKind::repeated: return "repeated";
        case DayEventKind::staysAbove: return "always_above";
        case DayEventKind::staysBelow: break;
    }
    return "never_rises";
}

std::string_view twilightState(TwilightState state) {
    switch (state) {
        case TwilightState::time: break;
        case TwilightState::sunUp: return "always_above";
        case TwilightState::allDay: return "twilight_all_day";
        case TwilightState::allNight: return "twilight_all_night";
        case TwilightState::belowAllDay: return "below_all_day";
    }
    return "computed";
}

// An instant on the zone's clock of its day, as ISO 8601 with the offset.
DataValue localTime(double instant, const RiseSetDay& day) {
    return DataValue::time(isoDateTime(instant, 0, day.zoneOffset));
}

bool hasInstant(const DayEvent& event) {
    return event.kind == DayEventKind::computed || event.kind == DayEventKind::repeated;
}

// A rise or set column: its time and azimuth when it has an instant, and
// its state.
void addEvent(std::vector<DataField>& fields, const std::string& name, const RiseSetDay& day, const DayEvent& event,
              double azimuth) {
    const bool timed = hasInstant(event);
    fields.push_back({name + "_local", timed ? localTime(event.instant, day) : DataValue()});
    fields.push_back({name + "_state", DataValue::text(eventState(event.kind))});
    fields.push_back({name + "_azimuth_deg", timed ? DataValue::number(azimuth, kDegreesDecimals) : DataValue()});
}

struct TwilightColumn {
    const char* name;
    TwilightIndex index;
};
constexpr TwilightColumn kTwilightColumns[6] = {
    {"civil_morning", kMorningCivil},
    {"civil_evening", kEveningCivil},
    {"nautical_morning", kMorningNautical},
    {"nautical_evening", kEveningNautical},
    {"astronomical_morning", kMorningAstronomical},
    {"astronomical_evening", kEveningAstronomical},
};

// The columns every line has: which line it is, and its Greenwich transit.
std::vector<DataField> transitFields(std::string_view line, double transit) {
    const TransitDate date = splitTransitDate(transit);
    return {
        {"line", DataValue::text(line)},
        {"date", DataValue::text(isoDate(date.year, date.month, date.day))},
        {"jd_transit_tdt", DataValue::number(transit, kJulianDateDecimals)},
        {"transit_tdt", DataValue::time(isoDateTime(transit, kTransitSecondDecimals))},
    };
}

// The columns of a day's events, and with `twilight` its twilight.
void addDayEvents(std::vector<DataField>& fields, const RiseSetDay& day, bool twilight) {
    addEvent(fields, "rise", day, day.rise, day.riseAzimuth);
    fields.push_back({"transit_local", localTime(day.localTransit, day)});
    fields.push_back({"transit_altitude_deg",
                      day.transitAltitude ? DataValue::number(*day.transitAltitude, kDegreesDecimals) : DataValue()});
    fields.push_back({"transit_altitude_state", DataValue::text(day.transitAltitude ? "computed" : "below_horizon")});
    fields.push_back({"transit_toward", DataValue::text(day.transitDirection == 'n' ? "north" : "south")});
    addEvent(fields, "set", day, day.set, day.setAzimuth);
    if (!twilight) return;
    for (const TwilightColumn& column : kTwilightColumns) {
        const auto i = static_cast<std::size_t>(column.index);
        const std::string name(column.name);
        const bool atTime = day.twilightStates[i] == TwilightState::time;
        fields.push_back({name + "_local", atTime ? localTime(day.twilightEvents[i].instant, day) : DataValue()});
        fields.push_back({name + "_state", DataValue::text(twilightState(day.twilightStates[i]))});
    }
}

std::vector<DataField> dayFields(const RiseSetDay& day, bool twilight) {
    std::vector<DataField> fields = transitFields("day", day.ephemerisTransit);
    addDayEvents(fields, day, twilight);
    return fields;
}

// The short line of a Greenwich transit alone: none of the day's columns
// has a value or a state.
std::vector<DataField> transitOnlyFields(double transit, bool twilight) {
    std::vector<DataField> fields = transitFields("greenwich_transit", transit);
    std::vector<DataField> events;
    addDayEvents(events, RiseSetDay{}, twilight);
    for (DataField& field : events) fields.push_back({field.name, DataValue()});
    return fields;
}

}  // namespace

std::string_view riseSetObjectRefusal(ObjectId objectId) {
    if (objectId == kNotFound) return kNameNotFound;
    // The observer stands on it: it has no place in its own sky.
    if (objectId == kBodyEarth) return "Cannot compute rise and set times of Earth.  Try again.";
    return "";
}

std::string_view riseSetPlaceRefusal(const SessionSettings& settings, const ClockZone& zone) {
    if (const std::string_view refusal = observerLatitudeRefusal(settings.latitude); !refusal.empty()) return refusal;
    if (const std::optional<double> hours = zone.fixedHours(); hours && !(std::fabs(*hours) <= kLargestZoneOffset)) {
        return "Time zone must lie between -24 and +24 hours.";
    }
    return {};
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

TableEnd riseSetData(ProgramState& state, const RiseSetAnswers& answers, bool twilight, DataTable& table) {
    const SessionSettings& settings = state.settings;
    const RiseSetObserver observer =
        makeRiseSetObserver(answers.objectId, settings.latitude, settings.longitude, answers.zone);
    table.settings = {{"object", nameValue(answers.canonicalName)},
                      {"latitude_deg", DataValue::number(settings.latitude, 6)},
                      {"longitude_deg", DataValue::number(observer.longitude, 6)},
                      {"zone", DataValue::text(answers.zone.name())},
                      {"time_scale", DataValue::text("TDT")}};
    setDataColumns(table, transitOnlyFields(0.0, twilight));
    return forEachRiseSetDay(state, observer, [&](const RiseSetDay& day, bool first) {
        if (first && !twilight && observer.westFraction > 0.5) {
            addDataRow(table, transitOnlyFields(day.greenwichTransitBefore, twilight));
        }
        addDataRow(table, dayFields(day, twilight));
    });
}

}  // namespace skyledger
