#pragma once
// The rise, set and transit table and the Sun's twilight table for answers
// already given: written by the screen after its questions and by the
// command line from its options.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reports/riseset/compute.h"
#include "reports/riseset/layout.h"
#include "shell/program_state.h"
#include "shell/report_table.h"
#include "timeangle/clock_zone.h"

namespace skyledger {

// The precision level of the core for this report, set on entering the
// screen and by each table writer.
inline constexpr PrecisionLevel kRiseSetPrecision = PrecisionLevel::reduced;

struct RiseSetAnswers {
    ObjectId objectId = kBodySun;
    std::string canonicalName;  // 8 characters
    // The observer's clock: the screens' whole hours of the settings, or
    // any zone the command line names.
    ClockZone zone = ClockZone::fixed(0.0);
};

// The object question's refusal of a looked-up id ("Name not found.  Try
// again.", or the Earth, on which the observer stands), or an empty text.
std::string_view riseSetObjectRefusal(ObjectId objectId);

// The refusal of an observer the table cannot place, which the Initial
// Values screen stores all the same: a latitude beyond a pole, or a zone of
// hours more than kLargestZoneOffset from UT ("Time zone must lie between
// -24 and +24 hours."), whose days no mark of the table could tell. An
// empty text for an observer it can use.
std::string_view riseSetPlaceRefusal(const SessionSettings& settings, const ClockZone& zone);

// Only the Sun's table is followed by the offer of its twilight.
bool offersTwilight(const RiseSetAnswers& answers);

// The days a table showed and the observer as its heading gave it: what the
// twilight table after it is made of.
struct RiseSetShown {
    std::vector<RiseSetDay> days;
    RiseSetPlaceTexts place;
};

// The heading and one line per day from the start date of the settings, on
// the screen and in the output file. A transit search that does not converge
// ends the table with a note of its own; a date outside the span ends it
// with the core's message.
TableEnd writeRiseSetTable(ProgramState& state, const RiseSetAnswers& answers, RiseSetShown& shown);

// The twilight table of the shown days, on the screen and then in the
// output file.
void writeTwilightTable(ProgramState& state, const RiseSetShown& shown);

// The same table as machine-readable rows, one per line of the text table:
// each day with its listed date, its Greenwich transit (TDT) and its events
// as ISO times of the zone's clock with the offset of the day, azimuths and
// altitude in degrees, and a state for each event ("computed", "repeated",
// "always_above", "never_rises"). East of Greenwich the short line comes
// first, a row of its transit alone. With `twilight` (the Sun only) every
// day also carries its six twilight columns and the short line is left out,
// as the twilight table has none.
TableEnd riseSetData(ProgramState& state, const RiseSetAnswers& answers, bool twilight, DataTable& table);

}  // namespace skyledger
