#pragma once
// Helpers for tests that drive the built program (SKYLEDGER_BINARY) as a
// user would: in a fresh working folder, with a byte script of keys and
// lines on a pipe, or through a pseudo-terminal where the test waits for a
// text before it types the next key.
//
//   ProgramSession s(kF2 + "report.txt\n\n" + kF8 + "\n" + kF10);
//   EXPECT_EQ(0, s.status); s.screenLines(); s.fileLines();   // one report run
//
//   WorkDir dir;                               // temporary working folder
//   dir.write("QK.DFT", "...");
//   RunResult r = runPiped(dir, fKey(1) + fKey(7) + fKey(10));
//   EXPECT_EQ(0, r.exitCode); EXPECT_NE(r.out.find("..."), npos);
//
//   PtySession pty(dir);
//   ASSERT_TRUE(pty.waitFor(kMenuLastLine));
//   pty.mark(); pty.send(fKey(2)); pty.waitFor("output file: ");
//   pty.send(typed("REPORT.TXT")); ...
//   RunResult end = pty.finish();
//
// Output on a pipe is UTF-8 text with CR LF line ends; screenText() drops
// the CRs and the cursor sequences of a terminal run.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace skyledger::e2e {

// ---- Key bytes ---------------------------------------------------------

// Function key n (1..10) as xterm sends it: ESC O P..S, then ESC [ 15~ ...
inline std::string fKey(int n) {
    static const char* const codes[] = {"OP", "OQ", "OR", "OS", "[15~", "[17~", "[18~", "[19~", "[20~", "[21~"};
    if (n < 1 || n > 10) throw std::invalid_argument("function key 1..10");
    return std::string("\x1b") + codes[n - 1];
}
// VT220 style: ESC [ 11~ .. ESC [ 21~.
inline std::string fKeyVt220(int n) {
    static const char* const codes[] = {"11", "12", "13", "14", "15", "17", "18", "19", "20", "21"};
    if (n < 1 || n > 10) throw std::invalid_argument("function key 1..10");
    return std::string("\x1b[") + codes[n - 1] + "~";
}
// Linux console: F1..F5 as ESC [ [ A..E, the rest as VT220.
inline std::string fKeyLinux(int n) {
    if (n >= 1 && n <= 5) return std::string("\x1b[[") + static_cast<char>('A' + n - 1);
    return fKeyVt220(n);
}
inline const std::string kF1 = fKey(1);
inline const std::string kF2 = fKey(2);
inline const std::string kF3 = fKey(3);
inline const std::string kF4 = fKey(4);
inline const std::string kF5 = fKey(5);
inline const std::string kF6 = fKey(6);
inline const std::string kF7 = fKey(7);
inline const std::string kF8 = fKey(8);
inline const std::string kF9 = fKey(9);
inline const std::string kF10 = fKey(10);
inline const std::string kAltF1 = "\x1b[1;3P";           // xterm modifier form
inline const std::string kAltF1Prefixed = "\x1b\x1bOP";  // ESC in front of F1
inline const std::string kF11 = "\x1b[23~";
inline const std::string kF12 = "\x1b[24~";
// A lone Esc: on a pipe it must not be followed straight by another escape
// sequence (ESC ESC O P is Alt-F1); through a terminal, settle() after it.
inline const std::string kEsc = "\x1b";

// A typed answer and Enter as a keyboard sends it (CR).
inline std::string typed(std::string_view text) { return std::string(text) + "\r"; }
// A line of a pipe script (LF end; CR and CR LF work as well).
inline std::string scriptLine(std::string_view text) { return std::string(text) + "\n"; }

// The last line of the title panel's menu box, as shown (UTF-8): seeing it
// means the menu is waiting for a key.
inline const std::string kMenuLastLine = "╚════╧═════════════════════╩════╧═════════════════════╝";
inline const std::string kStopLine = "Stop - Program terminated.";
inline const std::string kPauseLine = "Pause - Please enter a blank line (to continue) or a DOS command.";

// ---- Working folder ----------------------------------------------------

