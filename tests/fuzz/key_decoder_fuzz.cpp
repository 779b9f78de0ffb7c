// Feeds arbitrary key bytes, with waits between them, to the key decoder,
// reading keys and typed lines in an order the input chooses. Every read
// must use up input, give a key the menus know how to ignore and a line
// without its line end; after a wait, whatever came before, F10 and a typed
// line must be read as such again.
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
    if (key.scan != 0) check(key.character == 0 || key.scan == scan::kEscape || key.scan == scan::kEnter,
                             "a function key that carries a character");
}

void checkLine(const std::string& line) {
    check(line.size() <= skyledger::InputDecoder::kMaxLine, "a line longer than the decoder keeps");
    check(line.find_first_of("\r\n") == std::string::npos, "a line that holds its line end");
}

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
            const bool got = decoder.readLine(source, line);
            checkLine(line);
            if (!got) {
                check(line.empty(), "a line typed before the end of the input was lost");
                break;
            }
        }
    }
    check(source.atEnd(), "reading ended before the input did");

    // The same bytes, then a wait, F10 and a typed line: the wait ends any
    // sequence left open, so the keys that follow are read as typed.
    skyledger::fuzz::FuzzedKeys again(bytes.substr(1));
    const std::size_t waitAt = again.length();
    again.appendWait();
    again.append("\x1b[21~");
    again.appendWait();
    again.append("typed line\r");
    skyledger::InputDecoder fresh;
    KeyEvent key;
    for (std::size_t keys = 0; again.position() <= waitAt; ++keys) {
        check(keys <= limit, "a read that used up no input");
        check(fresh.readKey(again, key), "the input ended before F10");
    }
    // The read that took the wait either ended a sequence with it or went
    // on to the F10 behind it.
    if (again.position() == waitAt + 1) check(fresh.readKey(again, key), "the input ended before F10");
    check(key.scan == scan::kF10, "F10 after a wait was not read as F10");
    std::string line;
    check(fresh.readLine(again, line), "the line after F10 was not read");
    check(line == "typed line", "the line after F10 was not read as typed");
    return 0;
}
