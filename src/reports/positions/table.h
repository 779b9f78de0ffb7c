#pragma once
// The Positions table for answers already given: written by the screen after
// its questions and by the command line from its options.
#include <cstdint>
#include <string>
#include <string_view>

#include "reports/positions/compute.h"
#include "shell/program_state.h"
#include "shell/report_table.h"

namespace skyledger {

// The precision level of the core for this report, set on entering the
// screen and by each table writer.
inline constexpr PrecisionLevel kPositionsPrecision = PrecisionLevel::full;

struct PositionsAnswers {
    PositionTable table = PositionTable::Apparent;
    ObjectId objectId = kBodySun;
    std::string canonicalName;  // as the lookup gave it, 8 characters
};

// The table title, its headings and one line per date of the settings
// (start, interval, number of lines): on the screen and in the output file.
// A date outside the ephemeris span ends it, incomplete.
TableEnd writePositionsTable(ProgramState& state, const PositionsAnswers& answers);

// The same lines as machine-readable rows: the date (jd_tdt and time_tdt
// for the geocentric tables, _tdb for the others) and the coordinates in
// hours, degrees and AU (a star's parallax in seconds of arc).
TableEnd positionsData(ProgramState& state, const PositionsAnswers& answers, DataTable& table);

}  // namespace skyledger
