#include "batch/batch_report.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_console.h"
#include "batch/batch_options.h"
#include "batch/table_formats.h"
#include "reports/change_catalog/screen.h"
#include "reports/configuration/table.h"
#include "reports/navigation/table.h"
#include "reports/physical/table.h"
#include "reports/positions/table.h"
#include "reports/riseset/table.h"
#include "reports/sidereal/table.h"
#include "shell/program_state.h"
#include "shell/report_io.h"

namespace skyledger {

namespace {

constexpr int kUsageError = 2;
constexpr int kNoResult = 1;

enum class SettingsOutcome {
    asAsked,   // the named defaults file, ./QK.DFT, or no ./QK.DFT at all
    builtIn,   // ./QK.DFT did not read: the start-up notice, built-in values
    unusable,  // the named defaults file did not read: no report
};

// The settings: the named defaults file, else ./QK.DFT as at start-up, then
// the options.
SettingsOutcome prepareSettings(const BatchRequest& request, BatchConsole& console, const DateEntry& dates,
                                SessionSettings& settings) {
    SettingsOutcome outcome = SettingsOutcome::asAsked;
    if (request.defaultsFile) {
        std::string text;
        if (const std::string why = readDefaultsFile(*request.defaultsFile, text); !why.empty()) {
            console.error("cannot read defaults file " + *request.defaultsFile + ": " + why);
            return SettingsOutcome::unusable;
        }
        if (parseDefaults(text, settings) != 0) {
            console.error("Error reading file " + *request.defaultsFile + "!!!");
            return SettingsOutcome::unusable;
        }
    } else if (readStartupDefaults(settings) != 0) {
        // The interactive program goes on with the built-in values, and so
        // does the report; but they are not the values the folder asks for.
        for (std::string_view line : kUnreadableDefaultsNotice) console.error(line);
        outcome = SettingsOutcome::builtIn;
    }
    applyRequest(request, dates, settings);
    return outcome;
}

// The messages of a catalog load, kept for the one that says what failed.
class CollectedMessages : public MessageSink {
public:
    void message(std::string_view record) override { lines_.emplace_back(record); }
    // The lines framed by asterisk rules, joined: the error and its reason.
    std::string framedError() const {
        std::string error;
        bool framed = false;
        for (const std::string& line : lines_) {
            const std::string text = trimmedRecordText(line);
            const bool rule = !text.empty() && text.find_first_not_of('*') == std::string::npos;
            if (rule && !error.empty()) return error;
            if (rule) {
                framed = true;
            } else if (framed && !text.empty()) {
                error += (error.empty() ? "" : "; ") + text;
            }
        }
        return error.empty() ? "the catalog could not be loaded" : error;
    }

private:
    std::vector<std::string> lines_;
};

// The load of --catalog as the Change Catalog screen makes it. Gives 0, or 1
// after a partial load (the run goes on), or -1 when no catalog was loaded.
int loadCatalogOption(ProgramState& state, BatchConsole& console, const std::string& catalog) {
    const CatalogChoice choice = chooseCatalog(fixedWidthAnswer(catalog, kCatalogAnswerWidth, TypedEncoding::utf8));
    CollectedMessages messages;
    std::int16_t status = kCatalogLoaded;
    loadCatalog(state.stars, messages, choice.fileName, choice.number, status);
    if (status == kCatalogLoaded) return 0;
    console.error(messages.framedError());
    return catalogLoadEnded(status) ? -1 : 1;
}

// The listing of the loaded catalog, the records the screen shows, on
// standard output. Gives false when it could not be written.
bool writeListing(ProgramState& state, BatchConsole& console, const std::string& catalog) {
    const CatalogChoice choice = chooseCatalog(fixedWidthAnswer(catalog, kCatalogAnswerWidth, TypedEncoding::utf8));
    std::string failure;
    writeCatalogListing(state.stars, choice.fileName, [&](const Record& record) {
        if (failure.empty()) failure = state.output.writeRecord(record.bytes());
    });
    if (failure.empty()) return true;
    console.error("writing to standard output failed: " + failure);
    return false;
}

// The --object answer, read as the object question reads a typed line.
// Gives false (after the error line) when its first characters are blank.
bool objectAnswer(const BatchRequest& request, BatchConsole& console, std::string& answer) {
    answer = fixedWidthAnswer(request.object.value_or(""), kObjectNameWidth, TypedEncoding::utf8);
    if (answer.find_first_not_of(' ') != std::string::npos) return true;
    console.error("option --object: the name is read from its first " + std::to_string(kObjectNameWidth) +
                  " characters, and they are blank");
    return false;
}

PositionTable positionTableOf(ReportKind kind) {
    switch (kind) {
        case ReportKind::astrometric: return PositionTable::Astrometric;
        case ReportKind::heliocentric: return PositionTable::Heliocentric;
        case ReportKind::barycentric: return PositionTable::Barycentric;
        default: return PositionTable::Apparent;
    }
}

// The object of the twilight report.
constexpr std::string_view kTwilightObject = "SUN";

// What a kind's table writer gave, or the refusal of its answers.
struct KindResult {
    std::string refusal;
    TableEnd end;
};

// What the catalog says while a lookup pages its file in (the end of a file
// shorter than its header) is a notice about the catalog: a name it found
// gives a table that is judged by its own lines. Held while it lives.
class LookupNotices {
public:
    explicit LookupNotices(BatchConsole& console) : console_(console) { console_.setNoticesOnly(true); }
    ~LookupNotices() { console_.setNoticesOnly(false); }
    LookupNotices(const LookupNotices&) = delete;
    LookupNotices& operator=(const LookupNotices&) = delete;

private:
    BatchConsole& console_;
};

// The lookup of a name and the refusal of its screen.
std::string_view lookUp(ProgramState& state, BatchConsole& console, std::string_view name,
                        std::string_view (*refusal)(ObjectId id), ObjectId& id, std::string& canonicalName) {
    const LookupNotices notices(console);
    return lookUpName(state, name, refusal, id, canonicalName);
}

// Takes the answers of the kind from the options (the lookup and the
// refusals of its screen), then writes its table: the text table, or with
// `data` its rows into that.
KindResult writeKindTable(ProgramState& state, BatchConsole& console, const BatchRequest& request,
                          const std::string& answer, DataTable* data) {
    switch (request.kind) {
        case ReportKind::apparent:
        case ReportKind::astrometric:
        case ReportKind::heliocentric:
        case ReportKind::barycentric: {
            PositionsAnswers answers;
            answers.table = positionTableOf(request.kind);
            std::string_view refusal =
                lookUp(state, console, answer, refuseUnknownName, answers.objectId, answers.canonicalName);
            if (refusal.empty()) refusal = positionRequestRefusal(answers.table, answers.objectId);
            if (!refusal.empty()) return {std::string(refusal), {}};
            return {{}, data != nullptr ? positionsData(state, answers, *data) : writePositionsTable(state, answers)};
        }
        case ReportKind::physicalIllumination:
        case ReportKind::physicalRotation: {
            PhysicalAnswers answers;
            answers.table = request.kind == ReportKind::physicalIllumination ? PhysicalTable::illumination
                                                                             : PhysicalTable::rotation;
            if (const std::string_view refusal =
                    lookUp(state, console, answer, physicalBodyRefusal, answers.body, answers.canonicalName);
                !refusal.empty()) {
                return {std::string(refusal), {}};
            }
            return {{}, data != nullptr ? physicalData(state, answers, *data) : writePhysicalTable(state, answers)};
        }
        case ReportKind::sidereal:
            return {{}, data != nullptr ? siderealData(state, *data) : writeSiderealTable(state)};
        case ReportKind::riseSet:
        case ReportKind::twilight: {
            const bool twilight = request.kind == ReportKind::twilight;
            RiseSetAnswers answers;
            answers.zone = request.zone.value_or(ClockZone::fixed(state.settings.timeZone));
            if (const std::string_view refusal = riseSetPlaceRefusal(state.settings, answers.zone); !refusal.empty()) {
                return {std::string(refusal), {}};
            }
            const std::string name =
                twilight ? fixedWidthAnswer(kTwilightObject, kObjectNameWidth, TypedEncoding::utf8) : answer;
            if (const std::string_view refusal =
                    lookUp(state, console, name, riseSetObjectRefusal, answers.objectId, answers.canonicalName);
                !refusal.empty()) {
                return {std::string(refusal), {}};
            }
            if (data != nullptr) return {{}, riseSetData(state, answers, twilight, *data)};
            RiseSetShown shown;
            const TableEnd end = writeRiseSetTable(state, answers, shown);
            if (twilight && end.complete && offersTwilight(answers)) writeTwilightTable(state, shown);
            return {{}, end};
        }
        case ReportKind::navigation: {
            NavigationAnswers answers;
            std::string_view refusal = observerLatitudeRefusal(state.settings.latitude);
            if (refusal.empty()) {
                const LookupNotices notices(console);
                refusal = takeNavigationAnswer(state, answer, answers);
            }
            if (!refusal.empty()) return {std::string(refusal), {}};
            return {{}, data != nullptr ? navigationData(state, answers, *data) : writeNavigationTable(state, answers)};
        }
        case ReportKind::configuration:
            return {{}, data != nullptr ? configurationData(state, *data) : writeConfigurationTable(state)};
        case ReportKind::catalogList: break;
    }
    return {};
}

// The rows of a table in the machine-readable format of the request, on
// standard output. Gives false when they could not be written.
bool writeData(ProgramState& state, BatchConsole& console, const BatchRequest& request, const DataTable& data,
               bool complete) {
    std::vector<std::string> lines;
    if (request.format == ReportFormat::json) {
        const std::vector<DataField> leading = {
            {"kind", DataValue::text(reportKindInfo(request.kind).name)},
            {"edition", DataValue::integer(state.edition.year)},
        };
        const std::string document = jsonDocument(leading, data, complete);
        for (std::size_t start = 0; start <= document.size();) {
            const std::size_t end = std::min(document.find('\n', start), document.size());
            lines.push_back(document.substr(start, end - start));
            start = end + 1;
        }
    } else {
        lines = delimitedLines(data, request.format == ReportFormat::csv ? ',' : '\t', request.cp437);
    }
    // The lines are bytes to write as they are: the texts are converted.
    state.output.setRawCp437(true);
    for (const std::string& line : lines) {
        if (const std::string failure = state.output.writeRecord(line); !failure.empty()) {
            console.error("writing to standard output failed: " + failure);
            return false;
        }
    }
    return true;
}

int runReport(const BatchRequest& request, const std::vector<std::string>& catalogFolders, int outFd,
              std::ostream& err) {
    const ReportKindInfo& info = reportKindInfo(request.kind);
    BatchConsole console(err, "skyledger: report " + std::string(info.name) + ": ");
    ProgramState state(console, editionOfYear(request.year.value_or(kDefaultEditionYear)));
    state.stars.folders = catalogFolders;
    const SettingsOutcome settings = prepareSettings(request, console, state.dates, state.settings);
    if (settings == SettingsOutcome::unusable) return kNoResult;

    const int fd = ::fcntl(outFd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
        console.error("standard output is not open");
        return kNoResult;
    }
    state.output.attach(fd, "standard output");
    state.output.setLineEnd(request.crlf ? "\r\n" : "\n");
    state.output.setRawCp437(request.cp437);
    state.run.outputOpen = true;

    int status = settings == SettingsOutcome::builtIn ? kNoResult : 0;
    if (request.catalog) {
        const int loaded = loadCatalogOption(state, console, *request.catalog);
        if (loaded < 0) return kNoResult;
        if (loaded != 0) status = loaded;
    }
    const bool machine = request.format != ReportFormat::text;
    DataTable data;
    if (request.kind == ReportKind::catalogList) {
        if (!machine) return writeListing(state, console, *request.catalog) ? status : kNoResult;
        const CatalogChoice choice =
            chooseCatalog(fixedWidthAnswer(*request.catalog, kCatalogAnswerWidth, TypedEncoding::utf8));
        catalogListingData(state.stars, choice.fileName, data);
        return writeData(state, console, request, data, true) ? status : kNoResult;
    }

    std::string answer;
    if (info.takesObject && !objectAnswer(request, console, answer)) return kNoResult;
    const KindResult result = writeKindTable(state, console, request, answer, machine ? &data : nullptr);
    if (!result.refusal.empty()) {
        console.error(result.refusal);
        return kNoResult;
    }
    if (machine && !writeData(state, console, request, data, result.end.complete && result.end.note.empty())) {
        return kNoResult;
    }
    if (!state.run.outputOpen) {
        console.error("writing to standard output failed; the report is incomplete");
        return kNoResult;
    }
    // A table that stopped on a message of its own (a transit search that
    // did not converge) has not given its whole table.
    if (!result.end.note.empty()) {
        console.error(result.end.note);
        return kNoResult;
    }
    if (!result.end.complete || console.coreErrorSeen()) status = kNoResult;
    return status;
}

void writeAll(std::ostream& out, const std::string& text) { out << text << std::flush; }

}  // namespace

bool isBatchCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    return !parseCommandLine(args, line).empty() || line.mode != ProgramMode::interactive;
}

int runCommandLine(const CommandLine& line, const std::vector<std::string>& catalogFolders, int outFd,
                   std::ostream& out, std::ostream& err) {
    switch (line.mode) {
        case ProgramMode::help: writeAll(out, batchHelpText()); return 0;
        case ProgramMode::version: writeAll(out, batchVersionText()); return 0;
        case ProgramMode::report: return runReport(line.request, catalogFolders, outFd, err);
        case ProgramMode::interactive: break;
    }
    err << "skyledger: the interactive program is not a report\n" << std::flush;
    return kUsageError;
}

}  // namespace skyledger
