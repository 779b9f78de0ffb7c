// `skyledger report KIND [options]` against the interactive screens: for
// every kind the same settings and answers are given once as options and
// once as keys through the menu with the output file open, and standard
// output must be the output file line for line. Then each class of error
// with its exit status and its line on standard error.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace skyledger::e2e {
namespace {

// Lines of a text, without LF or CR LF ends.
std::vector<std::string> textLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The Initial Values, typed on the F1 screen or given as options; an empty
// value leaves the field as it is.
struct Values {
    std::string start, latitude, longitude, interval, lines, zone;
};

std::string initialValuesKeys(const Values& v) {
    const std::string fields[6] = {v.start, v.latitude, v.longitude, v.interval, v.lines, v.zone};
    std::string keys;
    for (int i = 0; i < 6; ++i) {
        if (!fields[i].empty()) keys += fKey(i + 1) + scriptLine(fields[i]);
    }
    return keys.empty() ? keys : fKey(1) + keys + fKey(7);
}

std::vector<std::string> valueOptions(const Values& v) {
    const std::pair<const char*, const std::string*> options[6] = {{"--start", &v.start},   {"--lat", &v.latitude},
                                                                   {"--lon", &v.longitude}, {"--interval", &v.interval},
                                                                   {"--lines", &v.lines},   {"--zone", &v.zone}};
    std::vector<std::string> args;
    for (const auto& [name, value] : options) {
        if (value->empty()) continue;
        args.push_back(name);
        args.push_back(*value);
    }
    return args;
}

struct KindCase {
    std::string kind;
    Values values;
    std::string object;        // --object, and the typed name
    std::string catalog;       // --catalog, and the F9 answer (after which "N")
    int screenKey;             // F3 .. F8
    std::string keysBefore;    // answers before the name (a sub-menu key)
    std::string answersAfter;  // answers after the name, up to the closing pause
    std::string defaultsFile;  // a QK.DFT both runs read
};

std::vector<std::string> batchArgs(const KindCase& c) {
    std::vector<std::string> args = {"report", c.kind};
    for (const std::string& a : valueOptions(c.values)) args.push_back(a);
    if (!c.object.empty()) args.insert(args.end(), {"--object", c.object});
    if (!c.catalog.empty()) args.insert(args.end(), {"--catalog", c.catalog});
    return args;
}

std::string interactiveScript(const KindCase& c) {
    std::string keys = initialValuesKeys(c.values);
    if (!c.catalog.empty()) keys += fKey(9) + scriptLine(c.catalog) + scriptLine("N");
    keys += fKey(2) + scriptLine("REPORT.TXT") + scriptLine("");
    keys += fKey(c.screenKey) + c.keysBefore;
    if (!c.object.empty()) keys += scriptLine(c.object);
    keys += c.answersAfter + fKey(10);
    return keys;
}

const std::string kDefaults =
    "START DATE         950704.06\n"
    "LATITUDE           -33.9\n"
    "LONGITUDE          18.4\n"
    "INTERVAL           2.12\n"
    "NUMBER OF LINES          4\n"
    "TIME ZONE                2\n";

const std::vector<KindCase> kCases = {
    {"apparent", {"950301.12", "", "", "0.06", "4", ""}, "MARS", "", 3, fKey(1), scriptLine(""), ""},
    {"astrometric", {"2449800.5", "", "", "0.25", "3", ""}, "SIRIUS", "", 3, fKey(2), scriptLine(""), ""},
    {"heliocentric", {}, "EARTH", "", 3, fKey(3), scriptLine(""), kDefaults},
    {"barycentric", {"", "", "", "", "2", ""}, "JUPITER", "", 3, fKey(4), scriptLine(""), ""},
    {"physical-illumination", {"", "", "", "", "3", ""}, "moon", "", 4, "", scriptLine("I") + scriptLine(""), ""},
    {"physical-rotation", {"951010.0", "", "", "", "3", ""}, "mars", "", 4, "", scriptLine("r") + scriptLine(""), ""},
    {"sidereal", {"2449718.5", "", "270", "0.25", "4", ""}, "", "", 5, "", scriptLine(""), ""},
    {"riseset", {"950512.0", "35.7", "139.7", "", "3", "9"}, "MOON", "", 6, "", scriptLine(""), ""},
    {"riseset", {"", "", "", "", "2", ""}, "M31", "4", 6, "", scriptLine(""), ""},
    {"riseset", {"", "", "", "", "2", ""}, "SUN", "", 6, "", fKey(2), ""},
    {"twilight", {"950621.0", "60", "", "", "3", "0"}, "", "", 6, scriptLine("SUN"), fKey(1) + scriptLine(""), ""},
    {"navigation", {"950315.18", "45", "-30", "", "", ""}, "ALL", "", 7, "", scriptLine(""), ""},
    {"navigation", {"950315.03", "", "", "", "", ""}, "vega", "", 7, "", scriptLine(""), ""},
    {"configuration", {"950601.0", "", "", "", "", ""}, "", "", 8, "", scriptLine(""), ""},
    {"configuration", {}, "", "", 8, "", scriptLine(""), kDefaults},
};

TEST(BatchEndToEnd, EveryKindWritesExactlyTheOutputFile) {
    for (const KindCase& c : kCases) {
        SCOPED_TRACE(c.kind + " " + c.object);
        WorkDir dir;
        for (const char* cat : {"data/STAR1.CAT", "data/MESSIER.CAT", "data/RADIO1.CAT"}) dir.copyFromSource(cat);
        if (!c.defaultsFile.empty()) dir.write("QK.DFT", c.defaultsFile);

        const RunResult interactive = runPiped(dir, interactiveScript(c));
        ASSERT_EQ(interactive.exitCode, 0) << interactive.err;
        const std::vector<std::string> file = textLines(dir.read("REPORT.TXT"));
        ASSERT_GT(file.size(), 3u);

        const RunResult batch = runPiped(dir, "", batchArgs(c));
        EXPECT_EQ(batch.exitCode, 0) << batch.err;
        EXPECT_EQ(batch.err, "");
        EXPECT_EQ(batch.out.find('\r'), std::string::npos);
        EXPECT_EQ(textLines(batch.out), file);
    }
}

TEST(BatchEndToEnd, CatalogListIsTheListingTheScreenShows) {
    WorkDir dir;
    dir.copyFromSource("data/MESSIER.CAT");
    const RunResult interactive =
        runPiped(dir, fKey(9) + scriptLine("MESSIER.CAT") + scriptLine("y") + scriptLine("") + fKey(10));
    ASSERT_EQ(interactive.exitCode, 0);
    // The console shows record column 2 onwards: from the heading to the pause.
    const std::vector<std::string> screen = screenLines(interactive.out);
    std::size_t first = 0;
    while (first < screen.size() && screen[first].find("Catalog File ") == std::string::npos) ++first;
    std::size_t last = first;
    while (last < screen.size() && screen[last] != kPauseLine) ++last;
    ASSERT_LT(last, screen.size());
    const std::vector<std::string> listing(screen.begin() + static_cast<long>(first),
                                           screen.begin() + static_cast<long>(last));
    ASSERT_EQ(listing.size(), 4u + 110u);  // the four heading records and every entry

    const RunResult batch = runPiped(dir, "", {"report", "catalog-list", "--catalog", "MESSIER.CAT"});
    EXPECT_EQ(batch.exitCode, 0) << batch.err;
    std::vector<std::string> shown;
    for (const std::string& record : textLines(batch.out)) shown.push_back(record.empty() ? record : record.substr(1));
    EXPECT_EQ(shown, listing);
    // By number as on the screen: 4 is MESSIER.CAT.
    EXPECT_EQ(runPiped(dir, "", {"report", "catalog-list", "--catalog", "4"}).out, batch.out);
}

TEST(BatchEndToEnd, LineEndsAndCodePage) {
    WorkDir dir;
    const RunResult plain = runPiped(dir, "", {"report", "apparent", "--object", "MARS", "--lines", "1"});
    const RunResult crlf = runPiped(dir, "", {"report", "apparent", "--object", "MARS", "--lines", "1", "--crlf"});
    const RunResult raw = runPiped(dir, "", {"report", "apparent", "--object", "MARS", "--lines", "1", "--cp437"});
    ASSERT_EQ(plain.exitCode, 0);
    EXPECT_EQ(countOf(plain.out, "\n"), 4);
    EXPECT_EQ(countOf(crlf.out, "\r\n"), 4);
    EXPECT_EQ(countOf(crlf.out, "\n"), 4);
    EXPECT_EQ(textLines(crlf.out), textLines(plain.out));
    // The degree sign of the heading: UTF-8, or the code page 437 byte.
    EXPECT_NE(plain.out.find("\xC2\xB0"), std::string::npos);
    EXPECT_NE(raw.out.find('\xF8'), std::string::npos);
    EXPECT_EQ(raw.out.find("\xC2\xB0"), std::string::npos);
    for (const std::string& line : textLines(plain.out)) EXPECT_EQ(line.substr(0, 1), " ");
}

struct ErrorCase {
    std::vector<std::string> args;
    int exitCode;
    std::string errorText;  // on standard error
    bool someOutput;        // whether standard output holds lines
};

TEST(BatchEndToEnd, ErrorsGiveOneLineAndTheirExitStatus) {
    WorkDir dir;
    dir.copyFromSource("data/MESSIER.CAT");
    dir.write("BAD.CAT", std::string(68 * 3, 'x'));
    // A defaults file that is no regular file: a named pipe without a writer
    // would be waited for forever, a device read without end, a folder
    // failed the stream with an exception nobody caught.
    ASSERT_EQ(0, mkfifo(dir.file("PIPE.DFT").c_str(), 0600));
    ASSERT_EQ(0, mkdir(dir.file("FOLDER.DFT").c_str(), 0700));
    ASSERT_EQ(0, symlink("NOWHERE.DFT", dir.file("LINK.DFT").c_str()));
    // Defaults files with values the Initial Values screen stores but the
    // reports cannot use: a latitude beyond a pole, a zone of 30 hours, a
    // start of 1e308.
    const auto defaults = [](const char* start, const char* latitude, const char* zone) {
        return std::string("START              ") + start + "\nLATITUDE           " + latitude +
               "\nLONGITUDE          -90.0\nINTERVAL           1.0\nLINES                    3\n"
               "ZONE                    " +
               zone + "\n";
    };
    dir.write("POLE.DFT", defaults("950101.0", "100.0", "-6"));
    dir.write("ZONE.DFT", defaults("950101.0", "40.0", "30"));
    dir.write("HUGE.DFT", defaults("1.0E308", "40.0", "-6"));
    const std::vector<ErrorCase> cases = {
        // Usage: the command line itself is wrong.
        {{"report"}, 2, "a report kind is missing", false},
        {{"report", "planets"}, 2, "unknown report kind 'planets'", false},
        {{"report", "sidereal", "--colour"}, 2, "unknown option '--colour'", false},
        {{"report", "sidereal", "--lines", "five"}, 2, "'five' does not read as a whole number", false},
        {{"report", "sidereal", "--lat", "40 N"}, 2, "'40 N' does not read as a number", false},
        {{"report", "sidereal", "--start"}, 2, "option --start needs a value", false},
        {{"report", "apparent"}, 2, "report apparent needs --object", false},
        {{"report", "configuration", "--object", "MARS"}, 2, "takes no --object", false},
        {{"report", "catalog-list"}, 2, "needs --catalog", false},
        {{"report", "sidereal", "--start", "19950321"},
         2,
         "option --start: '19950321' is not a Julian date of the almanac of 1995 (a calendar date is written "
         "1995-03-21); give YYYY-MM-DD[Thh:mm[:ss]], yymmdd.hhmmss or a Julian date from 2449701.5 to 2450101.5",
         false},
        {{"report", "sidereal", "--hlep"}, 2, "unknown option '--hlep' (did you mean --help?)", false},
        {{"--hlep"}, 2, "unknown option '--hlep' (did you mean --help?)", false},
        {{"report", "sidereal", "--step", "12"}, 2, "option --step: '12' needs its unit", false},
        {{"report", "riseset", "--object", "SUN", "--lat", "90.5"}, 2, "option --lat: '90.5' is beyond a pole", false},
        {{"report", "twilight", "--zone", "25"}, 2, "option --zone: '25' is no offset from UT within 24 hours", false},
        {{"report", "riseset", "--object", "--help"}, 2, "option --object needs a value: '--help' after it", false},
        // No result: the screen refused the answer, with its own message.
        {{"report", "apparent", "--object", "XYZZY"}, 1, "Name not found.  Try again.", false},
        {{"report", "riseset", "--object", "-help"}, 1, "Name not found.  Try again.", false},
        {{"report", "heliocentric", "--object", "SUN"}, 1, "Impossible coordinate request!  Try again.", false},
        {{"report", "barycentric", "--object", "SIRIUS"}, 1, "Choice is for solar system objects only.", false},
        {{"report", "physical-rotation", "--object", "SIRIUS"}, 1, "Object must be a planet.", false},
        {{"report", "physical-illumination", "--object", "EARTH"},
         1,
         "Cannot compute Physical Ephemeris of Earth.",
         false},
        {{"report", "navigation", "--object", "XYZZY"}, 1, "Name not found. Try again.", false},
        // No result: an observer of the defaults file that no table can place.
        {{"report", "riseset", "--object", "SUN", "--defaults", "POLE.DFT"},
         1,
         "Latitude must lie between -90 and +90 degrees.",
         false},
        {{"report", "navigation", "--object", "SUN", "--defaults", "POLE.DFT"},
         1,
         "Latitude must lie between -90 and +90 degrees.",
         false},
        {{"report", "twilight", "--defaults", "ZONE.DFT", "--format", "csv"},
         1,
         "Time zone must lie between -24 and +24 hours.",
         false},
        {{"report", "navigation", "--object", "ALL", "--catalog", "MESSIER.CAT"},
         1,
         "'ALL' option requires Catalog 1.",
         false},
        // No result: the catalog or the defaults file does not load.
        {{"report", "sidereal", "--catalog", "NOPE.CAT"}, 1, "Error opening catalog file: NOPE.CAT", false},
        {{"report", "catalog-list", "--catalog", "BAD.CAT"},
         1,
         "Error in header record in catalog file: BAD.CAT",
         false},
        // The reason is given (permission denied comes from the system as
        // the missing file does).
        {{"report", "sidereal", "--defaults", "NOPE.DFT"},
         1,
         "cannot read defaults file NOPE.DFT: No such file or directory",
         false},
        {{"report", "sidereal", "--defaults", "BAD.CAT"}, 1, "Error reading file BAD.CAT!!!", false},
        {{"report", "sidereal", "--defaults", "PIPE.DFT"},
         1,
         "cannot read defaults file PIPE.DFT: not a regular file",
         false},
        {{"report", "sidereal", "--defaults", "/dev/zero"},
         1,
         "cannot read defaults file /dev/zero: not a regular file",
         false},
        {{"report", "sidereal", "--defaults", "FOLDER.DFT"},
         1,
         "cannot read defaults file FOLDER.DFT: not a regular file",
         false},
        {{"report", "sidereal", "--defaults", "LINK.DFT"},
         1,
         "cannot read defaults file LINK.DFT: it is a symbolic link to a missing file",
         false},
        // Outside the ephemeris span: the headings, no rows.
        {{"report", "configuration", "--start", "900101.0"}, 1, "Julian Date before first allowed date.", true},
        // Sidereal time has no span, but its dates stay in the years its
        // columns can write: the lines before, then the note.
        {{"report", "sidereal", "--defaults", "HUGE.DFT"}, 1, "Julian Date outside the years 0 to 9999.", true},
        // A date of one report the calendar cannot write heads no table.
        {{"report", "navigation", "--object", "SUN", "--defaults", "HUGE.DFT"},
         1,
         "Julian Date after last allowed date.",
         false},
        {{"report", "configuration", "--defaults", "HUGE.DFT"}, 1, "Julian Date after last allowed date.", false},
        {{"report", "sidereal", "--start", "2449718.5", "--interval", "1e6", "--format", "json"},
         1,
         "Julian Date outside the years 0 to 9999.",
         true},
    };
    for (const ErrorCase& c : cases) {
        std::string command;
        for (const std::string& a : c.args) command += a + " ";
        SCOPED_TRACE(command);
        const RunResult r = runPiped(dir, "", c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(countOf(r.err, "\n"), 1) << r.err;
        EXPECT_EQ(r.err.rfind("skyledger: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.errorText), std::string::npos) << r.err;
        EXPECT_EQ(!r.out.empty(), c.someOutput) << r.out;
    }
}

// The new forms of the start and the step give the tables of the forms the
// screens take, and an ISO start is read in the scale of the kind (UT for
// navigation, TDT for the positions). Options may come anywhere.
TEST(BatchEndToEnd, IsoStartsAndStepsWithUnits) {
    WorkDir dir;
    struct Same {
        std::vector<std::string> given;
        std::vector<std::string> screenForm;
    };
    const std::vector<Same> cases = {
        {{"report", "apparent", "--object", "MARS", "--start", "1995-03-21", "--step", "12h", "--lines", "3"},
         {"report", "apparent", "--object", "MARS", "--start", "950321.0", "--interval", "0.12", "--lines", "3"}},
        {{"report", "apparent", "--object", "MOON", "--start", "1995-03-21", "--step", "-1d", "--lines", "3"},
         {"report", "apparent", "--object", "MOON", "--start", "2449797.5", "--interval", "-1", "--lines", "3"}},
        {{"report", "sidereal", "--start", "950101.0", "--step", "90s", "--lines", "3"},
         {"report", "sidereal", "--start", "950101.0", "--interval", "0.000130", "--lines", "3"}},
        {{"report", "navigation", "--object", "VEGA", "--start", "1995-03-15T18:00"},
         {"report", "navigation", "--object", "VEGA", "--start", "950315.18"}},
        {{"--lines", "2", "report", "--object=mars", "physical-illumination", "--start=1995-07-04T06:30:15"},
         {"report", "physical-illumination", "--object", "mars", "--start", "950704.063015", "--lines", "2"}},
    };
    for (const Same& c : cases) {
        SCOPED_TRACE(c.given[1] + " " + c.given[2]);
        const RunResult given = runPiped(dir, "", c.given);
        const RunResult screenForm = runPiped(dir, "", c.screenForm);
        EXPECT_EQ(given.exitCode, 0) << given.err;
        EXPECT_EQ(screenForm.exitCode, 0) << screenForm.err;
        EXPECT_GT(textLines(given.out).size(), 3u);
        EXPECT_EQ(given.out, screenForm.out);
    }
    // Half a day apart from 0h, not 50 hours.
    const std::vector<std::string> lines = textLines(runPiped(dir, "", cases[0].given).out);
    ASSERT_EQ(lines.size(), 3u + 3u);
    EXPECT_EQ(lines[3].substr(0, 36), " 2449797.50000  1995 Mar 21  0 00 00");
    EXPECT_EQ(lines[4].substr(0, 36), " 2449798.00000  1995 Mar 21 12 00 00");
    EXPECT_EQ(lines[5].substr(0, 36), " 2449798.50000  1995 Mar 22  0 00 00");
}

TEST(BatchEndToEnd, TableCutShortBySpanKeepsItsLinesAndFails) {
    WorkDir dir;
    // 1996 January 16 to 21: the ephemeris ends at JD 2450101.5 (January 19
    // 0h TDB), which the dynamical time of January 19 0h TDT already passes.
    const RunResult r =
        runPiped(dir, "", {"report", "apparent", "--object", "MARS", "--start", "960116.0", "--lines", "6"});
    EXPECT_EQ(r.exitCode, 1);
    const std::vector<std::string> lines = textLines(r.out);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.size(), 3u + 3u);  // headings, then January 16 to 18
    EXPECT_EQ(lines.back().substr(0, 14), " 2450100.50000");
    EXPECT_EQ(r.err, "skyledger: report apparent: Julian Date after last allowed date.\n");

    // A star is seen from the Earth, so its table is cut at the end of the
    // span too (its date serves as TDB, so January 19 0h is still inside):
    // no line of 0h, 0 degrees on standard output, the message once, and
    // the run fails.
    const RunResult star =
        runPiped(dir, "", {"report", "apparent", "--object", "VEGA", "--start", "960116.0", "--lines", "6"});
    EXPECT_EQ(star.exitCode, 1);
    const std::vector<std::string> starLines = textLines(star.out);
    ASSERT_EQ(starLines.size(), 3u + 4u);  // headings, then January 16 to 19
    EXPECT_EQ(starLines.back().substr(0, 14), " 2450101.50000");
    EXPECT_EQ(star.out.find("0 00 00.000     0 00 00.00"), std::string::npos);
    EXPECT_EQ(star.err, "skyledger: report apparent: Julian Date after last allowed date.\n");
}

TEST(BatchEndToEnd, DefaultsFileAndOptions) {
    WorkDir dir;
    dir.write("QK.DFT", kDefaults);
    // QK.DFT gives 1995 July 4, 6h, four lines 2 days 12 hours apart; an
    // option replaces one value and keeps the others.
    const RunResult fromFile = runPiped(dir, "", {"report", "sidereal"});
    ASSERT_EQ(fromFile.exitCode, 0);
    std::vector<std::string> lines = textLines(fromFile.out);
    ASSERT_EQ(lines.size(), 5u + 4u);  // title, empty line, three headings
    EXPECT_EQ(lines[5].substr(0, 36), " 2449902.75000  1995 Jul  4  6 00 00");
    EXPECT_EQ(lines[6].substr(0, 36), " 2449905.25000  1995 Jul  6 18 00 00");

    const RunResult replaced = runPiped(dir, "", {"report", "sidereal", "--lines=1"});
    EXPECT_EQ(textLines(replaced.out).size(), 5u + 1u);

    // A named defaults file instead of QK.DFT.
    dir.write("OTHER.DFT",
              "a                  2449718.5\nb                  40\nc                  -90\n"
              "d                  1\ne                        2\nf                       -6\n");
    const RunResult other = runPiped(dir, "", {"report", "sidereal", "--defaults", "OTHER.DFT"});
    lines = textLines(other.out);
    ASSERT_EQ(lines.size(), 5u + 2u);
    EXPECT_EQ(lines[5].substr(0, 14), " 2449718.50000");

    // A QK.DFT that does not read (too short, or a link to a missing file):
    // the start-up notice, the report from the built-in values, and a
    // failure, since these are not the values the folder asks for.
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "link to a missing file" : "too short");
        std::filesystem::remove(dir.file("QK.DFT"));
        if (link) {
            ASSERT_EQ(0, symlink("GONE.DFT", dir.file("QK.DFT").c_str()));
        } else {
            dir.write("QK.DFT", "START DATE         950101.0\n");
        }
        const RunResult broken = runPiped(dir, "", {"report", "sidereal"});
        EXPECT_EQ(broken.exitCode, 1);
        EXPECT_NE(broken.err.find("Error reading file QK.DFT!!!"), std::string::npos);
        EXPECT_NE(broken.err.find("Built in default values will be used."), std::string::npos);
        EXPECT_EQ(textLines(broken.out).size(), 5u + 5u);
    }
    // No QK.DFT at all: the built-in values as asked.
    std::filesystem::remove(dir.file("QK.DFT"));
    const RunResult none = runPiped(dir, "", {"report", "sidereal"});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.err, "");
}

