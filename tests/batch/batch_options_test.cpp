// Reading `report KIND [options]`: the typed forms of the values, and the
// usage errors, each as one line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/batch_options.h"

namespace skyledger {
namespace {

std::string parse(std::vector<std::string> args, BatchRequest& request) {
    return parseReportArguments(args, request);
}

TEST(BatchOptions, ValuesInTheirTypedForms) {
    BatchRequest r;
    ASSERT_EQ(parse({"riseset", "--object", "Alpha Cen", "--start", "950101.063", "--interval=0.12", "--lines", "7",
                     "--lat", "4.0E1", "--lon=-90", "--zone", "-6", "--catalog", "STAR1.CAT", "--defaults",
                     "MY.DFT", "--crlf", "--cp437"},
                    r),
              "");
    EXPECT_EQ(r.kind, ReportKind::riseSet);
    EXPECT_EQ(r.object, "Alpha Cen");
    EXPECT_DOUBLE_EQ(*r.startDate, 950101.063);  // kept as typed: the screen converts it
    EXPECT_DOUBLE_EQ(*r.interval, 0.12);
    EXPECT_EQ(*r.lineCount, 7);
    EXPECT_DOUBLE_EQ(*r.latitude, 40.0);
    EXPECT_DOUBLE_EQ(*r.longitude, -90.0);
    EXPECT_EQ(*r.timeZone, -6);
    EXPECT_EQ(r.catalog, "STAR1.CAT");
    EXPECT_EQ(r.defaultsFile, "MY.DFT");
    EXPECT_TRUE(r.crlf);
    EXPECT_TRUE(r.cp437);

    ASSERT_EQ(parse({"sidereal", "--year", "2059"}, r), "");
    EXPECT_EQ(r.year, 2059);
    ASSERT_EQ(parse({"sidereal", "--year=1960"}, r), "");
    EXPECT_EQ(r.year, 1960);

    ASSERT_EQ(parse({"sidereal"}, r), "");
    EXPECT_FALSE(r.startDate || r.interval || r.latitude || r.longitude || r.lineCount || r.timeZone || r.year);
    EXPECT_FALSE(r.crlf);
    ASSERT_EQ(parse({"navigation", "--object", "ALL"}, r), "");
    ASSERT_EQ(parse({"--help"}, r), "");
    EXPECT_TRUE(r.help);
    // Help wins over a missing object.
    ASSERT_EQ(parse({"apparent", "--help"}, r), "");
    EXPECT_TRUE(r.help);
}

TEST(BatchOptions, EveryKindByName) {
    for (const ReportKindInfo& info : reportKinds()) {
        BatchRequest r;
        std::vector<std::string> args = {std::string(info.name)};
        if (info.takesObject) args.insert(args.end(), {"--object", "MARS"});
        if (info.kind == ReportKind::catalogList) args.insert(args.end(), {"--catalog", "4"});
        EXPECT_EQ(parse(args, r), "") << info.name;
        EXPECT_EQ(r.kind, info.kind) << info.name;
        EXPECT_EQ(&reportKindInfo(info.kind), &info);
    }
    EXPECT_EQ(reportKinds().size(), 12u);
}

TEST(BatchOptions, UsageErrors) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "a report kind is missing"},
        {{"moon"}, "unknown report kind 'moon'"},
        {{"sidereal", "--lines"}, "option --lines needs a value"},
        {{"sidereal", "lines"}, "unknown option 'lines'"},
        {{"sidereal", "--line", "5"}, "unknown option '--line'"},
        {{"sidereal", "--lines", "5.5"}, "option --lines: '5.5' does not read as a whole number"},
        {{"sidereal", "--lines", "40000"}, "option --lines: '40000' does not read as a whole number"},
        {{"sidereal", "--zone", ""}, "option --zone: '' does not read as a whole number"},
        {{"sidereal", "--start", "95O101"}, "option --start: '95O101' does not read as a number"},
        {{"sidereal", "--lat", "40,5"}, "option --lat: '40,5' does not read as a number"},
        {{"sidereal", "--lon", "/"}, "option --lon: '/' does not read as a number"},
        {{"riseset", "--lon", "inf"}, "option --lon: 'inf' does not read as a number"},
        {{"riseset", "--lat", "-1e400"}, "option --lat: '-1e400' does not read as a number"},
        {{"sidereal", "--interval=nan"}, "option --interval: 'nan' does not read as a number"},
        {{"sidereal", "--crlf=yes"}, "option --crlf takes no value"},
        {{"sidereal", "--year", "2060"}, "option --year: '2060' is not a year of the almanac (1960 to 2059)"},
        {{"sidereal", "--year", " 1995x"}, "option --year: ' 1995x' is not a year of the almanac (1960 to 2059)"},
        {{"sidereal", "--year"}, "option --year needs a value"},
        {{"apparent"}, "report apparent needs --object"},
        {{"apparent", "--object", "  "}, "option --object needs a name"},
        {{"sidereal", "--object", "MARS"}, "report sidereal takes no --object"},
        {{"twilight", "--object", "SUN"}, "report twilight takes no --object (twilight is the Sun's)"},
        {{"catalog-list"}, "report catalog-list needs --catalog"},
        {{"sidereal", "--catalog", "VERYLONGNAME.CAT1"},
         "option --catalog: a catalog file name has at most 16 characters (run in its folder)"},
    };
    for (const auto& [args, expected] : cases) {
        BatchRequest r;
        const std::string error = parse(args, r);
        EXPECT_EQ(error.substr(0, expected.size()), expected) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace skyledger
