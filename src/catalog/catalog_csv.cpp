/*
 * Converts star catalogs between CSV text and a file of fixed-size records, a header followed by
 * one record per entry. Writing runs in stages: the source is read whole, every row is checked,
 * the records are built in memory, and only then is the target replaced, so a bad row leaves the
 * output untouched. Listing goes the other way, one record at a time, and so may have printed part
 * of the catalog when it fails. Most helpers return the reason of a failure as text, empty meaning
 * success, and the command functions turn that into error lines and an exit status.
 */
#include "catalog/catalog_csv.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>
#include <sstream>
#include <string_view>

#include "catalog/catalog_record.h"
#include "catalog/star_catalog.h"
#include "timeangle/text_fields.h"

namespace skyledger {

namespace {

constexpr std::size_t kFields = 10;
// Checked both when rows are read and again before a file is written, as the writer can be called
// with entries from elsewhere.
constexpr int kMostEntries = 32767;
// In the order of the CSV columns: indexes 0 to 2 are names, 3 to 9 are numbers. The row checks
// use the same index for the field and for its name in the message.
constexpr std::array<const char*, kFields> kFieldNames{"name1", "name2",    "name3",          "ra",       "dec", "pmRa",
                                                       "pmDec", "parallax", "radialVelocity", "magnitude"};

// The blanks around a field.
constexpr std::string_view kFieldBlanks = " \t\r";

// Splits one CSV line; a field may be enclosed in double quotes, with ""
// for a quote inside. False when a quote is not closed.
bool splitFields(std::string_view line, std::vector<std::string>& fields) {
    fields.clear();
    std::string field;
    // `quoted` holds while inside the quotes; `wasQuoted` lasts until the next comma, so that
    // blanks inside quotes survive the trimming. For example "a ""b"", c" ,5 is split at the
    // second comma only.
    bool quoted = false;
    bool wasQuoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // The doubled quote must be tested before the closing one, or it would end the field
            // early.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && trimmed(field, kFieldBlanks).empty()) {
            // Only blanks stood before this quote, so they are dropped. A quote after other text
            // is an ordinary character and does not open anything.
            field.clear();
            quoted = wasQuoted = true;
        } else if (c == ',') {
            fields.push_back(wasQuoted ? field : std::string(trimmed(field, kFieldBlanks)));
            field.clear();
            wasQuoted = false;
        } else {
            field += c;
        }
    }
    if (quoted) return false;
    // The last field has no comma after it. A line that ends in a comma therefore yields one more,
    // empty field.
    fields.push_back(wasQuoted ? field : std::string(trimmed(field, kFieldBlanks)));
    return true;
}

