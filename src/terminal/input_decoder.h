#pragma once
#include <map>
#include <string>

#include "terminal/byte_source.h"
#include "terminal/key_event.h"

namespace skyledger {

// Turns the bytes of a terminal (or of a byte script on a pipe) into key
// events and typed lines.
//
// Keys: F1-F4 as ESC O P..S, ESC [ 11~..14~ or ESC [ [ A..E (Linux console,
// which sends F5 as ESC [ [ E); F5-F10 as ESC [ 15~, 17~..21~; modifiers as
// ESC [ 1;m P or ESC [ n;m ~ (m = 2 Shift, 3 Alt, 5 Ctrl); Alt as an ESC in
// front of any key. Sequences named by the terminal's terminfo entry are
// recognised first. A lone ESC (nothing following within the wait) is the
// Esc key. Every other key gives scan code kOther (or its own code) that the
// menus ignore; a plain character gives (character, 0).
//
// Lines: bytes up to CR, LF or CR LF (the LF when it follows at once); backspace and delete remove the last
// character.
class InputDecoder {
public:
    static constexpr int kEscapeWaitMs = 50;
    static constexpr std::size_t kMaxLine = 1024;

    InputDecoder() = default;
    // Extra sequences (whole, ESC included) from the terminal's description.
    explicit InputDecoder(std::map<std::string, KeyEvent> namedSequences)
        : named_(std::move(namedSequences)) {}

    // False at the end of the input.
    bool readKey(ByteSource& source, KeyEvent& key);
    // False at the end of the input when nothing was typed on the line.
    bool readLine(ByteSource& source, std::string& line);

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

    int pending_ = -1;  // a byte looked at but not yet used
};

// The key of a whole escape sequence by the common terminal conventions, or
// {0, kOther} for one we do not name.
KeyEvent standardKeyOfSequence(const std::string& sequence);

}  // namespace skyledger
