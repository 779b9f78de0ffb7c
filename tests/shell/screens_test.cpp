// The F1 and F2 screens, the pause and the echo to the output file, driven
// through a scripted console.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "catalog/lookup.h"
#include "shell/initial_values_screen.h"
#include "shell/main_menu.h"
#include "shell/output_file.h"
#include "shell/output_file_screen.h"
#include "shell/report_io.h"
#include "support/scripted_console.h"
#include "terminal/cp437.h"

namespace skyledger {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The records shown on screen (column 1 dropped), as UTF-8.
std::vector<std::string> screenLines(const ScriptedConsole& console) {
    std::vector<std::string> lines;
    for (const auto& r : console.records()) lines.push_back(cp437ToUtf8(r.empty() ? r : r.substr(1)));
    return lines;
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

int count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

const char* const kPause = "Pause - Please enter a blank line (to continue) or a DOS command.";
const char* const kInvalid = "Invalid character in input!  Try again.";

TEST(InitialValuesScreen, ShowsTheBuiltInValuesAsDrawn) {
    ScriptedConsole console;
    ProgramState state(console);
    console.key(scan::kF7);
    runInitialValuesScreen(state);
    const auto lines = screenLines(console);
    const std::string expected[] = {
        "                            * * Initial Values * *",
        "                    Press F key to modify:",
        "                  ╔═══════════════════════╤════════════════╗",
        "                  ║ F1 Date               │  950101.000000 ║",
        "                  ║ F2 Latitude           │    +40.00      ║",
        "                  ║ F3 Longitude          │    -90.00      ║",
        "                  ║ F4 Tabulation Interval│     +1.000000  ║",
        "                  ║ F5 Number of lines    │      5         ║",
        "                  ║ F6 Time Zone          │     -6         ║",
        "                  ╟───────────────────────┼────────────────╢",
        "                  ║ F7 Accept values      │                ║",
        "                  ╚═══════════════════════╧════════════════╝",
    };
    // Eight empty lines, the title, one empty line, the texts, four empty lines.
    ASSERT_EQ(8u + 1 + 1 + 12 - 1 + 4, lines.size());
    for (int i = 0; i < 8; ++i) EXPECT_EQ("", lines[static_cast<std::size_t>(i)]);
    EXPECT_EQ(expected[0], lines[8]);
    EXPECT_EQ("", lines[9]);
    for (std::size_t i = 1; i < 12; ++i) EXPECT_EQ(expected[i], lines[9 + i]);
    for (std::size_t i = 21; i < 25; ++i) EXPECT_EQ("", lines[i]);
    EXPECT_FALSE(console.cursorVisible());
}

TEST(InitialValuesScreen, EachFieldTakesItsAnswer) {
    ScriptedConsole console;
    ProgramState state(console);
    console.key(scan::kF8).key(scan::kF10).key(scan::kEscape, 27).key(0, 'a');  // ignored
    console.key(scan::kF1).line("2449718.5");
    console.key(scan::kF2).line("abc").line("45.5");  // invalid, then the answer again
    console.key(scan::kF3).line("/");                 // keeps the value
    console.key(scan::kF4).line("0.12");
    console.key(scan::kF5).line("5.0").line("-3");  // not an integer
    console.key(scan::kF6).line("30");
    console.key(scan::kF7);
    runInitialValuesScreen(state);
    EXPECT_EQ(0u, console.pendingInputs());
    EXPECT_DOUBLE_EQ(2449718.5, state.settings.startDate);
    EXPECT_DOUBLE_EQ(45.5, state.settings.latitude);
    EXPECT_DOUBLE_EQ(-90.0, state.settings.longitude);
    EXPECT_DOUBLE_EQ(0.12, state.settings.interval);
    EXPECT_EQ(-3, state.settings.lineCount);
    EXPECT_EQ(30, state.settings.timeZone);

    const auto lines = screenLines(console);
    // The new date ends in column 59 of its record.
    EXPECT_TRUE(contains(lines, "                  ║ F1 Date               │ 2449718.500000 ║"));
    EXPECT_TRUE(contains(lines, "                  ║ F2 Latitude           │    +45.50      ║"));
    EXPECT_TRUE(contains(lines, "                  ║ F5 Number of lines    │     -3         ║"));
    EXPECT_TRUE(contains(lines, "                  ║ F6 Time Zone          │    +30         ║"));
    EXPECT_EQ(2, count(lines, kInvalid));
    // No pause after the notice: the line typed next is the new answer, and
    // never a command.
    EXPECT_EQ(0, count(lines, kPause));
    EXPECT_TRUE(console.commands().empty());
    // The latitude prompt is asked again after the notice; the ± is byte 0xF1.
    EXPECT_EQ(2, count(console.records(),
                       " Enter latitude [\xF1"
                       "dd.ddd]: "));
    EXPECT_EQ(1, count(console.records(),
                       " Enter time zone (zone - UT) [\xF1"
                       "nn]: "));
    // 7 boxes: the first and one after each accepted answer.
    EXPECT_EQ(7, count(lines, "                            * * Initial Values * *"));
}

TEST(InitialValuesScreen, IntervalsOfTenDaysAndMoreAreShown) {
    struct Case {
        const char* typed;
        const char* row;
    };
    const Case cases[] = {
        {"0.5", "                  ║ F4 Tabulation Interval│     +0.500000  ║"},
        {"10", "                  ║ F4 Tabulation Interval│    +10.000000  ║"},
        {"-365.25", "                  ║ F4 Tabulation Interval│   -365.250000  ║"},
        {"12345.678", "                  ║ F4 Tabulation Interval│ +12345.678000  ║"},
        {"2449718.5", "                  ║ F4 Tabulation Interval│ *************  ║"},  // no room left
    };
    for (const Case& c : cases) {
        ScriptedConsole console;
        ProgramState state(console);
        console.key(scan::kF4).line(c.typed).key(scan::kF7);
        runInitialValuesScreen(state);
        EXPECT_TRUE(contains(screenLines(console), c.row)) << c.typed;
    }
}

TEST(InitialValuesScreen, PromptsFollowTwoEmptyLines) {
    ScriptedConsole console;
    ProgramState state(console);
    console.key(scan::kF1).line("950102.0").key(scan::kF7);
    runInitialValuesScreen(state);
    const auto& out = console.outputs();
    auto prompt = std::find_if(out.begin(), out.end(), [](const auto& o) { return o.kind == 'P'; });
    ASSERT_NE(out.end(), prompt);
    EXPECT_EQ(" Enter starting date [JD or yymmdd.hhmmss]: ", prompt->text);
    // ... R "" R "" P: the two records before the prompt are empty.
    auto records = 0;
    for (auto it = prompt; it != out.begin() && records < 2;) {
        --it;
        if (it->kind != 'R') continue;
        EXPECT_EQ("", it->text);
        ++records;
    }
}

class OutputFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/slXXXXXX";  // short: names are cut at 40
        ASSERT_NE(nullptr, mkdtemp(pattern));
        dir_ = pattern;
    }
    void TearDown() override {
        chmod(dir_.c_str(), 0700);
        std::filesystem::remove_all(dir_);
    }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    std::string dir_;
};

