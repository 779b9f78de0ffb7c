// The Daily Configuration: the relation of a body to the Sun, the Moon's
// phase words, the west-to-east order, the row layout, and the F8 screen
// for the built-in start date.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reports/configuration/compute.h"
#include "reports/configuration/layout.h"
#include "reports/configuration/screen.h"
#include "reports/text_values.h"
#include "shell/program_state.h"
#include "support/scripted_console.h"

namespace skyledger {
namespace {

using skyledger::testing::columns;

// Degrees to radians.
constexpr double kRad = 3.141592653589793 / 180.0;
const std::string kPause = " Pause - Please enter a blank line (to continue) or a DOS command.";

TEST(SunRelation, SideLettersAndElongations) {
    // The Sun at ra 280 deg, dec -23 deg; offsets in degrees of ra and dec.
    const double sunRa = 280.0 * kRad, sunDec = -23.0 * kRad;
    struct Row {
        double dRa, dDec;
        char side;
        double elongation;  // signed
    };
    // Elongations are negative east of the Sun and positive west of it. For the fourth row,
    // sin(d/2) = cos(23) x sin(15) = 0.238, so d is 27.57 degrees and not 30. The third row
    // divides by the cosine of the declination because 5.43 degrees of ra span only about 5
    // degrees of sky there.
    const Row rows[] = {
        {0.0, 5.0, 'N', 5.0},                      // due north: same ra
        {0.0, -5.0, 'S', 5.0},                     // due south
        {5.0 / std::cos(sunDec), 0.0, 'E', -5.0},  // about 5 deg east
        {-30.0, 0.0, 'W', 27.57},                  // great circle, not the ra difference
        {40.0, 10.0, 'E', -39.20},
        {3.0, 8.0, 'N', -8.5},  // off mainly in declination, a little east
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.dRa << " " << row.dDec);
        const SunRelation r = relateToSun(sunRa + row.dRa * kRad, sunDec + row.dDec * kRad, sunRa, sunDec);
        EXPECT_EQ(r.side, row.side);
        // Rows due north or south, mainly so, or without a declination offset may differ by 0.61
        // degrees, as some of their values are approximate. Only the row 40 degrees east and 10
        // north is held to 0.01.
        EXPECT_NEAR(r.elongation, row.elongation,
                    0.01 + (row.side == 'N' || row.side == 'S' || row.dDec == 0.0 ? 0.6 : 0.0));
        // The difference is in hours and negative to the east: 40 degrees of ra east gives -2.667.
        EXPECT_NEAR(r.hourAngleDifference, -row.dRa / 15.0, 1e-9);
    }
    // Across ra 0h the difference is taken the short way round.
    const SunRelation wrapped = relateToSun(2.0 * kRad, 0.0, 358.0 * kRad, 0.0);
    // The plain difference is 2 - 358 = -356 degrees; a full turn added makes it 4 degrees east,
    // hence -4.
    EXPECT_EQ(wrapped.side, 'E');
    EXPECT_NEAR(wrapped.elongation, -4.0, 1e-9);
    EXPECT_NEAR(wrapped.hourAngleDifference, -4.0 / 15.0, 1e-9);
}

TEST(SunRelation, MoonPhaseWords) {
    struct Row {
        double x;
        const char* text;
    };
    // Negative values, the Moon east of the Sun, are the waxing half, so the sign decides between
    // first and last quarter; the other words are the same on both sides. Each text is 11
    // characters long, which fills columns 63 to 73 of the row.
    const Row rows[] = {
        {-89.0, "(FIRST QTR)"}, {2.0, "   (NEW)   "},    {45.0, " (CRESCENT)"},
        {92.0, " (LAST QTR)"},  {120.0, " (GIBBOUS) "},  {178.0, "   (FULL)  "},
        {-3.0, "   (NEW)   "},  {-150.0, " (GIBBOUS) "}, {-177.0, "   (FULL)  "},
    };
    for (const Row& row : rows) EXPECT_EQ(moonPhaseText(row.x), row.text) << row.x;
}

TEST(SunRelation, MoonElongationInLongitude) {
    // A Moon 5 deg north of the ecliptic and 60 deg east of the Sun, both
    // on the ecliptic's crossing of the equator: ecliptic longitude
    // difference 60, although the great-circle elongation is larger.
    const double eps = 0.40909280420293637;
    // Turns ecliptic longitude and latitude into ra and dec by a rotation about the x axis through
    // the obliquity eps, all in radians.
    auto equatorial = [eps](double lon, double lat, double& ra, double& dec) {
        const double x = std::cos(lat) * std::cos(lon);
        const double y = std::cos(lat) * std::sin(lon) * std::cos(eps) - std::sin(lat) * std::sin(eps);
        const double z = std::cos(lat) * std::sin(lon) * std::sin(eps) + std::sin(lat) * std::cos(eps);
        ra = std::atan2(y, x);
        dec = std::asin(z);
    };
    double moonRa, moonDec, sunRa, sunDec;
    equatorial(60.0 * kRad, 5.0 * kRad, moonRa, moonDec);
    equatorial(0.0, 0.0, sunRa, sunDec);
    const SunRelation r = relateToSun(moonRa, moonDec, sunRa, sunDec);
    // The great circle has cos d = cos 5 x cos 60 = 0.498, so d is about 60.13 degrees, a little
    // more than the difference in longitude.
    EXPECT_LT(r.elongation, -60.0);
    // The function is given the relation and not the Sun's place, so relateToSun has to run first.
    EXPECT_NEAR(moonElongationInLongitude(moonRa, moonDec, r), -60.0, 1e-6);
}

TEST(SunRelation, SortIsWestToEastAndStable) {
    const std::vector<double> elongations = {0.0, -40.0, 20.0, -40.0, 100.0, 20.0, -170.0};
    std::vector<std::size_t> order = {0, 1, 2, 3, 4, 5, 6};
    sortByElongation(elongations, order);
    // Only the indices are moved, the largest elongation first. Equal values keep their order: 2
    // before 5 for 20 degrees, 1 before 3 for -40.
    EXPECT_EQ(order, (std::vector<std::size_t>{4, 2, 5, 0, 1, 3, 6}));
}

// Elongation and side are set independently, so a test can pair them freely. The ra is 9.5 hours
// written in radians, and the name is filled to eight characters as the row prints it.
ConfigurationBody planet(double elongation, char side) {
    ConfigurationBody b;
    b.id = 4;
    b.name = "MARS    ";
    b.ra = 9.5 * 15.0 * kRad;
    b.dec = 18.25 * kRad;
    b.distance = 0.7123;
    b.relation.elongation = elongation;
    b.relation.side = side;
    b.relation.hourAngleDifference = -2.5;
    b.magnitude = -0.83;
    b.diameter = 13.6;
    b.illuminatedFraction = 0.9549;
    return b;
}

TEST(ConfigurationRow, Layout) {
    const std::string row = configurationRow(planet(-135.3, 'E')).bytes();
    // The values are rounded for print: -135.3 becomes E 135, -2.5 hours - 2 30, the diameter 13.6
    // becomes 14 and the fraction 0.9549 becomes 95 percent.
    EXPECT_EQ(row, " MARS        9 30 00   +18 15.0    0.7123     - 2 30   E 135    -0.8   14    95");
    // The side letter is left out when the rounded elongation is 0 or 180, where east and west
    // mean nothing: -179.6 prints as 180 alone, but -179.4 as E 179.
    const std::vector<std::string> edges[] = {
        {configurationRow(planet(0.4, 'W')).bytes(), "    0"},
        {configurationRow(planet(-179.6, 'E')).bytes(), "  180"},
        {configurationRow(planet(1.2, 'N')).bytes(), "N   1"},
        {configurationRow(planet(-179.4, 'E')).bytes(), "E 179"},
    };
    for (const auto& e : edges) EXPECT_EQ(columns(e[0], 56, 60), e[1]) << e[0];

    ConfigurationBody big = planet(-20.0, 'E');
    // The diameter has two columns. 99.6 rounds to 100, which does not fit and prints as
    // asterisks, while 99.4 still prints as 99.
    big.diameter = 99.6;
    EXPECT_EQ(columns(configurationRow(big).bytes(), 72, 73), "**");
    big.diameter = 99.4;
    EXPECT_EQ(columns(configurationRow(big).bytes(), 72, 73), "99");
}

TEST(ConfigurationRow, SunAndMoonRows) {
    ConfigurationBody sun = planet(0.0, ' ');
    sun.id = 0;
    sun.name = "SUN     ";
    sun.distance = 0.98331;
    // The Sun's row stops after the distance, although the elongation, magnitude and diameter are
    // set here too.
    EXPECT_EQ(configurationRow(sun).bytes(), " SUN         9 30 00   +18 15.0    0.9833");

    ConfigurationBody moon = planet(-12.0, 'E');
    moon.id = 10;
    moon.name = "MOON    ";
    moon.magnitude = 100000000.0;
    moon.diameter = 1934.0;
    moon.moonElongation = -11.8;
    moon.illuminatedFraction = 0.0106;
    const std::string row = configurationRow(moon).bytes();
    // The phase word stands where a planet has magnitude and diameter, so neither of those values
    // shows. The fraction 0.0106 prints as 1 percent.
    EXPECT_EQ(columns(row, 56, 79), "E  12   (CRESCENT)     1");
}

TEST(ConfigurationScreen, BuiltInStartDate) {
    ScriptedConsole console;
    ProgramState state{console};
    state.settings.interval = 7.0;  // neither interval nor line count matter
    state.settings.lineCount = 2;
    // The blank line answers the pause at the end of the screen.
    console.line("");
    runConfigurationScreen(state);
    EXPECT_EQ(state.core.precisionLevel, PrecisionLevel::reduced);
    EXPECT_EQ(console.pendingInputs(), 0u);
    const std::vector<std::string> records = console.records();
    // Fourteen empty records, the title, six records up to the date line, four heading lines from
    // index 21, nine bodies from index 25 and the pause.
    ASSERT_EQ(records.size(), 14u + 1u + 6u + 4u + 9u + 1u);
    for (int i = 0; i < 14; ++i) EXPECT_EQ(records[static_cast<std::size_t>(i)], "");
    EXPECT_EQ(records[14], std::string(25, ' ') + "* * * Daily Configuration * * *");
    EXPECT_EQ(records[21], std::string(11, ' ') + "Geocentric Configurations for 1995 Jan  1 AT  0 00 00 TDT");
    EXPECT_EQ(columns(records[22], 45, 60), "Position wrt Sun");
    EXPECT_EQ(columns(records[23], 1, 8), " Object ");
    EXPECT_EQ(records.back(), kPause);

    const std::vector<std::string> rows(records.begin() + 25, records.end() - 1);
    std::vector<std::string> names;
    for (const std::string& r : rows) names.push_back(columns(r, 2, 9));
    // 1995 January 1, 0h: the Moon is eleven hours before new, a thin
    // crescent a few degrees west of the Sun.
    const auto sunRow = std::find(names.begin(), names.end(), "SUN     ");
    ASSERT_NE(sunRow, names.end());
    const std::string& sun = rows[static_cast<std::size_t>(sunRow - names.begin())];
    EXPECT_EQ(sun.size(), 41u);  // name, ra, dec and distance only
    EXPECT_NEAR(std::stod(columns(sun, 35, 41)), 0.9833, 0.0002);
    EXPECT_EQ(columns(sun, 13, 20), "18 43 54");

    // West to east: the printed elongations fall from west (W) to east (E).
    double previous = 181.0;
    for (const std::string& r : rows) {
        // The Sun's row ends at column 41 and has no elongation to read; it counts as 0, so later
        // rows must lie to the east.
        if (r == sun) {
            previous = 0.0;
            continue;
        }
        const double e = std::stod(columns(r, 57, 60));
        const char side = r[55];
        const double signed_ = side == 'E' ? -e : e;
        // The printed values are whole degrees, so one degree of slack is allowed for rounding.
        EXPECT_LE(signed_, previous + 1.0) << r;
        previous = signed_;
    }
    const auto moonRow = std::find(names.begin(), names.end(), "MOON    ");
    ASSERT_NE(moonRow, names.end());
    const std::string& moon = rows[static_cast<std::size_t>(moonRow - names.begin())];
    EXPECT_EQ(columns(moon, 63, 73), " (CRESCENT)");
    EXPECT_EQ(columns(moon, 56, 56), "W");
    // The Moon gains about half a degree an hour on the Sun, so eleven hours before new it is some
    // 6 degrees away.
    EXPECT_LE(std::stod(columns(moon, 57, 60)), 8.0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "SUN     "), 1);
    EXPECT_EQ(names.size(), 9u);
}

TEST(ConfigurationScreen, DateOutsideTheEphemerisPrintsNoRows) {
    ScriptedConsole console;
    ProgramState state{console};
    state.settings.startDate = 970101.0;
    console.line("");
    runConfigurationScreen(state);
    const std::vector<std::string> records = console.records();
    ASSERT_GE(records.size(), 3u);
    // Counted from the end, the records are the last heading line, the message, its empty line and
    // the pause. No body row comes between, and the pause is still asked for.
    EXPECT_EQ(records[records.size() - 2], " ");  // the evaluator's empty line
    EXPECT_EQ(records[records.size() - 3], " Julian Date after last allowed date.");
    EXPECT_EQ(columns(records[records.size() - 4], 14, 20), "h  m  s");
    EXPECT_EQ(records.back(), kPause);
}

}  // namespace
}  // namespace skyledger
