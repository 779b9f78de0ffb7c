// Editions of other years through the program itself: --year on the command
// line of a report and of the interactive almanac, the ends of an edition's
// span, and the years that have no edition.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "reports/text_values.h"

namespace skyledger::e2e {
namespace {

using skyledger::testing::columns;
using skyledger::testing::sexagesimalValue;

std::vector<std::string> dataLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        if (l.size() > 36 && l.compare(0, 3, " 24") == 0) out.push_back(l);
    }
    return out;
}

// The apparent places of Mars from 2027 January 1, one a day, agree with an
// independent ephemeris: the Swiss Ephemeris 2.10 (Moshier's analytical
// theory, apparent place of date), good to about 0.1 second of arc.
TEST(EditionEndToEnd, MarsIn2027AgreesWithAnIndependentEphemeris) {
    WorkDir dir;
    const RunResult batch = runPiped(
        dir, "",
        {"report", "apparent", "--year", "2027", "--object", "MARS", "--start", "270101.0", "--lines", "5", "--crlf"});
    ASSERT_EQ(batch.exitCode, 0) << batch.err;
    const std::vector<std::string> lines = dataLines(crlfLines(batch.out));
    ASSERT_EQ(lines.size(), 5u);
    struct Reference {
        double ra;   // hours
        double dec;  // degrees
    };
    const Reference references[] = {
        {10 + 50 / 60.0 + 40.620 / 3600.0, 10 + 53 / 60.0 + 49.87 / 3600.0},
        {10 + 51 / 60.0 + 8.383 / 3600.0, 10 + 53 / 60.0 + 16.33 / 3600.0},
        {10 + 51 / 60.0 + 33.606 / 3600.0, 10 + 52 / 60.0 + 58.65 / 3600.0},
        {10 + 51 / 60.0 + 56.245 / 3600.0, 10 + 52 / 60.0 + 57.06 / 3600.0},
        {10 + 52 / 60.0 + 16.255 / 3600.0, 10 + 53 / 60.0 + 11.78 / 3600.0},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_EQ(columns(lines[i], 1, 27),
                  " " + std::to_string(2461406 + i) + ".50000  2027 Jan  " + std::to_string(i + 1));
        EXPECT_NEAR(sexagesimalValue(columns(lines[i], 38, 51)), references[i].ra, 0.01 / 3600.0);
        EXPECT_NEAR(sexagesimalValue(columns(lines[i], 53, 66)), references[i].dec, 0.2 / 3600.0);
    }

    // The interactive almanac of the same year: its title names the year,
    // and the same table through the menu is the report line for line.
    const std::string keys = kF1 + kF1 + scriptLine("270101.0") + kF7 + kF2 + scriptLine("REPORT.TXT") +
                             scriptLine("") + kF3 + kF1 + scriptLine("MARS") + scriptLine("") + kF10;
    const RunResult interactive = runPiped(dir, keys, {"--year", "2027"});
    ASSERT_EQ(interactive.exitCode, 0) << interactive.err;
    EXPECT_NE(interactive.out.find("║   Skyledger for the year 2027    ║"), std::string::npos);
    EXPECT_NE(interactive.out.find("          Version 2.20.27           "), std::string::npos);
    EXPECT_EQ(interactive.out.find("1995"), std::string::npos);
    EXPECT_EQ(crlfLines(dir.read("REPORT.TXT")), crlfLines(batch.out));
}

// Without a typed start date an edition starts on January 1 of its year
// (2000's as a Julian date, since 000101 would be a day count), the
// two-digit years are read in its own window, and its span ends where the
// next edition's has long begun.
TEST(EditionEndToEnd, StartDateWindowAndTheEndsOfTheSpan) {
    struct Case {
        std::string year;
        std::string start;  // empty: the built-in one
        int exitCode;
        std::string shown;  // in the configuration's title, or the message on standard error
    };
    const Case cases[] = {
        {"1960", "", 0, "Geocentric Configurations for 1960 Jan  1"},
        {"2000", "", 0, "Geocentric Configurations for 2000 Jan  1"},
        {"2059", "", 0, "Geocentric Configurations for 2059 Jan  1"},
        {"2026", "270118.0", 0, "Geocentric Configurations for 2027 Jan 18"},
        {"2026", "270120.0", 1, "Julian Date after last allowed date."},
        {"2027", "261216.0", 0, "Geocentric Configurations for 2026 Dec 16"},
        {"2027", "261214.0", 1, "Julian Date before first allowed date."},
        // 95 is 1995 in the window of 2027 (1982 to 2081), 14 is 2014 in
        // that of 1960 (1915 to 2014): both outside the edition's span.
        {"2027", "950101.0", 1, "Julian Date before first allowed date."},
        {"1960", "141231.0", 1, "Julian Date after last allowed date."},
    };
    WorkDir dir;
    for (const Case& c : cases) {
        std::vector<std::string> args = {"report", "configuration", "--year", c.year, "--lines", "1"};
        if (!c.start.empty()) args.insert(args.end(), {"--start", c.start});
        SCOPED_TRACE(c.year + " " + c.start);
        const RunResult r = runPiped(dir, "", args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE((c.exitCode == 0 ? r.out : r.err).find(c.shown), std::string::npos) << r.out << r.err;
    }
}

TEST(EditionEndToEnd, YearsWithoutAnEditionAreUsageErrors) {
    WorkDir dir;
    for (const std::string year : {"1959", "2060", "27", "2027.0", "MMXX"}) {
        SCOPED_TRACE(year);
        const RunResult batch = runPiped(dir, "", {"report", "sidereal", "--year", year});
        EXPECT_EQ(batch.exitCode, 2);
        EXPECT_EQ(batch.err, "skyledger: option --year: '" + year + "' is not a year of the almanac (1960 to 2059)\n");
        EXPECT_EQ(batch.out, "");
        const RunResult interactive = runPiped(dir, kF10, {"--year=" + year});
        EXPECT_EQ(interactive.exitCode, 2);
        EXPECT_NE(interactive.err.find("(1960 to 2059)"), std::string::npos) << interactive.err;
        EXPECT_EQ(interactive.out, "");
    }
    EXPECT_EQ(runPiped(dir, kF10, {"--year"}).exitCode, 2);
}

// --year 1995 is the program without the option, on every screen.
TEST(EditionEndToEnd, The1995EditionIsTheDefault) {
    WorkDir dir;
    dir.copyFromSource("data/STAR1.CAT");
    const std::string keys = kF3 + kF1 + scriptLine("MOON") + scriptLine("") + kF4 + scriptLine("MARS") +
                             scriptLine("I") + scriptLine("") + kF5 + scriptLine("") + kF6 + scriptLine("SUN") + kF1 +
                             scriptLine("") + kF7 + scriptLine("ALL") + scriptLine("") + kF8 + scriptLine("") + kF10;
    const RunResult plain = runPiped(dir, keys);
    const RunResult chosen = runPiped(dir, keys, {"--year", "1995"});
    ASSERT_EQ(plain.exitCode, 0);
    EXPECT_EQ(chosen.exitCode, 0);
    EXPECT_EQ(chosen.out, plain.out);
}

}  // namespace
}  // namespace skyledger::e2e
