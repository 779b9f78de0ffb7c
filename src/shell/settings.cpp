#include "shell/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "shell/console.h"
#include "shell/number_input.h"
#include "terminal/file_reason.h"
#include "timeangle/calendar.h"

namespace skyledger {

namespace {

// The text lines of a file, without their line ends (LF or CR LF). A last
// line without a line end still counts.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Columns first..last of a line (1-based); a short line reads as blanks.
std::string columns(std::string_view line, std::size_t first, std::size_t last) {
    std::string field(last - first + 1, ' ');
    for (std::size_t col = first; col <= last && col <= line.size(); ++col) field[col - first] = line[col - 1];
    return field;
}

}  // namespace

double builtInStartDate(int year) {
    constexpr double kJanuaryFirst = 101.0;  // mmdd
    const double packed = (year % 100) * 10000.0 + kJanuaryFirst;
    constexpr double kLargestDayCount = 999.0;
    return packed > kLargestDayCount ? packed : julianDayNumber(year, 1, 1);
}

std::string readDefaultsFile(const std::string& name, std::string& text) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return openFailureReason(name, errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return std::strerror(error);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return "not a regular file";
    }
    char buffer[4096];
    std::string failure;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
            // The values sit in the first six short lines; a huge file is
            // not a defaults file.
            if (text.size() > (1u << 20)) break;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failure = std::strerror(errno);
        break;
    }
    ::close(fd);
    return failure;
}

std::int16_t parseDefaults(std::string_view fileText, SessionSettings& settings) {
    const auto lines = splitLines(fileText);
    if (lines.size() < 6) return 1;
    SessionSettings read = settings;
    double* reals[4] = {&read.startDate, &read.latitude, &read.longitude, &read.interval};
    for (std::size_t i = 0; i < 4; ++i) {
        if (readFixedReal(columns(lines[i], 20, 32), 5, *reals[i]) != 0) return 1;
    }
    if (readFixedInteger(columns(lines[4], 24, 26), read.lineCount) != 0) return 1;
    if (readFixedInteger(columns(lines[5], 24, 26), read.timeZone) != 0) return 1;
    settings = read;
    return 0;
}

std::int16_t readStartupDefaults(SessionSettings& settings) {
    const std::string name(kDefaultsFileName);
    // Only a name that holds nothing at all is a missing file: a symbolic
    // link to a missing file, or a loop of links, is one that cannot be read.
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0 && errno == ENOENT) return 0;
    std::string text;
    if (readDefaultsFile(name, text).empty() && parseDefaults(text, settings) == 0) return 0;
    return 1;
}

std::int16_t loadDefaults(Console& console, SessionSettings& settings) {
    const std::int16_t status = readStartupDefaults(settings);
    if (status != 0) {
        for (std::string_view line : kUnreadableDefaultsNotice) console.writeMessage(line);
    }
    return status;
}

}  // namespace skyledger
