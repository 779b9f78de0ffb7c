/*
 * Each test queues the typed answers on a scripted console, runs the screen once or more, then
 * checks the status, the records written and the star table in the program state. Catalog files
 * are written to the scratch folder under bare names, and the screen opens them by those names.
 * Answers are taken in the order of the questions: the catalog, then the listing question if it is
 * asked, then the pause after a listing. So each queue must match the path the screen takes. The
 * table outlives a run, which lets a test check what a failed change leaves in memory.
 */
#include "reports/change_catalog/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "catalog/catalog_fixture.h"
#include "support/scripted_console.h"

namespace skyledger {
namespace {

using testing::numberedCatalog;
using testing::ScratchFolder;

// Records are compared whole, so the blanks at both ends of these texts count.
const std::string kCatalogPrompt = " Enter catalog number or file name of catalog: ";
const std::string kListPrompt = " Display list of all objects in catalog? [Yes / No]: ";
const std::string kPause = " Pause - Please enter a blank line (to continue) or a DOS command.";

class ChangeCatalogScreen : public ::testing::Test {
protected:
    // The status starts at -1, which no test expects, so a run that leaves it unset cannot pass
    // for a success. Repeated calls work on the same state and see the table left by the call
    // before.
    std::int16_t run() {
        std::int16_t status = -1;
        runChangeCatalogScreen(state, status);
        return status;
    }
    std::vector<std::string> records() const { return console.records(); }
    // The records come back as a copy; it is kept in a local so that both iterators belong to the
    // same vector.
    bool wrote(const std::string& text) const {
        const auto r = records();
        return std::find(r.begin(), r.end(), text) != r.end();
    }
    long count(const std::string& text) const {
        const auto r = records();
        return std::count(r.begin(), r.end(), text);
    }

