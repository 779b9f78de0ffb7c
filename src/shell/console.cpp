/*
 * Turns free-form and core messages into records and passes each to the console's own write,
 * keeping typed text apart from program text.
 */
#include "shell/console.h"

#include <string>

namespace skyledger {

void Console::writeMessage(std::string_view text) {
    std::string record = " ";
    record += text;
    write(Record(record));
}

void Console::writeMessage(std::initializer_list<MessagePart> texts) {
    constexpr std::size_t kLastColumn = 80;
    Record record(" ");
    std::size_t columns = 1;  // a typed letter of several bytes takes one
    for (const MessagePart& part : texts) {
        const std::size_t width = part.typed ? characterCount(part.text, typedEncoding()) : part.text.size();
        // Column 1 already counts, so 70 columns used and a text of 11 start a new record. The
        // test for more than one column avoids an empty record before an overlong text.
        if (columns > 1 && columns + width > kLastColumn) {
            write(record);
            record = Record(" ");
            columns = 1;
        }
        if (part.typed) {
            record.typed(part.text);
        } else {
            record.text(part.text);
        }
        columns += width;
    }
    write(record);
}

void Console::message(std::string_view record) { write(Record(record)); }

void Console::typedMessage(std::string_view record, TypedSpan typed) {
    // With no typed part inside the record it is all program text, and substr would throw on an
    // offset past the end.
    if (typed.offset >= record.size()) {
        message(record);
        return;
    }
    Record line(record.substr(0, typed.offset));
    line.typed(record.substr(typed.offset, typed.length));
    if (typed.offset + typed.length < record.size()) line.text(record.substr(typed.offset + typed.length));
    write(line);
}

}  // namespace skyledger
