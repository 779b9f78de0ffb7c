#pragma once
#include <cstdint>

#include "ephem/generated/ephemeris_data.h"

namespace skyledger {

// The years the almanac has an edition for: those of the embedded stores.
inline constexpr std::int16_t kFirstEditionYear = kFirstStoreYear;
inline constexpr std::int16_t kLastEditionYear = kLastStoreYear;
// The edition the program is without a choice: the 1995 almanac.
inline constexpr std::int16_t kDefaultEditionYear = 1995;

// TDT - UT of the 1995 almanac, seconds: its own value, kept as it was.
inline constexpr double kDynamicalMinusUniversal1995Seconds = 60.01;

// Two-digit years are read in the 100 years that start this many years
// before the edition's year (1950 to 2049 for 1995).
inline constexpr int kTwoDigitWindowLead = 45;

// Everything that depends on the almanac's year, chosen once at start and
// handed to whatever needs it. A default-made edition is the 1995 one.
struct Edition {
    std::int16_t year = kDefaultEditionYear;
    // The coefficient store of the year and with it the span of dates.
    const EphemerisStore* store = &kEphemerisStore;
    // TDT - UT, seconds, where a screen turns a UT instant into TDT.
    double dynamicalMinusUniversalSeconds = kDynamicalMinusUniversal1995Seconds;
    // The first year of the window of two-digit years in yymmdd entries.
    std::int16_t twoDigitWindowFirstYear = kDefaultEditionYear - kTwoDigitWindowLead;
};

bool isEditionYear(int year);

// The edition of a year from kFirstEditionYear to kLastEditionYear (any
// other year gives the default edition). Nothing is decoded: the store is a
// constant of the program.
Edition editionOfYear(int year);

}  // namespace skyledger
