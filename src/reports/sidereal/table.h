#pragma once
// The sidereal time table, written by the screen and by the command line.
#include <cstdint>

#include "shell/program_state.h"
#include "shell/report_table.h"

namespace skyledger {

// The precision level of the core for this report, set on entering the
// screen and by each table writer.
inline constexpr PrecisionLevel kSiderealPrecision = PrecisionLevel::full;

// The title, the headings and one line per date of the settings (taken as
// UT), on the screen and in the output file; a date outside the years 0 to
// 9999 ends the table with a note of its own. Folds the stored longitude
// into -180..180 in place, as its text shows it, so the Initial Values
// screen shows it as this table does from now on.
TableEnd writeSiderealTable(ProgramState& state);

// The same lines as machine-readable rows: the date (jd_ut, time_ut) and the
// three sidereal times in hours, each within one day.
TableEnd siderealData(ProgramState& state, DataTable& table);

}  // namespace skyledger
