#include "support/scripted_console.h"

namespace skyledger {

ScriptedConsole& ScriptedConsole::key(std::int16_t scanCode, std::int16_t character) {
    inputs_.push_back({true, KeyEvent{character, scanCode}, {}});
    return *this;
}

ScriptedConsole& ScriptedConsole::line(std::string_view text) {
    inputs_.push_back({false, {}, std::string(text)});
    return *this;
}

// A key read when a line is queued takes the line's first byte as a plain
// character, and a line read when a key is queued gives an empty line, as
// a real keyboard would deliver them; tests normally keep them in step.
KeyEvent ScriptedConsole::readKey() {
    if (inputs_.empty()) throw InputEnded();
    Input next = inputs_.front();
    inputs_.pop_front();
    if (next.isKey) return next.key;
    const auto c =
        next.line.empty() ? std::int16_t{13} : static_cast<std::int16_t>(static_cast<unsigned char>(next.line[0]));
    return KeyEvent{c, 0};
}

std::string ScriptedConsole::readLine() {
    if (inputs_.empty()) throw InputEnded();
    Input next = inputs_.front();
    inputs_.pop_front();
    return next.isKey ? std::string() : next.line;
}

void ScriptedConsole::write(const Record& record) { outputs_.push_back({'R', record.bytes()}); }

void ScriptedConsole::prompt(std::string_view recordText) { outputs_.push_back({'P', std::string(recordText)}); }

void ScriptedConsole::showCursor() {
    cursorVisible_ = true;
    outputs_.push_back({'S', {}});
}

void ScriptedConsole::hideCursor() {
    cursorVisible_ = false;
    outputs_.push_back({'H', {}});
}

void ScriptedConsole::runCommand(std::string_view commandLine) { outputs_.push_back({'C', std::string(commandLine)}); }

std::vector<std::string> ScriptedConsole::records() const {
    std::vector<std::string> out;
    for (const auto& o : outputs_) {
        if (o.kind == 'R' || o.kind == 'P') out.push_back(o.text);
    }
    return out;
}

std::string ScriptedConsole::transcript() const {
    std::string out;
    for (const auto& o : outputs_) {
        if (o.kind != 'R' && o.kind != 'P') continue;
        out += o.text;
        out += '\n';
    }
    return out;
}

std::vector<std::string> ScriptedConsole::commands() const {
    std::vector<std::string> out;
    for (const auto& o : outputs_) {
        if (o.kind == 'C') out.push_back(o.text);
    }
    return out;
}

}  // namespace skyledger
