// The Rise, Set & Transit screen (F6) through the program itself: keys and
// lines on a pipe, the tables on standard output and in the output file.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace skyledger::e2e {
namespace {

const std::string kQuestion = " Would you like to see the times of twilight?";

long countOf(const std::vector<std::string>& lines, const std::string& text) {
    return std::count(lines.begin(), lines.end(), text);
}

bool contains(const std::vector<std::string>& lines, const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// Lines of a text with LF ends (a batch report).
std::vector<std::string> lfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// One table asked for twice, as a user types it (Initial Values, then F6
// with the output file open) and as `skyledger report` options; both must
// give the same lines. Gives the day lines, those that begin with a year.
struct Asked {
    std::string start, latitude, longitude, zone, lines, object;
};

std::vector<std::string> dayLinesBothWays(const Asked& a) {
    const std::pair<std::string, std::string> fields[] = {
        {"--start", a.start}, {"--lat", a.latitude}, {"--lon", a.longitude}, {"--lines", a.lines}, {"--zone", a.zone}};
    const int keys[] = {1, 2, 3, 5, 6};
    std::string script = kF1;
    std::vector<std::string> args = {"report", a.object == "SUN" ? "twilight" : "riseset"};
    for (std::size_t i = 0; i < 5; ++i) {
        if (fields[i].second.empty()) continue;
        script += fKey(keys[i]) + scriptLine(fields[i].second);
        args.insert(args.end(), {fields[i].first, fields[i].second});
    }
    if (a.object != "SUN") args.insert(args.end(), {"--object", a.object});
    script += fKey(7) + kF2 + scriptLine("report.txt") + scriptLine("") + kF6 + scriptLine(a.object);
    script += (a.object == "SUN" ? kF1 : std::string()) + scriptLine("") + kF10;

    const ProgramSession typed(script);
    EXPECT_EQ(typed.status, 0);
    WorkDir dir;
    const RunResult batch = runPiped(dir, "", args);
    EXPECT_EQ(batch.exitCode, 0) << batch.err;
    const std::vector<std::string> file = typed.fileLines();
    EXPECT_EQ(lfLines(batch.out), file);
    std::vector<std::string> days;
    for (const std::string& line : file) {
        if (line.rfind(" 199", 0) == 0) days.push_back(line);
    }
    return days;
}

TEST(RiseSetEndToEnd, SunWithTwilightToScreenAndFile) {
    // Built-in settings: 1995 January 1, 40 N, 90 W, zone -6, five lines.
    const ProgramSession s(kF2 + "report.txt\n\n" + kF6 + "sun\n" + kF1 + "\n" + kF10);
    ASSERT_EQ(s.status, 0);
    const std::vector<std::string> screen = s.screenLines();
    EXPECT_TRUE(contains(screen, std::string(21, ' ') + "* * * Rise, Set, & Transit Times * * *"));
    EXPECT_TRUE(contains(screen, kQuestion));
    EXPECT_TRUE(contains(screen, " If so, press F1.  If not, press F2..."));
    EXPECT_NE(s.screen.find("Stop - Program terminated."), std::string::npos);

    const std::vector<std::string> file = s.fileLines();
    // Heading 5, column headings 3, 5 days; twilight: 2 empty, 7 headings, 5 days.
    ASSERT_EQ(file.size(), 5u + 3u + 5u + 2u + 7u + 5u);
    for (const std::string& line : file) EXPECT_EQ(line.substr(0, 1), " ") << line;
    EXPECT_EQ(file[0], std::string(26, ' ') + "Topocentric Ephemeris of SUN     ");
    EXPECT_EQ(file[4], std::string(59, ' ') + "Time Zone   UT -6");
    EXPECT_EQ(file[7].substr(44, 10), "h  m    \xC2\xB0");  // the degree sign in UTF-8
    // January 1: the Sun rises at 7 22 in azimuth 120 and sets at 16 45 in 240.
    EXPECT_EQ(file[8], " 1995 Jan  1  2449719.002379  12 03 25.5    7 22 (120)  12 04 (s27)  16 45 (240)");
    for (int i = 0; i < 5; ++i) {
        const std::string& line = file[8 + static_cast<std::size_t>(i)];
        EXPECT_EQ(line.size(), 80u) << line;
        EXPECT_EQ(line.substr(0, 12), " 1995 Jan  " + std::to_string(1 + i)) << line;
        // Each line is also on the screen, one column further left.
        EXPECT_TRUE(contains(screen, line.substr(1))) << line;
    }
    EXPECT_EQ(file[15], std::string(32, ' ') + "Times of Twilight");
    EXPECT_EQ(file[17], " Longitude:W  90 00.0         Latitude:N  40 00.0        Time Zone: UT -6");
    EXPECT_EQ(file[22], " 1995 Jan  1       6 51     17 16      6 18     17 50      5 45     18 23 ");
    // The title, the prompt and the question stay on the screen.
    for (const std::string& line : file) {
        EXPECT_EQ(line.find("Transit Times * * *"), std::string::npos);
        EXPECT_EQ(line.find("Enter object name"), std::string::npos);
        EXPECT_EQ(line.find("twilight?"), std::string::npos);
    }
    EXPECT_EQ(countOf(screen, kPauseLine), 2);  // after the output file screen and after the twilight table
}

TEST(RiseSetEndToEnd, F2AtTheQuestionGoesBackWithoutTwilightOrPause) {
    const ProgramSession s(kF6 + "SUN\n" + kF2 + kF10);
    ASSERT_EQ(s.status, 0);
    const std::vector<std::string> screen = s.screenLines();
    EXPECT_TRUE(contains(screen, kQuestion));
    EXPECT_EQ(s.screen.find("Times of Twilight"), std::string::npos);
    EXPECT_EQ(countOf(screen, kPauseLine), 0);
    EXPECT_NE(s.screen.find("Stop - Program terminated."), std::string::npos);
}

TEST(RiseSetEndToEnd, StarByCatalogEntryNumber) {
    // Entry 18 of the built-in catalog is Sirius, shown under its first name.
    const ProgramSession s(kF6 + "18\n\n" + kF10);
    ASSERT_EQ(s.status, 0);
    const std::vector<std::string> screen = s.screenLines();
    EXPECT_TRUE(contains(screen, std::string(25, ' ') + "Topocentric Ephemeris of ALP  CMA"));
    std::vector<std::string> days;
    for (const std::string& line : screen) {
        if (line.rfind("1995 Jan", 0) == 0) days.push_back(line);
    }
    ASSERT_EQ(days.size(), 5u);
    // Sirius transits about four minutes earlier each day, 33 degrees up.
    for (const std::string& line : days) EXPECT_EQ(line.substr(61, 5), "(s33)") << line;
    EXPECT_EQ(s.screen.find("twilight?"), std::string::npos);
    EXPECT_EQ(countOf(screen, kPauseLine), 1);
}

TEST(RiseSetEndToEnd, UnknownNameAndTheEarthAreAskedAgain) {
    const ProgramSession s(kF6 + "xyz\nearth\n\n" + kF10);
    ASSERT_EQ(s.status, 0);
    const std::vector<std::string> screen = s.screenLines();
    EXPECT_TRUE(contains(screen, "Name not found.  Try again."));
    EXPECT_TRUE(contains(screen, "Cannot compute rise and set times of Earth.  Try again."));
    EXPECT_EQ(s.screen.find("Topocentric Ephemeris"), std::string::npos);
    // The blank answer returns to the menu without a pause.
    EXPECT_EQ(countOf(screen, kPauseLine), 0);
    EXPECT_NE(s.screen.find("Stop - Program terminated."), std::string::npos);
}

TEST(RiseSetEndToEnd, HugeLongitudesGiveTheTableOfTheirFold) {
    // Typed on the Initial Values screen, 1e308 used to crash the table.
    const ProgramSession typed(kF1 + fKey(3) + "1e308\n" + fKey(7) + kF6 + "SUN\n\n\n" + kF10);
    EXPECT_EQ(typed.status, 0);
    EXPECT_NE(typed.screen.find("Stop - Program terminated."), std::string::npos);
    EXPECT_NE(typed.screen.find("Longitude W  64 00.0"), std::string::npos);  // 1e308 is 296 degrees east
    long days = 0;
    for (const std::string& line : typed.screenLines()) days += line.rfind("1995 Jan", 0) == 0 ? 1 : 0;
    EXPECT_EQ(days, 5);

    WorkDir dir;
    const RunResult far = runPiped(dir, "", {"report", "twilight", "--lon", "-5e304"});
    EXPECT_EQ(far.exitCode, 0) << far.err;
    EXPECT_EQ(far.err, "");
    // 725 degrees east is 5 degrees east, exactly.
    const RunResult turns = runPiped(dir, "", {"report", "twilight", "--lon", "725"});
    const RunResult five = runPiped(dir, "", {"report", "twilight", "--lon", "5"});
    EXPECT_EQ(turns.exitCode, 0);
    EXPECT_EQ(turns.out, five.out);
}

// A latitude or a zone that the Initial Values screen takes but no table
// can place: F6 and F7 refuse it with one line and the pause, and the menu
// comes back; the next values typed give their tables.
TEST(RiseSetEndToEnd, AnObserverNoTableCanPlaceIsRefusedByRiseSetAndNavigation) {
    const struct {
        std::string values;  // Initial Values keys and answers
        std::string refusal;
    } cases[] = {
        {fKey(2) + "100\n", "Latitude must lie between -90 and +90 degrees."},
        {fKey(2) + "-1e308\n", "Latitude must lie between -90 and +90 degrees."},
        {fKey(6) + "32767\n", "Time zone must lie between -24 and +24 hours."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        const bool latitude = c.refusal.rfind("Latitude", 0) == 0;
        const ProgramSession s(kF1 + c.values + fKey(7) + kF6 + "\n" + (latitude ? fKey(7) + "\n" : "") + kF1 +
                               fKey(2) + "40\n" + fKey(6) + "-6\n" + fKey(7) + kF6 + "SUN\n" + fKey(2) + kF10);
        EXPECT_EQ(s.status, 0);
        const std::vector<std::string> screen = s.screenLines();
        EXPECT_EQ(countOf(screen, c.refusal), latitude ? 2 : 1);
        EXPECT_EQ(countOf(screen, kPauseLine), latitude ? 2 : 1);
        const std::size_t table = s.screen.find("Topocentric Ephemeris of SUN");
        EXPECT_NE(table, std::string::npos);
        EXPECT_EQ(s.screen.find("Topocentric Ephemeris", table + 1), std::string::npos);
        EXPECT_NE(s.screen.find("Stop - Program terminated."), std::string::npos);
    }
}

TEST(RiseSetEndToEnd, TheFirstFullLineIsTheStartDate) {
    // Rise and set of each first day agree within a minute with a search of
    // the Swiss Ephemeris for the Sun's (or Sirius') centre at the standard
    // altitude (the table's zone time is dynamical time plus the zone).
    const std::vector<std::string> tokyo = dayLinesBothWays({"950101.0", "35.7", "139.7", "9", "2", "SUN"});
    ASSERT_EQ(tokyo.size(), 3u + 2u);  // the short line, two days, their twilight
    EXPECT_EQ(tokyo[0], " 1994 Dec 31  2449718.002047  12 02 56.9");
    EXPECT_EQ(tokyo[1], " 1995 Jan  1  2449719.002379  12 03 25.5    6 51 (118)  11 44 (s31)  16 38 (242)");
    EXPECT_EQ(tokyo[2].substr(0, 12), " 1995 Jan  2");
    EXPECT_EQ(tokyo[3].substr(0, 12), " 1995 Jan  1");  // twilight from the first day on

    const std::vector<std::string> west = dayLinesBothWays({"950201.0", "", "", "", "1", "SUN"});
    ASSERT_EQ(west.size(), 2u);
    EXPECT_EQ(west[0], " 1995 Feb  1  2449750.009424  12 13 34.2    7 09 (112)  12 14 (s33)  17 19 (248)");
    EXPECT_EQ(west[1].substr(0, 12), " 1995 Feb  1");

    const std::vector<std::string> sirius = dayLinesBothWays({"950301.0", "", "", "", "1", "SIRIUS"});
    ASSERT_EQ(sirius.size(), 1u);
    EXPECT_EQ(sirius[0], " 1995 Mar  1  2449778.339112  20 08 19.3   15 03 (112)  20 07 (s33) f 1 11 (248)");
}

TEST(RiseSetEndToEnd, AtThePolesNoTimeForAnEventNotWorkedOut) {
    // The Sun rose at the north pole on March 18 at 23 h 43 m UT and the
    // Moon set at 89 N on January 21 at 5 h 40 m UT (Swiss Ephemeris): the
    // table has no time for either, only the texts of the day.
    const std::vector<std::string> pole = dayLinesBothWays({"950318.0", "90", "0", "0", "2", "SUN"});
    ASSERT_EQ(pole.size(), 4u);
    EXPECT_EQ(pole[0].substr(43), "-- -- (---)  12 08 (s-0)  -- -- (---)");
    EXPECT_EQ(pole[1].substr(43), "** ** (***)  12 08 (s-0)  ** ** (***)");

    const std::vector<std::string> moon = dayLinesBothWays({"950121.0", "89", "0", "0", "2", "MOON"});
    ASSERT_EQ(moon.size(), 2u);
    EXPECT_EQ(moon[0].substr(43), "** ** (***)   3 24 (s 1)  -- -- (---)");
    EXPECT_EQ(moon[1].substr(43), "-- -- (---)   4 12 (s--)  -- -- (---)");
}

}  // namespace
}  // namespace skyledger::e2e
