#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "batch/batch_options.h"

namespace skyledger {

// Whether the arguments (after the program name) ask for something other
// than the interactive program: `report KIND [options]`, `--help`,
// `--version`, or a command line that is a usage error.
bool isBatchCommandLine(const std::vector<std::string>& args);

// Runs what a read command line asks for, other than the interactive
// program: the help or the version to `out`, or the report to `outFd` (a
// copy of it is taken), with catalogs looked for in `catalogFolders` (see
// catalogSearchFolders). Error lines go to `err`, each beginning
// "skyledger: ". Gives the exit status: 0 for the whole report, 1 when
// there is no result or only part of one (a refused answer, a catalog that
// does not load, a date outside the ephemeris span), 2 for a usage error.
int runCommandLine(const CommandLine& line, const std::vector<std::string>& catalogFolders, int outFd,
                   std::ostream& out, std::ostream& err);

}  // namespace skyledger
