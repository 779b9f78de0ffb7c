#include "terminal/signal_restore.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace skyledger {

namespace {

// Written before the handlers are installed and read only in them.
struct RestoreState {
    volatile sig_atomic_t armed = 0;
    volatile sig_atomic_t cursorHidden = 0;
    volatile sig_atomic_t lineEndPending = 0;
    int terminalFd = -1;
    int outputFd = -1;
    termios original{};
    termios current{};
    volatile sig_atomic_t haveCurrent = 0;
};

RestoreState& restoreState() {
    static RestoreState state;
    return state;
}

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT};

void showCursorIfHidden(const RestoreState& s, bool show) {
    if (s.cursorHidden == 0 || s.outputFd < 0) return;
    const char* sequence = show ? "\x1b[?25h" : "\x1b[?25l";
    [[maybe_unused]] const ssize_t n = write(s.outputFd, sequence, 6);
}

// The terminal as it was found, the cursor visible.
void putTerminalBack(const RestoreState& s) {
    if (s.armed == 0) return;
    if (s.terminalFd >= 0) tcsetattr(s.terminalFd, TCSANOW, &s.original);
    showCursorIfHidden(s, true);
}

// Gives `signal` its default action; the handler it had goes to `previous`.
void useDefaultAction(int signal, struct sigaction* previous) {
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    sigaction(signal, &plain, previous);
}

void restoreAndReraise(int signal) {
    const RestoreState& s = restoreState();
    putTerminalBack(s);
    // The run ends here: the last line shown gets its line end.
    if (s.armed != 0 && s.lineEndPending != 0 && s.outputFd >= 0) {
        [[maybe_unused]] const ssize_t n = write(s.outputFd, "\r\n", 2);
    }
    useDefaultAction(signal, nullptr);
    raise(signal);
}

void stopAndContinue(int signal) {
    const int savedErrno = errno;
    RestoreState& s = restoreState();
    putTerminalBack(s);
    struct sigaction mine {};
    useDefaultAction(signal, &mine);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signal);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(signal);  // stops here until SIGCONT
    sigaction(signal, &mine, nullptr);
    if (s.armed != 0) {
        if (s.terminalFd >= 0 && s.haveCurrent != 0) tcsetattr(s.terminalFd, TCSANOW, &s.current);
        showCursorIfHidden(s, false);
    }
    errno = savedErrno;
}

}  // namespace

void noteTerminalSettings(const termios& current) {
    RestoreState& s = restoreState();
    s.haveCurrent = 0;
    s.current = current;
    s.haveCurrent = 1;
}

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
    struct sigaction stop {};
    stop.sa_handler = stopAndContinue;
    sigemptyset(&stop.sa_mask);
    struct sigaction previous {};
    sigaction(SIGTSTP, nullptr, &previous);
    if (previous.sa_handler == SIG_DFL) sigaction(SIGTSTP, &stop, nullptr);
}

void noteCursorHidden(bool hidden) { restoreState().cursorHidden = hidden ? 1 : 0; }

void noteLineEndPending(bool pending) { restoreState().lineEndPending = pending ? 1 : 0; }

void disarmTerminalRestore() {
    RestoreState& s = restoreState();
    s.armed = 0;
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGTSTP}) {
        struct sigaction previous {};
        sigaction(sig, nullptr, &previous);
        if (previous.sa_handler != restoreAndReraise && previous.sa_handler != stopAndContinue) continue;
        useDefaultAction(sig, nullptr);
    }
}

}  // namespace skyledger
