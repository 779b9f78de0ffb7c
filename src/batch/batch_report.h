#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace skyledger {

// Whether the arguments (after the program name) are one of the command-line
// forms rather than options of the interactive program: `report KIND
// [options]`, `--help` or `--version`.
bool isBatchCommandLine(const std::vector<std::string>& args);

// Runs that form. The report goes to `outFd` (a copy of it is taken), help
// and version to `out`, error lines to `err`. Gives the exit status: 0 for
// the whole report, 1 when there is no result or only part of one (a refused
// answer, a catalog that does not load, a date outside the ephemeris span),
// 2 for a usage error.
int runBatchCommandLine(const std::vector<std::string>& args, int outFd, std::ostream& out, std::ostream& err);

}  // namespace skyledger
