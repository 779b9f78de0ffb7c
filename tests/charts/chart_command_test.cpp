// The chart command's files and errors: the format follows the file's name
// (a PNG of the asked size, well-formed SVG, a whole PDF), every refusal is
// one line with its status, and a chart that is not written leaves an
// existing file exactly as it was, with no temporary file behind.

#include <expat.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>

#include "charts/chart_fixture.h"

namespace skyledger::testing {
namespace {

// Parses a whole text as XML; gives the root element's name and its width
// attribute, or an empty name when the text is not well-formed.
struct XmlRoot {
    std::string name;
    // Kept as written, unit included, for example "1200pt".
    std::string width;
};

XmlRoot parseXml(const std::string& text) {
    XmlRoot root;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &root);
    // Expat takes a plain function pointer, so the lambda captures nothing and reaches the result
    // through the user data set above.
    XML_SetStartElementHandler(parser, [](void* data, const XML_Char* name, const XML_Char** attributes) {
        XmlRoot& r = *static_cast<XmlRoot*>(data);
        // Start tags arrive in document order, so the first one is the root; a name already filled
        // in means this is a later element.
        if (!r.name.empty()) return;
        r.name = name;
        // Expat passes names and values alternately in one array that ends with a null pointer,
        // hence the step of 2.
        for (int i = 0; attributes[i] != nullptr; i += 2) {
            if (std::string(attributes[i]) == "width") r.width = attributes[i + 1];
        }
    });
    // The final 1 says that no more text follows, so an element left open at the end counts as an
    // error.
    const bool ok = XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    // The handler may have stored the root's name before the parser met an error further on, so
    // the name is cleared to report the failure.
    if (!ok) root.name.clear();
    return root;
}

// Place and zone are fixed, so two runs differ only in the output name and their files can be
// compared byte for byte.
std::vector<std::string> daylightArgs(const std::string& output) {
    return {"daylight", "--lat", "40", "--lon", "-90", "--zone", "-6", "--output", output};
}

// The options are read as those of a report: in any order, before the kind
// too, and the start of the night in the forms --start takes there.
TEST_F(ChartTest, OptionsInAnyOrderAndTheStartInEveryForm) {
    // The reference picture: 950321, 1995-03-21 and Julian date 2449797.5 are the same midnight,
    // so the runs below must give identical bytes.
    const Run packed = chart({"altitude", "--lat", "41.9", "--lon", "-87.6", "--zone", "-6", "--object", "MARS",
                              "--start", "950321", "--output", "packed.png"});
    ASSERT_EQ(packed.status, 0) << packed.err;
    for (const std::string start : {"1995-03-21", "2449797.5"}) {
        SCOPED_TRACE(start);
        const Run iso = chart({"--output=iso.png", "--start", start, "--object=MARS", "--zone", "-6", "altitude",
                               "--lon", "-87.6", "--lat", "41.9"});
        ASSERT_EQ(iso.status, 0) << iso.err;
        // Comparing inside EXPECT_TRUE keeps a failure from printing two binary files.
        EXPECT_TRUE(read("iso.png") == read("packed.png"));
    }
}

TEST_F(ChartTest, EachFormatByItsName) {
    for (const char* kind : {"daylight", "altitude"}) {
        SCOPED_TRACE(kind);
        std::vector<std::string> base = {kind, "--lat", "52.5", "--lon", "13.4", "--zone", "+1"};
        // An altitude chart needs at least one object, while a daylight chart refuses --object.
        if (std::string(kind) == "altitude") base.insert(base.end(), {"--object", "VENUS", "--start", "950315"});
        // Works on a copy of base, so the options of one run do not pile up in the next.
        const auto with = [&](std::vector<std::string> more) {
            std::vector<std::string> args = base;
            args.insert(args.end(), more.begin(), more.end());
            return args;
        };

        // The capital extension shows that the format is chosen without regard to case.
        Run run = chart(with({"--output", "chart.PNG", "--size", "640x480"}));
        ASSERT_EQ(run.status, 0) << run.err;
        const Picture picture(file("chart.PNG"));
        ASSERT_TRUE(picture.ok());
        EXPECT_EQ(picture.width(), 640);
        EXPECT_EQ(picture.height(), 480);

        run = chart(with({"--output", "chart.svg"}));
        ASSERT_EQ(run.status, 0) << run.err;
        const XmlRoot svg = parseXml(read("chart.svg"));
        EXPECT_EQ(svg.name, "svg");
        // No --size is given here, so this is the default width, in points.
        EXPECT_EQ(svg.width, "1200pt");

        run = chart(with({"--output", "chart.pdf"}));
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string pdf = read("chart.pdf");
        EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
        // The search starts eight bytes before the end, so the marker counts only as the file's
        // tail. For a text under eight bytes the subtraction wraps round to a huge position, find
        // gives npos and the check fails.
        EXPECT_NE(pdf.find("%%EOF", pdf.size() - 8), std::string::npos);
        EXPECT_TRUE(run.err.empty()) << run.err;
    }
}

TEST_F(ChartTest, RefusalsAreOneLineAndLeaveTheFileAlone) {
    const struct {
        std::vector<std::string> args;
        // 2 is for a command line that cannot be accepted as typed; 1 is for a well-formed request
        // that fails later, on an unknown object, a date outside the almanac or a file that cannot
        // be written.
        int status;
        // Only a part of the message, enough to show that the refusal is for the intended reason.
        const char* says;
    } cases[] = {
        {{"altitude", "--object", "VULCAN", "--output", "kept.png"}, 1, "VULCAN"},
        {{"altitude", "--object", "EARTH", "--output", "kept.png"}, 1, "Earth"},
        {{"altitude", "--object", "MARS", "--start", "941201", "--output", "kept.png"}, 1, "1994 Dec 15"},
        {{"altitude", "--object", "MARS", "--start", "19950321", "--output", "kept.png"},
         2,
         "'19950321' is not a Julian date of the almanac of 1995"},
        {{"altitude", "--object", "MARS", "--start", "1995-02-30", "--output", "kept.png"},
         2,
         "'1995-02-30' is not a date and time"},
        {{"daylight", "--ouptut", "kept.png"}, 2, "unknown option '--ouptut' (did you mean --output?)"},
        {{"dayligth", "--output", "kept.png"}, 2, "(did you mean daylight?)"},
        {{"daylight", "--output", "kept.png", "extra"}, 2, "unexpected argument 'extra'"},
        {{"daylight", "--output", "kept.jpg"}, 2, ".png, .svg or .pdf"},
        {{"daylight", "--output", "kept"}, 2, ".png, .svg or .pdf"},
        {{"daylight", "--year", "2060", "--output", "kept.png"}, 2, "1960 to 2059"},
        {{"altitude", "--year", "2027", "--object", "MARS", "--start", "950101", "--output", "kept.png"},
         1,
         "2026 Dec 15 to 2028 Jan 19"},
        {{"daylight", "--lat", "91", "--output", "kept.png"}, 2, "--lat"},
        {{"daylight", "--lat", "40x", "--output", "kept.png"}, 2, "40x"},
        {{"daylight", "--zone", "America/Chikago", "--output", "kept.png"}, 2, "--zone: 'America/Chikago'"},
        {{"daylight", "--zone", "25", "--output", "kept.png"}, 2, "--zone: '25'"},
        {{"altitude", "--object", "-h", "--output", "kept.png"}, 2, "option --object needs a value: '-h'"},
        {{"daylight", "--size", "100x100", "--output", "kept.png"}, 2, "--size"},
        {{"daylight", "--object", "MARS", "--output", "kept.png"}, 2, "--object"},
        {{"daylight", "--lat"}, 2, "needs a value"},
        {{"daylight"}, 2, "--output"},
        {{"altitude", "--output", "kept.png"}, 2, "--object"},
        {{"altitude", "--object", "SUN", "--object", "MOON", "--object", "MARS", "--object", "VENUS", "--object",
          "JUPITER", "--object", "SATURN", "--object", "SIRIUS", "--output", "kept.png"},
         2,
         "at most 6"},
        {{"weekly", "--output", "kept.png"}, 2, "weekly"},
        {{}, 2, "daylight or altitude"},
        {{"daylight", "--output", "missing/kept.png"}, 1, "missing"},
        {{"daylight", "--output", "kept.png/chart.png"}, 1, "Not a directory"},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        // Written anew for each case, so that damage done by one does not show up in the next. The
        // last case also needs kept.png to be a regular file, since it uses it as a folder.
        write("kept.png", "an older chart");
        const Run run = chart(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(read("kept.png"), "an older chart");
        // The exact list of names would also show a temporary file left in the folder.
        EXPECT_EQ(names(), std::vector<std::string>{"kept.png"});
    }
}

// QK.DFT keeps what the Initial Values screen took, a latitude beyond a pole
// or a zone of 30 hours among it: no chart, one line naming the value, and
// the file as it was; the options in its place give the chart.
TEST_F(ChartTest, AnObserverOfTheDefaultsFileNoChartCanPlaceIsRefused) {
    const struct {
        const char* latitude;
        const char* zone;
        const char* says;
        std::vector<std::string> options;  // that replace the value refused
    } cases[] = {
        {"100.0", " -6", "the latitude of QK.DFT, 100, is beyond a pole (-90 to +90 degrees)", {"--lat", "40"}},
        {"40.0", " 30", "the time zone of QK.DFT, 30 hours, is more than 24 hours from UT", {"--zone", "-6"}},
    };
    for (const auto& c : cases) {
        for (const char* kind : {"daylight", "altitude"}) {
            SCOPED_TRACE(std::string(c.says) + " " + kind);
            write("QK.DFT", std::string("START DATE         950321.0\nLATITUDE           ") + c.latitude +
                                "\nLONGITUDE          -90.0\nINTERVAL           1.0\nNUMBER OF LINES          5\n"
                                "TIME ZONE              " +
                                c.zone + "\n");
            write("kept.png", "an older chart");
            std::vector<std::string> args = {kind, "--object", "MARS", "--output", "kept.png"};
            // Removes "--object" and "MARS", elements 1 and 2, because the daylight chart would
            // refuse them before the observer mattered.
            if (std::string(kind) == "daylight") args.erase(args.begin() + 1, args.begin() + 3);
            const Run refused = chart(args);
            EXPECT_EQ(refused.status, 1);
            EXPECT_EQ(refused.err, "skyledger: chart " + std::string(kind) + ": " + c.says + "\n");
            EXPECT_EQ(read("kept.png"), "an older chart");
            // Only the refused value is replaced on the command line; the rest of the observer
            // still comes from QK.DFT.
            args.insert(args.end(), c.options.begin(), c.options.end());
            // This run succeeds and overwrites kept.png, which is why the old text is written
            // again at the top of each pass.
            EXPECT_EQ(chart(args).status, 0);
        }
    }
}

TEST_F(ChartTest, AWriteThatFailsHalfwayKeepsTheOldFile) {
    write("year.png", "an older chart");
    // A child whose files may not grow past 4 KiB: the PNG stops part-way.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends the process. Ignored, it lets the write fail with an error
        // that the command can report.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::ostringstream out, err;
        const int status = runChartCommandLine(daylightArgs("year.png"), out, err);
        // Failed expectations in the child would not reach the parent, so the exit code carries
        // the result: 0 as expected, otherwise 10 plus the status, such as 10 for a chart that was
        // written after all. _exit also skips the destructors and exit handlers that belong to the
        // parent's run.
        _exit(status == 1 && err.str().find("File too large") != std::string::npos ? 0 : 10 + status);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // False if a signal ended the child, in which case there is no exit code to read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(read("year.png"), "an older chart");
    EXPECT_EQ(names(), std::vector<std::string>{"year.png"});
}

TEST_F(ChartTest, AWrittenChartReplacesTheFileWholeAndKeepsItsPermissions) {
    // If the file were overwritten in place without being cut, the tail of this text would remain
    // and the comparison below would fail.
    write("year.png", std::string(200000, 'x'));  // longer than the chart
    chmod(file("year.png").c_str(), 0640);
    // The link's target is relative, so it is resolved from the folder that holds the link.
    symlink("year.png", file("link.png").c_str());
    const Run run = chart(daylightArgs("link.png"));
    ASSERT_EQ(run.status, 0) << run.err;
    struct stat link {};
    // lstat looks at the link itself where stat would follow it, so this shows that the link was
    // not replaced by a regular file.
    ASSERT_EQ(lstat(file("link.png").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    struct stat target {};
    ASSERT_EQ(stat(file("year.png").c_str(), &target), 0);
    // The mask drops the file type bits and leaves the permissions. With the common umask 022 a
    // newly made file would have 0644 instead.
    EXPECT_EQ(target.st_mode & 07777, 0640u);
    ASSERT_EQ(chart(daylightArgs("fresh.png")).status, 0);
    EXPECT_EQ(read("year.png"), read("fresh.png"));
    // year.png, link.png and fresh.png, with no temporary file beside them.
    EXPECT_EQ(names().size(), 3u);
}

}  // namespace
}  // namespace skyledger::testing
