#pragma once

namespace skyledger {

// Where key and line bytes come from: the terminal or a pipe in the program,
// a string in tests.
class ByteSource {
public:
    static constexpr int kTimedOut = -1;
    static constexpr int kEnded = -2;

    virtual ~ByteSource() = default;
    // The next byte (0 to 255); kTimedOut when none arrived within
    // `timeoutMs` milliseconds (a negative timeout waits for ever); kEnded at
    // the end of the input.
    virtual int next(int timeoutMs) = 0;
};

}  // namespace skyledger