TEST_F(OutputFileTest, CreateCloseAndReopenAppends) {
    ScriptedConsole console;
    ProgramState state(console);
    const std::string name = path("REPORT.TXT");
    console.line(name).line("");
    runOutputFileScreen(state);
    EXPECT_TRUE(state.run.outputOpen);
    emit(state, Record(" first \xF8 line"));
    console.line("");
    runOutputFileScreen(state);  // closes
    EXPECT_FALSE(state.run.outputOpen);
    console.line(name).line("");
    runOutputFileScreen(state);  // re-opens
    EXPECT_TRUE(state.run.outputOpen);
    emit(state, Record(" second"));
    state.output.close();

    EXPECT_EQ(" first \xC2\xB0 line\r\n second\r\n", readFile(name));
    const auto lines = screenLines(console);
    const std::string expected[] = {
        "",
        "",
        "Output file " + name + " created.",
        "",
        kPause,
        "Output file " + name + " closed.",
        "No more data will be added until file is re - opened.",
        "",
        kPause,
        "",
        "",
        "Output file " + name + " re - opened.",
        "Data will be appended to bottom of file.",
        "",
        kPause,
    };
    // The prompts sit between; compare the records alone.
    std::vector<std::string> shown;
    for (const auto& o : console.outputs()) {
        if (o.kind == 'R') shown.push_back(cp437ToUtf8(o.text.empty() ? o.text : o.text.substr(1)));
    }
    // The first report line went to the screen too.
    shown.erase(std::remove(shown.begin(), shown.end(), cp437ToUtf8(" first \xF8 line").substr(1)), shown.end());
    shown.erase(std::remove(shown.begin(), shown.end(), "second"), shown.end());
    EXPECT_EQ(std::vector<std::string>(std::begin(expected), std::end(expected)), shown);
    EXPECT_EQ(2, count(console.records(), " Enter name of output file: "));
}

