#include "reports/navigation/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "catalog/lookup.h"
#include "ephem/edition.h"
#include "ephem/object_place.h"
#include "ephem/sidereal_time.h"
#include "reports/navigation/alt_az_reference.h"
#include "reports/navigation/navigation_list.h"
#include "support/collecting_sink.h"
#include "support/scripted_console.h"
#include "timeangle/angle_text.h"

namespace skyledger {
namespace {

constexpr double kJan1 = 2449718.5;  // 1995 January 1, 0h

// The canonical names the 63 keys find in the built-in catalog, in order.
const std::vector<std::string> kListedNames = {
    "SUN",      "MOON",     "VENUS",    "MARS",     "JUPITER",  "SATURN",  "ACAMAR",   "ACHERNAR", "ACRUX",
    "ADHARA",   "ALDEBARA", "ALIOTH",   "ALKAID",   "AL NA'IR", "ALNILAM", "ALPHARD",  "ALPHECCA", "ALPHERAT",
    "ALTAIR",   "ANKAA",    "ANTARES",  "ARCTURUS", "ATRIA",    "AVIOR",   "BELLATRI", "BETELGEU", "CANOPUS",
    "CAPELLA",  "DENEB",    "DENEBOLA", "DIPHDA",   "DUBHE",    "ELNATH",  "ELTANIN",  "ENIF",     "FOMALHAU",
    "GACRUX",   "GIENAH",   "HADAR",    "HAMAL",    "KAUS AUS", "KOCHAB",  "MARKAB",   "MENKAR",   "MENKENT",
    "MIAPLACI", "MIRFAK",   "NUNKI",    "PEACOCK",  "POLLUX",   "PROCYON", "RASALHAG", "REGULUS",  "RIGEL",
    "RIGIL KE", "SABIK",    "SCHEDAR",  "SHAULA",   "SIRIUS",   "SPICA",   "SUHAIL",   "VEGA",     "ZUBENELG"};

std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::string cols(const std::string& record, int first, int last) {
    if (static_cast<int>(record.size()) < first) return {};
    return record.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

// "123 27.4", "s16 30.0", "+45 15.0" -> degrees.
double degMinValue(const std::string& text) {
    double sign = 1.0;
    std::string digits = text;
    if (!digits.empty() && (digits[0] == 's' || digits[0] == '-')) sign = -1.0;
    if (!digits.empty() && !std::isdigit(static_cast<unsigned char>(digits[0])) && digits[0] != ' ') {
        digits[0] = ' ';
    }
    const std::size_t blank = digits.find_last_of(' ');
    return sign * (std::stod(digits.substr(0, blank)) + std::stod(digits.substr(blank)) / 60.0);
}

struct Table {
    std::vector<std::string> all;  // every record and prompt
    std::vector<std::string> heading;
    std::vector<std::string> lines;  // object lines
    std::string aries;               // empty when not written
    std::size_t pauses = 0;
};

struct Observation {
    double startDate = kJan1;
    double latitude = 40.0;
    double longitude = -90.0;
    std::int16_t catalogNumber = 1;
    int year = kDefaultEditionYear;
};

Table runScreen(const Observation& run, const std::vector<std::string>& typed) {
    ScriptedConsole console;
    for (const std::string& line : typed) console.line(line);
    ProgramState state(console, editionOfYear(run.year));
    state.settings.startDate = run.startDate;
    state.settings.latitude = run.latitude;
    state.settings.longitude = run.longitude;
    state.stars.table.catalogNumber = run.catalogNumber;
    runNavigationScreen(state);
    EXPECT_EQ(console.pendingInputs(), 0u);

    Table table;
    table.all = console.records();
    bool inTable = false;
    for (const std::string& r : table.all) {
        if (r.find("Pause - Please enter") != std::string::npos) {
            ++table.pauses;
            inTable = false;
            continue;
        }
        if (r.find("Celestial Navigation Data") != std::string::npos) table.heading.push_back(r);
        if (r.find("For Assumed Location") != std::string::npos) table.heading.push_back(r);
        if (r.find("Latitude    ") != std::string::npos) table.heading.push_back(r);
        if (r.find('\xF8') != std::string::npos) {
            inTable = true;
            continue;
        }
        if (!inTable) continue;
        if (r.rfind(" ARIES", 0) == 0) {
            table.aries = r;
            inTable = false;
        } else if (r.size() >= 50) {  // core messages may come between the lines
            table.lines.push_back(r);
        }
    }
    return table;
}

std::vector<std::string> namesOf(const Table& t) {
    std::vector<std::string> names;
    for (const std::string& l : t.lines) names.push_back(trimmed(cols(l, 2, 9)));
    return names;
}

using testing::altAzByVectors;

// Which names the table should hold: each key looked up, its place taken
// 60.01 s after the UT instant, its hour angle from the apparent sidereal
// time at the instant itself.
std::vector<std::string> expectedListing(const Observation& run) {
    CollectingSink sink;
    StarCatalog catalog;
    ReductionContext ctx;
    ctx.precisionLevel = PrecisionLevel::reduced;
    double gst = 0.0;
    greenwichSiderealTime(ctx, run.startDate, 0.0, SiderealKind::apparent, gst);
    std::vector<std::string> names;
    for (std::string_view key : NavigationObjectList) {
        std::int16_t id = 0, status = 0;
        std::string name;
        lookupObject(catalog, sink, key, id, name);
        double ra = 0, dec = 0, dist = 0, hp = 0, sd = 0, mag = 0;
        objectPlace(ctx, catalog.table.catalogStar(id), run.startDate + 60.01 / 86400.0, PlaceKind::apparent, id, ra,
                    dec, dist, hp, sd, mag, status);
        double alt = 0, az = 0;
        altAzByVectors(run.latitude, dec, (gst - ra) * 15.0 + run.longitude, alt, az);
        const bool sun = trimmed(name) == "SUN";
        if (alt > -0.5 || (sun && alt >= -12.0)) names.push_back(trimmed(name));
    }
    return names;
}

TEST(NavigationScreen, AllModeListsTheObjectsAboveTheFloorByTheNamesThatMatched) {
    // On the equator, two tables half a day apart show every object at least
    // once; each keeps the order of the list.
    std::set<std::string> seen;
    for (double jd : {kJan1, kJan1 + 0.5}) {
        const Observation run{jd, 0.0, 0.0, 1};
        const Table t = runScreen(run, {"ALL", ""});
        const std::vector<std::string> names = namesOf(t);
        EXPECT_EQ(names, expectedListing(run)) << jd;
        EXPECT_FALSE(t.aries.empty());
        EXPECT_EQ(t.pauses, 1u);
        seen.insert(names.begin(), names.end());
    }
    EXPECT_EQ(seen, std::set<std::string>(kListedNames.begin(), kListedNames.end()));

    // Mid-latitude evening: the keys "ALDEBA", "DENEB_" and "RIGEL__" print
    // as the stored names; every object below the floor is missing.
    const Observation evening{kJan1, 40.0, -90.0, 1};
    const Table t = runScreen(evening, {"all", ""});
    const std::vector<std::string> names = namesOf(t);
    EXPECT_EQ(names, expectedListing(evening));
    for (const char* name : {"ALDEBARA", "DENEB", "RIGEL"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    EXPECT_LT(names.size(), kListedNames.size());
    for (const std::string& line : t.lines) {
        EXPECT_GT(degMinValue(cols(line, 35, 42)), -0.5) << line;
        EXPECT_NE(cols(line, 52, 79).find_first_of("0123456789"), std::string::npos) << line;
    }
}

TEST(NavigationScreen, TypedSunGivesOneSunLine) {
    for (double jd : {kJan1 + 0.75, kJan1}) {  // noon and dusk at 90 W
        const Table t = runScreen({jd, 40.0, -90.0, 1}, {"sun", ""});
        ASSERT_EQ(t.lines.size(), 1u) << jd;
        EXPECT_EQ(cols(t.lines[0], 2, 9), "SUN     ");
        EXPECT_FALSE(t.aries.empty());
    }
}

TEST(NavigationScreen, StarBelowTheHorizonIsListedWithDashes) {
    const std::string dashes = "    \xC4\xC4\xC4    \xC4\xC4\xC4    \xC4\xC4\xC4    \xC4\xC4\xC4";
    // At 0h UT the Sun is below -12 degrees at 40 N 90 W: Acrux alone.
    Table t = runScreen({kJan1, 40.0, -90.0, 1}, {"ACRUX", ""});
    ASSERT_EQ(t.lines.size(), 1u);
    EXPECT_EQ(cols(t.lines[0], 2, 9), "ACRUX   ");
    EXPECT_LT(degMinValue(cols(t.lines[0], 35, 42)), -0.5);
    EXPECT_EQ(cols(t.lines[0], 52, 79), dashes);

    // Half an hour earlier the Sun is in twilight: listed after the star,
    // also without corrections.
    t = runScreen({kJan1 - 0.5 / 24.0, 40.0, -90.0, 1}, {"ACRUX", ""});
    ASSERT_EQ(t.lines.size(), 2u);
    EXPECT_EQ(cols(t.lines[1], 2, 9), "SUN     ");
    const double sunHc = degMinValue(cols(t.lines[1], 35, 42));
    EXPECT_LT(sunHc, -0.5);
    EXPECT_GE(sunHc, -12.0);
    EXPECT_EQ(cols(t.lines[1], 52, 79), dashes);
}

TEST(NavigationScreen, StarHasNoParallaxOrSemidiameterSoSumEqualsRefraction) {
    const Table t = runScreen({kJan1, 40.0, -90.0, 1}, {"vega", ""});
    ASSERT_GE(t.lines.size(), 1u);
    const std::string& vega = t.lines[0];
    EXPECT_EQ(cols(vega, 2, 9), "VEGA    ");
    EXPECT_EQ(cols(vega, 59, 65), "    0.0");  // SD
    EXPECT_EQ(cols(vega, 66, 72), "    0.0");  // PA
    EXPECT_EQ(cols(vega, 73, 79), cols(vega, 52, 58));
    EXPECT_LT(std::stod(cols(vega, 52, 58)), 0.0);
}

TEST(NavigationScreen, PrintedAltitudeAndAzimuthFollowFromPrintedHourAngleAndDeclination) {
    for (const Observation& run : {Observation{kJan1, 40.0, -90.0, 1}, Observation{kJan1 + 0.3, -33.9, 151.2, 1}}) {
        const Table t = runScreen(run, {"ALL", ""});
        ASSERT_GT(t.lines.size(), 10u);
        for (const std::string& line : t.lines) {
            const double gha = degMinValue(cols(line, 13, 20));
            const double dec = degMinValue(cols(line, 24, 31));
            double alt = 0, az = 0;
            altAzByVectors(run.latitude, dec, gha + run.longitude, alt, az);
            SCOPED_TRACE(line);
            // GHA and Dec are printed to a tenth of a minute.
            EXPECT_NEAR(degMinValue(cols(line, 35, 42)), alt, 0.15 / 60.0);
            EXPECT_NEAR(std::stod(cols(line, 46, 50)), az, 0.1);
        }
    }
}

TEST(NavigationScreen, HeadingShowsUniversalTimeWhilePlacesAreAMinuteLater) {
    const double jd = kJan1 + 0.5;
    const Table t = runScreen({jd, 40.0, -90.0, 1}, {"MOON", ""});
    ASSERT_FALSE(t.heading.empty());
    EXPECT_EQ(cols(t.heading[0], 10, 71), "Celestial Navigation Data for 1995 Jan  1 at 12 00 00 UT (GMT)");
    ASSERT_GE(t.lines.size(), 1u);
    EXPECT_EQ(cols(t.lines[0], 2, 9), "MOON    ");

    ReductionContext ctx;
    ctx.precisionLevel = PrecisionLevel::reduced;
    double gst = 0.0;
    greenwichSiderealTime(ctx, jd, 0.0, SiderealKind::apparent, gst);
    auto moonTexts = [&](double placeJd) {
        double ra = 0, dec = 0, dist = 0, hp = 0, sd = 0, mag = 0;
        std::int16_t status = 0;
        objectPlace(ctx, std::nullopt, placeJd, PlaceKind::apparent, kBodyMoon, ra, dec, dist, hp, sd, mag, status);
        double gha = (gst - ra) * 15.0;
        if (gha < 0) gha += 360.0;
        return formatDegMin(gha, 1, 8) + formatDegMin(dec, 2, 8);
    };
    const std::string later = moonTexts(jd + 60.01 / 86400.0);
    const std::string atUt = moonTexts(jd);
    ASSERT_NE(later, atUt);  // the Moon moves half a minute of arc meanwhile
    EXPECT_EQ(cols(t.lines[0], 13, 20) + cols(t.lines[0], 24, 31), later);
    // The Aries line uses the sidereal time of the UT instant.
    EXPECT_EQ(cols(t.aries, 13, 20), formatDegMin(15.0 * gst, 1, 8));
}

// Another edition takes its places its own TDT - UT after the UT instant
// (68.8 s for 2027), read from its own store.
TEST(NavigationScreen, AnEditionTakesItsPlacesItsOwnTdtMinusUtLater) {
    const Edition edition = editionOfYear(2027);
    ASSERT_NEAR(edition.dynamicalMinusUniversalSeconds, 68.8, 0.05);
    ReductionContext ctx;
    ctx.precisionLevel = PrecisionLevel::reduced;
    ctx.store = edition.store;
    auto moonTexts = [&](double jdUt, double seconds) {
        double gst = 0.0, ra = 0, dec = 0, dist = 0, hp = 0, sd = 0, mag = 0;
        std::int16_t status = 0;
        greenwichSiderealTime(ctx, jdUt, 0.0, SiderealKind::apparent, gst);
        objectPlace(ctx, std::nullopt, jdUt + seconds / 86400.0, PlaceKind::apparent, kBodyMoon, ra, dec, dist, hp, sd,
                    mag, status);
        EXPECT_EQ(status, 0);
        double gha = (gst - ra) * 15.0;
        if (gha < 0) gha += 360.0;
        return formatDegMin(gha, 1, 8) + formatDegMin(dec, 2, 8);
    };
    // The first hour of 2027 January 1 at which the 1995 value would show.
    double jd = 2461406.5;
    while (moonTexts(jd, edition.dynamicalMinusUniversalSeconds) == moonTexts(jd, 60.01)) jd += 1.0 / 24.0;
    ASSERT_LT(jd, 2461407.5);

    const Table t = runScreen({jd, 40.0, -90.0, 1, 2027}, {"MOON", ""});
    ASSERT_FALSE(t.heading.empty());
    EXPECT_EQ(cols(t.heading[0], 10, 43), "Celestial Navigation Data for 2027");
    ASSERT_GE(t.lines.size(), 1u);
    EXPECT_EQ(cols(t.lines[0], 13, 20) + cols(t.lines[0], 24, 31),
              moonTexts(jd, edition.dynamicalMinusUniversalSeconds));
}

TEST(NavigationScreen, AgreesWithAnIndependentReductionAtARealInstant) {
    // 1995 March 15, 18h 30m UT, at 36.5 N 25.3 W, with TT - UT = 60.01 s.
    // Reference figures from ERFA (IAU 2006/2000A apparent places from the
    // catalog values and from epv00 and moon98, hour angles from the Earth
    // rotation angle, altitude and azimuth by hd2ae; Aries by gst94), and for
    // Mars from the Swiss Ephemeris (Moshier), whose planets are closer than
    // ERFA's plan94.
    const Observation run{2449792.5 - 5.5 / 24.0, 36.5, -25.3, 1};
    struct Reference {
        const char* name;
        double gha, dec, hc, zn;
    };
    const Reference references[] = {
        {"SUN", 95.24922, -2.10298, 14.69015, 256.04},   {"MOON", 292.17397, 4.42639, 0.12616, 84.58},
        {"MARS", 313.10792, 20.31984, 25.91903, 83.07},  {"SIRIUS", 349.15228, -16.71495, 26.78280, 140.74},
        {"DUBHE", 284.52082, 61.77478, 26.93591, 31.41},
    };
    const Table t = runScreen(run, {"ALL", ""});
    const std::vector<std::string> names = namesOf(t);
    // Texts carry tenths of a minute; the references are good to a few
    // arcseconds.
    constexpr double kAngle = 0.15 / 60.0;
    for (const Reference& r : references) {
        const auto at = std::find(names.begin(), names.end(), r.name);
        ASSERT_NE(at, names.end()) << r.name;
        const std::string& line = t.lines[static_cast<std::size_t>(at - names.begin())];
        SCOPED_TRACE(line);
        EXPECT_NEAR(degMinValue(cols(line, 13, 20)), r.gha, kAngle);
        EXPECT_NEAR(degMinValue(cols(line, 24, 31)), r.dec, kAngle);
        EXPECT_NEAR(degMinValue(cols(line, 35, 42)), r.hc, kAngle);
        EXPECT_NEAR(std::stod(cols(line, 46, 50)), r.zn, 0.1);
    }
    EXPECT_NEAR(degMinValue(cols(t.aries, 13, 20)), 90.390590, kAngle);

    // The Moon on the horizon: its parallax in altitude is the horizontal
    // parallax for ERFA's distance of 0.0025341 AU, 57.84'.
    const auto moon = std::find(names.begin(), names.end(), "MOON");
    ASSERT_NE(moon, names.end());
    EXPECT_NEAR(std::stod(cols(t.lines[static_cast<std::size_t>(moon - names.begin())], 66, 72)), 57.84, 0.1);
}

TEST(NavigationScreen, Dialogue) {
    // The title, then the prompt after five empty lines.
    Table t = runScreen({}, {""});
    ASSERT_GE(t.all.size(), 25u);
    for (int i = 0; i < 18; ++i) EXPECT_EQ(t.all[static_cast<std::size_t>(i)], "");
    EXPECT_EQ(t.all[18], std::string(29, ' ') + "* * * Navigation * * *");
    EXPECT_EQ(t.all[24], " Enter object name: ");
    // A blank answer leaves at once: no table, no pause.
    EXPECT_TRUE(t.heading.empty());
    EXPECT_EQ(t.pauses, 0u);

    // "ALL" needs catalog 1: message, pause, back to the menu.
    t = runScreen({kJan1, 40.0, -90.0, 2}, {"ALL", ""});
    EXPECT_NE(std::find(t.all.begin(), t.all.end(), " 'ALL' option requires Catalog 1."), t.all.end());
    EXPECT_TRUE(t.heading.empty());
    EXPECT_EQ(t.pauses, 1u);

    // Unknown names, mixed-case "All" and the Earth are asked again at once:
    // the next line is the new name (no pause takes it as a command); the
    // one pause ends the table.
    t = runScreen({}, {"XYZZY", "All", "earth", "VEGA", ""});
    EXPECT_EQ(std::count(t.all.begin(), t.all.end(), " Name not found. Try again."), 2);
    EXPECT_EQ(std::count(t.all.begin(), t.all.end(), " No navigation data for the Earth. Try again."), 1);
    EXPECT_EQ(std::count(t.all.begin(), t.all.end(), " Enter object name: "), 4);
    EXPECT_EQ(t.pauses, 1u);
    ASSERT_FALSE(t.lines.empty());
    EXPECT_EQ(cols(t.lines[0], 2, 9), "VEGA    ");

    // An assumed position beyond a pole (stored as typed on F1) is refused
    // before the question: message, pause, back to the menu. A pole is a
    // position like any other.
    t = runScreen({kJan1, 90.5, -90.0}, {""});
    EXPECT_NE(std::find(t.all.begin(), t.all.end(), " Latitude must lie between -90 and +90 degrees."), t.all.end());
    EXPECT_EQ(std::count(t.all.begin(), t.all.end(), " Enter object name: "), 0);
    EXPECT_TRUE(t.heading.empty());
    EXPECT_EQ(t.pauses, 1u);
    t = runScreen({kJan1, -90.0, -90.0}, {"VEGA", ""});
    ASSERT_FALSE(t.lines.empty());
    EXPECT_EQ(cols(t.lines[0], 2, 9), "VEGA    ");
}

TEST(NavigationScreen, PlaceFailureEndsTheTableWithoutTheAriesLine) {
    // A star is seen from the Earth, whose position the ephemeris does not
    // give before its span: VEGA fails like MARS, with no line of 0h, 0
    // degrees, and the Sun after it is not reached.
    for (const char* name : {"MARS", "VEGA"}) {
        const Table t = runScreen({2449600.5, 40.0, -90.0, 1}, {name, ""});
        EXPECT_TRUE(t.lines.empty()) << name;
        EXPECT_TRUE(t.aries.empty()) << name;
        EXPECT_EQ(t.pauses, 1u) << name;
        EXPECT_EQ(std::count(t.all.begin(), t.all.end(), " Julian Date before first allowed date."), 1) << name;
    }
}

}  // namespace
}  // namespace skyledger
