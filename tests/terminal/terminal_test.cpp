// The terminal layer on pipes: record display with its carriage control,
// the open prompt line, code page 437 and commands at the pause.
#include "terminal/terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace skyledger {
namespace {

class PipeTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, pipe(input_));
        ASSERT_EQ(0, pipe(output_));
        fcntl(output_[0], F_SETFL, O_NONBLOCK);
    }
    void TearDown() override {
        for (int fd : {input_[0], input_[1], output_[0], output_[1]}) {
            if (fd >= 0) close(fd);
        }
    }
    void type(const std::string& bytes) {
        ASSERT_EQ(static_cast<ssize_t>(bytes.size()), write(input_[1], bytes.data(), bytes.size()));
    }
    void endInput() {
        close(input_[1]);
        input_[1] = -1;
    }
    std::string shown() {
        std::string out;
        char buffer[4096];
        for (ssize_t n; (n = read(output_[0], buffer, sizeof buffer)) > 0;)
            out.append(buffer, static_cast<std::size_t>(n));
        return out;
    }

    int input_[2] = {-1, -1};
    int output_[2] = {-1, -1};
};

TEST_F(PipeTerminal, CarriageControlAndTheOpenPromptLine) {
    Terminal t(input_[0], output_[1], false);
    t.showRecord(" plain");
    t.showRecord("0after an empty line");
    t.showRecord("1new page");
    t.showRecord("");
    t.showPrompt(" Name: ");
    t.showRecord(" next");  // ends the prompt's line first
    t.showPrompt(" Again: ");
    t.showRecord("+over");  // overprints the open line
    t.hideCursor();         // not a terminal: no cursor sequences
    t.showCursor();
    // The last line's end comes with the next output.
    EXPECT_EQ(
        "plain\r\n"
        "\r\nafter an empty line\r\n"
        "\r\n\f\b \rnew page\r\n"
        "\r\n"
        "Name: \r\nnext\r\n"
        "Again: \rover",
        shown());
}

TEST_F(PipeTerminal, ARecordsLineEndWaitsForTheNextOutput) {
    {
        Terminal t(input_[0], output_[1], false);
        // 25 records fill a 25-line screen: while a key is awaited the
        // cursor stays after the last one, so nothing scrolls away.
        for (int i = 0; i < 25; ++i) t.showRecord(" row");
        std::string expected;
        for (int i = 0; i < 24; ++i) expected += "row\r\n";
        EXPECT_EQ(expected + "row", shown());
        t.showRecord("+ROW");  // overprints the last record
        EXPECT_EQ("\rROW", shown());
        t.showPrompt(" Name: ");
        EXPECT_EQ("\r\nName: ", shown());
        t.showRecord(" pause");
        type("typed\n");
        std::string line;
        ASSERT_TRUE(t.readLine(line));  // the answer goes on a line of its own
        EXPECT_EQ("\r\npause\r\n", shown());
        t.showRecord(" Stop");
        EXPECT_EQ("Stop", shown());
    }
    // The program's end gives the last line its end.
    EXPECT_EQ("\r\n", shown());
}

TEST_F(PipeTerminal, AnAnswerOnAPipeLeavesThePromptLineToBeEnded) {
    Terminal t(input_[0], output_[1], false);
    type("mars\r\n");
    endInput();
    t.showPrompt(" Object: ");
    std::string line;
    ASSERT_TRUE(t.readLine(line));
    EXPECT_EQ("mars", line);
    t.showRecord(" done");
    EXPECT_FALSE(t.readLine(line));
    KeyEvent key;
    EXPECT_FALSE(t.readKey(key));
    EXPECT_EQ("Object: \r\ndone\r\n", shown());
}

TEST_F(PipeTerminal, ANonBlockingInputIsWaitedForWithoutSpinning) {
    fcntl(input_[0], F_SETFL, O_NONBLOCK);
    Terminal t(input_[0], output_[1], false);
    std::thread typist([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        type("k");
    });
    timespec before{};
    timespec after{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
    const int byte = t.next(-1);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
    typist.join();
    EXPECT_EQ('k', byte);
    // A busy loop would have used most of the 300 ms of processor time.
    const double cpuMs = (after.tv_sec - before.tv_sec) * 1e3 + (after.tv_nsec - before.tv_nsec) / 1e6;
    EXPECT_LT(cpuMs, 100.0);
}

TEST_F(PipeTerminal, ANonBlockingOutputLosesNothingWhenItIsFull) {
    fcntl(output_[1], F_SETFL, O_NONBLOCK);
    fcntl(output_[0], F_SETFL, 0);
    const std::string row(79, 'x');
    const int rows = 2000;  // far more than a pipe holds at once
    std::string received;
    std::thread reader([this, &received] {
        char buffer[4096];
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));  // slower than the writer
            const ssize_t n = read(output_[0], buffer, sizeof buffer);
            if (n <= 0) break;
            received.append(buffer, static_cast<std::size_t>(n));
        }
    });
    {
        Terminal t(input_[0], output_[1], false);
        for (int i = 0; i < rows; ++i) t.showRecord(" " + row);
    }
    close(output_[1]);  // the reader sees the end once it has read everything
    output_[1] = -1;
    reader.join();
    std::string expected;
    for (int i = 0; i < rows; ++i) expected += row + "\r\n";
    EXPECT_EQ(expected.size(), received.size());
    EXPECT_TRUE(expected == received);
}

