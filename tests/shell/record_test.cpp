#include "shell/record.h"

#include <gtest/gtest.h>

#include <string>

namespace skyledger {
namespace {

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
