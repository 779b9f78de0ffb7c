/*
 * Builds a year's edition by using its offset from the first edition year as one index into both
 * the store and TDT - UT tables.
 */
#include "ephem/edition.h"

#include "ephem/generated/delta_t.h"

namespace skyledger {

static_assert(kFirstDeltaTYear == kFirstEditionYear && kLastDeltaTYear == kLastEditionYear,
              "every edition year has its TDT - UT");

bool isEditionYear(int year) { return year >= kFirstEditionYear && year <= kLastEditionYear; }

Edition editionOfYear(int year) {
    Edition edition;
    // 1995 leaves here too, so it keeps its own 60.01 s instead of the table's entry; other years
    // past this line index within range.
    if (!isEditionYear(year) || year == kDefaultEditionYear) return edition;
    const int index = year - kFirstEditionYear;
    edition.year = static_cast<std::int16_t>(year);
    edition.store = kEphemerisStores[index];
    edition.dynamicalMinusUniversalSeconds = kDeltaTSeconds[index];
    edition.twoDigitWindowFirstYear = static_cast<std::int16_t>(year - kTwoDigitWindowLead);
    return edition;
}

}  // namespace skyledger
