/*
 * Finds and opens catalog files and keeps one window of their entries in a StarTable. loadCatalog
 * searches the folders, checks the header record and only then replaces the connected file and
 * fills the first window; loadNextWindow later pages through that same file. The file and the
 * table describe each other, so they have to change together: a failed open or a bad header leaves
 * both untouched. When a record turns out to be missing, readableLast is lowered and paging wraps
 * at that point.
 */
#include "catalog/star_catalog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "catalog/builtin_catalog.h"
#include "terminal/file_reason.h"
#include "timeangle/number_text.h"
#include "timeangle/text_fields.h"

namespace skyledger {

namespace {

constexpr int kWindow = StarTable::kSlots;
const std::string kAsterisks(60, '*');

std::string rightAligned(long long value, int width) { return formatInteger(value, width, 1, false); }

void boxed(MessageSink& sink, const std::string& line) {
    sink.message(kAsterisks);
    sink.message(line);
    sink.message(kAsterisks);
}

// A message that names the catalog file: the name is shown as it was typed.
void messageNaming(MessageSink& sink, const std::string& before, std::string_view name, std::string_view after = {}) {
    // The span marks where the name lies within the whole message, counted in bytes: it starts
    // right after `before`.
    sink.typedMessage(before + std::string(name) + std::string(after), TypedSpan{before.size(), name.size()});
}

void boxedNaming(MessageSink& sink, const std::string& before, std::string_view name) {
    sink.message(kAsterisks);
    messageNaming(sink, before, name);
    sink.message(kAsterisks);
}

// The file name as the screen gives it, 16 characters blank padded. It is
// not cut again here: a name typed with letters of more than one byte holds
// more than 16 bytes.
std::string catalogFileName(std::string_view given) {
    constexpr std::size_t kNameWidth = 16;
    return padded(given, kNameWidth);
}

// Reads entry record `recordNumber` into slot `k`. A record that cannot be
// read leaves a blank, skipped slot; one with unusable numbers is reported
// and skipped too, but counts as read.
bool readEntryInto(StarCatalog& catalog, MessageSink& sink, int recordNumber, int k) {
    StarTable& table = catalog.table;
    StarEntry& entry = table.slot(k);
    // The slot counts as skipped until everything has succeeded, so neither early return can leave
    // it usable. Slots are numbered from 1, the bits from 0.
    table.skipped[static_cast<std::size_t>(k - 1)] = true;
    CatalogRecordBytes bytes{};
    if (!catalog.file.readRecord(recordNumber, bytes)) {
        entry = StarEntry{};
        return false;
    }
    decodeEntry(bytes, entry);
    if (!hasUsableNumbers(entry)) {
        // The name comes from the catalog, so loadCatalog has to set fileName before it reads
        // entries.
        messageNaming(sink, " Bad number in record " + rightAligned(recordNumber, 5) + " of catalog file ",
                      catalog.fileName, "; entry skipped.");
        entry = StarEntry{};
        return true;
    }
    table.skipped[static_cast<std::size_t>(k - 1)] = false;
    return true;
}

// Reads entries first + 1 to first + count into slots 1 to count; gives how
// many were read before the first record that is missing.
int readEntries(StarCatalog& catalog, MessageSink& sink, int first, int count) {
    // The header occupies record 1, so entry first + k is record first + k + 1: with first = 200,
    // slot 1 takes entry 201 from record 202. After a failure the slots beyond k keep their old
    // contents, and the caller must set windowLast to keep them out of use.
    for (int k = 1; k <= count; ++k)
        if (!readEntryInto(catalog, sink, first + k + 1, k)) return k - 1;
    return count;
}

// The entries of the window that can be looked up.
int entriesInMemory(const StarTable& table) {
    // Skipped slots are not counted, so the window bounds and the skipped bits must be set before
    // this is called.
    int held = 0;
    for (int k = 1; k <= table.windowLast - table.windowFirst + 1; ++k)
        if (table.holdsEntry(k)) ++held;
    return held;
}

}  // namespace

CatalogFile::~CatalogFile() {
    if (fd_ >= 0) ::close(fd_);
}

// The source is left with -1, which means no file, so the descriptor is closed only once.
CatalogFile::CatalogFile(CatalogFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

CatalogFile& CatalogFile::operator=(CatalogFile&& other) noexcept {
    // Without this test, moving an object onto itself would close the descriptor it is about to
    // keep.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

bool CatalogFile::open(const std::string& path) {
    int error = 0;
    return open(path, error);
}

// The file already held is closed only after the new one has passed, so a failure keeps it
// connected. `error` is the errno of a failed open, or 0 when the path opened but was not accepted
// as a regular file; openCatalogFile words its reason by that difference.
bool CatalogFile::open(const std::string& path, int& error) {
    // O_NONBLOCK keeps the open from waiting on a named pipe that has no writer, and O_NOCTTY
    // keeps a terminal from becoming the controlling one. The type can be checked only after the
    // open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        error = errno;
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = 0;
        ::close(fd);
        return false;
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    return true;
}

bool CatalogFile::readRecord(int number, CatalogRecordBytes& bytes) const {
    if (fd_ < 0 || number < 1) return false;
    // Record 3 starts at byte 136. The offset is handed to pread, so no file position is shared
    // between calls and records can be read in any order.
    off_t offset = static_cast<off_t>(number - 1) * static_cast<off_t>(kCatalogRecordBytes);
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t got = ::pread(fd_, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        // The end of the file inside a record counts as a missing record; `bytes` may then be
        // partly overwritten.
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// The built-in stars fill exactly one window, so loadNextWindow returns before it needs a file.
StarCatalog::StarCatalog() : table(builtinStarTable()), fileName(16, ' ') {}

std::vector<std::string> catalogSearchFolders(const char* xdgDataHome, const char* home,
                                              const std::string& installedShare) {
    // The empty first folder stands for the working folder: openCatalogFile then uses the bare
    // name.
    std::vector<std::string> folders{std::string()};
    // Only an absolute XDG_DATA_HOME counts; an empty or relative one is
    // as if unset.
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        folders.push_back(std::string(xdgDataHome) + "/skyledger");
    } else if (home != nullptr && home[0] != '\0') {
        folders.push_back(std::string(home) + "/.local/share/skyledger");
    }
    if (!installedShare.empty()) folders.push_back(installedShare);
    return folders;
}

// The search ends at the first folder where the name exists, even if it cannot be opened there, so
// a file of the same name further down the list never silently takes its place. A name containing
// a slash is tried once, as given.
bool openCatalogFile(const std::vector<std::string>& folders, const std::string& name, CatalogFile& file,
                     std::string& why) {
    const bool hasFolder = name.find('/') != std::string::npos;
    std::string lookedIn;
    for (const std::string& folder : folders) {
        const std::string path = hasFolder || folder.empty() ? name : folder + "/" + name;
        int error = 0;
        if (file.open(path, error)) return true;
        struct stat entry {};
        // After ENOENT or ENOTDIR, lstat looks at the entry itself without following it, so a link
        // whose target is gone still counts as present and is reported. Any other error, and the 0
        // of a non-regular file, counts as present at once.
        const bool present = error != ENOENT && error != ENOTDIR ? true : ::lstat(path.c_str(), &entry) == 0;
        if (present) {
            why = error == 0 ? path + " is not a regular file" : path + ": " + openFailureReason(path, error);
            return false;
        }
        if (hasFolder) {
            why = path + ": " + openFailureReason(path, error);
            return false;
        }
        lookedIn += (lookedIn.empty() ? "" : ", ") + (folder.empty() ? std::string("the working folder") : folder);
    }
    why = "not found in " + lookedIn;
    return false;
}

StarTable builtinStarTable() {
    StarTable table;
    table.slots = kBuiltinStars;
    table.catalogNumber = kBrightStarCatalog;
    table.fileFirst = 1;
    table.fileLast = kWindow;
    table.windowFirst = 1;
    table.windowLast = kWindow;
    table.readableLast = kWindow;
    table.skipped.reset();
    return table;
}

// Works from right to left over the first 8 characters, so `power` grows with each digit and the
// sign comes last: "-12" gives 2, then 12, then -12. Blanks are ignored anywhere, so "1 2" is 12.
// The result 0 covers blank, malformed and out-of-range text, which is unambiguous for callers
// because entries start at 1. Eight digits at most keep both numbers within 32 bits.
std::int16_t parseEntryNumber(std::string_view text) {
    std::int32_t value = 0;
    std::int32_t power = 1;
    bool signSeen = false;
    std::size_t length = std::min<std::size_t>(text.size(), 8);
    for (std::size_t i = length; i-- > 0;) {
        char c = text[i];
        if (c == ' ') continue;
        // Anything but a blank to the left of the sign spoils the number: "12-" gives 0.
        if (signSeen) return 0;
        if (c == '-') {
            value = -value;
            signSeen = true;
        } else if (c == '+') {
            signSeen = true;
        } else if (c >= '0' && c <= '9') {
            value += (c - '0') * power;
            power *= 10;
        } else {
            return 0;
        }
    }
    if (value > 32767 || value < -32767) return 0;
    return static_cast<std::int16_t>(value);
}

void loadCatalog(StarCatalog& catalog, MessageSink& sink, std::string_view fileName, std::int16_t catalogNumber,
                 std::int16_t& status) {
    const std::string name = catalogFileName(fileName);
    CatalogFile file;
    std::string why;
    if (!openCatalogFile(catalog.folders, std::string(withoutTrailingBlanks(name)), file, why)) {
        sink.message(kAsterisks);
        messageNaming(sink, "      Error opening catalog file: ", name);
        sink.message("      " + why);
        sink.message(kAsterisks);
        status = kCatalogNotOpened;
        return;
    }
    messageNaming(sink, " Successfully opened catalog file: ", name);

    CatalogRecordBytes bytes{};
    bool headerRead = file.readRecord(1, bytes);
    // Decoding is harmless even when the read failed, because headerRead is tested before the
    // texts are trusted.
    CatalogHeader header = decodeHeader(bytes);
    int count = parseEntryNumber(header.countText);
    if (!headerRead || count < 1 || header.identification.find_first_not_of(' ') == std::string::npos) {
        // The table still describes the file connected before, so that file
        // stays connected for paging.
        boxedNaming(sink, "      Error in header record in catalog file: ", name);
        status = kCatalogBadHeader;
        return;
    }
    // For this catalog number the header's count must still be valid, but one full window replaces
    // it.
    if (catalogNumber == kBrightStarCatalog) count = kWindow;
    sink.message(" Catalog ID is: " + header.identification);
    sink.message(" Number of data records to be processed is: " + rightAligned(count, 5));

    // From here on the previous catalog is given up. The file and its name go in first because
    // readEntries uses both.
    catalog.file = std::move(file);
    catalog.fileName = name;
    StarTable& table = catalog.table;
    const int inMemory = std::min(count, kWindow);
    table.catalogNumber = catalogNumber;
    table.fileFirst = 1;
    table.fileLast = static_cast<std::int16_t>(count);
    table.windowFirst = 1;
    table.skipped.reset();
    const int read = readEntries(catalog, sink, 0, inMemory);
    if (read < inMemory) {
        // Entry read + 1 failed, and it is record read + 2: after 5 good entries, record 7 is
        // named.
        boxedNaming(sink, "      Error at record " + rightAligned(read + 2, 3) + " in catalog file ", name);
        // The file ends after the entries read: later paging wraps there.
        table.readableLast = static_cast<std::int16_t>(read);
        // With nothing read the window still spans slot 1, which readEntryInto has blanked and
        // marked skipped.
        table.windowLast = static_cast<std::int16_t>(std::max(read, 1));
        sink.message(" Data for " + rightAligned(entriesInMemory(table), 3) + " Objects now in memory.");
        sink.message("");
        status = kCatalogEntryUnread;
        return;
    }
    // Entries beyond the first window are untested so far; loadNextWindow lowers readableLast if
    // they prove missing, while fileLast keeps the full count.
    table.readableLast = table.fileLast;
    table.windowLast = static_cast<std::int16_t>(inMemory);
    sink.message(" Data for " + rightAligned(entriesInMemory(table), 3) + " objects now in memory.");
    sink.message("");
    status = kCatalogLoaded;
}

void loadNextWindow(StarCatalog& catalog, MessageSink& sink, std::int16_t& status) {
    status = kCatalogLoaded;
    StarTable& table = catalog.table;
    // A catalog that fits in one window has nothing to page, and its slots stay as they are.
    if (table.readableLast - table.fileFirst + 1 <= kWindow) return;
    for (;;) {
        // After the last window the next one starts again at entry 1.
        const int base = table.windowLast >= table.readableLast ? 0 : table.windowLast;
        // The last window may be shorter. If a window held 100 entries and 250 were readable, the
        // calls would give 101 to 200, 201 to 250, then 1 to 100 again.
        const int count = std::min(table.readableLast - base, kWindow);
        table.skipped.reset();
        const int read = readEntries(catalog, sink, base, count);
        table.windowFirst = static_cast<std::int16_t>(base + 1);
        table.windowLast = static_cast<std::int16_t>(base + std::max(read, 1));
        if (read == count) return;

        // The record after the last one read is missing: the file really
        // ends there, whatever its header says, so the windows stop there.
        boxed(sink, "     Error at record " + rightAligned(base + read + 2, 5) + " in catalog file");
        status = kCatalogEntryUnread;
        // With base 200 and 30 entries read, record 232 is missing and readableLast becomes 230.
        // If none was read, windowLast is base + 1 and lies past readableLast, so the next pass
        // starts at base 0 and returns whatever it finds. The status still reports the unread
        // entry.
        table.readableLast = static_cast<std::int16_t>(base + read);
        // A window of which nothing exists gives way to the first one.
        if (read > 0 || base == 0) return;
    }
}

// Reads straight from the file and leaves the window alone, so a listing does not disturb lookups.
// The numbers are not checked here, and `entry` stays unchanged on failure.
bool readCatalogEntry(const StarCatalog& catalog, int entryNumber, StarEntry& entry) {
    CatalogRecordBytes bytes{};
    if (entryNumber < 1 || !catalog.file.readRecord(entryNumber + 1, bytes)) return false;
    decodeEntry(bytes, entry);
    return true;
}

}  // namespace skyledger
