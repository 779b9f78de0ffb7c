// Seeded random key scripts through the program on a pipe: function keys in
// every terminal's form, stray and cut escape sequences, control bytes, NUL,
// invalid UTF-8, very long lines, numbers in every form and names, in any
// order. Whatever is typed, every run must end with the quit line and
// status 0, within its time, without a sanitizer report. Lines typed at the
// pause find no commands (an empty PATH) and a throwaway working folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace skyledger::e2e {
namespace {

constexpr std::uint64_t kSeed = 0x5EEDF00D1995ULL;
constexpr int kShards = 4;
constexpr int kScriptsPerShard = 75;
constexpr int kRunTimeoutMs = 30000;

// splitmix64: the same scripts on every machine and library.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 to n - 1.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
    bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }
    template <typename T>
    const T& pick(const std::vector<T>& from) {
        return from[below(from.size())];
    }

private:
    std::uint64_t state_;
};

std::string functionKey(Random& r, int n) {
    switch (r.below(4)) {
        case 0: return fKeyVt220(n);
        case 1: return fKeyLinux(n);
        default: return fKey(n);
    }
}

// Keys other than F1 to F10: modified function keys, cursor keys, Esc.
const std::vector<std::string> kOtherKeys = {
    kAltF1,   kAltF1Prefixed, kF11,      kF12,      "\x1b[1;2P", "\x1b[1;5P", "\x1b[15;5~", "\x1b[21;3~", "\x1b[A",
    "\x1b[D", "\x1bOA",       "\x1b[3~", "\x1b[2~", "\x1b[H",    "\x1b[5~",   "\t",         "\x7f",       "\x08",
};

// Escape sequences cut short, run together, never finished, or not keys.
const std::vector<std::string> kStraySequences = {
    "\x1b",
    "\x1b[",
    "\x1bO",
    "\x1b[1;",
    "\x1b[15",
    "\x1b[[",
    "\x1b\x1b",
    "\x1b\x1b\x1b[",
    "\x1b[?1;2c",
    "\x1b]0;title\x07",
    "\x1b[200~pasted\x1b[201~",
    "\x1b[999999999999~",
    "\x1b[1;99P",
    "\x1bx",
    "\x1b[" + std::string(40, '1') + "~",
    "\x1b[15\x1b[15~",
    "\x1bO\x1b[21",
    "\x1bP",
    "\x1b[;;;;~",
};

const std::vector<std::string> kControlBytes = {
    std::string(1, '\0'),
    "\x01",
    "\x03",
    "\x04",
    "\x07",
    "\x0b",
    "\x0c",
    "\x0e",
    "\x11",
    "\x13",
    "\x15",
    "\x17",
    "\x1a",
    "\x1c",
    "\x1d",
    "\x1f",
    "\x7f",
    "\x08\x08\x08",
    "\r",
    "\n",
    "\r\n",
};

const std::vector<std::string> kBadUtf8 = {
    "\xc3",
    "\xff",
    "\xfe\xff",
    "\x80",
    "\xc0\xaf",
    "\xed\xa0\x80",
    "\xf4\x90\x80\x80",
    "\xe2\x82",
    "r\xc3\xa9sum\xc3\xa9",
    "\xe2\x95\x90",
    "\xf0\x9f\x8c\x9e",
};

// Numbers in every form: extreme, not finite, cut, repeated, refused.
const std::vector<std::string> kNumbers = {
    "1e308",
    "-5e304",
    "nan",
    "NaN",
    "inf",
    "-inf",
    "Infinity",
    "1e309",
    "-1e-320",
    "4.9e-324",
    "0",
    "-0",
    "/",
    ",",
    "3*7",
    "2*",
    "*5",
    "1,5",
    "1.5.5",
    "5e",
    "+",
    "-",
    ".",
    "1d300",
    "1q-5",
    "1E+0000001",
    "32767",
    "-32768",
    "32768",
    "40000",
    "-1",
    "999999.5",
    "1000000",
    "1000",
    "725",
    "-725",
    "540.5",
    "1e4",
    " 7 ",
    "0x10",
    "12345678901234567890",
    "1" + std::string(300, '0'),
    "0." + std::string(300, '0') + "1",
};

