// The Change Catalog screen (F9) through the program itself: a shipped
// catalog file replaces the stars in memory, its listing goes to the screen
// only, and the next report finds its objects by name; names and entry
// numbers find the stars the catalog really holds, and nothing else.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalog/catalog_fixture.h"
#include "e2e/e2e_support.h"

namespace skyledger::e2e {
namespace {

TEST(ChangeCatalogEndToEnd, MessierCatalogListedAndUsedByThePositionsScreen) {
    WorkDir dir;
    dir.copyFromSource("data/MESSIER.CAT");
    const std::string script = fKey(2) + scriptLine("report.txt") + scriptLine("") +           // output file
                               fKey(9) + scriptLine("4") + scriptLine("y") + scriptLine("") +  // listing
                               fKey(3) + fKey(1) + scriptLine("M31") + scriptLine("") +        // apparent places
                               fKey(10);
    const RunResult r = runPiped(dir, script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> screen = screenLines(r.out);
    const auto has = [&](const std::string& line) {
        return std::find(screen.begin(), screen.end(), line) != screen.end();
    };
    EXPECT_TRUE(has("Successfully opened catalog file: MESSIER.CAT     "));
    EXPECT_TRUE(has("Number of data records to be processed is:   110"));
    EXPECT_TRUE(has("Data for 110 objects now in memory."));
    EXPECT_TRUE(has(std::string(22, ' ') + "Catalog File MESSIER.CAT     "));
    EXPECT_TRUE(has("   31   M 31       NGC 224    ANDROMED    0 42 44.3500   +41 16 08.600"));
    EXPECT_TRUE(has("  110   M 110      NGC 205                0 40 22.0800   +41 41 07.100"));

    // The report found M 31 in the new catalog; the catalog screen itself
    // wrote nothing to the output file.
    const std::string file = dir.read("report.txt");
    EXPECT_NE(file.find("Apparent Places of M 31"), std::string::npos) << file;
    EXPECT_EQ(file.find("Catalog"), std::string::npos);
    EXPECT_EQ(file.find("M 110"), std::string::npos);
}

bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The first line of `lines` from `from` on that holds `text`, or
// lines.size().
std::size_t lineWith(const std::vector<std::string>& lines, const std::string& text, std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos) return i;
    return lines.size();
}

// After "Name not found.  Try again.": Enter for whatever comes next (the
// pause or the question again), a blank name back to the menu, and an
// Enter the menu passes over.
const std::string kLeaveAfterNotFound = scriptLine("") + scriptLine("") + scriptLine("");

TEST(ChangeCatalogEndToEnd, DenebIsFoundByItsWholeNameBeforeDenebola) {
    const std::string deneb = "DENEB      149 52.0   n45 16.0   +46 39.6   297.5    -0.9    0.0    0.0   -0.9";
    WorkDir dir;
    const RunResult screen = runPiped(dir, fKey(7) + scriptLine("deneb") + scriptLine("") + fKey(10));
    ASSERT_EQ(screen.exitCode, 0) << screen.err;
    EXPECT_TRUE(hasLine(screenLines(screen.out), deneb)) << screen.out;
    EXPECT_EQ(screen.out.find("DENEBOLA"), std::string::npos);

    // The batch report the same, and the same line as in the ALL table.
    for (const char* object : {"deneb", "ALL"}) {
        const RunResult batch = runPiped(dir, "", {"report", "navigation", "--object", object});
        ASSERT_EQ(batch.exitCode, 0) << batch.err;
        EXPECT_NE(batch.out.find("\n " + deneb + "\n"), std::string::npos) << object << "\n" << batch.out;
    }
}

TEST(ChangeCatalogEndToEnd, AFileShorterThanItsHeaderKeepsFindingItsEntries) {
    WorkDir dir;
    dir.write("SHORT.CAT", testing::numberedCatalog(250, "     450"));
    const auto apparent = [](const std::string& name) { return fKey(3) + fKey(1) + scriptLine(name); };
    const std::string script = fKey(9) + scriptLine("SHORT.CAT") + scriptLine("n") +  //
                               apparent("NOWHERE") + kLeaveAfterNotFound +            // pages past entry 250
                               apparent("N5") + scriptLine("") +                      // window 1-200 again
                               apparent("251") + kLeaveAfterNotFound +                // past the real end
                               apparent("N240") + scriptLine("") +                    //
                               apparent("N17") + scriptLine("") + fKey(10);
    const RunResult r = runPiped(dir, script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = screenLines(r.out);

    // In order: the end of the file is met once, the miss is a miss, 251 is
    // not found, and every real entry asked for after them is found, with
    // the place a fresh lookup of it gives.
    std::size_t at = lineWith(lines, "Error at record   252 in catalog file");
    ASSERT_LT(at, lines.size()) << r.out;
    EXPECT_EQ(lineWith(lines, "Error at record", at + 1), lines.size()) << "the end is read past once";
    at = lineWith(lines, "Name not found.  Try again.", at);
    ASSERT_LT(at, lines.size());
    for (const char* name : {"N5", "N240", "N17"}) {
        at = lineWith(lines, "Apparent Places of " + std::string(name) + " ", at);
        ASSERT_LT(at + 3, lines.size()) << name << "\n" << r.out;
        const RunResult fresh =
            runPiped(dir, "", {"report", "apparent", "--lines", "1", "--catalog", "SHORT.CAT", "--object", name});
        EXPECT_NE(fresh.out.find("\n " + lines[at + 3]), std::string::npos) << lines[at + 3] << "\n" << fresh.out;
        // The table is whole: status 0. The end of the file, met while the
        // lookup paged past entry 200, is told on standard error.
        EXPECT_EQ(fresh.exitCode, 0) << fresh.err;
        const bool paged = std::string(name) == "N240";
        EXPECT_EQ(fresh.err, paged ? "skyledger: report apparent: Error at record   252 in catalog file\n" : "");
    }
    const std::size_t n5 = lineWith(lines, "Apparent Places of N5 ");
    EXPECT_LT(lineWith(lines, "Name not found.  Try again.", n5), lineWith(lines, "Apparent Places of N240 "))
        << "251 is not found";
    EXPECT_EQ(r.out.find("Apparent Places of         "), std::string::npos) << "no star without a name";
}

TEST(ChangeCatalogEndToEnd, EntriesThatAreNotThereAreNotFoundNorCounted) {
    WorkDir dir;
    dir.write("SHORT.CAT", testing::numberedCatalog(250, "     450"));
    dir.write("HEADONLY.CAT", testing::headerBytes("       5", "HEADER ONLY"));
    StarEntry bad = testing::numberedEntry(2);
    bad.ra = 1e300;
    dir.write("BADNUM.CAT", testing::headerBytes("       3", "ONE BAD NUMBER") +
                                testing::entryBytes(testing::numberedEntry(1)) + testing::entryBytes(bad) +
                                testing::entryBytes(testing::numberedEntry(3)));

    // The counts of objects in memory leave out what could not be read.
    const RunResult loads = runPiped(dir, fKey(9) + scriptLine("HEADONLY.CAT") + scriptLine("n") + fKey(9) +
                                              scriptLine("BADNUM.CAT") + scriptLine("n") + fKey(10));
    ASSERT_EQ(loads.exitCode, 0) << loads.err;
    const std::vector<std::string> lines = screenLines(loads.out);
    EXPECT_TRUE(hasLine(lines, "Data for   0 Objects now in memory.")) << loads.out;
    EXPECT_TRUE(hasLine(lines, "Data for   2 objects now in memory.")) << loads.out;

    struct Case {
        const char* file;
        const char* object;
        const char* title;  // empty: not found
    };
    const Case cases[] = {
        {"SHORT.CAT", "251", ""},   // past the real end
        {"SHORT.CAT", "450", ""},   // the last the header promises
        {"HEADONLY.CAT", "1", ""},  // an entry of a file that has none
        {"BADNUM.CAT", "2", ""},    // "entry skipped"
        {"BADNUM.CAT", "3", "Apparent Places of N3"},
    };
    for (const auto& c : cases) {
        const RunResult r =
            runPiped(dir, "", {"report", "apparent", "--lines", "1", "--catalog", c.file, "--object", c.object});
        if (*c.title == 0) {
            EXPECT_EQ(r.exitCode, 1) << c.file << " " << c.object;
            EXPECT_NE(r.err.find("Name not found.  Try again."), std::string::npos)
                << c.file << " " << c.object << r.err;
            EXPECT_EQ(r.out.find("Apparent Places of"), std::string::npos) << c.file << " " << c.object << r.out;
        } else {
            EXPECT_EQ(r.exitCode, 0) << r.err;
            EXPECT_NE(r.out.find(c.title), std::string::npos) << r.out;
        }
    }
}

TEST(ChangeCatalogEndToEnd, TheAllOptionFollowsTheCatalogInMemory) {
    WorkDir dir;
    dir.copyFromSource("data/MESSIER.CAT");
    // A failed load of catalog 5 keeps the built-in catalog 1: ALL works.
    // Catalog 4 loaded, then a failed load of catalog 1: ALL is refused.
    const std::string script = fKey(9) + scriptLine("5") + fKey(7) + scriptLine("ALL") + scriptLine("") +  //
                               fKey(9) + scriptLine("4") + scriptLine("n") +                               //
                               fKey(9) + scriptLine("1") + fKey(7) + scriptLine("ALL") + scriptLine("") + fKey(10);
    const RunResult r = runPiped(dir, script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = screenLines(r.out);
    const std::size_t userMissing = lineWith(lines, " Error opening catalog file: $USER.CAT");
    const std::size_t starMissing = lineWith(lines, " Error opening catalog file: STAR1.CAT");
    ASSERT_LT(userMissing, lines.size()) << r.out;
    ASSERT_LT(starMissing, lines.size()) << r.out;
    const std::size_t deneb = lineWith(lines, "DENEB ", userMissing);
    EXPECT_LT(deneb, lineWith(lines, "ARIES", userMissing)) << r.out;
    EXPECT_LT(lineWith(lines, "'ALL' option requires Catalog 1.", userMissing), lines.size()) << r.out;
    EXPECT_GT(lineWith(lines, "'ALL' option requires Catalog 1.", userMissing), starMissing) << r.out;
}

}  // namespace
}  // namespace skyledger::e2e
