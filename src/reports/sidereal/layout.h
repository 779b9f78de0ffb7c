#pragma once
// The records of the sidereal time table.
#include <string>
#include <vector>

#include "reports/sidereal/compute.h"
#include "shell/record.h"

namespace skyledger {

// The title record for a longitude text such as "W  90 00.0".
Record siderealTitleRecord(const std::string& longitudeText);

// The empty line under the title and the three heading records.
std::vector<Record> siderealHeadings();

// The 80-column record of a line: each time in hours, minutes and seconds
// to four decimals, the local time folded into one day.
Record siderealLineRecord(const SiderealLine& line);

}  // namespace skyledger
