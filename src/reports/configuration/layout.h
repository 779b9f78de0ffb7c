#pragma once
// The records of the Daily Configuration report.

#include <cstdint>
#include <string_view>
#include <vector>

#include "reports/configuration/compute.h"
#include "shell/record.h"

namespace skyledger {

// "Geocentric Configurations for 1995 Jan  1 AT  0 00 00 TDT" from column 12.
Record configurationDateLine(double jd);

// The two heading records and the units record.
std::vector<Record> configurationHeadings();

// One body's row: the Sun's stops after the distance, the Moon's carries
// its phase words over the magnitude and diameter columns.
Record configurationRow(const ConfigurationBody& body);

}  // namespace skyledger
