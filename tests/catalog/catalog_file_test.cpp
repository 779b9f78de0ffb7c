/*
 * Tests how a catalog file is decoded, loaded and paged through while names are looked up. A file
 * is a header record followed by one record per entry, and at most 200 entries are in memory at a
 * time, as a window that loadNextWindow and lookupObject move along. An id is the negative of a
 * slot in the current window, so it means something only together with windowFirst. Lookups start
 * from the window that the call before left, which makes the order of calls within a test matter.
 * Messages go to the sink, whose lines are compared or cleared between steps.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "catalog/catalog_record.h"
#include "catalog/lookup.h"
#include "catalog/star_catalog.h"
#include "catalog_fixture.h"

namespace skyledger {
namespace {

using testing::CollectingSink;
using testing::entryBytes;
using testing::headerBytes;
using testing::numberedCatalog;
using testing::numberedEntry;
using testing::ScratchFolder;

const std::string kStars(60, '*');

// Fills up with blanks to the width of a fixed field; a longer text would be cut to it.
std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

TEST(CatalogRecord, DecodesLittleEndianFieldsByteByByte) {
    // All bytes start as zero, so only those that differ from zero need to be set for each number.
    CatalogRecordBytes bytes{};
    const std::string names = "ALP  ANDALPHERAT+28    4";
    for (std::size_t i = 0; i < names.size(); ++i) bytes[i] = static_cast<unsigned char>(names[i]);
    // 1.5 = 0x3FF8000000000000, -2.0 = 0xC000000000000000, 0.25f = 0x3E800000
    bytes[24 + 6] = 0xF8;
    // The doubles start at bytes 24 (ra) and 32 (dec) with the lowest byte first, so sign and
    // exponent sit in the last two of the eight. For 1.5 these are F8 and 3F; -2.0 needs only C0
    // in the last.
    bytes[24 + 7] = 0x3F;
    bytes[32 + 7] = 0xC0;
    bytes[56 + 2] = 0x80;
    bytes[56 + 3] = 0x3E;
    bytes[64 + 3] = 0xBF;  // -0.5f = 0xBF000000
    bytes[64 + 2] = 0x00;
    StarEntry entry;
    decodeEntry(bytes, entry);
    EXPECT_EQ(nameText(entry.name1), "ALP  AND");
    EXPECT_EQ(nameText(entry.name2), "ALPHERAT");
    EXPECT_EQ(nameText(entry.name3), "+28    4");
    EXPECT_EQ(entry.ra, 1.5);
    EXPECT_EQ(entry.dec, -2.0);
    EXPECT_EQ(entry.pmRa, 0.0);
    EXPECT_EQ(entry.parallax, 0.25f);
    EXPECT_EQ(entry.magnitude, -0.5f);

    CatalogRecordBytes again{};
    encodeEntry(entry, again);
    // Encoding has to give back the same record, including the bytes never set above.
    EXPECT_EQ(again, bytes);
}

TEST(CatalogRecord, ControlCharactersInTextsReadAsBlanks) {
    CatalogRecordBytes bytes{};
    // The explicit length 8 keeps the zero bytes; without it the string would end after the 3.
    const std::string header = std::string("  3\0\0\0\0\0", 8) + "ID\x1b[2J";
    for (std::size_t i = 0; i < header.size(); ++i) bytes[i] = static_cast<unsigned char>(header[i]);
    const CatalogHeader decoded = decodeHeader(bytes);
    EXPECT_EQ(decoded.countText, "  3     ");
    // Only the escape character turns into a blank. The printable rest of the sequence stays, and
    // the text is filled up to 60.
    EXPECT_EQ(decoded.identification, padded("ID [2J", 60));
}

// Each test gets its own folder, the built-in catalog and an empty sink. Members are destroyed in
// reverse order, so the catalog goes before the folder its file lies in.
class CatalogFileTest : public ::testing::Test {
protected:
    // The status starts at -1, so a load that never sets it cannot pass for a success. The default
    // number 99 makes the entry count come from the header, unlike number 1.
    std::int16_t load(const std::string& name, std::int16_t catalogNumber = 99) {
        std::int16_t status = -1;
        loadCatalog(catalog, sink, name, catalogNumber, status);
        return status;
    }
    // The result is left in id and canonical until the next lookup. An id of 99 with a blank name
    // means that nothing was found.
    void lookup(std::string_view name) { lookupObject(catalog, sink, name, id, canonical); }

    ScratchFolder folder;
    StarCatalog catalog;
    CollectingSink sink;
    std::int16_t id = 0;
    std::string canonical;
};

TEST_F(CatalogFileTest, LoadsTheFirstWindowOfALargeCatalog) {
    folder.writeBytes("BIG.CAT", numberedCatalog(450, "     450"));
    ASSERT_EQ(load("BIG.CAT"), 0);
    const std::vector<std::string> expected = {
        " Successfully opened catalog file: BIG.CAT         ",
        " Catalog ID is: " + padded("TEST CATALOG OF NUMBERED STARS", 60),
        " Number of data records to be processed is:   450",
        " Data for 200 objects now in memory.",
        "",
    };
    EXPECT_EQ(sink.lines, expected);
    const StarTable& t = catalog.table;
    EXPECT_EQ(t.fileFirst, 1);
    EXPECT_EQ(t.fileLast, 450);
    EXPECT_EQ(t.windowFirst, 1);
    EXPECT_EQ(t.windowLast, 200);
    EXPECT_EQ(nameText(t.slot(200).name2), "STAR200 ");
    EXPECT_DOUBLE_EQ(t.slot(7).ra, 7 / 20.0);
    EXPECT_DOUBLE_EQ(t.slot(7).dec, 0.7 - 45.0);
    EXPECT_EQ(t.slot(7).radialVelocity, 12.0f);
}

TEST_F(CatalogFileTest, EntryNumbersAndNamesPageThroughTheWindows) {
    folder.writeBytes("BIG.CAT", numberedCatalog(450, "     450"));
    ASSERT_EQ(load("BIG.CAT"), 0);
    // Cleared so that the last check of the test can show that paging and misses print nothing.
    sink.lines.clear();

    lookup("420");  // pages twice: 201-400, then 401-450
    // Entry 420 is in the window that starts at 401, so its slot is 420 - 401 + 1 = 20.
    EXPECT_EQ(id, -20);
    EXPECT_EQ(canonical, "N420    ");
    EXPECT_EQ(catalog.table.windowFirst, 401);
    EXPECT_EQ(catalog.table.windowLast, 450);

    // The whole name wins over "STAR25" of window 1-200, a prefix of it
    // (Rule B) met first on the way.
    lookup("STAR250");
    EXPECT_EQ(id, -50);
    EXPECT_EQ(canonical, "STAR250 ");
    EXPECT_EQ(catalog.table.windowFirst, 201);

    lookup("STAR25X");  // 401-450, then 1-200, where Rule B finds "STAR25"
    EXPECT_EQ(id, -25);
    EXPECT_EQ(canonical, "STAR25  ");
    EXPECT_EQ(catalog.table.windowFirst, 1);

    lookup("N250");  // 201-400
    EXPECT_EQ(id, -50);
    EXPECT_EQ(canonical, "N250    ");
    EXPECT_EQ(catalog.table.windowFirst, 201);

    lookup("15");  // 401-450, then 1-200
    EXPECT_EQ(id, -15);
    EXPECT_EQ(catalog.table.windowFirst, 1);

    lookup("NOWHERE");  // three windows searched, the last one stays
    EXPECT_EQ(id, 99);
    EXPECT_EQ(canonical, "        ");
    EXPECT_EQ(catalog.table.windowFirst, 401);
    EXPECT_EQ(catalog.table.windowLast, 450);

    lookup("MARS");  // bodies never page
    EXPECT_EQ(id, 4);
    EXPECT_EQ(catalog.table.windowFirst, 401);
    EXPECT_TRUE(sink.lines.empty());
}

// A whole name anywhere in the file comes before a longer name that merely begins so, even if the
// longer one is already in memory. The search may therefore have to visit each window before it
// settles for a partial match.
TEST_F(CatalogFileTest, AWholeNameWinsOverLongerNamesInEveryWindow) {
    folder.writeBytes("BIG.CAT", numberedCatalog(450, "     450"));
    ASSERT_EQ(load("BIG.CAT"), 0);
    sink.lines.clear();
    struct Case {
        const char* typed;
        int id;
        const char* canonical;
        int windowFirst;  // the window left in memory
    };
    // Each from the window the case before it left.
    const Case cases[] = {
        {"N250", -50, "N250    ", 201},
        {"N25", -25, "N25     ", 1},     // not N250 of the window in memory
        {"STAR40", -40, "STAR40  ", 1},  // not STAR400 further on
        {"420", -20, "N420    ", 401},
        {"N4", -4, "N4      ", 1},  // not N401 of the window in memory
        {"N2", -2, "N2      ", 1},
        {"420", -20, "N420    ", 401},
        // No whole name anywhere: the first that begins so, counted from the
        // window in memory, whose window is brought back after the others
        // were searched.
        {"STA", -1, "STAR401 ", 401},
        {"STAR42X", -42, "STAR42  ", 1},  // Rule B, met in the second window of three
    };
    for (const auto& c : cases) {
        lookup(c.typed);
        EXPECT_EQ(id, c.id) << c.typed;
        EXPECT_EQ(canonical, c.canonical) << c.typed;
        EXPECT_EQ(catalog.table.windowFirst, c.windowFirst) << c.typed;
        // Turns slot and window back into the entry number: with windowFirst 201 and id -50 it is
        // 201 - 1 + 50 = 250, so the slot must hold N250. An id that belongs to another window
        // than the one in memory would fail here.
        EXPECT_EQ(nameText(catalog.table.slot(-id).name1),
                  "N" + padded(std::to_string(catalog.table.windowFirst - 1 - id), 7))
            << c.typed << ": the slot holds the star named";
    }
    EXPECT_TRUE(sink.lines.empty());
}

TEST_F(CatalogFileTest, NextWindowWrapsFromTheLastToTheFirst) {
    folder.writeBytes("BIG.CAT", numberedCatalog(450, "     450"));
    ASSERT_EQ(load("BIG.CAT"), 0);
    // Three steps lead back to the first window, and the fourth shows that the round goes on from
    // there.
    const int expected[][2] = {{201, 400}, {401, 450}, {1, 200}, {201, 400}};
    for (const auto& window : expected) {
        std::int16_t status = -1;
        loadNextWindow(catalog, sink, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(catalog.table.windowFirst, window[0]);
        EXPECT_EQ(catalog.table.windowLast, window[1]);
        EXPECT_EQ(nameText(catalog.table.slot(1).name1), padded("N" + std::to_string(window[0]), 8));
    }
}

TEST_F(CatalogFileTest, OpenErrorLeavesTheTableAsItWas) {
    std::filesystem::create_directory("FOLDER.CAT");
    ASSERT_EQ(::mkfifo("PIPE.CAT", 0600), 0);  // opening it must not wait for a writer
    const std::pair<const char*, const char*> cases[] = {{"MISSING.CAT", "not found in the working folder"},
                                                         {"FOLDER.CAT", "FOLDER.CAT is not a regular file"},
                                                         {"PIPE.CAT", "PIPE.CAT is not a regular file"}};
    for (const auto& [name, why] : cases) {
        sink.lines.clear();
        EXPECT_EQ(load(name), 5) << name;
        const std::vector<std::string> expected = {kStars, "      Error opening catalog file: " + padded(name, 16),
                                                   "      " + std::string(why), kStars};
        EXPECT_EQ(sink.lines, expected);
        // The first star of the built-in catalog is still in its slot after each failed open.
        EXPECT_EQ(nameText(catalog.table.slot(1).name2), "ALPHERAT");
        EXPECT_EQ(catalog.table.windowLast, 200);
    }
}

// A catalog named without a folder is taken from the first folder that
// holds that name; one found but unusable is reported, not passed over.
TEST_F(CatalogFileTest, FoldersAreSearchedInOrder) {
    const std::string home = folder.path() + "/home", share = folder.path() + "/share";
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(share);
    // The empty first entry stands for the working folder.
    catalog.folders = {"", home, share};
    // The header count equals the number of entries written, and each file gets another number, so
    // fileLast tells which copy was loaded.
    const auto write = [](const std::string& path, int entries) {
        std::ofstream out(path, std::ios::binary);
        out << numberedCatalog(entries, padded(std::to_string(entries), 8));
    };
    write(share + "/BOTH.CAT", 3);
    write(home + "/BOTH.CAT", 4);
    write(share + "/SHARE.CAT", 5);
    write("HERE.CAT", 6);
    write(home + "/HERE.CAT", 7);
    // The broken link is in a folder searched before the one with the usable LINK.CAT. The search
    // stops at the link and reports it.
    ASSERT_EQ(::symlink("GONE.CAT", (home + "/LINK.CAT").c_str()), 0);
    write(share + "/LINK.CAT", 8);
    const std::pair<std::string, int> found[] = {
        {"BOTH.CAT", 4}, {"SHARE.CAT", 5}, {"HERE.CAT", 6}, {share + "/BOTH.CAT", 3}};
    for (const auto& [name, entries] : found) {
        // HERE.CAT comes from the working folder although home has one too, and the name with a
        // full path skips the search and takes the copy in share.
        EXPECT_EQ(load(name), 0) << name;
        EXPECT_EQ(catalog.table.fileLast, entries) << name;
    }
    const std::pair<std::string, std::string> refused[] = {
        {"NONE.CAT", "not found in the working folder, " + home + ", " + share},
        {"LINK.CAT", home + "/LINK.CAT: it is a symbolic link to a missing file"},
        {"share/NONE.CAT", "share/NONE.CAT: No such file or directory"},
    };
    for (const auto& [name, why] : refused) {
        sink.lines.clear();
        EXPECT_EQ(load(name), 5) << name;
        ASSERT_EQ(sink.lines.size(), 4u) << name;
        // The reason is the third of the four lines, between the file name and the closing stars.
        // A name with a slash is tried only as given, so its reason lists no folders.
        EXPECT_EQ(sink.lines[2], "      " + why);
    }
}

TEST(CatalogSearchFolders, FromTheEnvironment) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        std::string share;
        std::vector<std::string> folders;
    };
    const Case cases[] = {
        {"/data", "/home/u", "/usr/share/skyledger", {"", "/data/skyledger", "/usr/share/skyledger"}},
        {nullptr, "/home/u", "/usr/share/skyledger", {"", "/home/u/.local/share/skyledger", "/usr/share/skyledger"}},
        {"", "/home/u", "", {"", "/home/u/.local/share/skyledger"}},
        {"relative", "/home/u", "", {"", "/home/u/.local/share/skyledger"}},
        {nullptr, nullptr, "/s", {"", "/s"}},
    };
    // The data folder counts only when it is an absolute path. Unset, empty or relative, it gives
    // way to .local/share under the home folder. Without a home that entry is left out, and so is
    // an empty share folder.
    for (const Case& c : cases) EXPECT_EQ(catalogSearchFolders(c.xdgDataHome, c.home, c.share), c.folders);
}

TEST_F(CatalogFileTest, BadHeadersGiveStatusSevenAndKeepTheOldCatalogConnected) {
    folder.writeBytes("BIG.CAT", numberedCatalog(450, "     450"));
    // A good catalog is loaded first, so that there is a table and an open file for the bad
    // headers to leave alone.
    ASSERT_EQ(load("BIG.CAT"), 0);
    const std::pair<const char*, std::string> bad[] = {
        {"ZERO.CAT", headerBytes("       0", "ZERO ENTRIES")},
        {"TEXT.CAT", headerBytes("    FOUR", "COUNT IS NOT A NUMBER")},
        {"NEG.CAT", headerBytes("      -4", "NEGATIVE COUNT")},
        {"BLANKID.CAT", headerBytes("       3", "") + entryBytes(numberedEntry(1))},
        {"SHORT.CAT", headerBytes("       3", "TRUNCATED HEADER").substr(0, 40)},
        {"EMPTY.CAT", ""},
    };
    for (const auto& [name, bytes] : bad) {
        folder.writeBytes(name, bytes);
        sink.lines.clear();
        // Status 7 differs from the 5 of a failed open: these files do open, so the success line
        // comes first and the error follows when the header is read.
        EXPECT_EQ(load(name), 7) << name;
        const std::vector<std::string> expected = {" Successfully opened catalog file: " + padded(name, 16), kStars,
                                                   "      Error in header record in catalog file: " + padded(name, 16),
                                                   kStars};
        EXPECT_EQ(sink.lines, expected) << name;
        EXPECT_EQ(catalog.table.fileLast, 450) << name;
    }
    // The table still pages through the file it came from.
    lookup("444");
    // Entry 444 lies outside the window in memory, so finding it at 444 - 401 + 1 = 44 takes reads
    // from the old file.
    EXPECT_EQ(id, -44);
    EXPECT_EQ(canonical, "N444    ");
}

TEST_F(CatalogFileTest, AShortFileStopsAtTheFirstMissingRecord) {
    folder.writeBytes("SHORT.CAT", numberedCatalog(10, "      10"));
    // Catalog 1 always takes 200 entries, whatever the header says.
    EXPECT_EQ(load("SHORT.CAT", 1), 8);
    const std::vector<std::string> expected = {
        " Successfully opened catalog file: SHORT.CAT       ",
        " Catalog ID is: " + padded("TEST CATALOG OF NUMBERED STARS", 60),
        " Number of data records to be processed is:   200",
        kStars,
        "      Error at record  12 in catalog file SHORT.CAT       ",
        kStars,
        " Data for  10 Objects now in memory.",
        "",
    };
    EXPECT_EQ(sink.lines, expected);
    // The two ends now differ: fileLast keeps the 200 entries expected, while windowLast stops at
    // the 10 that were read. The message names record 12 because the header is record 1 and entry
    // 11 is the first one missing.
    EXPECT_EQ(catalog.table.fileLast, 200);
    EXPECT_EQ(catalog.table.windowLast, 10);

    // The same file loaded under its own count is complete.
    sink.lines.clear();
    EXPECT_EQ(load("SHORT.CAT", 2), 0);
    EXPECT_EQ(catalog.table.windowLast, 10);
}

TEST_F(CatalogFileTest, AnEntryThatCouldNotBeReadIsNotCountedNorFound) {
    // The 30 bytes after the header are less than one 68-byte record, so even the first entry
    // cannot be read.
    folder.writeBytes("HEADONLY.CAT", headerBytes("       5", "HEADER ONLY") + std::string(30, 'x'));
    EXPECT_EQ(load("HEADONLY.CAT"), 8);
    // The slot of the failed read is blank and holds no star: "1" is no
    // entry, and "_" (a blank name) finds nothing either.
    EXPECT_EQ(sink.lines[sink.lines.size() - 2], " Data for   0 Objects now in memory.");
    // The window is one slot long although no star was read, so windowLast alone does not prove
    // that a slot holds an entry.
    EXPECT_EQ(catalog.table.windowLast, 1);
    EXPECT_EQ(nameText(catalog.table.slot(1).name1), "        ") << "nothing left over from catalog 1";
    for (const char* name : {"1", "_", "5"}) {
        lookup(name);
        EXPECT_EQ(id, 99) << name;
        EXPECT_EQ(canonical, "        ") << name;
    }
}

TEST_F(CatalogFileTest, ACountFarLargerThanTheFileIsCaughtWhenPagingAndStaysBounded) {
    folder.writeBytes("LIAR.CAT", numberedCatalog(250, "   32767"));
    EXPECT_EQ(load("LIAR.CAT"), 0) << "the first window is all there";
    EXPECT_EQ(catalog.table.fileLast, 32767);
    sink.lines.clear();

    lookup("240");  // the next window breaks off after entry 250
    // Entry 240 was read before the break, so it is found at 240 - 201 + 1 = 40 in spite of the
    // error.
    EXPECT_EQ(id, -40);
    EXPECT_EQ(canonical, "N240    ");
    const std::vector<std::string> expected = {kStars, "     Error at record   252 in catalog file", kStars};
    EXPECT_EQ(sink.lines, expected);
    EXPECT_EQ(catalog.table.windowFirst, 201);
    EXPECT_EQ(catalog.table.windowLast, 250);

    // The file is known to end at entry 250 now: a miss searches the two
    // windows there are, and reads nothing past the end again.
    sink.lines.clear();
    lookup("NOWHERE");
    EXPECT_EQ(id, 99);
    EXPECT_TRUE(sink.lines.empty());
    // The search began at 201-250 and wrapped to 1-200, the last window it looked at, which stays
    // in memory.
    EXPECT_EQ(catalog.table.windowFirst, 1);
    EXPECT_EQ(catalog.table.windowLast, 200);
}

TEST_F(CatalogFileTest, AShortFileKeepsEveryRealEntryFoundWhateverWasAskedBefore) {
    // Header counts of 450 over 250 entries (the end inside a window) and
    // over 400 (the end right at a window's end); first a miss, an entry
    // past the real end, or the last entry the header promises.
    const std::pair<int, std::vector<const char*>> files[] = {{250, {"NOWHERE", "251", "300", "450"}},
                                                              {400, {"NOWHERE", "401", "450"}}};
    for (const auto& [entries, misses] : files) {
        for (const char* before : misses) {
            // File and catalog are set up again for each first lookup, since a lookup can change
            // what is known about the end of the file.
            folder.writeBytes("SHORT.CAT", numberedCatalog(entries, "     450"));
            ASSERT_EQ(load("SHORT.CAT"), 0);
            lookup(before);
            EXPECT_EQ(id, 99) << entries << " entries, after " << before;
            // Each real entry is asked for in turn, by number and then by name, so the searches
            // cross the window borders with the shortened end already known.
            for (int e = 1; e <= entries; ++e) {
                const std::string number = std::to_string(e);
                lookup(number);
                ASSERT_EQ(canonical, padded("N" + number, 8)) << entries << " entries, after " << before;
                lookup("N" + number + "_");  // "_": no longer name begins so
                ASSERT_EQ(canonical, padded("N" + number, 8)) << entries << " entries, after " << before;
                // The third name is compared in the slot itself, which shows that id and the
                // window in memory still belong together.
                ASSERT_EQ(nameText(catalog.table.slot(-id).name3), "+" + padded(number, 7));
            }
        }
    }
}

TEST_F(CatalogFileTest, RecordsWithUnusableNumbersAreReportedAndSkipped) {
    StarEntry bad = numberedEntry(2);
    bad.dec = std::numeric_limits<double>::quiet_NaN();
    StarEntry huge = numberedEntry(3);
    huge.parallax = std::numeric_limits<float>::infinity();
    folder.writeBytes("NAN.CAT", headerBytes("       4", "WITH BAD NUMBERS") + entryBytes(numberedEntry(1)) +
                                     entryBytes(bad) + entryBytes(huge) + entryBytes(numberedEntry(4)));
    // Bad numbers do not make the load fail: the status is 0 and only a message tells of them.
    // Entry 2 is named as record 3, because the header is counted too.
    EXPECT_EQ(load("NAN.CAT"), 0);
    EXPECT_NE(std::find(sink.lines.begin(), sink.lines.end(),
                        " Bad number in record     3 of catalog file NAN.CAT         ; entry skipped."),
              sink.lines.end());
    EXPECT_EQ(sink.lines[sink.lines.size() - 2], " Data for   2 objects now in memory.");
    // Two stars are usable, but the window still covers four slots, so entry 4 keeps slot 4 and
    // entry numbers need no shifting.
    EXPECT_EQ(catalog.table.windowLast, 4);
    EXPECT_EQ(nameText(catalog.table.slot(2).name1), "        ");
    // The NaN and the infinity do not stay in the table: the slots of skipped entries hold finite
    // numbers.
    EXPECT_TRUE(std::isfinite(catalog.table.slot(2).dec));
    EXPECT_TRUE(std::isfinite(catalog.table.slot(3).parallax));
    // A skipped entry is found neither by its names nor by its number, and
    // its blank names match nothing.
    const std::pair<const char*, int> cases[] = {{"STAR2", 99}, {"2", 99},     {"3", 99},
                                                 {"_", 99},     {"STAR4", -4}, {"4", -4}};
    for (const auto& [name, expected] : cases) {
        lookup(name);
        EXPECT_EQ(id, expected) << name;
    }
}

}  // namespace
}  // namespace skyledger
