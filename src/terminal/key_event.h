#pragma once
#include <cstdint>

namespace skyledger {

// One key press as the menus see it: a character code (0 for function keys)
// and a keyboard scan code. F1 to F10 are 0x3B to 0x44, Alt-F1 is 0x68;
// everything else carries codes that the menus ignore.
struct KeyEvent {
    std::int16_t character = 0;
    std::int16_t scan = 0;
};

namespace scan {
inline constexpr std::int16_t kF1 = 0x3B;
inline constexpr std::int16_t kF2 = 0x3C;
inline constexpr std::int16_t kF3 = 0x3D;
inline constexpr std::int16_t kF4 = 0x3E;
inline constexpr std::int16_t kF5 = 0x3F;
inline constexpr std::int16_t kF6 = 0x40;
inline constexpr std::int16_t kF7 = 0x41;
inline constexpr std::int16_t kF8 = 0x42;
inline constexpr std::int16_t kF9 = 0x43;
inline constexpr std::int16_t kF10 = 0x44;
inline constexpr std::int16_t kShiftF1 = 0x54;  // Shift-F1..F10: 0x54..0x5D
inline constexpr std::int16_t kCtrlF1 = 0x5E;   // Ctrl-F1..F10:  0x5E..0x67
inline constexpr std::int16_t kAltF1 = 0x68;    // Alt-F1..F10:   0x68..0x71
inline constexpr std::int16_t kF11 = 0x85;
inline constexpr std::int16_t kF12 = 0x86;
inline constexpr std::int16_t kEscape = 0x01;
inline constexpr std::int16_t kEnter = 0x1C;
inline constexpr std::int16_t kOther = 0x00;  // any sequence we do not name

// Scan code of function key n (1 to 10).
constexpr std::int16_t function(int n) { return static_cast<std::int16_t>(kF1 + n - 1); }
}  // namespace scan

}  // namespace skyledger
