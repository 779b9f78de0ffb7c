// The Daily Configuration (F8) through the program itself, with the copy in
// the output file.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace skyledger::e2e {
namespace {

TEST(ConfigurationEndToEnd, BuiltInStartDateToScreenAndFile) {
    const ProgramSession s(kF2 + "report.txt\n\n" + kF8 + "\n" + kF10);
    ASSERT_EQ(s.status, 0);
    EXPECT_NE(s.screen.find("* * * Daily Configuration * * *"), std::string::npos);

    const std::vector<std::string> file = s.fileLines();
    ASSERT_EQ(file.size(), 4u + 9u);
    EXPECT_EQ(file[0], std::string(11, ' ') + "Geocentric Configurations for 1995 Jan  1 AT  0 00 00 TDT");
    EXPECT_EQ(file[1].substr(44), "Position wrt Sun   (Moon Phase)");
    EXPECT_EQ(file[3].substr(25, 2), "\xC2\xB0");  // the degree sign in UTF-8

    // Rows west of the Sun first, the Sun, then the rows east of it.
    std::vector<std::string> names;
    for (std::size_t i = 4; i < file.size(); ++i) names.push_back(file[i].substr(1, 8));
    const auto sun = std::find(names.begin(), names.end(), "SUN     ");
    ASSERT_NE(sun, names.end());
    const std::string& sunRow = file[4 + static_cast<std::size_t>(sun - names.begin())];
    EXPECT_EQ(sunRow.size(), 41u);
    EXPECT_NEAR(std::stod(sunRow.substr(34, 7)), 0.9833, 0.0002);
    for (auto it = names.begin(); it != names.end(); ++it) {
        if (it == sun) continue;
        const std::string& row = file[4 + static_cast<std::size_t>(it - names.begin())];
        EXPECT_EQ(row[55], it < sun ? 'W' : 'E') << row;
    }
    // On that morning Mars is the farthest west and Saturn the farthest east;
    // the Moon, eleven hours before new, is a thin crescent.
    EXPECT_EQ(names.front(), "MARS    ");
    EXPECT_EQ(names.back(), "SATURN  ");
    const auto moon = std::find(names.begin(), names.end(), "MOON    ");
    ASSERT_NE(moon, names.end());
    EXPECT_EQ(file[4 + static_cast<std::size_t>(moon - names.begin())].substr(62, 11), " (CRESCENT)");

    // The screen shows the same records one column further left.
    const std::vector<std::string> screen = s.screenLines();
    const auto dateLine = std::find(screen.begin(), screen.end(), file[0].substr(1));
    ASSERT_NE(dateLine, screen.end());
    for (std::size_t i = 1; i < file.size(); ++i) {
        EXPECT_EQ(" " + *(dateLine + static_cast<long>(i)), file[i]);
    }
}

}  // namespace
}  // namespace skyledger::e2e
