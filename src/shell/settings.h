#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace skyledger {

class Console;

// The six initial values every report screen uses. Dates and intervals are
// kept exactly as typed and converted at each use.
struct SessionSettings {
    double startDate = 950101.0;  // Julian date or yymmdd.hhmmss
    double latitude = 40.0;       // degrees, north positive
    double longitude = -90.0;     // degrees, east positive
    double interval = 1.0;        // days, or ddd.hhmmss
    std::int16_t lineCount = 5;
    std::int16_t timeZone = -6;  // zone time minus UT, hours
};

// The built-in start date of the almanac of a year: 0h on January 1, as
// yymmdd (950101.0 for 1995). For 2000 that would be 101.0, which reads as
// a day count, so that year's is its Julian date.
double builtInStartDate(int year);

// The block of run state that travels with the settings. The accuracy mode
// of the core lives in ReductionContext::precisionLevel.
struct RunState {
    bool outputOpen = false;  // set exactly while the output file is open
};

// The defaults file read once at start-up from the working directory.
inline constexpr std::string_view kDefaultsFileName = "QK.DFT";

// Reads the six values of a defaults file text with its fixed columns.
// Gives 0 and fills `settings` on success; on any failure gives a non-zero
// status and leaves `settings` untouched (no value is used partly).
std::int16_t parseDefaults(std::string_view fileText, SessionSettings& settings);

// Reads the whole text of a defaults file. Gives an empty text, or why it
// could not be read ("No such file or directory", "Permission denied", a
// symbolic link to a missing file). Anything but a regular file of that
// name (a named pipe, a device, a folder) is "not a regular file": opening
// it does not wait for a writer, and it is not read.
std::string readDefaultsFile(const std::string& name, std::string& text);

// The two lines that say a QK.DFT in the working directory did not read.
inline constexpr std::array<std::string_view, 2> kUnreadableDefaultsNotice = {"Error reading file QK.DFT!!!",
                                                                              "Built in default values will be used."};

// Start-up without a console: when "QK.DFT" exists in the working directory,
// replaces the settings with its values. Gives 0 (read, or no such file), or
// 1 when it is there but cannot be read (the settings keep their values).
std::int16_t readStartupDefaults(SessionSettings& settings);

// Start-up: when "QK.DFT" exists in the working directory, replaces the
// settings with its values; a file that cannot be read (a symbolic link to a
// missing file among them) leaves the built-in values and writes "Error
// reading file QK.DFT!!!" and "Built in default values will be used.". A
// missing file is silent. Gives 0, or 1 when those two lines were written.
std::int16_t loadDefaults(Console& console, SessionSettings& settings);

}  // namespace skyledger
