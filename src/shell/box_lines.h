#pragma once
#include <initializer_list>
#include <string>

namespace skyledger {

// Code page 437 line characters of the program's boxes.
namespace cp437 {
inline constexpr char kDoubleDownRight = '\xC9';      // ╔
inline constexpr char kDoubleHorizontal = '\xCD';     // ═
inline constexpr char kDoubleDownLeft = '\xBB';       // ╗
inline constexpr char kDoubleVertical = '\xBA';       // ║
inline constexpr char kDoubleUpRight = '\xC8';        // ╚
inline constexpr char kDoubleUpLeft = '\xBC';         // ╝
inline constexpr char kDoubleTeeDown = '\xCB';        // ╦
inline constexpr char kDoubleTeeUp = '\xCA';          // ╩
inline constexpr char kSingleHorizontal = '\xC4';     // ─
inline constexpr char kSingleVertical = '\xB3';       // │
inline constexpr char kSingleCross = '\xC5';          // ┼
inline constexpr char kTeeRightSingle = '\xC7';       // ╟
inline constexpr char kTeeLeftSingle = '\xB6';        // ╢
inline constexpr char kDoubleCrossSingle = '\xD7';    // ╫
inline constexpr char kDoubleTeeDownSingle = '\xD1';  // ╤
inline constexpr char kDoubleTeeUpSingle = '\xCF';    // ╧
inline constexpr char kPlusMinus = '\xF1';            // ±
inline constexpr char kDegree = '\xF8';               // °
}  // namespace cp437

// A horizontal rule of a box: `left`, then runs of `fill` of the given
// lengths separated by the given joints in turn, then `right`.
inline std::string boxRule(char left, char fill, std::initializer_list<int> runs, std::initializer_list<char> joints,
                           char right) {
    std::string line(1, left);
    auto joint = joints.begin();
    bool first = true;
    for (int run : runs) {
        if (!first && joint != joints.end()) line += *joint++;
        first = false;
        line.append(static_cast<std::size_t>(run), fill);
    }
    line += right;
    return line;
}

}  // namespace skyledger