TEST(BatchEndToEnd, AnOutputThatCannotBeWrittenFails) {
    WorkDir dir;
    dir.copyFromSource("data/MESSIER.CAT");
    for (const std::string kind : {"sidereal", "catalog-list --catalog 4"}) {
        SCOPED_TRACE(kind);
        const std::string command =
            "cd '" + dir.path() + "' && '" SKYLEDGER_BINARY "' report " + kind + " > /dev/full 2> errors";
        const int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), 1);
        EXPECT_NE(dir.read("errors").find("writing to standard output failed"), std::string::npos);
    }
}

// The manual page names every report kind and every option of --help.
TEST(BatchEndToEnd, ManualPageCoversTheHelp) {
    WorkDir dir;
    dir.copyFromSource("docs/skyledger.1");
    std::string page = dir.read("skyledger.1");
    ASSERT_FALSE(page.empty());
    // Undo the roff escapes of minus signs.
    for (std::size_t at; (at = page.find("\\-")) != std::string::npos;) page.erase(at, 1);
    const RunResult help = runPiped(dir, "", {"--help"});
    for (const std::string& line : textLines(help.out)) {
        if (line.rfind("  ", 0) != 0 || line.size() < 3 || line[2] == ' ') continue;
        const std::string word = line.substr(2, line.find(' ', 2) - 2);
        EXPECT_NE(page.find(word), std::string::npos) << word;
    }
    // Each kind's entry says in which time scale its start is read, as the
    // help does ("The start is read as UT by sidereal, navigation; ...").
    std::string scales;
    for (const std::string& line : textLines(help.out)) {
        if (!scales.empty() || line.rfind("The start is read as", 0) == 0) scales += line + " ";
        if (!scales.empty() && line.empty()) break;
    }
    for (const std::string scale : {"UT", "TDT", "TDB"}) {
        const std::size_t from = scales.find(" " + scale + " by ");
        ASSERT_NE(from, std::string::npos) << scale;
        std::string kinds = scales.substr(from + scale.size() + 5);
        kinds = kinds.substr(0, kinds.find_first_of(";."));
        for (std::size_t at = 0; at < kinds.size();) {
            std::size_t end = kinds.find(", ", at);
            if (end == std::string::npos) end = kinds.size();
            std::string kind = kinds.substr(at, end - at);
            kind.erase(kind.find_last_not_of(' ') + 1);
            const std::size_t entry = page.find(".TP\n.B " + kind + "\n");
            ASSERT_NE(entry, std::string::npos) << kind;
            const std::string text = page.substr(entry, page.find(".TP\n.B ", entry + 4) - entry);
            EXPECT_NE(text.find("start in " + scale), std::string::npos) << kind << " " << scale;
            at = end + 2;
        }
    }
}

