/*
 * Tests the way between CSV text and binary catalog files: reading rows, writing records, listing
 * them back, and the command that wraps these steps. Library calls report failure by a text that
 * is empty on success, while the command gives an exit status and writes its reason to the error
 * stream. File names are mostly relative, so a ScratchFolder must be alive while they are used.
 * The last tests load the shipped catalogs through loadCatalog and lookupObject.
 */
#include "catalog/catalog_csv.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "catalog/builtin_catalog.h"
#include "catalog/catalog_record.h"
#include "catalog/lookup.h"
#include "catalog/star_catalog.h"
#include "catalog_fixture.h"

namespace skyledger {
namespace {

using testing::CollectingSink;
using testing::ScratchFolder;

// Reads without any newline conversion, so sizes and bytes can be compared exactly. A file that
// cannot be opened gives an empty string.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(CatalogCsv, ReadsRowsAndSkipsCommentsAndBlankLines) {
    std::istringstream in(
        "# a comment\n"
        "\n"
        "\"ALP  AND\",ALPHERAT,\"+28    4\",0.1397958333,+29.0904388889,1.039,-16.33,0.024,-12,2.06\n"
        "M 31,NGC 224,\"AN \"\"X\"\"\",0.71,41.27,0,0,0,0,4.36\r\n");
    // The rows mix quoted and bare texts, plus signs, and both line endings; the CR of the second
    // entry must not become part of its last number.
    const CsvCatalog csv = readCatalogCsv(in);
    ASSERT_TRUE(csv.errors.empty()) << csv.errors.front();
    ASSERT_EQ(csv.entries.size(), 2u);
    EXPECT_EQ(nameText(csv.entries[0].name1), "ALP  AND");
    EXPECT_EQ(nameText(csv.entries[0].name3), "+28    4");
    EXPECT_DOUBLE_EQ(csv.entries[0].dec, 29.0904388889);
    EXPECT_EQ(csv.entries[0].radialVelocity, -12.0f);
    // The doubled quotes stand for one each, so the text has six characters and is filled up with
    // two blanks.
    EXPECT_EQ(nameText(csv.entries[1].name3), "AN \"X\"  ");
    EXPECT_EQ(csv.entries[1].magnitude, 4.36f);
}

TEST(CatalogCsv, ReportsEveryBadRowWithItsLineNumber) {
    std::istringstream in(
        "GOOD,,,1,2,0,0,0,0,1\n"
        "TOOLONGNAME,,,1,2,0,0,0,0,1\n"
        "A,,,1,2,0,0,0,0\n"
        "B,,,abc,2,0,0,0,0,1\n"
        "C,,,25,2,0,0,0,0,1\n"
        "D,,,1,-91,0,0,0,0,1\n"
        "E,,,1,2,nan,0,0,0,1\n"
        "F,,,1,2,0,0,1e300,0,1\n"
        "\"G,,,1,2,0,0,0,0,1\n");
    // Reading goes on after a bad row, and the good first row is still returned next to the
    // errors. A caller therefore has to look at errors before it uses entries. The 1e300 in row 8
    // is a finite double, but it lands in parallax, which is a float.
    const CsvCatalog csv = readCatalogCsv(in);
    EXPECT_EQ(csv.entries.size(), 1u);
    const std::vector<std::string> expected = {
        "line 2: name1 'TOOLONGNAME' is longer than 8 characters",
        "line 3: has 9 fields, not 10",
        "line 4: ra 'abc' is not a finite number",
        "line 5: ra 25 is outside 0 to 24 hours",
        "line 6: dec -91 is outside -90 to +90 degrees",
        "line 7: pmRa 'nan' is not a finite number",
        "line 8: a number is too large",
        "line 9: a quote is not closed",
    };
    EXPECT_EQ(csv.errors, expected);
}

TEST(CatalogCsv, WritingAndListingRoundTrip) {
    ScratchFolder folder;
    std::vector<StarEntry> entries{testing::numberedEntry(1), testing::numberedEntry(2)};
    entries[1].name2 = toName8("A,B \"C\"");
    entries[1].pmRa = 0.1;  // not exact in binary: the listing must still give it back
    ASSERT_EQ(writeCatalogFile("TWO.CAT", "TWO TEST STARS", entries), "");
    // Three records: the header and one for each of the two entries.
    EXPECT_EQ(fileBytes("TWO.CAT").size(), 3 * kCatalogRecordBytes);
    // The count stands right-aligned in the first 8 bytes, and the identification follows
    // directly.
    EXPECT_EQ(fileBytes("TWO.CAT").substr(0, 26), "       2TWO TEST STARS    ");

    std::ostringstream listing;
    ASSERT_EQ(listCatalogFile("TWO.CAT", listing), "");
    std::istringstream back(listing.str());
    const CsvCatalog csv = readCatalogCsv(back);
    ASSERT_TRUE(csv.errors.empty());
    ASSERT_EQ(csv.entries.size(), 2u);
    ASSERT_EQ(writeCatalogFile("AGAIN.CAT", "TWO TEST STARS", csv.entries), "");
    // Equal bytes mean that each number survived the way to text and back without losing a bit,
    // the inexact 0.1 included.
    EXPECT_EQ(fileBytes("AGAIN.CAT"), fileBytes("TWO.CAT"));

    // Three refusals: a blank identification, one of 61 characters where the field holds 60, and a
    // catalog without entries.
    EXPECT_NE(writeCatalogFile("X.CAT", "   ", entries), "");
    EXPECT_NE(writeCatalogFile("X.CAT", std::string(61, 'I'), entries), "");
    EXPECT_NE(writeCatalogFile("X.CAT", "ID", {}), "");
}

TEST(CatalogCsv, ListingAShortFileSaysWhichRecordIsMissing) {
    ScratchFolder folder;
    // The header promises 3 entries but 2 follow. The header is record 1, so the missing entry 3
    // is record 4.
    folder.writeBytes("SHORT.CAT", testing::numberedCatalog(2, "       3"));
    std::ostringstream listing;
    EXPECT_EQ(listCatalogFile("SHORT.CAT", listing),
              "SHORT.CAT: record 4 (entry 3) is missing; the header counts 3 entries");
    // The entries before the gap are already in the listing when the error comes back, so output
    // alone does not mean success.
    EXPECT_NE(listing.str().find("N2,STAR2"), std::string::npos);
    EXPECT_NE(listCatalogFile("NONE.CAT", listing), "");
}

// The skyledger-catalog command, run in the scratch folder; gives the exit
// status and keeps what it wrote.
struct ToolRun {
    int status = -1;
    std::string out, err;
};
ToolRun runTool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    ToolRun run;
    run.status = runCatalogTool(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// Directory order is unspecified, so the names are sorted before they are compared. Names that
// begin with a dot are included, so a hidden leftover would show up too.
std::vector<std::string> folderNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// A CSV source of `count` entries of numberedEntry.
std::string csvOf(int count) {
    // The values stay valid for the counts used here: entry 200 has ra 10 and dec -25. From entry
    // 480 on, ra would reach 24 hours.
    std::string text;
    for (int e = 1; e <= count; ++e) {
        text += "N" + std::to_string(e) + ",STAR" + std::to_string(e) + ",+" + std::to_string(e) + "," +
                std::to_string(e / 20.0) + "," + std::to_string(0.1 * e - 45.0) + ",0.5,-1.25,0.01,12,3.5\n";
    }
    return text;
}

// The target is replaced only by a complete catalog: a write that fails on
// the way (here the file size limit, as a full disk would) leaves the old
// catalog whole and no fragment beside it. A complete one keeps the old
// file's permissions.
TEST(CatalogTool, WriteReplacesTheTargetOnlyWhenComplete) {
    ScratchFolder folder;
    folder.writeBytes("BIG.csv", csvOf(200));
    folder.writeBytes("SMALL.csv", csvOf(3));
    const std::string old = testing::numberedCatalog(2, "       2");
    folder.writeBytes("OLD.CAT", old);
    ::chmod("OLD.CAT", 0640);

    rlimit saved{};
    // The limit holds for the whole process, so the old one is kept to be put back after the run.
    ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &saved));
    rlimit small = saved;
    // Only the soft limit is lowered. The hard one stays, which lets the process raise the soft
    // limit again. With 201 records of 68 bytes, the write breaks off well before its end.
    small.rlim_cur = 4096;  // the 200 entries take 13668 bytes
    // By default SIGXFSZ ends the process. When it is ignored, the write fails with an error code
    // instead, and its text appears in the message checked below.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &small));
    const ToolRun failed = runTool({"write", "BIG.csv", "OLD.CAT", "TWO HUNDRED"});
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("cannot write OLD.CAT: File too large (the file is left as it was)"), std::string::npos)
        << failed.err;
    EXPECT_EQ(fileBytes("OLD.CAT"), old);
    EXPECT_EQ(folderNames(), std::vector<std::string>({"BIG.csv", "OLD.CAT", "SMALL.csv"}));

    const ToolRun done = runTool({"write", "SMALL.csv", "OLD.CAT", "THREE"});
    EXPECT_EQ(done.status, 0) << done.err;
    EXPECT_EQ(done.out, "OLD.CAT: 3 entries\n");
    EXPECT_EQ(fileBytes("OLD.CAT").size(), 4 * kCatalogRecordBytes);
    struct stat info {};
    ASSERT_EQ(0, ::stat("OLD.CAT", &info));
    // The mask drops the file type bits of st_mode and leaves the permissions.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(folderNames(), std::vector<std::string>({"BIG.csv", "OLD.CAT", "SMALL.csv"}));
}

