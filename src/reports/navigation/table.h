#pragma once
// The navigation table for an answer already taken: written by the screen
// after its question and by the command line from its options.
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/program_state.h"
#include "shell/report_io.h"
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

// The object question's refusal of a looked-up id: "Name not found. Try
// again." (with one blank, unlike the other reports) or "No navigation data
// for the Earth. Try again.", else an empty text.
std::string_view navigationObjectRefusal(ObjectId id);

// Takes an answer to the object question: "ALL" (which needs catalog 1
// loaded) as typed, or a name the lookup has accepted. Gives an empty text
// and fills `answers`, or "'ALL' option requires Catalog 1.".
std::string_view takeNavigationObject(ProgramState& state, const ObjectAnswer& answer, NavigationAnswers& answers);

// The same for an answer not yet looked up (8 characters, not blank): the
// lookup's refusal, or that of takeNavigationObject.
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
