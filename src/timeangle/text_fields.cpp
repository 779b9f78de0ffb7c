/*
 * Pads, cuts, trims and quotes text byte by byte. fixedText cuts before it pads, which makes its
 * result exactly `width` bytes. The trimming functions return views into the caller's characters,
 * which must outlive them.
 */
#include "timeangle/text_fields.h"

namespace skyledger {

std::string padded(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) out.resize(width, ' ');
    return out;
}

std::string fixedText(std::string_view text, std::size_t width) { return padded(text.substr(0, width), width); }

std::string_view trimmed(std::string_view text, std::string_view blanks) {
    const std::size_t first = text.find_first_not_of(blanks);
    // Text of blanks alone ends here, since substr(npos) would throw.
    if (first == std::string_view::npos) return {};
    return withoutTrailingBlanks(text.substr(first), blanks);
}

std::string_view withoutTrailingBlanks(std::string_view text, std::string_view blanks) {
    const std::size_t last = text.find_last_not_of(blanks);
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string csvQuoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace skyledger
