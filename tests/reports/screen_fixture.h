#pragma once
// A report screen driven through a scripted console, and where a text stands
// among the records it showed.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "shell/program_state.h"
#include "support/scripted_console.h"

namespace skyledger::testing {

// The pause prompt as it stands in its record (after column 1).
inline constexpr const char* kPause = "Pause - Please enter a blank line (to continue) or a DOS command.";

class ReportScreenTest : public ::testing::Test {
protected:
    ScriptedConsole console;
    ProgramState state{console};

    // Every record and prompt shown, column 1 included.
    std::vector<std::string> records() const { return console.records(); }

    // How many records contain `text`.
    int count(const std::string& text) const {
        int n = 0;
        for (const std::string& r : records()) n += r.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    // The index of the first record from `from` on that contains `text`, or -1.
    int indexOf(const std::string& text, int from = 0) const {
        const std::vector<std::string> all = records();
        for (std::size_t i = static_cast<std::size_t>(from); i < all.size(); ++i) {
            if (all[i].find(text) != std::string::npos) return static_cast<int>(i);
        }
        return -1;
    }
};

}  // namespace skyledger::testing
