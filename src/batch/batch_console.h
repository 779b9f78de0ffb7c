#pragma once
#include <cstdint>
#include <deque>
#include <exception>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "shell/console.h"
#include "shell/output_file.h"

namespace skyledger {

// Thrown by BatchConsole when a screen asks a question that the command
// line did not answer: the screen refused an answer and asks again. Carries
// the screen's own message ("Name not found.  Try again." and the like).
class BatchRefusal : public std::exception {
public:
    explicit BatchRefusal(std::string text) : text_(std::move(text)) {}
    const char* what() const noexcept override { return text_.c_str(); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// The console of a report run from the command line. The screen's questions
// are answered from a queue built from the options; the pause (a line read
// without a prompt) gets an empty line; what the screen shows is dropped,
// except that the last thing it said is kept for the error line. A question
// asked again (the same prompt a second time, a key question with no key
// queued, a line question with none) means the screen refused an answer:
// BatchRefusal is thrown. Nothing here writes to standard output: the report
// reaches it through the output file.
class BatchConsole : public Console {
public:
    enum class Phase {
        setup,    // console lines are notes for the error stream (QK.DFT)
        catalog,  // core messages are collected: the load's progress or its error
        report,   // core messages are errors, each told once on the error stream
    };

    // `errors` receives the error lines, each prefixed by `errorPrefix`.
    BatchConsole(std::ostream& errors, std::string errorPrefix);

    void setPhase(Phase phase) { phase_ = phase; }

    // Queues the answer to the next typed question or key question.
    void answerLine(std::string_view text);
    void answerKey(std::int16_t scanCode);
    bool answersLeft() const { return !answers_.empty(); }

    // From the moment every queued answer is taken up to the pause, copies
    // the records the screen shows to `file` (a listing that goes to the
    // screen only). An empty text from lastEchoError() means all went out.
    void echoAfterAnswers(OutputFile* file) { echo_ = file; }
    const std::string& lastEchoError() const { return echoError_; }

    // The report records in `file` tell table lines (shown and filed) from
    // messages (shown only).
    void watchOutput(const OutputFile* file) { watched_ = file; }
    // The last message the screen showed since the last answer (before the
    // pause, if one came), trimmed.
    std::string lastNote() const;
    // lastNote() when nothing went to the output file after it: the screen
    // ended on a message of its own, not on its table. Empty otherwise.
    std::string unfiledNote() const;
    // The core messages of the catalog phase, in order.
    const std::vector<std::string>& collectedMessages() const { return collected_; }
    // Whether a core message reached the error stream in the report phase.
    bool coreErrorSeen() const { return coreErrorSeen_; }

    // Writes one error line: the prefix and the text.
    void error(std::string_view text);

    KeyEvent readKey() override;
    std::string readLine() override;
    void write(const Record& record) override;
    void prompt(std::string_view recordText) override;
    void showCursor() override {}
    void hideCursor() override {}
    // Never reached: the pause is always answered with an empty line.
    void runCommand(std::string_view) override {}
    void message(std::string_view record) override;
    // A core message naming a typed file: the error stream takes its bytes
    // as they are, so it is a message like any other here.
    void typedMessage(std::string_view record, TypedSpan) override { message(record); }

private:
    struct Answer {
        bool isKey;
        std::int16_t scan;
        std::string line;
    };
    void answerTaken();
    void flushEcho();

    std::ostream& errors_;
    std::string errorPrefix_;
    Phase phase_ = Phase::setup;
    std::deque<Answer> answers_;
    bool promptOpen_ = false;
    // A non-blank record shown, with the number of file records written
    // before it.
    struct Shown {
        std::string text;
        std::size_t filedBefore = 0;
    };
    std::size_t filedCount() const { return watched_ != nullptr ? watched_->recordsWritten() : 0; }
    // The two latest records since the last answer; at a pause the one
    // before the pause line is kept as the note.
    Shown latest_;
    Shown beforeLatest_;
    Shown pausedNote_;
    std::size_t filedAtPause_ = 0;
    bool paused_ = false;
    const OutputFile* watched_ = nullptr;
    OutputFile* echo_ = nullptr;
    bool echoHeld_ = false;
    std::string heldRecord_;
    std::string echoError_;
    std::vector<std::string> collected_;
    std::set<std::string> told_;
    std::set<std::string> answeredPrompts_;
    std::string openPrompt_;
    bool coreErrorSeen_ = false;
};

// A record's text without its control column and surrounding blanks.
std::string trimmedRecordText(std::string_view record);

}  // namespace skyledger
