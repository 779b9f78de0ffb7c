/*
 * Checks the sidereal time table at two levels: the figures and record layout of a single line,
 * and the whole screen as a user meets it. The line tests compute a SiderealLine for a Julian date
 * and longitude, turn it into a record and cut that record by column to compare its texts with the
 * computed hours. The screen tests change the settings in a ProgramState, queue the answer to the
 * pause, run the screen and then read back the records the scripted console kept. Input has to be
 * queued before the run. Tests that loop over cases build their own console and state, so no
 * settings or records pass from one case to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "reports/screen_fixture.h"
#include "reports/sidereal/compute.h"
#include "reports/sidereal/layout.h"
#include "reports/sidereal/screen.h"
#include "reports/text_values.h"
#include "shell/program_state.h"
#include "support/scripted_console.h"

namespace skyledger {
namespace {

using testing::columns;
using testing::sexagesimalValue;

// The three time texts of a line as its record shows them: Greenwich
// apparent, Greenwich mean, local apparent.
struct TimeTexts {
    std::string gast, gmst, last;
};
// Goes through the printed record, so a wrong column or a wrong rounding shows up here as well as
// a wrong time. The mean time field is 13 columns wide, the two apparent ones 14; the skipped
// columns 52 and 66 are the blanks between them.
TimeTexts timeTexts(const SiderealLine& line) {
    const std::string r = siderealLineRecord(line).bytes();
    return {columns(r, 38, 51), columns(r, 53, 65), columns(r, 67, 80)};
}

// The screen also leaves its state at full precision, so lines computed directly in these tests
// are made at the same level.
ReductionContext fullPrecision() {
    ReductionContext ctx;
    ctx.precisionLevel = PrecisionLevel::full;
    return ctx;
}

TEST(SiderealLine, ReferenceTimesOn1995January1) {
    const ReductionContext ctx = fullPrecision();
    SiderealLine line;
    // Julian dates change at noon, so the half marks midnight: 2449718.5 is 0h of January 1. West
    // longitudes are negative.
    computeSiderealLine(ctx, 2449718.5, -90.0, line);
    EXPECT_EQ(line.year, 1995);
    EXPECT_EQ(line.monthName, "Jan");
    EXPECT_EQ(line.day, 1);
    EXPECT_EQ(line.timeText, "  0 00 00");
    const TimeTexts texts = timeTexts(line);
    // The widths are settled first because substr(6) below throws on a text shorter than six
    // characters, and columns() gives an empty text for a record that is too short.
    ASSERT_EQ(texts.gmst.size(), 13u);
    ASSERT_EQ(texts.gast.size(), 14u);
    ASSERT_EQ(texts.last.size(), 14u);
    // Mean 6h 40m 42.169s, apparent 6h 40m 42.915s.
    EXPECT_NEAR(line.greenwichMean, 6.0 + 40.0 / 60.0 + 42.169 / 3600.0, 0.0006 / 3600.0);
    // The references have three decimals of a second, so they may be off by 0.0005 s from rounding
    // alone; the tolerance is slightly wider and is divided by 3600 because the values are in
    // hours.
    EXPECT_NEAR(line.greenwichApparent, 6.0 + 40.0 / 60.0 + 42.915 / 3600.0, 0.0006 / 3600.0);
    EXPECT_NEAR(sexagesimalValue(texts.gmst), 6.0 + 40.0 / 60.0 + 42.169 / 3600.0, 0.0006 / 3600.0);
    EXPECT_NEAR(sexagesimalValue(texts.gast), 6.0 + 40.0 / 60.0 + 42.915 / 3600.0, 0.0006 / 3600.0);
    // West 90 degrees is six hours earlier.
    EXPECT_EQ(texts.last.substr(0, 6), "  0 40");
    // Ninety degrees at 15 degrees an hour is exactly six hours, so only the hour may differ: 6 40
    // becomes 0 40 and the seconds must agree to the last printed digit.
    EXPECT_EQ(texts.last.substr(6), texts.gast.substr(6));
}

TEST(SiderealLine, LocalTimeFoldsIntoOneDay) {
    const ReductionContext ctx = fullPrecision();
    SiderealLine line;
    // 6h 40m apparent minus 7h (105 W) is 23h 40m, never negative.
    computeSiderealLine(ctx, 2449718.5, -105.0, line);
    EXPECT_EQ(timeTexts(line).last.substr(0, 6), " 23 40");
    // East 150 degrees: 6h 40m + 10h.
    computeSiderealLine(ctx, 2449718.5, 150.0, line);
    EXPECT_EQ(timeTexts(line).last.substr(0, 6), " 16 40");
}

TEST(SiderealLine, RecordFillsEightyColumnsAtTheirPlaces) {
    const ReductionContext ctx = fullPrecision();
    SiderealLine line;
    // A quarter of a day after midnight, so the time columns must read 6 00 00.
    computeSiderealLine(ctx, 2449718.75, -90.0, line);
    const std::string r = siderealLineRecord(line).bytes();
    ASSERT_EQ(r.size(), 80u);
    EXPECT_EQ(columns(r, 1, 14), " 2449718.75000");
    EXPECT_EQ(columns(r, 15, 27), "  1995 Jan  1");
    EXPECT_EQ(columns(r, 28, 36), "  6 00 00");
    EXPECT_EQ(columns(r, 37, 37), " ");
    // Here the text is compared with the value it was printed from, so only the rounding of the
    // print is allowed for: a little over half a unit in the fourth decimal of a second.
    EXPECT_NEAR(sexagesimalValue(columns(r, 38, 51)), line.greenwichApparent, 0.00006 / 3600.0);
    EXPECT_EQ(columns(r, 52, 52), " ");
    EXPECT_NEAR(sexagesimalValue(columns(r, 53, 65)), line.greenwichMean, 0.00006 / 3600.0);
    EXPECT_EQ(columns(r, 66, 66), " ");
    EXPECT_NEAR(sexagesimalValue(columns(r, 67, 80)), line.localApparent, 0.00006 / 3600.0);
}

// Seventeen blanks and the 47 characters of the title, ten of them the longitude text, end at
// column 64.
TEST(SiderealTitle, SpansColumns18To64) {
    const std::string r = siderealTitleRecord("W  90 00.0").bytes();
    EXPECT_EQ(r, std::string(17, ' ') + "* * Sidereal Times for Longitude W  90 00.0 * *");
    EXPECT_EQ(r.size(), 64u);
}

class SiderealScreen : public skyledger::testing::ReportScreenTest {
protected:
    // Picks the day lines out of the fixture's records by their full width and a Julian date
    // beginning with 2. Headings do not match, but neither would dates below 2000000 or from
    // 3000000 on, so tests that reach those need another filter.
    std::vector<std::string> tableLines() const {
        std::vector<std::string> lines;
        for (const std::string& r : records()) {
            if (r.size() == 80 && r.compare(0, 2, " 2") == 0) lines.push_back(r);
        }
        return lines;
    }
};

TEST_F(SiderealScreen, BuiltInSettingsGiveFiveDailyLines) {
    // The blank line answers the pause, the only input the screen asks for; the check for pending
    // inputs at the end confirms that it was read.
    console.line("");
    runSiderealScreen(state);

    const int title = indexOf("* * Sidereal Times for Longitude W  90 00.0 * *");
    // Seventeen empty lines precede the title, and the loop below counts back over them; a smaller
    // index would go negative and wrap in the cast.
    ASSERT_GE(title, 17);
    const std::vector<std::string> all = records();
    for (int i = title - 17; i < title; ++i) EXPECT_EQ(all[static_cast<std::size_t>(i)], "") << i;
    EXPECT_EQ(all[static_cast<std::size_t>(title + 1)], " ");
    EXPECT_EQ(all[static_cast<std::size_t>(title + 2)],
              std::string(40, ' ') + "Greenwich Sidereal Times" + std::string(2, ' ') + "Local Apparent");
    EXPECT_EQ(all[static_cast<std::size_t>(title + 3)], std::string(12, ' ') + "Date" + std::string(14, ' ') + "Time" +
                                                            std::string(7, ' ') + "Apparent" + std::string(6, ' ') +
                                                            "Mean" + std::string(8, ' ') + "Sidereal Time");
    EXPECT_EQ(all[static_cast<std::size_t>(title + 4)],
              "  Julian Date   Year Mon Da  h  m  s   h  m  s       h  m  s        h  m  s");

    const std::vector<std::string> lines = tableLines();
    ASSERT_EQ(lines.size(), 5u);
    const char* dates[] = {" 2449718.50000  1995 Jan  1  0 00 00", " 2449719.50000  1995 Jan  2  0 00 00",
                           " 2449720.50000  1995 Jan  3  0 00 00", " 2449721.50000  1995 Jan  4  0 00 00",
                           " 2449722.50000  1995 Jan  5  0 00 00"};
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].substr(0, 36), dates[i]);
    EXPECT_NE(indexOf("Pause - Please enter a blank line"), -1);
    EXPECT_EQ(state.core.precisionLevel, PrecisionLevel::full);
    EXPECT_EQ(console.pendingInputs(), 0u);
}

TEST_F(SiderealScreen, LongitudeIsFoldedInTheSettings) {
    // 270 degrees east is 270 - 360 = -90, that is 90 west. The folded value is written back to
    // the settings, not just used for the title.
    state.settings.longitude = 270.0;
    state.settings.lineCount = 1;
    console.line("");
    runSiderealScreen(state);
    EXPECT_NE(indexOf("Longitude W  90 00.0 * *"), -1);
    EXPECT_DOUBLE_EQ(state.settings.longitude, -90.0);
}

TEST_F(SiderealScreen, JulianStartWithQuarterDayIntervalGivesFourLinesADay) {
    state.settings.startDate = 2449718.5;
    // After a Julian start date the interval is a plain fraction of a day, so 0.25 is six hours.
    // After a packed start such as 950101 the decimals are read as hhmmss instead.
    state.settings.interval = 0.25;
    state.settings.lineCount = 5;
    console.line("");
    runSiderealScreen(state);
    const std::vector<std::string> lines = tableLines();
    ASSERT_EQ(lines.size(), 5u);
    const char* starts[] = {" 2449718.50000  1995 Jan  1  0 00 00", " 2449718.75000  1995 Jan  1  6 00 00",
                            " 2449719.00000  1995 Jan  1 12 00 00", " 2449719.25000  1995 Jan  1 18 00 00",
                            " 2449719.50000  1995 Jan  2  0 00 00"};
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].substr(0, 36), starts[i]);
}

TEST_F(SiderealScreen, IntervalsBackAndMidnightsOfHourlyTables) {
    // The start stays at its built-in packed date, so the decimals are hhmmss: -0.01 is one hour
    // back, and -1.12 is one day and twelve hours back, 2449718.5 - 1.5 = 2449717.0.
    struct Case {
        double interval;
        int lines;
        std::size_t line;   // the line looked at
        const char* start;  // its first 36 columns
    };
    const Case cases[] = {
        // A negative interval steps back, in whole days as in hhmmss.
        {-1.0, 3, 1, " 2449717.50000  1994 Dec 31  0 00 00"},
        {-1.0, 3, 2, " 2449716.50000  1994 Dec 30  0 00 00"},
        {-0.01, 2, 1, " 2449718.45833  1994 Dec 31 23 00 00"},
        {-1.12, 2, 1, " 2449717.00000  1994 Dec 30 12 00 00"},
        // Twenty-four steps of an hour reach the next midnight a little
        // early: it is 0h of January 2, not 24h of January 1.
        {0.01, 25, 24, " 2449719.50000  1995 Jan  2  0 00 00"},
        {0.01, 49, 48, " 2449720.50000  1995 Jan  3  0 00 00"},
    };
    for (const Case& c : cases) {
        ScriptedConsole console;
        ProgramState s{console};
        s.settings.interval = c.interval;
        s.settings.lineCount = static_cast<std::int16_t>(c.lines);
        console.line("");
        runSiderealScreen(s);
        std::vector<std::string> lines;
        for (const std::string& r : console.records()) {
            // The same filter as tableLines(), which reads only the fixture's console and not the
            // one made for this case.
            if (r.size() == 80 && r.compare(0, 2, " 2") == 0) lines.push_back(r);
        }
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.lines)) << c.interval;
        EXPECT_EQ(lines[c.line].substr(0, 36), c.start) << c.interval;
    }
}

// Sidereal time needs no ephemeris, but its dates must be dates the table
// can write: a line of a date outside the years 0 to 9999 is not made, and
// the table ends there with its note, before the pause.
TEST_F(SiderealScreen, ATableEndsAtItsFirstDateOutsideTheYears0To9999) {
    struct Case {
        double start;
        double interval;
        std::int16_t lines;
        // Empty where no line is made, and also for the longest table, which is checked by its
        // count and last line instead.
        std::vector<std::string> dates;  // columns 1 to 36 of the lines made
    };
    const std::vector<Case> cases = {
        {1e308, 1.0, 5, {}},
        {5.0, 1.0, 5, {}},  // a day count: five days after Julian date 0
        {2449718.5,
         1e6,
         5,
         {" 2449718.50000  1995 Jan  1  0 00 00", " 3449718.50000  4732 Nov 28  0 00 00",
          " 4449718.50000  7470 Oct 25  0 00 00"}},
        {2449718.5, -1e6, 5, {" 2449718.50000  1995 Jan  1  0 00 00"}},
        {5373483.5, 0.5, 5, {" 5373483.50000  9999 Dec 31  0 00 00", " 5373484.00000  9999 Dec 31 12 00 00"}},
        {1721060.0, -0.5, 5, {" 1721060.00000     0 Jan  1 12 00 00", " 1721059.50000     0 Jan  1  0 00 00"}},
        // The longest step the screen reads after a packed start, 999 days,
        // over the most lines: 2927 of them, up to 9998 February 8.
        {950101.0, 999.0, 32767, {}},
    };
    for (const Case& c : cases) {
        char trace[64];
        // The %g forms keep 1e308 short; std::to_string would write out all of its digits.
        std::snprintf(trace, sizeof trace, "start %.9g, interval %g", c.start, c.interval);
        SCOPED_TRACE(trace);
        ScriptedConsole typed;
        ProgramState s{typed};
        s.settings.startDate = c.start;
        s.settings.interval = c.interval;
        s.settings.lineCount = c.lines;
        typed.line("");
        runSiderealScreen(s);
        std::vector<std::string> lines;
        const std::vector<std::string> all = typed.records();
        for (const std::string& r : all) {
            // Any leading digit counts here, as these dates run from 1721059.5 to beyond 5000000.
            // The width test comes first, so r[1] exists, and the cast is needed because isdigit
            // is undefined for negative char values.
            if (r.size() == 80 && std::isdigit(static_cast<unsigned char>(r[1]))) lines.push_back(r);
        }
        const auto note = std::find(all.begin(), all.end(), " Julian Date outside the years 0 to 9999.");
        ASSERT_NE(note, all.end());
        EXPECT_EQ(std::count(all.begin(), all.end(), *note), 1);
        EXPECT_NE((note + 1)->find("Pause - Please enter"), std::string::npos);
        // From 2449718.5 the step of 999 days fits 2926 times before year 10000 begins at
        // 5373484.5, which with the first line makes 2927; the last is 2449718.5 + 2926 * 999 =
        // 5372792.5. The loop then moves on, since the empty date list would not match.
        if (c.lines == 32767) {
            ASSERT_EQ(lines.size(), 2927u);
            EXPECT_EQ(lines.back().substr(0, 27), " 5372792.50000  9998 Feb  8");
            continue;
        }
        ASSERT_EQ(lines.size(), c.dates.size());
        for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].substr(0, 36), c.dates[i]);
        EXPECT_EQ(typed.pendingInputs(), 0u);
    }
}

// Zero and negative counts both still show the headings and the pause, but no line for the start
// date.
TEST_F(SiderealScreen, NoLinesForACountBelowOne) {
    for (std::int16_t count : {std::int16_t{0}, std::int16_t{-3}}) {
        ScriptedConsole quiet;
        ProgramState s{quiet};
        s.settings.lineCount = count;
        quiet.line("");
        runSiderealScreen(s);
        const std::string transcript = quiet.transcript();
        EXPECT_NE(transcript.find("Julian Date   Year"), std::string::npos);
        EXPECT_EQ(transcript.find(" 2449718.50000"), std::string::npos);
        EXPECT_NE(transcript.find("Pause - Please enter a blank line"), std::string::npos);
    }
}

TEST_F(SiderealScreen, FileGetsTitleWithoutLeadingEmptyLines) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sidereal_screen_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "REPORT.TXT";
    std::filesystem::remove(file);
    ASSERT_EQ(state.output.open(file.string()), "");
    // The test opens the output directly, so it sets the flag kept beside it by hand.
    state.run.outputOpen = true;
    state.settings.lineCount = 2;
    console.line("");
    runSiderealScreen(state);
    // Closed before reading, so that everything written has reached the file.
    state.output.close();

    bool complete = false;
    const std::vector<std::string> lines = testing::fileLines(file, &complete);
    EXPECT_TRUE(complete) << "every line ends with CR LF";
    // The title, a blank record, three heading lines and two days. The empty lines that push the
    // title down on the screen are not in the file.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], std::string(17, ' ') + "* * Sidereal Times for Longitude W  90 00.0 * *");
    EXPECT_EQ(lines[1], " ");
    // find() counts from 0, so 40 means column 41.
    EXPECT_EQ(lines[2].find("Greenwich Sidereal Times"), 40u);
    EXPECT_EQ(lines[4].find("Julian Date"), 2u);
    EXPECT_EQ(lines[5].size(), 80u);
    EXPECT_EQ(lines[5].substr(0, 14), " 2449718.50000");
    EXPECT_EQ(lines[6].substr(0, 14), " 2449719.50000");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace skyledger
