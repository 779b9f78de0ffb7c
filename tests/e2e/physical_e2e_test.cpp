// The Physical Ephemeris screen (F4) through the program itself: keys and
// lines on a pipe, the tables on standard output and in the output file.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace skyledger::e2e {
namespace {

// The table in a list of lines: from the title to the line before `end`.
std::vector<std::string> tableFrom(const std::vector<std::string>& lines, const std::string& title,
                                   const std::string& end) {
    const auto first = std::find(lines.begin(), lines.end(), title);
    if (first == lines.end()) return {};
    return {first, std::find(first, lines.end(), end)};
}

TEST(PhysicalEndToEnd, MarsIlluminationAndRotationToScreenAndFile) {
    const ProgramSession s(kF2 + "report.txt\n\n" + kF4 + "mars\ni\n\n" + kF4 + "MARS\nr\n\n" + kF10);
    ASSERT_EQ(s.status, 0);
    EXPECT_NE(s.screen.find("* * * Physical Ephemeris * * *"), std::string::npos);
    EXPECT_NE(s.screen.find("Stop - Program terminated."), std::string::npos);

    const std::vector<std::string> file = s.fileLines();
    ASSERT_EQ(file.size(), 3u + 5u + 5u + 5u);
    for (const std::string& line : file) EXPECT_EQ(line.substr(0, 1), " ") << line;
    EXPECT_EQ(file[0], std::string(24, ' ') + "Physical Ephemeris of MARS    ");
    EXPECT_EQ(file[2].substr(0, 16), "  Julian Date   ");
    EXPECT_EQ(file[2].substr(55), "\"            \xC2\xB0    \"");  // the degree sign in UTF-8
    for (int i = 0; i < 5; ++i) {
        const std::string& line = file[3 + static_cast<std::size_t>(i)];
        EXPECT_EQ(line.substr(0, 27), " " + std::to_string(2449718 + i) + ".50000  1995 Jan  " + std::to_string(1 + i))
            << line;
        EXPECT_EQ(line.size(), 76u);
    }
    // The same lines on the screen, one column further left.
    const std::vector<std::string> screen = s.screenLines();
    const std::vector<std::string> shown = tableFrom(screen, file[0].substr(1), kPauseLine);
    ASSERT_EQ(shown.size(), 8u);
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(" " + shown[i], file[i]);

    // The rotation table: an empty line, three headings, lines of 80 columns.
    EXPECT_EQ(file[8], file[0]);
    EXPECT_EQ(file[9], " ");
    EXPECT_EQ(file[10].substr(34, 9), "Sub-Earth");
    for (std::size_t i = 13; i < 18; ++i) {
        EXPECT_EQ(file[i].size(), 80u) << file[i];
        EXPECT_EQ(file[i].substr(15, 6), "Jan  " + std::to_string(i - 12));
    }
}

TEST(PhysicalEndToEnd, MoonIlluminationHasNoLightTimeOrMagnitude) {
    const ProgramSession s(kF2 + "report.txt\n\n" + kF4 + "moon\nI\n\n" + kF10);
    ASSERT_EQ(s.status, 0);
    const std::vector<std::string> file = s.fileLines();
    ASSERT_EQ(file.size(), 8u);
    EXPECT_EQ(file[0], std::string(24, ' ') + "Physical Ephemeris of MOON    ");
    EXPECT_EQ(file[1], "            Date               Time      Diam    Phase  Angle  Defect");
    EXPECT_EQ(file[3].size(), 70u);
    // Around 1930" across, a crescent just before new Moon.
    EXPECT_NEAR(std::stod(file[3].substr(37, 10)), 1930.0, 130.0);
}

TEST(PhysicalEndToEnd, RefusedNamesAreAskedAgain) {
    // After "Name not found." the next line is the new name: the blank one
    // that leaves.
    const ProgramSession s(kF4 + "sun\n\nsirius\n\n5\n\nearth\n\nxyz\n\n" + kF10);
    ASSERT_EQ(s.status, 0);
    const std::vector<std::string> screen = s.screenLines();
    std::vector<std::string> messages;
    for (const std::string& line : screen) {
        if (line == "Object must be a planet." || line == "Cannot compute Physical Ephemeris of Earth." ||
            line == "Name not found.  Try again.") {
            messages.push_back(line);
        }
    }
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Object must be a planet.", "Object must be a planet.", "Object must be a planet.",
                            "Cannot compute Physical Ephemeris of Earth.", "Name not found.  Try again."}));
    EXPECT_EQ(s.screen.find("Physical Ephemeris of "), s.screen.find("Physical Ephemeris of Earth"));
    EXPECT_EQ(std::count(screen.begin(), screen.end(), kPauseLine), 4);
    EXPECT_NE(s.screen.find("Stop - Program terminated."), std::string::npos);
}

TEST(PhysicalEndToEnd, MoonNearPerigeeAndTheEndOfTheSpan) {
    // June 12: the Moon's north pole stands more than 1000" from the centre
    // of the disk; the distance is shown, not asterisks.
    const std::string values = kF1 + kF1 + "2449880.75\n" + kF4 + "0.125\n" + fKey(5) + "2\n" + kF7;
    const ProgramSession moon(values + kF2 + "report.txt\n\n" + kF4 + "moon\nr\n\n" + kF10);
    ASSERT_EQ(moon.status, 0);
    const std::vector<std::string> file = moon.fileLines();
    ASSERT_EQ(file.size(), 5u + 2u);
    EXPECT_EQ(file[5], " 2449880.75000 Jun 12  6 00 00   1.91  -3.64 348.72  -1.12 233.74 291-1000.06 10");
    WorkDir dir;
    const RunResult batch = runPiped(dir, "",
                                     {"report", "physical-rotation", "--object", "MOON", "--start", "2449880.75",
                                      "--interval", "0.125", "--lines", "2", "--crlf"});
    EXPECT_EQ(batch.exitCode, 0) << batch.err;
    EXPECT_EQ(crlfLines(batch.out), file);

    // Past the last allowed date the message comes once, not for the Earth
    // and again for the Moon.
    const ProgramSession end(kF1 + kF1 + "960118\n" + kF7 + kF4 + "moon\nr\n\n" + kF10);
    ASSERT_EQ(end.status, 0);
    const std::vector<std::string> screen = end.screenLines();
    EXPECT_EQ(std::count(screen.begin(), screen.end(), "Julian Date after last allowed date."), 1);
    const RunResult cut = runPiped(dir, "", {"report", "physical-rotation", "--object", "MOON", "--start", "960118"});
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_EQ(cut.err, "skyledger: report physical-rotation: Julian Date after last allowed date.\n");
}

}  // namespace
}  // namespace skyledger::e2e
