#pragma once
#include "catalog/star_catalog.h"
#include "ephem/edition.h"
#include "ephem/reduction_context.h"
#include "shell/console.h"
#include "shell/output_file.h"
#include "shell/settings.h"
#include "timeangle/date_entry.h"

namespace skyledger {

// Everything that lives for the whole run, created once in main and handed
// by reference to every screen. The edition (1995 unless one is chosen)
// gives the core its store, the date entry its two-digit years and the
// settings their built-in start date.
struct ProgramState {
    explicit ProgramState(Console& c, const Edition& e = Edition{}) : edition(e), console(c) {
        core.sink = &console;
        core.store = edition.store;
        dates.twoDigitWindowFirstYear = edition.twoDigitWindowFirstYear;
        settings.startDate = builtInStartDate(edition.year);
    }
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    const Edition edition;
    SessionSettings settings;
    RunState run;
    DateEntry dates;
    StarCatalog stars;
    OutputFile output;
    ReductionContext core;  // core.precisionLevel: set by each screen on entry
    Console& console;
};

}  // namespace skyledger
