#pragma once
#include <string_view>

namespace skyledger {

// Where the core tells the user about a refused date or a bad catalog record.
// The line is a whole record: its first character is the carriage-control
// column (normally a blank). The console implements this; tests collect lines.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void message(std::string_view record) = 0;
};

}  // namespace skyledger