// Values of the six Initial Values fields (F1 to F6): ordinary ones, and
// ones at and past the edges.
struct FieldValues {
    std::vector<std::string> ordinary;
    std::vector<std::string> extreme;
    int extremePercent;
};
const std::vector<FieldValues> kFieldValues = {
    {{"950101.0", "2449718.5", "950101.063", "951231.235959", "950615.12", "2450000.25"},
     {"941215.0", "960119.0", "941214.0", "2450101.5", "500101.0", "5.0", "950229.0", "-950101.0", "1e308"},
     20},
    {{"40.0", "-33.9", "51.5", "0", "66.56", "-45"},
     {"90", "-90", "89.9", "-89.5", "100", "1e308", "-5e304", "-1e-320", "1.7976931348623157e308"},
     50},
    {{"-90.0", "139.7", "0", "-77.07", "5", "-180"},
     {"540.5", "725", "-725", "1e15", "1e308", "-5e304", "-1e-320", "1.7976931348623157e308", "-1e308"},
     50},
    {{"1.0", "0.01", "0.003", "0.5", "7", "2449718.5"},
     {"-1", "-0.01", "0", "999", "1000", "1e308", "-1e-320", "1e-9", "-5e304"},
     40},
    {{"5", "1", "3", "10"}, {"0", "-1", "-32768", "60", "400"}, 30},
    {{"-6", "0", "9", "-5"}, {"12", "-12", "14", "25", "32767", "-32768"}, 40},
};

// Object names, catalog answers and file names.
const std::vector<std::string> kNames = {
    "SUN",    "sun",       "MOON", "MARS",   "mercury",  "Venus", "EARTH", "PLUTO",    "JUPITER", "SIRIUS",
    "DENEB",  "DENEBOLA",  "ALL",  "all",    "ALP  CMA", "ALP",   "?",     "????????", "_",       "__",
    "S00005", "420",       "1",    "57",     "200",      "201",   "450",   "-1",       "0",       "32767",
    "MIRFAK", "alpha cen", "M 31", "3C 273", "XYZ",      "",      " ",     "POLARIS",  "CANOPUS", "2",
    "3",      "4",         "5",    "10",     "11",       "99",
};
const std::vector<std::string> kCatalogAnswers = {
    "1",
    "2",
    "3",
    "4",
    "5",
    "10",
    "11",
    "0",
    "99",
    "-1",
    "STAR1.CAT",
    "RADIO1.CAT",
    "MESSIER.CAT",
    "NOPE.CAT",
    "QK.DFT",
    ".",
    "",
    " ",
    "STAR1.CATSTAR1.CAT",
};
const std::vector<std::string> kFileNames = {
    "report.txt",
    "REPORT.TXT",
    "r\xc3\xa9sum\xc3\xa9.txt",
    std::string("REP\0ORT.TXT", 11),
    "a b",
    "\"quoted\"",
    "QK.DFT",
    "STAR1.CAT",
    ".",
    "",
    " ",
    "x\x01y",
    std::string(45, 'L'),
    "\x1b[21~",
};
const std::vector<std::string> kChoices = {"y", "n", "Y", "N", "yes", "i", "I", "r", "R", "x", "", " "};

// Printable text for long lines: no '/', '~', '$' or '`', so that even a
// line the shell would run names nothing outside the working folder.
std::string text(Random& r, std::size_t length) {
    static const std::string kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,-+*?_#=:;'\"()[]{}<>|&!%^@\\";
    std::string s;
    for (std::size_t i = 0; i < length; ++i) s += kAlphabet[r.below(kAlphabet.size())];
    return s;
}

