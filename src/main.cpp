// Entry point: builds the program-wide state and runs the function-key menu.
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "batch/batch_options.h"
#include "batch/batch_report.h"
#include "charts/chart_command.h"
#include "ephem/edition.h"

#include "shell/main_menu.h"
#include "shell/program_state.h"
#include "shell/terminal_console.h"
#include "terminal/terminal.h"

#include "catalog/star_catalog.h"
#include "reports/change_catalog/screen.h"
#include "reports/configuration/screen.h"
#include "reports/navigation/screen.h"
#include "reports/physical/screen.h"
#include "reports/positions/screen.h"
#include "reports/riseset/screen.h"
#include "reports/sidereal/screen.h"

namespace {

// The report screens behind F3 to F9.
skyledger::ScreenTable reportScreens() {
    using namespace skyledger;
    return ScreenTable{
        [](ProgramState& s) { runPositionsScreen(s); },     [](ProgramState& s) { runPhysicalScreen(s); },
        [](ProgramState& s) { runSiderealScreen(s); },      [](ProgramState& s) { runRiseSetScreen(s); },
        [](ProgramState& s) { runNavigationScreen(s); },    [](ProgramState& s) { runConfigurationScreen(s); },
        [](ProgramState& s) { runChangeCatalogScreen(s); },
    };
}

// The share folder of the installation this program runs from: the
// shipped catalogs, installed beside the program's folder (bin/../share/
// skyledger for the usual layout), wherever the installation was put.
std::string installedShareFolder() {
    std::error_code failure;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failure);
    if (failure) return {};
    return (program.parent_path() / SKYLEDGER_SHARE_FROM_PROGRAM).lexically_normal().string();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // `skyledger chart KIND [options]`: a chart file, no terminal.
    if (!args.empty() && args[0] == "chart") {
        return skyledger::runChartCommandLine({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    // `skyledger report KIND [options]`, --help and --version: no terminal.
    skyledger::CommandLine line;
    if (const std::string usage = skyledger::parseCommandLine(args, line); !usage.empty()) {
        std::cerr << "skyledger: " << usage << '\n' << std::flush;
        return 2;
    }
    const std::vector<std::string> catalogFolders =
        skyledger::catalogSearchFolders(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), installedShareFolder());
    if (line.mode != skyledger::ProgramMode::interactive) {
        return skyledger::runCommandLine(line, catalogFolders, STDOUT_FILENO, std::cout, std::cerr);
    }
    const bool rawCp437 = line.request.cp437;
    const std::int16_t year = line.request.year.value_or(skyledger::kDefaultEditionYear);
    // A closed reader of the console must not end the run; the output file
    // keeps what it was given.
    std::signal(SIGPIPE, SIG_IGN);

    try {
        skyledger::Terminal terminal(STDIN_FILENO, STDOUT_FILENO, rawCp437);
        skyledger::TerminalConsole console(terminal);
        skyledger::ProgramState state(console, skyledger::editionOfYear(year));
        state.stars.folders = catalogFolders;
        state.output.setRawCp437(rawCp437);
        return skyledger::runMainMenu(state, reportScreens());
    } catch (const std::exception& e) {
        // The terminal and the output file have been put back and closed by
        // now; say why the run ended.
        std::fprintf(stderr, "skyledger: %s\n", e.what());
        return 1;
    }
}
