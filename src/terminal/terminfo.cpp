#include "terminal/terminfo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace skyledger {

namespace {

constexpr int kLegacyMagic = 0432;
constexpr int kWideMagic = 01036;  // numbers stored in 32 bits
// Compiled entries are a few kilobytes; their offsets are 16-bit.
constexpr off_t kMaxEntryBytes = 1 << 16;

// The whole of `path` when it is a regular file of at most kMaxEntryBytes;
// empty otherwise. A named pipe is not waited on (it is opened without
// blocking and then refused) and a device is never read.
std::string readEntryFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return {};
    std::string data;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 && info.st_size < kMaxEntryBytes) {
        data.resize(static_cast<std::size_t>(info.st_size));
        std::size_t got = 0;
        while (got < data.size()) {
            const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        data.resize(got);  // a file cut short while read keeps what it held
    }
    ::close(fd);
    return data;
}

int readShort(std::string_view data, std::size_t at) {
    const auto lo = static_cast<unsigned char>(data[at]);
    const auto hi = static_cast<unsigned char>(data[at + 1]);
    const int value = lo | (hi << 8);
    return value >= 0x8000 ? value - 0x10000 : value;
}

// Index of the string capability key_fN in the compiled entry.
int functionKeyCapability(int n) {
    if (n == 0) return 65;
    if (n == 1) return 66;
    if (n == 10) return 67;
    if (n >= 2 && n <= 9) return 66 + n;  // key_f2 = 68 ... key_f9 = 75
    return 216 + (n - 11);                // key_f11 = 216 ... key_f63 = 268
}

}  // namespace

std::map<std::string, KeyEvent> parseTerminfoKeys(std::string_view data) {
    std::map<std::string, KeyEvent> keys;
    if (data.size() < 12) return keys;
    const int magic = readShort(data, 0);
    if (magic != kLegacyMagic && magic != kWideMagic) return keys;
    const int nameSize = readShort(data, 2);
    const int boolCount = readShort(data, 4);
    const int numCount = readShort(data, 6);
    const int strCount = readShort(data, 8);
    const int tableSize = readShort(data, 10);
    if (nameSize < 0 || boolCount < 0 || numCount < 0 || strCount < 0 || tableSize < 0) return keys;
    std::size_t at = 12 + static_cast<std::size_t>(nameSize) + static_cast<std::size_t>(boolCount);
    if (at % 2 != 0) ++at;
    at += static_cast<std::size_t>(numCount) * (magic == kWideMagic ? 4 : 2);
    const std::size_t offsets = at;
    const std::size_t table = offsets + 2 * static_cast<std::size_t>(strCount);
    if (table + static_cast<std::size_t>(tableSize) > data.size()) return keys;
    const std::string_view strings = data.substr(table, static_cast<std::size_t>(tableSize));

    auto capability = [&](int index) -> std::string {
        if (index >= strCount) return {};
        const int offset = readShort(data, offsets + 2 * static_cast<std::size_t>(index));
        if (offset < 0 || static_cast<std::size_t>(offset) >= strings.size()) return {};
        const auto end = strings.find('\0', static_cast<std::size_t>(offset));
        if (end == std::string_view::npos) return {};
        return std::string(strings.substr(static_cast<std::size_t>(offset), end - static_cast<std::size_t>(offset)));
    };
    // kf1-kf10 plain, kf13-kf22 Shift, kf25-kf34 Ctrl, kf49-kf58 Alt.
    const struct {
        int firstKey;
        std::int16_t firstScan;
    } groups[] = {{1, scan::kF1}, {13, scan::kShiftF1}, {25, scan::kCtrlF1}, {49, scan::kAltF1}};
    for (const auto& group : groups) {
        for (int i = 0; i < 10; ++i) {
            const std::string seq = capability(functionKeyCapability(group.firstKey + i));
            // Only escape sequences: a key that sends a plain character is
            // that character.
            if (seq.size() < 2 || seq[0] != '\x1b') continue;
            keys.emplace(seq, KeyEvent{0, static_cast<std::int16_t>(group.firstScan + i)});
        }
    }
    return keys;
}

std::string findTerminfoEntry(std::string_view name) {
    if (name.empty() || name.find('/') != std::string_view::npos || name[0] == '.') return {};
    std::vector<std::string> dirs;
    if (const char* t = std::getenv("TERMINFO"); t != nullptr && *t != '\0') dirs.emplace_back(t);
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        dirs.push_back(std::string(home) + "/.terminfo");
    }
    if (const char* list = std::getenv("TERMINFO_DIRS"); list != nullptr) {
        std::stringstream parts(list);
        std::string dir;
        while (std::getline(parts, dir, ':')) {
            if (!dir.empty()) dirs.push_back(dir);
        }
    }
    for (const char* d : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) dirs.emplace_back(d);

    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(name[0]));
    for (const auto& dir : dirs) {
        for (const std::string& sub : {std::string(1, name[0]), std::string(hex)}) {
            std::string data = readEntryFile(dir + "/" + sub + "/" + std::string(name));
            if (!data.empty()) return data;
        }
    }
    return {};
}

}  // namespace skyledger
