/*
 * Checks the star table that is compiled into the program, from its numbering to the places of
 * single stars. The tests reach the same 200 entries by three ways: a fresh StarCatalog,
 * builtinStarTable() and the array kBuiltinStars. Slots count from 1 and the array from 0, hence
 * the k - 1 in the loops. The last test closes the circle by sending first names through
 * lookupObject and expecting the slot they came from.
 */
#include "catalog/builtin_catalog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "catalog/lookup.h"
#include "catalog/star_catalog.h"
#include "catalog_fixture.h"

namespace skyledger {
namespace {

double hms(double h, double m, double s) { return h + m / 60.0 + s / 3600.0; }
double dms(double d, double m, double s) { return std::copysign(std::fabs(d) + m / 60.0 + s / 3600.0, d); }

TEST(BuiltinCatalog, StartsAsCatalogOneWithTwoHundredEntries) {
    const StarCatalog catalog;
    const StarTable& t = catalog.table;
    EXPECT_EQ(t.catalogNumber, 1);
    EXPECT_EQ(t.fileFirst, 1);
    EXPECT_EQ(t.fileLast, 200);
    EXPECT_EQ(t.windowFirst, 1);
    EXPECT_EQ(t.windowLast, 200);
    EXPECT_FALSE(catalog.file.isOpen());
    // Slot 18 as tabulated for the navigational stars.
    const StarEntry& sirius = t.slot(18);
    EXPECT_EQ(nameText(sirius.name1), "ALP  CMA");
    EXPECT_EQ(nameText(sirius.name2), "SIRIUS  ");
    EXPECT_EQ(nameText(sirius.name3), "-16 1591");
    EXPECT_EQ(sirius.ra, 6.7524641667);
    EXPECT_EQ(sirius.dec, -16.7161083333);
    EXPECT_EQ(sirius.pmRa, -3.847);
    EXPECT_EQ(sirius.pmDec, -120.53);
    // The last three fields are floats, so the literals need the f suffix: 0.3751 as a double is
    // not equal to the stored float.
    EXPECT_EQ(sirius.parallax, 0.3751f);
    EXPECT_EQ(sirius.radialVelocity, -7.6f);
    EXPECT_EQ(sirius.magnitude, -1.46f);
    // An entry may have a blank first name and still be known by its third, which is why the name
    // test below skips blanks.
    EXPECT_EQ(nameText(t.slot(141).name1), "        ");
    EXPECT_EQ(nameText(t.slot(141).name3), "-56 2270");
}

TEST(BuiltinCatalog, EveryEntryIsAUsableBrightStar) {
    for (int k = 1; k <= 200; ++k) {
        const StarEntry& s = kBuiltinStars[static_cast<std::size_t>(k - 1)];
        EXPECT_TRUE(hasUsableNumbers(s)) << k;
        EXPECT_GE(s.ra, 0.0) << k;
        EXPECT_LT(s.ra, 24.0) << k;
        EXPECT_LE(std::fabs(s.dec), 90.0) << k;
        EXPECT_GE(s.parallax, 0.0f) << k;
        EXPECT_LT(s.magnitude, 3.7f) << k;
        if (k > 57) {
            EXPECT_GE(s.magnitude, 1.0f) << k;
            EXPECT_EQ(s.radialVelocity, 0.0f) << k << ": the source has no radial velocities";
        }
    }
}

// Slots 58-200 come from Hipparcos carried to J2000.0; compare with J2000.0
// places published independently (SIMBAD, from the Hipparcos new reduction);
// the motions only as a check of their units, within a few mas/yr.
TEST(BuiltinCatalog, BrightStarPlacesAgreeWithPublishedJ2000Places) {
    struct Case {
        int slot;
        const char* name2;
        double ra, dec, pmRaMasPerYear, pmDecMasPerYear;
        bool checkMotion;  // the shipped source has other motions for Algol and Albireo
    };
    const Case cases[] = {
        {58, "MIMOSA  ", hms(12, 47, 43.26877), dms(-59, 41, 19.5792), -42.97, -16.18, true},
        {63, "CASTOR  ", hms(7, 34, 35.87319), dms(31, 53, 17.8160), -191.45, -145.19, true},
        {66, "POLARIS ", hms(2, 31, 49.09456), dms(89, 15, 50.7923), 44.48, -11.85, true},
        {67, "ALGOL   ", hms(3, 8, 10.13245), dms(40, 57, 20.3280), 2.99, -1.66, false},
        {180, "ALBIREO ", hms(19, 30, 43.28052), dms(27, 57, 34.8483), -7.17, -6.15, false},
    };
    const StarTable table = builtinStarTable();
    for (const auto& c : cases) {
        const StarEntry& s = table.slot(c.slot);
        EXPECT_EQ(nameText(s.name2), c.name2);
        // A step in right ascension shrinks with the cosine of the declination. For Polaris the
        // factor is about 0.0128, so one second of time (15 arcsec at the equator) is only 0.19
        // arcsec on the sky.
        const double cosDec = std::cos(c.dec * M_PI / 180.0);
        EXPECT_NEAR((s.ra - c.ra) * 15.0 * 3600.0 * cosDec, 0.0, 0.3) << c.name2 << " RA, arcsec";
        EXPECT_NEAR((s.dec - c.dec) * 3600.0, 0.0, 0.3) << c.name2 << " Dec, arcsec";
        if (!c.checkMotion) continue;
        // Seconds of time per century of RA back to mas/yr on the great circle.
        const double pmRa = s.pmRa * 15.0 * 1000.0 / 100.0 * cosDec;
        EXPECT_NEAR(pmRa, c.pmRaMasPerYear, 6.0 + 0.05 * std::fabs(c.pmRaMasPerYear)) << c.name2;
        // One arcsec per century is 10 mas/yr. The tolerance is a fixed part plus 5 percent of the
        // motion.
        EXPECT_NEAR(s.pmDec * 10.0, c.pmDecMasPerYear, 4.0 + 0.05 * std::fabs(c.pmDecMasPerYear)) << c.name2;
    }
}

TEST(BuiltinCatalog, EveryFirstNameFindsItsOwnSlot) {
    StarCatalog catalog;
    testing::CollectingSink sink;
    for (int k = 1; k <= 200; ++k) {
        const std::string name1(nameText(catalog.table.slot(k).name1));
        if (countNonBlank(name1) == 0) continue;
        std::int16_t id = 0;
        std::string canonical;
        lookupObject(catalog, sink, name1, id, canonical);
        // A star is reported as the negative of its slot.
        EXPECT_EQ(id, -k) << "'" << name1 << "'";
    }
}

}  // namespace
}  // namespace skyledger