// Commands that must not write: the output is the input (by its name or a
// link), the source is no regular file (a device read without end), the
// target is a folder or a link to nothing. Each fails with its reason and
// leaves the folder as it was.
TEST(CatalogTool, RefusedWritesLeaveEverythingAsItWas) {
    ScratchFolder folder;
    folder.writeBytes("ONE.csv", csvOf(2));
    ASSERT_EQ(0, ::symlink("ONE.csv", "SAME.csv"));
    ASSERT_EQ(0, ::symlink("NOWHERE.CAT", "DANGLING.CAT"));
    ASSERT_EQ(0, ::mkdir("FOLDER", 0700));
    // Taken after the links and the folder exist, so each case below can be compared with the same
    // list.
    const auto before = folderNames();
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    const Case cases[] = {
        {{"write", "ONE.csv", "ONE.csv", "X"}, "ONE.csv is the input file; nothing written"},
        {{"write", "ONE.csv", "SAME.csv", "X"}, "SAME.csv is the input file; nothing written"},
        {{"write", "/dev/zero", "ZERO.CAT", "X"}, "/dev/zero is not a regular file"},
        {{"write", "FOLDER", "F.CAT", "X"}, "FOLDER is not a regular file"},
        {{"write", "NONE.csv", "N.CAT", "X"}, "cannot read NONE.csv: No such file or directory"},
        {{"write", "ONE.csv", "FOLDER", "X"}, "FOLDER is a folder"},
        {{"write", "ONE.csv", "DANGLING.CAT", "X"}, "DANGLING.CAT is a symbolic link to a missing file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const ToolRun run = runTool(c.args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "skyledger-catalog: " + c.reason + "\n");
        EXPECT_EQ(folderNames(), before);
    }
    // The names alone would not show an overwritten input, so its content is compared as well.
    EXPECT_EQ(fileBytes("ONE.csv"), csvOf(2));
}

// A listing that the output does not take (a full disk behind standard
// output) is a failure, not a success with nothing written.
TEST(CatalogTool, ListingToAFullOutputFails) {
    ScratchFolder folder;
    folder.writeBytes("TWO.CAT", testing::numberedCatalog(2, "       2"));
    // Opening /dev/full succeeds and writing to it fails. A short listing may wait in the stream's
    // buffer, so the failure may not show before a flush.
    std::ofstream full("/dev/full");
    ASSERT_TRUE(full.is_open());
    std::ostringstream err;
    EXPECT_EQ(runCatalogTool(std::vector<std::string>{"list", "TWO.CAT"}, full, err), 1);
    EXPECT_EQ(err.str(), "skyledger-catalog: the listing could not be written\n");

    const ToolRun listed = runTool({"list", "TWO.CAT"});
    EXPECT_EQ(listed.status, 0);
    EXPECT_NE(listed.out.find("N2,STAR2,+2"), std::string::npos);
    EXPECT_EQ(runTool({"list", "/dev/zero"}).status, 1);
}

TEST(ShippedCatalogs, StarOneHoldsTheBuiltInCatalog) {
    ScratchFolder folder;
    folder.writeBytes("STAR1.CAT", fileBytes(SKYLEDGER_SOURCE_DIR "/data/STAR1.CAT"));
    StarCatalog catalog;
    CollectingSink sink;
    std::int16_t status = -1;
    loadCatalog(catalog, sink, "STAR1.CAT", 2, status);  // catalog 2: the count from the header
    ASSERT_EQ(status, 0);
    EXPECT_EQ(catalog.table.fileLast, 200);
    for (int k = 1; k <= 200; ++k) {
        const StarEntry& a = catalog.table.slot(k);
        const StarEntry& b = kBuiltinStars[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(a.name1, b.name1) << k;
        EXPECT_EQ(a.name2, b.name2) << k;
        EXPECT_EQ(a.name3, b.name3) << k;
        // For ra, 1e-9 hours is about 0.00005 arcsec. The doubles get this small margin, while the
        // floats below must match exactly.
        EXPECT_NEAR(a.ra, b.ra, 1e-9) << k;
        EXPECT_NEAR(a.dec, b.dec, 1e-9) << k;
        EXPECT_NEAR(a.pmRa, b.pmRa, 1e-9) << k;
        EXPECT_NEAR(a.pmDec, b.pmDec, 1e-9) << k;
        EXPECT_EQ(a.parallax, b.parallax) << k;
        EXPECT_EQ(a.magnitude, b.magnitude) << k;
    }
}

TEST(ShippedCatalogs, MessierAndRadioFilesLoadWhole) {
    struct Case {
        const char* file;
        int entries;
        const char* lookFor;
        const char* canonical;
    };
    // The 110 Messier entries fit into one window of 200, while the 3414 radio entries need 18,
    // the last one from 3401 to 3414. M102 also shows that a name typed without its blank finds "M
    // 102".
    const Case cases[] = {{"MESSIER.CAT", 110, "M102", "M 102   "}, {"RADIO1.CAT", 3414, "J1229+02", "J1229+02"}};
    for (const auto& c : cases) {
        ScratchFolder folder;
        folder.writeBytes(c.file, fileBytes(std::string(SKYLEDGER_SOURCE_DIR "/data/") + c.file));
        StarCatalog catalog;
        CollectingSink sink;
        std::int16_t status = -1;
        loadCatalog(catalog, sink, c.file, 4, status);
        ASSERT_EQ(status, 0) << c.file;
        EXPECT_EQ(catalog.table.fileLast, c.entries);
        std::int16_t id = 0;
        std::string canonical;
        lookupObject(catalog, sink, c.lookFor, id, canonical);
        EXPECT_LT(id, 0) << c.lookFor;
        EXPECT_EQ(canonical, c.canonical);
        // The five lines are those of a successful load. The lookup may page through further
        // windows, and a read error there would add lines.
        EXPECT_EQ(sink.lines.size(), 5u) << "no read errors while paging";
    }
}

}  // namespace
}  // namespace skyledger