TEST_F(PipeTerminal, CodePage437AsUtf8OrRaw) {
    {
        Terminal t(input_[0], output_[1], false);
        t.showRecord(" 40\xF8 \xF1\xC4");
    }
    EXPECT_EQ("40° ±─\r\n", shown());
    {
        Terminal t(input_[0], output_[1], true);
        t.showRecord(" 40\xF8");
    }
    EXPECT_EQ("40\xF8\r\n", shown());
}

TEST_F(PipeTerminal, ATypedTextIsShownAsTyped) {
    // A name typed in UTF-8 inside a record of code page 437 text: the name
    // as typed, the rest converted.
    const std::string record = " \xF8 r\xC3\xA9sum\xC3\xA9.txt \xF1";
    const TypedSpan name[] = {{3, 12}};
    {
        Terminal t(input_[0], output_[1], false);
        t.showRecord(record, name);
        t.showRecord(record);
    }
    EXPECT_EQ("° résumé.txt ±\r\n° r├⌐sum├⌐.txt ±\r\n", shown());
    {
        Terminal t(input_[0], output_[1], true);
        t.showRecord(" r\x82sum\x82 \xF8", std::vector<TypedSpan>{{1, 7}});
    }
    EXPECT_EQ("r\x82sum\x82 \xF8\r\n", shown());
}

TEST_F(PipeTerminal, ACommandAtThePauseDoesNotReadTheScript) {
    char pattern[] = "/tmp/skyledger-cmd-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const std::string dir = pattern;
    Terminal t(input_[0], output_[1], false);
    type("cat\rkept\r");
    endInput();
    std::string line;
    ASSERT_TRUE(t.readLine(line));
    ASSERT_TRUE(t.runCommand(line + " > " + dir + "/out.txt; echo status $? > " + dir + "/st.txt"));
    ASSERT_TRUE(t.readLine(line));
    EXPECT_EQ("kept", line);
    std::ifstream out(dir + "/out.txt");
    EXPECT_EQ("", std::string((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>()));
    std::ifstream st(dir + "/st.txt");
    EXPECT_EQ("status 0\n", std::string((std::istreambuf_iterator<char>(st)), std::istreambuf_iterator<char>()));
    std::filesystem::remove_all(dir);
}

// A fault or a signal that ends the run while a prompt waits for its answer:
// the terminal gets its settings and its cursor back, the prompt's line is
// ended, and the run ends by that signal.
TEST(TerminalOnAPty, ASignalThatEndsTheRunPutsTheTerminalBack) {
    const struct {
        const char* what;
        int signal;
        void (*end)();
    } cases[] = {
        {"a bad store", SIGSEGV,
         [] {
             volatile std::uintptr_t address = 16;
             *reinterpret_cast<volatile int*>(address) = 1;
         }},
        {"a trap", SIGILL, [] { __builtin_trap(); }},
        {"a bus error", SIGBUS, [] { raise(SIGBUS); }},
        {"an arithmetic fault", SIGFPE, [] { raise(SIGFPE); }},
        {"an abort", SIGABRT, [] { abort(); }},
        {"an interrupt", SIGINT, [] { raise(SIGINT); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int master = -1;
        int slave = -1;
        ASSERT_EQ(0, openpty(&master, &slave, nullptr, nullptr, nullptr));
        fcntl(master, F_SETFL, O_NONBLOCK);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The run's own default: a sanitizer's handler would report the
            // fault and exit instead of ending by the signal.
            for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) signal(sig, SIG_DFL);
            Terminal t(slave, slave, false);
            t.hideCursor();
            t.showPrompt(" Name: ");
            c.end();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(c.signal, WTERMSIG(status));
        termios settings{};
        ASSERT_EQ(0, tcgetattr(slave, &settings));
        EXPECT_EQ(static_cast<tcflag_t>(ICANON | ECHO), settings.c_lflag & (ICANON | ECHO));
        std::string shown;
        char buffer[4096];
        for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;)
            shown.append(buffer, static_cast<std::size_t>(n));
        std::erase(shown, '\r');
        EXPECT_EQ("\x1b[?25lName: \x1b[?25h\n", shown);
        close(master);
        close(slave);
    }
}

}  // namespace
}  // namespace skyledger
