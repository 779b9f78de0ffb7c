#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>

#include "ephem/catalog_star.h"
#include "ephem/object_id.h"

namespace skyledger {

// One catalog entry: three blank-padded 8-character names and the J2000.0
// place with its motions, parallax, radial velocity and magnitude, in the
// units of a CatalogStar; the last three in single precision, as the
// catalog record holds them.
struct StarEntry {
    std::array<char, 8> name1{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    std::array<char, 8> name2{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    std::array<char, 8> name3{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    double ra = 0.0;
    double dec = 0.0;
    double pmRa = 0.0;
    double pmDec = 0.0;
    float parallax = 0.0f;
    float radialVelocity = 0.0f;
    float magnitude = 0.0f;
};

// Catalog 1 is the 200 bright stars with the navigational stars first: the
// built-in catalog, and any file loaded as catalog 1, which then always
// gives 200 entries. Only it serves the navigation's list of all stars.
inline constexpr std::int16_t kBrightStarCatalog = 1;
// The catalog number of a file chosen by its name.
inline constexpr std::int16_t kCatalogByName = 99;

// The in-memory window of at most 200 catalog entries, slots 1 to 200.
struct StarTable {
    static constexpr int kSlots = 200;
    std::array<StarEntry, kSlots> slots{};  // slots[k - 1] is slot k
    std::int16_t catalogNumber = kBrightStarCatalog;
    std::int16_t fileFirst = 1;
    std::int16_t fileLast = 200;
    std::int16_t windowFirst = 1;
    std::int16_t windowLast = 200;
    // The last entry the file really holds: fileLast, until a record that
    // should be there is missing and shows the file to be shorter than its
    // header says. Paging wraps round after it.
    std::int16_t readableLast = 200;
    // Slots whose entry was skipped (its record is missing or its numbers
    // cannot be used): they hold a blank entry that no lookup finds.
    std::bitset<kSlots> skipped;

    StarEntry& slot(int k) { return slots[static_cast<std::size_t>(k - 1)]; }
    const StarEntry& slot(int k) const { return slots[static_cast<std::size_t>(k - 1)]; }
    bool holdsEntry(int k) const { return !skipped[static_cast<std::size_t>(k - 1)]; }

    // The star a star's ObjectId names (the star of its slot), as the
    // reductions read it; nothing for a body's id or an id beyond the slots.
    std::optional<CatalogStar> catalogStar(ObjectId objectId) const {
        if (!isStar(objectId) || starSlot(objectId) > kSlots) return std::nullopt;
        const StarEntry& star = slot(starSlot(objectId));
        return CatalogStar{star.ra,
                           star.dec,
                           star.pmRa,
                           star.pmDec,
                           static_cast<double>(star.parallax),
                           static_cast<double>(star.radialVelocity),
                           static_cast<double>(star.magnitude)};
    }
};

}  // namespace skyledger
