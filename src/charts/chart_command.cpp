/*
 * Carries out the "chart" command, from its argument list to an exit status. The arguments are
 * first checked and gathered into one request; the built-in settings are then overlaid by the
 * defaults file and last by the options. The runner for the chosen kind computes the whole chart
 * as data and, only when that succeeds, hands a drawing callback to the file writer. The parsing
 * helpers report trouble as a text that is empty on success, while the runners print the reason
 * and return a status.
 */
#include "charts/chart_command.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "catalog/lookup.h"
#include "charts/chart_file.h"
#include "cli/command_line.h"
#include "cli/option_values.h"
#include "ephem/edition.h"
#include "ephem/ephemeris.h"
#include "ephem/object_place.h"
#include "shell/report_io.h"
#include "shell/settings.h"
#include "timeangle/angle_text.h"
#include "timeangle/calendar.h"
#include "timeangle/date_entry.h"
#include "timeangle/text_fields.h"

namespace skyledger {

namespace {

constexpr int kUsageError = 2;
// Also the status when a chart was written but the defaults file could not be used, so a caller
// can't take this value to mean that no output file exists.
constexpr int kNoChart = 1;

// The rise and set table's precision, so the charts show its numbers.
// Object names are 8 characters, as on the screens.
constexpr std::size_t kNameWidth = 8;

enum class ChartKind { daylight, altitude };

// What the arguments asked for. The optional members stay empty when their option is absent, which
// is how later steps know to take the value from the settings instead.
struct ChartRequest {
    ChartKind kind = ChartKind::daylight;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<ClockZone> zone;
    std::optional<double> start;  // as typed: a Julian date or yymmdd.hhmmss
    // The text of --start as typed, kept beside the converted value so that an error can quote it
    // back.
    std::string startText;
    std::int16_t year = kDefaultEditionYear;
    std::vector<std::string> objects;
    std::string output;
    // Set together with output, from the ending of its name.
    ChartFormat format = ChartFormat::png;
    ChartSize size = kDefaultChartSize;
    bool help = false;
};

std::string helpText() {
    return "Usage: skyledger chart daylight [options] --output FILE\n"
           "       skyledger chart altitude --object NAME [--object NAME ...] [options] --output FILE\n"
           "\n"
           "daylight  the year of day, civil, nautical and astronomical twilight and night\n"
           "          at one place, days across and clock time up the side\n"
           "altitude  the altitudes of up to six objects from the evening's sunset to the\n"
           "          next sunrise, over the twilight of the Sun\n"
           "\n"
           "Options:\n"
           "  --output FILE    the chart; its name ends in .png, .svg or .pdf\n"
           "  --size WxH       pixels of a PNG, points of an SVG or PDF (default 1200x800)\n"
           "  --lat DEGREES    observer's latitude, north positive\n"
           "  --lon DEGREES    observer's longitude, east positive\n"
           "  --zone ZONE      the clock: hours from UT (-6, 5.5, +05:45) or a zone of the\n"
           "                   time zone database with its summer time (America/Chicago)\n"
           "  --year YYYY      the almanac's year, 1960 to 2059 (default 1995)\n"
           "  --object NAME    altitude: a body, a star name or a catalog entry number\n"
           "  --start DATE     altitude: the date of the evening: YYYY-MM-DD, yymmdd or a JD\n"
           "\n"
           "Values not given come from ./QK.DFT, else the built-in ones.\n"
           "Exit status: 0 the chart is written; 1 no chart (the reason on standard\n"
           "error); 2 a usage error.\n";
}

// The options of the chart command, in the order they are read (the year
// first: the span of --start depends on it).
enum ChartOption : std::size_t { kYear, kOutput, kSize, kLat, kLon, kZone, kObject, kStart, kHelp, kShortHelp };
// Indexed by ChartOption, both for the names here and for the values read, so the entries must
// stay in the order of the enum and a new option needs a place in both.
constexpr std::array<OptionForm, 10> kChartOptions{{
    {"--year"},
    {"--output"},
    {"--size"},
    {"--lat"},
    {"--lon"},
    {"--zone"},
    {"--object"},
    {"--start"},
    {"--help", true},
    {"-h", true},
}};
constexpr std::string_view kChartHelp = "skyledger chart --help";

// Reads the arguments after the word "chart": the kind and the options, in
// any order. Gives an empty text or the usage error.
std::string parseChartArguments(const std::vector<std::string>& args, ChartRequest& request) {
    ReadArguments read;
    if (std::string error = readArguments(args, kChartOptions, read); !error.empty()) return error;
    // Help is looked at before unknown options and a missing kind, so either help form wins over
    // those errors. Only an error from readArguments itself comes earlier.
    if (!read.values[kHelp].empty() || !read.values[kShortHelp].empty()) {
        request.help = true;
        return {};
    }
    std::vector<std::string_view> optionNames;
    for (const OptionForm& form : kChartOptions) {
        // Names of two characters are left out, so "-h" is not offered as the likely spelling of a
        // mistyped option.
        if (form.name.size() > 2) optionNames.push_back(form.name);
    }
    if (!read.unknown.empty()) {
        // Cuts an attached value off the name: "--sise=800x600" is reported as "--sise". Without
        // an equals sign find gives npos and the whole argument is kept.
        const std::string name = read.unknown.front().substr(0, read.unknown.front().find('='));
        return "unknown option '" + name + "'" + suggestion(name, optionNames, kChartHelp);
    }
    if (read.words.empty()) return "a chart kind is missing: daylight or altitude (see skyledger chart --help)";
    const std::string& kind = read.words.front();
    if (kind == "daylight") {
        request.kind = ChartKind::daylight;
    } else if (kind == "altitude") {
        request.kind = ChartKind::altitude;
    } else {
        const std::string nearest = nearestOf(kind, {"daylight", "altitude"});
        return "unknown chart kind '" + kind + "': daylight or altitude" +
               (nearest.empty() ? "" : " (did you mean " + nearest + "?)");
    }
    if (read.words.size() > 1) {
        return "unexpected argument '" + read.words[1] + "'" + suggestion(read.words[1], optionNames, kChartHelp);
    }
    const bool altitude = request.kind == ChartKind::altitude;
    // Goes through the options in enum order, not in the order typed, so that request.year is
    // settled before --start is read. The two help forms lie after kStart and are not visited.
    for (std::size_t option = kYear; option <= kStart; ++option) {
        const std::vector<std::string>& values = read.values[option];
        if (values.empty()) continue;
        const std::string name(kChartOptions[option].name);
        if (!altitude && (option == kObject || option == kStart)) {
            return "option " + name + " is for the altitude chart (see skyledger chart --help)";
        }
        // Every repeat must have a value, even one that a later repeat overrides.
        for (const std::string& value : values) {
            if (value.empty()) return "option " + name + " needs a value";
        }
        // The last repeat wins: "--lat 10 --lat 20" gives 20. Only --object uses the whole list.
        const std::string& text = values.back();
        double number = 0.0;
        // Tried for every option but consulted only by --lat and --lon, so a failure here is no
        // error for the others.
        const bool isNumber = readOptionNumber(text, number);
        const std::string notNumber = "option " + name + ": '" + text + "' is not a number";
        switch (option) {
            case kYear:
                if (std::string error = readEditionYear(text, request.year); !error.empty()) return error;
                break;
            case kOutput: {
                const std::optional<ChartFormat> format = chartFormatOf(text);
                if (!format) return "option --output: '" + text + "' must end in .png, .svg or .pdf";
                request.output = text;
                request.format = *format;
                break;
            }
            case kSize:
                if (!parseChartSize(text, request.size)) {
                    return "option --size: '" + text + "' is not WIDTHxHEIGHT, each " +
                           std::to_string(kSmallestChartSide) + " to " + std::to_string(kLargestChartSide);
                }
                break;
            case kLat:
                if (!isNumber) return notNumber;
                if (std::fabs(number) > kLargestLatitude) return "option --lat: " + text + " is beyond a pole";
                request.latitude = number;
                break;
            case kLon:
                // Unlike the latitude, the longitude has no limit checked here; the runners pass
                // it through foldLongitude before it is used.
                if (!isNumber) return notNumber;
                request.longitude = number;
                break;
            case kZone: {
                ClockZone zone = ClockZone::fixed(0.0);
                if (!parseClockZone(text, zone)) {
                    return "option --zone: '" + text +
                           "' is no offset from UT within 24 hours (-6, 5.5, +05:45) nor a zone of the time zone "
                           "database (America/Chicago)";
                }
                request.zone = zone;
                break;
            }
            case kObject:
                // A name of blanks only passes the empty-value test above, so it is caught here,
                // before it could be padded into a blank name and looked up.
                for (const std::string& object : values) {
                    if (object.find_first_not_of(' ') == std::string::npos) return "option --object needs a name";
                }
                if (values.size() > kMostAltitudeObjects) {
                    return "at most " + std::to_string(kMostAltitudeObjects) + " objects fit one chart";
                }
                // Kept in the order typed, which becomes the order of the curves in the computed
                // night.
                request.objects = values;
                break;
            case kStart: {
                double entry = 0.0;
                // The edition of the chosen year takes part in reading the date, so the same text
                // can be judged differently under another --year.
                if (std::string error = readStartDate(text, editionOfYear(request.year), entry); !error.empty()) {
                    return error;
                }
                request.start = entry;
                request.startText = text;
                break;
            }
            default: break;
        }
    }
    // Missing options are reported only after those given have been checked, so a bad value is
    // named before an absent option.
    if (request.output.empty()) return "option --output is needed: the chart file (.png, .svg or .pdf)";
    if (altitude && request.objects.empty()) return "option --object is needed: what the chart shows";
    return {};
}

// Collects what the core says about a date it refuses.
class CollectedMessages : public MessageSink {
public:
    // Copies the text, because a string_view need not outlive the call, and replaces the message
    // before it: only the latest is kept.
    void message(std::string_view record) override { last_ = std::string(record); }
    std::string last() const { return std::string(trimmed(last_)); }

private:
    std::string last_;
};

// "1994 Dec 15 to 1996 Jan 19", the dates the edition's ephemeris covers.
std::string spanText(const Edition& edition) {
    const auto date = [](double jd) {
        const CalendarDay shown = calendarDay(jd);
        return std::to_string(shown.year) + " " + shown.monthName + " " + std::to_string(shown.day);
    };
    return date(edition.store->firstJd) + " to " + date(edition.store->lastJd);
}

// "Sirius" of "SIRIUS  ".
std::string shownName(const std::string& canonical) {
    std::string name;
    bool wordStart = true;
    for (const char c : canonical) {
        if (c == ' ') {
            wordStart = true;
            // A run of blanks becomes one, and blanks at the start are dropped because the name is
            // still empty: "ALPHA  CEN" gives "Alpha Cen".
            if (!name.empty() && name.back() != ' ') name += ' ';
            continue;
        }
        // The first character of a word is kept as it stands and later capitals A to Z are
        // lowered. Only a blank starts a new word, so "A-B" becomes "A-b".
        name += wordStart ? c : (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
        wordStart = false;
    }
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

// The observer: the options, else the defaults file, else the built-in
// values. Gives false when a QK.DFT is there but cannot be read: the chart is
// then made from the built-in values, which are not the ones the folder
// asks for (as a report does).
bool observerSettings(const ChartRequest& request, std::ostream& err, const std::string& prefix,
                      SessionSettings& settings) {
    bool usable = true;
    const std::string name(kDefaultsFileName);
    struct stat info {};
    // lstat does not follow a symbolic link, so a link to a missing file counts as present and its
    // failed read is reported. Any error but ENOENT also counts as present; only a plainly absent
    // file is passed over in silence.
    if (::lstat(name.c_str(), &info) == 0 || errno != ENOENT) {
        std::string text;
        // The text is parsed only when reading gave no reason for failure. A file that was read
        // but not parsed gives the same message without a reason in brackets.
        if (const std::string why = readDefaultsFile(name, text); !why.empty() || parseDefaults(text, settings) != 0) {
            err << prefix << "Error reading file " << name << "!!! Built in default values will be used."
                << (why.empty() ? "" : " (" + why + ")") << '\n';
            usable = false;
        }
    }
    // Applied after the file so that the options override it, also when the file was unusable.
    if (request.latitude) settings.latitude = *request.latitude;
    if (request.longitude) settings.longitude = *request.longitude;
    return usable;
}

int writeChart(const ChartRequest& request, const std::function<void(cairo_t*)>& draw, std::ostream& err,
               const std::string& prefix) {
    const std::string failure = writeChartFile(request.output, request.format, request.size, draw);
    if (!failure.empty()) {
        err << prefix << "cannot write " << failure << '\n';
        return kNoChart;
    }
    return 0;
}

int runDaylight(const ChartRequest& request, const Edition& edition, const SessionSettings& settings,
                const ClockZone& zone, std::ostream& err, const std::string& prefix) {
    // The context holds only a pointer to this collector, so it must live as long as the context
    // is used.
    CollectedMessages messages;
    ReductionContext ctx;
    ctx.precisionLevel = PrecisionLevel::reduced;
    ctx.store = edition.store;
    ctx.sink = &messages;
    DaylightRequest daylight;
    daylight.latitude = settings.latitude;
    daylight.longitude = foldLongitude(settings.longitude);
    daylight.zone = zone;
    daylight.year = edition.year;
    DaylightYear year;
    // The year is computed before the writer is called, so a date outside the ephemeris never
    // touches the output file.
    if (!computeDaylightYear(ctx, daylight, year)) {
        err << prefix << "the year is not covered by the ephemeris (" << spanText(edition) << "): " << messages.last()
            << '\n';
        return kNoChart;
    }
    return writeChart(
        request, [&](cairo_t* cr) { drawDaylightChart(cr, request.size, year); }, err, prefix);
}

int runAltitude(const ChartRequest& request, const Edition& edition, const SessionSettings& settings,
                const ClockZone& zone, std::ostream& err, const std::string& prefix) {
    CollectedMessages messages;
    // The objects, stars copied into a table of their own: a lookup may page
    // another window of a large catalog into the catalog's table.
    StarCatalog catalog;
    StarTable stars;
    // Doubles as the number of the last slot filled. The parser's limit on objects keeps it far
    // below the table's 200 slots, which matters because slot() does not check its index.
    int starsHeld = 0;
    AltitudeRequest altitude;
    for (const std::string& typed : request.objects) {
        const std::string name = fixedText(typed, kNameWidth);
        // Preset so that a name the lookup leaves unresolved is recognised below.
        ObjectId id = kNotFound;
        std::string canonical;
        lookupObject(catalog, messages, name, id, canonical);
        if (id == kNotFound) {
            err << prefix << "unknown object '" << typed << "': not a body, a star name or a catalog entry number\n";
            return kNoChart;
        }
        if (id == kBodyEarth) {
            err << prefix << "the Earth has no place in its own sky\n";
            return kNoChart;
        }
        if (isStar(id)) {
            // The count is raised first, so copies fill slots from 1 up. The id is then rewritten
            // to name the copy's slot: stars found in slots 40 and 7 become slots 1 and 2 of this
            // table. The old id would point at a blank entry here. Bodies keep their id.
            stars.slot(++starsHeld) = catalog.table.slot(starSlot(id));
            id = starInSlot(starsHeld);
        }
        altitude.objects.push_back({id, shownName(canonical)});
    }

    DateEntry dates;
    dates.twoDigitWindowFirstYear = edition.twoDigitWindowFirstYear;
    double start = 0.0;
    // This conversion serves both sources, so a start date from the settings may take the same
    // forms as a typed one.
    toJulianDate(dates, request.start ? *request.start : settings.startDate, start);
    // Moves back to 0h of the same civil date, which is a Julian date ending in .5 because Julian
    // days begin at noon: 2449718.75 becomes 2449718.5, and 2449718.2 becomes 2449717.5.
    altitude.date = std::floor(start - 0.5) + 0.5;
    altitude.latitude = settings.latitude;
    altitude.longitude = foldLongitude(settings.longitude);
    altitude.zone = zone;

    ReductionContext ctx;
    ctx.precisionLevel = PrecisionLevel::reduced;
    ctx.store = edition.store;
    ctx.sink = &messages;
    AltitudeNight night;
    // The finiteness test comes first, so that an infinite or NaN date never reaches the night's
    // computation.
    if (!std::isfinite(altitude.date) || !computeAltitudeNight(ctx, stars, altitude, night)) {
        const std::string start = request.start ? "--start " + request.startText : "the start date of QK.DFT";
        err << prefix << "the night of " << start << " is outside the ephemeris (" << spanText(edition) << ")\n";
        return kNoChart;
    }
    return writeChart(
        request, [&](cairo_t* cr) { drawAltitudeChart(cr, request.size, night); }, err, prefix);
}

}  // namespace

int runChartCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ChartRequest request;
    const std::string usage = parseChartArguments(args, request);
    if (!usage.empty()) {
        err << "skyledger: chart: " << usage << '\n' << std::flush;
        return kUsageError;
    }
    if (request.help) {
        out << helpText() << std::flush;
        return 0;
    }
    const std::string prefix =
        std::string("skyledger: chart ") + (request.kind == ChartKind::daylight ? "daylight" : "altitude") + ": ";
    const Edition edition = editionOfYear(request.year);
    SessionSettings settings;
    // Set before the defaults file is read, so that it stands only where the file gives no start
    // date.
    settings.startDate = builtInStartDate(edition.year);
    const bool defaultsUsable = observerSettings(request, err, prefix, settings);
    // The settings hold just an hour offset, so only --zone can bring in a zone whose clock
    // changes during the year.
    const ClockZone zone = request.zone ? *request.zone : ClockZone::fixed(settings.timeZone);
    // QK.DFT keeps whatever the Initial Values screen took; an observer no
    // chart can place is refused as the options would be.
    if (!(std::fabs(settings.latitude) <= kLargestLatitude)) {
        // A NaN latitude ends up here as well, since the condition is the negation of "within the
        // limit" and every comparison with NaN is false.
        err << prefix << "the latitude of " << kDefaultsFileName << ", " << settings.latitude
            << ", is beyond a pole (-90 to +90 degrees)\n"
            << std::flush;
        return kNoChart;
    }
    // Skipped when --zone was given: parseClockZone has already accepted that zone, and the offset
    // in the settings is then unused.
    if (!request.zone && !(std::abs(settings.timeZone) <= kLargestZoneOffset)) {
        err << prefix << "the time zone of " << kDefaultsFileName << ", " << settings.timeZone
            << " hours, is more than 24 hours from UT\n"
            << std::flush;
        return kNoChart;
    }
    const int status = request.kind == ChartKind::daylight ? runDaylight(request, edition, settings, zone, err, prefix)
                                                           : runAltitude(request, edition, settings, zone, err, prefix);
    // cairo and fontconfig keep the faces they have loaded for the life of
    // the process; with every drawing gone they are let go here, so that a
    // leak checker sees what the program itself holds.
    cairo_debug_reset_static_data();
    // Comes after cairo's reset, because cairo's cached faces can still hold fontconfig objects.
    FcFini();
    err << std::flush;
    // A failed chart keeps its own status; a written one is turned into kNoChart when the defaults
    // file could not be used.
    return status == 0 && !defaultsUsable ? kNoChart : status;
}

}  // namespace skyledger
