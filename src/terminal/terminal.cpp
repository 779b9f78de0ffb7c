#include "terminal/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "terminal/cp437.h"
#include "terminal/signal_restore.h"
#include "terminal/terminfo.h"

namespace skyledger {

namespace {

std::map<std::string, KeyEvent> terminalKeySequences() {
    const char* term = std::getenv("TERM");
    if (term == nullptr) return {};
    return parseTerminfoKeys(findTerminfoEntry(term));
}

// The editing keys the user has set for the terminal's line mode.
LineEditKeys editKeysOf(const termios& settings) {
    const auto key = [&settings](int index) {
        const cc_t c = settings.c_cc[index];
        return c == _POSIX_VDISABLE ? 0 : static_cast<int>(c);
    };
    return LineEditKeys{key(VERASE), key(VKILL), key(VWERASE), key(VEOF)};
}

}  // namespace

// The echo of a line typed on the terminal, written as the bytes came
// (they are in the terminal's own encoding), on the output when that is
// the terminal, else on the terminal the keys come from.
class Terminal::Echo : public LineEcho {
public:
    explicit Echo(Terminal& terminal) : terminal_(terminal) {}
    void echo(std::string_view bytes) override {
        if (!terminal_.outputTty_) {
            terminal_.writeTo(terminal_.in_, bytes);
            return;
        }
        terminal_.writeBytes(bytes);
        terminal_.setLineOpen(true);
    }
    void endLine() override {
        terminal_.writeTo(terminal_.outputTty_ ? terminal_.out_ : terminal_.in_, "\r\n");
        terminal_.setLineOpen(false);
    }

private:
    Terminal& terminal_;
};

Terminal::Terminal(int inputFd, int outputFd, bool rawCp437)
    : in_(inputFd),
      out_(outputFd),
      rawCp437_(rawCp437),
      inputTty_(isatty(inputFd) == 1),
      outputTty_(isatty(outputFd) == 1) {
    if (inputTty_ && tcgetattr(in_, &original_) != 0) inputTty_ = false;
    if (inputTty_) {
        decoder_ = InputDecoder(terminalKeySequences());
        editKeys_ = editKeysOf(original_);
    }
    decoder_.setTypedEncoding(rawCp437 ? TypedEncoding::cp437 : TypedEncoding::utf8);
    if (inputTty_ || outputTty_) {
        if (inputTty_) {
            armTerminalRestore(in_, original_, out_);
        } else {
            termios none{};
            armTerminalRestore(-1, none, out_);
        }
    }
    // Keys and typed lines alike are read byte by byte and echoed by the
    // program, from the start.
    setMode(Mode::kRaw);
}

Terminal::~Terminal() {
    endOpenLine();
    setMode(Mode::kAsFound);
    if (cursorHidden_) showCursor();
    disarmTerminalRestore();
}

void Terminal::setMode(Mode mode) {
    if (!inputTty_ || mode == mode_) return;
    termios t = original_;
    if (mode == Mode::kRaw) {
        // Flow control stays as the terminal has it: Ctrl-S holds a long
        // table on the screen and Ctrl-Q lets it go on.
        t.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL | IEXTEN));
        t.c_iflag &= static_cast<tcflag_t>(~(ICRNL | INLCR | IGNCR));
        t.c_cc[VMIN] = 1;
        t.c_cc[VTIME] = 0;
    }
    tcsetattr(in_, TCSADRAIN, &t);
    noteTerminalSettings(t);
    mode_ = mode;
}

int Terminal::next(int timeoutMs) {
    while (position_ >= buffer_.size()) {
        if (ended_) return kEnded;
        // Waiting in poll, not in read: an input left non-blocking by another
        // program would otherwise make the wait for a key spin at full speed.
        pollfd p{in_, POLLIN, 0};
        const int ready = poll(&p, 1, timeoutMs < 0 ? -1 : timeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) return kTimedOut;
        char chunk[4096];
        const ssize_t n = read(in_, chunk, sizeof chunk);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) {
            // End of file, a closed terminal (EIO) or an unreadable input.
            ended_ = true;
            return kEnded;
        }
        buffer_.assign(chunk, static_cast<std::size_t>(n));
        position_ = 0;
    }
    return static_cast<unsigned char>(buffer_[position_++]);
}

bool Terminal::readKey(KeyEvent& key) {
    setMode(Mode::kRaw);
    return decoder_.readKey(*this, key);
}

bool Terminal::readLine(std::string& line) {
    // An answer that follows a record (not a prompt) is typed on a line of
    // its own.
    if (lineEndPending_) endOpenLine();
    setMode(Mode::kRaw);
    if (!inputTty_) return decoder_.readLine(*this, line);
    // The echo of Enter ends the prompt's line; the end of the input (the
    // end-of-input key on an empty line) echoes none, and the line stays to
    // be ended.
    Echo echo(*this);
    const bool ok = decoder_.readLine(*this, line, &echo, editKeys_);
    if (!ok) ended_ = true;
    return ok;
}

