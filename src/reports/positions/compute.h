#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "catalog/star_table.h"
#include "ephem/object_id.h"
#include "ephem/reduction_context.h"
#include "ephem/vector3.h"
#include "timeangle/table_date.h"

namespace skyledger {

// The four tables of the Positions screen, numbered as their sub-menu keys.
enum class PositionTable : std::int16_t {
    Apparent = 1,      // geocentric, true equator and equinox of date (TDT)
    Astrometric = 2,   // geocentric, J2000.0 (TDT)
    Heliocentric = 3,  // ecliptic and mean equinox of date (TDB)
    Barycentric = 4,   // rectangular, J2000.0 (TDB)
};

// The message refusing a request without meaning (the Earth seen from the
// Earth's centre, the Sun from the Sun's, a star in heliocentric or
// barycentric coordinates), or an empty text when the request is allowed.
std::string_view positionRequestRefusal(PositionTable table, ObjectId objectId);

// One line of a Positions table: its date (dynamical time: TDT for the
// geocentric tables, TDB for the others) and the coordinates of its table.
struct PositionLine : TableDate {
    double rightAscension = 0.0;  // hours; apparent and astrometric
    double declination = 0.0;     // degrees
    double longitude = 0.0;       // radians, ecliptic of date; heliocentric
    double latitude = 0.0;        // radians
    double distance = 0.0;        // AU; a star's parallax in seconds of arc
    Vector3 rectangular{};        // barycentric x, y, z (AU)
};

// Heliocentric ecliptic coordinates of date of a body: longitude and
// latitude in radians, distance in AU. status non-zero when the ephemeris
// refuses the date (its message has gone to ctx.sink).
void heliocentricEcliptic(ReductionContext& ctx, double jd, ObjectId body, double& longitude, double& latitude,
                          double& distance, std::int16_t& status);

// Computes the line of `table` for `objectId` at `jd`. status non-zero ends
// the table: a body or a star outside the ephemeris span (a star is seen
// from the Earth, whose position the span bounds).
void computePositionLine(ReductionContext& ctx, const StarTable& stars, PositionTable table, ObjectId objectId,
                         double jd, PositionLine& line, std::int16_t& status);

}  // namespace skyledger
