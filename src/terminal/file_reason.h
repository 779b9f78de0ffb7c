#pragma once
#include <string>
#include <string_view>

namespace skyledger {

// Why a named file could not be opened, in words the user can act on. The
// system's own texts hide what a symbolic link is: one whose target is
// missing says "No such file or directory" (or "File exists" when asked to
// be created), a loop of links "Too many levels of symbolic links".
// `error` is the errno of the failed call on `path`.
std::string openFailureReason(const std::string& path, int error);

// Whether the name holds a control character (a byte below 32, or DEL): no
// typed file name means one, and a NUL would cut the name short.
bool holdsControlCharacter(std::string_view name);
inline constexpr std::string_view kControlCharacterInName = "the name holds a control character";

// The name as a message can show it: each control character in caret form
// (^@ for NUL, ^I for a tab, ^? for DEL).
std::string visibleName(std::string_view name);

}  // namespace skyledger