TEST_F(OutputFileTest, RawCodePageAndALastLineWithoutItsEnd) {
    const std::string name = path("OLD.TXT");
    std::ofstream(name, std::ios::binary) << "kept\r\nno line end";
    ScriptedConsole console;
    ProgramState state(console);
    state.output.setRawCp437(true);
    console.line(name).line("");
    runOutputFileScreen(state);
    emit(state, Record(" \xF8"));
    state.output.close();
    EXPECT_EQ("kept\r\nno line end\r\n \xF8\r\n", readFile(name));
}

TEST_F(OutputFileTest, ABlankNameReturnsAtOnce) {
    ScriptedConsole console;
    ProgramState state(console);
    console.line("   ");
    runOutputFileScreen(state);
    EXPECT_FALSE(state.run.outputOpen);
    EXPECT_EQ(0u, console.pendingInputs());
    EXPECT_EQ(std::vector<std::string>({"", "", " Enter name of output file: "}), console.records());
}

TEST_F(OutputFileTest, AFileThatCannotBeOpenedIsReportedAndTheRunGoesOn) {
    ::mkdir(path("sub").c_str(), 0700);
    const std::string names[] = {path("sub"), path("missing/REPORT.TXT")};
    for (const auto& name : names) {
        ScriptedConsole console;
        ProgramState state(console);
        state.settings.latitude = 12.0;
        console.line(name).line("");
        runOutputFileScreen(state);
        EXPECT_FALSE(state.run.outputOpen);
        EXPECT_FALSE(state.output.isOpen());
        EXPECT_DOUBLE_EQ(12.0, state.settings.latitude);
        const auto lines = screenLines(console);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(0u, lines[lines.size() - 3].find("Output file " + name + " cannot be opened: "))
            << lines[lines.size() - 3];
        EXPECT_EQ(kPause, lines.back());
    }
}

