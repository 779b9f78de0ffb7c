#pragma once
// The Daily Configuration table, written by the screen and by the command
// line.
#include <cstdint>

#include "shell/program_state.h"
#include "shell/report_table.h"

namespace skyledger {

// The precision level of the core for this report, set on entering the
// screen and by each table writer.
inline constexpr PrecisionLevel kConfigurationPrecision = PrecisionLevel::reduced;

// The date line, the headings and one row per body at the start date of the
// settings (taken as TDT), on the screen and in the output file. A date
// outside the ephemeris span leaves the headings alone, incomplete.
TableEnd writeConfigurationTable(ProgramState& state);

// The same rows as machine-readable rows, one per body: place (hours,
// degrees, AU), hour-angle difference (hours) and elongation (degrees, with
// the side letter) from the Sun, magnitude, diameter (seconds of arc),
// illuminated percentage and, for the Moon, the phase words. The Sun's row
// has its place alone; the Moon has no magnitude.
TableEnd configurationData(ProgramState& state, DataTable& table);

}  // namespace skyledger
