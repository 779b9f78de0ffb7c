#include "terminal/signal_restore.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <memory>

namespace skyledger {

namespace {

// Signals that end the run from outside (a key, kill, a closed terminal).
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// Signals of a fault in the program itself.
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t kFaultCount = std::size(kFaultSignals);
// The fault handler runs on a stack of its own, so that it still runs when
// the fault is an exhausted stack.
constexpr std::size_t kMinFaultStackBytes = 64 * 1024;

// Written before the handlers are installed and read only in them.
struct RestoreState {
    volatile sig_atomic_t armed = 0;
    volatile sig_atomic_t cursorHidden = 0;
    volatile sig_atomic_t lineOpen = 0;
    int terminalFd = -1;
    int outputFd = -1;
    termios original{};
    termios current{};
    volatile sig_atomic_t haveCurrent = 0;
    // What each fault signal did before it was armed (the default action, or
    // a sanitizer's report), given back to it once the terminal is restored.
    struct sigaction beforeFault[kFaultCount] {};
    std::unique_ptr<char[]> faultStack;
};

RestoreState& restoreState() {
    static RestoreState state;
    return state;
}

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

// The run ends here: the terminal is put back, and a line left open (a
// prompt, a typed answer, the last record) gets its line end, so that the
// shell's prompt starts on a line of its own.
void putTerminalBackForTheEnd(const RestoreState& s) {
    putTerminalBack(s);
    if (s.armed != 0 && s.lineOpen != 0 && s.outputFd >= 0) {
        [[maybe_unused]] const ssize_t n = write(s.outputFd, "\r\n", 2);
    }
}

// Gives `signal` its default action; the handler it had goes to `previous`.
void useDefaultAction(int signal, struct sigaction* previous) {
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    sigaction(signal, &plain, previous);
}

void restoreAndReraise(int signal) {
    putTerminalBackForTheEnd(restoreState());
    useDefaultAction(signal, nullptr);
    raise(signal);
}

void restoreAfterFault(int signal, siginfo_t* info, void* /*context*/) {
    const RestoreState& s = restoreState();
    putTerminalBackForTheEnd(s);
    const auto* slot = std::find(std::begin(kFaultSignals), std::end(kFaultSignals), signal);
    sigaction(signal, &s.beforeFault[slot - std::begin(kFaultSignals)], nullptr);
    // A fault of the processor comes back as soon as the handler returns, to
    // the action given back above; a signal that was sent is sent again.
    if (info != nullptr && info->si_code > 0 && signal != SIGABRT) return;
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

bool isOurHandler(const struct sigaction& action) {
    if ((action.sa_flags & SA_SIGINFO) != 0) return action.sa_sigaction == restoreAfterFault;
    return action.sa_handler == restoreAndReraise || action.sa_handler == stopAndContinue;
}

// An alternate signal stack, unless one is in place already (a sanitizer
// sets up its own).
void ensureFaultStack(RestoreState& s) {
    stack_t current{};
    if (sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_DISABLE) == 0) return;
    const std::size_t size = std::max<std::size_t>(kMinFaultStackBytes, static_cast<std::size_t>(SIGSTKSZ));
    if (!s.faultStack) s.faultStack = std::make_unique<char[]>(size);
    stack_t stack{};
    stack.ss_sp = s.faultStack.get();
    stack.ss_size = size;
    sigaltstack(&stack, nullptr);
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
    for (int sig : kEndingSignals) {
        struct sigaction previous {};
        sigaction(sig, nullptr, &previous);
        // A signal the caller chose to ignore stays ignored.
        if (previous.sa_handler == SIG_IGN) continue;
        sigaction(sig, &action, nullptr);
    }

    ensureFaultStack(s);
    struct sigaction fault {};
    fault.sa_sigaction = restoreAfterFault;
    fault.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&fault.sa_mask);
    for (std::size_t i = 0; i < kFaultCount; ++i) {
        struct sigaction previous {};
        sigaction(kFaultSignals[i], nullptr, &previous);
        if (isOurHandler(previous)) continue;  // armed before: keep what it had saved
        s.beforeFault[i] = previous;
        sigaction(kFaultSignals[i], &fault, nullptr);
    }

    struct sigaction stop {};
    stop.sa_handler = stopAndContinue;
    sigemptyset(&stop.sa_mask);
    struct sigaction previous {};
    sigaction(SIGTSTP, nullptr, &previous);
    if (previous.sa_handler == SIG_DFL) sigaction(SIGTSTP, &stop, nullptr);
}

void noteCursorHidden(bool hidden) { restoreState().cursorHidden = hidden ? 1 : 0; }

void noteLineOpen(bool open) { restoreState().lineOpen = open ? 1 : 0; }

void disarmTerminalRestore() {
    RestoreState& s = restoreState();
    s.armed = 0;
    for (int sig : kEndingSignals) {
        struct sigaction previous {};
        sigaction(sig, nullptr, &previous);
        if (isOurHandler(previous)) useDefaultAction(sig, nullptr);
    }
    for (std::size_t i = 0; i < kFaultCount; ++i) {
        struct sigaction previous {};
        sigaction(kFaultSignals[i], nullptr, &previous);
        if (isOurHandler(previous)) sigaction(kFaultSignals[i], &s.beforeFault[i], nullptr);
    }
    struct sigaction previous {};
    sigaction(SIGTSTP, nullptr, &previous);
    if (isOurHandler(previous)) useDefaultAction(SIGTSTP, nullptr);
}

}  // namespace skyledger
