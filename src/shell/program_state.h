#pragma once
#include "catalog/star_catalog.h"
#include "ephem/reduction_context.h"
#include "shell/console.h"
#include "shell/output_file.h"
#include "shell/settings.h"
#include "timeangle/date_entry.h"

namespace skyledger {

// Everything that lives for the whole run, created once in main and handed
// by reference to every screen.
struct ProgramState {
    explicit ProgramState(Console& c) : console(c) { core.sink = &console; }
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    SessionSettings settings;
    RunState run;
    DateEntry dates;
    StarCatalog stars;
    OutputFile output;
    ReductionContext core;  // core.precisionLevel: set by each screen on entry
    Console& console;
};

}  // namespace skyledger
