/*
 * Works out where the Sun, Moon and planets stand relative to the Sun on a date and returns them
 * ordered by signed elongation, largest first. dailyConfiguration looks up each body, takes its
 * apparent place, and has relateToSun compare it with the Sun's place, which is why the Sun leads
 * the prefix list. Elongations are positive west of the Sun and negative east of it, and the
 * Moon's phase text relies on that sign.
 */
#include "reports/configuration/compute.h"

#include <algorithm>
#include <cmath>

#include "catalog/lookup.h"
#include "ephem/object_place.h"
#include "ephem/physical_ephemeris.h"
#include "timeangle/constants.h"
#include "timeangle/text_fields.h"

namespace skyledger {
namespace {

// Obliquity of the ecliptic for the Moon's latitude (23.4392911 degrees).
constexpr double kObliquity = 0.40909280420293637;

// Two-letter name prefixes of the bodies, the Sun first.
constexpr std::string_view kBodyPrefixes = "SUMOMEVEMAJUSAURNE";

double toDegrees(double radians) { return radians / kRadiansPerDegree; }

}  // namespace

// Takes all four angles in radians.
SunRelation relateToSun(double ra, double dec, double sunRa, double sunDec) {
    SunRelation r;
    const double decDifference = sunDec - dec;
    double raDifference = sunRa - ra;
    // Brings the difference into half a turn either way, so a pair astride 0h compares correctly:
    // sunRa 0.1 and ra 6.2 give -6.1, then about 0.183, a body slightly west of the Sun. One turn
    // is enough for right ascensions within 0 to 2 pi.
    if (raDifference > kPi) raDifference -= kTwoPi;
    if (raDifference < -kPi) raDifference += kTwoPi;
    r.raDifference = raDifference;
    const double cosSunDec = std::cos(sunDec);
    r.cosElongation = std::cos(raDifference) * std::cos(dec) * cosSunDec + std::sin(dec) * std::sin(sunDec);
    // Rounding can push the cosine just past 1, where acos would give NaN; hence the clamp.
    const double elongation = toDegrees(std::acos(std::clamp(r.cosElongation, -1.0, 1.0)));
    r.side = raDifference < 0.0 ? 'E' : 'W';
    // Close to the Sun, north or south is the better description when the declination offset is
    // the larger one. The cosine shrinks the right ascension difference to its arc on the sky
    // before the two are compared.
    if (elongation < 10.0 && std::fabs(decDifference) > std::fabs(raDifference) * cosSunDec) {
        r.side = decDifference < 0.0 ? 'N' : 'S';
    }
    r.elongation = raDifference < 0.0 ? -elongation : elongation;
    r.hourAngleDifference = toDegrees(raDifference) / kDegreesPerHour;
    return r;
}

// Divides the cosine of the elongation by that of the Moon's ecliptic latitude, with the Sun taken
// to lie on the ecliptic. A Moon 5 degrees due north of the Sun thus has elongation 5 but 0 in
// longitude. The relation must come from the same ra and dec.
double moonElongationInLongitude(double ra, double dec, const SunRelation& relation) {
    const double sinLatitude =
        -std::cos(dec) * std::sin(ra) * std::sin(kObliquity) + std::sin(dec) * std::cos(kObliquity);
    const double cosLatitude = std::sqrt(1.0 - sinLatitude * sinLatitude);
    const double q = std::clamp(relation.cosElongation / cosLatitude, -1.0, 1.0);
    const double elongation = toDegrees(std::acos(q));
    return relation.raDifference < 0.0 ? -elongation : elongation;
}

// Later tests override earlier ones, so their order matters: -88 is first a crescent, then the
// first quarter, being within 3 degrees of -90. Each text is eleven characters wide.
std::string_view moonPhaseText(double x) {
    std::string_view text = "   (FULL)  ";
    if (std::fabs(x) < 177.0) text = " (GIBBOUS) ";
    if (std::fabs(x) < 90.0) text = " (CRESCENT)";
    if (std::fabs(x) <= 3.0) text = "   (NEW)   ";
    if (std::fabs(x - 90.0) <= 3.0) text = " (LAST QTR)";
    if (std::fabs(x + 90.0) <= 3.0) text = "(FIRST QTR)";
    return text;
}

// Exchanges indices, not values, until a pass changes nothing: elongations 0, -30, 45 give the
// order 2, 0, 1. The strict comparison leaves equal elongations in place; exchanging them would
// never end.
void sortByElongation(std::span<const double> elongations, std::span<std::size_t> order) {
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (std::size_t i = 0; i + 1 < order.size(); ++i) {
            if (elongations[order[i]] < elongations[order[i + 1]]) {
                std::swap(order[i], order[i + 1]);
                exchanged = true;
            }
        }
    }
}

void dailyConfiguration(ReductionContext& ctx, StarCatalog& catalog, MessageSink& sink, double jd,
                        std::vector<ConfigurationBody>& rows, std::int16_t& status) {
    rows.clear();
    status = 0;
    std::vector<ConfigurationBody> bodies;
    double sunRa = 0.0;
    double sunDec = 0.0;
    for (std::size_t k = 0; k < kBodyPrefixes.size() / 2; ++k) {
        const std::string typed = fixedText(kBodyPrefixes.substr(2 * k, 2), 8);
        ConfigurationBody body;
        lookupObject(catalog, sink, typed, body.id, body.name);
        if (body.id == kNotFound) continue;

        double raHours = 0.0;
        double decDegrees = 0.0;
        double parallax = 0.0;
        double semidiameter = 0.0;
        double unusedMagnitude = 0.0;
        objectPlace(ctx, catalog.table.catalogStar(body.id), jd, PlaceKind::apparent, body.id, raHours, decDegrees,
                    body.distance, parallax, semidiameter, unusedMagnitude, status);
        // A failed place ends the whole run with rows still empty, since they are filled only
        // after the sort.
        if (status != 0) return;
        body.ra = raHours * kRadiansPerHour;
        body.dec = decDegrees * kRadiansPerDegree;
        if (body.id == kBodySun) {
            sunRa = body.ra;
            sunDec = body.dec;
            bodies.push_back(body);
            continue;
        }
        body.relation = relateToSun(body.ra, body.dec, sunRa, sunDec);
        if (body.id == kBodyMoon) {
            body.moonElongation = moonElongationInLongitude(body.ra, body.dec, body.relation);
        }
        PhysicalData physical;
        physicalEphemeris(ctx, jd, body.id, physical);
        body.magnitude = physical.magnitude;
        body.diameter = physical.equatorialDiameter;
        body.illuminatedFraction = physical.illuminatedFraction;
        bodies.push_back(body);
    }

    std::vector<double> elongations;
    std::vector<std::size_t> order;
    for (const ConfigurationBody& b : bodies) {
        // The size before the push is the index of the elongation about to be added, so order
        // starts as 0, 1, 2 and so on, matching bodies.
        order.push_back(elongations.size());
        elongations.push_back(b.relation.elongation);
    }
    sortByElongation(elongations, order);
    for (std::size_t i : order) rows.push_back(bodies[i]);
}

}  // namespace skyledger
