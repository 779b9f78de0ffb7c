#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "shell/console.h"

namespace skyledger {

// A console for unit tests: keys and lines are queued in order, every
// record, prompt and command is recorded. When the queue runs dry, reads
// throw InputEnded, as the real console does at the end of its input.
class ScriptedConsole : public Console {
public:
    // One recorded output: kind 'R' a record, 'P' a prompt, 'C' a command
    // handed to the interpreter, 'S'/'H' cursor shown/hidden.
    struct Output {
        char kind;
        std::string text;
    };

    ScriptedConsole& key(std::int16_t scanCode, std::int16_t character = 0);
    ScriptedConsole& line(std::string_view text);

    KeyEvent readKey() override;
    std::string readLine() override;
    void write(const Record& record) override;
    void prompt(std::string_view recordText) override;
    void showCursor() override;
    void hideCursor() override;
    void runCommand(std::string_view commandLine) override;
    TypedEncoding typedEncoding() const override { return encoding_; }
    void setTypedEncoding(TypedEncoding encoding) { encoding_ = encoding; }

    const std::vector<Output>& outputs() const { return outputs_; }
    // The record texts written (kind 'R' and 'P'), column 1 included.
    std::vector<std::string> records() const;
    // Every record and prompt joined with '\n', for substring checks.
    std::string transcript() const;
    std::vector<std::string> commands() const;
    bool cursorVisible() const { return cursorVisible_; }
    std::size_t pendingInputs() const { return inputs_.size(); }

private:
    struct Input {
        bool isKey;
        KeyEvent key;
        std::string line;
    };
    std::deque<Input> inputs_;
    std::vector<Output> outputs_;
    bool cursorVisible_ = true;
    TypedEncoding encoding_ = TypedEncoding::utf8;
};

}  // namespace skyledger
