#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace skyledger {

// `skyledger chart daylight|altitude [options]`: the arguments after the
// word "chart". Writes the chart file; help goes to `out`, an error as one
// line to `err`. Gives the exit status: 0 the chart is written, 1 no chart
// (an unknown object, a date outside the ephemeris, a file that cannot be
// written), 2 a usage error.
int runChartCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace skyledger
