#include "terminal/signal_restore.h"

#include <signal.h>
#include <unistd.h>

namespace skyledger {

namespace {

// Written before the handlers are installed and read only in them.
struct RestoreState {
    volatile sig_atomic_t armed = 0;
    volatile sig_atomic_t cursorHidden = 0;
    int terminalFd = -1;
    int outputFd = -1;
    termios original{};
};

RestoreState& restoreState() {
    static RestoreState state;
    return state;
}

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void restoreAndReraise(int signal) {
    RestoreState& s = restoreState();
    if (s.armed != 0) {
        if (s.terminalFd >= 0) tcsetattr(s.terminalFd, TCSANOW, &s.original);
        if (s.cursorHidden != 0 && s.outputFd >= 0) {
            const char show[] = "\x1b[?25h";
            [[maybe_unused]] const ssize_t n = write(s.outputFd, show, sizeof show - 1);
        }
    }
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    sigaction(signal, &plain, nullptr);
    raise(signal);
}

}  // namespace

void armTerminalRestore(int terminalFd, const termios& original, int outputFd) {
    RestoreState& s = restoreState();
    s.terminalFd = terminalFd;
    s.outputFd = outputFd;
    s.original = original;
    s.armed = 1;
    struct sigaction action {};
    action.sa_handler = restoreAndReraise;
    sigemptyset(&action.sa_mask);
    for (int sig : kSignals) {
        struct sigaction previous {};
        sigaction(sig, nullptr, &previous);
        // A signal the caller chose to ignore stays ignored.
        if (previous.sa_handler == SIG_IGN) continue;
        sigaction(sig, &action, nullptr);
    }
}

void noteCursorHidden(bool hidden) { restoreState().cursorHidden = hidden ? 1 : 0; }

void disarmTerminalRestore() {
    RestoreState& s = restoreState();
    s.armed = 0;
    for (int sig : kSignals) {
        struct sigaction previous {};
        sigaction(sig, nullptr, &previous);
        if (previous.sa_handler != restoreAndReraise) continue;
        struct sigaction plain {};
        plain.sa_handler = SIG_DFL;
        sigemptyset(&plain.sa_mask);
        sigaction(sig, &plain, nullptr);
    }
}

}  // namespace skyledger
