#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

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
    std::string_view name;     // as typed on the command line
    std::string_view summary;  // one line of --help
    bool takesObject;          // --object is required (and only then allowed)
};

std::span<const ReportKindInfo> reportKinds();
const ReportKindInfo& reportKindInfo(ReportKind kind);

// What `skyledger report KIND [options]` asks for. Settings not given keep
// the values of the defaults file (or the built-in ones).
struct BatchRequest {
    ReportKind kind = ReportKind::sidereal;
    // As typed: a Julian date or yymmdd.hhmmss, days or ddd.hhmmss; the
    // screen converts them in its own order.
    std::optional<double> startDate;
    std::optional<double> interval;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<std::int16_t> lineCount;
    std::optional<std::int16_t> timeZone;
    std::optional<std::string> object;
    std::optional<std::string> catalog;
    std::optional<std::string> defaultsFile;
    // The edition: the almanac of this year instead of 1995.
    std::optional<std::int16_t> year;
    bool crlf = false;
    bool cp437 = false;
    bool help = false;
};

// Longest answers the screens take: an object name, a catalog file name.
inline constexpr std::size_t kObjectNameWidth = 8;
inline constexpr std::size_t kCatalogNameWidth = 16;

// Reads the arguments after the word "report": the kind, then options as
// "--name value" or "--name=value". Gives an empty text, or the usage error
// as one line. Numbers follow the free-form rules of the typed answers.
std::string parseReportArguments(std::span<const std::string> args, BatchRequest& request);

// Reads the value of --year: a year that has an edition, written as its
// four digits. Gives an empty text, or the usage error naming the range.
std::string readEditionYear(std::string_view text, std::int16_t& year);

// The text of --help: the command forms, each report kind and each option,
// one line each.
std::string batchHelpText();
std::string batchVersionText();

}  // namespace skyledger
