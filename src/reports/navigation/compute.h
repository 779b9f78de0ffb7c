#pragma once
// One table of navigation data: the instant and its sidereal time, the list
// of objects to reduce, and each object's sight row with the rule that
// decides whether and how it is listed. Knows nothing of the console.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/star_table.h"
#include "ephem/object_id.h"
#include "ephem/reduction_context.h"
#include "reports/navigation/sight_reduction.h"

namespace skyledger {

// The instant of a table: the typed date as UT, the places TDT - UT later
// (the edition's value, 60.01 s for 1995).
struct NavigationInstant {
    double jdUt = 0.0;
    double jdPlaces = 0.0;      // TDT
    double siderealTime = 0.0;  // apparent Greenwich sidereal time at jdUt, hours
    double ariesGha = 0.0;      // Greenwich hour angle of the first point of Aries, degrees
};

void navigationInstant(ReductionContext& ctx, double jdUt, double dynamicalMinusUniversalSeconds,
                       NavigationInstant& instant);

// The assumed position, degrees; the longitude east positive in (-180, 180].
struct AssumedPosition {
    double latitude = 0.0;
    double longitude = 0.0;
};

AssumedPosition assumedPosition(double latitude, double longitude);

// The answer to the object question selects every navigational object when
// it is exactly "ALL" or "all" followed by blanks.
bool isAllObjectsAnswer(std::string_view answer);

// One entry of the table: the name handed to the lookup, and whether it is the
// object the user typed (which is listed even below the horizon).
struct SightEntry {
    std::string key;
    bool typedObject = false;
};

// All objects: the navigational list in order. One object: the typed name,
// then the Sun unless the typed object is the Sun itself.
std::vector<SightEntry> sightEntries(bool allObjects, std::string_view typedName, bool typedIsSun);

// Which of the Sun, the Moon or another object a looked-up name denotes.
SightBody sightBodyOf(std::string_view canonicalName);

struct SightRow {
    std::string name;  // canonical name, 8 characters
    double gha = 0.0;  // degrees, [0, 360)
    double declination = 0.0;
    double hc = 0.0;                  // computed altitude, degrees
    double zn = 0.0;                  // true azimuth, degrees
    AltitudeCorrections corrections;  // meaningful only for a full line
    SightListing listing = SightListing::omitted;
};

// Reduces one looked-up object. status is that of the place computation
// (non-zero: no place, the row is not filled and the table ends).
void computeSightRow(ReductionContext& ctx, const StarTable& stars, const NavigationInstant& instant,
                     const AssumedPosition& position, ObjectId objectId, std::string_view canonicalName,
                     bool typedObject, SightRow& row, std::int16_t& status);

}  // namespace skyledger