// The whole text must be a number: 1.5x is refused, as is an empty field. from_chars takes no
// leading plus, hence its removal, but it does take inf and nan, hence the finite check. `value`
// may have changed even when the answer is false.
bool parseReal(std::string_view text, double& value) {
    text = trimmed(text, kFieldBlanks);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// Gives the end of a sentence that the caller begins with the column and the name, as in: name1
// 'ALPHA CEN' is longer than 8 characters. An empty name passes.
std::string checkName(const std::string& name) {
    if (name.size() > 8) return "is longer than 8 characters";
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
            return "holds a character that is not printable ASCII";
    return {};
}

// Without a precision, to_chars gives the fewest digits that still read back as the same value,
// and the buffer is ample for the longest such text.
std::string shortest(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Kept apart from the double form: 0.1 held as a float would otherwise be widened and listed as
// 0.10000000149011612.
std::string shortest(float value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Besides commas and quotes, a blank asks for quoting because the reader trims unquoted fields,
// and # does because a line starting with it is skipped as a comment.
std::string csvName(std::string_view name8) {
    const std::string name(name8);
    if (name.find_first_of(",\" #") == std::string::npos) return name;
    return csvQuoted(name);
}

// Writes all of `bytes`; gives 0 or the errno of the failure.
int writeAll(int fd, std::string_view bytes) {
    // write may take only part of the bytes, so the view shrinks by what was taken until nothing
    // is left. A call interrupted by a signal is repeated.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // No progress without an error is treated as a failure, since the loop could otherwise run
        // for ever.
        if (n == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

std::string systemReason(int error) { return std::strerror(error); }

// The file `path` names, through any symbolic links; false with the reason
// when a link leads nowhere.
bool resolveTarget(const std::string& path, std::string& target, std::string& why) {
    struct stat link {};
    target = path;
    // Renaming over a link would replace the link and not the file behind it, so links are
    // followed first. A path that is missing or cannot be examined passes unchanged, and the later
    // steps create it or report why not.
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return true;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        why = path + (errno == ENOENT  ? " is a symbolic link to a missing file"
                      : errno == ELOOP ? " is a loop of symbolic links"
                                       : ": " + systemReason(errno));
        return false;
    }
    target = resolved;
    std::free(resolved);
    return true;
}

// A new file next to `target` (the same folder, hence the same file system,
// so that the rename is one step), with the permissions the target has or a
// new file would get.
int createNeighbour(const std::string& target, const struct stat* existing, std::string& neighbour) {
    // The slash stays with the folder: data/stars.cat gives data/.stars.cat.XXXXXX, and a bare
    // name gives an empty folder, meaning the current one.
    const auto slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    neighbour = folder + "." + base + ".XXXXXX";
    // mkstemp fills in the X characters in place, so `neighbour` afterwards holds the real name,
    // which the caller needs for the rename or the removal. It also creates the file for the owner
    // alone, hence the fchmod below.
    const int fd = ::mkstemp(neighbour.data());
    if (fd < 0) return -1;
    mode_t mode = 0;
    if (existing != nullptr) {
        mode = existing->st_mode & 07777;
    } else {
        // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives
        // a new file the mode 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0) {
        // close and unlink may overwrite errno, which the caller reads for its message.
        const int error = errno;
        ::close(fd);
        ::unlink(neighbour.c_str());
        errno = error;
        return -1;
    }
    return fd;
}

// Makes `bytes` the whole content of the file `path` names, replacing it
// only once the new content is complete and on the disk.
std::string replaceWholeFile(const std::string& path, std::string_view bytes) {
    std::string target;
    std::string why;
    if (!resolveTarget(path, target, why)) return why;
    struct stat existing {};
    // Any failure of stat counts as not present; if the path is really unusable, creating the
    // neighbour fails and gives the reason.
    const bool present = ::stat(target.c_str(), &existing) == 0;
    if (present && S_ISDIR(existing.st_mode)) return path + " is a folder";
    if (present && !S_ISREG(existing.st_mode)) {
        // A pipe or a device has no old content to keep and no name to
        // rename over: it takes the records as they come.
        const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) return "cannot open " + path + ": " + systemReason(errno);
        const int error = writeAll(fd, bytes);
        // The descriptor is closed in every case, but a failed close is reported only when the
        // writing went well, so the first error wins.
        if (::close(fd) != 0 && error == 0) return "cannot write " + path + ": " + systemReason(errno);
        if (error != 0) return "cannot write " + path + ": " + systemReason(error);
        return {};
    }
    std::string neighbour;
    const int fd = createNeighbour(target, present ? &existing : nullptr, neighbour);
    if (fd < 0) return "cannot create a new file beside " + path + ": " + systemReason(errno);
    // The order matters: write, flush to disk, close, and rename last, so the target's name never
    // leads to half-written content. Each step keeps an earlier error, and close runs even after a
    // failure.
    int error = writeAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(neighbour.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(neighbour.c_str());
        return "cannot write " + path + ": " + systemReason(error) + (present ? " (the file is left as it was)" : "");
    }
    return {};
}

}  // namespace

// Bad rows are gathered instead of ending the reading, so one run reports them all, with one
// problem for each row. `entries` still holds the good rows, so a caller must look at `errors`
// before using them.
CsvCatalog readCatalogCsv(std::istream& in) {
    CsvCatalog result;
    std::string line;
    std::vector<std::string> fields;
    // Skipped lines are counted too, so the number agrees with what an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string_view text = trimmed(line, kFieldBlanks);
        if (text.empty() || text.front() == '#') continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (!splitFields(line, fields)) {
            result.errors.push_back(where + "a quote is not closed");
            continue;
        }
        // Unused names still need their commas, as the columns are known by position only.
        if (fields.size() != kFields) {
            result.errors.push_back(where + "has " + std::to_string(fields.size()) + " fields, not " +
                                    std::to_string(kFields));
            continue;
        }
        StarEntry entry;
        std::string problem;
        // Stops at the first problem; the later checks test `problem` as well, so none works on
        // numbers that were not parsed.
        for (std::size_t f = 0; f < 3 && problem.empty(); ++f) {
            if (std::string why = checkName(fields[f]); !why.empty())
                problem = std::string(kFieldNames[f]) + " '" + fields[f] + "' " + why;
        }
        // Holds fields 3 to 9 shifted down by 3: ra is numbers[0] and magnitude is numbers[6].
        std::array<double, 7> numbers{};
        for (std::size_t f = 3; f < kFields && problem.empty(); ++f) {
            if (!parseReal(fields[f], numbers[f - 3]))
                problem = std::string(kFieldNames[f]) + " '" + fields[f] + "' is not a finite number";
        }
        // 24 hours is refused because it is the same direction as 0, while both poles, -90 and
        // +90, are accepted below.
        if (problem.empty() && (numbers[0] < 0.0 || numbers[0] >= 24.0))
            problem = "ra " + fields[3] + " is outside 0 to 24 hours";
        if (problem.empty() && (numbers[1] < -90.0 || numbers[1] > 90.0))
            problem = "dec " + fields[4] + " is outside -90 to +90 degrees";
        if (problem.empty()) {
            entry.name1 = toName8(fields[0]);
            entry.name2 = toName8(fields[1]);
            entry.name3 = toName8(fields[2]);
            entry.ra = numbers[0];
            entry.dec = numbers[1];
            entry.pmRa = numbers[2];
            entry.pmDec = numbers[3];
            entry.parallax = static_cast<float>(numbers[4]);
            entry.radialVelocity = static_cast<float>(numbers[5]);
            entry.magnitude = static_cast<float>(numbers[6]);
            // Checked after the narrowing: 1e39 is a finite double but lies beyond the range of a
            // float.
            if (!hasUsableNumbers(entry)) problem = "a number is too large";
        }
        if (!problem.empty()) {
            result.errors.push_back(where + problem);
            continue;
        }
        result.entries.push_back(entry);
    }
    // One error for the whole input, without a line number; the surplus entries are not cut off.
    if (result.entries.size() > static_cast<std::size_t>(kMostEntries))
        result.errors.push_back("more than " + std::to_string(kMostEntries) + " entries");
    return result;
}

// All conditions on the arguments are tested before the disk is touched, so a refusal leaves an
// existing file alone.
std::string writeCatalogFile(const std::string& path, const std::string& identification,
                             const std::vector<StarEntry>& entries) {
    if (identification.find_first_not_of(' ') == std::string::npos)
        return "the catalog identification must not be blank";
    if (identification.size() > 60) return "the catalog identification is longer than 60 characters";
    if (entries.empty()) return "there are no entries";
    if (entries.size() > static_cast<std::size_t>(kMostEntries))
        return "more than " + std::to_string(kMostEntries) + " entries";
    std::string count = std::to_string(entries.size());
    // Right-aligns the count in 8 characters: 250 gets five blanks before it. The entry limit
    // keeps it to five digits, so the subtraction cannot go below zero.
    count.insert(0, 8 - count.size(), ' ');
    std::string file;
    // One record more than the entries, for the header.
    file.reserve((entries.size() + 1) * kCatalogRecordBytes);
    CatalogRecordBytes bytes{};
    encodeHeader(count, identification, bytes);
    file.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    for (const StarEntry& entry : entries) {
        encodeEntry(entry, bytes);
        file.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    return replaceWholeFile(path, file);
}

std::string listCatalogFile(const std::string& path, std::ostream& out) {
    CatalogFile file;
    if (!file.open(path)) return "cannot open " + path + " (or it is not a regular file)";
    CatalogRecordBytes bytes{};
    if (!file.readRecord(1, bytes)) return path + ": the header record is missing or short";
    const CatalogHeader header = decodeHeader(bytes);
    const int count = parseEntryNumber(header.countText);
    // Also ensures that the loop below runs at least once.
    if (count < 1) return path + ": the entry count '" + header.countText + "' is not a number of 1 or more";
    constexpr const char* kNotTaken = "the listing could not be written";
    // Both heading lines start with #, which readCatalogCsv skips, so they do not count as rows
    // when a listing is read back.
    out << "# " << withoutTrailingBlanks(header.identification) << "\n";
    out << "# name1,name2,name3,ra,dec,pmRa,pmDec,parallax,radialVelocity,magnitude\n";
    for (int e = 1; e <= count; ++e) {
        // Ends a long listing early once the output has failed, instead of decoding the remaining
        // records for nothing.
        if (!out) return kNotTaken;
        // Records are numbered from 1 and the header is the first, so entry 1 is in record 2.
        // Entries before a missing one have already been written out.
        if (!file.readRecord(e + 1, bytes))
            return path + ": record " + std::to_string(e + 1) + " (entry " + std::to_string(e) +
                   ") is missing; the header counts " + std::to_string(count) + " entries";
        StarEntry entry;
        decodeEntry(bytes, entry);
        out << csvName(withoutTrailingBlanks(nameText(entry.name1))) << ','
            << csvName(withoutTrailingBlanks(nameText(entry.name2))) << ','
            << csvName(withoutTrailingBlanks(nameText(entry.name3))) << ',' << shortest(entry.ra) << ','
            << shortest(entry.dec) << ',' << shortest(entry.pmRa) << ',' << shortest(entry.pmDec) << ','
            << shortest(entry.parallax) << ',' << shortest(entry.radialVelocity) << ',' << shortest(entry.magnitude)
            << '\n';
    }
    // Buffered output may fail only when it is flushed, so success is not reported before that.
    if (!out.flush()) return kNotTaken;
    return {};
}

std::string readCsvSource(const std::string& path, std::string& text) {
    text.clear();
    // O_NONBLOCK keeps the opening of a pipe without a writer from waiting; such a file is then
    // refused by its type.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return "cannot read " + path + ": " + systemReason(errno);
    struct stat info {};
    std::string why;
    // Examines the open descriptor and not the path, so the file checked is the one that is read.
    if (::fstat(fd, &info) != 0) {
        why = "cannot read " + path + ": " + systemReason(errno);
    } else if (!S_ISREG(info.st_mode)) {
        why = path + " is not a regular file";
    } else if (static_cast<std::uintmax_t>(info.st_size) > kMostCsvSourceBytes) {
        why = path + " is larger than " + std::to_string(kMostCsvSourceBytes >> 20) + " MiB";
    }
    char buffer[65536];
    // A reason found above skips the reading but still reaches the close below.
    while (why.empty()) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) why = "cannot read " + path + ": " + systemReason(errno);
        // Zero bytes is the end of the file and leaves `why` empty.
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // A file that grows while it is read is held to the same bound.
        if (text.size() > kMostCsvSourceBytes) {
            why = path + " is larger than " + std::to_string(kMostCsvSourceBytes >> 20) + " MiB";
        }
    }
    ::close(fd);
    // A failure never hands back part of the content.
    if (!why.empty()) text.clear();
    return why;
}

