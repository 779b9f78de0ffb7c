// The program shell end to end: the title panel, the menu keys, the F1 and
// F2 screens, the defaults file and the end of the run, through a pipe and
// through a pseudo-terminal.
#include <gtest/gtest.h>
#include <termios.h>

#include "e2e/e2e_support.h"

namespace skyledger::e2e {
namespace {

// The panel as the screen draws it (record column 1 not shown).
const std::vector<std::string>& panel() {
    static const std::vector<std::string> lines = {"                      ╔══════════════════════════════════╗",
                                                   "                      ║            Tesselmark            ║",
                                                   "                      ║            Orvindale             ║",
                                                   "                      ╟──────────────────────────────────╢",
                                                   "                      ║   Skyledger for the year 1995    ║",
                                                   "                      ╚══════════════════════════════════╝",
                                                   "                                Version 2.20.95           ",
                                                   "",
                                                   "",
                                                   "",
                                                   "",
                                                   "",
                                                   "",
                                                   "",
                                                   "          ╔════╤═════════════════════╦════╤═════════════════════╗",
                                                   "          ║ F1 │ Initial Values      ║ F2 │ File Output         ║",
                                                   "          ╟────┼─────────────────────╫────┼─────────────────────╢",
                                                   "          ║ F3 │ Positions           ║ F4 │ Physical Ephemeris  ║",
                                                   "          ╟────┼─────────────────────╫────┼─────────────────────╢",
                                                   "          ║ F5 │ Sidereal Time       ║ F6 │ Rise & Set Times    ║",
                                                   "          ╟────┼─────────────────────╫────┼─────────────────────╢",
                                                   "          ║ F7 │ Navigation          ║ F8 │ Daily Configuration ║",
                                                   "          ╟────┼─────────────────────╫────┼─────────────────────╢",
                                                   "          ║ F9 │ Change Catalog      ║ F10│ Quit                ║",
                                                   "          ╚════╧═════════════════════╩════╧═════════════════════╝"};
    return lines;
}

std::vector<std::string> withPanel(std::vector<std::string> after) {
    std::vector<std::string> all = panel();
    all.insert(all.end(), after.begin(), after.end());
    return all;
}

std::vector<std::string> quitLines() {
    std::vector<std::string> lines(25, "");
    lines.push_back(kStopLine);
    return lines;
}

const std::string kBoxTop = "                  ╔═══════════════════════╤════════════════╗";

// The six value rows of the F1 box, as shown.
std::vector<std::string> boxRows(const std::vector<std::string>& lines) {
    std::vector<std::string> rows;
    for (const auto& l : lines) {
        if (l.rfind(std::string(18, ' ') + "║ F", 0) == 0 && l.find("F7 Accept") == std::string::npos) {
            rows.push_back(l);
        }
    }
    return rows;
}

const std::vector<std::string> kBuiltInRows = {
    "                  ║ F1 Date               │  950101.000000 ║",
    "                  ║ F2 Latitude           │    +40.00      ║",
    "                  ║ F3 Longitude          │    -90.00      ║",
    "                  ║ F4 Tabulation Interval│     +1.000000  ║",
    "                  ║ F5 Number of lines    │      5         ║",
    "                  ║ F6 Time Zone          │     -6         ║",
};

TEST(ShellPipe, PanelThenF10EndsWithTheStopLine) {
    WorkDir dir;
    const RunResult r = runPiped(dir, fKey(10));
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(0, r.exitCode);
    EXPECT_EQ("", r.err);
    auto expected = withPanel(quitLines());
    EXPECT_EQ(expected, screenLines(r.out));
    // Every line ends with CR LF.
    EXPECT_EQ(countOf(r.out, "\n"), countOf(r.out, "\r\n"));
}

TEST(ShellPipe, EndOfInputEndsTheRunAsF10Does) {
    WorkDir dir;
    // Nothing at all; then inside a retry loop of the F1 screen.
    for (const std::string& script : {std::string(), fKey(1) + fKey(2) + scriptLine("abc")}) {
        const RunResult r = runPiped(dir, script, {}, 30000);
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(0, r.exitCode);
        const auto lines = screenLines(r.out);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(kStopLine, lines.back());
        EXPECT_EQ(1, countOf(r.out, kStopLine));
    }
}

TEST(ShellPipe, IgnoredKeysProduceNothingAndAltF1Redraws) {
    WorkDir dir;
    const std::string ignored = kF11 + kF12 + "x" + fKey(1).substr(0, 1) + "\x1b[1;5P" + "\x1b[A" + "\r";
    const RunResult r = runPiped(dir, ignored + kAltF1 + "q" + kAltF1Prefixed + fKey(10));
    EXPECT_EQ(0, r.exitCode);
    auto expected = panel();
    expected.insert(expected.end(), panel().begin(), panel().end());
    expected.insert(expected.end(), panel().begin(), panel().end());
    const auto quit = quitLines();
    expected.insert(expected.end(), quit.begin(), quit.end());
    EXPECT_EQ(expected, screenLines(r.out));
}

TEST(ShellPipe, IntervalOfTenDaysAndMoreIsShownInTheBox) {
    WorkDir dir;
    const RunResult r =
        runPiped(dir, fKey(1) + fKey(4) + scriptLine("10.5") + fKey(4) + scriptLine("-365.25") + fKey(7) + fKey(10));
    EXPECT_EQ(0, r.exitCode);
    const auto lines = screenLines(r.out);
    EXPECT_EQ(1,
              std::count(lines.begin(), lines.end(), "                  ║ F4 Tabulation Interval│    +10.500000  ║"));
    EXPECT_EQ(1,
              std::count(lines.begin(), lines.end(), "                  ║ F4 Tabulation Interval│   -365.250000  ║"));
}

TEST(ShellPipe, DefaultsFileMissingGoodMalformedAndUnreadable) {
    const std::string good =
        "START DATE         2449718.5\n"
        "LATITUDE           4.0E1\n"
        "LONGITUDE          -75.25\n"
        "INTERVAL           0.5\n"
        "NUMBER OF LINES         12\n"
        "TIME ZONE               -5\n";
    const std::string errors[] = {"Error reading file QK.DFT!!!", "Built in default values will be used."};
    const std::string script = fKey(1) + fKey(7) + fKey(10);
    {
        WorkDir dir;  // missing: the panel alone, then the built-in values
        const RunResult r = runPiped(dir, script);
        const auto lines = screenLines(r.out);
        EXPECT_EQ(kBoxTop, lines.at(25 + 11));
        EXPECT_EQ(kBuiltInRows, boxRows(lines));
    }
    {
        WorkDir dir;
        dir.write("QK.DFT", good);
        const RunResult r = runPiped(dir, script);
        const auto rows = boxRows(screenLines(r.out));
        ASSERT_EQ(6u, rows.size());
        EXPECT_EQ("                  ║ F1 Date               │ 2449718.500000 ║", rows[0]);
        EXPECT_EQ("                  ║ F2 Latitude           │    +40.00      ║", rows[1]);
        EXPECT_EQ("                  ║ F3 Longitude          │    -75.25      ║", rows[2]);
        EXPECT_EQ("                  ║ F4 Tabulation Interval│     +0.500000  ║", rows[3]);
        EXPECT_EQ("                  ║ F5 Number of lines    │     12         ║", rows[4]);
        EXPECT_EQ("                  ║ F6 Time Zone          │     -5         ║", rows[5]);
        EXPECT_EQ("good", dir.read("QK.DFT") == good ? std::string("good") : std::string("changed"));
    }
    for (int variant = 0; variant < 5; ++variant) {
        WorkDir dir;
        if (variant == 0) {
            dir.write("QK.DFT", good.substr(0, good.rfind("TIME")));  // five lines only
        } else if (variant == 1) {
            std::filesystem::create_directory(dir.file("QK.DFT"));  // cannot be read
        } else if (variant == 2) {
            // A named pipe nobody writes to: no text file, and no wait for one.
            ASSERT_EQ(0, mkfifo(dir.file("QK.DFT").c_str(), 0600));
        } else {
            // A link to a missing file, or to itself: a defaults file is
            // there and cannot be read, unlike no file at all.
            ASSERT_EQ(0, symlink(variant == 3 ? "GONE.DFT" : "QK.DFT", dir.file("QK.DFT").c_str()));
        }
        const RunResult r = runPiped(dir, script, {}, 10000);
        EXPECT_FALSE(r.timedOut) << variant;
        EXPECT_EQ(0, r.exitCode);
        const auto lines = screenLines(r.out);
        ASSERT_GT(lines.size(), 27u);
        EXPECT_EQ(panel(), std::vector<std::string>(lines.begin(), lines.begin() + 25));
        EXPECT_EQ(errors[0], lines[25]);
        EXPECT_EQ(errors[1], lines[26]);
        EXPECT_EQ(kBuiltInRows, boxRows(lines)) << variant;
    }
}

TEST(ShellPipe, InitialValuesEveryFieldWithRetryAndSlash) {
    WorkDir dir;
    const std::string script = fKey(1) + fKey(8) + fKey(9) + fKey(10) + "x" +  // ignored in the box
                               fKey(1) + scriptLine("2449718.5") + fKey(2) + scriptLine("abc") + scriptLine("") +
                               scriptLine("/") + fKey(3) + scriptLine("  -75.25, 3") + fKey(4) + scriptLine("") +
                               scriptLine("0.12") + fKey(5) + scriptLine("7.5") + scriptLine("") + scriptLine("2*12") +
                               fKey(6) + scriptLine("+30") + fKey(7) + fKey(10);
    const RunResult r = runPiped(dir, script);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(0, r.exitCode);
    const auto lines = screenLines(r.out);
    const auto rows = boxRows(lines);
    // Seven boxes: the first and one after each accepted answer.
    ASSERT_EQ(42u, rows.size());
    const std::vector<std::string> last(rows.end() - 6, rows.end());
    const std::vector<std::string> expected = {
        "                  ║ F1 Date               │ 2449718.500000 ║",
        "                  ║ F2 Latitude           │    +40.00      ║",
        "                  ║ F3 Longitude          │    -75.25      ║",
        "                  ║ F4 Tabulation Interval│     +0.120000  ║",
        "                  ║ F5 Number of lines    │     12         ║",
        "                  ║ F6 Time Zone          │    +30         ║",
    };
    EXPECT_EQ(expected, last);
    EXPECT_EQ(2, countOf(r.out, "Invalid character in input!  Try again."));
    EXPECT_EQ(2, countOf(r.out, "Enter latitude [±dd.ddd]: "));
    EXPECT_EQ(2, countOf(r.out, "Enter number of lines [nnn]: "));
    EXPECT_EQ(1, countOf(r.out, "Enter time zone (zone - UT) [±nn]: "));
    // Back at the menu after F7: the panel, then the quit.
    EXPECT_EQ(kMenuLastLine, lines.at(lines.size() - 27).substr(10));
}

TEST(ShellPipe, OutputFileCreateCloseReopenAppendAndQuitKeepsIt) {
    WorkDir dir;
    dir.write("OLD.TXT", " earlier report\r\n");
    const std::string script = fKey(2) + scriptLine("REPORT.TXT") + scriptLine("") +  // create
                               fKey(5) + scriptLine("") +                             // a report into it
                               fKey(2) + scriptLine("") +                             // close
                               fKey(2) + scriptLine("") +                             // blank name: cancel
                               fKey(2) + scriptLine("REPORT.TXT") + scriptLine("") +  // re-open
                               fKey(5) + scriptLine("") + fKey(10);                   // quit with it open
    const RunResult r = runPiped(dir, script);
    EXPECT_EQ(0, r.exitCode);
    const std::string shown = screenText(r.out);
    EXPECT_NE(std::string::npos, shown.find("\nOutput file REPORT.TXT created.\n\n" + kPauseLine));
    EXPECT_NE(std::string::npos, shown.find("\nOutput file REPORT.TXT closed.\n"
                                            "No more data will be added until file is re - opened.\n\n" +
                                            kPauseLine));
    EXPECT_NE(std::string::npos, shown.find("\nOutput file REPORT.TXT re - opened.\n"
                                            "Data will be appended to bottom of file.\n\n" +
                                            kPauseLine));
    EXPECT_EQ(3, countOf(shown, "Enter name of output file: "));

    // Every file line is a whole record: a leading blank, CR LF, and the
    // same text as on the screen. Two reports follow each other.
    const std::string file = dir.read("REPORT.TXT");
    ASSERT_FALSE(file.empty());
    const auto fileLines = screenLines(file);
    EXPECT_EQ(countOf(file, "\n"), countOf(file, "\r\n"));
    for (const auto& line : fileLines) {
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(' ', line[0]);
        EXPECT_NE(std::string::npos, shown.find("\n" + line.substr(1) + "\n")) << line;
    }
    EXPECT_EQ(0, static_cast<int>(fileLines.size()) % 2);
    const std::vector<std::string> first(fileLines.begin(),
                                         fileLines.begin() + static_cast<long>(fileLines.size() / 2));
    const std::vector<std::string> second(fileLines.begin() + static_cast<long>(fileLines.size() / 2), fileLines.end());
    EXPECT_EQ(first, second);
    EXPECT_EQ(" earlier report\r\n", dir.read("OLD.TXT"));
}

TEST(ShellPipe, AppendingKeepsWhatAFileHeldAndAFailedOpenKeepsTheRunGoing) {
    WorkDir dir;
    dir.write("OLD.TXT", " earlier report\r\n");
    std::filesystem::create_directory(dir.file("ADIR"));
    const std::string script =
        fKey(2) + scriptLine("ADIR") + scriptLine("") + fKey(2) + scriptLine("OLD.TXT") + scriptLine("") + fKey(10);
    const RunResult r = runPiped(dir, script);
    EXPECT_EQ(0, r.exitCode);
    const std::string shown = screenText(r.out);
    EXPECT_NE(std::string::npos, shown.find("\nOutput file ADIR cannot be opened: Is a directory.\n\n" + kPauseLine));
    EXPECT_NE(std::string::npos, shown.find("\nOutput file OLD.TXT re - opened.\n"));
    EXPECT_EQ(" earlier report\r\n", dir.read("OLD.TXT"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("ADIR")));
}

// Another writer of the same file (a second run, here a command at the
// pause) keeps its lines, and a file emptied while open starts again at its
// new end, with no hole of NUL bytes where the earlier reports were.
TEST(ShellPipe, OutputFileSharedWithAnotherWriterLosesNothing) {
    WorkDir dir;
    const std::string script = fKey(2) + scriptLine("SHARED.TXT") + scriptLine("") + fKey(5) +
                               scriptLine("printf ' other\\r\\n' >> SHARED.TXT") + fKey(5) +
                               scriptLine("cp SHARED.TXT BEFORE.TXT && : > SHARED.TXT") + fKey(5) + scriptLine("") +
                               fKey(10);
    const RunResult r = runPiped(dir, script);
    EXPECT_EQ(0, r.exitCode);
    const std::string report = dir.read("SHARED.TXT");
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(std::string::npos, report.find('\0'));
    EXPECT_EQ(report.find_first_not_of(' '), report.find("* * Sidereal Times"));
    EXPECT_EQ(report + " other\r\n" + report, dir.read("BEFORE.TXT"));
}

TEST(ShellPipe, ThePauseRunsTheTypedCommand) {
    WorkDir dir;
    const std::string script =
        fKey(5) + scriptLine("echo ran >  cmd.txt  \t") + fKey(1) + fKey(5) + scriptLine("8") + fKey(7) + fKey(10);
    const RunResult r = runPiped(dir, script);
    EXPECT_EQ(0, r.exitCode);
    EXPECT_EQ("ran\n", dir.read("cmd.txt"));
    // The command did not eat the keys after it.
    EXPECT_NE(std::string::npos, screenText(r.out).find("│      8         ║"));
}

TEST(ShellPipe, ThePauseRefusesALineThatWouldRunCut) {
    // Longer than 128 characters, or with a NUL byte: nothing runs, not even
    // the part that would have reached the interpreter, and the pause asks
    // again.
    const std::string longName = "trunc-" + std::string(120, 'x') + "-END";
    const struct {
        std::string line;
        const char* message;
    } cases[] = {
        {"touch " + longName, "Command not run: it is longer than 128 characters."},
        {std::string("touch made\0-not", 16), "Command not run: it holds a NUL byte."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        WorkDir dir;
        const RunResult r = runPiped(dir, fKey(5) + scriptLine(c.line) + scriptLine("touch after") + fKey(10));
        EXPECT_EQ(0, r.exitCode);
        EXPECT_FALSE(dir.exists(longName));
        EXPECT_FALSE(dir.exists(longName.substr(0, 122)));
        EXPECT_FALSE(dir.exists("made"));
        EXPECT_TRUE(dir.exists("after"));
        EXPECT_NE(std::string::npos, screenText(r.out).find(std::string("\n") + c.message + "\n" + kPauseLine + "\n"));
    }
}

TEST(ShellPipe, AfterTryAgainTheNextLineIsTheNewAnswer) {
    // The line typed after the message answers the question again; it never
    // goes to the command interpreter as a pause would send it.
    const struct {
        const char* what;
        std::string script;
        const char* shown;
    } cases[] = {
        {"F1", fKey(1) + fKey(2) + scriptLine("abc") + scriptLine("45") + fKey(7), "│    +45.00      ║"},
        {"F3", fKey(3) + fKey(1) + scriptLine("xyz") + scriptLine("mars") + scriptLine(""), "Apparent Places of MARS"},
        {"F4", fKey(4) + scriptLine("xyz") + scriptLine("mars") + scriptLine("i") + scriptLine(""),
         "Physical Ephemeris of MARS"},
        {"F7", fKey(7) + scriptLine("xyz") + scriptLine("vega") + scriptLine(""), "\nVEGA    "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WorkDir dir;
        const RunResult r = runPiped(dir, c.script + fKey(10));
        EXPECT_EQ(0, r.exitCode);
        const std::string shown = screenText(r.out);
        EXPECT_NE(std::string::npos, shown.find("Try again.")) << shown;
        EXPECT_NE(std::string::npos, shown.find(c.shown));
        EXPECT_EQ(std::string::npos, shown.find(kPauseLine + "\n\n")) << "a pause before the answer";
        EXPECT_EQ("", r.err);
    }
}

TEST(ShellPipe, NamesTypedInUtf8AreShownAsTypedAndCountedInCharacters) {
    WorkDir dir;
    // A catalog name of 15 characters and 17 bytes.
    dir.copyFromSource("data/MESSIER.CAT");
    std::filesystem::rename(dir.file("MESSIER.CAT"), dir.file("messier-étoilé1"));
    std::string forty;  // 40 letters of two bytes each, then one more
    for (int i = 0; i < 40; ++i) forty += "é";
    const RunResult r =
        runPiped(dir, fKey(2) + scriptLine("résumé.txt") + scriptLine("") + fKey(2) + scriptLine("") + fKey(2) +
                          scriptLine(forty + "X") + scriptLine("") + fKey(9) + scriptLine("étoilé.cat") + fKey(9) +
                          scriptLine("messier-étoilé1") + scriptLine("n") + fKey(10));
    EXPECT_EQ(0, r.exitCode);
    const std::string shown = screenText(r.out);
    EXPECT_NE(std::string::npos, shown.find("\nOutput file résumé.txt created.\n"));
    EXPECT_NE(std::string::npos, shown.find("\nOutput file résumé.txt closed.\n"));
    EXPECT_TRUE(dir.exists("résumé.txt"));
    // The 40 characters of the name are kept whole, the 41st cut.
    EXPECT_NE(std::string::npos, shown.find("\nOutput file " + forty + " created.\n"));
    EXPECT_TRUE(dir.exists(forty));
    EXPECT_NE(std::string::npos, shown.find("Error opening catalog file: étoilé.cat"));
    EXPECT_NE(std::string::npos, shown.find("Successfully opened catalog file: messier-étoilé1"));
    EXPECT_EQ(std::string::npos, shown.find("├"));
}

TEST(ShellPipe, CodePage437Bytes) {
    WorkDir dir;
    const RunResult r = runPiped(
        dir, fKey(2) + scriptLine("R.TXT") + scriptLine("") + fKey(5) + scriptLine("") + fKey(10), {"--cp437"});
    EXPECT_EQ(0, r.exitCode);
    const auto lines = screenLines(r.out);
    EXPECT_EQ(std::string(22, ' ') + "\xC9" + std::string(34, '\xCD') + "\xBB", lines.at(0));
    EXPECT_EQ(std::string::npos, r.out.find("\xE2\x95"));  // no UTF-8 box lines
    const RunResult bad = runPiped(dir, "", {"--bogus"});
    EXPECT_EQ(2, bad.exitCode);
}

// ---- Through a pseudo-terminal ----------------------------------------

TEST(ShellPty, PanelKeysAndCursor) {
    WorkDir dir;
    PtySession pty(dir);
    ASSERT_TRUE(pty.waitFor(kMenuLastLine));
    pty.settle(100);
    // The panel as drawn, the cursor hidden before it.
    const auto first = screenLines(pty.output());
    ASSERT_GE(first.size(), 25u);
    EXPECT_EQ(panel(), std::vector<std::string>(first.begin(), first.begin() + 25));
    EXPECT_EQ(0u, pty.output().find("\x1b[?25l"));
    // The 25 lines fill the 25-line screen: while the menu waits, the cursor
    // stays after the last line, so the top border has not scrolled away.
    EXPECT_EQ(pty.output().size() - kMenuLastLine.size(), pty.output().rfind(kMenuLastLine));

    // Keys in raw mode: no echo, no output for keys the menu ignores.
    termios t{};
    ASSERT_TRUE(pty.terminalSettings(t));
    EXPECT_EQ(0u, t.c_lflag & (ICANON | ECHO));
    pty.mark();
    pty.send(kF11);
    pty.send(kEsc);
    pty.settle(200);  // a lone Esc is a key of its own after a short wait
    pty.send("ab");
    pty.settle(300);
    EXPECT_EQ("", pty.sinceMark());

    // Alt-F1 in both forms redraws and keeps the cursor hidden.
    pty.send(kAltF1);
    ASSERT_TRUE(pty.waitFor(kMenuLastLine));
    pty.settle(100);
    // The redraw first ends the line the cursor was left on.
    const auto redrawn = screenLines(pty.sinceMark());
    ASSERT_FALSE(redrawn.empty());
    EXPECT_EQ("", redrawn.front());
    EXPECT_EQ(panel(), std::vector<std::string>(redrawn.begin() + 1, redrawn.end()));
    const std::string redraw = pty.sinceMark();
    EXPECT_EQ(redraw.size() - 6, redraw.rfind("\x1b[?25l"));
    pty.mark();
    pty.send(kAltF1Prefixed);
    ASSERT_TRUE(pty.waitFor(kMenuLastLine));

    // VT220 and Linux console keys reach the screens too.
    pty.mark();
    pty.send(fKeyLinux(1));
    ASSERT_TRUE(pty.waitFor("Press F key to modify:"));
    pty.send(fKeyVt220(7));
    ASSERT_TRUE(pty.waitFor(kMenuLastLine));
    pty.mark();
    pty.send(fKey(10));
    const RunResult r = pty.finish();
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(0, r.exitCode);
    const auto last = screenLines(pty.sinceMark());
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(kStopLine, last.back());
    // The cursor is shown again before the stop line.
    EXPECT_NE(std::string::npos, pty.sinceMark().find("\x1b[?25h"));
}

// Esc and a digit for terminals that keep F1 or F10 for themselves: typed
// by hand, with a pause between the two keys, and straight after each other
// in a script.
TEST(ShellPty, EscapeAndADigitActAsTheFunctionKeys) {
    WorkDir dir;
    PtySession pty(dir);
    ASSERT_TRUE(pty.waitFor(kMenuLastLine));
    pty.mark();
    pty.send(kEsc);
    pty.settle(300);
    pty.send("5");  // F5: the sidereal times, then the pause
    ASSERT_TRUE(pty.waitFor(kPauseLine));
    pty.send(typed(""));
    ASSERT_TRUE(pty.waitFor(kMenuLastLine));
    pty.mark();
    pty.send(kEsc);
    pty.settle(300);
    pty.send("0");  // F10
    const RunResult r = pty.finish();
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(0, r.exitCode);
    EXPECT_EQ(kStopLine, screenLines(pty.sinceMark()).back());

    const RunResult piped = runPiped(dir,
                                     "\x1b"
                                     "1"
                                     "\x1b"
                                     "7"
                                     "\x1b"
                                     "0");  // F1, F7, F10
    EXPECT_EQ(0, piped.exitCode);
    EXPECT_NE(std::string::npos, piped.out.find("Press F key to modify:"));
    EXPECT_EQ(1, countOf(piped.out, kStopLine));
}

// Ctrl-S holds the output of a table on a terminal and Ctrl-Q lets it go
// on: the terminal's flow control is left on.
TEST(ShellPty, CtrlSHoldsATableAndCtrlQLetsItGoOn) {
    WorkDir dir;
    PtySession pty(dir);
    ASSERT_TRUE(pty.waitFor(kMenuLastLine));
    pty.mark();
    pty.send("\x13" + kF5);  // Ctrl-S, then the sidereal times
    pty.settle(500);
    EXPECT_EQ(std::string::npos, pty.sinceMark().find("Sidereal")) << "the table came through";
    pty.send("\x11");  // Ctrl-Q
    ASSERT_TRUE(pty.waitFor(kPauseLine));
    pty.send(typed("") + kF10);
    EXPECT_EQ(0, pty.finish().exitCode);
}

TEST(ShellPty, InitialValuesTypedWithEchoAndBackspace) {
    WorkDir dir;
    PtySession pty(dir);
    ASSERT_TRUE(pty.waitFor(kMenuLastLine));
    pty.send(fKey(1));
    ASSERT_TRUE(pty.waitFor("Press F key to modify:"));
    pty.mark();
    pty.send(fKey(1));
    ASSERT_TRUE(pty.waitFor("Enter starting date [JD or yymmdd.hhmmss]: "));
    pty.send(
        typed("24497x\x7f"
              "18.5"));
    ASSERT_TRUE(pty.waitFor("│ 2449718.500000 ║"));
    // The typed answer is echoed on the prompt's line, the cursor shown
    // while typing.
    EXPECT_NE(std::string::npos, pty.sinceMark().find("\x1b[?25h"));
    EXPECT_NE(std::string::npos, screenText(pty.sinceMark()).find("yymmdd.hhmmss]: 24497"));

    pty.mark();
    pty.send(fKey(2));
    ASSERT_TRUE(pty.waitFor("Enter latitude [±dd.ddd]: "));
    pty.send(typed("abc"));
    // The notice, then the same question at once (no pause between).
    ASSERT_TRUE(pty.waitFor("Invalid character in input!  Try again."));
    pty.settle(200);
    EXPECT_NE(std::string::npos,
              screenText(pty.sinceMark())
                  .find("\n\n\nInvalid character in input!  Try again.\n\n\nEnter latitude [±dd.ddd]: "));
    EXPECT_EQ(std::string::npos, pty.sinceMark().find(kPauseLine));
    pty.send(typed("/"));
    ASSERT_TRUE(pty.waitFor("F7 Accept values"));
    ASSERT_TRUE(pty.waitFor("╝"));
    EXPECT_NE(std::string::npos, pty.output().find("│    +40.00      ║", pty.output().rfind("F1 Date")));
    pty.send(fKey(7));
    ASSERT_TRUE(pty.waitFor(kMenuLastLine));
    pty.send(fKey(10));
    EXPECT_EQ(0, pty.finish().exitCode);
}

TEST(ShellPty, KeysAtALinePromptAndAtThePauseAreNotTyped) {
    WorkDir dir;
    PtySession pty(dir);
    ASSERT_TRUE(pty.waitFor(kMenuLastLine));
    pty.send(fKey(1));
    ASSERT_TRUE(pty.waitFor("Press F key to modify:"));
    pty.send(fKey(1));
    ASSERT_TRUE(pty.waitFor("Enter starting date [JD or yymmdd.hhmmss]: "));
    pty.mark();
    // F10, an arrow key and Esc inside the answer; Backspace edits it.
    pty.send("9501" + fKey(10) + "\x1b[A" + "02" + kEsc);
    pty.settle(200);
    pty.send("3\x7f.5\r");
    ASSERT_TRUE(pty.waitFor("│  950102.500000 ║"));
    // The echo shows the typed characters only.
    EXPECT_EQ(0u, screenText(pty.sinceMark()).find("950102"));
    EXPECT_EQ(std::string::npos, pty.sinceMark().find("^["));
    EXPECT_EQ(std::string::npos, pty.sinceMark().find("\x1b[21~"));
    pty.send(fKey(7));
    ASSERT_TRUE(pty.waitFor(kMenuLastLine));

    // At the pause the cursor is shown, and a function key is no command.
    pty.mark();
    pty.send(fKey(5));
    ASSERT_TRUE(pty.waitFor(kPauseLine));
    pty.settle(100);
    EXPECT_NE(std::string::npos, pty.sinceMark().find("\x1b[?25h", pty.sinceMark().rfind(kPauseLine)));
    pty.send(fKey(10) + "\x1b[B");
    pty.settle(200);
    pty.send("\r");
    ASSERT_TRUE(pty.waitFor(kMenuLastLine));
    EXPECT_EQ(std::string::npos, pty.sinceMark().find("not found"));
    pty.send(fKey(10));
    EXPECT_EQ(0, pty.finish().exitCode);
}

TEST(ShellPty, ANameTypedInUtf8IsEchoedAndShownAsTyped) {
    WorkDir dir;
    PtySession pty(dir);
    ASSERT_TRUE(pty.waitFor(kMenuLastLine));
    pty.send(fKey(2));
    ASSERT_TRUE(pty.waitFor("Enter name of output file: "));
    pty.send(typed("résumé\x7f\x7fmé.txt"));  // Backspace takes the é whole
    ASSERT_TRUE(pty.waitFor(kPauseLine));
    const std::string shown = screenText(pty.output());
    EXPECT_NE(std::string::npos, shown.find("Enter name of output file: résumé\b \b\b \bmé.txt\n"));
    EXPECT_NE(std::string::npos, shown.find("\nOutput file résumé.txt created.\n"));
    pty.send(typed(""));
    ASSERT_TRUE(pty.waitFor(kMenuLastLine));
    pty.send(fKey(10));
    EXPECT_EQ(0, pty.finish().exitCode);
    EXPECT_TRUE(dir.exists("résumé.txt"));
}

TEST(ShellPty, OutputFileAndQuitWithItOpen) {
    WorkDir dir;
    dir.write("REPORT.TXT", " kept line\r\n");
    PtySession pty(dir);
    ASSERT_TRUE(pty.waitFor(kMenuLastLine));
    pty.send(fKey(2));
    ASSERT_TRUE(pty.waitFor("Enter name of output file: "));
    pty.send(typed("REPORT.TXT"));
    ASSERT_TRUE(pty.waitFor("Data will be appended to bottom of file."));
    ASSERT_TRUE(pty.waitFor(kPauseLine));
    pty.mark();
    pty.send(typed(""));
    ASSERT_TRUE(pty.waitFor(kMenuLastLine));
    pty.send(fKey(10));
    const RunResult r = pty.finish();
    EXPECT_EQ(0, r.exitCode);
    EXPECT_EQ(" kept line\r\n", dir.read("REPORT.TXT"));
}

TEST(ShellPty, EndOfInputAtAPromptEndsTheRunAsF10Does) {
    WorkDir dir;
    PtySession pty(dir);
    ASSERT_TRUE(pty.waitFor(kMenuLastLine));
    pty.send(fKey(2));
    ASSERT_TRUE(pty.waitFor("Enter name of output file: "));
    pty.settle(100);
    pty.mark();
    pty.send("\x04");  // Ctrl-D on the empty answer: the end of the input
    const RunResult r = pty.finish();
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(0, r.exitCode);
    // Nothing echoed the answer's line end: the quit ends the prompt's line
    // first, then scrolls 25 empty lines before the stop line.
    std::vector<std::string> expected(26, "");
    expected.push_back(kStopLine);
    EXPECT_EQ(expected, screenLines(pty.sinceMark()));
    termios t{};
    ASSERT_TRUE(pty.terminalSettings(t));
    EXPECT_EQ(static_cast<tcflag_t>(ICANON | ECHO), t.c_lflag & (ICANON | ECHO));
}

TEST(ShellPty, TerminationBySignalRestoresTheTerminal) {
    // SIGTERM from outside and Ctrl-C typed at the menu, and Ctrl-C typed at
    // a prompt, whose line is ended before the shell takes over.
    enum class Ending { terminatedAtMenu, interruptAtMenu, interruptAtPrompt };
    for (const Ending ending : {Ending::terminatedAtMenu, Ending::interruptAtMenu, Ending::interruptAtPrompt}) {
        SCOPED_TRACE(static_cast<int>(ending));
        WorkDir dir;
        PtySession pty(dir);
        ASSERT_TRUE(pty.waitFor(kMenuLastLine));
        pty.settle(100);
        pty.mark();
        if (ending == Ending::interruptAtPrompt) {
            pty.send(fKey(2));
            ASSERT_TRUE(pty.waitFor("Enter name of output file: "));
            pty.settle(100);
        }
        if (ending == Ending::terminatedAtMenu) {
            kill(pty.pid(), SIGTERM);
        } else {
            pty.send("\x03");
        }
        const RunResult r = pty.finish();
        EXPECT_EQ(ending == Ending::terminatedAtMenu ? SIGTERM : SIGINT, r.signal);
        termios t{};
        ASSERT_TRUE(pty.terminalSettings(t));
        EXPECT_EQ(static_cast<tcflag_t>(ICANON | ECHO), t.c_lflag & (ICANON | ECHO));
        EXPECT_NE(std::string::npos, pty.sinceMark().find("\x1b[?25h"));
        const std::string shown = screenText(pty.sinceMark());
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ('\n', shown.back());
        if (ending == Ending::interruptAtPrompt) {
            // The prompt's line ends (after the ^C a terminal may echo), and
            // nothing follows.
            const std::string prompt = "Enter name of output file: ";
            ASSERT_NE(std::string::npos, shown.rfind(prompt));
            EXPECT_EQ(1, countOf(shown.substr(shown.rfind(prompt)), "\n")) << shown;
        }
    }
}

}  // namespace
}  // namespace skyledger::e2e
