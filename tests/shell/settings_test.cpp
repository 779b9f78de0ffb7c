#include "shell/settings.h"

#include <gtest/gtest.h>

#include <string>

namespace skyledger {
namespace {

const std::string kExample =
    "START DATE         950101.0\n"
    "LATITUDE           40.0\n"
    "LONGITUDE          -90.0\n"
    "INTERVAL           1.0\n"
    "NUMBER OF LINES          5\n"
    "TIME ZONE               -6\n";

// A defaults file whose values differ from the built-in ones, so that a
// partial use would show.
std::string file(const std::string& date, const std::string& lat, const std::string& lon, const std::string& interval,
                 const std::string& lines, const std::string& zone) {
    auto real = [](const char* label, const std::string& v) { return std::string(label) + v + "\n"; };
    return real("START DATE         ", date) + real("LATITUDE           ", lat) + real("LONGITUDE          ", lon) +
           real("INTERVAL           ", interval) + real("NUMBER OF LINES        ", lines) +
           real("TIME ZONE              ", zone);
}

bool sameAsBuiltIn(const SessionSettings& s) {
    const SessionSettings b;
    return s.startDate == b.startDate && s.latitude == b.latitude && s.longitude == b.longitude &&
           s.interval == b.interval && s.lineCount == b.lineCount && s.timeZone == b.timeZone;
}

TEST(DefaultsFile, ReadsTheSixFixedColumnValues) {
    SessionSettings s;
    s.lineCount = 99;
    ASSERT_EQ(0, parseDefaults(kExample, s));
    EXPECT_TRUE(sameAsBuiltIn(s));

    ASSERT_EQ(0, parseDefaults(file("2449718.5", "4.0E1", "10.5", "0.5", " 12", " -3"), s));
    EXPECT_DOUBLE_EQ(2449718.5, s.startDate);
    EXPECT_DOUBLE_EQ(40.0, s.latitude);  // exponent allowed
    EXPECT_DOUBLE_EQ(10.5, s.longitude);
    EXPECT_DOUBLE_EQ(0.5, s.interval);
    EXPECT_EQ(12, s.lineCount);
    EXPECT_EQ(-3, s.timeZone);
}

TEST(DefaultsFile, FieldRulesAndLineEnds) {
    SessionSettings s;
    // A date without a point takes five implied decimals.
    ASSERT_EQ(0, parseDefaults(file("950101", "40.0", "-90.0", "1.0", "  5", " -6"), s));
    EXPECT_DOUBLE_EQ(9.50101, s.startDate);
    // "-6" in columns 24 and 25 reads as -6 as well.
    ASSERT_EQ(0, parseDefaults(file("950101.0", "40.0", "-90.0", "1.0", "  5", "-6 "), s));
    EXPECT_EQ(-6, s.timeZone);
    // CR LF line ends, text after the field and extra lines are ignored.
    std::string dos;
    for (char c : kExample) {
        if (c == '\n') dos += "\r";
        dos += c;
    }
    s = SessionSettings{};
    s.latitude = 1.0;
    ASSERT_EQ(0, parseDefaults(dos + "garbage line\r\n", s));
    EXPECT_DOUBLE_EQ(40.0, s.latitude);
    const std::string trailing =
        "START DATE         2449718.5    anything\n" + kExample.substr(kExample.find('\n') + 1);
    ASSERT_EQ(0, parseDefaults(trailing, s));
    EXPECT_DOUBLE_EQ(2449718.5, s.startDate);
    // A last line without its line end still counts.
    ASSERT_EQ(0, parseDefaults(kExample.substr(0, kExample.size() - 1), s));
}

TEST(DefaultsFile, AnyFailureLeavesEveryValueUntouched) {
    const std::string cases[] = {
        // only five lines
        kExample.substr(0, kExample.rfind("TIME")),
        // a bad character in the last field, after five good ones
        file("2449718.5", "10.0", "20.0", "2.0", "  9", " x6"),
        // a bad character in the longitude
        file("2449718.5", "10.0", "2O.0", "2.0", "  9", " -6"),
        // a fraction in an integer field
        file("2449718.5", "10.0", "20.0", "2.0", "9.0", " -6"),
        // empty file
        "",
    };
    for (const auto& text : cases) {
        SessionSettings s;
        EXPECT_NE(0, parseDefaults(text, s)) << text;
        EXPECT_TRUE(sameAsBuiltIn(s)) << text;
    }
}

TEST(DefaultsFile, ShortLinesReadAsBlanks) {
    // A line that ends before column 20 gives an all-blank field: zero.
    std::string text = kExample;
    text.replace(text.find("LATITUDE"), text.find("LONGITUDE") - text.find("LATITUDE"), "LAT\n");
    SessionSettings s;
    ASSERT_EQ(0, parseDefaults(text, s));
    EXPECT_DOUBLE_EQ(0.0, s.latitude);
    EXPECT_DOUBLE_EQ(-90.0, s.longitude);
}

}  // namespace
}  // namespace skyledger
