#include "timeangle/number_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace skyledger {
namespace {

struct FieldCase {
    const char* what;
    std::string expected;
    std::string actual;
};

TEST(NumberText, NumericEditsFollowTheLayoutRules) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The fit is judged after rounding: 9.999 with two decimals is 10.00, which fills a width of 5
    // but overflows 4. A leading zero is given up before the field overflows, so 0.0627 in F4.3
    // becomes .063. For integers the third argument is the minimum number of digits, and -1 sets
    // none.
    const FieldCase cases[] = {
        {"F6.2 SP of 40.0", "+40.00", formatFixed(40.0, 6, 2, true)},
        {"F6.2 SP of -90.0", "-90.00", formatFixed(-90.0, 6, 2, true)},
        {"F7.2 SP of -90.0", " -90.00", formatFixed(-90.0, 7, 2, true)},
        {"F4.3 of 0.0627: no room for the zero", ".063", formatFixed(0.0627, 4, 3, false)},
        {"F4.3 of 0.25", ".250", formatFixed(0.25, 4, 3, false)},
        {"F5.3 of 0.25 has room for the zero", "0.250", formatFixed(0.25, 5, 3, false)},
        {"F3.1 of -0.04 drops the zero to fit", "-.0", formatFixed(-0.04, 3, 1, false)},
        {"F13.5 of 2449718.5", "2449718.50000", formatFixed(2449718.5, 13, 5, false)},
        {"F14.6 of 950101.0", " 950101.000000", formatFixed(950101.0, 14, 6, false)},
        {"F9.6 SP of 1.0", "+1.000000", formatFixed(1.0, 9, 6, true)},
        {"F6.2 SP of 100.0 overflows", "******", formatFixed(100.0, 6, 2, true)},
        {"F6.2 of 2449718.5 overflows", "******", formatFixed(2449718.5, 6, 2, false)},
        {"F5.2 of 9.999 rounds up", "10.00", formatFixed(9.999, 5, 2, false)},
        {"F4.2 of 9.999 rounds into overflow", "****", formatFixed(9.999, 4, 2, false)},
        {"F4.0 keeps its point", "  3.", formatFixed(3.0, 4, 0, false)},
        {"F8.2 of NaN", "********", formatFixed(nan, 8, 2, false)},
        {"I3 SP of -6", " -6", formatInteger(-6, 3, -1, true)},
        {"I3 SP of 5", " +5", formatInteger(5, 3, -1, true)},
        {"I5 of 5", "    5", formatInteger(5, 5, -1, false)},
        {"I2.2 of 7", "07", formatInteger(7, 2, 2, false)},
        {"I4.3 of -7", "-007", formatInteger(-7, 4, 3, false)},
        {"I3 of 12345", "***", formatInteger(12345, 3, -1, false)},
        {"I2 of -10 (the sign needs room too)", "**", formatInteger(-10, 2, -1, false)},
        {"I3.0 of 0 has no digits", "   ", formatInteger(0, 3, 0, false)},
    };
    // A mismatch does not end the loop, so one run reports each failing row by its description.
    for (const auto& c : cases) EXPECT_EQ(c.expected, c.actual) << c.what;
}

}  // namespace
}  // namespace skyledger
