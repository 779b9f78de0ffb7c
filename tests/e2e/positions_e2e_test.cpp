// The Positions screen (F3) through the program itself: keys and lines on a
// pipe, the tables on standard output and in the output file.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "reports/text_values.h"

namespace skyledger::e2e {
namespace {

using skyledger::testing::sexagesimalValue;

const std::string kOpenReport = kF2 + "report.txt\n\n";
const std::string kDegreeUtf8 = "\xC2\xB0";

// The Initial Values screen: one field (its key) set to a typed value.
std::string setValue(const std::string& fieldKey, const std::string& value) {
    return kF1 + fieldKey + value + "\n" + kF7;
}

// A Positions table: sub-menu key, object name, then the closing pause.
std::string table(const std::string& key, const std::string& name) { return kF3 + key + name + "\n\n"; }

// The file's table lines (those that begin with a Julian date).
std::vector<std::string> dataLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        if (l.size() > 36 && l.compare(0, 3, " 24") == 0) out.push_back(l);
    }
    return out;
}

TEST(PositionsEndToEnd, EarthHeliocentricAndJupiterBarycentric) {
    const ProgramSession s(kOpenReport + table(kF3, "EARTH") + table(kF4, "JUPITER") + kF10);
    ASSERT_EQ(s.status, 0);
    const std::vector<std::string> file = s.fileLines();
    ASSERT_EQ(file.size(), 2u * (3u + 5u));

    EXPECT_EQ(file[0], std::string(22, ' ') + "Heliocentric Coordinates of EARTH   ");
    EXPECT_EQ(file[1], std::string(12, ' ') + "Date" + std::string(14, ' ') + "Time" + std::string(8, ' ') + "Long" +
                           std::string(12, ' ') + "Lat" + std::string(9, ' ') + "Dist");
    EXPECT_EQ(file[2], "  Julian Date    Year Mon Da  h  m  s     " + kDegreeUtf8 + "  '  \"        " + kDegreeUtf8 +
                           "  '  \"       AU");
    EXPECT_EQ(file[3], " 2449718.50000  1995 Jan  1  0 00 00    100 05 29.7   -  0 00 00.8   0.9833250");
    for (std::size_t i = 3; i < 8; ++i) {
        EXPECT_EQ(file[i].substr(0, 27),
                  " " + std::to_string(2449718 + i - 3) + ".50000  1995 Jan  " + std::to_string(i - 2));
    }

    EXPECT_EQ(file[8], std::string(22, ' ') + "Barycentric Coordinates of JUPITER ");
    EXPECT_EQ(file[10], "  Julian Date   Year Mon Da  h  m  s         AU            AU            AU");
    EXPECT_EQ(file[11], " 2449718.50000  1995 Jan  1  0 00 00    -2.7932671    -4.2449097    -1.7514862");

    // The screen shows the same records one column further left.
    const std::vector<std::string> screen = s.screenLines();
    const auto title = std::find(screen.begin(), screen.end(), file[0].substr(1));
    ASSERT_NE(title, screen.end());
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(" " + *(title + static_cast<long>(i)), file[i]);
    EXPECT_EQ(*(title + 8), kPauseLine);
}

TEST(PositionsEndToEnd, ApparentPlacesOfTheReferenceFigures) {
    struct Expected {
        const char* name;
        double ra, dec, distance;  // hours, degrees, AU
    };
    auto hms = [](double h, double m, double sec) { return h + m / 60.0 + sec / 3600.0; };
    const Expected expected[] = {{"SUN", hms(18, 43, 54.07), -hms(23, 3, 14.6), 0.9833250},
                                 {"MOON", hms(18, 15, 53.45), -hms(19, 27, 13.6), 0.0024159},
                                 {"JUPITER", hms(16, 11, 41.56), -hms(20, 20, 2.5), 6.1524102},
                                 {"MARS", hms(11, 20, 24.81), hms(5, 3, 59.4), 1.6579415}};
    std::string script = kOpenReport;
    for (int i = 0; i < 3; ++i) script += table(kF1, expected[i].name);
    script += setValue(kF1, "2449900.5") + table(kF1, "MARS") + kF10;

    const ProgramSession s(script);
    ASSERT_EQ(s.status, 0);
    const std::vector<std::string> file = s.fileLines();
    const std::vector<std::string> lines = dataLines(file);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(file[0], std::string(27, ' ') + "Apparent Places of SUN     ");
    EXPECT_EQ(file[2], "  Julian Date   Year Mon Da  h  m  s    h  m  s         " + kDegreeUtf8 + "  '  \"        AU");
    for (int i = 0; i < 4; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(5 * i)];
        SCOPED_TRACE(expected[i].name + std::string(": ") + line);
        ASSERT_EQ(line.size(), 78u);
        EXPECT_EQ(line.substr(0, 14), i < 3 ? " 2449718.50000" : " 2449900.50000");
        EXPECT_NEAR(sexagesimalValue(line.substr(37, 14)), expected[i].ra, 0.0051 / 3600.0);
        EXPECT_NEAR(sexagesimalValue(line.substr(52, 14)), expected[i].dec, 0.051 / 3600.0);
        EXPECT_NEAR(std::stod(line.substr(66)), expected[i].distance, 0.6e-7);
    }
    EXPECT_EQ(lines[15].substr(0, 27), " 2449900.50000  1995 Jul  2");
}

