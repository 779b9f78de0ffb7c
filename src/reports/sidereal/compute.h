#pragma once
#include <cstdint>
#include <string>

#include "ephem/reduction_context.h"
#include "shell/record.h"
#include "shell/table_date.h"

namespace skyledger {

// One line of the sidereal time table: the date (UT) and the Greenwich
// apparent, Greenwich mean and local apparent sidereal times as their texts.
struct SiderealLine : TableDate {
    std::string gastText;  // 14 characters
    std::string gmstText;  // 13 characters
    std::string lastText;  // 14 characters
};

// Computes the line for the UT Julian date `jd` at the east longitude
// `longitude` (degrees, already folded into -180..180). The local time is
// not reduced to one day here; its text folds it.
void computeSiderealLine(const ReductionContext& ctx, double jd, double longitude, SiderealLine& line);

// The 80-column record of a line.
Record siderealLineRecord(const SiderealLine& line);

// The title record for a longitude text such as "W  90 00.0".
Record siderealTitleRecord(const std::string& longitudeText);

}  // namespace skyledger
