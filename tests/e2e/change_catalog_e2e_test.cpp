// The Change Catalog screen (F9) through the program itself: a shipped
// catalog file replaces the stars in memory, its listing goes to the screen
// only, and the next report finds its objects by name.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace skyledger::e2e {
namespace {

TEST(ChangeCatalogEndToEnd, MessierCatalogListedAndUsedByThePositionsScreen) {
    WorkDir dir;
    dir.copyFromSource("data/MESSIER.CAT");
    const std::string script = fKey(2) + scriptLine("report.txt") + scriptLine("") +  // output file
                               fKey(9) + scriptLine("4") + scriptLine("y") + scriptLine("") +  // listing
                               fKey(3) + fKey(1) + scriptLine("M31") + scriptLine("") +  // apparent places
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

}  // namespace
}  // namespace skyledger::e2e
