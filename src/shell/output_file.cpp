#include "shell/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "terminal/cp437.h"
#include "terminal/file_reason.h"
#include "timeangle/text_fields.h"

namespace skyledger {

namespace {

// Characters of the name as typed.
constexpr std::size_t kNameLength = 40;

std::string reason(int error) { return std::strerror(error); }

// Writes all of `bytes`; gives 0 or the errno of the failure.
int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// Reads an existing file through to its end, as appending to it requires,
// and tells whether its last byte ends a line. Gives 0 or an errno.
int skipToEnd(int fd, bool& endsWithLineEnd) {
    char buffer[8192];
    endsWithLineEnd = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return 0;
        endsWithLineEnd = buffer[n - 1] == '\n';
    }
}

constexpr const char* kOwnInput = "it is the program's own input";

// Whether the file found by `stat` is the file or pipe the keys are read
// from (a terminal is not: what is written to it is shown, not read back).
// Reports written there would come back as keys and answers, and a pipe held
// open for writing by the program itself would never end.
bool isStandardInput(const struct stat& found) {
    struct stat input {};
    if (::fstat(STDIN_FILENO, &input) != 0) return false;
    return !S_ISCHR(found.st_mode) && found.st_dev == input.st_dev && found.st_ino == input.st_ino;
}

}  // namespace

OutputFile::~OutputFile() { close(); }

bool OutputFile::exists(std::string_view name) {
    const std::string path(withoutTrailingBlanks(name));
    if (path.empty()) return false;
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

std::string OutputFile::open(std::string_view name) {
    close();
    const std::string path(withoutTrailingBlanks(name));
    if (path.empty()) return "no file name";
    if (holdsControlCharacter(path)) return std::string(kControlCharacterInName);
    int fd = -1;
    struct stat found {};
    const bool present = ::stat(path.c_str(), &found) == 0;
    if (!present) {
        // Only a name that leads nowhere is created; a symbolic link to a
        // missing file or a loop of links is said to be one.
        const int error = errno;
        if (error != ENOENT) return openFailureReason(path, error);
        struct stat link {};
        if (::lstat(path.c_str(), &link) == 0) return openFailureReason(path, error);
    }
    if (present && isStandardInput(found)) return kOwnInput;
    if (present && S_ISFIFO(found.st_mode)) {
        // A named pipe is written for the program reading it, never opened
        // as its own reader (it would fill up and wait forever for room).
        // Without a reader there is no one to write to: the open fails
        // (ENXIO) rather than waiting for one.
        fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return reason(errno);
        // From here on a full pipe waits for its reader, as any pipe does.
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
            const int error = errno;
            ::close(fd);
            return reason(error);
        }
    } else if (present) {
        fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
        if (fd < 0) return reason(errno);
        struct stat info {};
        if (::fstat(fd, &info) != 0) {
            const int error = errno;
            ::close(fd);
            return reason(error);
        }
        // Only a regular file has an end to read to (a device may not).
        if (S_ISREG(info.st_mode)) {
            bool endsWithLineEnd = true;
            int error = skipToEnd(fd, endsWithLineEnd);
            // A last line without its line end is ended, so that the next
            // record starts on a line of its own.
            if (error == 0 && !endsWithLineEnd) error = writeAll(fd, "\r\n");
            if (error != 0) {
                ::close(fd);
                return reason(error);
            }
        }
    } else {
        // Appending as well: a second run sharing the file, or a file cut
        // short while open, must find every record at the end as it is then.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0666);
        if (fd < 0) return reason(errno);
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        const int error = errno;
        ::close(fd);
        return reason(error);
    }
    fd_ = fd;
    name_ = fixedText(name, kNameLength);
    path_ = path;
    watchName_ = S_ISREG(opened.st_mode);
    device_ = opened.st_dev;
    inode_ = opened.st_ino;
    return {};
}

void OutputFile::attach(int fd, std::string_view name) {
    close();
    fd_ = fd;
    watchName_ = false;
    name_ = fixedText(name, kNameLength);
}

void OutputFile::close() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

std::string OutputFile::nameLost() const {
    if (fd_ < 0 || !watchName_) return {};
    struct stat now {};
    if (::stat(path_.c_str(), &now) == 0 && now.st_dev == device_ && now.st_ino == inode_) return {};
    return "it was deleted or renamed while open";
}

std::string OutputFile::writeRecord(std::string_view record) {
    if (fd_ < 0) return "the output file is not open";
    if (std::string lost = nameLost(); !lost.empty()) return lost;
    std::string line = rawCp437_ ? std::string(record) : cp437ToUtf8(record);
    line += lineEnd_;
    const int error = writeAll(fd_, line);
    if (error != 0) return reason(error);
    return {};
}

}  // namespace skyledger
