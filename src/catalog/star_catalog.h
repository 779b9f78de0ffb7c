#pragma once
#include <cstdint>
#include <string>
#include <string_view>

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
    // a regular file.
    bool open(const std::string& path);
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
};

// The integer that an 8-character text spells (blanks anywhere are ignored,
// one leading sign), or 0 when it spells none or its magnitude is above
// 32767. Only the first 8 characters are looked at.
std::int16_t parseEntryNumber(std::string_view text);

// Opens the named file (first 16 characters, trailing blanks removed) and
// loads its first window of at most 200 entries as catalog `catalogNumber`
// (catalog 1 always takes 200 entries). Status: 0 loaded, 5 not opened, 7
// bad header, 8 an entry could not be read (the entries before it stay).
// The table takes the catalog number with the entries, on 0 and 8; on 5
// and 7 the table, its catalog number and the connected file are left as
// they were. Progress and errors go to `sink`.
void loadCatalog(StarCatalog& catalog, MessageSink& sink, std::string_view fileName, std::int16_t catalogNumber,
                 std::int16_t& status);

// Replaces the slots by the next window of the connected file, wrapping from
// the last window to the first. Status 0, or 8 when a record could not be
// read. Does nothing when the whole catalog is in memory.
void loadNextWindow(StarCatalog& catalog, MessageSink& sink, std::int16_t& status);

// Reads entry `entryNumber` straight from the connected file (record
// entryNumber + 1), leaving the table alone. False when it cannot be read.
bool readCatalogEntry(const StarCatalog& catalog, int entryNumber, StarEntry& entry);

}  // namespace skyledger
