/*
 * Tests how typed text is turned into a catalog object. Three pure helpers come first, run through
 * tables of cases: they read an entry number, count non-blank characters and measure how far typed
 * text follows a stored name. The rest drives lookupObject over a default StarCatalog, through a
 * fixture whose id and canonical name each lookup leaves for the checks. The id tells the kind of
 * result: small numbers from 0 for bodies, the negated slot for stars, 99 with a blank name for no
 * match.
 */
#include "catalog/lookup.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "catalog_fixture.h"

namespace skyledger {
namespace {

using testing::CollectingSink;

struct TextCase {
    const char* text;
    int expected;
};

TEST(ParseEntryNumber, ReadsSignedIntegersWithBlanksAnywhere) {
    // Blanks are dropped before the digits are joined, so "+28    4" reads as 284. A sign after a
    // digit or a second sign gives 0, as does a size above 32767; 0 therefore means "no number" as
    // well as zero. In "     450ABC" five blanks and 450 fill the eight characters, so the letters
    // are not seen.
    const TextCase cases[] = {
        {"  12", 12},      {"1 2", 12},          {"-5", -5},
        {"+28    4", 284}, {"5-3", 0},           {"12A", 0},
        {"", 0},           {"        ", 0},      {"  32767 ", 32767},
        {"   32768", 0},   {"-32767", -32767},   {"99999999", 0},
        {"--5", 0},        {"+-5", 0},           {"- 5", -5},
        {"123456789", 0},  // only the first 8 characters count: 12345678
        {"00000450", 450}, {"     450ABC", 450},
    };
    for (const auto& c : cases) EXPECT_EQ(parseEntryNumber(c.text), c.expected) << "'" << c.text << "'";
}

TEST(CountNonBlank, CountsTheFirstEightCharacters) {
    EXPECT_EQ(countNonBlank("        "), 0);
    EXPECT_EQ(countNonBlank("ALP  AND"), 6);
    EXPECT_EQ(countNonBlank("m a r s "), 4);
    EXPECT_EQ(countNonBlank("MIRFAKXXYY"), 8);
    EXPECT_EQ(countNonBlank("SUN"), 3);  // short texts are blank padded
}

TEST(MatchLength, FollowsTheTypedCharactersThroughTheCandidate) {
    struct Case {
        const char* typed;
        const char* candidate;
        int expected;
    };
    // The result counts typed characters matched before the first failure. "_" takes only a blank:
    // "DENEB_" gets 6 against "DENEB   " but stops at 5 on the O of "DENEBOLA". In "A?B" against
    // "A  B", A counts 1, "?" takes the first blank for 2, and B passes over the second for 3.
    const Case cases[] = {
        {"MARS    ", "MARS    ", 4}, {"mars    ", "MARS    ", 4}, {"m a r s ", "MARS    ", 4},
        {"MARS    ", "mars    ", 0},  // typed capitals do not match stored small letters
        {"SUNNY   ", "SUN     ", 3}, {"?       ", "SUN     ", 1}, {"S?RIUS  ", "SIRIUS  ", 6},
        {"ALPAND  ", "ALP  AND", 6},  // candidate blanks are skipped
        {"ALP AND ", "ALP  AND", 6}, {"DENEB_  ", "DENEBOLA", 5}, {"DENEB_  ", "DENEB   ", 6},
        {"A?B     ", "A  B    ", 3},  // "?" takes a blank; B skips the next one
        {"RIGEL__ ", "RIGIL KE", 3}, {"RIGEL__ ", "RIGEL   ", 7}, {"MIRFAKXX", "MIRFAK  ", 6},
        {"XYZ     ", "        ", 0}, {"        ", "ANYTHING", 0}, {"ABCDEFGH", "ABCDEFGH", 8},
        {"AAAAAAAA", "A       ", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchLength(c.typed, c.candidate), c.expected) << "'" << c.typed << "' vs '" << c.candidate << "'";
}

// GoogleTest builds a new fixture for each test, but within a test id and canonical carry over
// between lookups. The Sun's id is 0, the same as the starting value.
class BuiltinLookup : public ::testing::Test {
protected:
    void lookup(std::string_view name) { lookupObject(catalog, sink, name, id, canonical); }
    StarCatalog catalog;
    CollectingSink sink;
    std::int16_t id = 0;
    std::string canonical;
};

TEST_F(BuiltinLookup, FindsBodiesStarsAndEntryNumbers) {
    struct Case {
        const char* typed;
        int id;
        const char* canonical;
    };
    // A number from 1 to 200 picks its slot and returns name1; other numbers fall through to the
    // names, so "-3" finds "-35 9260". A whole name beats an earlier longer one: "DENEB" gives
    // slot 53, while the mere beginning "DENE" gives slot 28. Rule B forgives extra typed
    // characters after a star's full name.
    const Case cases[] = {
        {"mars", 4, "MARS    "},       {"MARS", 4, "MARS    "},
        {"Ma", 4, "MARS    "},         {"m a r s", 4, "MARS    "},
        {"S", 0, "SUN     "},          {"SA", 6, "SATURN  "},
        {"M", 10, "MOON    "},         {"ME", 1, "MERCURY "},
        {"E", 3, "EARTH   "},          {"?", 0, "SUN     "},
        {"SUNNY", 99, "        "},     {"S?RIUS", -18, "SIRIUS  "},
        {"ALP AND", -1, "ALP  AND"},   {"A L P A N D", -1, "ALP  AND"},
        {"aldebara", -10, "ALDEBARA"}, {"MIRFAKXX", -9, "MIRFAK  "},
        {"DENEB_", -53, "DENEB   "},   {"DENEB", -53, "DENEB   "},  // the whole name, not DENEBOLA of slot 28 before it
        {"deneb", -53, "DENEB   "},    {"DENE", -28, "DENEBOLA"},
        {"DENEBO", -28, "DENEBOLA"},   {"5", -5, "ALP  ERI"},
        {"200", -200, "EPS  OPH"},     {"201", 99, "        "},
        {"+28    4", -1, "+28    4"},  // entry 284 does not exist: the name3 of slot 1
        {"-2611359", -42, "-2611359"}, {"0", 99, "        "},
        {"-3", -36, "-35 9260"},  // not an entry number: the first name3 that starts so
        {"", 99, "        "},          {"        ", 99, "        "},
        {"POLARIS", -66, "POLARIS "},  {"ALGOL", -67, "ALGOL   "},
        {"xyzzy", 99, "        "},     {"MIMOSAXX", -58, "MIMOSA  "},  // Rule B
        {"MIMOSAX", -58, "MIMOSA  "},                                  // Rule B: 7 typed characters are enough
        {"ALGOLXX", 99, "        "},                                   // Rule B needs a stored name of 6 or more
        {"MERCURYX", 99, "        "},                                  // and applies to stars only
    };
    for (const auto& c : cases) {
        lookup(c.typed);
        EXPECT_EQ(id, c.id) << "'" << c.typed << "'";
        EXPECT_EQ(canonical, c.canonical) << "'" << c.typed << "'";
    }
    EXPECT_TRUE(sink.lines.empty()) << "the built-in catalog never pages";
}

TEST_F(BuiltinLookup, EveryNameTypedInFullFindsAStarOfThatName) {
    // Whatever longer name that begins with it stands before it.
    for (int k = 1; k <= StarTable::kSlots; ++k) {
        for (const auto* name :
             {&catalog.table.slot(k).name1, &catalog.table.slot(k).name2, &catalog.table.slot(k).name3}) {
            const std::string typed(nameText(*name));
            // A name that reads as a number could be taken for an entry number, and a blank one
            // finds nothing, so neither can be expected to find its own slot.
            if (countNonBlank(typed) == 0 || parseEntryNumber(typed) != 0) continue;
            lookup(typed);
            // This has to stop the test, because -id is used as a slot number next.
            ASSERT_LT(id, 0) << typed;
            const StarEntry& found = catalog.table.slot(-id);
            EXPECT_EQ(canonical, typed);
            EXPECT_TRUE(nameText(found.name1) == typed || nameText(found.name2) == typed ||
                        nameText(found.name3) == typed)
                << "'" << typed << "' of slot " << k << " found slot " << -id;
            // An earlier slot may hold the same name, but a later one would mean the exact match
            // at k was passed over.
            EXPECT_LE(-id, k) << typed;
        }
    }
}

TEST_F(BuiltinLookup, OnlyTheFirstEightTypedCharactersCount) {
    lookup("ALDEBARAN AND MORE");
    EXPECT_EQ(id, -10);
    EXPECT_EQ(canonical, "ALDEBARA");
}

TEST_F(BuiltinLookup, TheNavigationalKeysFindSlotsOneToFiftySeven) {
    // The keys are not in slot order: DENEB_ is the 23rd here and finds slot 53.
    const char* keys[] = {
        "ACAMAR",  "ACHERNAR", "ACRUX",   "ADHARA",  "ALDEBA", "ALIOTH",   "ALKAID",   "AL NA",  "ALNILAM",
        "ALPHARD", "ALPHECCA", "ALPHER",  "ALTAIR",  "ANKAA",  "ANTARES",  "ARCTURUS", "ATRIA",  "AVIOR",
        "BELLATR", "BETELG",   "CANOPUS", "CAPELLA", "DENEB_", "DENEBOLA", "DIPHDA",   "DUBHE",  "ELNATH",
        "ELTANI",  "ENIF",     "FOMALH",  "GACRUX",  "GIENAH", "HADAR",    "HAMAL",    "KAUS A", "KOCHAB",
        "MARKAB",  "MENKAR",   "MENKENT", "MIAPLAC", "MIRFAK", "NUNKI",    "PEACOCK",  "POLLUX", "PROCYON",
        "RASALHA", "REGULUS",  "RIGEL__", "RIGIL K", "SABIK",  "SCHEDAR",  "SHAULA",   "SIRIUS", "SPICA",
        "SUHAIL",  "VEGA",     "ZUBENE",
    };
    std::set<int> slots;
    for (const char* key : keys) {
        lookup(key);
        ASSERT_LT(id, 0) << key;
        ASSERT_LE(-id, 57) << key;
        // The name that matched is the slot's proper name, not the key.
        EXPECT_EQ(canonical, std::string(nameText(catalog.table.slot(-id).name2))) << key;
        slots.insert(-id);
    }
    // With each slot already held to 1 to 57, 57 different values also prove that none of those
    // slots is missed.
    EXPECT_EQ(slots.size(), 57u) << "every key finds a different navigational star";
    lookup("ALDEBA");
    EXPECT_EQ(canonical, "ALDEBARA");
    lookup("RIGEL__");
    EXPECT_EQ(canonical, "RIGEL   ");
    lookup("DENEB_");
    EXPECT_EQ(canonical, "DENEB   ");
}

}  // namespace
}  // namespace skyledger