std::string lineEnd(Random& r) {
    switch (r.below(6)) {
        case 0: return "\r";
        case 1: return "\r\n";
        default: return "\n";
    }
}

// Stray input: a key the menus ignore or bytes that are no key.
std::string noise(Random& r) {
    switch (r.below(4)) {
        case 0: return r.pick(kOtherKeys);
        case 1: return r.pick(kStraySequences);
        case 2: return r.pick(kControlBytes);
        default: return r.pick(kBadUtf8);
    }
}

std::string longLine(Random& r) {
    static const std::vector<std::size_t> kLongLengths = {41, 127, 128, 129, 200, 1023, 1024, 1025, 5000};
    return text(r, r.pick(kLongLengths)) + lineEnd(r);
}

// A line of everything mixed.
std::string mixedLine(Random& r) {
    std::string line;
    for (std::size_t n = 1 + r.below(5); n > 0; --n) {
        switch (r.below(5)) {
            case 0: line += r.pick(kNumbers); break;
            case 1: line += r.pick(kNames); break;
            case 2: line += r.pick(kControlBytes); break;
            case 3: line += r.pick(kBadUtf8); break;
            default: line += text(r, 1 + r.below(12)); break;
        }
    }
    return line + lineEnd(r);
}

// Something else where a screen asks for a line or a key.
std::string surprise(Random& r) {
    switch (r.below(7)) {
        case 0: return r.pick(kNumbers) + lineEnd(r);
        case 1: return lineEnd(r);
        case 2: return longLine(r);
        case 3: return mixedLine(r);
        case 4: return noise(r);
        case 5: return functionKey(r, 1 + static_cast<int>(r.below(9)));
        default: return r.pick(kNames) + lineEnd(r);
    }
}

// The answer a screen asks for, mostly from `usual`, now and then anything.
std::string answer(Random& r, const std::vector<std::string>& usual) {
    return r.chance(80) ? r.pick(usual) + lineEnd(r) : surprise(r);
}

// The line typed at the pause: mostly a blank line, else anything; with the
// empty PATH no command is found.
std::string pauseLine(Random& r) { return r.chance(75) ? lineEnd(r) : surprise(r); }

// A function key from `first` to `last`, or now and then anything.
std::string keyAnswer(Random& r, int first, int last) {
    if (r.chance(85))
        return functionKey(r, first + static_cast<int>(r.below(static_cast<std::size_t>(last - first + 1))));
    return surprise(r);
}

// One visit of a screen from the menu, with the answers its questions want
// most of the time (F10 ends the run: see script).
std::string visit(Random& r) {
    // Tables are where wrong values show: the Initial Values screen and the
    // rise and set times come up most often.
    static const std::vector<int> kScreens = {1, 1, 1, 1, 2, 3, 3, 4, 5, 6, 6, 6, 7, 7, 8, 9};
    const int key = r.pick(kScreens);
    std::string s = functionKey(r, key);
    switch (key) {
        case 1:  // Initial Values: F1 to F6 choose a field, F7 accepts
            for (std::size_t n = 1 + r.below(4); n > 0; --n) {
                const std::size_t field = r.below(kFieldValues.size());
                s += functionKey(r, static_cast<int>(field) + 1);
                const FieldValues& values = kFieldValues[field];
                if (r.chance(90)) {
                    s += r.pick(r.chance(values.extremePercent) ? values.extreme : values.ordinary) + lineEnd(r);
                } else {
                    s += surprise(r);
                    s += r.pick(values.ordinary) + lineEnd(r);  // the answer after a refusal
                }
            }
            s += keyAnswer(r, 7, 7);
            break;
        case 2:  // Output file: a name to open, or F2 again closes it
            s += answer(r, kFileNames);
            break;
        case 3:  // Positions: the kind of table, the object, the pause
            s += keyAnswer(r, 1, 5);
            s += answer(r, kNames);
            s += pauseLine(r);
            break;
        case 4:  // Physical ephemeris: the object, illumination or rotation
            s += answer(r, kNames);
            s += answer(r, kChoices);
            s += pauseLine(r);
            break;
        case 6:  // Rise and set: the object, then the Sun's twilight question
            s += answer(r, kNames);
            if (r.chance(50)) s += keyAnswer(r, 1, 2);
            s += pauseLine(r);
            break;
        case 7:  // Navigation: one object or ALL
            s += answer(r, kNames);
            s += pauseLine(r);
            break;
        case 9:  // Change catalog: which catalog, whether to list it
            s += answer(r, kCatalogAnswers);
            s += answer(r, kChoices);
            s += pauseLine(r);
            break;
        default:  // Sidereal time, daily configuration: the table, the pause
            s += pauseLine(r);
            break;
    }
    if (r.chance(20)) s += pauseLine(r);  // one line more than was asked for
    return s;
}

