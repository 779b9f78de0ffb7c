#pragma once
// The navigation table for an answer already taken: written by the screen
// after its question and by the command line from its options.
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/program_state.h"
#include "shell/report_table.h"

namespace skyledger {

// The precision level of the core for this report, set on entering the
// screen and by each table writer.
inline constexpr PrecisionLevel kNavigationPrecision = PrecisionLevel::reduced;

struct NavigationAnswers {
    bool allObjects = false;  // every navigational object
    std::string typedName;    // the answer as typed, 8 characters (one object)
    bool typedIsSun = false;  // the one object is the Sun itself
};

// Reads the answer to the object question (8 characters, not blank): "ALL"
// (which needs catalog 1 loaded) or a name the lookup knows, other than the
// Earth's. Gives an empty text and fills `answers`, or the message that
// refuses the answer: "'ALL' option requires Catalog 1.", "Name not found.
// Try again.", "No navigation data for the Earth. Try again.".
std::string_view takeNavigationAnswer(ProgramState& state, std::string_view answer, NavigationAnswers& answers);

// The heading for the start date of the settings (as UT) and the assumed
// position, one line per listed object and the line of Aries, on the screen
// and in the output file. A place outside the ephemeris span ends it,
// incomplete and without the Aries line.
TableEnd writeNavigationTable(ProgramState& state, const NavigationAnswers& answers);

// The same lines as machine-readable rows: each object's GHA, declination,
// computed altitude and azimuth in degrees and its four corrections in
// minutes of arc ("corrections": "given", or "not_given" where the table
// shows dashes), then the row of Aries with its GHA alone.
TableEnd navigationData(ProgramState& state, const NavigationAnswers& answers, DataTable& table);

}  // namespace skyledger
