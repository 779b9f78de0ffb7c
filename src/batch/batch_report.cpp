#include "batch/batch_report.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <ostream>
#include <span>

#include "batch/batch_console.h"
#include "batch/batch_options.h"
#include "catalog/change_catalog_screen.h"
#include "reports/configuration/screen.h"
#include "reports/navigation/screen.h"
#include "reports/physical/screen.h"
#include "reports/positions/screen.h"
#include "reports/riseset/screen.h"
#include "reports/sidereal/screen.h"
#include "shell/program_state.h"
#include "terminal/key_event.h"

namespace skyledger {

namespace {

constexpr int kUsageError = 2;
constexpr int kNoResult = 1;

// How one kind is asked of its screen: the answers in the order the screen
// asks its questions (a key of a sub-menu, the object, a typed choice, a key
// after the table).
struct ScreenScript {
    void (*screen)(ProgramState&) = nullptr;
    std::int16_t menuKey = 0;
    std::string_view fixedObject;
    std::string_view choice;
    std::int16_t closingKey = 0;
};

ScreenScript scriptOf(ReportKind kind) {
    switch (kind) {
        case ReportKind::apparent: return {runPositionsScreen, scan::kF1, {}, {}, 0};
        case ReportKind::astrometric: return {runPositionsScreen, scan::kF2, {}, {}, 0};
        case ReportKind::heliocentric: return {runPositionsScreen, scan::kF3, {}, {}, 0};
        case ReportKind::barycentric: return {runPositionsScreen, scan::kF4, {}, {}, 0};
        case ReportKind::physicalIllumination: return {runPhysicalScreen, 0, {}, "I", 0};
        case ReportKind::physicalRotation: return {runPhysicalScreen, 0, {}, "R", 0};
        case ReportKind::sidereal: return {runSiderealScreen, 0, {}, {}, 0};
        // The twilight question comes only for the Sun; F2 declines it.
        case ReportKind::riseSet: return {runRiseSetScreen, 0, {}, {}, scan::kF2};
        case ReportKind::twilight: return {runRiseSetScreen, 0, "SUN", {}, scan::kF1};
        case ReportKind::navigation: return {runNavigationScreen, 0, {}, {}, 0};
        case ReportKind::configuration: return {runConfigurationScreen, 0, {}, {}, 0};
        case ReportKind::catalogList: return {};
    }
    return {};
}

enum class SettingsOutcome {
    asAsked,   // the named defaults file, ./QK.DFT, or no ./QK.DFT at all
    builtIn,   // ./QK.DFT did not read: the start-up notice, built-in values
    unusable,  // the named defaults file did not read: no report
};

// The settings: the named defaults file, else ./QK.DFT as at start-up, then
// the options.
SettingsOutcome prepareSettings(const BatchRequest& request, BatchConsole& console, SessionSettings& settings) {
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
    } else {
        console.setPhase(BatchConsole::Phase::setup);  // its two lines become notes
        // The interactive program goes on with the built-in values, and so
        // does the report; but they are not the values the folder asks for.
        if (loadDefaults(console, settings) != 0) outcome = SettingsOutcome::builtIn;
    }
    if (request.startDate) settings.startDate = *request.startDate;
    if (request.interval) settings.interval = *request.interval;
    if (request.latitude) settings.latitude = *request.latitude;
    if (request.longitude) settings.longitude = *request.longitude;
    if (request.lineCount) settings.lineCount = *request.lineCount;
    if (request.timeZone) settings.timeZone = *request.timeZone;
    return outcome;
}

// The line of a catalog error: the one framed by asterisk rules.
std::string catalogError(const std::vector<std::string>& messages) {
    bool framed = false;
    for (const std::string& message : messages) {
        const std::string text = trimmedRecordText(message);
        if (!text.empty() && text.find_first_not_of('*') == std::string::npos) {
            framed = true;
        } else if (framed && !text.empty()) {
            return text;
        }
    }
    return "the catalog could not be loaded";
}

std::string refusalText(const std::string& note) {
    return note.empty() ? "the screen did not take the answers given" : note;
}

// The Change Catalog screen with the file of --catalog; for the listing its
// records are what the report is. Gives 0, or 1 after a partial load (the
// run goes on), or -1 when the catalog did not load.
int loadCatalogOption(ProgramState& state, BatchConsole& console, const std::string& catalog, bool listing) {
    console.setPhase(BatchConsole::Phase::catalog);
    console.answerLine(catalog);
    console.answerLine(listing ? "Y" : "N");
    if (listing) console.echoAfterAnswers(&state.output);
    std::int16_t status = 0;
    try {
        runChangeCatalogScreen(state, status);
    } catch (const BatchRefusal& refusal) {
        console.error(refusalText(refusal.text()));
        return -1;
    }
    console.echoAfterAnswers(nullptr);
    if (status == 0) return 0;
    console.error(catalogError(console.collectedMessages()));
    return status == 8 ? 1 : -1;  // 8: the entries before the bad one are loaded
}

int runReport(const BatchRequest& request, int outFd, std::ostream& err) {
    const ReportKindInfo& info = reportKindInfo(request.kind);
    BatchConsole console(err, "skyledger report " + std::string(info.name) + ": ");
    ProgramState state(console, editionOfYear(request.year.value_or(kDefaultEditionYear)));
    const SettingsOutcome settings = prepareSettings(request, console, state.settings);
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
    console.watchOutput(&state.output);

    int status = settings == SettingsOutcome::builtIn ? kNoResult : 0;
    const bool listing = request.kind == ReportKind::catalogList;
    if (request.catalog) {
        const int loaded = loadCatalogOption(state, console, *request.catalog, listing);
        if (loaded < 0) return kNoResult;
        if (loaded != 0) status = loaded;
    }
    if (listing) {
        if (!console.lastEchoError().empty()) {
            console.error("writing to standard output failed: " + console.lastEchoError());
            return kNoResult;
        }
        return status;
    }

    const ScreenScript script = scriptOf(request.kind);
    console.setPhase(BatchConsole::Phase::report);
    if (script.menuKey != 0) console.answerKey(script.menuKey);
    if (request.object) console.answerLine(*request.object);
    if (!script.fixedObject.empty()) console.answerLine(script.fixedObject);
    if (!script.choice.empty()) console.answerLine(script.choice);
    if (script.closingKey != 0) console.answerKey(script.closingKey);

    const std::size_t filedBefore = state.output.recordsWritten();
    try {
        script.screen(state);
    } catch (const BatchRefusal& refusal) {
        console.error(refusalText(refusal.text()));
        return kNoResult;
    }
    if (!state.run.outputOpen) {
        console.error("writing to standard output failed; the report is incomplete");
        return kNoResult;
    }
    // A screen that leaves on a message of its own (a refused "ALL", a
    // transit search that did not converge) has not given its whole table.
    const std::string note = console.unfiledNote();
    if (!note.empty() || state.output.recordsWritten() == filedBefore) {
        console.error(refusalText(note));
        return kNoResult;
    }
    if (console.coreErrorSeen()) status = kNoResult;
    return status;
}

void writeAll(std::ostream& out, const std::string& text) { out << text << std::flush; }

}  // namespace

bool isBatchCommandLine(const std::vector<std::string>& args) {
    if (args.empty()) return false;
    const std::string& first = args[0];
    return first == "report" || first == "--help" || first == "-h" || first == "--version";
}

int runBatchCommandLine(const std::vector<std::string>& args, int outFd, std::ostream& out, std::ostream& err) {
    if (args.empty()) return kUsageError;
    if (args[0] == "--help" || args[0] == "-h") {
        writeAll(out, batchHelpText());
        return 0;
    }
    if (args[0] == "--version") {
        writeAll(out, batchVersionText());
        return 0;
    }
    BatchRequest request;
    const std::string usage = parseReportArguments(std::span(args).subspan(1), request);
    if (!usage.empty()) {
        err << "skyledger report: " << usage << '\n' << std::flush;
        return kUsageError;
    }
    if (request.help) {
        writeAll(out, batchHelpText());
        return 0;
    }
    return runReport(request, outFd, err);
}

}  // namespace skyledger