TEST(PositionsEndToEnd, RefusalsAndUnknownNames) {
    const ProgramSession s(kF3 + kF1 + "EARTH\n\n" + kF3 + "SUN\n\n" + kF4 + "SIRIUS\n\n" + kF2 + "NOSUCH\n\n\n" + kF5 +
                           kF10);
    ASSERT_EQ(s.status, 0);
    const std::vector<std::string> screen = s.screenLines();
    std::vector<std::string> messages;
    for (const std::string& line : screen) {
        if (line == "Impossible coordinate request!  Try again." ||
            line == "Choice is for solar system objects only." || line == "Name not found.  Try again.") {
            messages.push_back(line);
        }
    }
    const std::vector<std::string> wanted = {"Impossible coordinate request!  Try again.",
                                             "Impossible coordinate request!  Try again.",
                                             "Choice is for solar system objects only.", "Name not found.  Try again."};
    EXPECT_EQ(messages, wanted);
    // Each refusal goes back to the sub-menu; the blank name after the
    // unknown one returns to the main menu, where F5 shows sidereal time.
    EXPECT_EQ(countOf(s.screen, "* * *  Position Menu * * *"), 4);
    EXPECT_EQ(countOf(s.screen, "Enter object name: "), 5);
    EXPECT_EQ(countOf(s.screen, "Places of"), 0);
    EXPECT_NE(s.screen.find("Sidereal Times for Longitude"), std::string::npos);
}

TEST(PositionsEndToEnd, NoLinesForALineCountOfZero) {
    const ProgramSession s(kOpenReport + setValue(kF5, "0") + table(kF4, "JUPITER") + kF10);
    ASSERT_EQ(s.status, 0);
    const std::vector<std::string> file = s.fileLines();
    ASSERT_EQ(file.size(), 3u);
    EXPECT_EQ(file[0], std::string(22, ' ') + "Barycentric Coordinates of JUPITER ");
    const std::vector<std::string> screen = s.screenLines();
    const auto heading = std::find(screen.begin(), screen.end(), file[2].substr(1));
    ASSERT_NE(heading, screen.end());
    EXPECT_EQ(*(heading + 1), kPauseLine);
}

TEST(PositionsEndToEnd, BodyTableStopsAtTheLastAllowedDate) {
    const ProgramSession s(kOpenReport + setValue(kF1, "2450099.5") + table(kF4, "MARS") + kF10);
    ASSERT_EQ(s.status, 0);
    const std::vector<std::string> lines = dataLines(s.fileLines());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].substr(0, 27), " 2450101.50000  1996 Jan 19");
    // The evaluator's line goes to the screen only, just before the pause.
    const std::vector<std::string> screen = s.screenLines();
    const auto last = std::find(screen.begin(), screen.end(), lines[2].substr(1));
    ASSERT_NE(last, screen.end());
    EXPECT_EQ(*(last + 1), "Julian Date after last allowed date.");
    EXPECT_EQ(*(last + 3), kPauseLine);
    EXPECT_EQ(s.file.find("allowed date"), std::string::npos);
}

// A star is seen from the Earth, whose position ends with the span: the
// star's table stops there as a body's does, with no line of 0h, 0 degrees
// in the file, where the evaluator's line does not go.
TEST(PositionsEndToEnd, StarTableStopsAtTheLastAllowedDate) {
    const ProgramSession s(kOpenReport + setValue(kF1, "2450099.5") + table(kF1, "SIRIUS") + kF10);
    ASSERT_EQ(s.status, 0);
    const std::vector<std::string> file = s.fileLines();
    EXPECT_EQ(file[0], std::string(27, ' ') + "Apparent Places of SIRIUS  ");
    EXPECT_EQ(file[1].find("Dist"), std::string::npos);
    const std::vector<std::string> lines = dataLines(file);
    ASSERT_EQ(lines.size(), 3u);
    // In the file a star's line carries its parallax.
    for (const std::string& line : lines) {
        EXPECT_NEAR(sexagesimalValue(line.substr(37, 14)), 6.75, 0.02) << line;
        EXPECT_EQ(line.substr(66), "   0.3751000");
    }
    EXPECT_EQ(lines[2].substr(0, 27), " 2450101.50000  1996 Jan 19");
    EXPECT_EQ(s.file.find("0 00 00.000     0 00 00.00"), std::string::npos);
    EXPECT_EQ(s.file.find("allowed date"), std::string::npos);
    // On the screen the line ends after the declination; the evaluator's
    // line follows the last one, then the pause.
    const std::vector<std::string> screen = s.screenLines();
    const auto last = std::find(screen.begin(), screen.end(), lines[2].substr(1, 65));
    ASSERT_NE(last, screen.end());
    EXPECT_EQ(*(last + 1), "Julian Date after last allowed date.");
    EXPECT_EQ(*(last + 3), kPauseLine);
    EXPECT_EQ(countOf(s.screen, "allowed date"), 1);
}

TEST(PositionsEndToEnd, AstrometricTitleStandsAtItsOwnColumnInTheFile) {
    const ProgramSession s(kOpenReport + setValue(kF5, "1") + table(kF2, "VENUS") + kF10);
    ASSERT_EQ(s.status, 0);
    const std::vector<std::string> file = s.fileLines();
    ASSERT_EQ(file.size(), 4u);
    EXPECT_EQ(file[0], std::string(27, ' ') + "Astrometric Places of VENUS   ");
    const std::string shown = std::string(24, ' ') + "Astrometric Places of VENUS   ";
    const std::vector<std::string> screen = s.screenLines();
    EXPECT_NE(std::find(screen.begin(), screen.end(), shown), screen.end());
}

}  // namespace
}  // namespace skyledger::e2e
