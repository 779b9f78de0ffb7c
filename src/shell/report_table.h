#pragma once
// What a report's table writer hands back. A table writer takes answers
// that are already valid (the screen asked for them, or the command line
// gave them) and asks nothing itself.

#include <string>

namespace skyledger {

// How a table ended. A table cut short by the ephemeris span has had its
// reason told by the core (through the message sink); one that stopped for
// a reason of the report's own carries its message, which the writer has
// shown on the screen and the command line writes as its error.
struct TableEnd {
    bool complete = true;
    std::string note;
};

}  // namespace skyledger
