// Arbitrary command lines for `skyledger report`: NUL-separated arguments.
// A request that is accepted must be whole (an object exactly where the kind
// takes one, finite numbers, a catalog name that fits), and writing it back
// as options must give the same request.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_options.h"
#include "batch/batch_report.h"
#include "ephem/edition.h"
#include "fuzz_support.h"

namespace {

using skyledger::BatchRequest;
using skyledger::fuzz::check;

// Seventeen significant digits bring a finite double back exactly, which the comparison with == in
// same() relies on.
std::string number(double x) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", x);
    return text;
}

// The request as options, "--name=value" and "--name value" in turn; a
// value that begins with a dash can only be given joined.
std::vector<std::string> asArguments(const BatchRequest& r) {
    std::vector<std::string> args = {std::string(skyledger::reportKindInfo(r.kind).name)};
    bool joined = false;
    auto add = [&](const char* name, const std::string& value) {
        // The form flips with each option given, even when a leading dash forces the joined one,
        // as in --lat=-33.5, so both spellings reach the parser.
        joined = !joined;
        if (joined || value.rfind('-', 0) == 0) {
            args.push_back(std::string(name) + "=" + value);
        } else {
            args.emplace_back(name);
            args.push_back(value);
        }
    };
    if (r.startDate) add("--start", number(*r.startDate));
    if (r.interval) add("--interval", number(*r.interval));
    if (r.stepDays) {
        char days[64];
        // Fixed notation fits the buffer because the step was already checked to be at most 999
        // days: sign, three digits, point, twenty decimals and the d make 26 characters. Twenty
        // decimals do not hold very small steps exactly.
        std::snprintf(days, sizeof days, "%.20fd", *r.stepDays);
        add("--step", days);
    }
    if (r.latitude) add("--lat", number(*r.latitude));
    if (r.longitude) add("--lon", number(*r.longitude));
    if (r.lineCount) add("--lines", std::to_string(*r.lineCount));
    if (r.timeZone) add("--zone", std::to_string(*r.timeZone));
    if (r.year) add("--year", std::to_string(*r.year));
    if (r.object) add("--object", *r.object);
    if (r.catalog) add("--catalog", *r.catalog);
    if (r.defaultsFile) add("--defaults", *r.defaultsFile);
    if (r.crlf) args.emplace_back("--crlf");
    if (r.cp437) args.emplace_back("--cp437");
    return args;
}

// Numbers must match exactly, but for the step only its presence is compared, since its decimal
// text may round. A NaN would never equal itself; the finiteness checks run before this.
bool same(const BatchRequest& a, const BatchRequest& b) {
    return a.kind == b.kind && a.startDate == b.startDate && a.interval == b.interval && a.latitude == b.latitude &&
           a.stepDays.has_value() == b.stepDays.has_value() && a.longitude == b.longitude &&
           a.lineCount == b.lineCount && a.timeZone == b.timeZone && a.object == b.object && a.catalog == b.catalog &&
           a.defaultsFile == b.defaultsFile && a.year == b.year && a.crlf == b.crlf && a.cp437 == b.cp437 &&
           a.help == b.help;
}

bool finiteIfGiven(const std::optional<double>& x) { return !x || std::isfinite(*x); }

}  // namespace

// Splits the input into arguments, parses them, checks what an accepted request promises, then
// writes it as options and parses again. A broken promise is reported through check; the return
// value is 0 in either case.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    for (std::size_t start = 0; start <= bytes.size() && args.size() < 40;) {
        // Without a further NUL, find gives npos and the minimum takes the rest of the input.
        // Start may equal the size, so empty input yields one empty argument and "a" followed by a
        // NUL yields "a" and an empty one.
        const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
        args.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
    }

    BatchRequest request;
    const std::string error = skyledger::parseReportArguments(args, request);
    // The word "report" is needed only to recognise the command line; the parser gets the
    // arguments without it. This must hold for refused arguments too, so it comes before the early
    // return.
    std::vector<std::string> command = {"report"};
    command.insert(command.end(), args.begin(), args.end());
    check(skyledger::isBatchCommandLine(command), "a report command line was not taken as one");
    // A refused request or one for help need not be whole, so nothing below applies to it.
    if (!error.empty() || request.help) return 0;

    const auto& info = skyledger::reportKindInfo(request.kind);
    // Equality covers both directions: an object that is missing and one that is not wanted.
    check(info.takesObject == request.object.has_value(), "an object given to a kind that takes none, or none given");
    check(!request.object || request.object->find_first_not_of(" \t") != std::string::npos, "a blank object");
    check(request.kind != skyledger::ReportKind::catalogList || request.catalog, "a catalog list without a catalog");
    check(!request.catalog || (!request.catalog->empty() && request.catalog->size() <= skyledger::kCatalogNameWidth),
          "a catalog name that does not fit");
    check(!request.year || skyledger::isEditionYear(*request.year), "a year without an almanac");
    // A NaN step fails the comparison with 999 and an infinite one exceeds it, which is why the
    // finiteness check below leaves the step out.
    check(!request.stepDays || (info.takesStep && !request.interval && std::fabs(*request.stepDays) <= 999.0),
          "a step where the kind takes none, beside an interval, or longer than 999 days");
    check(finiteIfGiven(request.startDate) && finiteIfGiven(request.interval) && finiteIfGiven(request.latitude) &&
              finiteIfGiven(request.longitude),
          "a number that is not finite");

    // Starts from a fresh request, so a field that asArguments left out shows up as a difference
    // and is not hidden by an old value.
    BatchRequest again;
    const std::string againError = skyledger::parseReportArguments(asArguments(request), again);
    check(againError.empty(), "the accepted request written as options was refused");
    check(same(request, again), "the accepted request written as options reads otherwise");
    return 0;
}