void Terminal::writeBytes(std::string_view bytes) { writeTo(out_, bytes); }

void Terminal::writeTo(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            // A non-blocking console that is full: wait until it takes more.
            pollfd p{fd, POLLOUT, 0};
            if (poll(&p, 1, -1) >= 0 || errno == EINTR) continue;
        }
        if (n <= 0) return;  // a closed or failing console: nothing to tell it
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void Terminal::writeText(std::string_view cp437Text) {
    writeBytes(rawCp437_ ? std::string(cp437Text) : cp437ToUtf8(cp437Text));
}

void Terminal::writeText(std::string_view cp437Text, std::span<const TypedSpan> typed) {
    std::size_t at = 0;
    for (const TypedSpan& span : typed) {
        if (span.offset < at || span.offset >= cp437Text.size()) continue;
        writeText(cp437Text.substr(at, span.offset - at));
        const std::string_view asTyped = cp437Text.substr(span.offset, span.length);
        writeBytes(asTyped);
        at = span.offset + asTyped.size();
    }
    writeText(cp437Text.substr(at));
}

void Terminal::setLineEndPending(bool pending) {
    lineEndPending_ = pending;
    noteLineOpen(lineOpen_ || lineEndPending_);
}

void Terminal::setLineOpen(bool open) {
    lineOpen_ = open;
    noteLineOpen(lineOpen_ || lineEndPending_);
}

void Terminal::endOpenLine() {
    if (!lineOpen_ && !lineEndPending_) return;
    writeBytes("\r\n");
    lineOpen_ = false;
    setLineEndPending(false);
}

void Terminal::showRecord(std::string_view record, std::span<const TypedSpan> typed) {
    const char control = record.empty() ? ' ' : record[0];
    const std::string_view text = record.empty() ? record : record.substr(1);
    std::string out;
    if (control == '+') {
        // Overprint: back to the start of the open line or the last record's
        // line (its line end has not been written yet), or of the line above
        // the cursor after a typed answer.
        if (lineOpen_ || lineEndPending_) {
            out = "\r";
        } else if (outputTty_) {
            out = "\x1b[A\r";
        }
        setLineOpen(false);
    } else {
        endOpenLine();
        if (control == '0') out = "\r\n";
        if (control == '1') out = "\r\n\f\b \r";
    }
    writeBytes(out);
    if (typed.empty() || record.empty()) {
        writeText(text);
    } else {
        // The spans count from column 1, which is not shown.
        std::vector<TypedSpan> inText;
        for (const TypedSpan& span : typed) {
            if (span.offset >= 1) inText.push_back({span.offset - 1, span.length});
        }
        std::sort(inText.begin(), inText.end(),
                  [](const TypedSpan& a, const TypedSpan& b) { return a.offset < b.offset; });
        writeText(text, inText);
    }
    setLineEndPending(true);
}

void Terminal::showPrompt(std::string_view record) {
    endOpenLine();
    writeText(record.empty() ? record : record.substr(1));
    setLineOpen(true);
}

void Terminal::hideCursor() {
    cursorHidden_ = true;
    noteCursorHidden(true);
    if (outputTty_) writeBytes("\x1b[?25l");
}

void Terminal::showCursor() {
    cursorHidden_ = false;
    noteCursorHidden(false);
    if (outputTty_) writeBytes("\x1b[?25h");
}

bool Terminal::runCommand(std::string_view commandLine) {
    endOpenLine();
    const std::string command(commandLine);
    const Mode before = mode_;
    const bool wasHidden = cursorHidden_;
    setMode(Mode::kAsFound);
    if (wasHidden && outputTty_) writeBytes("\x1b[?25h");

    // As system() does: the program is not interrupted by the keys meant for
    // the command.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction oldInt {};
    struct sigaction oldQuit {};
    sigaction(SIGINT, &ignore, &oldInt);
    sigaction(SIGQUIT, &ignore, &oldQuit);

    const pid_t child = fork();
    if (child == 0) {
        struct sigaction plain {};
        plain.sa_handler = SIG_DFL;
        sigemptyset(&plain.sa_mask);
        for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE}) sigaction(sig, &plain, nullptr);
        // A script on a pipe holds the program's own keys and lines: the
        // command must not read them away.
        if (!inputTty_) {
            const int devnull = open("/dev/null", O_RDONLY);
            if (devnull >= 0) dup2(devnull, STDIN_FILENO);
        }
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child > 0) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    }
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    if (wasHidden && outputTty_) writeBytes("\x1b[?25l");
    setMode(before);
    return child > 0;
}

}  // namespace skyledger