// A name that cannot be a new file says why in words, and nothing is made:
// a link to a missing file or a loop of links is no "File exists", and a
// control character is shown, not cut the name short at a NUL.
TEST_F(OutputFileTest, ANameThatIsNoFileSaysWhatItIsAndMakesNothing) {
    ASSERT_EQ(0, symlink("nowhere", path("DANGLING").c_str()));
    ASSERT_EQ(0, symlink(path("LOOP").c_str(), path("LOOP").c_str()));
    struct Case {
        std::string typed;
        std::string message;
    };
    const Case cases[] = {
        {path("DANGLING"), "Output file " + path("DANGLING") +
                               " cannot be opened: it is a symbolic link to a "
                               "missing file."},
        {path("LOOP"), "Output file " + path("LOOP") + " cannot be opened: it is a loop of symbolic links."},
        {path("REP") + std::string(1, '\0') + "ORT.TXT",
         "Output file " + path("REP") + "^@ORT.TXT cannot be opened: the name holds a control character."},
        {path("TAB\tX\x7F"),
         "Output file " + path("TAB") + "^IX^? cannot be opened: the name holds a control character."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ScriptedConsole console;
        ProgramState state(console);
        console.line(c.typed).line("");
        runOutputFileScreen(state);
        EXPECT_FALSE(state.output.isOpen());
        const auto lines = screenLines(console);
        EXPECT_TRUE(contains(lines, c.message));
    }
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(std::vector<std::string>({"DANGLING", "LOOP"}), left);
}

// Every record goes to the end of the file as it is at the moment of the
// write, for a new file as for an existing one: another writer's lines stay,
// and a file cut short while open gets no hole of NUL bytes.
TEST_F(OutputFileTest, EveryRecordGoesToTheEndOfTheFileAsItIsThen) {
    for (const bool existed : {false, true}) {
        SCOPED_TRACE(existed ? "existing file" : "new file");
        const std::string name = path(existed ? "OLD.TXT" : "NEW.TXT");
        if (existed) std::ofstream(name, std::ios::binary) << " kept\r\n";
        OutputFile output;
        ASSERT_EQ("", output.open(name));
        ASSERT_EQ("", output.writeRecord(" mine 1"));
        std::ofstream(name, std::ios::binary | std::ios::app) << " theirs\r\n";
        ASSERT_EQ("", output.writeRecord(" mine 2"));
        EXPECT_EQ(std::string(existed ? " kept\r\n" : "") + " mine 1\r\n theirs\r\n mine 2\r\n", readFile(name));

        std::filesystem::resize_file(name, 0);
        ASSERT_EQ("", output.writeRecord(" mine 3"));
        output.close();
        EXPECT_EQ(" mine 3\r\n", readFile(name));
    }
}

// A file deleted, renamed or replaced under its name while open would take
// every later report where the user never finds it: the next write, F2 or
// the quit says so once and closes it; nothing more goes to the old file.
TEST_F(OutputFileTest, AFileThatLostItsNameIsReportedOnceAndClosed) {
    const std::string lostLine = "it was deleted or renamed while open.";
    enum class Loss { deleted, renamed, replaced };
    enum class Next { write, f2, quit };
    struct Case {
        Loss loss;
        Next next;
        std::string expected;  // the message, after the name
    };
    const Case cases[] = {
        {Loss::deleted, Next::write, ": " + lostLine},       {Loss::renamed, Next::write, ": " + lostLine},
        {Loss::replaced, Next::write, ": " + lostLine},      {Loss::deleted, Next::f2, ": " + lostLine},
        {Loss::renamed, Next::quit, " closed: " + lostLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.loss) * 10 + static_cast<int>(c.next));
        const std::string name = path("REPORT.TXT");
        const std::string moved = path("MOVED.TXT");
        std::filesystem::remove(name);
        std::filesystem::remove(moved);
        ScriptedConsole console;
        ProgramState state(console);
        console.line(name).line("");
        runOutputFileScreen(state);
        emit(state, Record(" before"));
        if (c.loss == Loss::deleted) std::filesystem::remove(name);
        if (c.loss != Loss::deleted) std::filesystem::rename(name, moved);
        if (c.loss == Loss::replaced) std::ofstream(name) << "new\n";

        if (c.next == Next::write) {
            emit(state, Record(" after 1"));
            emit(state, Record(" after 2"));
        } else if (c.next == Next::f2) {
            console.line("");
            runOutputFileScreen(state);
        } else {
            quitProgram(state);
        }
        EXPECT_FALSE(state.output.isOpen());
        EXPECT_FALSE(state.run.outputOpen);
        const auto lines = screenLines(console);
        const std::string prefix = c.next == Next::quit ? "Output file " : "Error writing output file ";
        EXPECT_EQ(1, count(lines, prefix + name + c.expected));
        EXPECT_EQ(0, count(lines, "Output file " + name + " closed."));
        if (c.loss != Loss::deleted) {
            EXPECT_EQ(" before\r\n", readFile(moved));
        }
        if (c.loss == Loss::replaced) {
            EXPECT_EQ("new\n", readFile(name));
        }
    }
}

