// The F4 screen through a scripted console: refusals, the three table
// layouts, the early end of a table at the ephemeris limit and the copy in
// the output file.

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reports/physical/layout.h"
#include "reports/physical/screen.h"
#include "reports/text_values.h"
#include "shell/program_state.h"
#include "support/scripted_console.h"

namespace skyledger {
namespace {

using skyledger::testing::columns;

// Compared as a whole record, both to find the end of a table and to count pauses.
const std::string kPause = " Pause - Please enter a blank line (to continue) or a DOS command.";

// Runs the whole screen against typed lines queued beforehand. A test queues the answers,
// including the blank line that ends each pause, then calls run() and picks the table out of the
// records.
class PhysicalScreenTest : public ::testing::Test {
protected:
    std::vector<std::string> run() {
        runPhysicalScreen(state);
        return console.records();
    }

    // Records between the table title and the pause.
    static std::vector<std::string> tableOf(const std::vector<std::string>& records) {
        // The object's name follows this text, so only the start of the record is compared. The 24
        // blanks keep the screen's own title, which is indented differently, from matching.
        const auto title = std::find_if(records.begin(), records.end(), [](const std::string& r) {
            return r.rfind(std::string(24, ' ') + "Physical Ephemeris of ", 0) == 0;
        });
        // Without a title this searches an empty range, which is harmless, and the next line
        // returns no records. The result includes the title but not the pause.
        const auto pause = std::find(title, records.end(), kPause);
        if (title == records.end()) return {};
        return {title, pause};
    }

