// The batch console: the core's messages become error lines, each once;
// what a table shows on the screen goes nowhere; and no question can be
// asked, since the answers were all taken from the options.

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "batch/batch_console.h"

namespace skyledger {
namespace {

TEST(BatchConsole, CoreMessagesAreErrorsEachToldOnce) {
    std::ostringstream errors;
    BatchConsole console(errors, "skyledger: report apparent: ");
    // The rules and blank lines that frame a catalog error say nothing.
    console.message(std::string(60, '*'));
    console.message("");
    console.message("      ");
    EXPECT_FALSE(console.coreErrorSeen());
    console.message(" Julian Date after last allowed date.");
    console.message(" Julian Date after last allowed date.");
    console.message("  Error at record  22 in catalog file SHORT.CAT  ");
    EXPECT_TRUE(console.coreErrorSeen());
    EXPECT_EQ(errors.str(),
              "skyledger: report apparent: Julian Date after last allowed date.\n"
              "skyledger: report apparent: Error at record  22 in catalog file SHORT.CAT\n");
}

TEST(BatchConsole, NoticesAreToldButNotCountedAsErrors) {
    std::ostringstream errors;
    BatchConsole console(errors, "x: ");
    console.setNoticesOnly(true);
    console.message("     Error at record   252 in catalog file");
    EXPECT_FALSE(console.coreErrorSeen());
    console.setNoticesOnly(false);
    console.message(" Julian Date after last allowed date.");
    EXPECT_TRUE(console.coreErrorSeen());
    EXPECT_EQ(errors.str(), "x: Error at record   252 in catalog file\nx: Julian Date after last allowed date.\n");
}

TEST(BatchConsole, ShowsNothingAndAsksNothing) {
    std::ostringstream errors;
    BatchConsole console(errors, "x: ");
    console.write(Record(" a table line on the screen"));
    console.writeMessage("Name not found.  Try again.");
    console.prompt(" Enter object name: ");
    EXPECT_THROW(console.readLine(), std::logic_error);
    EXPECT_THROW(console.readKey(), std::logic_error);
    EXPECT_EQ(errors.str(), "");
    EXPECT_FALSE(console.coreErrorSeen());
}

}  // namespace
}  // namespace skyledger
