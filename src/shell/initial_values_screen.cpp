/*
 * Shows the six initial values in a box and lets the user change them one at a time. Each pass of
 * the loop redraws the box from the settings, waits for one of F1 to F7, and either asks for a new
 * value or leaves. The answers go straight into the shared settings, so F7 has nothing left to
 * store.
 */
#include "shell/initial_values_screen.h"

#include <string>

#include "shell/box_lines.h"
#include "shell/report_io.h"

namespace skyledger {

namespace {

using namespace cp437;

constexpr int kBoxColumn = 20;

// The label must be 23 characters long and the value cell is 16 blanks, matching the runs of the
// box rules, or the vertical lines miss their joints.
std::string fieldRow(const char* label) {
    return std::string(1, kDoubleVertical) + label + kSingleVertical + std::string(16, ' ') + kDoubleVertical;
}

void showBox(ProgramState& state) {
    Console& console = state.console;
    const SessionSettings& s = state.settings;
    console.hideCursor();
    blankLines(console, 8);
    console.write(Record().at(30, "* * Initial Values * *"));
    blankLines(console, 1);
    console.write(Record().at(22, "Press F key to modify:"));
    console.write(Record().at(
        kBoxColumn, boxRule(kDoubleDownRight, kDoubleHorizontal, {23, 16}, {kDoubleTeeDownSingle}, kDoubleDownLeft)));
    // The row is laid down with an empty cell, then tab goes back into it for the number. The cell
    // spans columns 45 to 60, and a field must stay inside it to spare the borders; this one fills
    // 46 to 59.
    console.write(Record().at(kBoxColumn, fieldRow(" F1 Date               ")).tab(46).fixed(s.startDate, 14, 6));
    console.write(
        Record().at(kBoxColumn, fieldRow(" F2 Latitude           ")).tab(49).plusSign(true).fixed(s.latitude, 6, 2));
    console.write(
        Record().at(kBoxColumn, fieldRow(" F3 Longitude          ")).tab(48).plusSign(true).fixed(s.longitude, 7, 2));
    // The interval ends in column 58 and may take the cell from column 46,
    // so one of ten days or more is shown, not asterisks.
    console.write(
        Record().at(kBoxColumn, fieldRow(" F4 Tabulation Interval")).tab(46).plusSign(true).fixed(s.interval, 13, 6));
    console.write(Record().at(kBoxColumn, fieldRow(" F5 Number of lines    ")).tab(47).integer(s.lineCount, 5));
    console.write(
        Record().at(kBoxColumn, fieldRow(" F6 Time Zone          ")).tab(49).plusSign(true).integer(s.timeZone, 3));
    console.write(
        Record().at(kBoxColumn, boxRule(kTeeRightSingle, kSingleHorizontal, {23, 16}, {kSingleCross}, kTeeLeftSingle)));
    console.write(Record().at(kBoxColumn, fieldRow(" F7 Accept values      ")));
    console.write(Record().at(
        kBoxColumn, boxRule(kDoubleUpRight, kDoubleHorizontal, {23, 16}, {kDoubleTeeUpSingle}, kDoubleUpLeft)));
    blankLines(console, 4);
}

// The prompts as record texts; "\xF1" is the code page 437 "±".
const std::string kDatePrompt = " Enter starting date [JD or yymmdd.hhmmss]: ";
// The sign is joined on as a character because in a single literal the hex escape would run on
// into the "dd" after it.
const std::string kLatitudePrompt = std::string(" Enter latitude [") + kPlusMinus + "dd.ddd]: ";
const std::string kLongitudePrompt = std::string(" Enter longitude [") + kPlusMinus + "ddd.ddd]: ";
const std::string kIntervalPrompt = " Enter interval [JD or yymmdd.hhmmss]: ";
const std::string kLinesPrompt = " Enter number of lines [nnn]: ";
const std::string kZonePrompt = std::string(" Enter time zone (zone - UT) [") + kPlusMinus + "nn]: ";

}  // namespace

void runInitialValuesScreen(ProgramState& state) {
    Console& console = state.console;
    SessionSettings& s = state.settings;
    for (;;) {
        showBox(state);
        KeyEvent key;
        // Other keys are dropped without a redraw.
        do {
            key = console.readKey();
        } while (key.scan < scan::kF1 || key.scan > scan::kF7);
        console.showCursor();
        switch (key.scan) {
            case scan::kF1: askNumber(state, kDatePrompt, 2, s.startDate); break;
            case scan::kF2: askNumber(state, kLatitudePrompt, 2, s.latitude); break;
            case scan::kF3: askNumber(state, kLongitudePrompt, 2, s.longitude); break;
            case scan::kF4: askNumber(state, kIntervalPrompt, 2, s.interval); break;
            case scan::kF5: askNumber(state, kLinesPrompt, 2, s.lineCount); break;
            case scan::kF6: askNumber(state, kZonePrompt, 2, s.timeZone); break;
            // Only F7 gets here, as the wait above lets no other key without a case through.
            default: console.hideCursor(); return;
        }
    }
}

}  // namespace skyledger
