#include "shell/console.h"

#include <string>

namespace skyledger {

void Console::writeMessage(std::string_view text) {
    std::string record = " ";
    record += text;
    write(Record(record));
}

void Console::message(std::string_view record) { write(Record(record)); }

}  // namespace skyledger
