#pragma once
#include "shell/console.h"
#include "terminal/terminal.h"

namespace skyledger {

// The console of the running program: the screens' conventions on the
// terminal layer.
class TerminalConsole : public Console {
public:
    explicit TerminalConsole(Terminal& terminal) : terminal_(terminal) {}

    KeyEvent readKey() override;
    std::string readLine() override;
    void write(const Record& record) override;
    void prompt(std::string_view recordText) override;
    void showCursor() override;
    void hideCursor() override;
    void runCommand(std::string_view commandLine) override;
    TypedEncoding typedEncoding() const override { return terminal_.typedEncoding(); }

private:
    Terminal& terminal_;
};

}  // namespace skyledger
