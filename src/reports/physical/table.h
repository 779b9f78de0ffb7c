#pragma once
// The Physical Ephemeris tables for answers already given: written by the
// screen after its questions and by the command line from its options.
#include <cstdint>
#include <string>
#include <string_view>

#include "ephem/object_id.h"
#include "shell/program_state.h"
#include "shell/report_table.h"

namespace skyledger {

// The precision level of the core for this report, set on entering the
// screen and by each table writer.
inline constexpr PrecisionLevel kPhysicalPrecision = PrecisionLevel::reduced;

enum class PhysicalTable { illumination, rotation };

struct PhysicalAnswers {
    ObjectId body = kBodyMercury;  // a planet other than the Earth, or the Moon
    std::string canonicalName;     // 8 characters
    PhysicalTable table = PhysicalTable::illumination;
};

// The object question's refusal of a looked-up id ("Object must be a
// planet.", "Cannot compute Physical Ephemeris of Earth.", "Name not found.
// Try again."), or an empty text for a body the tables describe.
std::string_view physicalBodyRefusal(ObjectId body);

// The answer to "Choose: Illumination or Rotation: " (its one character):
// I or i is the illumination table, anything else the rotation table.
PhysicalTable physicalTableOfChoice(std::string_view choice);

// The title, the headings of the table (the Moon's illumination table has
// its own) and one line per date of the settings, on the screen and in the
// output file. A date outside the ephemeris span ends it, incomplete.
TableEnd writePhysicalTable(ProgramState& state, const PhysicalAnswers& answers);

// The same lines as machine-readable rows: the date (jd_tdb, time_tdb) and
// the columns of the table in minutes, magnitudes, seconds of arc and
// degrees.
TableEnd physicalData(ProgramState& state, const PhysicalAnswers& answers, DataTable& table);

}  // namespace skyledger
