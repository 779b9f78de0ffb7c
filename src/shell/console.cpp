#include "shell/console.h"

#include <string>

namespace skyledger {

void Console::writeMessage(std::string_view text) {
    std::string record = " ";
    record += text;
    write(Record(record));
}

void Console::writeMessage(std::initializer_list<std::string_view> texts) {
    constexpr std::size_t kLastColumn = 80;
    std::string record = " ";
    for (std::string_view text : texts) {
        if (record.size() > 1 && record.size() + text.size() > kLastColumn) {
            write(Record(record));
            record.assign(1, ' ');
        }
        record += text;
    }
    write(Record(record));
}

void Console::message(std::string_view record) { write(Record(record)); }

}  // namespace skyledger