namespace {

// Gives the status 2, which keeps a wrong command line apart from a failed command, which gives 1.
int usage(std::ostream& err) {
    err << "usage: skyledger-catalog write INPUT.csv OUTPUT.CAT \"identification (60 characters at most)\"\n"
           "       skyledger-catalog list FILE.CAT\n"
           "CSV columns: name1,name2,name3,ra (hours),dec (degrees),pmRa (s of time per century),\n"
           "             pmDec (arcsec per century),parallax (arcsec),radial velocity (km/s),magnitude\n";
    return 2;
}

// Whether both names lead to the same file (through links as well).
bool sameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    // Device and inode together identify a file. An output that does not exist yet fails its stat
    // and so counts as different.
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

int writeCommand(const std::string& input, const std::string& output, const std::string& identification,
                 std::ostream& out, std::ostream& err) {
    // The source would be replaced by a catalog made from it.
    if (sameFile(input, output)) {
        err << "skyledger-catalog: " << output << " is the input file; nothing written\n";
        return 1;
    }
    std::string text;
    if (std::string why = readCsvSource(input, text); !why.empty()) {
        err << "skyledger-catalog: " << why << "\n";
        return 1;
    }
    std::istringstream in(text);
    const CsvCatalog csv = readCatalogCsv(in);
    for (const std::string& error : csv.errors) err << input << ": " << error << "\n";
    if (!csv.errors.empty()) {
        err << "skyledger-catalog: " << csv.errors.size() << " bad row(s); " << output << " not written\n";
        return 1;
    }
    if (std::string error = writeCatalogFile(output, identification, csv.entries); !error.empty()) {
        err << "skyledger-catalog: " << error << "\n";
        return 1;
    }
    out << output << ": " << csv.entries.size() << " entries\n" << std::flush;
    return 0;
}

}  // namespace

// `args` starts at the command word, without the program name. The count must match exactly, so an
// identification with blanks has to arrive as one argument.
int runCatalogTool(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (args.size() == 4 && args[0] == "write") return writeCommand(args[1], args[2], args[3], out, err);
    if (args.size() == 2 && args[0] == "list") {
        if (std::string error = listCatalogFile(args[1], out); !error.empty()) {
            out.flush();  // what was listed comes before the reason
            err << "skyledger-catalog: " << error << "\n";
            return 1;
        }
        return 0;
    }
    return usage(err);
}

}  // namespace skyledger
