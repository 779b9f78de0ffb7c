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

// A temporary file for an OutputFile to write to, and its contents.
class TempFile {
public:
    TempFile() {
        char pattern[] = "/tmp/skyledger-batch-XXXXXX";
        fd_ = mkstemp(pattern);
        path_ = pattern;
    }
    ~TempFile() {
        ::close(fd_);
        ::unlink(path_.c_str());
    }
    void attach(OutputFile& file) const {
        file.attach(::dup(fd_), "test");
        file.setLineEnd("\n");
    }
    std::string contents() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    int fd_ = -1;
    std::string path_;
};

// A report run: the batch console in its report phase, the program state
// around it and the output file open on a temporary file.
class BatchRun : public ::testing::Test {
protected:
    BatchRun() {
        console.setPhase(BatchConsole::Phase::report);
        file.attach(state.output);
        state.run.outputOpen = true;
        console.watchOutput(&state.output);
    }
    std::ostringstream errors;
    BatchConsole console{errors, "x: "};
    ProgramState state{console};
    TempFile file;
};

TEST_F(BatchRun, AnswersInOrderAndThePauseGetsAnEmptyLine) {
    console.answerKey(scan::kF2);
    console.answerLine("GOOD");
    EXPECT_EQ(console.readKey().scan, scan::kF2);
    nameScreen(state, true);
    EXPECT_FALSE(console.answersLeft());
    EXPECT_EQ(file.contents(), " table line\n");
    EXPECT_EQ(console.unfiledNote(), "");
    EXPECT_EQ(errors.str(), "");
}

TEST_F(BatchRun, AQuestionAskedAgainStopsWithTheScreensMessage) {
    for (const bool pauseAfterRefusal : {true, false}) {
        SCOPED_TRACE(pauseAfterRefusal);
        BatchConsole refused(errors, "x: ");
        refused.setPhase(BatchConsole::Phase::report);
        // The second answer is there, but the screen must not take it as a
        // second try at the name.
        refused.answerLine("BAD");
        refused.answerLine("GOOD");
        ProgramState run(refused);
        try {
            nameScreen(run, pauseAfterRefusal);
            FAIL() << "the refusal was not noticed";
        } catch (const BatchRefusal& refusal) {
            EXPECT_EQ(refusal.text(), "Name not found.  Try again.");
        }
        EXPECT_TRUE(refused.answersLeft());
    }
}

TEST_F(BatchRun, AQuestionOfTheOtherKindIsARefusal) {
    EXPECT_THROW(console.readKey(), BatchRefusal);  // nothing queued
    console.answerKey(scan::kF1);
    console.prompt(" Enter object name: ");
    EXPECT_THROW(console.readLine(), BatchRefusal);  // a key is queued, not a line
    console.readKey();
    console.answerLine("MARS");
    EXPECT_THROW(console.readKey(), BatchRefusal);
}

TEST_F(BatchRun, AMessageNotFollowedByTheTableIsUnfiled) {
    // A screen that declines after the answer and pauses: the message stands.
    console.answerLine("ALL");
    askText(state, " Enter object name: ", 0, 8);
    console.writeMessage("'ALL' option requires Catalog 1.");
    pauseForUser(state);
    EXPECT_EQ(console.unfiledNote(), "'ALL' option requires Catalog 1.");

    // Console-only lines followed by their file versions count as the table
    // (titles written to each separately).
    console.answerLine("MARS");
    askText(state, " Enter a name: ", 0, 8);
    console.write(Record(" title on the screen"));
    emitToFile(state, Record(" title in the file"));
    pauseForUser(state);
    EXPECT_EQ(console.unfiledNote(), "");
    EXPECT_EQ(console.lastNote(), "title on the screen");
}

TEST(BatchConsole, EchoCopiesTheListingUpToThePause) {
    std::ostringstream errors;
    TempFile file;
    OutputFile listing;
    file.attach(listing);
    BatchConsole console(errors, "x: ");
    console.setPhase(BatchConsole::Phase::catalog);
    console.echoAfterAnswers(&listing);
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
    EXPECT_EQ(file.contents(), "     1   ENTRY\n\n     2   ENTRY\n");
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
