#pragma once
// The lines of the Physical Ephemeris tables: headings and one record per
// date for the illumination table (Moon and planet variants) and the
// rotation table.

#include <cstdint>
#include <string>
#include <vector>

#include "ephem/physical_ephemeris.h"
#include "shell/record.h"

namespace skyledger {

// Nearest whole degree, halves away from zero (359.6 gives 360).
long long roundedDegrees(double degrees);

std::vector<Record> moonIlluminationHeadings();
std::vector<Record> planetIlluminationHeadings();
// Begins with the empty line that stands before the rotation headings.
std::vector<Record> rotationHeadings();

Record moonIlluminationLine(const TableDate& date, const PhysicalData& data);
Record planetIlluminationLine(const TableDate& date, const PhysicalData& data);
Record rotationLine(const TableDate& date, const PhysicalData& data);

}  // namespace skyledger
