#include "terminal/input_decoder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "terminal/cp437.h"
#include "terminal/terminfo.h"

namespace skyledger {
namespace {

// Bytes of a script; a kPause entry is a wait with nothing arriving.
constexpr int kPause = -1;

class ScriptSource : public ByteSource {
public:
    explicit ScriptSource(const std::vector<int>& items, int /*tag*/ = 0) : items_(items) {}
    explicit ScriptSource(const std::string& bytes) {
        for (unsigned char c : bytes) items_.push_back(c);
    }
    int next(int timeoutMs) override {
        if (at_ >= items_.size()) return kEnded;
        const int item = items_[at_];
        if (item == kPause) {
            // A pause is seen by a wait with a timeout; a blocking read goes
            // on past it.
            ++at_;
            return timeoutMs >= 0 ? kTimedOut : next(timeoutMs);
        }
        ++at_;
        return item;
    }

private:
    std::vector<int> items_;
    std::size_t at_ = 0;
};

std::vector<KeyEvent> keysOf(ByteSource& source, InputDecoder decoder = InputDecoder()) {
    std::vector<KeyEvent> keys;
    KeyEvent key;
    while (decoder.readKey(source, key)) keys.push_back(key);
    return keys;
}

std::int16_t scanOf(const std::string& bytes) {
    ScriptSource source(bytes);
    const auto keys = keysOf(source);
    return keys.size() == 1 ? keys[0].scan : std::int16_t{-1};
}

TEST(KeyDecoder, FunctionKeysOfCommonTerminals) {
    const struct {
        const char* bytes;
        std::int16_t scan;
    } cases[] = {
        // xterm / VT100 application keys
        {"\x1bOP", scan::kF1},
        {"\x1bOQ", scan::kF2},
        {"\x1bOR", scan::kF3},
        {"\x1bOS", scan::kF4},
        // VT220
        {"\x1b[11~", scan::kF1},
        {"\x1b[12~", scan::kF2},
        {"\x1b[13~", scan::kF3},
        {"\x1b[14~", scan::kF4},
        {"\x1b[15~", scan::kF5},
        {"\x1b[17~", scan::kF6},
        {"\x1b[18~", scan::kF7},
        {"\x1b[19~", scan::kF8},
        {"\x1b[20~", scan::kF9},
        {"\x1b[21~", scan::kF10},
        // Linux console
        {"\x1b[[A", scan::kF1},
        {"\x1b[[B", scan::kF2},
        {"\x1b[[C", scan::kF3},
        {"\x1b[[D", scan::kF4},
        {"\x1b[[E", scan::kF5},
        // Alt-F1: modifier form, ESC prefix on any F1 form
        {"\x1b[1;3P", scan::kAltF1},
        {"\x1b\x1bOP", scan::kAltF1},
        {"\x1b\x1b[11~", scan::kAltF1},
        {"\x1b\x1b[[A", scan::kAltF1},
        {"\x1b[11;3~", scan::kAltF1},
        {"\x1b[21;3~", 0x71},
        // other modified keys and F11/F12 keep codes the menu ignores
        {"\x1b[1;2P", scan::kShiftF1},
        {"\x1b[1;5P", scan::kCtrlF1},
        {"\x1b[15;5~", scan::kCtrlF1 + 4},
        {"\x1b[23~", scan::kF11},
        {"\x1b[24~", scan::kF12},
        {"\x1b[1;6P", scan::kOther},
        {"\x1b[A", scan::kOther},
        {"\x1b[16~", scan::kOther},
        {"\x1b[?1;2c", scan::kOther},
        {"\x1bOA", scan::kOther},
        {"\x1bx", scan::kOther},
    };
    for (const auto& c : cases) EXPECT_EQ(c.scan, scanOf(c.bytes)) << cp437ToUtf8(c.bytes + 1);
}

TEST(KeyDecoder, LoneEscapeCharactersAndEnter) {
    // Esc, a wait, then F1; Esc at the end of input.
    ScriptSource source(std::vector<int>{0x1b, kPause, 0x1b, 'O', 'P', 'a', '\r', '\n', '\n', 0x1b});
    const auto keys = keysOf(source);
    ASSERT_EQ(6u, keys.size());
    EXPECT_EQ(scan::kEscape, keys[0].scan);
    EXPECT_EQ(27, keys[0].character);
    EXPECT_EQ(scan::kF1, keys[1].scan);
    EXPECT_EQ(0, keys[1].character);
    EXPECT_EQ('a', keys[2].character);
    EXPECT_EQ(0, keys[2].scan);
    // CR LF is one Enter, a further LF another.
    EXPECT_EQ(scan::kEnter, keys[3].scan);
    EXPECT_EQ(scan::kEnter, keys[4].scan);
    EXPECT_EQ(scan::kEscape, keys[5].scan);
}

// Esc and a digit stand for F1 to F10, whether the digit follows at once
// (a script, or Alt and the digit) or after a wait (typed by hand); in a
// typed line a digit after a lone Esc is typed text.
TEST(KeyDecoder, EscapeAndADigitIsAFunctionKey) {
    const struct {
        std::vector<int> bytes;
        std::vector<std::int16_t> scans;
    } cases[] = {
        {{0x1b, '1'}, {scan::kF1}},
        {{0x1b, '9'}, {scan::kF9}},
        {{0x1b, '0'}, {scan::kF10}},
        {{0x1b, kPause, '6'}, {scan::kF6}},
        {{0x1b, kPause, kPause, '0', 0x1b, '3'}, {scan::kF10, scan::kF3}},
        {{0x1b, 0x1b, '1'}, {scan::kAltF1}},  // Esc in front of a key is Alt
        {{0x1b, kPause, 'a'}, {scan::kEscape, 0}},
        {{0x1b, kPause, 0x1b, 'O', 'P'}, {scan::kEscape, scan::kF1}},
        {{0x1b, '[', '1', '1', '~', '2'}, {scan::kF1, 0}},  // a digit after a whole sequence is a digit
        {{'1'}, {0}},
    };
    for (const auto& c : cases) {
        ScriptSource source(c.bytes, 0);
        std::vector<std::int16_t> scans;
        for (const KeyEvent& key : keysOf(source)) scans.push_back(key.scan);
        EXPECT_EQ(c.scans, scans) << c.bytes.size();
    }
    ScriptSource typed(std::vector<int>{0x1b, kPause, '4', '2', '\r'}, 0);
    InputDecoder decoder;
    std::string line;
    ASSERT_TRUE(decoder.readLine(typed, line));
    EXPECT_EQ("42", line);
}

TEST(KeyDecoder, ASequenceCutByAWaitIsNotTakenForAnotherKey) {
    // ESC [ then a wait: not F-anything, and the bytes after it are keys.
    ScriptSource source(std::vector<int>{0x1b, '[', kPause, '1', '1', '~'});
    const auto keys = keysOf(source);
    ASSERT_EQ(4u, keys.size());
    EXPECT_EQ(scan::kOther, keys[0].scan);
    EXPECT_EQ('1', keys[1].character);
}

TEST(KeyDecoder, ACutSequenceLeavesTheNextKeyWhole) {
    // An ESC or a control byte inside a sequence ends it there: the key that
    // follows is read as sent, so a script stays in step.
    const struct {
        const char* bytes;
        std::vector<std::int16_t> scans;
    } cases[] = {
        {"\x1b[15\x1b[15~", {scan::kOther, scan::kF5}},
        {"\x1b[\x1b[15~", {scan::kOther, scan::kF5}},
        {"\x1b[1;\x1b[21~", {scan::kOther, scan::kF10}},
        {"\x1bO\x1bOP", {scan::kOther, scan::kF1}},
        {"\x1bO1\x1bOQ", {scan::kOther, scan::kF2}},
        {"\x1b[[\x1b[[A", {scan::kOther, scan::kF1}},
        {"\x1b\x1b\x1bOP", {scan::kOther, scan::kF1}},
        {"\x1b[15\r", {scan::kOther, scan::kEnter}},
        {"\x1bO\x7f", {scan::kOther, 0}},
        {"\x1b\r", {scan::kEscape, scan::kEnter}},
    };
    for (const auto& c : cases) {
        ScriptSource source{std::string(c.bytes)};
        std::vector<std::int16_t> scans;
        for (const KeyEvent& key : keysOf(source)) scans.push_back(key.scan);
        EXPECT_EQ(c.scans, scans) << cp437ToUtf8(c.bytes + 1);
    }
}

TEST(LineInput, EndsAndEditing) {
    ScriptSource source(std::string("one\rtwo\r\nthree\n\r\nab\x7f"
                                    "c\bd\n") +
                        "last");
    InputDecoder decoder;
    std::vector<std::string> lines;
    std::string line;
    while (decoder.readLine(source, line)) lines.push_back(line);
    const std::vector<std::string> expected = {"one", "two", "three", "", "ad", "last"};
    EXPECT_EQ(expected, lines);
}

// What a terminal shows of a line being typed, Enter as "<end>".
class RecordingEcho : public LineEcho {
public:
    void echo(std::string_view bytes) override { shown += bytes; }
    void endLine() override { shown += "<end>"; }
    std::string shown;
};

TEST(LineInput, KeysAreNotTypedAndEditingWorksOnWholeCharacters) {
    const LineEditKeys terminalKeys{0x7F, 0x15, 0x17, 0x04};
    const struct {
        const char* what;
        std::string bytes;
        TypedEncoding encoding;
        std::string line;
        std::string echo;
    } cases[] = {
        {"function keys", "ab\x1b[21~c\x1bOP\r", TypedEncoding::utf8, "abc", "abc<end>"},
        {"cursor keys and Esc", "x\x1b[Ay\x1b[1;5D\x1b\n", TypedEncoding::utf8, "xy", "xy<end>"},
        {"a UTF-8 letter",
         "r\xC3\xA9\x7f"
         "e\r",
         TypedEncoding::utf8, "re", "r\xC3\xA9\b \be<end>"},
        {"a wide letter", "\xE6\x97\xA5\x7f\r", TypedEncoding::utf8, "", "\xE6\x97\xA5\b \b\b \b<end>"},
        {"a code page 437 letter", "r\x82\x7f\r", TypedEncoding::cp437, "r", "r\x82\b \b<end>"},
        {"Tab and a control character", "a\tb\x01\x7f\x7f\r", TypedEncoding::utf8, "a\t", "a b^A\b \b\b \b\b \b<end>"},
        {"NUL stays in the line", std::string("a\0b\r", 4), TypedEncoding::utf8, std::string("a\0b", 3), "a^@b<end>"},
        {"kill",
         "abc\x15"
         "d\r",
         TypedEncoding::utf8, "d", "abc\b \b\b \b\b \bd<end>"},
        {"word erase", "echo hi \x17there\r", TypedEncoding::utf8, "echo there", "echo hi \b \b\b \b\b \bthere<end>"},
        {"end of input inside a line", "ab\x04\r", TypedEncoding::utf8, "ab", "ab<end>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptSource source(c.bytes);
        InputDecoder decoder;
        decoder.setTypedEncoding(c.encoding);
        RecordingEcho echo;
        std::string line;
        ASSERT_TRUE(decoder.readLine(source, line, &echo, terminalKeys));
        EXPECT_EQ(c.line, line);
        EXPECT_EQ(c.echo, echo.shown);
    }
    // The end-of-input key on an empty line ends the input; on a pipe it is
    // only a byte of the line.
    ScriptSource ended(std::string("\x04rest\r"));
    InputDecoder decoder;
    RecordingEcho echo;
    std::string line;
    EXPECT_FALSE(decoder.readLine(ended, line, &echo, terminalKeys));
    EXPECT_EQ("", echo.shown);
    ScriptSource piped(std::string("\x04\x15\r"));
    ASSERT_TRUE(decoder.readLine(piped, line));
    EXPECT_EQ("\x04\x15", line);
}

TEST(LineInput, ALineFeedAfterTheEnterOfAKeyBelongsToIt) {
    // A key read that ends on CR, then a line: the LF is not an empty line.
    ScriptSource source(std::string("\r\nname\r\n"));
    InputDecoder decoder;
    KeyEvent key;
    ASSERT_TRUE(decoder.readKey(source, key));
    std::string line;
    ASSERT_TRUE(decoder.readLine(source, line));
    EXPECT_EQ("name", line);
    EXPECT_FALSE(decoder.readLine(source, line));
}

TEST(LineInput, ALaterLineFeedIsTheEnterOfTheNextLine) {
    // A terminal in line mode turns Enter into LF: after a line ended by CR
    // the next Enter must not be swallowed.
    ScriptSource source(std::vector<int>{'a', '\r', kPause, '\n', 'b', '\r', 'c', '\n'});
    InputDecoder decoder;
    std::vector<std::string> lines;
    std::string line;
    while (decoder.readLine(source, line)) lines.push_back(line);
    EXPECT_EQ((std::vector<std::string>{"a", "", "b", "c"}), lines);
}

TEST(LineInput, OverlongLinesAreCut) {
    ScriptSource source(std::string(5000, 'x') + "\nnext\n");
    InputDecoder decoder;
    std::string line;
    ASSERT_TRUE(decoder.readLine(source, line));
    EXPECT_EQ(InputDecoder::kMaxLine, line.size());
    ASSERT_TRUE(decoder.readLine(source, line));
    EXPECT_EQ("next", line);
}

TEST(KeyDecoder, TerminfoSequencesComeFirst) {
    std::map<std::string, KeyEvent> named = {{"\x1b[M", KeyEvent{0, scan::kF1}},
                                             {"\x1b[25~", KeyEvent{0, scan::kShiftF1}}};
    ScriptSource source(std::string("\x1b[M\x1b[25~\x1b\x1b[M"));
    const auto keys = keysOf(source, InputDecoder(named));
    ASSERT_EQ(3u, keys.size());
    EXPECT_EQ(scan::kF1, keys[0].scan);
    EXPECT_EQ(scan::kShiftF1, keys[1].scan);
    EXPECT_EQ(scan::kAltF1, keys[2].scan);
}

// A compiled entry in the legacy format with the given string capabilities.
std::string compiledEntry(const std::map<int, std::string>& strings, bool wideNumbers) {
    std::string names = "test|a test terminal";
    names += '\0';
    const int strCount = 270;
    std::string table;
    std::vector<int> offsets(strCount, -1);
    for (const auto& [index, value] : strings) {
        offsets[static_cast<std::size_t>(index)] = static_cast<int>(table.size());
        table += value;
        table += '\0';
    }
    auto put16 = [](std::string& out, int v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    };
    std::string data;
    put16(data, wideNumbers ? 01036 : 0432);
    put16(data, static_cast<int>(names.size()));
    put16(data, 3);  // booleans
    put16(data, 2);  // numbers
    put16(data, strCount);
    put16(data, static_cast<int>(table.size()));
    data += names;
    data += std::string(3, '\1');
    if (data.size() % 2 != 0) data += '\0';
    data += std::string(wideNumbers ? 8 : 4, '\0');
    for (int o : offsets) put16(data, o);
    return data + table;
}

TEST(Terminfo, NamesTheFunctionKeysOfAnEntry) {
    // key_f1 66, key_f10 67, key_f2 68, key_f13 218, key_f49 254.
    const std::map<int, std::string> caps = {{66, "\x1b[M"},  {67, "\x1b[V"},     {68, "\x1b[N"},
                                             {218, "\x1b[Y"}, {254, "\x1b[1;3P"}, {75, "x"}};
    for (bool wide : {false, true}) {
        const auto keys = parseTerminfoKeys(compiledEntry(caps, wide));
        ASSERT_EQ(5u, keys.size()) << wide;
        EXPECT_EQ(scan::kF1, keys.at("\x1b[M").scan);
        EXPECT_EQ(scan::kF10, keys.at("\x1b[V").scan);
        EXPECT_EQ(scan::kF2, keys.at("\x1b[N").scan);
        EXPECT_EQ(scan::kShiftF1, keys.at("\x1b[Y").scan);
        EXPECT_EQ(scan::kAltF1, keys.at("\x1b[1;3P").scan);
    }
    // Damaged entries give nothing rather than garbage.
    const std::string good = compiledEntry(caps, false);
    EXPECT_TRUE(parseTerminfoKeys(good.substr(0, good.size() - 10)).empty());
    EXPECT_TRUE(parseTerminfoKeys("junk").empty());
}

TEST(Terminfo, TheSystemEntriesOfXtermAndLinuxAgreeWithTheBuiltInDecoding) {
    for (const char* term : {"xterm", "linux", "vt220"}) {
        const std::string entry = findTerminfoEntry(term);
        if (entry.empty()) continue;  // not every system ships every entry
        for (const auto& [sequence, key] : parseTerminfoKeys(entry)) {
            if (key.scan < scan::kF1 || key.scan > scan::kF10) continue;
            EXPECT_EQ(key.scan, standardKeyOfSequence(sequence).scan) << term;
        }
    }
}

TEST(Terminfo, OnlyARegularFileOfBoundedSizeIsRead) {
    // The first place holds something that is not an entry; the search
    // passes over it, without waiting or reading without end, to the entry
    // in the next place.
    const std::string good = "a compiled entry";
    const struct {
        const char* what;
        void (*make)(const std::string& path);
    } cases[] = {
        {"named pipe", [](const std::string& path) { ASSERT_EQ(0, mkfifo(path.c_str(), 0600)); }},
        {"link to /dev/zero", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
        {"oversized file",
         [](const std::string& path) {
             std::ofstream(path) << "x";
             std::filesystem::resize_file(path, std::uintmax_t{1} << 30);  // sparse
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        char pattern[] = "/tmp/skyledger-terminfo-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        const std::filesystem::path root = pattern;
        std::filesystem::create_directories(root / "first/s");
        std::filesystem::create_directories(root / "second/s");
        c.make((root / "first/s/skytest").string());
        std::ofstream(root / "second/s/skytest") << good;

        // In a child with an alarm: a hang or a read without end kills it.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(10);
            setenv("TERMINFO", (root / "first").c_str(), 1);
            setenv("TERMINFO_DIRS", (root / "second").c_str(), 1);
            unsetenv("HOME");
            _exit(findTerminfoEntry("skytest") == good ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));
        EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(0, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        std::filesystem::remove_all(root);
    }
}

TEST(CodePage437, BoxLinesAndSignsBecomeUtf8) {
    EXPECT_EQ("╔═╗║╟─╢╚╝╤╦│┼╫╧╩", cp437ToUtf8("\xC9\xCD\xBB\xBA\xC7\xC4\xB6\xC8\xBC\xD1\xCB\xB3\xC5\xD7\xCF\xCA"));
    EXPECT_EQ("40° ±1 Ç ■ \u00a0", cp437ToUtf8("40\xF8 \xF1"
                                               "1 \x80 \xFE \xFF"));
    EXPECT_EQ("plain\r\n", cp437ToUtf8("plain\r\n"));
}

}  // namespace
}  // namespace skyledger
