#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalog_record.h"
#include "catalog/star_table.h"
#include "ephem/message_sink.h"

namespace skyledger {

// A catalog file opened for reading records by number. Only regular files
// open (a directory or a device is refused). Never written.
class CatalogFile {
public:
    CatalogFile() = default;
    ~CatalogFile();
    CatalogFile(CatalogFile&& other) noexcept;
    CatalogFile& operator=(CatalogFile&& other) noexcept;
    CatalogFile(const CatalogFile&) = delete;
    CatalogFile& operator=(const CatalogFile&) = delete;

    // Opens `path` (used as given); false when it cannot be opened or is not
    // a regular file. `error` gets the errno of the failure (0 for a file
    // that is no regular file).
    bool open(const std::string& path);
    bool open(const std::string& path, int& error);
    bool isOpen() const { return fd_ >= 0; }
    // Reads record `number` (1 = the header) whole; false when the file has
    // no complete record of that number or the read fails.
    bool readRecord(int number, CatalogRecordBytes& bytes) const;

private:
    int fd_ = -1;
};

// The star table and the catalog file connected to it. At start the table
// holds the built-in catalog 1 and no file is connected.
class StarCatalog {
public:
    StarCatalog();

    StarTable table;
    CatalogFile file;
    std::string fileName;  // 16 characters, blank padded; blank while none
    // Where a catalog named without a folder is looked for, in this order;
    // an empty entry is the working folder (the only one unless the program
    // sets others, see catalogSearchFolders).
    std::vector<std::string> folders{std::string()};
};

// The folders of an installed program: the working folder, then
// $XDG_DATA_HOME/skyledger (when that variable holds an absolute path, else
// $HOME/.local/share/skyledger), then the installation's share folder (left
// out when empty). The variables are given as read (null when unset).
std::vector<std::string> catalogSearchFolders(const char* xdgDataHome, const char* home,
                                              const std::string& installedShare);

// Opens a catalog file by name. A name with a slash is used as given;
// another is looked for in each folder in turn, and the first folder that
// holds an entry of that name is the one used. False with the reason: where
// it was looked for, or why the file found could not be opened.
bool openCatalogFile(const std::vector<std::string>& folders, const std::string& name, CatalogFile& file,
                     std::string& why);

// The integer that an 8-character text spells (blanks anywhere are ignored,
// one leading sign), or 0 when it spells none or its magnitude is above
// 32767. Only the first 8 characters are looked at.
std::int16_t parseEntryNumber(std::string_view text);

// Statuses of loadCatalog and loadNextWindow.
inline constexpr std::int16_t kCatalogLoaded = 0;
inline constexpr std::int16_t kCatalogNotOpened = 5;
inline constexpr std::int16_t kCatalogBadHeader = 7;
inline constexpr std::int16_t kCatalogEntryUnread = 8;  // the entries before it stay

// Opens the named file (trailing blanks removed, looked for in the
// catalog's folders) and loads its first window of at most 200 entries as
// catalog `catalogNumber` (kBrightStarCatalog always takes 200 entries).
// Status: kCatalogLoaded, kCatalogNotOpened, kCatalogBadHeader, or
// kCatalogEntryUnread when an entry could not be read. The table takes the
// catalog number with the entries, on kCatalogLoaded and
// kCatalogEntryUnread; otherwise the table, its catalog number and the
// connected file are left as they were. Progress and errors go to `sink`.
void loadCatalog(StarCatalog& catalog, MessageSink& sink, std::string_view fileName, std::int16_t catalogNumber,
                 std::int16_t& status);

// Replaces the slots by the next window of the connected file, wrapping from
// the last window to the first. Status kCatalogLoaded, or kCatalogEntryUnread
// when a record could not be read. Does nothing when the whole catalog is in
// memory.
void loadNextWindow(StarCatalog& catalog, MessageSink& sink, std::int16_t& status);

// Reads entry `entryNumber` straight from the connected file (record
// entryNumber + 1), leaving the table alone. False when it cannot be read.
bool readCatalogEntry(const StarCatalog& catalog, int entryNumber, StarEntry& entry);

}  // namespace skyledger
