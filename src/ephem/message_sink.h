#pragma once
#include <string_view>

#include "terminal/typed_text.h"

namespace skyledger {

// Where the core tells the user about a refused date or a bad catalog record.
// The line is a whole record: its first character is the carriage-control
// column (normally a blank). The console implements this; tests collect lines.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void message(std::string_view record) = 0;
    // A message that holds a text as the user typed it (a catalog file
    // name) at `typed`: a console shows those bytes as typed. Sinks that show
    // nothing differently take it as a plain message.
    virtual void typedMessage(std::string_view record, TypedSpan typed) {
        static_cast<void>(typed);
        message(record);
    }
};

}  // namespace skyledger
