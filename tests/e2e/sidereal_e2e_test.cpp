// The Sidereal Time screen (F5) through the program itself: keys and lines
// on a pipe, the table on standard output and in the output file.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace skyledger::e2e {
namespace {

const std::string kOpenReport = kF2 + "report.txt\n\n";
const std::string kTitle = "* * Sidereal Times for Longitude W  90 00.0 * *";

std::string setValue(const std::string& fieldKey, const std::string& value) {
    return kF1 + fieldKey + value + "\n" + kF7;
}

TEST(SiderealEndToEnd, BuiltInSettingsToScreenAndFile) {
    const ProgramSession s(kOpenReport + kF5 + "\n" + kF10);
    ASSERT_EQ(s.status, 0);
    const std::vector<std::string> file = s.fileLines();
    ASSERT_EQ(file.size(), 5u + 5u);
    EXPECT_EQ(file[0], std::string(17, ' ') + kTitle);
    EXPECT_EQ(file[1], " ");
    EXPECT_EQ(file[2], std::string(40, ' ') + "Greenwich Sidereal Times  Local Apparent");
    EXPECT_EQ(file[4], "  Julian Date   Year Mon Da  h  m  s   h  m  s       h  m  s        h  m  s");
    for (std::size_t i = 5; i < 10; ++i) {
        const std::string& line = file[i];
        ASSERT_EQ(line.size(), 80u) << line;
        EXPECT_EQ(line.substr(0, 36),
                  " " + std::to_string(2449718 + i - 5) + ".50000  1995 Jan  " + std::to_string(i - 4) + "  0 00 00");
        // Local apparent time 90 degrees west: six hours before Greenwich.
        EXPECT_EQ(line.substr(69), line.substr(40, 11)) << line;
    }
    EXPECT_EQ(file[5].substr(37, 13), "  6 40 42.915");
    EXPECT_EQ(file[5].substr(52, 12), " 6 40 42.169");
    EXPECT_EQ(file[5].substr(66, 3), "  0");

    // Seventeen empty lines before the title on the screen, none in the file.
    const std::vector<std::string> screen = s.screenLines();
    const auto title = std::find(screen.begin(), screen.end(), std::string(16, ' ') + kTitle);
    ASSERT_NE(title, screen.end());
    ASSERT_GE(title - screen.begin(), 17);
    for (int i = 1; i <= 17; ++i) EXPECT_EQ(*(title - i), "") << i;
    for (std::size_t i = 1; i < 10; ++i) EXPECT_EQ(" " + *(title + static_cast<long>(i)), file[i]);
}

TEST(SiderealEndToEnd, LongitudeOf270IsShownAsWest90AndKept) {
    const ProgramSession s(setValue(kF3, "270") + kF5 + "\n" + kF1 + kF7 + kF10);
    ASSERT_EQ(s.status, 0);
    const std::vector<std::string> screen = s.screenLines();
    EXPECT_NE(std::find(screen.begin(), screen.end(), std::string(16, ' ') + kTitle), screen.end());
    // The Initial Values box after the table shows the folded setting.
    const std::size_t table = s.screen.find(kTitle);
    ASSERT_NE(table, std::string::npos);
    const std::size_t row = s.screen.find("F3 Longitude", table);
    ASSERT_NE(row, std::string::npos);
    EXPECT_NE(s.screen.substr(row, 40).find("-90.00"), std::string::npos) << s.screen.substr(row, 40);
    EXPECT_NE(s.screen.find("+270.00"), std::string::npos);
}

TEST(SiderealEndToEnd, JulianStartWithQuarterDayIntervalGivesFourLinesADay) {
    const ProgramSession s(kOpenReport + setValue(kF1, "2449718.5") + setValue(kF4, "0.25") + setValue(kF5, "9") + kF5 +
                           "\n" + kF10);
    ASSERT_EQ(s.status, 0);
    const std::vector<std::string> file = s.fileLines();
    ASSERT_EQ(file.size(), 5u + 9u);
    const char* times[] = {" 2449718.50000  1995 Jan  1  0 00 00", " 2449718.75000  1995 Jan  1  6 00 00",
                           " 2449719.00000  1995 Jan  1 12 00 00", " 2449719.25000  1995 Jan  1 18 00 00",
                           " 2449719.50000  1995 Jan  2  0 00 00", " 2449719.75000  1995 Jan  2  6 00 00",
                           " 2449720.00000  1995 Jan  2 12 00 00", " 2449720.25000  1995 Jan  2 18 00 00",
                           " 2449720.50000  1995 Jan  3  0 00 00"};
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(file[5 + i].substr(0, 36), times[i]);
}

TEST(SiderealEndToEnd, IntervalsBackAndHourlyMidnights) {
    struct Case {
        const char* interval;
        const char* lines;
        std::size_t line;
        const char* start;  // the first 36 columns of that line in the file
    };
    const Case cases[] = {
        // A negative interval steps back whatever its form.
        {"-1", "3", 2, " 2449716.50000  1994 Dec 30  0 00 00"},
        {"-0.01", "2", 1, " 2449718.45833  1994 Dec 31 23 00 00"},
        // An hourly table reaches the next midnight as 0h of January 2.
        {"0.01", "25", 24, " 2449719.50000  1995 Jan  2  0 00 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        const ProgramSession typed(kOpenReport + setValue(kF4, c.interval) + setValue(kF5, c.lines) + kF5 + "\n" +
                                   kF10);
        ASSERT_EQ(typed.status, 0);
        const std::vector<std::string> file = typed.fileLines();
        ASSERT_EQ(file.size(), 5u + static_cast<std::size_t>(std::stoi(c.lines)));
        EXPECT_EQ(file[5 + c.line].substr(0, 36), c.start);

        WorkDir dir;
        const RunResult batch =
            runPiped(dir, "", {"report", "sidereal", "--interval", c.interval, "--lines", c.lines, "--crlf"});
        EXPECT_EQ(batch.exitCode, 0) << batch.err;
        EXPECT_EQ(crlfLines(batch.out), file);
    }
}

// Sidereal time needs no ephemeris, but a date outside the years 0 to 9999
// ends the table: typed on the screen and given to `skyledger report`, the
// same lines before it, then the note (status 1 for the report).
TEST(SiderealEndToEnd, ATableEndsAtItsFirstDateOutsideTheYears0To9999) {
    const ProgramSession typed(kOpenReport + setValue(kF1, "2449718.5") + setValue(kF4, "1e6") + kF5 + "\n" + kF10);
    ASSERT_EQ(typed.status, 0);
    const std::vector<std::string> file = typed.fileLines();
    ASSERT_EQ(file.size(), 5u + 3u);
    EXPECT_EQ(file[7].substr(0, 36), " 4449718.50000  7470 Oct 25  0 00 00");
    const std::vector<std::string> screen = typed.screenLines();
    const auto note = std::find(screen.begin(), screen.end(), "Julian Date outside the years 0 to 9999.");
    ASSERT_NE(note, screen.end());
    EXPECT_EQ(" " + *(note - 1), file.back());

    WorkDir dir;
    const RunResult batch =
        runPiped(dir, "", {"report", "sidereal", "--start", "2449718.5", "--interval", "1e6", "--crlf"});
    EXPECT_EQ(batch.exitCode, 1);
    EXPECT_EQ(crlfLines(batch.out), file);
    EXPECT_EQ(batch.err, "skyledger: report sidereal: Julian Date outside the years 0 to 9999.\n");

    // 1e308 typed as the start: the headings, the note, no line of zeros.
    const ProgramSession huge(kOpenReport + setValue(kF1, "1e308") + kF5 + "\n" + kF10);
    ASSERT_EQ(huge.status, 0);
    EXPECT_EQ(huge.fileLines().size(), 5u);
    EXPECT_NE(huge.screen.find("Julian Date outside the years 0 to 9999."), std::string::npos);
    EXPECT_EQ(huge.screen.find("     0      0  0 00 00"), std::string::npos);
}

}  // namespace
}  // namespace skyledger::e2e
