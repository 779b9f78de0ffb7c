/*
 * Checks the text of the sight reduction table byte by byte: the line of a sight in its full and
 * brief forms, the line for Aries and the nine heading records. The lines are made straight from
 * sample values, without a console or an ephemeris. The last test lays the heading's unit signs
 * over a full line, so a column moved in one but not in the other is caught.
 */
#include "reports/navigation/layout.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace skyledger {
namespace {

SightRow sampleRow(SightListing listing) {
    SightRow row;
    row.name = "ALDEBARA";
    row.gha = 123.456;  // 123 27.36'
    row.declination = -16.5;
    row.hc = 45.25;
    row.zn = 123.44;
    row.corrections = {-1.04, 16.29, 0.12, 15.37};
    row.listing = listing;
    return row;
}

// One empty correction cell, seven characters wide like the number it replaces, so four of them
// bring the brief line to 79.
const std::string kCells = "    \xC4\xC4\xC4";

TEST(NavigationLayout, FullLineColumns) {
    const std::string expected = " ALDEBARA   123 27.4   s16 30.0   +45 15.0   123.4    -1.0   16.3    0.1   15.4";
    EXPECT_EQ(sightLine(sampleRow(SightListing::full)).bytes(), expected);
}

TEST(NavigationLayout, BriefLineKeepsTheHorizontalLineCells) {
    const std::string expected =
        std::string(" ALDEBARA   123 27.4   s16 30.0   +45 15.0   123.4 ") + kCells + kCells + kCells + kCells;
    const std::string line = sightLine(sampleRow(SightListing::brief)).bytes();
    EXPECT_EQ(line, expected);
    EXPECT_EQ(line.size(), 79u);
}

TEST(NavigationLayout, AriesLineHasNameAndHourAngleOnly) {
    const std::string line = ariesLine(100.25).bytes();
    EXPECT_EQ(line.substr(0, 20), " ARIES      100 15.0");
    // The rest of the line may be blank or absent; both give npos.
    EXPECT_EQ(line.find_first_not_of(' ', 20), std::string::npos);
}

TEST(NavigationLayout, HeadingDateAndPositionLines) {
    const NavigationHeading heading{1995, "Jan", 1, " 6 40 12", "W  90 00.0", "N  40 00.0"};
    const std::vector<Record> records = navigationHeadingRecords(heading);
    ASSERT_EQ(records.size(), 9u);
    EXPECT_EQ(records[0].bytes(), " ");  // the carriage-control blank alone
    EXPECT_EQ(records[1].bytes(), "         Celestial Navigation Data for 1995 Jan  1 at  6 40 12 UT (GMT)");
    EXPECT_EQ(records[2].bytes(), " ");  // the carriage-control blank alone
    EXPECT_EQ(records[3].bytes(), std::string(17, ' ') + "For Assumed Location:  Longitude   W  90 00.0");
    EXPECT_EQ(records[4].bytes(), std::string(40, ' ') + "Latitude    N  40 00.0");
    EXPECT_EQ(records[5].bytes(), " ");  // the carriage-control blank alone
    EXPECT_EQ(records[6].bytes().substr(21, 12), "Almanac Data");
    EXPECT_EQ(records[6].bytes().substr(57), "Altitude Corrections");
    EXPECT_EQ(records[7].bytes(), " Object       GHA        Dec         Hc       Zn      Refr    SD     PA     Sum");
}

TEST(NavigationLayout, UnitSignsStandOverDegreeDigitsAndDecimalPoints) {
    const NavigationHeading heading{1995, "Jan", 1, " 0 00 00", "E   0 00.0", "N   0 00.0"};
    const std::string units = navigationHeadingRecords(heading).back().bytes();
    const std::string line = sightLine(sampleRow(SightListing::full)).bytes();
    int degreeSigns = 0, minuteSigns = 0;
    // The same index is used in both strings, so each sign is compared with the character printed
    // directly below it.
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (units[i] == '\xF8') {
            ++degreeSigns;
            // The last degree digit, or Zn's decimal point.
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(line[i])) || line[i] == '.') << i + 1;
            if (line[i] != '.') {
                // A blank must part the degrees from the minutes, which proves the sign is over
                // the last degree digit.
                EXPECT_EQ(line[i + 1], ' ') << i + 1;
            }
        } else if (units[i] == '\'') {
            ++minuteSigns;
            EXPECT_EQ(line[i], '.') << i + 1;
        } else {
            EXPECT_EQ(units[i], ' ') << i + 1;
        }
    }
    // Degrees stand over GHA, Dec, Hc and Zn; minutes over the first three and the four
    // corrections. Without these counts a blank units line would pass.
    EXPECT_EQ(degreeSigns, 4);
    EXPECT_EQ(minuteSigns, 7);
}

}  // namespace
}  // namespace skyledger
