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
// program: the help, the version or the report, with the streams and
// statuses of runBatchCommandLine.
int runCommandLine(const CommandLine& line, int outFd, std::ostream& out, std::ostream& err);

// Reads the arguments and runs that form. The report goes to `outFd` (a
// copy of it is taken), help and version to `out`, error lines to `err`,
// each beginning "skyledger: ". Gives the exit status: 0 for the whole
// report, 1 when there is no result or only part of one (a refused answer,
// a catalog that does not load, a date outside the ephemeris span), 2 for a
// usage error.
int runBatchCommandLine(const std::vector<std::string>& args, int outFd, std::ostream& out, std::ostream& err);

}  // namespace skyledger
