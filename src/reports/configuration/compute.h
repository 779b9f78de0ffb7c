#pragma once
// The Daily Configuration: the Sun, the Moon and the planets Mercury to
// Neptune at one instant, each placed relative to the Sun (hour-angle
// difference, elongation with its side letter), with magnitude, diameter and
// phase, sorted from the farthest west of the Sun to the farthest east.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/star_catalog.h"
#include "ephem/message_sink.h"
#include "ephem/object_id.h"
#include "ephem/reduction_context.h"

namespace skyledger {

// Where a body stands relative to the Sun. Angles of the inputs in radians.
struct SunRelation {
    double raDifference = 0.0;  // Sun's ra minus the body's, radians, -pi..pi
    double cosElongation = 1.0;
    double elongation = 0.0;           // degrees; negative east of the Sun
    double hourAngleDifference = 0.0;  // hours: the body's hour angle minus the Sun's
    char side = ' ';                   // 'W', 'E', or 'N'/'S' when mainly off in declination
};

SunRelation relateToSun(double ra, double dec, double sunRa, double sunDec);

// The Moon's elongation from the Sun in ecliptic longitude (degrees,
// negative east of the Sun), from its place and its relation to the Sun.
double moonElongationInLongitude(double ra, double dec, const SunRelation& relation);

// The 11-character phase words for a Moon elongation in longitude.
std::string_view moonPhaseText(double moonElongation);

// One row of the report.
struct ConfigurationBody {
    ObjectId id = kBodySun;
    std::string name;       // canonical, 8 characters
    double ra = 0.0;        // radians
    double dec = 0.0;       // radians
    double distance = 0.0;  // AU
    SunRelation relation;   // all zero for the Sun
    double moonElongation = 0.0;
    double magnitude = 0.0;
    double diameter = 0.0;  // equatorial, arcseconds
    double illuminatedFraction = 0.0;
};

// Orders `order` (indices into `elongations`) by elongation, largest first,
// by neighbour exchanges; equal elongations keep their order.
void sortByElongation(std::span<const double> elongations, std::span<std::size_t> order);

// The nine bodies at TDT Julian date jd, in sorted order. Gives a non-zero
// status (and no rows) when a place could not be computed: the ephemeris
// has then told the sink about the date.
void dailyConfiguration(ReductionContext& ctx, StarCatalog& catalog, MessageSink& sink, double jd,
                        std::vector<ConfigurationBody>& rows, std::int16_t& status);

}  // namespace skyledger
