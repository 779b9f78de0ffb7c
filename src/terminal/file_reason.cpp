/*
 * Words the reasons a file did not open and makes control characters in names visible, with one
 * shared test for what counts as a control character.
 */
#include "terminal/file_reason.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace skyledger {

namespace {

constexpr unsigned char kDelete = 0x7F;
constexpr unsigned char kFirstPrintable = 0x20;
// Caret form: the control character with bit 6 flipped (NUL ^@, ESC ^[, DEL ^?).
constexpr unsigned char kCaretBit = 0x40;

bool isControl(unsigned char c) { return c < kFirstPrintable || c == kDelete; }

}  // namespace

std::string openFailureReason(const std::string& path, int error) {
    if (error == ELOOP) return "it is a loop of symbolic links";
    struct stat link {};
    // lstat looks at the link itself; stat would follow it and fail with ENOENT again.
    if (error == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        return "it is a symbolic link to a missing file";
    }
    return std::strerror(error);
}

bool holdsControlCharacter(std::string_view name) {
    for (const char c : name) {
        // Where char is signed, a byte such as 0xC3 is negative and would pass as below 0x20
        // without the cast.
        if (isControl(static_cast<unsigned char>(c))) return true;
    }
    return false;
}

std::string visibleName(std::string_view name) {
    std::string shown;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (isControl(byte)) {
            shown += '^';
            // A tab gives 0x09 ^ 0x40 = 0x49, 'I'; DEL gives 0x7F ^ 0x40 = 0x3F, '?'.
            shown += static_cast<char>(byte ^ kCaretBit);
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace skyledger