TEST(BatchEndToEnd, HelpAndVersion) {
    WorkDir dir;
    const RunResult help = runPiped(dir, "", {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* word : {"apparent",
                             "astrometric",
                             "heliocentric",
                             "barycentric",
                             "physical-illumination",
                             "physical-rotation",
                             "sidereal",
                             "riseset",
                             "twilight",
                             "navigation",
                             "configuration",
                             "catalog-list",
                             "--start",
                             "--interval",
                             "--lines",
                             "--lat",
                             "--lon",
                             "--zone",
                             "--object",
                             "--catalog",
                             "--defaults",
                             "--crlf",
                             "--cp437",
                             "--version"}) {
        EXPECT_NE(help.out.find(std::string("  ") + word + " "), std::string::npos) << word;
    }
    for (const std::string& line : textLines(help.out)) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_EQ(runPiped(dir, "", {"report", "sidereal", "--help"}).out, help.out);
    // Beside the interactive program's own option as well.
    const RunResult cp437Help = runPiped(dir, "", {"--cp437", "--help"});
    EXPECT_EQ(cp437Help.exitCode, 0);
    EXPECT_EQ(cp437Help.out, help.out);

    // One version story: the program's number, as the manual page names it,
    // and the title panel's version text.
    const RunResult version = runPiped(dir, "", {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("skyledger ", 0), 0u);
    EXPECT_EQ(countOf(version.out, "\n"), 1);
    const std::string number = version.out.substr(10, version.out.find_first_of(" ,", 10) - 10);
    dir.copyFromSource("docs/skyledger.1");
    EXPECT_NE(dir.read("skyledger.1").find("\"skyledger " + number + "\""), std::string::npos) << number;
    EXPECT_NE(version.out.find("title panel Version 2.20.95"), std::string::npos);
    EXPECT_NE(runPiped(dir, kF10).out.find("Version 2.20.95"), std::string::npos);
}

}  // namespace
}  // namespace skyledger::e2e
