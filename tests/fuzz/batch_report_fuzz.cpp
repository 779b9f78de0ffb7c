// `skyledger report` with fuzzed answers: a report kind, and any of the
// options with values in every form and from the edges of every field (1e308, -5e304, the span's
// ends, whole turns of longitude) or from the fuzzer's own bytes. Every
// report of options that read without a usage error (those are the options
// harness's business) must end with status 0 or 1, and what it writes must
// be file records: lines that begin with a blank, fit 80 columns and show no
// number that is not finite.
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_options.h"
#include "batch/batch_report.h"
#include "fuzz_support.h"

namespace {

using skyledger::fuzz::check;

const skyledger::fuzz::WorkFolder kWork("batch_report");

// Tables are kept short so that one input runs in milliseconds.
constexpr std::int16_t kMostLines = 8;

const std::vector<std::string> kReals = {
    "950101.0",
    "2449718.5",
    "951231.235959",
    "941215.0",
    "960119.0",
    "941214.0",
    "2450101.5",
    "1.0",
    "0.01",
    "-1",
    "-0.01",
    "0",
    "-0",
    "1e308",
    "-5e304",
    "-1e-320",
    "1.7976931348623157e308",
    "90",
    "-90",
    "89.99",
    "180",
    "-180",
    "540.5",
    "725",
    "-725",
    "1e15",
    "360",
    "0.003",
    "999",
    "1000",
    "2449718.5e0",
    "5.0",
};
const std::vector<std::string> kStarts = {
    "950101.0",         "2449718.5",  "951231.235959",  "941215.0",         "960119.0",
    "2449701.5",        "2450101.5",  "1995-03-21",     "1995-03-21T06:30", "1995-12-31T23:59:59",
    "1994-12-15T00:00", "1996-01-19", "2450000.999999",
};
const std::vector<std::string> kSteps = {"12h",    "1d",   "-1d",   "30m", "90s",    "1.5d",   "0d",
                                         "-0.01d", "999d", "1e-9s", "59m", "1e308d", "-5e304h"};
const std::vector<std::string> kObjects = {
    "SUN", "MOON", "MARS", "MERCURY", "EARTH",  "PLUTO", "SIRIUS", "DENEB", "POLARIS", "ALL",
    "1",   "57",   "200",  "420",     "S00005", "M 31",  "?",      "XYZ",   "alp cen",
};
const std::vector<std::string> kCatalogs = {"1",         "2",          "3",           "4",        "5",     "10",
                                            "STAR1.CAT", "RADIO1.CAT", "MESSIER.CAT", "NOPE.CAT", "QK.DFT"};
const std::vector<std::string> kDefaults = {"QK.DFT", "NOPE.DFT", "STAR1.CAT", "."};

std::string real(skyledger::fuzz::Choices& in) {
    if (in.flag()) return in.pick(kReals);
    const double x = in.real();
    if (!std::isfinite(x)) return "1e308";  // refused as typed: the options harness's case
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", x);
    return text;
}

// A number shown that is not finite: "nan" or "inf" standing as a word.
bool showsNonFinite(std::string_view text) {
    for (const std::string_view word : {"nan", "inf", "NaN", "Inf"}) {
        for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
            const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
            const bool before = at > 0 && letter(text[at - 1]);
            const bool after = at + word.size() < text.size() && letter(text[at + word.size()]);
            if (!before && !after) return true;
        }
    }
    return false;
}

// Lines of UTF-8 (or of code page 437 bytes, one column each).
void checkRecords(const std::string& report, bool cp437) {
    std::size_t start = 0;
    while (start < report.size()) {
        std::size_t end = report.find('\n', start);
        if (end == std::string::npos) end = report.size();
        std::string_view line(report.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) check(line.front() == ' ', "a report line that does not begin with a blank");
        std::size_t columns = 0;
        for (char c : line)
            if (cp437 || (static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
        check(columns <= 80, "a report line wider than 80 columns");
        start = end + 1;
    }
    check(!showsNonFinite(report), "a report shows a number that is not finite");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The shipped catalogs and defaults file, for --catalog and --defaults.
    const std::filesystem::path data = std::filesystem::path(SKYLEDGER_SOURCE_DIR) / "data";
    for (const auto& file : std::filesystem::directory_iterator(data)) {
        std::error_code ignored;
        std::filesystem::copy_file(file.path(), std::filesystem::path(kWork.path()) / file.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const skyledger::fuzz::WorkFolder::Inside inside(kWork);
    skyledger::fuzz::Choices in(data, size);
    const auto kinds = skyledger::reportKinds();
    const auto& kind = kinds[static_cast<std::size_t>(in.inRange(0, static_cast<long long>(kinds.size()) - 1))];

    std::vector<std::string> args = {"report", std::string(kind.name)};
    // Joined, so that a value that begins with a dash stays a value.
    auto option = [&](const char* name, const std::string& value) { args.push_back(std::string(name) + "=" + value); };
    if (in.flag()) option("--start", in.flag() ? in.pick(kStarts) : real(in));
    if (kind.takesStep && in.flag()) {
        option("--step", in.pick(kSteps));
    } else if (in.flag()) {
        option("--interval", real(in));
    }
    for (const char* name : {"--lat", "--lon"})
        if (in.flag()) option(name, real(in));
    option("--lines", std::to_string(in.inRange(-2, kMostLines)));
    if (in.flag()) option("--zone", std::to_string(in.inRange(-32768, 32767)));
    if (kind.takesObject) {
        std::string object = in.text(9);
        for (char& c : object)
            if (c == '\0') c = ' ';
        if (in.flag() || object.find_first_not_of(" \t") == std::string::npos) object = in.pick(kObjects);
        option("--object", object);
    }
    if (kind.kind == skyledger::ReportKind::catalogList || in.flag()) option("--catalog", in.pick(kCatalogs));
    if (in.flag()) option("--defaults", in.pick(kDefaults));
    if (in.flag()) option("--year", std::to_string(in.inRange(1960, 2059)));
    if (in.flag()) args.emplace_back("--crlf");
    const bool cp437 = in.flag();
    if (cp437) args.emplace_back("--cp437");

    skyledger::CommandLine line;
    if (!skyledger::parseCommandLine(args, line).empty() || line.request.help) return 0;

    const int outFd = ::memfd_create("report", MFD_CLOEXEC);
    if (outFd < 0) skyledger::fuzz::fail("no memory file for the report");
    std::ostringstream out;
    std::ostringstream err;
    // Catalogs are looked for in the working folder only.
    const int status = skyledger::runCommandLine(line, {std::string()}, outFd, out, err);
    std::string report;
    char buffer[8192];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(outFd, buffer, sizeof buffer, at);
        if (got <= 0) break;
        report.append(buffer, static_cast<std::size_t>(got));
        at += got;
    }
    ::close(outFd);

    check(status == 0 || status == 1, "a report of accepted options ended with a usage error");
    check(status != 0 || !report.empty(), "a report that succeeded wrote nothing");
    checkRecords(report, cp437);
    return 0;
}
