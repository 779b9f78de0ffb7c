/*
 * Runs the title panel, the start-up state and the main menu loop against a scripted console,
 * which supplies queued keys and lines and logs what is shown. Records are compared as raw code
 * page 437 bytes, one byte to a column, and converted to UTF-8 only where box characters are
 * easier to read that way. The panel drawn on a fresh console is the reference for the later
 * tests, both for other years and for each redraw. Menu tests queue all their input before calling
 * runMainMenu, since the call returns only on quitting or when the input ends.
 */
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include "shell/report_io.h"
#include "support/scripted_console.h"
#include "terminal/cp437.h"
#include "timeangle/calendar.h"

namespace skyledger {
namespace {

std::vector<std::string> panel() {
    ScriptedConsole console;
    showTitlePanel(console);
    return console.records();
}

TEST(TitlePanel, TwentyFiveLinesAtTheirColumns) {
    const auto lines = panel();
    ASSERT_EQ(25u, lines.size());
    EXPECT_EQ(std::string(23, ' ') + cp437ToUtf8("\xC9") + "", cp437ToUtf8(lines[0].substr(0, 24)));
    EXPECT_EQ(std::string(23, ' ') + "\xBA            Tesselmark            \xBA", lines[1]);
    EXPECT_EQ(std::string(23, ' ') + "          Version 2.20.95           ", lines[6]);
    for (std::size_t i = 7; i < 14; ++i) EXPECT_EQ("", lines[i]);
    EXPECT_EQ(std::string(11, ' ') + "\xBA F9 \xB3 Change Catalog      \xBA F10\xB3 Quit                \xBA",
              lines[23]);
    // The cut at 11 comes before the conversion: afterwards a box character takes three bytes and
    // offsets no longer match columns.
    EXPECT_EQ(cp437ToUtf8(lines[14].substr(11)), "╔════╤═════════════════════╦════╤═════════════════════╗");
    EXPECT_EQ(cp437ToUtf8(lines[16].substr(11)), "╟────┼─────────────────────╫────┼─────────────────────╢");
    EXPECT_EQ(cp437ToUtf8(lines[24].substr(11)), "╚════╧═════════════════════╩════╧═════════════════════╝");
    // Sizes count the left margin plus the box width, so a row that lost its right border or
    // padding fails here.
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(23u + 36u, lines[i].size());
    for (std::size_t i = 14; i < 25; ++i) EXPECT_EQ(11u + 55u, lines[i].size());
}

// The title names the edition's year, the version text its last two digits;
// the rest of the panel stays as it is.
TEST(TitlePanel, NamesTheEditionsYear) {
    const auto standard = panel();
    for (std::int16_t year : {std::int16_t{1960}, std::int16_t{2000}, std::int16_t{2027}}) {
        ScriptedConsole console;
        showTitlePanel(console, year);
        const auto lines = console.records();
        ASSERT_EQ(standard.size(), lines.size());
        const std::string digits = std::to_string(year);
        EXPECT_EQ(std::string(23, ' ') + "\xBA   Skyledger for the year " + digits + "    \xBA", lines[4]);
        // The last two digits are cut from the text, not computed, so 2000 gives "00" and keeps
        // its leading zero.
        EXPECT_EQ(std::string(23, ' ') + "          Version 2.20." + digits.substr(2) + "           ", lines[6]);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i != 4 && i != 6) {
                EXPECT_EQ(standard[i], lines[i]) << i;
            }
        }
    }
}

// Every edition starts on January 1 of its year: the built-in start date
// read in the edition's window of two-digit years, inside its store's span.
TEST(ProgramState, TakesTheEditionsStoreWindowAndStartDate) {
    for (int year = kFirstEditionYear; year <= kLastEditionYear; ++year) {
        ScriptedConsole console;
        const Edition edition = editionOfYear(year);
        ProgramState state(console, edition);
        EXPECT_EQ(state.core.store, edition.store);
        double jd = 0.0;
        // The same two digits can stand for different centuries, so the conversion needs this
        // state's own date window: 270101 must come out as 2027 in that edition.
        toJulianDate(state.dates, state.settings.startDate, jd);
        EXPECT_EQ(jd, julianDayNumber(year, 1, 1)) << year << " from " << state.settings.startDate;
        EXPECT_GE(jd, state.core.store->firstJd);
        EXPECT_LE(jd, state.core.store->lastJd);
    }
    ScriptedConsole console;
    const ProgramState standard(console);
    EXPECT_EQ(standard.settings.startDate, 950101.0);
    EXPECT_EQ(standard.edition.year, 1995);
    EXPECT_EQ(ProgramState(console, editionOfYear(2027)).settings.startDate, 270101.0);
}

