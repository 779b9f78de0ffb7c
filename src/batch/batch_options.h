#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "batch/table_formats.h"
#include "cli/option_values.h"
#include "ephem/edition.h"
#include "shell/settings.h"
#include "timeangle/clock_zone.h"
#include "timeangle/date_entry.h"

namespace skyledger {

// The reports the command line can write: one table of one screen each.
enum class ReportKind {
    apparent,
    astrometric,
    heliocentric,
    barycentric,
    physicalIllumination,
    physicalRotation,
    sidereal,
    riseSet,
    twilight,
    navigation,
    configuration,
    catalogList,
};

struct ReportKindInfo {
    ReportKind kind;
    std::string_view name;        // as typed on the command line
    std::string_view summary;     // one line of --help
    bool takesObject;             // --object is required (and only then allowed)
    bool takesStep;               // lines follow one another by the interval
    std::string_view startScale;  // the time scale the start is read in ("UT", "TDT", "TDB"); empty: none
};

std::span<const ReportKindInfo> reportKinds();
const ReportKindInfo& reportKindInfo(ReportKind kind);

// What `skyledger report KIND [options]` asks for. Settings not given keep
// the values of the defaults file (or the built-in ones).
struct BatchRequest {
    ReportKind kind = ReportKind::sidereal;
    // As the screens read them: a Julian date or yymmdd.hhmmss, days or
    // ddd.hhmmss; the screen converts them in its own order. A start given
    // as an ISO 8601 date is held as its Julian date.
    std::optional<double> startDate;
    std::optional<double> interval;
    // --step: days between lines, negative to go back in time. With a step
    // the start is converted first, so the step is never read as ddd.hhmmss.
    std::optional<double> stepDays;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<std::int16_t> lineCount;
    std::optional<std::int16_t> timeZone;
    // --zone when it is not whole hours: a fractional offset or a zone of
    // the time zone database, for the rise/set and twilight tables.
    std::optional<ClockZone> zone;
    std::optional<std::string> object;
    std::optional<std::string> catalog;
    std::optional<std::string> defaultsFile;
    // The edition: the almanac of this year instead of 1995.
    std::optional<std::int16_t> year;
    bool crlf = false;
    bool cp437 = false;
    bool help = false;
    ReportFormat format = ReportFormat::text;
};

// What the whole command line asks for. The interactive program takes
// `year` and `cp437` of the request; a report takes all of it.
enum class ProgramMode { interactive, report, help, version };

struct CommandLine {
    ProgramMode mode = ProgramMode::interactive;
    BatchRequest request;
};

// Longest catalog file name the Change Catalog screen takes.
inline constexpr std::size_t kCatalogNameWidth = 16;

// Reads the arguments after the program name: `report KIND [options]`,
// the interactive program's options, --help or --version. Options come in
// any order, as "--name value" or "--name=value"; "--" ends the options.
// Gives an empty text, or the usage error as one line that names what was
// wrong (an unknown option with the nearest valid one).
std::string parseCommandLine(std::span<const std::string> args, CommandLine& line);

// The same for the arguments after the word "report"; `request.help` is set
// when help was asked for.
std::string parseReportArguments(std::span<const std::string> args, BatchRequest& request);

// The settings of a report: those of `settings` (the defaults file or the
// built-in values) with each value the request gives put over them. `dates`
// is the run's date entry state (for the two-digit years of a packed start).
void applyRequest(const BatchRequest& request, DateEntry dates, SessionSettings& settings);

// The text of --help: the command forms, each report kind and each option,
// one line each.
std::string batchHelpText();
// The program's version, with the version text of the title panel.
std::string batchVersionText();

}  // namespace skyledger
