/*
 * Runs the whole position screen against a scripted console and reads back what it printed. A
 * script is queued before the run: a function key chooses the table, a line names the object, and
 * an empty line answers the pause that follows a table or a refusal. The settings in the shared
 * state fix the start date and the number of lines. The tests then look at the records in order,
 * and where no inputs may be left over they show that the screen asked exactly as often as
 * expected.
 */
#include "reports/positions/screen.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "reports/positions/layout.h"
#include "reports/screen_fixture.h"
#include "reports/text_values.h"
#include "shell/program_state.h"
#include "support/scripted_console.h"
#include "terminal/key_event.h"

namespace skyledger {
namespace {

using skyledger::testing::kPause;

class PositionsScreen : public skyledger::testing::ReportScreenTest {
protected:
    // Table lines: records that begin with a Julian date.
    std::vector<std::string> tableLines() const {
        std::vector<std::string> lines;
        for (const std::string& r : records()) {
            // The length test keeps only records that go on past the 36 characters of date and
            // time, so callers may cut at 36. Headings drop out because they start with two blanks
            // and a word.
            if (r.size() > 36 && r.compare(0, 3, " 24") == 0) lines.push_back(r);
        }
        return lines;
    }

    // A table cut at the end of the ephemeris: the evaluator's line once,
    // its empty line, then the pause.
    void expectSpanMessageThenPause() const {
        const int message = indexOf(" Julian Date after last allowed date.");
        // A negative index would make the lookups below read the wrong record. ASSERT returns from
        // this helper only; the calling test carries on.
        ASSERT_GE(message, 0);
        EXPECT_EQ(count(" Julian Date after last allowed date."), 1);
        EXPECT_EQ(records()[static_cast<std::size_t>(message + 1)], " ");
        EXPECT_EQ(indexOf(kPause), message + 2);
    }
};

TEST_F(PositionsScreen, F5LeavesAtOnceAndOtherKeysAreIgnored) {
    // F7 and Escape are no choices of this menu. A single menu title in the output shows that they
    // did not cause it to be drawn again.
    console.key(scan::kF7).key(scan::kEscape).key(scan::kF5);
    runPositionsScreen(state);
    EXPECT_EQ(count("* * *  Position Menu * * *"), 1);
    // Index 8 because eight empty lines come before the title.
    EXPECT_EQ(records()[8], std::string(28, ' ') + "* * *  Position Menu * * *");
    EXPECT_EQ(count(kPause), 0);
    EXPECT_EQ(console.pendingInputs(), 0u);
    EXPECT_EQ(state.core.precisionLevel, PrecisionLevel::full);
}

// The empty lines of the question path: eight before the sub-menu title, five
// after the panel, twelve before the screen title, five before the prompt
// and four after the answer, then the table title.
TEST_F(PositionsScreen, EmptyLinesOfTheSubMenuTitleAndPrompt) {
    // With no table lines wanted, the run is short; the comparison ends at the table title anyway.
    state.settings.lineCount = 0;
    console.key(scan::kF3).line("EARTH").line("");
    runPositionsScreen(state);
    std::vector<std::string> expected(8, "");
    expected.push_back(std::string(28, ' ') + "* * *  Position Menu * * *");
    for (const std::string& line : positionMenuPanel()) expected.push_back(std::string(19, ' ') + line);
    expected.insert(expected.end(), 5 + 12, "");
    expected.push_back(std::string(22, ' ') + "* * * Heliocentric Coordinates * * *");
    expected.insert(expected.end(), 5, "");
    // The name typed in does not appear in the record of the prompt.
    expected.push_back(" Enter object name: ");
    expected.insert(expected.end(), 4, "");
    expected.push_back(std::string(22, ' ') + "Heliocentric Coordinates of EARTH   ");
    const std::vector<std::string> all = records();
    // Guards the iterator arithmetic below, which must not pass the end. The expected part has 49
    // records: 8 + 1 + 11 + 17 + 1 + 5 + 1 + 4 + 1. Whatever follows the table title is not
    // compared.
    ASSERT_GE(all.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(expected.size())), expected);
}

TEST_F(PositionsScreen, UnknownNameAsksAgainWithoutTitle) {
    // The line after the message is the new name, not a pause's command.
    console.key(scan::kF1).line("XYZZY").line("MARS").line("");
    state.settings.lineCount = 1;
    runPositionsScreen(state);
    EXPECT_EQ(count("Name not found.  Try again."), 1);
    // One screen title against two prompts: after an unknown name only the question is repeated.
    EXPECT_EQ(count("* * * Apparent Geocentric Coordinates * * *"), 1);
    EXPECT_EQ(count("Enter object name: "), 2);
    EXPECT_EQ(count("Apparent Places of MARS"), 1);
    EXPECT_EQ(tableLines().size(), 1u);
    EXPECT_EQ(count(kPause), 1);
    EXPECT_TRUE(console.commands().empty());
    EXPECT_EQ(console.pendingInputs(), 0u);
}

TEST_F(PositionsScreen, BlankNameReturnsToTheMenu) {
    // A name of blanks alone counts as no name, not as an unknown one, so it leads to neither a
    // table nor a pause. The script has no F5 after it, unlike the one for refusals.
    console.key(scan::kF2).line("   ");
    runPositionsScreen(state);
    EXPECT_EQ(count(kPause), 0);
    EXPECT_EQ(count("Astrometric Places"), 0);
    EXPECT_EQ(console.pendingInputs(), 0u);
}

TEST_F(PositionsScreen, RefusalsGoBackToTheSubMenu) {
    struct Case {
        std::int16_t key;
        const char* name;
        const char* message;
    };
    const Case cases[] = {{scan::kF1, "EARTH", "Impossible coordinate request!  Try again."},
                          {scan::kF2, "EARTH", "Impossible coordinate request!  Try again."},
                          {scan::kF3, "SUN", "Impossible coordinate request!  Try again."},
                          {scan::kF3, "SIRIUS", "Choice is for solar system objects only."},
                          {scan::kF4, "SIRIUS", "Choice is for solar system objects only."}};
    for (const Case& c : cases) {
        // Each case gets its own console and state, since a transcript keeps growing and earlier
        // menus would spoil the count. The state is built on the console, so the console is
        // declared first and outlives it.
        ScriptedConsole script;
        ProgramState s{script};
        // The empty line answers the pause after the message, and F5 then leaves the sub-menu,
        // which has come up again.
        script.key(c.key).line(c.name).line("").key(scan::kF5);
        runPositionsScreen(s);
        const std::string transcript = script.transcript();
        EXPECT_NE(transcript.find(std::string(" ") + c.message), std::string::npos) << c.name;
        // The words stand in the table heading, so their absence shows that no table was begun.
        EXPECT_EQ(transcript.find("Julian Date"), std::string::npos) << c.name;
        std::size_t menus = 0;
        // Moving on by one after each hit keeps find from returning the same place for ever.
        for (std::size_t at = 0; (at = transcript.find("Position Menu", at)) != std::string::npos; ++at) ++menus;
        // Once before the refused request and once after it.
        EXPECT_EQ(menus, 2u) << c.name;
        EXPECT_EQ(script.pendingInputs(), 0u) << c.name;
    }
}

TEST_F(PositionsScreen, ZeroLinesGiveTitleAndHeadingsThenThePause) {
    state.settings.lineCount = 0;
    console.key(scan::kF4).line("JUPITER").line("");
    runPositionsScreen(state);
    const int title = indexOf("Barycentric Coordinates of JUPITER");
    ASSERT_GE(title, 0);
    const std::vector<std::string> all = records();
    // The two heading lines directly follow the title, and the second has the Julian date. With no
    // table lines the pause comes next, at title + 3.
    EXPECT_NE(all[static_cast<std::size_t>(title + 2)].find("Julian Date"), std::string::npos);
    EXPECT_EQ(all[static_cast<std::size_t>(title + 3)], std::string(" ") + kPause);
    EXPECT_TRUE(tableLines().empty());
}

TEST_F(PositionsScreen, BodyTableEndsAtTheLastAllowedDate) {
    state.settings.startDate = 2450099.5;
    state.settings.lineCount = 5;
    console.key(scan::kF4).line("MARS").line("");
    runPositionsScreen(state);
    const std::vector<std::string> lines = tableLines();
    // Lines are one day apart: 2450099.5, 2450100.5 and 2450101.5 are printed, and the fourth, at
    // 2450102.5, lies past the span. The five lines asked for are therefore cut to three.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].substr(0, 14), " 2450101.50000");
    expectSpanMessageThenPause();
}

// A star is seen from the Earth, whose position ends with the span: its
// table stops there too, instead of going on with places of 0h, 0 degrees.
TEST_F(PositionsScreen, StarTableEndsAtTheLastAllowedDateAsABodysDoes) {
    state.settings.startDate = 2450100.5;
    state.settings.lineCount = 3;
    console.key(scan::kF1).line("SIRIUS").line("");
    runPositionsScreen(state);
    const std::vector<std::string> lines = tableLines();
    ASSERT_EQ(lines.size(), 2u);
    // On the console a star's line ends after the declination, without the 12 characters of the
    // distance field.
    EXPECT_EQ(lines[0].size(), 66u);
    EXPECT_EQ(lines[1].substr(0, 14), " 2450101.50000");
    // From index 36 on, a star's line holds just the two angle fields of 15 characters, so the
    // whole rest can be compared with the text of a zero place.
    for (const std::string& shown : lines) EXPECT_NE(shown.substr(36), "    0 00 00.000     0 00 00.00");
    expectSpanMessageThenPause();
}

TEST_F(PositionsScreen, FileCopyHasItsOwnTitleColumnAndTheStarParallax) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("positions_screen_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "POS.TXT";
    std::filesystem::remove(file);
    ASSERT_EQ(state.output.open(file.string()), "");
    state.run.outputOpen = true;
    state.settings.lineCount = 1;
    console.key(scan::kF2).line("SIRIUS").line("");
    runPositionsScreen(state);
    // Closing writes out whatever is still buffered, so it has to come before the file is read.
    state.output.close();

    const std::vector<std::string> lines = testing::fileLines(file);
    // Title, two heading lines and one table line; the menu, the prompt and the pause are not
    // copied to the file.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], std::string(27, ' ') + "Astrometric Places of SIRIUS  ");
    // Both searches must find the same record, which places the console title at column 26 while
    // the file has it at 28.
    EXPECT_EQ(indexOf(std::string(25, ' ') + "Astrometric Places of SIRIUS  "), indexOf("Astrometric Places of"));
    EXPECT_EQ(lines[1].find("Dist"), std::string::npos);
    // Has to hold before the cuts at 66 below, since substr throws when it starts past the end.
    ASSERT_EQ(lines[3].size(), 78u);
    const std::vector<std::string> shown = tableLines();
    ASSERT_EQ(shown.size(), 1u);
    // The file line is the console line with the parallax added in 12 more characters, although
    // the heading names no such column.
    EXPECT_EQ(lines[3].substr(0, 66), shown[0]);
    EXPECT_EQ(lines[3].substr(66), "   0.3751000");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace skyledger
