/*
 * Decides which position requests have a meaning and computes one line of a Positions table.
 * computePositionLine chooses the calculation by table: objectPlace for the two geocentric ones,
 * heliocentricEcliptic for the ecliptic one, and the ephemeris directly for the barycentric one.
 * Failures travel back through `status`, and the date is filled in only after the coordinates have
 * succeeded.
 */
#include "reports/positions/compute.h"

#include <cmath>

#include "ephem/ephemeris.h"
#include "ephem/object_place.h"
#include "ephem/precession_nutation.h"
#include "timeangle/constants.h"

namespace skyledger {

std::string_view positionRequestRefusal(PositionTable table, ObjectId objectId) {
    const bool geocentric = table == PositionTable::Apparent || table == PositionTable::Astrometric;
    // Both cases ask for a body as seen from its own centre, where there is no direction to give.
    if ((objectId == kBodyEarth && geocentric) || (objectId == kBodySun && table == PositionTable::Heliocentric)) {
        return "Impossible coordinate request!  Try again.";
    }
    if (isStar(objectId) && !geocentric) return "Choice is for solar system objects only.";
    return {};
}

void heliocentricEcliptic(ReductionContext& ctx, double jd, ObjectId body, double& longitude, double& latitude,
                          double& distance, std::int16_t& status) {
    Vector3 position{};
    // The ephemeris call delivers a velocity too; only the position is used.
    Vector3 velocity{};
    evaluateEphemeris(ctx, jd, body, kOriginSun, position, velocity, status);
    // Returns with longitude, latitude and distance untouched.
    if (status != 0) return;

    Vector3 ofDate{};
    // Precession comes before the turn to the ecliptic, because the obliquity below is that of
    // `jd` and belongs to the equator of date.
    applyPrecession(ctx, j2000Jd, position, jd, ofDate);
    const double t = (jd - j2000Jd) / daysPerCentury;
    // From seconds of arc to radians: 84381.448 becomes 23.4393 degrees, then 0.4091.
    const double eps = meanObliquity(t) / kArcsecPerDegree * kRadiansPerDegree;
    const double x = ofDate.x;
    // Turns the axes about x by the obliquity. The equator's pole (0, 0, 1) becomes about (0,
    // 0.398, 0.917), which is longitude 90 and latitude 66.56 degrees.
    const double y = std::cos(eps) * ofDate.y + std::sin(eps) * ofDate.z;
    const double z = std::cos(eps) * ofDate.z - std::sin(eps) * ofDate.y;
    distance = std::sqrt(x * x + y * y + z * z);
    // Needs a distance above zero; the Sun seen from itself would have none, and
    // positionRequestRefusal turns that request away.
    latitude = std::asin(z / distance);
    // The result runs from -pi to pi, so half of the circle comes out negative.
    longitude = std::atan2(y, x);
}

void computePositionLine(ReductionContext& ctx, const StarTable& stars, PositionTable table, ObjectId objectId,
                         double jd, PositionLine& line, std::int16_t& status) {
    status = 0;
    switch (table) {
        case PositionTable::Apparent:
        case PositionTable::Astrometric: {
            const PlaceKind kind = table == PositionTable::Apparent ? PlaceKind::apparent : PlaceKind::astrometric;
            double ra = 0.0, dec = 0.0, distance = 0.0, parallax = 0.0, semidiameter = 0.0, magnitude = 0.0;
            // Results go to locals first, so a failure leaves the line's coordinates as they were.
            // Parallax, semidiameter and magnitude are not kept.
            objectPlace(ctx, stars.catalogStar(objectId), jd, kind, objectId, ra, dec, distance, parallax, semidiameter,
                        magnitude, status);
            if (status != 0) return;
            line.rightAscension = ra;
            line.declination = dec;
            line.distance = distance;
            break;
        }
        case PositionTable::Heliocentric: {
            double longitude = 0.0, latitude = 0.0, distance = 0.0;
            heliocentricEcliptic(ctx, jd, objectId, longitude, latitude, distance, status);
            if (status != 0) return;
            line.longitude = longitude;
            line.latitude = latitude;
            line.distance = distance;
            break;
        }
        case PositionTable::Barycentric: {
            Vector3 velocity{};
            evaluateEphemeris(ctx, jd, objectId, kOriginBarycentre, line.rectangular, velocity, status);
            if (status != 0) return;
            break;
        }
    }

    // Assigns only the date part of the line; the coordinates stored above stay.
    static_cast<TableDate&>(line) = tableDate(jd);
}

}  // namespace skyledger
