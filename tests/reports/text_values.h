#pragma once
// Reads the figures back out of the texts a report prints, so that tests can
// compare them with reference values given to fewer decimals.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace skyledger::testing {

// "  - 5 30 00.25" -> -5.5000694 (hours or degrees); "n40 00.0" style texts
// are not handled. Signs may stand apart from the digits.
inline double sexagesimalValue(std::string_view text) {
    double sign = 1.0;
    std::string digits;
    for (char c : text) {
        if (c == '-') sign = -1.0;
        else if (c == '+') sign = 1.0;
        else digits += c;
    }
    std::istringstream in(digits);
    double d = 0.0, m = 0.0, s = 0.0;
    in >> d >> m >> s;
    return sign * (d + m / 60.0 + s / 3600.0);
}

// The record columns first..last (1-based, inclusive) of a record.
inline std::string columns(const std::string& record, int first, int last) {
    if (static_cast<int>(record.size()) < first) return {};
    return record.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

// The lines of a report file, each without its CR LF. `complete` tells
// whether the file ends with a line end.
inline std::vector<std::string> fileLines(const std::filesystem::path& path, bool* complete = nullptr) {
    std::ifstream in(path, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    std::size_t begin = 0;
    for (std::size_t end; (end = content.find("\r\n", begin)) != std::string::npos; begin = end + 2) {
        lines.push_back(content.substr(begin, end - begin));
    }
    if (complete != nullptr) *complete = begin == content.size();
    return lines;
}

}  // namespace skyledger::testing
