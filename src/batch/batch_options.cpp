/*
 * Reads the command line into a CommandLine and later lays its values over the session settings.
 * Two tables drive the work: kOptions says which options exist and how each value is read, and
 * kKinds says what each report accepts. parseCommandLine collects the words and raw values first,
 * settles the mode, lets the option readers fill the request, and last checks the request against
 * the row of its kind. Errors travel as text: an empty string is success, and the first error ends
 * the parse. applyRequest needs settings that already hold the defaults, because it replaces just
 * the values that were given.
 */
#include "batch/batch_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "cli/command_line.h"
#include "shell/main_menu.h"
#include "shell/report_io.h"
#include "timeangle/text_fields.h"

#ifndef SKYLEDGER_VERSION
// Must stay a string literal, since batchVersionText joins it to its neighbours at compile time.
#define SKYLEDGER_VERSION "unknown"
#endif

namespace skyledger {

namespace {

// The flags after the summary are takesObject and takesStep, which parseCommandLine enforces. The
// row order is the order of --help. Raising the count without adding a row would leave a row with
// an empty name, which an empty KIND would match.
constexpr std::array<ReportKindInfo, 12> kKinds{{
    {ReportKind::apparent, "apparent", "apparent geocentric RA, Dec and distance (F3, F1)", true, true, "TDT"},
    {ReportKind::astrometric, "astrometric", "astrometric geocentric RA, Dec and distance (F3, F2)", true, true, "TDT"},
    {ReportKind::heliocentric, "heliocentric", "heliocentric ecliptic longitude, latitude, distance (F3)", true, true,
     "TDB"},
    {ReportKind::barycentric, "barycentric", "barycentric rectangular coordinates (F3, F4)", true, true, "TDB"},
    {ReportKind::physicalIllumination, "physical-illumination", "magnitude, diameter, phase, defect of a planet (F4)",
     true, true, "TDB"},
    {ReportKind::physicalRotation, "physical-rotation", "sub-Earth and sub-solar points, position angles (F4)", true,
     true, "TDB"},
    {ReportKind::sidereal, "sidereal", "Greenwich and local sidereal times (F5)", false, true, "UT"},
    {ReportKind::riseSet, "riseset", "rise, transit and set times with azimuths (F6)", true, false, "TDT"},
    {ReportKind::twilight, "twilight", "the Sun's rise and set table, then its twilight (F6, F1)", false, false, "TDT"},
    {ReportKind::navigation, "navigation", "sight data for one object or ALL navigation objects (F7)", true, false,
     "UT"},
    {ReportKind::configuration, "configuration", "Sun, Moon and planets relative to the Sun (F8)", false, false, "TDT"},
    {ReportKind::catalogList, "catalog-list", "every entry of the catalog given by --catalog (F9)", false, false, ""},
}};

// The help and version texts name the years of the editions.
static_assert(kFirstEditionYear == 1960 && kLastEditionYear == 2059 && kDefaultEditionYear == 1995);

// Lines of --help fit a terminal of 80 columns.
constexpr std::size_t kHelpWidth = 79;

// Where an option is understood: by the interactive program and by a report
// alike, or by a report only.
enum class Scope { program, report };

// One option: how it is typed, its line of --help, and how its value is
// read into the request (absent for --help and --version, which choose
// the mode). Options are read in the order of this table, so --year comes
// before --start, whose span depends on it.
struct OptionEntry {
    // Compared whole, dashes included.
    std::string_view name;
    std::string_view value;  // the value's name in --help; empty for a flag
    // Left empty, it keeps the option out of --help.
    std::string_view text;
    Scope scope;
    // Gives an empty text, or the usage error. It is a plain function pointer, so the lambdas
    // below cannot capture anything and work on the request alone.
    std::string (*read)(std::string_view value, BatchRequest& request);
};

// The field is set after the number has been read, so a value that does not read leaves the
// request as it was.
std::string readReal(std::string_view name, std::string_view text, std::optional<double>& field) {
    double number = 0.0;
    if (!readOptionNumber(text, number)) {
        return "option " + std::string(name) + ": '" + std::string(text) + "' does not read as a number";
    }
    field = number;
    return {};
}

// For --lines the error goes to the user. --zone only tests whether it is empty, and otherwise
// goes on to the wider zone forms.
std::string readWhole(std::string_view name, std::string_view text, std::optional<std::int16_t>& field) {
    std::int16_t number = 0;
    if (!readOptionNumber(text, number)) {
        return "option " + std::string(name) + ": '" + std::string(text) +
               "' does not read as a whole number (16 bits)";
    }
    field = number;
    return {};
}

// The edition is made anew from the year, so the caller lends the storage, and the reference lives
// as long as that does.
const Edition& editionOf(const BatchRequest& request, Edition& storage) {
    storage = editionOfYear(request.year.value_or(kDefaultEditionYear));
    return storage;
}

// parseCommandLine pairs forms and values with these rows by position. A new option needs its row
// here and the count raised with it.
constexpr std::array<OptionEntry, 17> kOptions{{
    {"--year", "YYYY", "the almanac of that year, 1960 to 2059 (without it, 1995)", Scope::program,
     [](std::string_view text, BatchRequest& r) {
         std::int16_t year = 0;
         std::string error = readEditionYear(text, year);
         if (error.empty()) r.year = year;
         return error;
     }},
    {"--start", "DATE", "start: YYYY-MM-DD[Thh:mm[:ss]], Julian date or yymmdd.hhmmss", Scope::report,
     [](std::string_view text, BatchRequest& r) {
         Edition edition;
         double entry = 0.0;
         std::string error = readStartDate(text, editionOf(r, edition), entry);
         if (error.empty()) r.startDate = entry;
         return error;
     }},
    {"--step", "STEP", "step with its unit: 12h, 30m, 90s, 1.5d (negative: back)", Scope::report,
     [](std::string_view text, BatchRequest& r) {
         // Held in days whatever the unit typed: 12h becomes 0.5.
         double days = 0.0;
         std::string error = readStep(text, days);
         if (error.empty()) r.stepDays = days;
         return error;
     }},
    {"--interval", "STEP", "days after an ISO or Julian start, ddd.hhmmss after yymmdd", Scope::report,
     [](std::string_view text, BatchRequest& r) { return readReal("--interval", text, r.interval); }},
    {"--lines", "N", "number of lines of the table", Scope::report,
     [](std::string_view text, BatchRequest& r) { return readWhole("--lines", text, r.lineCount); }},
    {"--lat", "DEGREES", "observer's latitude, north positive", Scope::report,
     [](std::string_view text, BatchRequest& r) {
         std::string error = readReal("--lat", text, r.latitude);
         // Written as a negated comparison so that NaN, for which <= is false, is refused too.
         if (error.empty() && !(std::fabs(*r.latitude) <= kLargestLatitude)) {
             // readReal has already stored the number, so it is taken out again before the error
             // goes back.
             r.latitude.reset();
             error = "option --lat: '" + std::string(text) + "' is beyond a pole (-90 to +90 degrees)";
         }
         return error;
     }},
    {"--lon", "DEGREES", "observer's longitude, east positive", Scope::report,
     [](std::string_view text, BatchRequest& r) { return readReal("--lon", text, r.longitude); }},
    {"--zone", "ZONE", "time zone: -6, 5.5, +05:45 or a name, America/Chicago", Scope::report,
     [](std::string_view text, BatchRequest& r) -> std::string {
         // Whole hours are the zone of the settings, as on the F1 screen.
         if (readWhole("--zone", text, r.timeZone).empty() && std::abs(*r.timeZone) <= kLargestZoneOffset) {
             // timeZone and zone exclude each other, and the option given last decides. For "-6"
             // the request ends with timeZone -6 and no zone, and the rise/set table then builds a
             // fixed zone from the settings.
             r.zone.reset();
             return {};
         }
         // Reached by a value that is not a whole number, such as 5.5, and by a whole number
         // beyond kLargestZoneOffset. The zero offset is a placeholder until the parse succeeds.
         ClockZone zone = ClockZone::fixed(0.0);
         if (!parseClockZone(trimmedValue(text), zone)) {
             return "option --zone: '" + std::string(text) +
                    "' is no offset from UT within 24 hours (-6, 5.5, +05:45) nor a zone of the time zone "
                    "database (America/Chicago)";
         }
         // readWhole may have stored a whole number that was too large for the settings. Cleared
         // here, it cannot reach them through applyRequest.
         r.timeZone.reset();
         r.zone = zone;
         return {};
     }},
    {"--format", "FORMAT", "text (the screen's table), csv, tsv or json", Scope::report,
     [](std::string_view text, BatchRequest& r) -> std::string {
         const std::optional<ReportFormat> format = reportFormatNamed(text);
         if (!format) return "option --format: '" + std::string(text) + "' is not text, csv, tsv or json";
         r.format = *format;
         return {};
     }},
    {"--object", "NAME", "object name or catalog entry number (ALL for navigation)", Scope::report,
     [](std::string_view text, BatchRequest& r) -> std::string {
         // The trimming serves this test alone. The name is kept as typed, and objectAnswer cuts
         // it to the width of the screen's field when the report runs.
         if (trimmedValue(text).empty()) return "option --object needs a name";
         r.object = std::string(text);
         return {};
     }},
    {"--catalog", "FILE", "first load a catalog: a number 1 to 10 or a file name (F9)", Scope::report,
     [](std::string_view text, BatchRequest& r) -> std::string {
         if (trimmedValue(text).empty()) return "option --catalog needs a catalog number or file name";
         if (text.size() > kCatalogNameWidth) {
             return "option --catalog: a catalog file name has at most 16 characters (run in its folder)";
         }
         r.catalog = std::string(text);
         return {};
     }},
    {"--defaults", "FILE", "initial values from FILE (QK.DFT form) instead of ./QK.DFT", Scope::report,
     [](std::string_view text, BatchRequest& r) -> std::string {
         // No test for an empty name is needed, because parseCommandLine refuses an empty value
         // before it calls a reader. The file itself is opened when the report runs.
         r.defaultsFile = std::string(text);
         return {};
     }},
    {"--crlf", "", "end each line with CR LF (the default is LF)", Scope::report,
     [](std::string_view, BatchRequest& r) -> std::string {
         r.crlf = true;
         return {};
     }},
    {"--cp437", "", "write code page 437 bytes instead of UTF-8", Scope::program,
     [](std::string_view, BatchRequest& r) -> std::string {
         r.cp437 = true;
         return {};
     }},
    {"--help", "", "this text (also -h)", Scope::program, nullptr},
    {"--version", "", "the program's version", Scope::program, nullptr},
    {"-h", "", "", Scope::program, nullptr},  // --help in short, not listed
}};

constexpr std::string_view kReportCommand = "report";
constexpr std::string_view kHelp = "skyledger --help";
// Read by its own parser, and only as the first word (see main).
constexpr std::string_view kChartCommand = "chart";

// True for --help, --version and -h as well, whose value names are empty.
bool isFlag(const OptionEntry& option) { return option.value.empty(); }

// A paragraph broken at blanks into lines of at most `width` characters.
std::string wrapped(std::string_view paragraph, std::size_t width) {
    std::string text, line;
    std::size_t at = 0;
    while (at < paragraph.size()) {
        std::size_t end = paragraph.find(' ', at);
        if (end == std::string_view::npos) end = paragraph.size();
        const std::string_view word = paragraph.substr(at, end - at);
        // The 1 is the blank before the word. At width 79 a line of 74 characters still takes a
        // word of 4 (74 + 1 + 4 = 79), but a word of 5 starts a new line. A word longer than the
        // width stands uncut on its own line.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            text += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + std::string(word);
        // Steps over the blank. After the last word this passes the end of the paragraph and stops
        // the loop.
        at = end + 1;
    }
    // The loop breaks a line only when a further word overflows it, so the last line is still
    // pending here.
    return text + line + "\n";
}

std::vector<std::string_view> optionNames(bool inReport) {
    std::vector<std::string_view> names;
    for (const OptionEntry& option : kOptions) {
        // The length test drops -h. Outside a report the report options are held back, so that no
        // suggestion names an option that would be refused there.
        if (option.name.size() > 2 && (inReport || option.scope == Scope::program)) names.push_back(option.name);
    }
    return names;
}

// Gives null for an unknown name. The pointer leads into the constant table, so it stays valid for
// the whole run.
const OptionEntry* optionNamed(std::string_view name) {
    for (const OptionEntry& option : kOptions) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

// The usage error for an argument that is not taken: an unknown option, a
// report option without a report, a word where none belongs.
std::string unexpectedArgument(const std::string& word, bool inReport) {
    // A lone "-" is treated as a word, not as an option.
    if (word.size() > 1 && word.front() == '-') {
        // Cuts off a value typed with the option: "--stpe=12h" is reported as "--stpe". Without
        // "=" the search gives npos and the whole word is kept.
        const std::string name = word.substr(0, word.find('='));
        const OptionEntry* known = optionNamed(name);
        // Tested before the "--" case below, so a report option typed without a report gets the
        // hint about where it belongs.
        if (known != nullptr && known->scope == Scope::report && !inReport) {
            return "option " + name + " belongs to a report: skyledger report KIND " + name +
                   (isFlag(*known) ? "" : " " + std::string(known->value));
        }
        if (known != nullptr) return "'" + word + "' comes after '--', which ends the options";
        return "unknown option '" + name + "'" + suggestion(name, optionNames(inReport), kHelp);
    }
    if (word == kChartCommand) return "the chart command comes first: skyledger chart KIND [options]";
    if (!inReport) return "unknown command '" + word + "'" + suggestion(word, {kReportCommand, kChartCommand}, kHelp);
    // The words report and KIND are already in place here, so the names left to suggest are those
    // of options.
    return "unexpected argument '" + word + "'" + suggestion(word, optionNames(true), kHelp);
}

}  // namespace

std::span<const ReportKindInfo> reportKinds() { return kKinds; }

const ReportKindInfo& reportKindInfo(ReportKind kind) {
    for (const ReportKindInfo& info : kKinds) {
        if (info.kind == kind) return info;
    }
    // Each enumerator has a row, so this serves a value outside the enum or a kind added without
    // its row, which would then pass for apparent.
    return kKinds[0];
}

// The order of the checks decides which error is told when several apply: the form of the
// arguments, then help and version, unknown options, surplus words, option values in table order,
// and last the kind with its own rules.
std::string parseCommandLine(std::span<const std::string> args, CommandLine& line) {
    // Clears what an earlier parse may have left, so an option that is not given stays unset.
    line = CommandLine{};
    // One level of options, so that they may come before, between and after
    // the words "report" and KIND; the words are checked below.
    std::array<OptionForm, kOptions.size()> forms{};
    // The forms keep the positions of kOptions, which is why read.values[i] belongs to kOptions[i]
    // below.
    for (std::size_t i = 0; i < kOptions.size(); ++i) forms[i] = {kOptions[i].name, isFlag(kOptions[i])};
    ReadArguments read;
    if (std::string error = readArguments(args, forms, read); !error.empty()) return error;
    const std::vector<std::string>& words = read.words;
    const auto count = [&](std::string_view name) {
        for (std::size_t i = 0; i < kOptions.size(); ++i) {
            if (kOptions[i].name == name) return read.values[i].size();
        }
        // Typed as std::size_t because both returns of the lambda must deduce the same type.
        return std::size_t{0};
    };
    // Comes before the checks of words and unknown options, so "report --help" gives the help and
    // no complaint about the missing KIND.
    if (count("--help") > 0 || count("-h") > 0) {
        line.mode = ProgramMode::help;
        // Repeats the mode for callers of parseReportArguments, who receive the request without
        // the mode.
        line.request.help = true;
        return {};
    }
    if (count("--version") > 0) {
        line.mode = ProgramMode::version;
        return {};
    }
    const bool inReport = !words.empty() && words.front() == kReportCommand;
    if (inReport) line.mode = ProgramMode::report;
    // Held back until now because the wording and the suggestions depend on whether this is a
    // report.
    if (!read.unknown.empty()) return unexpectedArgument(read.unknown.front(), inReport);
    if (!words.empty() && !inReport) return unexpectedArgument(words.front(), false);
    if (words.size() > 2) return unexpectedArgument(words[2], true);

    BatchRequest& request = line.request;
    // The typed order does not matter: in "--start 2001-03-01 --year 2001" the year is read first,
    // and the start is then judged by the 2001 edition instead of the default one.
    for (std::size_t i = 0; i < kOptions.size(); ++i) {
        const OptionEntry& option = kOptions[i];
        if (read.values[i].empty() || option.read == nullptr) continue;
        if (option.scope == Scope::report && !inReport) return unexpectedArgument(std::string(option.name), false);
        // When an option is repeated, its last collected value is used and the earlier ones are
        // not even checked.
        const std::string& value = read.values[i].back();
        // Catches forms such as "--start=" before a reader sees them.
        if (!isFlag(option) && value.empty()) return "option " + std::string(option.name) + " needs a value";
        if (std::string error = option.read(value, request); !error.empty()) return error;
    }
    // The interactive program needs no kind. The scope test above has already refused the report
    // options for it.
    if (!inReport) return {};

    // Comes after the option values, so a bad value is reported before a missing kind.
    if (words.size() < 2) return "a report kind is missing (see skyledger --help)";
    const std::string& kindText = words[1];
    const ReportKindInfo* chosen = nullptr;
    std::vector<std::string_view> kindNames;
    for (const ReportKindInfo& info : kKinds) {
        // Gathered in the same pass for the suggestion, which is needed when no name matches.
        kindNames.push_back(info.name);
        if (kindText == info.name) chosen = &info;
    }
    if (chosen == nullptr) return "unknown report kind '" + kindText + "'" + suggestion(kindText, kindNames, kHelp);
    request.kind = chosen->kind;
    const std::string kind(chosen->name);
    // This test and the next make --object required for some kinds and an error for the rest. A
    // report therefore never ignores a name that was typed.
    if (chosen->takesObject && !request.object) return "report " + kind + " needs --object";
    if (!chosen->takesObject && request.object) {
        return "report " + kind + " takes no --object" +
               (request.kind == ReportKind::twilight ? " (twilight is the Sun's)" : "");
    }
    // For the other kinds a catalog is optional and is loaded before the table is written.
    if (request.kind == ReportKind::catalogList && !request.catalog) return "report catalog-list needs --catalog";
    // applyRequest puts both into the same setting, where the step would silently replace the
    // interval.
    if (request.stepDays && request.interval) return "give --step or --interval, not both";
    if (request.stepDays && !chosen->takesStep) {
        return "report " + kind +
               (request.kind == ReportKind::riseSet || request.kind == ReportKind::twilight
                    ? " has one line a day and takes no --step"
                    : " takes no --step");
    }
    return {};
}

std::string parseReportArguments(std::span<const std::string> args, BatchRequest& request) {
    // With the word put in front, the same parser serves both entry points and the rules cannot
    // drift apart.
    std::vector<std::string> all = {std::string(kReportCommand)};
    all.insert(all.end(), args.begin(), args.end());
    CommandLine line;
    std::string error = parseCommandLine(all, line);
    // Copied even after an error, when it holds whatever was read up to that point, so the error
    // must be looked at first. Callers must also test request.help before they run a report,
    // because a request for help leaves kind at its default.
    request = line.request;
    return error;
}

// The date state comes by value, so nothing done to it here reaches the caller's run.
void applyRequest(const BatchRequest& request, DateEntry dates, SessionSettings& settings) {
    if (request.startDate) settings.startDate = *request.startDate;
    if (request.interval) settings.interval = *request.interval;
    if (request.stepDays) {
        // As a Julian date the start makes the screen read the interval as
        // decimal days, with its sign.
        double jd = 0.0;
        // Works on the start already in the settings, whether typed or from the defaults, so it
        // must follow the assignment of startDate above. With start 950101 and step 12h the
        // settings end as 2449718.5 and 0.5.
        toJulianDate(dates, settings.startDate, jd);
        settings.startDate = jd;
        settings.interval = *request.stepDays;
    }
    if (request.latitude) settings.latitude = *request.latitude;
    if (request.longitude) settings.longitude = *request.longitude;
    if (request.lineCount) settings.lineCount = *request.lineCount;
    // A zone held in request.zone is not passed on here. The rise/set and twilight tables take it
    // from the request themselves.
    if (request.timeZone) settings.timeZone = *request.timeZone;
}

std::string batchHelpText() {
    std::string text =
        "Usage: skyledger [--year YYYY] [--cp437] the almanac on the terminal\n"
        "       skyledger report KIND [options]   one report on standard output\n"
        "       skyledger chart KIND [options]    a chart file: skyledger chart --help\n"
        "       skyledger --help | --version\n"
        "\n"
        "A report is the file version of the screen's table for the same initial\n"
        "values and answers. Values not given come from ./QK.DFT, else built in.\n"
        "--format csv, tsv or json gives the same table as rows for other programs.\n"
        "There is an almanac for every year from 1960 to 2059 (each covers its\n"
        "December 15 before to January 19 after); --year picks one, else 1995.\n"
        "\n"
        "Report kinds:\n";
    for (const ReportKindInfo& info : kKinds) {
        // The longest name, physical-illumination, has 21 characters, so a column of 22 keeps one
        // blank before the summary.
        text += "  " + padded(info.name, 22) + std::string(info.summary) + "\n";
    }
    // Which scale each kind reads its start in, gathered by scale.
    std::string scales = "The start is read as";
    // Fixes the order in which the scales are told. The catalog listing has an empty scale and so
    // appears under none of them, and a scale new to kKinds would have to be added here too.
    for (const std::string_view scale : {"UT", "TDT", "TDB"}) {
        std::string names;
        for (const ReportKindInfo& info : kKinds) {
            if (info.startScale == scale) names += (names.empty() ? "" : ", ") + std::string(info.name);
        }
        // Builds "The start is read as UT by sidereal, navigation; TDT by apparent, ..." with a
        // semicolon before each scale after the first.
        scales += std::string(scale == "UT" ? " " : "; ") + std::string(scale) + " by " + names;
    }
    text += "\n" + wrapped(scales + ".", kHelpWidth);
    text += "\nOptions:\n";
    for (const OptionEntry& option : kOptions) {
        // Skips -h, which the text of --help already mentions.
        if (option.text.empty()) continue;
        const std::string form = std::string(option.name) + (isFlag(option) ? "" : " " + std::string(option.value));
        // Two blanks and a column of 17 leave 60 characters for the text within kHelpWidth, and
        // the line of --start uses them all. A longer text would pass the limit, since these lines
        // are not wrapped.
        text += "  " + padded(form, 17) + std::string(option.text) + "\n";
    }
    // Written by hand, so it has to be kept in step with the statuses that runReport returns.
    text +=
        "\nExit status: 0 the whole report; 1 no report, an incomplete one, or one\n"
        "from the built-in values because ./QK.DFT does not read (the reason on\n"
        "standard error); 2 a usage error.\n";
    return text;
}

std::string batchVersionText() {
    // Shows the panel of the default edition even when --year is given, because --version ends the
    // parse before the year is read.
    return "skyledger " SKYLEDGER_VERSION ", title panel " + trimmedValue(titlePanelVersion(kDefaultEditionYear)) +
           " (2.20.yy in the almanac of year yy, 1960 to 2059)\n";
}

}  // namespace skyledger
