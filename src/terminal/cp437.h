#pragma once
#include <string>
#include <string_view>

namespace skyledger {

// Records are built in code page 437 (box lines, the degree sign 0xF8, "±"
// 0xF1); terminals and files today expect UTF-8. Bytes below 0x7F are ASCII
// and control characters and pass through unchanged.
char32_t cp437ToUnicode(unsigned char byte);
std::string cp437ToUtf8(std::string_view bytes);

}  // namespace skyledger
