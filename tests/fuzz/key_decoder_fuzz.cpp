// Feeds arbitrary key bytes, with waits between them, to the key decoder,
// reading keys and typed lines in an order the input chooses. Every read
// must use up input, give a key the menus know how to ignore and a line
// without its line end, and echo no control byte to the terminal; whatever
// came before, F10 must be read as F10 (Alt-F10 only after an ESC), and a
// line must be read as typed, keys pressed while typing it left out.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "terminal/input_decoder.h"

namespace {

using skyledger::KeyEvent;
using skyledger::fuzz::check;
namespace scan = skyledger::scan;

bool isKnownScan(std::int16_t s) {
    return s == scan::kOther || s == scan::kEscape || s == scan::kEnter || s == scan::kF11 || s == scan::kF12 ||
           (s >= scan::kF1 && s <= scan::kF10) || (s >= scan::kShiftF1 && s <= scan::kAltF1 + 9);
}

void checkKey(const KeyEvent& key) {
    check(isKnownScan(key.scan), "a key with a scan code the decoder does not make");
    check(key.character >= 0 && key.character <= 0xFF, "a key character outside one byte");
    if (key.scan != 0)
        check(key.character == 0 || key.scan == scan::kEscape || key.scan == scan::kEnter,
              "a function key that carries a character");
}

void checkLine(const std::string& line) {
    check(line.size() <= skyledger::InputDecoder::kMaxLine, "a line longer than the decoder keeps");
    check(line.find_first_of("\r\n") == std::string::npos, "a line that holds its line end");
}

// What a line read shows on the terminal: printable bytes, control
// characters in caret form, and Backspace only to rub out ("\b \b").
class EchoSeen : public skyledger::LineEcho {
public:
    void echo(std::string_view bytes) override {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            if (b == '\b') {
                check(bytes.substr(i, 3) == "\b \b", "a Backspace echoed but to rub out");
                i += 2;
                continue;
            }
            check(b >= 0x20 && b != 0x7F, "a control byte echoed to the terminal");
        }
    }
    void endLine() override {}
};

// The last key of all the source gives.
KeyEvent lastKeyOf(skyledger::ByteSource& source, std::size_t limit) {
    skyledger::InputDecoder decoder;
    KeyEvent key;
    KeyEvent last;
    for (std::size_t keys = 0; decoder.readKey(source, key); ++keys) {
        check(keys <= limit, "a read that used up no input");
        last = key;
    }
    return last;
}

// The editing keys of a terminal in its usual settings.
const skyledger::LineEditKeys kTerminalKeys{0x7F, 0x15, 0x17, 0x04};

}  // namespace

// Input: byte 0 and then every eighth byte choose, bit by bit, whether the
// next read is a key or a line; the rest are key bytes (0xFF: a wait).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::uint8_t choices = data[0];
    skyledger::fuzz::FuzzedKeys source(bytes.substr(1));
    skyledger::InputDecoder decoder;

    const std::size_t limit = size + 2;  // every read takes at least one byte
    std::size_t reads = 0;
    for (;; ++reads) {
        check(reads <= limit, "a read that used up no input");
        const bool asKey = ((choices >> (reads % 8)) & 1) != 0;
        if (asKey) {
            KeyEvent key;
            if (!decoder.readKey(source, key)) break;
            checkKey(key);
        } else {
            std::string line;
            EchoSeen echo;
            const bool onTerminal = ((choices >> ((reads + 4) % 8)) & 1) != 0;
            const bool got =
                onTerminal ? decoder.readLine(source, line, &echo, kTerminalKeys) : decoder.readLine(source, line);
            checkLine(line);
            if (!got) {
                if (!onTerminal) check(line.empty(), "a line typed before the end of the input was lost");
                if (!source.atEnd()) continue;  // the end-of-input key on an empty line
                break;
            }
        }
    }
    check(source.atEnd(), "reading ended before the input did");

    // The same bytes, then a wait and F10: the wait ends any sequence left
    // open, so the last key read is F10.
    skyledger::fuzz::FuzzedKeys again(bytes.substr(1));
    again.appendWait();
    again.append("\x1b[21~");
    check(lastKeyOf(again, limit).scan == scan::kF10, "F10 after a wait was not read as F10");

    // The same bytes straight before F10: a sequence they leave open ends at
    // its ESC; an ESC just before it is the Alt key.
    skyledger::fuzz::FuzzedKeys direct(bytes.substr(1));
    const bool afterEsc = direct.last() == 0x1B;
    direct.append("\x1b[21~");
    const KeyEvent lastKey = lastKeyOf(direct, limit);
    check(lastKey.scan == scan::kF10 || (afterEsc && lastKey.scan == scan::kAltF1 + 9),
          "F10 straight after other bytes was not read as F10");

    // Printable text typed with keys among it is read as the text alone.
    std::string text;
    for (char c : bytes.substr(1))
        if (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F) text += c;
    if (text.size() > skyledger::InputDecoder::kMaxLine) text.resize(skyledger::InputDecoder::kMaxLine);
    skyledger::fuzz::FuzzedKeys typing({});
    typing.append("\x1b[21~" + text.substr(0, text.size() / 2) + "\x1bOP\x1b[A" + text.substr(text.size() / 2) +
                  "\x1b[1;3P\r");
    skyledger::InputDecoder fourth;
    EchoSeen echo;
    std::string line;
    check(fourth.readLine(typing, line, &echo, kTerminalKeys), "a typed line was not read");
    check(line == text, "keys pressed while typing a line changed it");
    return 0;
}
