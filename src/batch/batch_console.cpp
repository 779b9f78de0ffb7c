/*
 * Turns the core's messages into prefixed error lines: a message loses its control column and
 * outer blanks, and each new text goes through error, which flushes at once. Asking for input
 * throws.
 */
#include "batch/batch_console.h"

#include <stdexcept>
#include <utility>

#include "timeangle/text_fields.h"

namespace skyledger {

std::string trimmedRecordText(std::string_view record) {
    if (!record.empty()) record.remove_prefix(1);  // the control column
    return std::string(trimmed(record));
}

BatchConsole::BatchConsole(std::ostream& errors, std::string errorPrefix)
    : errors_(errors), errorPrefix_(std::move(errorPrefix)) {}

void BatchConsole::error(std::string_view text) { errors_ << errorPrefix_ << text << '\n' << std::flush; }

KeyEvent BatchConsole::readKey() { throw std::logic_error("a report from the command line asked for a key"); }

std::string BatchConsole::readLine() { throw std::logic_error("a report from the command line asked for a line"); }

void BatchConsole::message(std::string_view record) {
    const std::string text = trimmedRecordText(record);
    // Blank lines and the asterisk rules that frame a catalog error say
    // nothing by themselves.
    if (text.empty() || text.find_first_not_of('*') == std::string::npos) return;
    // Set before the repeat test, so a text first told as a notice still counts when it comes
    // again as an error.
    if (!noticesOnly_) coreErrorSeen_ = true;
    if (told_.insert(text).second) error(text);
}

}  // namespace skyledger