    // Must stay declared before state, which is constructed with it: members are initialised in
    // the order of their declaration.
    ScriptedConsole console;
    ProgramState state{console};
};

TEST_F(PhysicalScreenTest, MarsIlluminationTable) {
    // One line for each question: the object, the kind of table, and a blank line for the pause
    // after it.
    console.line("mars").line("i").line("");
    const std::vector<std::string> records = run();
    EXPECT_EQ(state.core.precisionLevel, PrecisionLevel::reduced);
    EXPECT_EQ(console.pendingInputs(), 0u);
    // The screen title after 19 empty lines.
    ASSERT_GE(records.size(), 20u);
    for (int i = 0; i < 19; ++i) EXPECT_EQ(records[static_cast<std::size_t>(i)], "") << i;
    EXPECT_EQ(records[19], std::string(25, ' ') + "* * * Physical Ephemeris * * *");
    EXPECT_NE(std::find(records.begin(), records.end(), " Enter object name: "), records.end());
    EXPECT_NE(std::find(records.begin(), records.end(), " Choose: Illumination or Rotation: "), records.end());

    const std::vector<std::string> table = tableOf(records);
    // A title and two heading records, then the five lines that the default settings give, one day
    // apart.
    ASSERT_EQ(table.size(), 3u + 5u);
    EXPECT_EQ(table[0], std::string(24, ' ') + "Physical Ephemeris of MARS    ");
    EXPECT_EQ(columns(table[1], 39, 43), "Light");
    EXPECT_EQ(columns(table[1], 46, 52), "Vis Sq\"");
    EXPECT_EQ(columns(table[2], 69, 69), "\xF8");
    for (int i = 0; i < 5; ++i) {
        const std::string& line = table[3 + static_cast<std::size_t>(i)];
        SCOPED_TRACE(line);
        EXPECT_EQ(std::stod(columns(line, 2, 14)), 2449718.5 + i);
        EXPECT_EQ(columns(line, 15, 27), "  1995 Jan  " + std::to_string(1 + i));
        EXPECT_EQ(columns(line, 28, 36), "  0 00 00");
        // Mars six weeks before its opposition, 0.84 AU away and closing:
        // light time 8.3167 min per AU, diameter 2 x 4.6788" per AU.
        const double au = std::stod(columns(line, 37, 43)) / 8.3167;
        // The distance is recovered from the printed light time and should shrink from 0.845 AU on
        // the first day to 0.815 on the fifth.
        EXPECT_NEAR(au, 0.845 - 0.0075 * i, 0.01);
        // Ties two columns to one distance: at 0.845 AU the diameter must be about 9.36 / 0.845 =
        // 11.07".
        EXPECT_NEAR(std::stod(columns(line, 53, 58)), 2.0 * 4.6788 / au, 0.02);
        EXPECT_NEAR(std::stod(columns(line, 44, 48)), -0.4, 0.2);
        // Agrees with the phase angle beside it: (1 + cos 28.4) / 2 is about 0.94.
        EXPECT_NEAR(std::stod(columns(line, 59, 64)), 0.94, 0.01);
        EXPECT_NEAR(std::stod(columns(line, 65, 70)), 28.4 - 0.43 * i, 0.3);
        EXPECT_EQ(line.size(), 76u);
    }
}

TEST_F(PhysicalScreenTest, MoonIlluminationTableHasNoMagnitudes) {
    console.line("moon").line("I").line("");
    const std::vector<std::string> table = tableOf(run());
    ASSERT_EQ(table.size(), 3u + 5u);
    EXPECT_EQ(columns(table[0], 25, 54), "Physical Ephemeris of MOON    ");
    EXPECT_EQ(columns(table[1], 42, 45), "Diam");
    EXPECT_EQ(table[1].find("Light"), std::string::npos);
    EXPECT_EQ(columns(table[2], 45, 45), "\"");
    const std::string& first = table[3];
    // The time starts one column further right than in the planet table, and the columns after it
    // have other widths, so positions from the Mars test do not apply here.
    EXPECT_EQ(columns(first, 29, 37), "  0 00 00");
    const double diameter = std::stod(columns(first, 38, 47));
    // The limits, about 29.3' and 33.7', enclose the Moon's apparent diameter at any distance of
    // its orbit.
    EXPECT_GT(diameter, 1760.0);
    EXPECT_LT(diameter, 2020.0);
    EXPECT_EQ(columns(first, 45, 45), ".");  // under the arcsecond sign
    EXPECT_EQ(first.size(), 70u);
    // 1995 January 1 is the new Moon: a thin crescent, phase angle near 180.
    EXPECT_LT(std::stod(columns(first, 48, 54)), 0.05);
    EXPECT_GT(std::stod(columns(first, 55, 61)), 150.0);
}

TEST_F(PhysicalScreenTest, RotationTableForAnyOtherAnswer) {
    // An empty answer selects rotation instead of leaving the screen; a blank line leaves only at
    // the object prompt.
    for (const char* answer : {"r", "", "x"}) {
        SCOPED_TRACE(answer);
        console.line("MARS").line(answer).line("");
        const std::vector<std::string> table = tableOf(run());
        // This layout has five records before the lines: the title, a record holding one blank and
        // three headings.
        ASSERT_EQ(table.size(), 5u + 5u);
        EXPECT_EQ(table[1], " ");
        EXPECT_EQ(columns(table[2], 35, 43), "Sub-Earth");
        EXPECT_EQ(columns(table[3], 79, 80), "PA");
        EXPECT_EQ(columns(table[4], 80, 80), "\xF8");
        for (std::size_t i = 5; i < table.size(); ++i) {
            EXPECT_EQ(table[i].size(), 80u);
            EXPECT_EQ(columns(table[i], 16, 18), "Jan");
            const double cm = std::stod(columns(table[i], 31, 37));
            EXPECT_GE(cm, 0.0);
            // 360 is allowed because an angle just below it, such as 359.996, prints as 360.00.
            EXPECT_LE(cm, 360.0);
        }
        // The central meridian falls back about 9.1 degrees a day (west longitudes).
        const double day1 = std::stod(columns(table[5], 31, 37));
        const double day2 = std::stod(columns(table[6], 31, 37));
        // Adding 360 before the remainder handles a pass through zero: from 3.0 to 353.9 gives
        // -350.9 + 360 = 9.1.
        EXPECT_NEAR(std::fmod(day1 - day2 + 360.0, 360.0), 9.1, 0.8);
    }
}

TEST_F(PhysicalScreenTest, RefusalsAskAgain) {
    // The first four names are each followed by a blank line for the pause after their refusal. If
    // the unknown name also paused, the last blank line would be used up there and no answer would
    // be left for the prompt.
    console.line("sun")
        .line("")
        .line("sirius")
        .line("")
        .line("5")
        .line("")
        .line("earth")
        .line("")
        .line("xyz")  // asked again at once: no pause
        .line("   ");
    const std::vector<std::string> records = run();
    std::vector<std::string> messages;
    for (const std::string& r : records) {
        if (r == " Object must be a planet." || r == " Cannot compute Physical Ephemeris of Earth." ||
            r == " Name not found.  Try again.") {
            messages.push_back(r);
        }
    }
    const std::vector<std::string> expected = {
        " Object must be a planet.", " Object must be a planet.", " Object must be a planet.",
        " Cannot compute Physical Ephemeris of Earth.", " Name not found.  Try again."};
    EXPECT_EQ(messages, expected);
    // Four refusals pause; with the unknown name and the final blank answer there are six prompts.
    EXPECT_EQ(std::count(records.begin(), records.end(), kPause), 4);
    EXPECT_EQ(std::count(records.begin(), records.end(), " Enter object name: "), 6);
    EXPECT_TRUE(tableOf(records).empty());
    // The blank name leaves at once, without a pause of its own.
    EXPECT_NE(records.back(), kPause);
    EXPECT_EQ(console.pendingInputs(), 0u);
}

TEST_F(PhysicalScreenTest, NoLinesGivesTitleAndHeadings) {
    // Zero lines is a valid setting: the title and both headings still appear, and so does the
    // pause.
    state.settings.lineCount = 0;
    console.line("jupiter").line("i").line("");
    const std::vector<std::string> records = run();
    EXPECT_EQ(tableOf(records).size(), 3u);
    EXPECT_EQ(records.back(), kPause);
}

TEST_F(PhysicalScreenTest, TableEndsAtTheLastAllowedDate) {
    // The dates 2450100.5 and 2450101.5 are still served; the third, 2450102.5, is refused and
    // stops the table short of its five lines.
    state.settings.startDate = 2450100.5;
    console.line("saturn").line("r").line("");
    const std::vector<std::string> records = run();
    const std::vector<std::string> table = tableOf(records);
    // Two lines, then the range message with its empty line, once for the
    // date (it used to come for the Earth and again for the planet).
    ASSERT_EQ(table.size(), 5u + 2u + 2u);
    EXPECT_EQ(std::stod(columns(table[6], 2, 14)), 2450101.5);
    EXPECT_EQ(table[7], " Julian Date after last allowed date.");
    EXPECT_EQ(table[8], " ");
    EXPECT_EQ(records.back(), kPause);
}

TEST_F(PhysicalScreenTest, OutputFileGetsTitleHeadingsAndLines) {
    char path[] = "/tmp/physical_screen_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    // Only the unique name is wanted, so the empty file made by mkstemp is removed and open()
    // creates its own.
    std::remove(path);
    ASSERT_EQ(state.output.open(path), "");
    // The test opens the output itself, so it also has to set the flag that marks it as open.
    state.run.outputOpen = true;
    console.line("venus").line("i").line("");
    const std::vector<std::string> table = tableOf(run());
    // Closed before reading, so that buffered text has reached the file.
    state.output.close();

    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    std::remove(path);
    std::string expected;
    for (const std::string& r : table) {
        std::string utf8;
        // The console's degree sign is the single byte F8; in the file it is the UTF-8 pair C2 B0.
        // Other characters are copied unchanged.
        for (char c : r) utf8 += c == '\xF8' ? std::string("\xC2\xB0") : std::string(1, c);
        expected += utf8 + "\r\n";
    }
    // Comparing the whole content also proves that prompts, the screen title and the pause stay
    // out of the file.
    EXPECT_EQ(content.str(), expected);
    // Guards against a comparison of two empty texts: three heading records and five lines are
    // expected.
    EXPECT_EQ(table.size(), 8u);
}

TEST(PhysicalLayout, RotationLineColumnsAndRoundedAngles) {
    PhysicalData d;
    // Rounding happens at printing and is not folded back, so 359.996 appears as 360.00, and the
    // position angle 359.6 as 360.
    d.subEarthLongitude = 359.996;
    d.subEarthLatitude = -12.345;
    d.subSolarLongitude = 0.0;
    d.subSolarLatitude = 1.5;
    d.subSolarDistance = -0.25;
    d.subSolarPositionAngle = 359.6;
    d.northPoleDistance = 6.78;
    d.northPolePositionAngle = 0.49;
    TableDate date;
    date.jd = 2449718.75;
    date.monthName = "Jan";
    date.day = 1;
    date.timeText = "  6 00 00";
    const std::string line = rotationLine(date, d).bytes();
    EXPECT_EQ(line, " 2449718.75000 Jan  1  6 00 00 360.00 -12.35   0.00   1.50  -0.25 360   6.78   0");
    EXPECT_EQ(line.size(), 80u);

    d.subSolarPositionAngle = 359.4;
    // Rounding halves to even would print 12 here.
    d.northPolePositionAngle = 12.5;  // halves away from zero
    const std::string other = rotationLine(date, d).bytes();
    EXPECT_EQ(columns(other, 66, 69), " 359");
    EXPECT_EQ(columns(other, 77, 80), "  13");

    // The Moon near perigee: a distance of -1000" or more takes the unused
    // first column of the position angle after it instead of asterisks.
    struct Case {
        double distance;
        double angle;
        const char* columns59To80;  // sub-solar and north pole alike
    };
    // Each distance has 7 columns and each angle 4, of which three digits need only 3. "-1000.12"
    // has 8 characters and borrows the spare one, "1000.50" fits without it, and "-123456.00" with
    // 10 fills all 8 with asterisks. The angle stays readable each time.
    const Case cases[] = {
        {-999.81, 330.0, "-999.81 330-999.81 330"}, {-1000.12, 354.0, "-1000.12354-1000.12354"},
        {1000.5, 6.0, "1000.50   61000.50   6"},    {-1005.25, 0.0, "-1005.25  0-1005.25  0"},
        {-123456.0, 5.0, "********  5********  5"},  // no room even so
    };
    for (const Case& c : cases) {
        d.subSolarDistance = c.distance;
        d.northPoleDistance = c.distance;
        d.subSolarPositionAngle = c.angle;
        d.northPolePositionAngle = c.angle;
        const std::string moon = rotationLine(date, d).bytes();
        EXPECT_EQ(moon.size(), 80u) << c.distance;
        EXPECT_EQ(columns(moon, 59, 80), c.columns59To80) << c.distance;
    }
}

TEST(PhysicalLayout, IlluminationLinesAndOverflow) {
    // The fraction is 52213.9997 s, so the seconds must be rounded to give 14; cutting them off
    // would give 13. The day is still January 1 although the Julian Date reads 2449719.1, because
    // a calendar day starts at .5.
    TableDate date = tableDate(2449718.5 + 0.6043287);
    EXPECT_EQ(date.timeText, " 14 30 14");
    PhysicalData d;
    d.lightTime = 5.678;
    d.magnitude = -1.04;
    d.surfaceBrightness = 4.27;
    d.equatorialDiameter = 13.456;
    d.illuminatedFraction = 0.9876;
    d.phaseAngle = 12.34;
    d.defect = 0.167;
    EXPECT_EQ(planetIlluminationLine(date, d).bytes(),
              " 2449719.10433  1995 Jan  1 14 30 14   5.68 -1.0 4.3 13.46 0.988  12.3  0.17");
    // A Moon diameter fits 10 columns; an absurd light time shows asterisks.
    d.equatorialDiameter = 1934.567;
    // The light time, magnitude and surface brightness are still set in d, but the Moon's line
    // leaves them out.
    EXPECT_EQ(moonIlluminationLine(date, d).bytes(),
              " 2449719.10433  1995 Jan  1  14 30 14   1934.57  0.988   12.3     0.17");
    // "123456.00" needs 9 characters; the light time has 7 columns and borrows none, so the field
    // fills with asterisks and the later columns keep their places.
    d.lightTime = 123456.0;
    EXPECT_EQ(columns(planetIlluminationLine(date, d).bytes(), 37, 43), "*******");
}

}  // namespace
}  // namespace skyledger