class WorkDir {
public:
    WorkDir() {
        char pattern[] = "/tmp/skyledger-e2e-XXXXXX";
        if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~WorkDir() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }
    void write(std::string_view name, std::string_view bytes) const {
        std::ofstream out(file(name), std::ios::binary);
        out << bytes;
    }
    std::string read(std::string_view name) const {
        std::ifstream in(file(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    bool exists(std::string_view name) const { return std::filesystem::exists(file(name)); }
    // Copies a file of the source tree (e.g. "data/STAR1.CAT") into the folder.
    void copyFromSource(std::string_view relative) const {
        const std::filesystem::path from = std::filesystem::path(SKYLEDGER_SOURCE_DIR) / relative;
        std::filesystem::copy_file(from, std::filesystem::path(path_) / from.filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    }

private:
    std::string path_;
};

// ---- Running the program -----------------------------------------------

struct RunResult {
    std::string out;        // everything written to standard output
    std::string err;        // standard error (sanitizer reports land here)
    int exitCode = -1;      // exit status, or -1 when ended by a signal
    int signal = 0;         // the signal that ended it, if any
    bool timedOut = false;  // killed because it did not end in time
};

namespace detail {

inline long long nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

inline void decodeStatus(int status, RunResult& result) {
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
}

// Runs the program in `dir`; `environment` ("NAME=value" entries) replaces
// the inherited one unless it is empty.
[[noreturn]] inline void execProgram(const std::string& dir, const std::vector<std::string>& args,
                                     std::vector<std::string> environment = {}) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    std::vector<std::string> argv = {SKYLEDGER_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    if (!environment.empty()) {
        std::vector<char*> env;
        for (auto& e : environment) env.push_back(e.data());
        env.push_back(nullptr);
        execve(raw[0], raw.data(), env.data());
        _exit(127);
    }
    // Catalogs are also looked for in the user's data folder: point it at a
    // folder of the run's own that does not exist, so catalogs a user of
    // this machine keeps there cannot change what a test finds.
    setenv("XDG_DATA_HOME", (dir + "/.no-user-data").c_str(), 1);
    execv(raw[0], raw.data());
    _exit(127);
}

}  // namespace detail

// Runs the program in `dir` with `script` on standard input (a pipe that is
// closed after the script) and collects its output until it ends. A
// non-empty `environment` replaces the inherited one.
inline RunResult runPiped(const WorkDir& dir, std::string_view script, const std::vector<std::string>& args = {},
                          int timeoutMs = 60000, const std::vector<std::string>& environment = {}) {
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        detail::execProgram(dir.path(), args, environment);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // The writer end must not raise SIGPIPE in the test if the program quits
    // before it has read the whole script.
    signal(SIGPIPE, SIG_IGN);
    fcntl(in[1], F_SETFL, O_NONBLOCK);

    RunResult result;
    std::size_t written = 0;
    int inFd = in[1];
    if (script.empty()) {
        close(inFd);
        inFd = -1;
    }
    bool outOpen = true, errOpen = true;
    const long long deadline = detail::nowMs() + timeoutMs;
    while (outOpen || errOpen) {
        const long long left = deadline - detail::nowMs();
        if (left <= 0) {
            kill(child, SIGKILL);
            result.timedOut = true;
            break;
        }
        pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {inFd, POLLOUT, 0}};
        const int n = poll(fds, inFd >= 0 ? 3 : 2, static_cast<int>(left));
        if (n < 0 && errno == EINTR) continue;
        char buffer[8192];
        for (int i = 0; i < 2; ++i) {
            if ((i == 0 && !outOpen) || (i == 1 && !errOpen)) continue;
            if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                (i == 0 ? outOpen : errOpen) = false;
            }
        }
        if (inFd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
            const ssize_t put = write(inFd, script.data() + written, script.size() - written);
            if (put > 0) written += static_cast<std::size_t>(put);
            if (put < 0 && errno != EAGAIN && errno != EINTR) written = script.size();
            if (written >= script.size()) {
                close(inFd);
                inFd = -1;
            }
        }
    }
    if (inFd >= 0) close(inFd);
    close(out[0]);
    close(err[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    detail::decodeStatus(status, result);
    return result;
}

// The program on a pseudo-terminal of 80 columns and 25 lines.
class PtySession {
public:
    explicit PtySession(const WorkDir& dir, const std::vector<std::string>& args = {}, const char* term = "xterm") {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        child_ = forkpty(&master_, nullptr, nullptr, &size);
        if (child_ < 0) throw std::runtime_error("forkpty failed");
        if (child_ == 0) {
            setenv("TERM", term, 1);
            detail::execProgram(dir.path(), args);
        }
    }
    ~PtySession() {
        if (child_ > 0 && !finished_) {
            kill(child_, SIGKILL);
            int status = 0;
            waitpid(child_, &status, 0);
        }
        if (master_ >= 0) close(master_);
    }
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    // Types bytes at the keyboard.
    void send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::write(master_, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    // Waits until `text` appears in the output after the mark.
    bool waitFor(std::string_view text, int timeoutMs = 20000) {
        const long long deadline = detail::nowMs() + timeoutMs;
        for (;;) {
            if (output_.find(text, mark_) != std::string::npos) return true;
            const long long left = deadline - detail::nowMs();
            if (left <= 0 || !pump(static_cast<int>(left))) return output_.find(text, mark_) != std::string::npos;
        }
    }
    // Collects what arrives within `ms` milliseconds.
    void settle(int ms = 300) {
        const long long deadline = detail::nowMs() + ms;
        for (long long left = ms; left > 0; left = deadline - detail::nowMs()) {
            if (!pump(static_cast<int>(left))) break;
        }
    }
    // From here on waitFor and sinceMark look only at new output.
    void mark() { mark_ = output_.size(); }
    std::string sinceMark() const { return output_.substr(mark_); }
    const std::string& output() const { return output_; }

    // Waits for the program to end and gives its status and whole output.
    RunResult finish(int timeoutMs = 30000) {
        RunResult result;
        const long long deadline = detail::nowMs() + timeoutMs;
        while (pump(static_cast<int>(std::max(1LL, deadline - detail::nowMs())))) {
            if (detail::nowMs() >= deadline) break;
        }
        int status = 0;
        pid_t done = waitpid(child_, &status, WNOHANG);
        while (done == 0 && detail::nowMs() < deadline) {
            usleep(10000);
            done = waitpid(child_, &status, WNOHANG);
        }
        if (done == 0) {
            kill(child_, SIGKILL);
            waitpid(child_, &status, 0);
            result.timedOut = true;
        }
        finished_ = true;
        detail::decodeStatus(status, result);
        result.out = output_;
        return result;
    }
    pid_t pid() const { return child_; }
    // The line settings of the terminal as the program left them.
    bool terminalSettings(termios& settings) const { return tcgetattr(master_, &settings) == 0; }

private:
    // Reads what is there within the wait; false at the end of the output.
    bool pump(int timeoutMs) {
        if (eof_) return false;
        pollfd p{master_, POLLIN, 0};
        const int n = poll(&p, 1, timeoutMs);
        if (n < 0) return errno == EINTR;
        if (n == 0) return true;
        char buffer[8192];
        const ssize_t got = ::read(master_, buffer, sizeof buffer);
        if (got > 0) {
            output_.append(buffer, static_cast<std::size_t>(got));
            return true;
        }
        if (got < 0 && errno == EINTR) return true;
        eof_ = true;  // EIO once the program has closed the terminal
        return false;
    }

    int master_ = -1;
    pid_t child_ = -1;
    std::string output_;
    std::size_t mark_ = 0;
    bool eof_ = false;
    bool finished_ = false;
};

// ---- Reading the output -------------------------------------------------

// The output as plain lines of text: CRs and the cursor show/hide sequences
// removed.
inline std::string screenText(std::string_view raw) {
    std::string text;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw.substr(i, 6) == "\x1b[?25l" || raw.substr(i, 6) == "\x1b[?25h") {
            i += 5;
            continue;
        }
        if (raw[i] == '\r') continue;
        text += raw[i];
    }
    return text;
}

inline std::vector<std::string> screenLines(std::string_view raw) {
    std::vector<std::string> lines;
    const std::string text = screenText(raw);
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

inline int countOf(std::string_view haystack, std::string_view needle) {
    int n = 0;
    for (std::size_t at = haystack.find(needle); at != std::string_view::npos; at = haystack.find(needle, at + 1)) ++n;
    return n;
}

// Lines of a text whose lines end in CR LF (a last line without one is kept).
inline std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// ---- One report run ----------------------------------------------------

// Runs the program once in a fresh folder (no defaults file: the built-in
// settings, 1995 January 1 0h, 5 lines a day apart) with a script of keys and
// lines on its standard input, and keeps what it showed and what it wrote to
// the output file.
struct ProgramSession {
    WorkDir dir;
    int status = -1;  // exit status, -1 when it did not exit by itself
    std::string screen;
    std::string file;  // the output file `outputName`, if the script opened it

    explicit ProgramSession(const std::string& input, const std::string& outputName = "report.txt") {
        const RunResult run = runPiped(dir, input);
        status = run.exitCode;
        screen = run.out;
        file = dir.read(outputName);
    }

    std::vector<std::string> screenLines() const { return crlfLines(screen); }
    std::vector<std::string> fileLines() const { return crlfLines(file); }
};

}  // namespace skyledger::e2e