std::string script(Random& r) {
    std::string s;
    for (std::size_t n = 3 + r.below(12); n > 0; --n) {
        if (r.chance(25)) s += noise(r);
        s += visit(r);
    }
    // Half the runs quit with F10, the others at the end of the input.
    if (r.chance(50)) s += functionKey(r, 10);
    return s;
}

// The script as C string text, to be pasted into a reproduction.
std::string printable(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x\"\"", c);
            out += hex;
        }
    }
    return out;
}

// The program's environment: no command can be found; the sanitizers keep
// their settings.
std::vector<std::string> harmlessEnvironment(const WorkDir& dir) {
    std::vector<std::string> env = {"PATH=", "HOME=" + dir.path(), "LC_ALL=C"};
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
    }
    return env;
}

bool hasSanitizerReport(const std::string& err) {
    return err.find("Sanitizer") != std::string::npos || err.find("runtime error:") != std::string::npos;
}

// SKYLEDGER_RANDOM_SCRIPTS and SKYLEDGER_RANDOM_SEED run more scripts or
// other ones when the test binary is started by hand.
std::uint64_t setting(const char* name, std::uint64_t fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 0) : fallback;
}

class RandomKeyScripts : public testing::TestWithParam<int> {};

TEST_P(RandomKeyScripts, EveryRunEndsWithTheQuitLine) {
    const int shard = GetParam();
    const std::uint64_t seed = setting("SKYLEDGER_RANDOM_SEED", kSeed);
    const std::uint64_t count = setting("SKYLEDGER_RANDOM_SCRIPTS", kScriptsPerShard);
    Random r(seed + static_cast<std::uint64_t>(shard));
    for (std::uint64_t n = 0; n < count; ++n) {
        const std::string keys = script(r);
        WorkDir dir;
        for (const char* file : {"data/STAR1.CAT", "data/RADIO1.CAT", "data/MESSIER.CAT"}) dir.copyFromSource(file);
        if (r.chance(30)) dir.copyFromSource("data/QK.DFT");
        const RunResult run = runPiped(dir, keys, {}, kRunTimeoutMs, harmlessEnvironment(dir));
        const std::vector<std::string> lines = screenLines(run.out);
        const bool endsWithQuit = !lines.empty() && lines.back() == kStopLine;
        if (run.timedOut || run.exitCode != 0 || !endsWithQuit || hasSanitizerReport(run.err)) {
            ADD_FAILURE() << "seed " << seed << " shard " << shard << " script " << n << ": "
                          << (run.timedOut ? "did not end in time" : "") << " exit " << run.exitCode << " signal "
                          << run.signal << (endsWithQuit ? "" : ", no quit line at the end") << "\nscript: \""
                          << printable(keys) << "\"\nstandard error:\n"
                          << run.err.substr(0, 4000) << "\nlast output:\n"
                          << (lines.empty() ? std::string() : lines.back());
            return;  // one reproduction is enough
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeded, RandomKeyScripts, testing::Range(0, kShards));

}  // namespace
}  // namespace skyledger::e2e
