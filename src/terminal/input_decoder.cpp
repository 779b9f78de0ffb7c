#include "terminal/input_decoder.h"

#include <vector>

namespace skyledger {

namespace {

constexpr int kEsc = 0x1B;
constexpr std::size_t kMaxSequence = 32;

bool isFinalByte(int b) { return b >= 0x40 && b <= 0x7E; }
bool isParameterByte(int b) { return (b >= '0' && b <= '9') || b == ';'; }

std::vector<int> parameters(const std::string& text) {
    std::vector<int> values;
    int current = 0;
    bool any = false;
    for (char c : text) {
        if (c == ';') {
            values.push_back(any ? current : 1);
            current = 0;
            any = false;
        } else if (c >= '0' && c <= '9') {
            if (current < 10000) current = current * 10 + (c - '0');
            any = true;
        } else {
            return {};  // intermediates or private markers: not a key we name
        }
    }
    if (any || !values.empty()) values.push_back(any ? current : 1);
    return values;
}

// Function key n (1 to 12) with an xterm modifier code (1 = none).
KeyEvent functionKey(int n, int modifier) {
    if (n >= 11) {
        if (modifier != 1) return {0, scan::kOther};
        return {0, n == 11 ? scan::kF11 : scan::kF12};
    }
    const auto offset = static_cast<std::int16_t>(n - 1);
    switch (modifier) {
        case 1: return {0, static_cast<std::int16_t>(scan::kF1 + offset)};
        case 2: return {0, static_cast<std::int16_t>(scan::kShiftF1 + offset)};
        case 3: return {0, static_cast<std::int16_t>(scan::kAltF1 + offset)};
        case 5: return {0, static_cast<std::int16_t>(scan::kCtrlF1 + offset)};
        default: return {0, scan::kOther};
    }
}

int tildeKeyNumber(int code) {
    if (code >= 11 && code <= 15) return code - 10;  // F1..F5
    if (code >= 17 && code <= 21) return code - 11;  // F6..F10
    if (code == 23 || code == 24) return code - 12;  // F11, F12
    return 0;
}

bool isFunctionKey(const KeyEvent& key) { return key.scan >= scan::kF1 && key.scan <= scan::kF10; }

bool isDigit(int b) { return b >= '0' && b <= '9'; }

// Esc and a digit: F1 to F9, and 0 for F10, for terminals that keep some
// function keys for themselves.
KeyEvent functionKeyOfDigit(int digit) { return functionKey(digit == '0' ? 10 : digit - '0', 1); }

}  // namespace

KeyEvent standardKeyOfSequence(const std::string& s) {
    if (s.size() < 3 || s[0] != '\x1b') return {0, scan::kOther};
    const char final = s.back();
    if (s[1] == '[' && s[2] == '[' && s.size() == 4) {
        if (final >= 'A' && final <= 'E') return functionKey(final - 'A' + 1, 1);
        return {0, scan::kOther};
    }
    if (s[1] != '[' && s[1] != 'O') return {0, scan::kOther};
    const std::vector<int> p = parameters(s.substr(2, s.size() - 3));
    if (s.size() > 3 && p.empty()) return {0, scan::kOther};
    if (final >= 'P' && final <= 'S') {
        // ESC O P, ESC [ 1 ; m P, and the older ESC O m P.
        int modifier = 1;
        if (p.size() >= 2) modifier = p[1];
        else if (p.size() == 1 && s[1] == 'O') modifier = p[0];
        else if (p.size() == 1 && p[0] != 1) return {0, scan::kOther};
        return functionKey(final - 'P' + 1, modifier);
    }
    if (final == '~' && s[1] == '[' && !p.empty()) {
        const int n = tildeKeyNumber(p[0]);
        if (n == 0) return {0, scan::kOther};
        return functionKey(n, p.size() >= 2 ? p[1] : 1);
    }
    return {0, scan::kOther};
}

int InputDecoder::nextByte(ByteSource& source, int timeoutMs) {
    if (pending_ >= 0) {
        const int b = pending_;
        pending_ = -1;
        return b;
    }
    return source.next(timeoutMs);
}

void InputDecoder::takeLineFeedAfterReturn(ByteSource& source) {
    // Only a LF that has arrived with the CR belongs to it: a later one is
    // the Enter of the next line.
    const int b = nextByte(source, 0);
    if (b >= 0 && b != '\n') pending_ = b;
}

KeyEvent InputDecoder::keyOfSequence(const std::string& sequence) const {
    if (const auto it = named_.find(sequence); it != named_.end()) return it->second;
    return standardKeyOfSequence(sequence);
}

int InputDecoder::nextInSequence(ByteSource& source) {
    const int b = nextByte(source, kEscapeWaitMs);
    if (b < 0) return b;
    // Only printable bytes continue a sequence. An ESC starts the next
    // sequence and a control byte (Enter, Backspace) is a key of its own: a
    // cut sequence must not swallow the key after it.
    if (b < 0x20 || b > 0x7E) {
        pending_ = b;
        return ByteSource::kTimedOut;
    }
    return b;
}

KeyEvent InputDecoder::decodeEscape(ByteSource& source, int depth) {
    const KeyEvent other{0, scan::kOther};
    std::string seq = "\x1b";
    int b = nextByte(source, kEscapeWaitMs);
    if (b < 0) return {kEsc, scan::kEscape};
    if (b == kEsc) {
        // ESC in front of a key is the Alt key held down.
        if (depth > 0) {
            pending_ = b;
            return other;
        }
        const KeyEvent inner = decodeEscape(source, depth + 1);
        if (isFunctionKey(inner)) return {0, static_cast<std::int16_t>(scan::kAltF1 + (inner.scan - scan::kF1))};
        return other;
    }
    if (b < 0x20 || b == 0x7F) {
        // A lone Esc, then a control key.
        pending_ = b;
        return {kEsc, scan::kEscape};
    }
    if (isDigit(b)) return functionKeyOfDigit(b);
    if (b != '[' && b != 'O') return other;  // Alt and a plain character
    seq += static_cast<char>(b);
    const bool csi = b == '[';
    b = nextInSequence(source);
    if (b < 0) return other;
    seq += static_cast<char>(b);
    if (csi && b == '[') {
        // Linux console: ESC [ [ and one letter.
        b = nextInSequence(source);
        if (b < 0) return other;
        seq += static_cast<char>(b);
        return keyOfSequence(seq);
    }
    if (csi) {
        while (!isFinalByte(b)) {
            if (seq.size() >= kMaxSequence) return other;
            b = nextInSequence(source);
            if (b < 0) return other;
            seq += static_cast<char>(b);
        }
    } else {
        while (isParameterByte(b)) {
            if (seq.size() >= kMaxSequence) return other;
            b = nextInSequence(source);
            if (b < 0) return other;
            seq += static_cast<char>(b);
        }
    }
    return keyOfSequence(seq);
}

bool InputDecoder::readKey(ByteSource& source, KeyEvent& key) {
    const int b = nextByte(source, -1);
    if (b < 0) return false;
    if (b == kEsc) {
        key = decodeEscape(source, 0);
        if (key.scan == scan::kEscape && pending_ < 0) {
            // Esc on its own waits for the next key: a digit typed after it,
            // however much later, makes it a function key. Any other key
            // stays for the next read.
            const int next = nextByte(source, -1);
            if (isDigit(next)) {
                key = functionKeyOfDigit(next);
            } else if (next >= 0) {
                pending_ = next;
            }
        }
    } else if (b == '\r' || b == '\n') {
        key = {13, scan::kEnter};
        if (b == '\r') takeLineFeedAfterReturn(source);
    } else {
        key = {static_cast<std::int16_t>(b), 0};
    }
    return true;
}

namespace {

constexpr int kBackspace = 0x08;
constexpr int kDelete = 0x7F;
constexpr int kTab = 0x09;

bool isControl(unsigned char b) { return b < 0x20 || b == kDelete; }

// Where the character that ends `line` starts.
std::size_t lastCharacterStart(std::string_view line, TypedEncoding encoding) {
    std::size_t start = 0;
    for (std::size_t at = 0; at < line.size(); at += characterBytes(line, at, encoding)) start = at;
    return start;
}

// The echo of one typed character: a control character in caret notation,
// a Tab as a blank (so that Backspace knows its width), the rest as typed.
std::string echoOf(unsigned char b) {
    if (b == kTab) return " ";
    if (isControl(b)) return {'^', static_cast<char>(b ^ 0x40)};
    return std::string(1, static_cast<char>(b));
}

}  // namespace

void InputDecoder::eraseLast(std::string& line, LineEcho* echo) const {
    if (line.empty()) return;
    const std::size_t start = lastCharacterStart(line, encoding_);
    const auto first = static_cast<unsigned char>(line[start]);
    const int columns = (isControl(first) && first != kTab) ? 2 : characterColumns(line, start, encoding_);
    line.erase(start);
    if (echo == nullptr) return;
    std::string rubout;
    for (int i = 0; i < columns; ++i) rubout += "\b \b";
    echo->echo(rubout);
}

bool InputDecoder::readLine(ByteSource& source, std::string& line) { return readLine(source, line, nullptr, {}); }

bool InputDecoder::readLine(ByteSource& source, std::string& line, LineEcho* echo, const LineEditKeys& keys) {
    line.clear();
    bool typed = false;
    const auto isKey = [](int b, int key) { return key != 0 && b == key; };
    for (;;) {
        const int b = nextByte(source, -1);
        if (b < 0) return typed;
        typed = true;
        if (b == '\r' || b == '\n') {
            if (b == '\r') takeLineFeedAfterReturn(source);
            if (echo != nullptr) echo->endLine();
            return true;
        }
        if (b == kEsc) {
            decodeEscape(source, 0);  // a key, not part of the answer
            continue;
        }
        if (b == kBackspace || b == kDelete || isKey(b, keys.erase)) {
            eraseLast(line, echo);
            continue;
        }
        if (isKey(b, keys.kill)) {
            while (!line.empty()) eraseLast(line, echo);
            continue;
        }
        if (isKey(b, keys.wordErase)) {
            while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) eraseLast(line, echo);
            while (!line.empty() && line.back() != ' ' && line.back() != '\t') eraseLast(line, echo);
            continue;
        }
        if (isKey(b, keys.endOfInput)) {
            if (line.empty()) return false;
            continue;
        }
        if (line.size() >= kMaxLine) continue;
        line += static_cast<char>(b);
        if (echo != nullptr) echo->echo(echoOf(static_cast<unsigned char>(b)));
    }
}

}  // namespace skyledger
