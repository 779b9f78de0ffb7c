#include "batch/batch_options.h"

#include <array>
#include <charconv>

#include "ephem/edition.h"
#include "shell/console.h"
#include "shell/number_input.h"

#ifndef SKYLEDGER_VERSION
#define SKYLEDGER_VERSION "unknown"
#endif

namespace skyledger {

namespace {

constexpr std::array<ReportKindInfo, 12> kKinds{{
    {ReportKind::apparent, "apparent", "apparent geocentric RA, Dec and distance (F3, F1)", true},
    {ReportKind::astrometric, "astrometric", "astrometric geocentric RA, Dec and distance (F3, F2)", true},
    {ReportKind::heliocentric, "heliocentric", "heliocentric ecliptic longitude, latitude, distance (F3)",
     true},
    {ReportKind::barycentric, "barycentric", "barycentric rectangular coordinates (F3, F4)", true},
    {ReportKind::physicalIllumination, "physical-illumination",
     "magnitude, diameter, phase, defect of a planet (F4)", true},
    {ReportKind::physicalRotation, "physical-rotation", "sub-Earth and sub-solar points, position angles (F4)",
     true},
    {ReportKind::sidereal, "sidereal", "Greenwich and local sidereal times (F5)", false},
    {ReportKind::riseSet, "riseset", "rise, transit and set times with azimuths (F6)", true},
    {ReportKind::twilight, "twilight", "the Sun's rise and set table, then its twilight (F6, F1)",
     false},
    {ReportKind::navigation, "navigation", "sight data for one object or ALL navigation objects (F7)", true},
    {ReportKind::configuration, "configuration", "Sun, Moon and planets relative to the Sun (F8)", false},
    {ReportKind::catalogList, "catalog-list", "every entry of the catalog given by --catalog (F9)", false},
}};

// The help and version texts name the years of the editions.
static_assert(kFirstEditionYear == 1960 && kLastEditionYear == 2059 && kDefaultEditionYear == 1995);

struct OptionHelp {
    std::string_view form;
    std::string_view text;
};

constexpr std::array<OptionHelp, 14> kOptionHelp{{
    {"--year YYYY", "the almanac of that year, 1960 to 2059 (without it, 1995)"},
    {"--start DATE", "start: a Julian date or yymmdd.hhmmss (as on the F1 screen)"},
    {"--interval STEP", "step: days, or ddd.hhmmss after a yymmdd.hhmmss start"},
    {"--lines N", "number of lines of the table"},
    {"--lat DEGREES", "observer's latitude, north positive"},
    {"--lon DEGREES", "observer's longitude, east positive"},
    {"--zone HOURS", "time zone: zone time minus UT, whole hours"},
    {"--object NAME", "object name or catalog entry number (ALL for navigation)"},
    {"--catalog FILE", "first load a catalog: a number 1 to 10 or a file name (F9)"},
    {"--defaults FILE", "initial values from FILE (QK.DFT form) instead of ./QK.DFT"},
    {"--crlf", "end each line with CR LF (the default is LF)"},
    {"--cp437", "write code page 437 bytes instead of UTF-8"},
    {"--help", "this text"},
    {"--version", "the program's version"},
}};

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// One option value read as a typed answer is read. The value must be one
// number on its own: the separators of the free form (blank, comma, slash)
// would let a mistyped value pass for a shorter one.
template <typename Number>
bool readOptionNumber(std::string_view text, Number& value) {
    const std::string entry = trimmed(text);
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

std::string padded(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) out.resize(width, ' ');
    return out;
}

}  // namespace

std::span<const ReportKindInfo> reportKinds() { return kKinds; }

const ReportKindInfo& reportKindInfo(ReportKind kind) {
    for (const ReportKindInfo& info : kKinds) {
        if (info.kind == kind) return info;
    }
    return kKinds[0];
}

std::string parseReportArguments(std::span<const std::string> args, BatchRequest& request) {
    request = BatchRequest{};
    std::size_t next = 0;
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        request.help = true;
        return {};
    }
    if (args.empty()) return "a report kind is missing (see skyledger --help)";
    const ReportKindInfo* chosen = nullptr;
    for (const ReportKindInfo& info : kKinds) {
        if (args[0] == info.name) chosen = &info;
    }
    if (chosen == nullptr) return "unknown report kind '" + args[0] + "' (see skyledger --help)";
    request.kind = chosen->kind;
    next = 1;

