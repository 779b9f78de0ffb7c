#pragma once
#include <sys/types.h>

#include <string>
#include <string_view>

namespace skyledger {

// The report file: at most one open at a time, lines ended by CR LF, written
// only at its end. Records arrive in code page 437 and are written as UTF-8,
// or as the raw code page 437 bytes when the program runs with --cp437.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void setRawCp437(bool raw) { rawCp437_ = raw; }
    // The line end written after each record: CR LF unless told otherwise
    // (the batch reports write LF on standard output by default).
    void setLineEnd(std::string_view lineEnd) { lineEnd_ = lineEnd; }

    // Whether a file of that name exists (the name as typed, trailing blanks
    // removed).
    static bool exists(std::string_view name);

    // Opens `name` for appending (an existing file keeps all its lines) or
    // creates it. Gives an empty text on success, or the reason it failed.
    std::string open(std::string_view name);
    // Takes over a descriptor that is already open for writing (the batch
    // reports hand in a copy of standard output); close() closes it.
    void attach(int fd, std::string_view name);
    // Closes the file, keeping it; does nothing when none is open.
    void close();
    bool isOpen() const { return fd_ >= 0; }
    // The name as typed (40 characters, blank padded).
    const std::string& name() const { return name_; }

    // Appends one record and the line end. Gives an empty text on success or the
    // reason of a write failure (the caller then closes the file). A file
    // that has lost its name is not written to (see nameLost).
    std::string writeRecord(std::string_view record);
    // Whether an open regular file still has the name it was opened by:
    // deleted or renamed, what is written to it would be lost to the user.
    // Gives an empty text, or the reason to report.
    std::string nameLost() const;

private:
    int fd_ = -1;
    std::string name_;
    // The name's path and the file it led to at the open; watched only for
    // a regular file (a pipe or a device keeps its reader when renamed).
    std::string path_;
    bool watchName_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    bool rawCp437_ = false;
    std::string lineEnd_ = "\r\n";
};

}  // namespace skyledger
