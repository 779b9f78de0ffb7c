#include "batch/batch_options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "shell/console.h"
#include "shell/main_menu.h"
#include "shell/number_input.h"
#include "timeangle/calendar.h"
#include "timeangle/text_fields.h"

#ifndef SKYLEDGER_VERSION
#define SKYLEDGER_VERSION "unknown"
#endif

namespace skyledger {

namespace {

constexpr std::array<ReportKindInfo, 12> kKinds{{
    {ReportKind::apparent, "apparent", "apparent geocentric RA, Dec and distance (F3, F1)", true, true, "TDT"},
    {ReportKind::astrometric, "astrometric", "astrometric geocentric RA, Dec and distance (F3, F2)", true, true,
     "TDT"},
    {ReportKind::heliocentric, "heliocentric", "heliocentric ecliptic longitude, latitude, distance (F3)", true,
     true, "TDB"},
    {ReportKind::barycentric, "barycentric", "barycentric rectangular coordinates (F3, F4)", true, true, "TDB"},
    {ReportKind::physicalIllumination, "physical-illumination",
     "magnitude, diameter, phase, defect of a planet (F4)", true, true, "TDB"},
    {ReportKind::physicalRotation, "physical-rotation", "sub-Earth and sub-solar points, position angles (F4)",
     true, true, "TDB"},
    {ReportKind::sidereal, "sidereal", "Greenwich and local sidereal times (F5)", false, true, "UT"},
    {ReportKind::riseSet, "riseset", "rise, transit and set times with azimuths (F6)", true, false, "TDT"},
    {ReportKind::twilight, "twilight", "the Sun's rise and set table, then its twilight (F6, F1)", false, false,
     "TDT"},
    {ReportKind::navigation, "navigation", "sight data for one object or ALL navigation objects (F7)", true,
     false, "UT"},
    {ReportKind::configuration, "configuration", "Sun, Moon and planets relative to the Sun (F8)", false, false,
     "TDT"},
    {ReportKind::catalogList, "catalog-list", "every entry of the catalog given by --catalog (F9)", false, false,
     ""},
}};

// The help and version texts name the years of the editions.
static_assert(kFirstEditionYear == 1960 && kLastEditionYear == 2059 && kDefaultEditionYear == 1995);

// Longest step: a larger interval would read as a packed calendar date.
constexpr double kLongestStepDays = 999.0;
constexpr double kHoursPerDay = 24.0;
constexpr double kMinutesPerDay = 1440.0;
constexpr double kSecondsPerDay = 86400.0;
// Lines of --help fit a terminal of 80 columns.
constexpr std::size_t kHelpWidth = 79;

// Where an option is understood: by the interactive program and by a report
// alike, or by a report only.
enum class Scope { program, report };

// One option: how it is typed, its line of --help, and how its value is
// read into the request (absent for --help and --version, which choose
// the mode). Options are read in the order of this table, so --year comes
// before --start, whose span depends on it.
struct OptionSpec {
    std::string_view name;
    std::string_view value;  // the value's name in --help; empty for a flag
    std::string_view text;
    Scope scope;
    std::string (*read)(std::string_view value, BatchRequest& request);
};

// The blanks around an option's value.
constexpr std::string_view kValueBlanks = " \t";

std::string trimmedValue(std::string_view text) { return std::string(trimmed(text, kValueBlanks)); }

// One option value read as a typed answer is read. The value must be one
// number on its own: the separators of the free form (blank, comma, slash)
// would let a mistyped value pass for a shorter one.
template <typename Number>
bool readOptionNumber(std::string_view text, Number& value) {
    const std::string entry = trimmedValue(text);
    if (entry.empty() || entry.find_first_of(" \t,/") != std::string::npos) return false;
    bool given = false;
    const LineSupplier nextLine = [&]() -> std::string {
        if (given) throw InputEnded();
        given = true;
        return entry;
    };
    try {
        return readFreeFormNumber(nextLine, value) == 0;
    } catch (const InputEnded&) {
        return false;
    }
}

std::string readReal(std::string_view name, std::string_view text, std::optional<double>& field) {
    double number = 0.0;
    if (!readOptionNumber(text, number)) {
        return "option " + std::string(name) + ": '" + std::string(text) + "' does not read as a number";
    }
    field = number;
    return {};
}

std::string readWhole(std::string_view name, std::string_view text, std::optional<std::int16_t>& field) {
    std::int16_t number = 0;
    if (!readOptionNumber(text, number)) {
        return "option " + std::string(name) + ": '" + std::string(text) +
               "' does not read as a whole number (16 bits)";
    }
    field = number;
    return {};
}

const Edition& editionOf(const BatchRequest& request, Edition& storage) {
    storage = editionOfYear(request.year.value_or(kDefaultEditionYear));
    return storage;
}

constexpr std::array<OptionSpec, 17> kOptions{{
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
     [](std::string_view text, BatchRequest& r) { return readReal("--lat", text, r.latitude); }},
    {"--lon", "DEGREES", "observer's longitude, east positive", Scope::report,
     [](std::string_view text, BatchRequest& r) { return readReal("--lon", text, r.longitude); }},
    {"--zone", "ZONE", "time zone: -6, 5.5, +05:45 or a name, America/Chicago", Scope::report,
     [](std::string_view text, BatchRequest& r) -> std::string {
         // Whole hours are the zone of the settings, as on the F1 screen.
         if (readWhole("--zone", text, r.timeZone).empty()) {
             r.zone.reset();
             return {};
         }
         ClockZone zone = ClockZone::fixed(0.0);
         if (!parseClockZone(trimmed(text), zone)) {
             return "option --zone: '" + std::string(text) +
                    "' is no offset from UT (-6, 5.5, +05:45) nor a zone of the time zone database "
                    "(America/Chicago)";
         }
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
// Read by its own parser, and only as the first word (see main).
constexpr std::string_view kChartCommand = "chart";

bool isFlag(const OptionSpec& spec) { return spec.value.empty(); }


// A paragraph broken at blanks into lines of at most `width` characters.
std::string wrapped(std::string_view paragraph, std::size_t width) {
    std::string text, line;
    std::size_t at = 0;
    while (at < paragraph.size()) {
        std::size_t end = paragraph.find(' ', at);
        if (end == std::string_view::npos) end = paragraph.size();
        const std::string_view word = paragraph.substr(at, end - at);
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            text += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + std::string(word);
        at = end + 1;
    }
    return text + line + "\n";
}

// Edits (insertions, deletions, replacements, swaps of neighbours) that
// turn one word into the other.
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

std::string_view withoutDashes(std::string_view word) {
    while (!word.empty() && word.front() == '-') word.remove_prefix(1);
    return word;
}

// The candidate a mistyped word most likely meant: the nearest by edits
// when it is near enough to be a slip (at most two edits, fewer than half
// its letters), else the only one the word begins. Empty when none is.
std::string nearestOf(std::string_view word, const std::vector<std::string_view>& candidates) {
    const std::string_view bare = withoutDashes(word);
    std::string_view best;
    std::size_t bestDistance = 3;
    for (const std::string_view candidate : candidates) {
        const std::string_view name = withoutDashes(candidate);
        const std::size_t distance = editDistance(bare, name);
        if (distance < bestDistance && 2 * distance < name.size()) {
            best = candidate;
            bestDistance = distance;
        }
    }
    if (!best.empty()) return std::string(best);
    std::string_view only;
    for (const std::string_view candidate : candidates) {
        const std::string_view name = withoutDashes(candidate);
        if (bare.size() < 2 || name.rfind(bare, 0) != 0) continue;
        if (!only.empty()) return {};
        only = candidate;
    }
    return std::string(only);
}

std::string suggestion(std::string_view word, const std::vector<std::string_view>& candidates) {
    const std::string nearest = nearestOf(word, candidates);
    return nearest.empty() ? " (see skyledger --help)" : " (did you mean " + nearest + "?)";
}

std::vector<std::string_view> optionNames(bool inReport) {
    std::vector<std::string_view> names;
    for (const OptionSpec& spec : kOptions) {
        if (spec.name.size() > 2 && (inReport || spec.scope == Scope::program)) names.push_back(spec.name);
    }
    return names;
}

const OptionSpec* optionNamed(std::string_view name) {
    for (const OptionSpec& spec : kOptions) {
        if (spec.name == name) return &spec;
    }
    return nullptr;
}

// The usage error for an argument that is not taken: an unknown option, a
// report option without a report, a word where none belongs.
std::string unexpectedArgument(const std::string& word, bool inReport) {
    if (word.size() > 1 && word.front() == '-') {
        const std::string name = word.substr(0, word.find('='));
        const OptionSpec* known = optionNamed(name);
        if (known != nullptr && known->scope == Scope::report && !inReport) {
            return "option " + name + " belongs to a report: skyledger report KIND " + name +
                   (isFlag(*known) ? "" : " " + std::string(known->value));
        }
        if (known != nullptr) return "'" + word + "' comes after '--', which ends the options";
        return "unknown option '" + name + "'" + suggestion(name, optionNames(inReport));
    }
    if (word == kChartCommand) return "the chart command comes first: skyledger chart KIND [options]";
    if (!inReport) return "unknown command '" + word + "'" + suggestion(word, {kReportCommand, kChartCommand});
    return "unexpected argument '" + word + "'" + suggestion(word, optionNames(true));
}

// "1994-12-15" of a Julian date of 0h.
std::string isoDay(double jd) {
    std::int16_t year = 0, month = 0, day = 0;
    std::string monthName;
    double hours = 0.0;
    toCalendarDate(jd, year, month, day, monthName, hours);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::string julianText(double jd) {
    char text[24];
    std::snprintf(text, sizeof text, "%.1f", jd);
    return text;
}

// The forms --start takes, with the edition's span.
std::string startForms(const Edition& edition) {
    return "give YYYY-MM-DD[Thh:mm[:ss]], yymmdd.hhmmss or a Julian date from " +
           julianText(edition.store->firstJd) + " to " + julianText(edition.store->lastJd) + " (" +
           isoDay(edition.store->firstJd) + " to " + isoDay(edition.store->lastJd) + ")";
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

bool isCalendarDay(int year, int month, int day) {
    return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

// Reads exactly `count` digits at `at` into `value`.
bool digitsAt(std::string_view text, std::size_t at, std::size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// Whether the text is written as an ISO 8601 date (four digits and a
// hyphen first); then whether it is one of the forms taken, and its
// Julian date.
bool looksLikeIsoDate(std::string_view text) {
    int year = 0;
    return text.size() > 4 && digitsAt(text, 0, 4, year) && text[4] == '-';
}

bool readIsoDate(std::string_view text, double& jd) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0.0;
    if (!digitsAt(text, 0, 4, year) || text.size() < 10 || text[4] != '-' || !digitsAt(text, 5, 2, month) ||
        text[7] != '-' || !digitsAt(text, 8, 2, day)) {
        return false;
    }
    if (text.size() > 10) {
        if (text[10] != 'T' || !digitsAt(text, 11, 2, hour) || text.size() < 16 || text[13] != ':' ||
            !digitsAt(text, 14, 2, minute)) {
            return false;
        }
        if (text.size() > 16) {
            int whole = 0;
            if (text[16] != ':' || !digitsAt(text, 17, 2, whole)) return false;
            second = whole;
            if (text.size() > 19) {
                // Decimals of the second: a point and at least one digit.
                std::string_view decimals = text.substr(19);
                if (decimals.size() < 2 || decimals[0] != '.' ||
                    decimals.substr(1).find_first_not_of("0123456789") != std::string_view::npos) {
                    return false;
                }
                second += std::stod("0" + std::string(decimals));
            }
        }
    }
    if (!isCalendarDay(year, month, day) || hour > 23 || minute > 59 || second >= 60.0) return false;
    jd = julianDayNumber(year, month, day) + hour / kHoursPerDay + minute / kMinutesPerDay + second / kSecondsPerDay;
    return true;
}

// Whether an entry of yymmdd.hhmmss names a day of the calendar and a time
// of that day, the two-digit year read in the edition's window.
bool isPackedDate(double entry, const Edition& edition) {
    if (!(entry > 999.0 && entry <= 999999.0)) return false;
    const int yy = static_cast<int>(entry * 0.0001);
    const int mm = static_cast<int>(std::fmod(entry, 10000.0) * 0.01);
    const int dd = static_cast<int>(std::fmod(entry, 100.0));
    const int first = edition.twoDigitWindowFirstYear;
    const int year = first + ((yy - first % 100) % 100 + 100) % 100;
    if (!isCalendarDay(year, mm, dd)) return false;
    const double fraction = std::fmod(entry, 1.0);
    if (fraction < 0.0000001) return true;
    const long hhmmss = std::lround(fraction * 1000000.0);
    return hhmmss / 10000 < 24 && hhmmss % 10000 / 100 < 60 && hhmmss % 100 < 60;
}

// "(1995 March 21 is 1995-03-21)" for a number that reads as yyyymmdd.
std::string yyyymmddHint(double entry) {
    if (entry != std::floor(entry) || entry < 10000101.0 || entry > 99991231.0) return {};
    const long digits = static_cast<long>(entry);
    const int year = static_cast<int>(digits / 10000);
    const int month = static_cast<int>(digits / 100 % 100);
    const int day = static_cast<int>(digits % 100);
    if (!isCalendarDay(year, month, day)) return {};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return std::string(" (a calendar date is written ") + text + ")";
}

bool inSpan(double jd, const Edition& edition) {
    return jd >= edition.store->firstJd && jd <= edition.store->lastJd;
}

}  // namespace

std::span<const ReportKindInfo> reportKinds() { return kKinds; }

const ReportKindInfo& reportKindInfo(ReportKind kind) {
    for (const ReportKindInfo& info : kKinds) {
        if (info.kind == kind) return info;
    }
    return kKinds[0];
}

std::string readEditionYear(std::string_view text, std::int16_t& year) {
    const std::string entry = trimmedValue(text);
    int value = 0;
    const char* end = entry.data() + entry.size();
    const auto [stop, failure] = std::from_chars(entry.data(), end, value);
    if (entry.size() != 4 || failure != std::errc() || stop != end || !isEditionYear(value)) {
        return "option --year: '" + std::string(text) + "' is not a year of the almanac (" +
               std::to_string(kFirstEditionYear) + " to " + std::to_string(kLastEditionYear) + ")";
    }
    year = static_cast<std::int16_t>(value);
    return {};
}

std::string readStartDate(std::string_view text, const Edition& edition, double& entry) {
    const std::string given = trimmedValue(text);
    const std::string quoted = "option --start: '" + std::string(text) + "'";
    if (looksLikeIsoDate(given)) {
        double jd = 0.0;
        if (!readIsoDate(given, jd)) return quoted + " is not a date and time; " + startForms(edition);
        if (!inSpan(jd, edition)) {
            return quoted + " is outside the almanac of " + std::to_string(edition.year) + " (" +
                   isoDay(edition.store->firstJd) + " to " + isoDay(edition.store->lastJd) +
                   "; --year chooses another)";
        }
        entry = jd;
        return {};
    }
    double number = 0.0;
    if (!readOptionNumber(given, number)) return quoted + " is not a date; " + startForms(edition);
    if (number > 999999.0) {
        if (inSpan(number, edition)) {
            entry = number;
            return {};
        }
        return quoted + " is not a Julian date of the almanac of " + std::to_string(edition.year) +
               yyyymmddHint(number) + "; " + startForms(edition);
    }
    if (isPackedDate(number, edition)) {
        entry = number;
        return {};
    }
    if (number > 999.0) {
        return quoted + " is not a valid yymmdd.hhmmss (a month, day, hour, minute or second out of range); " +
               startForms(edition);
    }
    return quoted + " is not a date; " + startForms(edition);
}

std::string readStep(std::string_view text, double& days) {
    const std::string given = trimmedValue(text);
    const std::string quoted = "option --step: '" + std::string(text) + "'";
    const std::string forms = " (12h, 30m, 90s, 1.5d; -1d goes back)";
    if (given.empty()) return "option --step needs a value" + forms;
    double unit = 0.0;
    switch (given.back()) {
        case 'd': unit = 1.0; break;
        case 'h': unit = 1.0 / kHoursPerDay; break;
        case 'm': unit = 1.0 / kMinutesPerDay; break;
        case 's': unit = 1.0 / kSecondsPerDay; break;
        default: return quoted + " needs its unit: d, h, m or s" + forms;
    }
    std::string_view number = std::string_view(given).substr(0, given.size() - 1);
    double sign = 1.0;
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
        if (number.front() == '-') sign = -1.0;
        number.remove_prefix(1);
    }
    // A plain decimal: digits with at most one point, at least one digit.
    const bool plain = !number.empty() && number.find_first_not_of("0123456789.") == std::string_view::npos &&
                       std::count(number.begin(), number.end(), '.') <= 1 && number != ".";
    double value = 0.0;
    if (plain) {
        const std::string digits = (number.front() == '.' ? "0" : "") + std::string(number);
        const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (failure != std::errc() || end != digits.data() + digits.size()) value = -1.0;
    }
    if (!plain || value < 0.0) return quoted + " is not a decimal number and a unit" + forms;
    if (value * unit > kLongestStepDays) return quoted + " is longer than 999 days";
    days = sign * value * unit;
    return {};
}

std::string parseCommandLine(std::span<const std::string> args, CommandLine& line) {
    line = CommandLine{};
    // Flags take no value: "--crlf=yes" is refused by name, before the
    // parser folds it into a value of the flag.
    for (const std::string& arg : args) {
        if (arg == "--") break;
        const OptionSpec* spec = optionNamed(arg.substr(0, arg.find('=')));
        if (spec != nullptr && isFlag(*spec) && arg.find('=') != std::string::npos) {
            return "option " + std::string(spec->name) + " takes no value";
        }
    }

    // One level of options, so that they may come before, between and after
    // the words "report" and KIND; the words are checked below.
    CLI::App app{"", "skyledger"};
    app.set_help_flag();
    app.allow_extras();
    std::vector<std::string> words;
    app.add_option("words", words);
    std::array<CLI::Option*, kOptions.size()> given{};
    for (std::size_t i = 0; i < kOptions.size(); ++i) {
        const OptionSpec& spec = kOptions[i];
        const std::string name(spec.name);
        if (isFlag(spec)) {
            given[i] = app.add_flag(name);
        } else {
            // A missing value is told by name below, not by the parser.
            given[i] = app.add_option(name)->expected(0, 1)->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
        }
    }
    // Everything after "--" is a word, whatever it looks like.
    const auto optionsEnd = std::find(args.begin(), args.end(), std::string("--"));
    std::vector<std::string> reversed(std::make_reverse_iterator(optionsEnd), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        return std::string("the command line does not read: ") + error.what();
    }
    if (optionsEnd != args.end()) words.insert(words.end(), optionsEnd + 1, args.end());
    const auto count = [&](std::string_view name) {
        for (std::size_t i = 0; i < kOptions.size(); ++i) {
            if (kOptions[i].name == name) return given[i]->count();
        }
        return std::size_t{0};
    };
    if (count("--help") > 0 || count("-h") > 0) {
        line.mode = ProgramMode::help;
        line.request.help = true;
        return {};
    }
    if (count("--version") > 0) {
        line.mode = ProgramMode::version;
        return {};
    }
    const bool inReport = !words.empty() && words.front() == kReportCommand;
    if (inReport) line.mode = ProgramMode::report;
    if (const std::vector<std::string> extras = app.remaining(); !extras.empty()) {
        return unexpectedArgument(extras.front(), inReport);
    }
    if (!words.empty() && !inReport) return unexpectedArgument(words.front(), false);
    if (words.size() > 2) return unexpectedArgument(words[2], true);

    BatchRequest& request = line.request;
    for (std::size_t i = 0; i < kOptions.size(); ++i) {
        const OptionSpec& spec = kOptions[i];
        if (given[i]->count() == 0 || spec.read == nullptr) continue;
        if (spec.scope == Scope::report && !inReport) return unexpectedArgument(std::string(spec.name), false);
        const std::string value = isFlag(spec) ? std::string() : given[i]->results().back();
        if (!isFlag(spec) && value.empty()) return "option " + std::string(spec.name) + " needs a value";
        if (std::string error = spec.read(value, request); !error.empty()) return error;
    }
    if (!inReport) return {};

    if (words.size() < 2) return "a report kind is missing (see skyledger --help)";
    const std::string& kindText = words[1];
    const ReportKindInfo* chosen = nullptr;
    std::vector<std::string_view> kindNames;
    for (const ReportKindInfo& info : kKinds) {
        kindNames.push_back(info.name);
        if (kindText == info.name) chosen = &info;
    }
    if (chosen == nullptr) return "unknown report kind '" + kindText + "'" + suggestion(kindText, kindNames);
    request.kind = chosen->kind;
    const std::string kind(chosen->name);
    if (chosen->takesObject && !request.object) return "report " + kind + " needs --object";
    if (!chosen->takesObject && request.object) {
        return "report " + kind + " takes no --object" +
               (request.kind == ReportKind::twilight ? " (twilight is the Sun's)" : "");
    }
    if (request.kind == ReportKind::catalogList && !request.catalog) return "report catalog-list needs --catalog";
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
    std::vector<std::string> all = {std::string(kReportCommand)};
    all.insert(all.end(), args.begin(), args.end());
    CommandLine line;
    std::string error = parseCommandLine(all, line);
    request = line.request;
    return error;
}

void applyRequest(const BatchRequest& request, DateEntry dates, SessionSettings& settings) {
    if (request.startDate) settings.startDate = *request.startDate;
    if (request.interval) settings.interval = *request.interval;
    if (request.stepDays) {
        // As a Julian date the start makes the screen read the interval as
        // decimal days, with its sign.
        double jd = 0.0;
        toJulianDate(dates, settings.startDate, jd);
        settings.startDate = jd;
        settings.interval = *request.stepDays;
    }
    if (request.latitude) settings.latitude = *request.latitude;
    if (request.longitude) settings.longitude = *request.longitude;
    if (request.lineCount) settings.lineCount = *request.lineCount;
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
        text += "  " + padded(info.name, 22) + std::string(info.summary) + "\n";
    }
    // Which scale each kind reads its start in, gathered by scale.
    std::string scales = "The start is read as";
    for (const std::string_view scale : {"UT", "TDT", "TDB"}) {
        std::string names;
        for (const ReportKindInfo& info : kKinds) {
            if (info.startScale == scale) names += (names.empty() ? "" : ", ") + std::string(info.name);
        }
        scales += std::string(scale == "UT" ? " " : "; ") + std::string(scale) + " by " + names;
    }
    text += "\n" + wrapped(scales + ".", kHelpWidth);
    text += "\nOptions:\n";
    for (const OptionSpec& spec : kOptions) {
        if (spec.text.empty()) continue;
        const std::string form = std::string(spec.name) + (isFlag(spec) ? "" : " " + std::string(spec.value));
        text += "  " + padded(form, 17) + std::string(spec.text) + "\n";
    }
    text +=
        "\nExit status: 0 the whole report; 1 no report, an incomplete one, or one\n"
        "from the built-in values because ./QK.DFT does not read (the reason on\n"
        "standard error); 2 a usage error.\n";
    return text;
}

std::string batchVersionText() {
    return "skyledger " SKYLEDGER_VERSION ", title panel " + trimmedValue(titlePanelVersion(kDefaultEditionYear)) +
           " (2.20.yy in the almanac of year yy, 1960 to 2059)\n";
}

}  // namespace skyledger
