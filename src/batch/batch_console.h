#pragma once
#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include "shell/console.h"

namespace skyledger {

// The console of a report run from the command line. The table writers it
// serves ask nothing: the answers were taken from the options before them.
// What they show on the screen is dropped (the report reaches standard
// output through the output file); the core's messages are errors, each
// told once on the error stream.
class BatchConsole : public Console {
public:
    // `errors` receives the error lines, each prefixed by `errorPrefix`.
    BatchConsole(std::ostream& errors, std::string errorPrefix);

    // Writes one error line: the prefix and the text.
    void error(std::string_view text);
    // Whether a core message reached the error stream, other than a notice.
    bool coreErrorSeen() const { return coreErrorSeen_; }
    // While set, the core's messages are told as notices: on the error
    // stream as ever, but not counted by coreErrorSeen.
    void setNoticesOnly(bool noticesOnly) { noticesOnly_ = noticesOnly; }

    // No question has an answer here: a table writer that asks one is a
    // mistake of the program, std::logic_error.
    KeyEvent readKey() override;
    std::string readLine() override;
    void write(const Record&) override {}
    void prompt(std::string_view) override {}
    void showCursor() override {}
    void hideCursor() override {}
    void runCommand(std::string_view) override {}
    void message(std::string_view record) override;
    // A core message naming a typed file: the error stream takes its bytes
    // as they are, so it is a message like any other here.
    void typedMessage(std::string_view record, TypedSpan) override { message(record); }

private:
    std::ostream& errors_;
    std::string errorPrefix_;
    std::set<std::string> told_;
    bool coreErrorSeen_ = false;
    bool noticesOnly_ = false;
};

// A record's text without its control column and surrounding blanks.
std::string trimmedRecordText(std::string_view record);

}  // namespace skyledger
