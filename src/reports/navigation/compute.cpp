/*
 * Prepares a navigation table and fills its rows. navigationInstant has to come first, since
 * computeSightRow reads the sidereal time and the place instant from it. sightEntries gives the
 * names to look up, and each object found is then reduced against the assumed position.
 */
#include "reports/navigation/compute.h"

#include "ephem/object_place.h"
#include "ephem/sidereal_time.h"
#include "reports/navigation/navigation_list.h"
#include "timeangle/angle_text.h"
#include "timeangle/constants.h"
#include "timeangle/text_fields.h"

namespace skyledger {
namespace {

// The first eight characters, blank padded.
std::string name8(std::string_view text) { return fixedText(text, 8); }

}  // namespace

void navigationInstant(ReductionContext& ctx, double jdUt, double dynamicalMinusUniversalSeconds,
                       NavigationInstant& instant) {
    instant.jdUt = jdUt;
    instant.jdPlaces = placeInstant(jdUt, dynamicalMinusUniversalSeconds);
    // Sidereal time is taken at UT because it follows the Earth's rotation, while the places use
    // the TDT instant. Six sidereal hours give an Aries hour angle of 90 degrees.
    greenwichSiderealTime(ctx, jdUt, 0.0, SiderealKind::apparent, instant.siderealTime);
    instant.ariesGha = kDegreesPerHour * instant.siderealTime;
}

AssumedPosition assumedPosition(double latitude, double longitude) {
    return AssumedPosition{latitude, foldLongitude(longitude)};
}

// The comparison is made after cutting or padding to eight characters: "All" gives false, and
// anything beyond the eighth character is ignored.
bool isAllObjectsAnswer(std::string_view answer) {
    const std::string name = name8(answer);
    return name == "ALL     " || name == "all     ";
}

std::vector<SightEntry> sightEntries(bool allObjects, std::string_view typedName, bool typedIsSun) {
    std::vector<SightEntry> entries;
    if (allObjects) {
        entries.reserve(NavigationObjectList.size());
        for (std::string_view key : NavigationObjectList) entries.push_back({std::string(key), false});
        return entries;
    }
    entries.push_back({name8(typedName), true});
    // Without this test the Sun would be entered twice when it is the typed object.
    if (!typedIsSun) entries.push_back({"SUN     ", false});
    return entries;
}

SightBody sightBodyOf(std::string_view canonicalName) {
    const std::string name = name8(canonicalName);
    if (name == "SUN     ") return SightBody::sun;
    if (name == "MOON    ") return SightBody::moon;
    return SightBody::other;
}

void computeSightRow(ReductionContext& ctx, const StarTable& stars, const NavigationInstant& instant,
                     const AssumedPosition& position, ObjectId objectId, std::string_view canonicalName,
                     bool typedObject, SightRow& row, std::int16_t& status) {
    double ra = 0, dec = 0, distance = 0, horizontalParallax = 0, semidiameter = 0, magnitude = 0;
    objectPlace(ctx, stars.catalogStar(objectId), instant.jdPlaces, PlaceKind::apparent, objectId, ra, dec, distance,
                horizontalParallax, semidiameter, magnitude, status);
    if (status != 0) return;

    const SightBody body = sightBodyOf(canonicalName);
    row.name = name8(canonicalName);
    row.gha = greenwichHourAngle(instant.siderealTime, ra);
    row.declination = dec;
    // Adding the east longitude gives the local hour angle; 350 + 20 = 370 needs no folding, as
    // only its sine and cosine are used.
    computedAltitudeAzimuth(position.latitude, dec, row.gha + position.longitude, row.hc, row.zn);
    row.listing = sightListing(row.hc, body, typedObject);
    // Depends on the listing just decided; for other listings zeros replace whatever corrections a
    // reused row still holds.
    row.corrections = row.listing == SightListing::full
                          ? altitudeCorrections(row.hc, horizontalParallax, semidiameter, body)
                          : AltitudeCorrections{};
}

}  // namespace skyledger
