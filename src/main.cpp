// Entry point: builds the program-wide state and runs the function-key menu.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string_view>

#include "shell/main_menu.h"
#include "shell/program_state.h"
#include "shell/terminal_console.h"
#include "terminal/terminal.h"

// A report whose screen is not in the tree yet keeps an empty table entry
// (its key then returns to the menu at once).
#if __has_include("reports/positions/screen.h")
#include "reports/positions/screen.h"
#define SKYLEDGER_HAVE_POSITIONS 1
#endif
#if __has_include("reports/physical/screen.h")
#include "reports/physical/screen.h"
#define SKYLEDGER_HAVE_PHYSICAL 1
#endif
#if __has_include("reports/sidereal/screen.h")
#include "reports/sidereal/screen.h"
#define SKYLEDGER_HAVE_SIDEREAL 1
#endif
#if __has_include("reports/riseset/screen.h")
#include "reports/riseset/screen.h"
#define SKYLEDGER_HAVE_RISESET 1
#endif
#if __has_include("reports/navigation/screen.h")
#include "reports/navigation/screen.h"
#define SKYLEDGER_HAVE_NAVIGATION 1
#endif
#if __has_include("reports/configuration/screen.h")
#include "reports/configuration/screen.h"
#define SKYLEDGER_HAVE_CONFIGURATION 1
#endif
#if __has_include("catalog/change_catalog_screen.h")
#include "catalog/change_catalog_screen.h"
#define SKYLEDGER_HAVE_CHANGE_CATALOG 1
#endif

namespace {

skyledger::ScreenTable reportScreens() {
    using namespace skyledger;
    ScreenTable screens;
#ifdef SKYLEDGER_HAVE_POSITIONS
    screens[0] = [](ProgramState& s) { runPositionsScreen(s); };
#endif
#ifdef SKYLEDGER_HAVE_PHYSICAL
    screens[1] = [](ProgramState& s) { runPhysicalScreen(s); };
#endif
#ifdef SKYLEDGER_HAVE_SIDEREAL
    screens[2] = [](ProgramState& s) { runSiderealScreen(s); };
#endif
#ifdef SKYLEDGER_HAVE_RISESET
    screens[3] = [](ProgramState& s) { runRiseSetScreen(s); };
#endif
#ifdef SKYLEDGER_HAVE_NAVIGATION
    screens[4] = [](ProgramState& s) { runNavigationScreen(s); };
#endif
#ifdef SKYLEDGER_HAVE_CONFIGURATION
    screens[5] = [](ProgramState& s) { runConfigurationScreen(s); };
#endif
#ifdef SKYLEDGER_HAVE_CHANGE_CATALOG
    screens[6] = [](ProgramState& s) { runChangeCatalogScreen(s); };
#endif
    return screens;
}

}  // namespace

int main(int argc, char** argv) {
    bool rawCp437 = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--cp437") {
            rawCp437 = true;
        } else {
            std::fprintf(stderr, "usage: skyledger [--cp437]\n"
                                 "  --cp437  write code page 437 bytes instead of UTF-8\n");
            return 2;
        }
    }
    // A closed reader of the console must not end the run; the output file
    // keeps what it was given.
    std::signal(SIGPIPE, SIG_IGN);

    skyledger::Terminal terminal(STDIN_FILENO, STDOUT_FILENO, rawCp437);
    skyledger::TerminalConsole console(terminal);
    skyledger::ProgramState state(console);
    state.output.setRawCp437(rawCp437);
    return skyledger::runMainMenu(state, reportScreens());
}
