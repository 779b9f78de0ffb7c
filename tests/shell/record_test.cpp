#include "shell/record.h"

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

TEST(RecordFields, NumericEditsFollowTheLayoutRules) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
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
    for (const auto& c : cases) EXPECT_EQ(c.expected, c.actual) << c.what;
}

TEST(RecordLayout, ColumnsTabsSkipsAndTexts) {
    // Text at a column: column 1 is the (blank) control character.
    EXPECT_EQ(std::string(23, ' ') + "ab", Record().at(24, "ab").bytes());
    // nX moves without writing; a later text fills the gap with blanks.
    EXPECT_EQ(" x  y", Record().skip(1).text("x").skip(2).text("y").bytes());
    // Tn may move left: later characters overwrite earlier ones.
    EXPECT_EQ(" aXYd", Record().at(2, "abcd").at(3, "XY").bytes());
    // Aw: a longer text gives its first w characters, a shorter one is
    // right-justified.
    EXPECT_EQ(" MAR", Record().skip(1).text("MARS", 3).bytes());
    EXPECT_EQ("   MARS", Record().skip(1).text("MARS", 6).bytes());
    // SP applies from where it is set on.
    EXPECT_EQ("  5 +5", Record().integer(5, 3).plusSign(true).integer(5, 3).bytes());
    // A skip at the end writes nothing.
    EXPECT_EQ(" a", Record().text(" a").skip(5).bytes());
    // An 80-column record keeps every column.
    EXPECT_EQ(80u, Record().at(80, "x").bytes().size());
}

TEST(RecordLayout, ATypedTextIsMarkedWhereItStands) {
    const Record r = Record(" File ").typed("r\xC3\xA9sum\xC3\xA9").text(" made.");
    EXPECT_EQ(" File r\xC3\xA9sum\xC3\xA9 made.", r.bytes());
    ASSERT_EQ(1u, r.typedSpans().size());
    EXPECT_EQ(6u, r.typedSpans()[0].offset);
    EXPECT_EQ(8u, r.typedSpans()[0].length);
    // Written over, the typed text is gone: nothing of it is shown as typed.
    EXPECT_TRUE(Record(" File ").typed("name").at(8, "xx").typedSpans().empty());
}

}  // namespace
}  // namespace skyledger
