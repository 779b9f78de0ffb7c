// The batch console: answers in the screen's order, the pause answered
// empty, a question asked again turned into the screen's own message, and
// the listing copied from the screen to the output.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "batch/batch_console.h"
#include "shell/program_state.h"
#include "shell/report_io.h"
#include "terminal/key_event.h"

namespace skyledger {
namespace {

// A screen that asks for a name until it is "GOOD", with a pause after each
// refusal, as the report screens do.
void nameScreen(ProgramState& state, bool pauseAfterRefusal) {
    for (;;) {
        const std::string name = askText(state, " Enter object name: ", 2, 8);
        if (name == "GOOD    ") break;
        state.console.writeMessage("Name not found.  Try again.");
        if (pauseAfterRefusal) pauseForUser(state);
    }
    emit(state, Record(" table line"));
    pauseForUser(state);
}

// An output file on a temporary file, and its contents.
class TempOutput {
public:
    TempOutput() {
        char pattern[] = "/tmp/skyledger-batch-XXXXXX";
        const int fd = mkstemp(pattern);
        path_ = pattern;
        file.attach(fd, "test");
        file.setLineEnd("\n");
    }
    ~TempOutput() { ::unlink(path_.c_str()); }
    std::string contents() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    OutputFile file;

private:
    std::string path_;
};

TEST(BatchConsole, AnswersInOrderAndThePauseGetsAnEmptyLine) {
    std::ostringstream errors;
    BatchConsole console(errors, "x: ");
    console.setPhase(BatchConsole::Phase::report);
    console.answerKey(scan::kF2);
    console.answerLine("GOOD");
    ProgramState state(console);
    EXPECT_EQ(console.readKey().scan, scan::kF2);
    nameScreen(state, true);
    EXPECT_FALSE(console.answersLeft());
    EXPECT_EQ(errors.str(), "");
}

TEST(BatchConsole, AQuestionAskedAgainStopsWithTheScreensMessage) {
    for (const bool pauseAfterRefusal : {true, false}) {
        SCOPED_TRACE(pauseAfterRefusal);
        std::ostringstream errors;
        BatchConsole console(errors, "x: ");
        console.setPhase(BatchConsole::Phase::report);
        // The second answer is there, but the screen must not take it as a
        // second try at the name.
        console.answerLine("BAD");
        console.answerLine("GOOD");
        ProgramState state(console);
        try {
            nameScreen(state, pauseAfterRefusal);
            FAIL() << "the refusal was not noticed";
        } catch (const BatchRefusal& refusal) {
            EXPECT_EQ(refusal.text(), "Name not found.  Try again.");
        }
        EXPECT_TRUE(console.answersLeft());
    }
}

TEST(BatchConsole, AQuestionOfTheOtherKindIsARefusal) {
    std::ostringstream errors;
    BatchConsole console(errors, "x: ");
    console.setPhase(BatchConsole::Phase::report);
    console.answerKey(scan::kF1);
    console.prompt(" Enter object name: ");
    EXPECT_THROW(console.readLine(), BatchRefusal);  // a key is queued, not a line

    BatchConsole empty(errors, "x: ");
    EXPECT_THROW(empty.readKey(), BatchRefusal);
    empty.answerLine("MARS");
    EXPECT_THROW(empty.readKey(), BatchRefusal);
}

TEST(BatchConsole, AMessageNotFollowedByTheTableIsUnfiled) {
    std::ostringstream errors;
    TempOutput output;
    BatchConsole console(errors, "x: ");
    console.setPhase(BatchConsole::Phase::report);
    console.watchOutput(&output.file);
    console.answerLine("ALL");
    ProgramState state(console);

    // A screen that declines after the answer and pauses: the message stands.
    askText(state, " Enter object name: ", 0, 8);
    console.writeMessage("'ALL' option requires Catalog 1.");
    pauseForUser(state);
    EXPECT_EQ(console.unfiledNote(), "'ALL' option requires Catalog 1.");

    // A table line that went to the file, then the pause: nothing stands.
    BatchConsole tabled(errors, "x: ");
    tabled.setPhase(BatchConsole::Phase::report);
    tabled.watchOutput(&output.file);
    tabled.answerLine("MARS");
    tabled.prompt(" Enter object name: ");
    tabled.readLine();
    tabled.write(Record(" a table line"));
    output.file.writeRecord(" a table line");
    tabled.writeMessage("Pause - Please enter a blank line (to continue) or a DOS command.");
    EXPECT_EQ(tabled.readLine(), "");
    EXPECT_EQ(tabled.unfiledNote(), "");
    EXPECT_EQ(tabled.lastNote(), "a table line");
}

TEST(BatchConsole, EchoCopiesTheListingUpToThePause) {
    std::ostringstream errors;
    TempOutput output;
    BatchConsole console(errors, "x: ");
    console.setPhase(BatchConsole::Phase::catalog);
    console.echoAfterAnswers(&output.file);
    console.answerLine("Y");
    console.write(Record(" before the answer"));
    console.prompt(" Display list of all objects in catalog? [Yes / No]: ");
    console.readLine();
    console.write(Record("     1   ENTRY"));
    console.write(Record());
    console.write(Record("     2   ENTRY"));
    console.writeMessage("Pause - Please enter a blank line (to continue) or a DOS command.");
    console.readLine();
    console.write(Record(" after the pause"));
    EXPECT_EQ(output.contents(), "     1   ENTRY\n\n     2   ENTRY\n");
    EXPECT_EQ(console.lastEchoError(), "");
}

TEST(BatchConsole, CoreMessagesByPhase) {
    std::ostringstream errors;
    BatchConsole console(errors, "skyledger report apparent: ");
    // Start-up notes (the defaults file) are console lines.
    console.writeMessage("Error reading file QK.DFT!!!");
    console.setPhase(BatchConsole::Phase::catalog);
    console.message(" Successfully opened catalog file: STAR1.CAT");
    EXPECT_FALSE(console.coreErrorSeen());
    ASSERT_EQ(console.collectedMessages().size(), 1u);

    console.setPhase(BatchConsole::Phase::report);
    console.message(std::string(60, '*'));
    console.message("");
    EXPECT_FALSE(console.coreErrorSeen());
    console.message(" Julian Date after last allowed date.");
    console.message(" Julian Date after last allowed date.");
    EXPECT_TRUE(console.coreErrorSeen());
    EXPECT_EQ(errors.str(),
              "skyledger report apparent: Error reading file QK.DFT!!!\n"
              "skyledger report apparent: Julian Date after last allowed date.\n");
}

}  // namespace
}  // namespace skyledger
