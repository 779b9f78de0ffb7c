/*
 * Draws the title and menu boxes and runs the program's key loop. The boxes are built as lines of
 * text and written record by record; the loop then reads one key at a time, runs the screen behind
 * it on the shared program state and draws the panel again when that screen returns. F10 and the
 * end of input both lead to quitProgram, which closes the output file before it writes the closing
 * messages.
 */
#include "shell/main_menu.h"

#include <array>
#include <string>

#include "shell/box_lines.h"
#include "shell/initial_values_screen.h"
#include "shell/output_file_screen.h"
#include "timeangle/text_fields.h"

namespace skyledger {

// The text is 36 characters, as wide as the title box with its borders: 10 blanks, 13 of version
// text, 2 digits and 11 blanks. The cut needs a year of at least two digits.
std::string titlePanelVersion(std::int16_t year) {
    const std::string fullYear = std::to_string(year);
    return "          Version 2.20." + fullYear.substr(fullYear.size() - 2) + "           ";
}

namespace {

using namespace cp437;

constexpr int kTitleColumn = 24;
constexpr int kMenuColumn = 12;

std::string titleRow(const char* text) { return std::string(1, kDoubleVertical) + text + kDoubleVertical; }

// The key texts must be 4 characters and the names 21, the runs used in menuBox, or the columns no
// longer line up with the rules.
std::string menuRow(const char* left, const char* leftText, const char* right, const char* rightText) {
    std::string row(1, kDoubleVertical);
    row += left;
    row += kSingleVertical;
    row += leftText;
    row += kDoubleVertical;
    row += right;
    row += kSingleVertical;
    row += rightText;
    row += kDoubleVertical;
    return row;
}

// The year row fills the 34 columns between the borders only with a four-digit year: 26
// characters, the year and 4 blanks.
std::array<std::string, 7> titleBox(std::int16_t year) {
    const std::string fullYear = std::to_string(year);
    return {
        boxRule(kDoubleDownRight, kDoubleHorizontal, {34}, {}, kDoubleDownLeft),
        titleRow("            Tesselmark            "),
        titleRow("            Orvindale             "),
        boxRule(kTeeRightSingle, kSingleHorizontal, {34}, {}, kTeeLeftSingle),
        titleRow(("   Skyledger for the year " + fullYear + "    ").c_str()),
        boxRule(kDoubleUpRight, kDoubleHorizontal, {34}, {}, kDoubleUpLeft),
        titlePanelVersion(year),
    };
}

std::array<std::string, 11> menuBox() {
    const std::string separator = boxRule(kTeeRightSingle, kSingleHorizontal, {4, 21, 4, 21},
                                          {kSingleCross, kDoubleCrossSingle, kSingleCross}, kTeeLeftSingle);
    return {
        boxRule(kDoubleDownRight, kDoubleHorizontal, {4, 21, 4, 21},
                {kDoubleTeeDownSingle, kDoubleTeeDown, kDoubleTeeDownSingle}, kDoubleDownLeft),
        menuRow(" F1 ", " Initial Values      ", " F2 ", " File Output         "),
        separator,
        menuRow(" F3 ", " Positions           ", " F4 ", " Physical Ephemeris  "),
        separator,
        menuRow(" F5 ", " Sidereal Time       ", " F6 ", " Rise & Set Times    "),
        separator,
        menuRow(" F7 ", " Navigation          ", " F8 ", " Daily Configuration "),
        separator,
        menuRow(" F9 ", " Change Catalog      ", " F10", " Quit                "),
        boxRule(kDoubleUpRight, kDoubleHorizontal, {4, 21, 4, 21},
                {kDoubleTeeUpSingle, kDoubleTeeUp, kDoubleTeeUpSingle}, kDoubleUpLeft),
    };
}

}  // namespace

// 7 title lines, 7 empty ones and 11 menu lines make 25 records, as many as quitProgram writes to
// clear the screen.
void showTitlePanel(Console& console, std::int16_t year) {
    for (const auto& line : titleBox(year)) console.write(Record().at(kTitleColumn, line));
    for (int i = 0; i < 7; ++i) console.write(Record());
    for (const auto& line : menuBox()) console.write(Record().at(kMenuColumn, line));
}

void quitProgram(ProgramState& state) {
    // Fetched before the close and held, because it is told only after the screen is cleared.
    const std::string lost = state.output.nameLost();
    state.output.close();
    state.run.outputOpen = false;
    for (int i = 0; i < 25; ++i) state.console.write(Record());
    // Said after the screen is cleared, so that it stays in sight.
    if (!lost.empty()) {
        const std::string name(withoutTrailingBlanks(state.output.name()));
        state.console.writeMessage("Output file " + name + " closed: " + lost + ".");
    }
    state.console.showCursor();
    state.console.writeMessage("Stop - Program terminated.");
}

int runMainMenu(ProgramState& state, const ScreenTable& screens) {
    Console& console = state.console;
    try {
        state.run.outputOpen = false;
        console.hideCursor();
        showTitlePanel(console, state.edition.year);
        loadDefaults(console, state.settings);
        for (;;) {
            const KeyEvent key = console.readKey();
            if (key.scan == scan::kAltF1) {
                showTitlePanel(console, state.edition.year);
                console.hideCursor();
                continue;
            }
            // Keys without a function are ignored, and the panel is not redrawn.
            if (key.scan < scan::kF1 || key.scan > scan::kF10) continue;
            if (key.scan == scan::kF10) break;
            if (key.scan == scan::kF1) {
                runInitialValuesScreen(state);
            } else if (key.scan == scan::kF2) {
                runOutputFileScreen(state);
            } else {
                // F1, F2 and F10 are handled above, so the index runs from 0 for F3 to 6 for F9
                // and stays inside the table.
                const auto& screen = screens[static_cast<std::size_t>(key.scan - scan::kF3)];
                if (screen) screen(state);
            }
            showTitlePanel(console, state.edition.year);
        }
    } catch (const InputEnded&) {
        // The end of the typed input ends the run as F10 does.
    }
    quitProgram(state);
    return 0;
}

}  // namespace skyledger
