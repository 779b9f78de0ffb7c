#pragma once
// Shared pieces of the libFuzzer harnesses: a private working folder inside
// the build folder, a byte source with waits, and a check that stops the
// run with a readable reason (libFuzzer keeps the input that caused it).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/byte_source.h"

namespace skyledger::fuzz {

[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

inline void check(bool holds, const char* what) {
    if (!holds) fail(what);
}

// The folder `work/<name>/<process id>` next to the harness binary, where a
// harness keeps the files it writes: they stay in the build folder, are
// reused by every input, and are removed when the run ends normally (after
// a failure they are left for a look). Runs of one harness side by side do
// not share files. While an Inside object lives, the folder is the working
// folder; the folder the harness was started in comes back after each
// input, so corpus and artifact paths given relative to it keep working.
class WorkFolder {
public:
    explicit WorkFolder(std::string_view name) {
        std::vector<char> exe(4096);
        const ssize_t n = ::readlink("/proc/self/exe", exe.data(), exe.size() - 1);
        if (n <= 0) fail("cannot find the harness binary");
        std::filesystem::path path(std::string(exe.data(), static_cast<std::size_t>(n)));
        path = path.parent_path() / "work" / std::string(name) / std::to_string(::getpid());
        std::error_code error;
        std::filesystem::create_directories(path, error);
        path_ = path.string();
        fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) fail("cannot open the work folder");
    }
    ~WorkFolder() {
        ::close(fd_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const std::string& path() const { return path_; }

    class Inside {
    public:
        explicit Inside(const WorkFolder& folder) : back_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
            if (back_ < 0 || ::fchdir(folder.fd_) != 0) fail("cannot enter the work folder");
        }
        ~Inside() {
            if (::fchdir(back_) != 0) fail("cannot leave the work folder");
            ::close(back_);
        }
        Inside(const Inside&) = delete;
        Inside& operator=(const Inside&) = delete;

    private:
        int back_;
    };

private:
    std::string path_;
    int fd_ = -1;
};

// Writes `bytes` to `path` whole (replacing it).
inline void writeFile(const char* path, std::string_view bytes) {
    std::FILE* f = std::fopen(path, "wb");
    if (f == nullptr) fail("cannot write a work file");
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !ok) fail("cannot write a work file");
}

// Key bytes as a terminal would deliver them. In the fuzzer's bytes, 0xFF
// followed by any other byte is a wait with nothing arriving (seen by a read
// with a timeout, passed over by a blocking one); 0xFF 0xFF is the byte 0xFF.
class FuzzedKeys : public ByteSource {
public:
    static constexpr int kWait = -1;

    explicit FuzzedKeys(std::string_view encoded) {
        for (std::size_t i = 0; i < encoded.size(); ++i) {
            const auto b = static_cast<unsigned char>(encoded[i]);
            if (b == 0xFF && i + 1 < encoded.size()) {
                items_.push_back(static_cast<unsigned char>(encoded[++i]) == 0xFF ? 0xFF : kWait);
            } else {
                items_.push_back(b);
            }
        }
    }
    void append(std::string_view bytes) {
        for (unsigned char c : bytes) items_.push_back(c);
    }
    void appendWait() { items_.push_back(kWait); }

    int next(int timeoutMs) override {
        while (at_ < items_.size()) {
            const int item = items_[at_++];
            if (item != kWait) return item;
            if (timeoutMs >= 0) return kTimedOut;
        }
        return kEnded;
    }
    // Items (bytes and waits) given out so far, and in all.
    std::size_t position() const { return at_; }
    std::size_t length() const { return items_.size(); }
    // The last byte given (kWait for a wait), or kEnded when there is none.
    int last() const { return items_.empty() ? kEnded : items_.back(); }
    bool atEnd() const { return at_ >= items_.size(); }

private:
    std::vector<int> items_;
    std::size_t at_ = 0;
};

// Choices taken from the front of the fuzzer's bytes, zeros once they run
// out (the fuzzer's own data provider is not at hand in the GCC build that
// replays the inputs).
class Choices {
public:
    Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    bool flag() { return (byte() & 1) != 0; }
    // first to last, both included.
    long long inRange(long long first, long long last) {
        const auto span = static_cast<unsigned long long>(last - first) + 1;
        unsigned long long raw = 0;
        for (unsigned long long reach = 1; reach < span && reach != 0; reach <<= 8) raw = (raw << 8) | byte();
        return first + static_cast<long long>(raw % span);
    }
    double real() {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits = (bits << 8) | byte();
        double x = 0.0;
        std::memcpy(&x, &bits, sizeof x);
        return x;
    }
    // Up to `most` bytes, fewer where a byte 0x5C ends it.
    std::string text(std::size_t most) {
        std::string s;
        while (s.size() < most && at_ < size_) {
            const char c = static_cast<char>(data_[at_++]);
            if (c == '\\') break;
            s += c;
        }
        return s;
    }
    template <typename T>
    const T& pick(const std::vector<T>& from) {
        return from[static_cast<std::size_t>(inRange(0, static_cast<long long>(from.size()) - 1))];
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

}  // namespace skyledger::fuzz
