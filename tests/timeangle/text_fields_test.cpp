/*
 * Checks the padding and trimming of text fields: padded fills up to a width but leaves longer
 * text whole, whereas fixedText also cuts to that width. The trimming functions remove blanks at
 * the ends, by default spaces, and leave those inside the text alone.
 */
#include "timeangle/text_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace skyledger {
namespace {

TEST(TextFields, PaddingKeepsOrCutsAsAsked) {
    EXPECT_EQ(padded("MARS", 8), "MARS    ");
    EXPECT_EQ(padded("ALDEBARAN", 8), "ALDEBARAN");  // kept whole
    EXPECT_EQ(padded("", 3), "   ");
    EXPECT_EQ(fixedText("ALDEBARAN", 8), "ALDEBARA");
    EXPECT_EQ(fixedText("SU", 8), "SU      ");
    EXPECT_EQ(fixedText("anything", 0), "");
}

TEST(TextFields, TrimmingTakesOnlyTheGivenBlanksAtTheEnds) {
    EXPECT_EQ(trimmed("  a b  "), "a b");
    EXPECT_EQ(trimmed("\t 1.5 \r", " \t\r"), "1.5");
    EXPECT_EQ(trimmed("\t1.5", " "), "\t1.5");  // a tab is not a blank unless named
    EXPECT_EQ(trimmed("    "), "");
    EXPECT_EQ(withoutTrailingBlanks("  out.txt   "), "  out.txt");
    EXPECT_EQ(withoutTrailingBlanks("dir x \t ", " \t"), "dir x");
    EXPECT_EQ(withoutTrailingBlanks("   "), "");
}

}  // namespace
}  // namespace skyledger
