/*
 * Measures and cuts text by characters rather than bytes. Counting, cutting and column width all
 * take the size of a character from characterBytes, so they agree on where each one ends. A
 * malformed UTF-8 byte counts as one character one column wide, so no input is rejected and the
 * loops always advance.
 */
#include "terminal/typed_text.h"

namespace skyledger {

namespace {

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Bytes a UTF-8 lead byte announces, or 1 for a byte that leads nothing.
std::size_t announcedBytes(unsigned char lead) {
    // C0, C1 and bytes above F4 are left out because no valid UTF-8 sequence starts with them.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

char32_t codePointAt(std::string_view text, std::size_t at, std::size_t bytes) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (bytes == 1) return lead;
    // The mask keeps the payload bits of the lead byte: 1F, 0F or 07 for 2, 3 or 4 bytes. E6 97 A5
    // gives 6, then 197, then 65E5 (hex), a wide character.
    char32_t cp = lead & (0x7F >> bytes);
    for (std::size_t i = 1; i < bytes; ++i) cp = (cp << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return cp;
}

bool isWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF && cp != 0x303F) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1F64F) ||
           (cp >= 0x1F900 && cp <= 0x1F9FF) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

}  // namespace

std::size_t characterBytes(std::string_view text, std::size_t at, TypedEncoding encoding) {
    if (at >= text.size()) return 0;
    if (encoding == TypedEncoding::cp437) return 1;
    const std::size_t bytes = announcedBytes(static_cast<unsigned char>(text[at]));
    // A sequence cut off by the end of the text must not be read past it.
    if (at + bytes > text.size()) return 1;
    for (std::size_t i = 1; i < bytes; ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[at + i]))) return 1;
    }
    return bytes;
}

std::size_t characterCount(std::string_view text, TypedEncoding encoding) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += characterBytes(text, at, encoding)) ++count;
    return count;
}

std::string_view firstCharacters(std::string_view text, std::size_t count, TypedEncoding encoding) {
    std::size_t at = 0;
    for (std::size_t n = 0; n < count && at < text.size(); ++n) at += characterBytes(text, at, encoding);
    return text.substr(0, at);
}

int characterColumns(std::string_view text, std::size_t at, TypedEncoding encoding) {
    const std::size_t bytes = characterBytes(text, at, encoding);
    // Code page 437 characters stop here, as do positions past the end, where the size is 0.
    if (bytes <= 1) return 1;
    return isWide(codePointAt(text, at, bytes)) ? 2 : 1;
}

}  // namespace skyledger
