#pragma once
#include <array>
#include <string>
#include <string_view>

#include "reports/positions/compute.h"
#include "shell/record.h"

namespace skyledger {

// The eleven lines of the Position Menu panel (code page 437, 44 characters).
std::array<std::string, 11> positionMenuPanel();

// The screen title shown after a sub-menu key, at its column.
Record positionScreenTitle(PositionTable table);

// The table title, "Apparent Places of MARS    " and the like. The console
// and file versions differ only in the column of the astrometric title.
Record positionTableTitle(PositionTable table, std::string_view canonicalName, bool forFile);

// The two heading records; a star's geocentric table has no distance column.
std::array<Record, 2> positionHeadings(PositionTable table, bool star);

// One table line. A star's geocentric line ends after the declination on the
// console; in the file it carries the parallax as well.
Record positionLineRecord(const PositionLine& line, PositionTable table, bool star, bool forFile);

}  // namespace skyledger
