// Arbitrary bytes as a defaults file: parsed from memory, and read from a
// QK.DFT in the working folder as at start-up. A failed read must leave every
// built-in value and say so in the two lines; a good one must give finite
// values, and the file must give what the text gives.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "shell/settings.h"
#include "support/scripted_console.h"

namespace {

const skyledger::fuzz::WorkFolder kWork("defaults");

using skyledger::SessionSettings;
using skyledger::fuzz::check;

bool same(const SessionSettings& a, const SessionSettings& b) {
    auto eq = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    return eq(a.startDate, b.startDate) && eq(a.latitude, b.latitude) && eq(a.longitude, b.longitude) &&
           eq(a.interval, b.interval) && a.lineCount == b.lineCount && a.timeZone == b.timeZone;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const skyledger::fuzz::WorkFolder::Inside inside(kWork);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SessionSettings builtIn;

    SessionSettings parsed;
    const std::int16_t status = skyledger::parseDefaults(text, parsed);
    check(status == 0 || status == 1, "a status other than 0 or 1");
    if (status != 0) {
        check(same(parsed, builtIn), "a refused defaults text changed a value");
    } else {
        check(std::isfinite(parsed.startDate) && std::isfinite(parsed.latitude) && std::isfinite(parsed.longitude) &&
                  std::isfinite(parsed.interval),
              "a defaults text gave a value that is not finite");
    }

    skyledger::fuzz::writeFile(std::string(skyledger::kDefaultsFileName).c_str(), text);
    skyledger::ScriptedConsole console;
    SessionSettings loaded;
    skyledger::loadDefaults(console, loaded);
    const std::string said = console.transcript();
    if (status == 0) {
        check(same(loaded, parsed), "QK.DFT did not give the values its text gives");
        check(said.empty(), "a good QK.DFT gave a message");
    } else {
        check(same(loaded, builtIn), "a bad QK.DFT changed a value");
        check(said.find("Error reading file QK.DFT!!!") != std::string::npos &&
                  said.find("Built in default values will be used.") != std::string::npos,
              "a bad QK.DFT was not reported");
    }
    return 0;
}
