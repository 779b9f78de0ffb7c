// Reading `report KIND [options]`: the typed forms of the values, and the
// usage errors, each as one line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/batch_options.h"
#include "shell/settings.h"
#include "timeangle/date_entry.h"

namespace skyledger {
namespace {

// Returns the error text, empty when the arguments were accepted; the values read go into
// `request`. Taking the vector by value lets each call write its arguments as a braced list.
std::string parse(std::vector<std::string> args, BatchRequest& request) { return parseReportArguments(args, request); }

TEST(BatchOptions, ValuesInTheirTypedForms) {
    BatchRequest r;
    // Both spellings of a value are mixed on purpose, "--start 950101.063" and "--interval=0.12",
    // and negative numbers appear in each: "--lon=-90" and "--zone -6". The latitude 4.0E1 shows
    // that an exponent is accepted here, which --step refuses.
    ASSERT_EQ(parse({"riseset", "--object", "Alpha Cen", "--start", "950101.063", "--interval=0.12", "--lines", "7",
                     "--lat", "4.0E1", "--lon=-90", "--zone", "-6", "--catalog", "STAR1.CAT", "--defaults", "MY.DFT",
                     "--crlf", "--cp437"},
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

    // A value is the next argument whatever it begins with: a name that
    // begins with a dash is a name, not options, and never the help.
    ASSERT_EQ(parse({"riseset", "--object", "-help", "--lon", "-90", "--zone", "-3:30"}, r), "");
    EXPECT_FALSE(r.help);
    EXPECT_EQ(r.object, "-help");
    EXPECT_DOUBLE_EQ(*r.longitude, -90.0);
    // Asserted rather than expected, because the next line dereferences it.
    ASSERT_TRUE(r.zone);
    // The sign covers the minutes too: -3:30 is -(3 + 30/60) = -3.5, not -3 + 0.5 = -2.5.
    EXPECT_EQ(r.zone->fixedHours(), -3.5);

    // The edges of the Earth and of the day are values like any other.
    ASSERT_EQ(parse({"twilight", "--lat", "-90", "--zone", "24"}, r), "");
    EXPECT_DOUBLE_EQ(*r.latitude, -90.0);
    EXPECT_EQ(*r.timeZone, 24);
    ASSERT_EQ(parse({"twilight", "--lat", "90", "--zone", "-24"}, r), "");
    EXPECT_EQ(*r.timeZone, -24);

    // 2059 and, below, 1960 are the last and first years accepted; 2060 is refused in UsageErrors.
    ASSERT_EQ(parse({"sidereal", "--year", "2059"}, r), "");
    EXPECT_EQ(r.year, 2059);
    ASSERT_EQ(parse({"sidereal", "--year=1960"}, r), "");
    EXPECT_EQ(r.year, 1960);

    // The calls above left values in this same request, such as the year 1960 and --crlf, so the
    // checks that follow also require each parse to start from a cleared request.
    ASSERT_EQ(parse({"sidereal"}, r), "");
    EXPECT_FALSE(r.startDate || r.interval || r.latitude || r.longitude || r.lineCount || r.timeZone || r.year);
    EXPECT_FALSE(r.crlf);
    ASSERT_EQ(parse({"navigation", "--object", "ALL"}, r), "");
    // Help needs no report kind, though an empty argument list is an error.
    ASSERT_EQ(parse({"--help"}, r), "");
    EXPECT_TRUE(r.help);
    // Help wins over a missing object.
    ASSERT_EQ(parse({"apparent", "--help"}, r), "");
    EXPECT_TRUE(r.help);
}

// Walks the table of kinds itself, so a kind added there is tested without a new case, provided
// its required options are supplied below.
TEST(BatchOptions, EveryKindByName) {
    for (const ReportKindInfo& info : reportKinds()) {
        BatchRequest r;
        std::vector<std::string> args = {std::string(info.name)};
        // A kind that takes an object must be given one, and the catalog list must be given a
        // catalog; without them the parse would report the missing option instead of succeeding.
        if (info.takesObject) args.insert(args.end(), {"--object", "MARS"});
        if (info.kind == ReportKind::catalogList) args.insert(args.end(), {"--catalog", "4"});
        EXPECT_EQ(parse(args, r), "") << info.name;
        EXPECT_EQ(r.kind, info.kind) << info.name;
        // Compares addresses, not contents: the lookup must return the table's own entry. It also
        // fails when two entries share a kind, since one lookup can't return both.
        EXPECT_EQ(&reportKindInfo(info.kind), &info);
    }
    // The loop would pass on a shortened or empty table, so the size is pinned here. It has to
    // change whenever a kind is added or removed.
    EXPECT_EQ(reportKinds().size(), 12u);
}

TEST(BatchOptions, UsageErrors) {
    // Each case pairs the arguments with the beginning of the expected error. Near neighbours mark
    // the borders between rules: "-h" after --object counts as an option, while "-help" is
    // accepted as a name above; -1e400 is too large for a double and fails as a number, while
    // -1e308 fits and fails only as a latitude.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "a report kind is missing"},
        {{"moon"}, "unknown report kind 'moon'"},
        {{"sidereal", "--lines"}, "option --lines needs a value"},
        {{"sidereal", "lines"}, "unexpected argument 'lines' (did you mean --lines?)"},
        {{"riseset", "--object", "-h"}, "option --object needs a value: '-h' after it is an option"},
        {{"riseset", "--object", "--lines", "3"}, "option --object needs a value: '--lines' after it is an option"},
        {{"riseset", "--object", "--sun"}, "option --object needs a value: '--sun' after it is an option"},
        {{"sidereal", "--lines", "--", "3"}, "option --lines needs a value: '--' after it ends the options"},
        {{"sidereal", "--line", "5"}, "unknown option '--line' (did you mean --lines?)"},
        {{"sidereal", "--hlep"}, "unknown option '--hlep' (did you mean --help?)"},
        {{"sidereal", "--obj=MARS"}, "unknown option '--obj' (did you mean --object?)"},
        {{"sidereal", "--colour", "red"}, "unknown option '--colour' (see skyledger --help)"},
        {{"sideral"}, "unknown report kind 'sideral' (did you mean sidereal?)"},
        {{"sidereal", "--", "--lines", "5"}, "'--lines' comes after '--', which ends the options"},
        {{"sidereal", "--lines", "5.5"}, "option --lines: '5.5' does not read as a whole number"},
        {{"sidereal", "--lines", "40000"}, "option --lines: '40000' does not read as a whole number"},
        {{"sidereal", "--zone", ""}, "option --zone needs a value"},
        {{"sidereal", "--start", "95O101"}, "option --start: '95O101' is not a date; give YYYY-MM-DD"},
        {{"sidereal", "--lat", "40,5"}, "option --lat: '40,5' does not read as a number"},
        {{"sidereal", "--lon", "/"}, "option --lon: '/' does not read as a number"},
        {{"riseset", "--lon", "inf"}, "option --lon: 'inf' does not read as a number"},
        {{"riseset", "--lat", "-1e400"}, "option --lat: '-1e400' does not read as a number"},
        {{"riseset", "--lat", "90.5"}, "option --lat: '90.5' is beyond a pole (-90 to +90 degrees)"},
        {{"sidereal", "--lat=-1e308"}, "option --lat: '-1e308' is beyond a pole"},
        {{"riseset", "--zone", "25"}, "option --zone: '25' is no offset from UT within 24 hours"},
        {{"twilight", "--zone", "-32768"}, "option --zone: '-32768' is no offset from UT within 24 hours"},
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
        // Only the beginning is compared, so a case may leave out the rest of a long message. An
        // error shorter than expected still fails, because substr then returns just what there is.
        EXPECT_EQ(error.substr(0, expected.size()), expected) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// The whole command line: options before, between and after the words, the
// interactive program's options, and the words that belong nowhere.
TEST(BatchOptions, CommandLineInAnyOrder) {
    // The mode is expected for refused command lines as well: a refusal without the word "report"
    // leaves it interactive.
    struct Case {
        std::vector<std::string> args;
        ProgramMode mode;
        std::string error;  // its beginning; empty: accepted
    };
    // The cases without "report" show which options stand alone: --year and --cp437 are accepted,
    // while --lines is refused as belonging to a report. Help wins even over an unknown option, as
    // in "report sidereal --bogus -h".
    const std::vector<Case> cases = {
        {{}, ProgramMode::interactive, ""},
        {{"--year", "2027", "--cp437"}, ProgramMode::interactive, ""},
        {{"--cp437", "--help"}, ProgramMode::help, ""},
        {{"report", "sidereal", "--bogus", "-h"}, ProgramMode::help, ""},
        {{"--year=1960", "--version"}, ProgramMode::version, ""},
        {{"--lines", "3", "report", "--object=mars", "apparent", "--cp437"}, ProgramMode::report, ""},
        // The edition chosen before the word "report" is the one whose span
        // the start must lie in (2027 January 1; not a date of 1995's).
        {{"--year", "2027", "report", "apparent", "--object", "mars", "--start", "2461406.5"}, ProgramMode::report, ""},
        {{"report", "apparent", "--object", "mars", "--start", "2461406.5"},
         ProgramMode::report,
         "option --start: '2461406.5' is not a Julian date of the almanac of 1995"},
        {{"report", "--lat", "-33.9", "--", "riseset", "--object", "SUN"},
         ProgramMode::report,
         "'--object' comes after '--'"},
        {{"--hlep"}, ProgramMode::interactive, "unknown option '--hlep' (did you mean --help?)"},
        {{"--lines", "3"},
         ProgramMode::interactive,
         "option --lines belongs to a report: skyledger report KIND --lines N"},
        {{"reprot", "sidereal"}, ProgramMode::interactive, "unknown command 'reprot' (did you mean report?)"},
        {{"report", "sidereal", "apparent"}, ProgramMode::report, "unexpected argument 'apparent'"},
        {{"--cp437=1"}, ProgramMode::interactive, "option --cp437 takes no value"},
    };
    for (const Case& c : cases) {
        std::string command;
        for (const std::string& a : c.args) command += a + " ";
        // Names the command line in every failure below, since the cases have no labels of their
        // own.
        SCOPED_TRACE(command);
        CommandLine line;
        const std::string error = parseCommandLine(c.args, line);
        EXPECT_EQ(error.substr(0, c.error.size()), c.error);
        // Needed beside the comparison above: for an accepted case the expected text is empty, and
        // the first zero characters of any error equal it, so an unexpected error would pass
        // unnoticed.
        EXPECT_EQ(error.empty(), c.error.empty()) << error;
        EXPECT_EQ(line.mode, c.mode);
    }
    // The table checks only mode and error. This run checks that values given before the word
    // "report", between it and the kind, and after the kind all reach the same request.
    CommandLine line;
    ASSERT_EQ(parseCommandLine(std::vector<std::string>{"--lines", "3", "report", "--object=mars", "apparent",
                                                        "--cp437", "--year", "2027"},
                               line),
              "");
    EXPECT_EQ(line.request.kind, ReportKind::apparent);
    EXPECT_EQ(line.request.object, "mars");
    // Comparing the optional directly needs no check first: an empty one is unequal to 3 and fails
    // the test without being dereferenced.
    EXPECT_EQ(line.request.lineCount, 3);
    EXPECT_TRUE(line.request.cp437);
    EXPECT_EQ(line.request.year, 2027);
    // The last of an option given twice counts.
    BatchRequest r;
    // The two spellings are mixed, so the later one must win whichever way each was written.
    ASSERT_EQ(parse({"sidereal", "--lines", "3", "--lines=4"}, r), "");
    EXPECT_EQ(r.lineCount, 4);
}

// --start: the ISO 8601 forms become the Julian date of the instant they
// name; Julian dates must be in the edition's span and packed dates must be
// dates of the calendar; anything else names the forms and the span.
TEST(BatchOptions, StartDateForms) {
    // `args` must begin with "--start" and its value, because the loop uses args[1] as the label
    // of a failure. `entry` is the number the request should hold: a Julian date for the ISO
    // forms, the typed number for the others.
    struct Accepted {
        std::vector<std::string> args;
        double entry;
    };
    // 2449797.5 is 0h of 1995 March 21, and the time is added as a fraction of a day: 06:30:15 is
    // 6.5 + 15/3600 hours, divided by 24. The cases without --year rely on the edition of 1995
    // being the default.
    const std::vector<Accepted> accepted = {
        {{"--start", "1995-03-21"}, 2449797.5},
        {{"--start", "1995-03-21T06:30"}, 2449797.5 + 6.5 / 24.0},
        {{"--start", "1995-03-21T06:30:15"}, 2449797.5 + (6.5 + 15.0 / 3600.0) / 24.0},
        {{"--start", "1995-03-21T06:30:15.5"}, 2449797.5 + (6.5 + 15.5 / 3600.0) / 24.0},
        {{"--start", "1996-01-19"}, 2450101.5},  // the last day of the span
        {{"--start", "1994-12-15"}, 2449701.5},  // the first
        // A leap day, with the edition that has it given after the start.
        {{"--start", "1996-02-29", "--year", "1996"}, 2450142.5},
        {{"--start", "2449718.5"}, 2449718.5},
        {{"--start", "950321.063015"}, 950321.063015},  // packed: kept as typed
        {{"--start", "960229.0", "--year", "1996"}, 960229.0},
    };
    for (const Accepted& c : accepted) {
        BatchRequest r;
        std::vector<std::string> args = {"sidereal"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ASSERT_EQ(parse(args, r), "") << c.args[1];
        // 1e-9 day is about 0.0001 s, fine enough to tell the half second of 15.5 from 15. Doubles
        // near 2449797 are about 5e-10 apart, so a much tighter limit could fail on rounding
        // alone.
        EXPECT_NEAR(*r.startDate, c.entry, 1e-9) << c.args[1];
    }

    // The common ending of several messages, with the span of the default edition. It is a
    // std::string so that the cases can append it to their literals with +.
    const std::string forms =
        "give YYYY-MM-DD[Thh:mm[:ss]], yymmdd.hhmmss or a Julian date from 2449701.5 to 2450101.5 "
        "(1994-12-15 to 1996-01-19)";
    // The shape of the text decides which message is due. Packed dates fail on a field: 950231 on
    // the day, 951301 on the month, .95 on the hour and .236000 on the minute. ISO texts need
    // two-digit months, no zone letter and no 24:00. 2449700.5 is one day before the span, and
    // 1994-12-14T23:59 one minute before it.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"19950321",
         "'19950321' is not a Julian date of the almanac of 1995 (a calendar date is written "
         "1995-03-21); " +
             forms},
        {"2449700.5", "'2449700.5' is not a Julian date of the almanac of 1995; " + forms},
        {"-2449718.5", "'-2449718.5' is not a date; " + forms},
        {"5", "'5' is not a date; " + forms},
        {"950231.0", "'950231.0' is not a valid yymmdd.hhmmss"},
        {"950101.95", "'950101.95' is not a valid yymmdd.hhmmss"},
        {"950101.236000", "'950101.236000' is not a valid yymmdd.hhmmss"},
        {"951301.0", "'951301.0' is not a valid yymmdd.hhmmss"},
        {"1995-02-29", "'1995-02-29' is not a date and time; " + forms},
        {"1995-03-21T24:00", "'1995-03-21T24:00' is not a date and time"},
        {"1995-03-21T06:60", "'1995-03-21T06:60' is not a date and time"},
        {"1995-03-21T06:30:60", "'1995-03-21T06:30:60' is not a date and time"},
        {"1995-3-21", "'1995-3-21' is not a date and time"},
        {"1995-03-21T06", "'1995-03-21T06' is not a date and time"},
        {"1995-03-21T06:30Z", "'1995-03-21T06:30Z' is not a date and time"},
        {"1995-03-21T06:30:15.", "'1995-03-21T06:30:15.' is not a date and time"},
        {"2027-03-21",
         "'2027-03-21' is outside the almanac of 1995 (1994-12-15 to 1996-01-19; --year chooses "
         "another)"},
        {"1994-12-14T23:59", "'1994-12-14T23:59' is outside the almanac of 1995"},
    };
    for (const auto& [start, expected] : refused) {
        BatchRequest r;
        const std::string error = parse({"sidereal", "--start", start}, r);
        // Where a case appends `forms`, this covers the message through the closing span; the
        // other cases stop earlier and leave the rest unchecked.
        const std::string whole = "option --start: " + expected;
        EXPECT_EQ(error.substr(0, whole.size()), whole);
    }
    // The span follows the edition.
    BatchRequest r;
    ASSERT_EQ(parse({"sidereal", "--year", "2027", "--start", "2027-03-21"}, r), "");
    const std::string outside = "option --start: '1995-03-21' is outside the almanac of 2027";
    // The default edition accepts this same date, so the refusal can come only from the year
    // given.
    EXPECT_EQ(parse({"sidereal", "--year", "2027", "--start", "1995-03-21"}, r).substr(0, outside.size()), outside);
}

// --step: a decimal number and its unit, in days; never read in the style
// of the start.
TEST(BatchOptions, StepsWithUnits) {
    // The units divide by 24, 1440 or 86400 to give days: 90s is 90/86400. A sign, a missing
    // leading zero and a step of zero are all accepted, and 999d is the longest step.
    const std::vector<std::pair<std::string, double>> accepted = {
        {"12h", 0.5},  {"30m", 30.0 / 1440.0}, {"90s", 90.0 / 86400.0}, {"1d", 1.0},     {"1.5d", 1.5},
        {"-1d", -1.0}, {"+2h", 2.0 / 24.0},    {".25d", 0.25},          {"999d", 999.0}, {"0h", 0.0},
    };
    for (const auto& [step, days] : accepted) {
        BatchRequest r;
        ASSERT_EQ(parse({"sidereal", "--step", step}, r), "") << step;
        // The limit is absolute, and doubles near 999 are about 1e-13 apart, so for that case only
        // the exact value passes.
        EXPECT_NEAR(*r.stepDays, days, 1e-15) << step;
        // A step must not be stored as an interval, whose meaning depends on the form of the
        // start; applyRequest brings the two together later.
        EXPECT_FALSE(r.interval);
    }
    // "--step=-h" ties the value to its option with the equals sign, so "-h" is judged as a step
    // and not as a request for help. "1e2d" is refused for its exponent, and 1000d lies just past
    // the limit.
    const std::vector<std::pair<std::vector<std::string>, std::string>> refused = {
        {{"sidereal", "--step", "12"}, "option --step: '12' needs its unit: d, h, m or s"},
        {{"sidereal", "--step", "12x"}, "option --step: '12x' needs its unit"},
        {{"sidereal", "--step", "1e2d"}, "option --step: '1e2d' is not a decimal number and a unit"},
        {{"sidereal", "--step", "1..5d"}, "option --step: '1..5d' is not a decimal number and a unit"},
        {{"sidereal", "--step=-h"}, "option --step: '-h' is not a decimal number and a unit"},
        {{"sidereal", "--step", "d"}, "option --step: 'd' is not a decimal number and a unit"},
        {{"sidereal", "--step", "1000d"}, "option --step: '1000d' is longer than 999 days"},
        {{"sidereal", "--step", "12h", "--interval", "0.5"}, "give --step or --interval, not both"},
        {{"riseset", "--object", "SUN", "--step", "1d"}, "report riseset has one line a day and takes no --step"},
        {{"navigation", "--object", "ALL", "--step", "1h"}, "report navigation takes no --step"},
    };
    for (const auto& [args, expected] : refused) {
        BatchRequest r;
        const std::string error = parse(args, r);
        EXPECT_EQ(error.substr(0, expected.size()), expected) << error;
    }
}

// The settings a report runs with: with a step the start is converted
// first, so that the screen reads the step as days whatever form the start
// had (after a yymmdd start an interval of 0.5 would be 50 hours).
TEST(BatchOptions, StepMakesTheIntervalDaysAfterAnyStart) {
    // `start` stands in the settings before the request is applied; a --start among `args`
    // replaces it. `firstJd` and `stepDays` are what the settings must then mean.
    struct Case {
        double start;  // in the defaults or given
        std::vector<std::string> args;
        double firstJd;
        double stepDays;
    };
    // A packed start has its hours after the point: 950101.12 is January 1 at 12h, which is
    // 2449718.5 + 0.5 = 2449719.0. Both styles of start appear, from the settings and from the
    // options, because the step must come out in days after each of them.
    const std::vector<Case> cases = {
        {950101.0, {"--step", "12h"}, 2449718.5, 0.5},
        {950101.12, {"--step", "-1.5d"}, 2449719.0, -1.5},
        {2449718.5, {"--step", "30m"}, 2449718.5, 30.0 / 1440.0},
        {950101.0, {"--start", "1995-03-21T06:00", "--step", "6h"}, 2449797.75, 0.25},
        {950101.0, {"--start", "950321.06", "--step", "1d"}, 2449797.75, 1.0},
    };
    for (const Case& c : cases) {
        BatchRequest r;
        std::vector<std::string> args = {"sidereal"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ASSERT_EQ(parse(args, r), "");
        SessionSettings settings;
        // Set before applyRequest, which has to find the start there to convert it when the
        // request brings none.
        settings.startDate = c.start;
        applyRequest(r, DateEntry{}, settings);
        DateEntry dates;
        double first = 0.0, step = 0.0;
        // The order matters: toDayInterval is not given the start, so the style that toJulianDate
        // finds has to reach it through `dates`. Reading the interval first would test it without
        // that style.
        toJulianDate(dates, settings.startDate, first);
        toDayInterval(dates, settings.interval, step);
        EXPECT_NEAR(first, c.firstJd, 1e-9) << c.start;
        EXPECT_NEAR(step, c.stepDays, 1e-12) << c.start;
    }
    // Without a step the interval keeps its meaning: 0.5 after a packed
    // start is 50 hours, as on the Initial Values screen.
    BatchRequest r;
    ASSERT_EQ(parse({"sidereal", "--interval", "0.5"}, r), "");
    SessionSettings settings;
    // No start is given, so this relies on the start that SessionSettings begins with being a
    // packed date.
    applyRequest(r, DateEntry{}, settings);
    DateEntry dates;
    double first = 0.0, step = 0.0;
    toJulianDate(dates, settings.startDate, first);
    toDayInterval(dates, settings.interval, step);
    // After a packed start the digits behind the point begin with the hours: .5 reads as .50, 50
    // hours, or 50/24 = 2.0833 days. The step 12h above gives the true half day.
    EXPECT_NEAR(step, 50.0 / 24.0, 1e-12);
}

}  // namespace
}  // namespace skyledger
