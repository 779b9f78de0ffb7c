#pragma once
#include <map>
#include <string>

#include "terminal/byte_source.h"
#include "terminal/key_event.h"
#include "terminal/typed_text.h"

namespace skyledger {

// Where a line being typed on a terminal is shown: the characters as they
// come and the erasing done by the editing keys.
class LineEcho {
public:
    virtual ~LineEcho() = default;
    virtual void echo(std::string_view bytes) = 0;
    // Enter: the line is done and the cursor goes to the next one.
    virtual void endLine() = 0;
};

// The editing keys of a terminal besides Backspace and Delete (0 = none).
struct LineEditKeys {
    int erase = 0;       // erases the last character
    int kill = 0;        // erases the whole line
    int wordErase = 0;   // erases the last word
    int endOfInput = 0;  // on an empty line: the input has ended
};

// Turns the bytes of a terminal (or of a byte script on a pipe) into key
// events and typed lines.
//
// Keys: F1-F4 as ESC O P..S, ESC [ 11~..14~ or ESC [ [ A..E (Linux console,
// which sends F5 as ESC [ [ E); F5-F10 as ESC [ 15~, 17~..21~; modifiers as
// ESC [ 1;m P or ESC [ n;m ~ (m = 2 Shift, 3 Alt, 5 Ctrl); Alt as an ESC in
// front of any key; Esc followed by a digit as F1 to F9, 0 for F10 (the
// digit may come at any time after the Esc). Sequences named by the
// terminal's terminfo entry are recognised first. A lone ESC (nothing
// following within the wait, then no digit) is the Esc key. Every other key gives scan code kOther (or its own code)
// that the menus ignore; a plain character gives (character, 0).
//
// Lines: bytes up to CR, LF or CR LF (the LF when it follows at once).
// Backspace and Delete remove the last character (a whole UTF-8 sequence in
// UTF-8); function keys, cursor keys and Esc are not part of the answer and
// are passed over. Other control characters (NUL, Tab) stay in the line for
// the caller to judge. On a terminal the line is echoed as it is typed
// (a control character as ^X, a Tab as a blank) and the terminal's own
// erase, kill, word-erase and end-of-input keys work as they do in its line
// mode.
class InputDecoder {
public:
    static constexpr int kEscapeWaitMs = 50;
    static constexpr std::size_t kMaxLine = 1024;

    InputDecoder() = default;
    // Extra sequences (whole, ESC included) from the terminal's description.
    explicit InputDecoder(std::map<std::string, KeyEvent> namedSequences) : named_(std::move(namedSequences)) {}

    // False at the end of the input.
    bool readKey(ByteSource& source, KeyEvent& key);
    // The encoding of typed text, for Backspace (UTF-8 unless told).
    void setTypedEncoding(TypedEncoding encoding) { encoding_ = encoding; }

    // False at the end of the input when nothing was typed on the line, or
    // when the end-of-input key is pressed on an empty line.
    bool readLine(ByteSource& source, std::string& line);
    bool readLine(ByteSource& source, std::string& line, LineEcho* echo, const LineEditKeys& keys);

private:
    int nextByte(ByteSource& source, int timeoutMs);
    KeyEvent decodeEscape(ByteSource& source, int depth);
    // The next byte of an escape sequence, or a negative value when the
    // sequence ends there (nothing came in time, or a byte that cannot
    // belong to it, which is left for the next read).
    int nextInSequence(ByteSource& source);
    KeyEvent keyOfSequence(const std::string& sequence) const;

    std::map<std::string, KeyEvent> named_;
    // Takes the LF of a CR LF pair when it is already there.
    void takeLineFeedAfterReturn(ByteSource& source);

    // Erases the last character of `line` and its echo.
    void eraseLast(std::string& line, LineEcho* echo) const;

    int pending_ = -1;  // a byte looked at but not yet used
    TypedEncoding encoding_ = TypedEncoding::utf8;
};

// The key of a whole escape sequence by the common terminal conventions, or
// {0, kOther} for one we do not name.
KeyEvent standardKeyOfSequence(const std::string& sequence);

}  // namespace skyledger