    // The order of these members matters: the state is built on the console, so the console must
    // be constructed before it and destroyed after it.
    ScratchFolder folder;
    ScriptedConsole console;
    ProgramState state{console};
};

// Catalog 1 with ALDEBARA in slot 10 is what a new state holds, so finding both afterwards shows
// that the table was left alone.
TEST_F(ChangeCatalogScreen, ABlankAnswerChangesNothing) {
    console.line("");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(records(), std::vector<std::string>{kCatalogPrompt});
    EXPECT_EQ(state.stars.table.catalogNumber, 1);
    EXPECT_EQ(nameText(state.stars.table.slot(10).name2), "ALDEBARA");
    EXPECT_FALSE(console.cursorVisible());
}

TEST_F(ChangeCatalogScreen, NumbersChooseFromTheCatalogList) {
    struct Case {
        const char* typed;
        std::int16_t catalogNumber;
        const char* file;
    };
    // A number above 10 is taken as 10, so "12" opens $USER.CAT as catalog 10, and a leading blank
    // does not matter. Anything that is not a number from 1 up, "0" and "-1" included, is a file
    // name and gives catalog number 99.
    const Case cases[] = {{"3", 3, "RADIO1.CAT"},
                          {"4", 4, "MESSIER.CAT"},
                          {"7", 7, "$USER.CAT"},
                          {"10", 10, "$USER.CAT"},
                          {"12", 10, "$USER.CAT"},
                          {" 2", 2, "STAR1.CAT"},
                          {"MYSTARS.CAT", 99, "MYSTARS.CAT"},
                          {"0", 99, "0"},
                          {"-1", 99, "-1"}};
    for (const auto& c : cases) {
        ScratchFolder scratch;
        ScriptedConsole fresh;
        ProgramState s{fresh};
        fresh.line(c.typed);
        std::int16_t status = -1;
        runChangeCatalogScreen(s, status);  // the file does not exist yet
        EXPECT_EQ(status, 5) << c.typed;
        // The message shows the name in a field of 16 characters, so the expected name is filled
        // with blanks.
        std::string name = c.file;
        name.resize(16, ' ');
        const auto r = fresh.records();
        ASSERT_EQ(r.size(), 5u) << c.typed << ": no listing question after an open error";
        EXPECT_EQ(r[2], "      Error opening catalog file: " + name);
        EXPECT_EQ(r[3], "      not found in the working folder");
        EXPECT_EQ(nameText(s.stars.table.slot(1).name1), "ALP  AND") << "the table is kept";
        EXPECT_EQ(s.stars.table.catalogNumber, 1) << c.typed << ": catalog 1 is still the one in memory";

        // The same state runs again now that the file exists, so the number and slot 1 must change
        // here and not in the failed run before.
        scratch.writeBytes(c.file, numberedCatalog(3, "       3"));
        fresh.line(c.typed).line("n");
        runChangeCatalogScreen(s, status);
        EXPECT_EQ(status, 0) << c.typed;
        EXPECT_EQ(s.stars.table.catalogNumber, c.catalogNumber) << c.typed;
        EXPECT_EQ(nameText(s.stars.table.slot(1).name1), "N1      ") << c.typed;
    }
}

TEST_F(ChangeCatalogScreen, TheCatalogNumberChangesOnlyWithTheEntries) {
    folder.writeBytes("MESSIER.CAT", numberedCatalog(3, "       3"));
    folder.writeBytes("RADIO1.CAT", testing::headerBytes("   none ", "RADIO SOURCES"));
    folder.writeBytes("$USER.CAT", numberedCatalog(2, "       5"));
    struct Step {
        const char* typed;
        std::int16_t status;
        std::int16_t catalogNumber;  // afterwards
    };
    // The steps depend on their order, since each expects the catalog number the earlier ones
    // left. Status 5 is a file that cannot be opened, 7 a bad header and 8 a read that stopped
    // part way; only 0 and 8 change the number.
    const Step steps[] = {
        {"4", 0, 4},        {"1", 5, 4},  // no STAR1.CAT: catalog 4 stays in memory
        {"3", 7, 4},                      // bad header
        {"NONE.CAT", 5, 4}, {"5", 8, 5},  // two of five entries: catalog 5 is in memory now
        {"2", 5, 5},
    };
    for (const auto& step : steps) {
        console.line(step.typed);
        // After status 5 or 7 the question is not asked. An answer queued then would stay behind
        // and be read as the catalog of the next step.
        if (step.status == 0 || step.status == 8) console.line("n");  // the listing question
        EXPECT_EQ(run(), step.status) << step.typed;
        EXPECT_EQ(state.stars.table.catalogNumber, step.catalogNumber) << step.typed;
        EXPECT_EQ(console.pendingInputs(), 0u) << step.typed;
    }
}

TEST_F(ChangeCatalogScreen, ABadHeaderEndsTheScreenWithoutTheQuestion) {
    folder.writeBytes("RADIO1.CAT", testing::headerBytes("   none ", "RADIO SOURCES"));
    console.line("3");
    EXPECT_EQ(run(), 7);
    EXPECT_TRUE(wrote("      Error in header record in catalog file: RADIO1.CAT      "));
    EXPECT_FALSE(wrote(kListPrompt));
}

TEST_F(ChangeCatalogScreen, ListsEveryEntryOfTheFileNotOnlyTheWindow) {
    folder.writeBytes("MYSTARS.CAT", numberedCatalog(450, "     450"));
    // The last, blank line answers the pause that follows the listing.
    console.line("MYSTARS.CAT").line("yes").line("");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(state.stars.table.catalogNumber, 99);
    EXPECT_TRUE(wrote(" Data for 200 objects now in memory."));

    const auto r = records();
    const auto heading = std::find(r.begin(), r.end(), std::string(23, ' ') + "Catalog File MYSTARS.CAT     ");
    ASSERT_NE(heading, r.end());
    // Four heading lines, 450 entries and the pause must follow, or the indexing from the heading
    // below would run past the end.
    ASSERT_GE(r.end() - heading, 4 + 450 + 1);
    EXPECT_EQ(heading[1], "");
    EXPECT_EQ(heading[2], " Number   Name 1     Name 2     Name 3      RA (J2000.0)   DEC (J2000.0)");
    EXPECT_EQ(heading[3], "");
    // Entry 7: RA 0.35 h, Dec -44.3 degrees.
    EXPECT_EQ(heading[4 + 6], "     7   N7         STAR7      +7          0 21 00.0000   -44 18 00.000");
    EXPECT_EQ(heading[4 + 449].substr(0, 28), "   450   N450       STAR450 ");
    EXPECT_EQ(heading[4 + 450], kPause);
    EXPECT_EQ(console.pendingInputs(), 0u);
    // The listing reads the file; the window in memory stays 1-200.
    EXPECT_EQ(state.stars.table.windowFirst, 1);
    EXPECT_EQ(state.stars.table.windowLast, 200);
}

TEST_F(ChangeCatalogScreen, OnlyYesAnswersList) {
    folder.writeBytes("STAR1.CAT", numberedCatalog(10, "      10"));
    // The blank answer counts as no. Each answer gets its own console and state, so the last
    // record belongs to that run alone.
    for (const char* answer : {"N", "no", "", "x"}) {
        ScriptedConsole fresh;
        ProgramState s{fresh};
        fresh.line("2").line(answer);
        std::int16_t status = -1;
        runChangeCatalogScreen(s, status);
        EXPECT_EQ(status, 0);
        const auto r = fresh.records();
        EXPECT_EQ(r.back(), kListPrompt) << "'" << answer << "': no listing and no pause";
    }
    console.line("2").line("Y").line("");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(count(kPause), 1);
    // Each entry lies 3 minutes of RA and 6 arc minutes of Dec beyond the one before. Entry 1 is
    // at 0 03 and -44 54, so entry 10 is at 0 30 and -44 00.
    EXPECT_TRUE(wrote("    10   N10        STAR10     +10         0 30 00.0000   -44 00 00.000"));
}

TEST_F(ChangeCatalogScreen, TheListingShowsThePlaceWhateverTheOtherNumbersHold) {
    // The listing takes the names and the place of each record only: a bad
    // magnitude or parallax does not hide them, a bad place does.
    StarEntry badMagnitude = testing::numberedEntry(1);
    badMagnitude.magnitude = std::numeric_limits<float>::quiet_NaN();
    StarEntry badParallax = testing::numberedEntry(2);
    badParallax.parallax = std::numeric_limits<float>::infinity();
    StarEntry badPlace = testing::numberedEntry(3);
    badPlace.ra = std::numeric_limits<double>::quiet_NaN();
    folder.writeBytes("ODD.CAT", testing::headerBytes("       3", "ODD NUMBERS") + testing::entryBytes(badMagnitude) +
                                     testing::entryBytes(badParallax) + testing::entryBytes(badPlace));
    console.line("ODD.CAT").line("y").line("");
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(wrote("     1   N1         STAR1      +1          0 03 00.0000   -44 54 00.000"));
    EXPECT_TRUE(wrote("     2   N2         STAR2      +2          0 06 00.0000   -44 48 00.000"));
    const auto r = records();
    // The row is found by its number and name only, because the text that replaces the place is
    // not fixed here.
    const auto third =
        std::find_if(r.begin(), r.end(), [](const std::string& s) { return s.starts_with("     3   N3"); });
    ASSERT_NE(third, r.end());
    // Entry 3 would stand at 3 x 3 = 9 minutes of RA if its place were good.
    EXPECT_EQ(third->find(" 0 09 00.0000"), std::string::npos) << *third;
}

TEST_F(ChangeCatalogScreen, CatalogOneTakesTwoHundredEntriesAndListsThemAll) {
    folder.writeBytes("STAR1.CAT", numberedCatalog(10, "      10"));
    console.line("1").line("y").line("");
    // Catalog 1 is read for 200 entries whatever the header says. The header is record 1 and the
    // ten entries are records 2 to 11, so the read fails at record 12. The ten entries stay in the
    // table, and the listing question is still asked.
    EXPECT_EQ(run(), 8);
    EXPECT_TRUE(wrote("      Error at record  12 in catalog file STAR1.CAT       "));
    EXPECT_EQ(state.stars.table.windowLast, 10);
    const auto r = records();
    const auto pause = std::find(r.begin(), r.end(), kPause);
    ASSERT_NE(pause, r.end());
    // 200 lines although the file holds 10 entries.
    EXPECT_EQ(pause[-1], "   200   (this record cannot be read)");
    // Counting back from the pause, row n is at n - 201: row 200 at -1 and row 10, the last one
    // the file holds, at -191.
    EXPECT_EQ(pause[-191].substr(0, 10), "    10   N");
}

}  // namespace
}  // namespace skyledger