TEST(MainMenu, DispatchesRedrawsIgnoresAndQuits) {
    ScriptedConsole console;
    ProgramState state(console);
    int f5Calls = 0;
    ScreenTable screens;
    // Slot 2 answers F5. The other slots stay empty, which is what F3 meets below.
    screens[2] = [&f5Calls](ProgramState& s) {
        ++f5Calls;
        s.console.writeMessage("sidereal");
    };
    console.key(scan::kF11).key(scan::kEscape, 27).key(0, 'q').key(scan::kShiftF1);  // ignored
    console.key(scan::kF5);
    console.key(scan::kF3);     // a screen not built yet returns at once
    console.key(scan::kAltF1);  // redraw
    console.key(scan::kF10);
    console.key(scan::kF5);  // never read
    EXPECT_EQ(0, runMainMenu(state, screens));
    EXPECT_EQ(1, f5Calls);
    // The one input left is the second F5, which shows that F10 ended the loop without reading on.
    EXPECT_EQ(1u, console.pendingInputs());

    const auto records = console.records();
    const auto one = panel();
    // panel, panel after F5's screen, panel after F3, panel for Alt-F1, quit.
    ASSERT_EQ(25u + 1 + 25 + 25 + 25 + 25 + 1, records.size());
    // Offsets follow the sum above: panels start at 0, 26, 51 and 76, the F5 message is record 25,
    // the blank records of quitting fill 101 to 125, and the stop message is 126.
    EXPECT_TRUE(std::equal(one.begin(), one.end(), records.begin()));
    EXPECT_EQ(" sidereal", records[25]);
    EXPECT_TRUE(std::equal(one.begin(), one.end(), records.begin() + 26));
    EXPECT_TRUE(std::equal(one.begin(), one.end(), records.begin() + 51));
    EXPECT_TRUE(std::equal(one.begin(), one.end(), records.begin() + 76));
    for (std::size_t i = 101; i < 126; ++i) EXPECT_EQ("", records[i]);
    EXPECT_EQ(" Stop - Program terminated.", records.back());
    EXPECT_TRUE(console.cursorVisible());
    // The cursor is hidden at start-up and again after the Alt-F1 redraw.
    const auto& out = console.outputs();
    EXPECT_EQ('H', out.front().kind);
    std::size_t rIndex = 0;
    std::size_t hideAfterRedraw = 0;
    for (const auto& o : out) {
        if (o.kind == 'R') ++rIndex;
        // After 101 records the Alt-F1 panel is complete and the first blank record of quitting is
        // not yet written, so only a hide between those two is counted.
        if (o.kind == 'H' && rIndex == 101) ++hideAfterRedraw;
    }
    EXPECT_EQ(1u, hideAfterRedraw);
}

TEST(MainMenu, EndOfInputQuitsAsF10DoesAndClosesTheFile) {
    // mkdtemp writes the final name over the X characters, so this must be a writable array.
    char pattern[] = "/tmp/skyledger-menu-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const std::string name = std::string(pattern) + "/R.TXT";
    ScriptedConsole console;
    ProgramState state(console);
    // The name answers F2's prompt and the empty line its pause. The queue is then dry, so the
    // menu's next key read meets the end of input.
    console.key(scan::kF2).line(name).line("");
    ScreenTable screens;
    EXPECT_EQ(0, runMainMenu(state, screens));
    EXPECT_FALSE(state.output.isOpen());
    EXPECT_FALSE(state.run.outputOpen);
    EXPECT_EQ(" Stop - Program terminated.", console.records().back());
    // The file goes first because rmdir removes only an empty directory.
    std::remove(name.c_str());
    rmdir(pattern);
}

}  // namespace
}  // namespace skyledger
