#pragma once
#include "ephem/reduction_context.h"
#include "timeangle/table_date.h"

namespace skyledger {

// One line of the sidereal time table: the date (UT) and the Greenwich
// apparent, Greenwich mean and local apparent sidereal times, in hours.
struct SiderealLine : TableDate {
    double greenwichApparent = 0.0;  // within one day
    double greenwichMean = 0.0;      // within one day
    double localApparent = 0.0;      // not reduced to one day: the text folds it
};

// Computes the line for the UT Julian date `jd` at the east longitude
// `longitude` (degrees, already folded into -180..180).
void computeSiderealLine(const ReductionContext& ctx, double jd, double longitude, SiderealLine& line);

}  // namespace skyledger
