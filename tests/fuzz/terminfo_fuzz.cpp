// Reads arbitrary bytes as a compiled terminfo entry, from memory and
// through the file lookup ($TERMINFO), and hands the function-key sequences
// found to the key decoder. The entry must give only escape sequences of
// function keys, the file must read as the bytes written, and every sequence
// of the usual form must be decoded as the key the entry names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "terminal/input_decoder.h"
#include "terminal/terminfo.h"

namespace {

const skyledger::fuzz::WorkFolder kWork("terminfo");

using skyledger::KeyEvent;
using skyledger::fuzz::check;
namespace scan = skyledger::scan;

constexpr const char* kTerminalName = "fuzzterm";
// Compiled entries are a few kilobytes; the lookup must read one of this
// size whole.
constexpr std::size_t kEntryBytesRead = 4096;

bool isParameter(unsigned char b) { return b >= 0x30 && b <= 0x3F; }
bool isFinal(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

// ESC [ parameters final, or ESC O digits and ';' then a final byte: the
// forms terminals send for function keys, which the decoder frames whole.
bool hasUsualForm(const std::string& seq) {
    if (seq.size() < 3 || seq.size() >= 32 || seq[0] != '\x1b') return false;
    const auto last = static_cast<unsigned char>(seq.back());
    if (!isFinal(last)) return false;
    if (seq[1] == '[') {
        if (seq[2] == '[') return seq.size() == 4;
        for (std::size_t i = 2; i + 1 < seq.size(); ++i)
            if (!isParameter(static_cast<unsigned char>(seq[i]))) return false;
        return true;
    }
    if (seq[1] == 'O') {
        for (std::size_t i = 2; i + 1 < seq.size(); ++i)
            if (!((seq[i] >= '0' && seq[i] <= '9') || seq[i] == ';')) return false;
        return !(last >= '0' && last <= '9') && last != ';';
    }
    return false;
}

bool isFunctionKeyScan(std::int16_t s) {
    return (s >= scan::kF1 && s <= scan::kF10) || (s >= scan::kShiftF1 && s <= scan::kAltF1 + 9);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Entries are looked up in the work folder only.
    ::mkdir((kWork.path() + "/f").c_str(), 0755);
    ::setenv("TERMINFO", kWork.path().c_str(), 1);
    ::setenv("HOME", kWork.path().c_str(), 1);
    ::unsetenv("TERMINFO_DIRS");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const skyledger::fuzz::WorkFolder::Inside inside(kWork);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto keys = skyledger::parseTerminfoKeys(bytes);
    for (const auto& [seq, key] : keys) {
        check(seq.size() >= 2 && seq[0] == '\x1b', "a key sequence that is not an escape sequence");
        check(isFunctionKeyScan(key.scan) && key.character == 0, "a sequence named for no function key");
    }

    skyledger::fuzz::writeFile("f/fuzzterm", bytes);
    const std::string found = skyledger::findTerminfoEntry(kTerminalName);
    if (!bytes.empty() && bytes.size() <= kEntryBytesRead)
        check(found == bytes, "the entry file was not read as written");
    else check(found.empty() || found == bytes, "the entry file was read as other bytes");

    // Each sequence on its own, a wait after it: the decoder must give the
    // key the entry names for it.
    skyledger::InputDecoder decoder(keys);
    for (const auto& [seq, key] : keys) {
        if (!hasUsualForm(seq)) continue;
        skyledger::fuzz::FuzzedKeys source({});
        source.append(seq);
        source.appendWait();
        KeyEvent got;
        check(decoder.readKey(source, got), "a named sequence gave no key");
        check(got.scan == key.scan, "a named sequence was decoded as another key");
        check(!decoder.readKey(source, got), "a named sequence was read as more than one key");
    }
    return 0;
}
