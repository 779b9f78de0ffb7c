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

}  // namespace
}  // namespace skyledger::e2e
