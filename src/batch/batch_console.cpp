#include "batch/batch_console.h"

#include <utility>

namespace skyledger {

std::string trimmedRecordText(std::string_view record) {
    if (!record.empty()) record.remove_prefix(1);  // the control column
    const auto first = record.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = record.find_last_not_of(' ');
    return std::string(record.substr(first, last - first + 1));
}

BatchConsole::BatchConsole(std::ostream& errors, std::string errorPrefix)
    : errors_(errors), errorPrefix_(std::move(errorPrefix)) {}

void BatchConsole::answerLine(std::string_view text) { answers_.push_back({false, 0, std::string(text)}); }

void BatchConsole::answerKey(std::int16_t scanCode) { answers_.push_back({true, scanCode, {}}); }

std::string BatchConsole::lastNote() const { return paused_ ? pausedNote_.text : latest_.text; }

std::string BatchConsole::unfiledNote() const {
    const Shown& note = paused_ ? pausedNote_ : latest_;
    const std::size_t filedSince = paused_ ? filedAtPause_ : filedCount();
    return filedSince == note.filedBefore ? note.text : std::string();
}

void BatchConsole::error(std::string_view text) { errors_ << errorPrefix_ << text << '\n' << std::flush; }

void BatchConsole::answerTaken() {
    latest_ = {};
    beforeLatest_ = {};
    pausedNote_ = {};
    paused_ = false;
}

void BatchConsole::flushEcho() {
    if (!echoHeld_) return;
    echoHeld_ = false;
    if (!echoError_.empty()) return;
    echoError_ = echo_->writeRecord(heldRecord_);
}

KeyEvent BatchConsole::readKey() {
    if (answers_.empty() || !answers_.front().isKey) throw BatchRefusal(lastNote());
    const KeyEvent key{0, answers_.front().scan};
    answers_.pop_front();
    answerTaken();
    return key;
}

std::string BatchConsole::readLine() {
    if (!promptOpen_) {
        // The pause: its line is the last record shown; what came before it
        // is what the screen had to say.
        if (!paused_) {
            pausedNote_ = beforeLatest_;
            filedAtPause_ = latest_.filedBefore;
        }
        paused_ = true;
        echoHeld_ = false;  // the pause line is not part of a listing
        return {};
    }
    promptOpen_ = false;
    const bool askedAgain = !answeredPrompts_.insert(openPrompt_).second;
    if (askedAgain || answers_.empty() || answers_.front().isKey) throw BatchRefusal(lastNote());
    std::string line = std::move(answers_.front().line);
    answers_.pop_front();
    answerTaken();
    return line;
}

void BatchConsole::write(const Record& record) {
    const std::string text = trimmedRecordText(record.bytes());
    if (phase_ == Phase::setup) {
        if (!text.empty()) error(text);
        return;
    }
    if (echo_ != nullptr && answers_.empty() && !paused_) {
        flushEcho();
        heldRecord_ = record.bytes();
        echoHeld_ = true;
    }
    if (!text.empty()) {
        beforeLatest_ = std::move(latest_);
        latest_ = {text, filedCount()};
    }
}

void BatchConsole::prompt(std::string_view recordText) {
    promptOpen_ = true;
    openPrompt_ = std::string(recordText);
}

void BatchConsole::message(std::string_view record) {
    if (phase_ == Phase::catalog) {
        collected_.emplace_back(record);
        return;
    }
    const std::string text = trimmedRecordText(record);
    // Blank lines and the asterisk rules that frame a catalog error say
    // nothing by themselves.
    if (text.empty() || text.find_first_not_of('*') == std::string::npos) return;
    coreErrorSeen_ = true;
    if (told_.insert(text).second) error(text);
}

}  // namespace skyledger
