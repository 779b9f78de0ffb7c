#pragma once
#include <map>
#include <string>
#include <string_view>

#include "terminal/key_event.h"

namespace skyledger {

// The function-key sequences (F1-F10 plain, with Shift, Ctrl and Alt) that a
// compiled terminfo entry names, keyed by sequence. An entry that cannot be
// parsed gives an empty map.
std::map<std::string, KeyEvent> parseTerminfoKeys(std::string_view compiled);

// The compiled entry of terminal `name` from the usual places ($TERMINFO,
// ~/.terminfo, $TERMINFO_DIRS, /etc/terminfo, /lib/terminfo,
// /usr/share/terminfo); empty when none is found. Only a regular file of
// less than 64 KiB counts: a named pipe, a device or an oversized file in
// one place is passed over for the next.
std::string findTerminfoEntry(std::string_view name);

}  // namespace skyledger