    while (next < args.size()) {
        std::string name = args[next++];
        std::optional<std::string> value;
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        if (name == "--help" || name == "-h") {
            request.help = true;
            continue;
        }
        if (name == "--crlf" || name == "--cp437") {
            if (value) return "option " + name + " takes no value";
            (name == "--crlf" ? request.crlf : request.cp437) = true;
            continue;
        }
        const bool known = name == "--start" || name == "--interval" || name == "--lines" || name == "--lat" ||
                           name == "--lon" || name == "--zone" || name == "--object" || name == "--catalog" ||
                           name == "--defaults" || name == "--year";
        if (!known) return "unknown option '" + name + "' (see skyledger --help)";
        if (!value) {
            if (next >= args.size()) return "option " + name + " needs a value";
            value = args[next++];
        }
        const std::string& text = *value;
        const std::string numberError = "option " + name + ": '" + text + "' does not read as a number";
        if (name == "--start" || name == "--interval" || name == "--lat" || name == "--lon") {
            double number = 0.0;
            if (!readOptionNumber(text, number)) return numberError;
            (name == "--start"      ? request.startDate
             : name == "--interval" ? request.interval
             : name == "--lat"      ? request.latitude
                                    : request.longitude) = number;
        } else if (name == "--lines" || name == "--zone") {
            std::int16_t number = 0;
            if (!readOptionNumber(text, number)) {
                return "option " + name + ": '" + text + "' does not read as a whole number (16 bits)";
            }
            (name == "--lines" ? request.lineCount : request.timeZone) = number;
        } else if (name == "--year") {
            std::int16_t year = 0;
            if (std::string error = readEditionYear(text, year); !error.empty()) return error;
            request.year = year;
        } else if (name == "--object") {
            if (trimmed(text).empty()) return "option --object needs a name";
            request.object = text;
        } else if (name == "--catalog") {
            if (trimmed(text).empty()) return "option --catalog needs a catalog number or file name";
            if (text.size() > kCatalogNameWidth) {
                return "option --catalog: a catalog file name has at most 16 characters (run in its folder)";
            }
            request.catalog = text;
        } else {
            if (text.empty()) return "option --defaults needs a file name";
            request.defaultsFile = text;
        }
    }
    if (request.help) return {};

    if (chosen->takesObject && !request.object) return "report " + std::string(chosen->name) + " needs --object";
    if (!chosen->takesObject && request.object) {
        return "report " + std::string(chosen->name) + " takes no --object" +
               (request.kind == ReportKind::twilight ? " (twilight is the Sun's)" : "");
    }
    if (request.kind == ReportKind::catalogList && !request.catalog) return "report catalog-list needs --catalog";
    return {};
}

std::string readEditionYear(std::string_view text, std::int16_t& year) {
    const std::string entry = trimmed(text);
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

std::string batchHelpText() {
    std::string text =
        "Usage: skyledger [--year YYYY] [--cp437] the almanac on the terminal\n"
        "       skyledger report KIND [options]   one report on standard output\n"
        "       skyledger chart KIND [options]    a chart file: skyledger chart --help\n"
        "       skyledger --help | --version\n"
        "\n"
        "A report is the file version of the screen's table for the same initial\n"
        "values and answers. Values not given come from ./QK.DFT, else built in.\n"
        "There is an almanac for every year from 1960 to 2059 (each covers its\n"
        "December 15 before to January 19 after); --year picks one, else 1995.\n"
        "\n"
        "Report kinds:\n";
    for (const ReportKindInfo& info : kKinds) {
        text += "  " + padded(info.name, 22) + std::string(info.summary) + "\n";
    }
    text += "\nOptions:\n";
    for (const OptionHelp& option : kOptionHelp) {
        text += "  " + padded(option.form, 17) + std::string(option.text) + "\n";
    }
    text +=
        "\nExit status: 0 the whole report; 1 no report, an incomplete one, or one\n"
        "from the built-in values because ./QK.DFT does not read (the reason on\n"
        "standard error); 2 a usage error.\n";
    return text;
}

std::string batchVersionText() {
    return "skyledger " SKYLEDGER_VERSION " (almanac for the years 1960 to 2059, 1995 unless --year)\n";
}

}  // namespace skyledger