// A named pipe is written for the program that reads it. With no reader it
// cannot be opened: opened as its own reader, the program would fill the
// pipe with a long report and then wait forever for room.
TEST_F(OutputFileTest, ANamedPipeIsOpenedOnlyWhileSomeoneReadsIt) {
    const std::string name = path("PIPE");
    ASSERT_EQ(0, mkfifo(name.c_str(), 0600));
    OutputFile output;
    EXPECT_NE("", output.open(name));
    EXPECT_FALSE(output.isOpen());

    const int reader = ::open(name.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_EQ("", output.open(name));
    EXPECT_EQ("", output.writeRecord(" through the pipe"));
    output.close();
    char got[64] = {};
    EXPECT_EQ(19, ::read(reader, got, sizeof got));
    EXPECT_STREQ(" through the pipe\r\n", got);
    ::close(reader);
}

// Opens `name` while `input` stands as the standard input; gives the error.
std::string openWithInput(int input, const std::string& name) {
    const int saved = dup(STDIN_FILENO);
    if (saved < 0 || dup2(input, STDIN_FILENO) != STDIN_FILENO) return "standard input not replaced";
    OutputFile output;
    std::string error = output.open(name);
    if (error.empty() && !output.isOpen()) error = "neither opened nor refused";
    output.close();
    dup2(saved, STDIN_FILENO);
    ::close(saved);
    return error;
}

// The program's own standard input is no output file: the report would be
// read back as keys and answers (a line at the pause run as a command), and
// a pipe the program itself holds open for writing never ends.
TEST_F(OutputFileTest, TheProgramsOwnInputIsNotOpened) {
    int ends[2];
    ASSERT_EQ(0, pipe(ends));
    EXPECT_EQ("it is the program's own input", openWithInput(ends[0], "/dev/stdin"));
    ::close(ends[0]);
    ::close(ends[1]);

    // A file read as the input, the same; it is left as it was.
    const std::string name = path("SCRIPT.TXT");
    std::ofstream(name) << "no line end";
    const int script = ::open(name.c_str(), O_RDONLY);
    ASSERT_GE(script, 0);
    EXPECT_EQ("it is the program's own input", openWithInput(script, name));
    ::close(script);
    EXPECT_EQ("no line end", readFile(name));
}

TEST(OutputFileEcho, AWriteErrorIsReportedOnceAndClosesTheFile) {
    ScriptedConsole console;
    ProgramState state(console);
    ASSERT_EQ("", state.output.open("/dev/full"));
    state.run.outputOpen = true;
    emit(state, Record(" line 1"));
    emit(state, Record(" line 2"));
    EXPECT_FALSE(state.run.outputOpen);
    EXPECT_FALSE(state.output.isOpen());
    const auto lines = screenLines(console);
    ASSERT_EQ(4u, lines.size());
    EXPECT_EQ("line 1", lines[0]);
    EXPECT_EQ(0u, lines[1].find("Error writing output file /dev/full: "));
    EXPECT_EQ("line 2", lines[3]);  // the screen goes on
}

TEST(Pause, TrimsTheLineAndRunsOnlyAWholeCommand) {
    const std::string longest(128, 'x');
    std::string accented;  // 128 characters, 256 bytes
    for (int i = 0; i < 128; ++i) accented += "\xC3\xA9";
    const std::string tooLong = "Command not run: it is longer than 128 characters.";
    const std::string withNul = "Command not run: it holds a NUL byte.";
    const struct {
        std::vector<std::string> typed;
        std::vector<std::string> commands;
        std::vector<std::string> refusals;
    } cases[] = {
        {{""}, {}, {}},
        {{" \t "}, {}, {}},
        {{"echo hi  \t"}, {"echo hi"}, {}},
        {{longest + "  "}, {longest}, {}},
        {{accented}, {accented}, {}},
        // Refused lines run nothing, and the pause asks again.
        {{longest + "y", ""}, {}, {tooLong}},
        {{std::string("rm -r /tmp/a\0/b", 15), "ls"}, {"ls"}, {withNul}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.front().substr(0, 20));
        ScriptedConsole console;
        ProgramState state(console);
        for (const std::string& line : c.typed) console.line(line);
        pauseForUser(state);
        EXPECT_EQ(c.commands, console.commands());
        EXPECT_EQ(0u, console.pendingInputs());
        std::vector<std::string> expected;
        for (const std::string& refusal : c.refusals) expected.insert(expected.end(), {kPause, refusal});
        expected.push_back(kPause);
        EXPECT_EQ(expected, screenLines(console));
        // The cursor is shown while the line is typed, and hidden after it.
        EXPECT_EQ('S', console.outputs().at(1).kind);
        EXPECT_EQ('H', console.outputs().at(2).kind);
    }
}

TEST(AskText, CutsOrPadsToTheWidthInCharacters) {
    const struct {
        std::string typed;
        int width;
        TypedEncoding encoding;
        std::string text;
    } cases[] = {
        {"mars", 8, TypedEncoding::utf8, "mars    "},
        {"ABCDEFGHIJ", 8, TypedEncoding::utf8, "ABCDEFGH"},
        {"", 1, TypedEncoding::utf8, " "},
        // A letter of two bytes in UTF-8 is one character, cut or padded.
        {"r\xC3\xA9sum\xC3\xA9.txt", 3, TypedEncoding::utf8, "r\xC3\xA9s"},
        {"r\xC3\xA9sum\xC3\xA9", 8, TypedEncoding::utf8, "r\xC3\xA9sum\xC3\xA9  "},
        // In code page 437 every byte is a character.
        {"r\x82sum\x82.txt", 3, TypedEncoding::cp437, "r\x82s"},
    };
    for (const auto& c : cases) {
        ScriptedConsole console;
        console.setTypedEncoding(c.encoding);
        ProgramState state(console);
        console.line(c.typed);
        EXPECT_EQ(c.text, askText(state, " Name: ", 0, c.width)) << c.typed;
    }
}

// The object question of the report screens: a refused name shows its
// message, and the pause only where the question asks for it, then the
// question again; an unknown name is asked again at once. A known name ends
// it, a blank answer leaves it.
TEST(AskObject, RefusesUntilAcceptedAndLeavesOnABlankAnswer) {
    const auto refuse = [](std::int16_t id) -> std::string_view {
        if (id == kNotFound) return "Unknown.";
        return id == 3 ? "Not the Earth." : "";
    };
    for (const bool pause : {true, false}) {
        SCOPED_TRACE(pause);
        ScriptedConsole console;
        ProgramState state(console);
        console.line("XYZZY").line("earth");
        if (pause) console.line("");
        console.line("sun").line("   ");
        const ObjectQuestion question{" Object: ", 2, 1, pause, refuse};
        std::int16_t id = kNotFound;
        std::string name;
        ASSERT_TRUE(askObject(state, question, id, name));
        EXPECT_EQ(0, id);
        EXPECT_EQ("SUN", name.substr(0, name.find_last_not_of(' ') + 1));
        EXPECT_FALSE(askObject(state, question, id, name));
        EXPECT_EQ(0u, console.pendingInputs());
        EXPECT_TRUE(console.commands().empty());

        std::vector<std::string> expected = {"", "", "Object: ", "", "Unknown.",
                                             "", "", "Object: ", "", "Not the Earth."};
        if (pause) expected.push_back(kPause);
        for (int ask = 0; ask < 2; ++ask) expected.insert(expected.end(), {"", "", "Object: ", ""});
        EXPECT_EQ(expected, screenLines(console));
    }
}

// An answer the question takes as typed comes back without the lookup; by
// default a question refuses only the names the lookup does not know.
TEST(AskObject, TakesAnAnswerAsTypedAndRefusesUnknownNamesByDefault) {
    ScriptedConsole console;
    ProgramState state(console);
    console.line("XYZZY").line("all").line("earth");
    const ObjectQuestion question{
        .promptText = " Object: ",
        .takenAsTyped = [](std::string_view answer) { return answer == "all     "; },
    };
    ObjectAnswer answer;
    ASSERT_TRUE(askObject(state, question, answer));
    EXPECT_EQ("all     ", answer.typed);
    EXPECT_EQ(kNotFound, answer.id);
    ASSERT_TRUE(askObject(state, question, answer));
    EXPECT_EQ(kBodyEarth, answer.id);
    EXPECT_EQ("EARTH   ", answer.canonicalName);
    EXPECT_EQ((std::vector<std::string>{"Object: ", "Name not found.  Try again.", "Object: ", "Object: "}),
              screenLines(console));
}

}  // namespace
}  // namespace skyledger

namespace skyledger {
namespace {

TEST(FreeFormMessage, ATextThatWouldPassColumn80StartsANewRecord) {
    ScriptedConsole console;
    const std::string a(50, 'a'), b(29, 'b'), c(30, 'c');
    console.writeMessage({a, b});    // 1 + 50 + 29 = 80 columns: fits
    console.writeMessage({a, c});    // 81: c goes to a record of its own
    console.writeMessage({"", ""});  // an empty message is one blank record
    const std::vector<std::string> expected = {" " + a + b, " " + a, " " + c, " "};
    EXPECT_EQ(expected, console.records());
}

}  // namespace
}  // namespace skyledger
