// The Navigation screen through the program itself: keys and lines on a
// pipe, the table on standard output and in the output file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace {

using skyledger::e2e::kF10;
using skyledger::e2e::kF2;
using skyledger::e2e::kF7;
using skyledger::e2e::ProgramSession;

TEST(NavigationEndToEnd, SingleObjectAndAllObjectsToScreenAndFile) {
    const ProgramSession s(kF2 + "nav.txt\r\r" + kF7 + "VEGA\r\r" + kF7 + "ALL\r\r" + kF10, "nav.txt");
    ASSERT_EQ(s.status, 0);
    EXPECT_NE(s.screen.find("* * * Navigation * * *"), std::string::npos);
    EXPECT_NE(s.screen.find("Stop - Program terminated."), std::string::npos);

    // Every line of the file ends in CR LF.
    ASSERT_GE(s.file.size(), 2u);
    EXPECT_EQ(s.file.substr(s.file.size() - 2), "\r\n");
    const std::vector<std::string> lines = s.fileLines();
    ASSERT_FALSE(lines.empty());
    // Each begins with the carriage-control blank, the heading's empty
    // lines too (they used to be written without it).
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line[0], ' ') << line;
    }
    // Title, prompt and pause stay on the screen.
    EXPECT_EQ(s.file.find("* * * Navigation"), std::string::npos);
    EXPECT_EQ(s.file.find("Enter object name"), std::string::npos);
    EXPECT_EQ(s.file.find("Pause"), std::string::npos);

    const std::string heading = "         Celestial Navigation Data for 1995 Jan  1 at  0 00 00 UT (GMT)";
    const std::string vega = " VEGA       180 59.5   n38 46.8   +23 05.8   302.1    -2.3    0.0    0.0   -2.3";
    const std::string aries = " ARIES      100 10.7";
    std::vector<std::size_t> headings, ariesLines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == heading) headings.push_back(i);
        if (lines[i] == aries) ariesLines.push_back(i);
    }
    ASSERT_EQ(headings.size(), 2u);
    ASSERT_EQ(ariesLines.size(), 2u);
    EXPECT_EQ(lines[headings[0] + 2], "                 For Assumed Location:  Longitude   W  90 00.0");
    EXPECT_EQ(lines[headings[0] + 3], "                                        Latitude    N  40 00.0");
    // The units line, in UTF-8 like the rest of the file.
    EXPECT_EQ(lines[headings[0] + 7].substr(0, 16), "              \xC2\xB0");
    // Vega alone (the Sun is more than 12 degrees down), then Aries.
    EXPECT_EQ(lines[headings[0] + 8], vega);
    EXPECT_EQ(ariesLines[0], headings[0] + 9);
    // The same line on the screen, one column further left.
    EXPECT_NE(s.screen.find(vega.substr(1)), std::string::npos);

    // All objects: the stars by the names that matched, Vega's line the same.
    std::vector<std::string> names;
    for (std::size_t i = headings[1] + 8; i < ariesLines[1]; ++i) names.push_back(lines[i].substr(1, 8));
    for (const char* name : {"ALDEBARA", "DENEB   ", "RIGEL   ", "VEGA    "}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    EXPECT_EQ(std::find(names.begin(), names.end(), "SUN     "), names.end());
    EXPECT_NE(std::find(lines.begin() + static_cast<long>(headings[1]), lines.end(), vega), lines.end());
}

}  // namespace
