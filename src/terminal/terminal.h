#pragma once
#include <termios.h>

#include <span>
#include <string>
#include <string_view>

#include "terminal/byte_source.h"
#include "terminal/input_decoder.h"
#include "terminal/key_event.h"

namespace skyledger {

// The program's keyboard and scrolling console on a POSIX terminal, or on a
// pipe or file when standard input or output is not a terminal.
//
// Input: raw mode throughout; a typed line is edited and echoed by the
// decoder (so that function and cursor keys never land in an answer), with
// the erase, kill and end-of-input keys of the terminal's line mode. A pipe
// is read through the same decoder, without echo, so a byte script drives
// the program. Output: records in code page
// 437, shown as UTF-8 (or the raw bytes), lines ended by CR LF. A record's
// line end is written when the next output comes (or a line is read, or the
// program ends), so that a screen of 25 records fills 25 lines with the
// cursor after the last one instead of scrolling the first away. The
// terminal settings are put back on destruction and when a signal ends the
// program.
class Terminal : public ByteSource {
public:
    Terminal(int inputFd, int outputFd, bool rawCp437);
    ~Terminal() override;
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    int next(int timeoutMs) override;

    // False at the end of the input.
    bool readKey(KeyEvent& key);
    bool readLine(std::string& line);

    // One record: column 1 is carriage control (blank: next line; '0': an
    // empty line first; '1': a new page first; '+': over the current line),
    // the rest is shown. `typed` marks texts of the record (offsets counted
    // from column 1) that are shown as the user typed them.
    void showRecord(std::string_view record, std::span<const TypedSpan> typed = {});
    // A record text left open for the typed answer.
    void showPrompt(std::string_view record);
    void hideCursor();
    void showCursor();

    // Runs `commandLine` with /bin/sh -c on this terminal and waits. Gives
    // false when no process could be started.
    bool runCommand(std::string_view commandLine);

    // How typed lines are encoded: as the terminal shows text.
    TypedEncoding typedEncoding() const { return rawCp437_ ? TypedEncoding::cp437 : TypedEncoding::utf8; }

private:
    class Echo;
    enum class Mode { kAsFound, kRaw };
    void setMode(Mode mode);
    void writeBytes(std::string_view bytes);
    void writeTo(int fd, std::string_view bytes);
    void writeText(std::string_view cp437Text);
    // `text` with the spans (offsets into `text`) written as typed.
    void writeText(std::string_view cp437Text, std::span<const TypedSpan> typed);
    // Ends the line of an open prompt or the last record shown.
    void endOpenLine();
    void setLineEndPending(bool pending);
    void setLineOpen(bool open);

    int in_;
    int out_;
    bool rawCp437_;
    bool inputTty_;
    bool outputTty_;
    termios original_{};
    Mode mode_ = Mode::kAsFound;
    bool lineOpen_ = false;        // a prompt waits for its answer on this line
    bool lineEndPending_ = false;  // the last record's line end is still to come
    bool cursorHidden_ = false;
    bool ended_ = false;
    std::string buffer_;
    std::size_t position_ = 0;
    InputDecoder decoder_;
    LineEditKeys editKeys_;
};

}  // namespace skyledger
