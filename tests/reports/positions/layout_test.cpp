/*
 * Pins the exact characters of the position screens: the menu box, the titles, the two heading
 * lines and the table records. No ephemeris is needed, because the records are built from one
 * fixed sample line and compared column by column. Headings and records are made by separate
 * functions, so one test lays them over each other to show that the marks still stand above their
 * digits. Console and file forms are compared where they differ, in the astrometric title column
 * and in the star's last field.
 */
#include "reports/positions/layout.h"

#include <gtest/gtest.h>

#include <string>

#include "reports/text_values.h"

namespace skyledger {
namespace {

using testing::columns;

// A single byte, so the mark takes one column. Written as UTF-8 a degree sign would take two bytes
// and push the rest of the heading out of line in these byte counts.
const std::string kDeg = "\xF8";

TEST(PositionMenuPanel, ElevenBoxLinesOf44Characters) {
    const auto panel = positionMenuPanel();
    // The width is 1 + 4 + 1 + 37 + 1 = 44: two outer borders, the key cell, the divider and the
    // text cell.
    for (const std::string& line : panel) EXPECT_EQ(line.size(), 44u) << line;
    EXPECT_EQ(panel[0], "\xC9" + std::string(4, '\xCD') + "\xD1" + std::string(37, '\xCD') + "\xBB");
    // The blank after each \x escape is part of the text and also ends the escape; a letter from A
    // to F placed directly after it would be read as another hex digit. The choice for key Fn
    // stands in row 2n - 1, so F5 is in row 9.
    EXPECT_EQ(panel[1], "\xBA F1 \xB3 Apparent geocentric coordinates     \xBA");
    EXPECT_EQ(panel[2], "\xC7" + std::string(4, '\xC4') + "\xC5" + std::string(37, '\xC4') + "\xB6");
    EXPECT_EQ(panel[3], "\xBA F2 \xB3 Astrometric geocentric coordinates  \xBA");
    EXPECT_EQ(panel[5], "\xBA F3 \xB3 Heliocentric coordinates            \xBA");
    EXPECT_EQ(panel[7], "\xBA F4 \xB3 Barycentric rectangular coordinates \xBA");
    EXPECT_EQ(panel[9], "\xBA F5 \xB3 Leave Position calculation          \xBA");
    EXPECT_EQ(panel[8], panel[2]);
    EXPECT_EQ(panel[10], "\xC8" + std::string(4, '\xCD') + "\xCF" + std::string(37, '\xCD') + "\xBC");
}

TEST(PositionTitles, ColumnsOnConsoleAndInFile) {
    struct Case {
        PositionTable table;
        // Columns count from 1. Only the astrometric title stands elsewhere in the file, at 28
        // instead of 26.
        int consoleColumn, fileColumn;
        const char* text;
    };
    // The object name comes padded to eight characters, and its trailing blanks stay in the title.
    const Case cases[] = {{PositionTable::Apparent, 28, 28, "Apparent Places of MARS    "},
                          {PositionTable::Astrometric, 26, 28, "Astrometric Places of MARS    "},
                          {PositionTable::Heliocentric, 23, 23, "Heliocentric Coordinates of MARS    "},
                          {PositionTable::Barycentric, 23, 23, "Barycentric Coordinates of MARS    "}};
    for (const Case& c : cases) {
        // A title at column 26 has 25 blanks before it, hence the subtraction.
        EXPECT_EQ(positionTableTitle(c.table, "MARS    ", false).bytes(),
                  std::string(static_cast<std::size_t>(c.consoleColumn - 1), ' ') + c.text);
        EXPECT_EQ(positionTableTitle(c.table, "MARS    ", true).bytes(),
                  std::string(static_cast<std::size_t>(c.fileColumn - 1), ' ') + c.text);
    }
    // The indents centre each title in 80 columns to within half a column: this one is 43
    // characters long, and (80 - 43) / 2 = 18.5 is taken as 18.
    EXPECT_EQ(positionScreenTitle(PositionTable::Apparent).bytes(),
              std::string(18, ' ') + "* * * Apparent Geocentric Coordinates * * *");
    EXPECT_EQ(positionScreenTitle(PositionTable::Astrometric).bytes(),
              std::string(17, ' ') + "* * * Astrometric Geocentric Coordinates * * *");
    EXPECT_EQ(positionScreenTitle(PositionTable::Heliocentric).bytes(),
              std::string(22, ' ') + "* * * Heliocentric Coordinates * * *");
    EXPECT_EQ(positionScreenTitle(PositionTable::Barycentric).bytes(),
              std::string(17, ' ') + "* * * Barycentric rectangular coordinates * * *");
}

TEST(PositionHeadings, TextsStandAtTheirColumns) {
    const std::string first = std::string(12, ' ') + "Date" + std::string(14, ' ') + "Time";
    // These 36 characters cover the date and time part of a record, so the coordinate headings
    // that follow start at column 37, as the coordinates do.
    const std::string julian = "  Julian Date   Year Mon Da  h  m  s";

    auto body = positionHeadings(PositionTable::Apparent, false);
    EXPECT_EQ(body[0].bytes(),
              first + std::string(8, ' ') + "RA" + std::string(14, ' ') + "Dec" + std::string(9, ' ') + "Dist");
    EXPECT_EQ(body[1].bytes(), julian + "    h  m  s" + std::string(9, ' ') + kDeg + "  '  \"        AU");

    // The second argument marks a star, whose headings end after the declination, without the
    // distance and its unit.
    auto star = positionHeadings(PositionTable::Astrometric, true);
    EXPECT_EQ(star[0].bytes(), first + std::string(8, ' ') + "RA" + std::string(14, ' ') + "Dec");
    EXPECT_EQ(star[1].bytes(), julian + "    h  m  s" + std::string(9, ' ') + kDeg + "  '  \"");

    auto helio = positionHeadings(PositionTable::Heliocentric, false);
    EXPECT_EQ(helio[0].bytes(),
              first + std::string(8, ' ') + "Long" + std::string(12, ' ') + "Lat" + std::string(9, ' ') + "Dist");
    // This heading has one more blank before the year than the other tables, so the shared text
    // cannot be used for it.
    EXPECT_EQ(helio[1].bytes(), "  Julian Date    Year Mon Da  h  m  s" + std::string(5, ' ') + kDeg + "  '  \"" +
                                    std::string(8, ' ') + kDeg + "  '  \"" + std::string(7, ' ') + "AU");

    auto bary = positionHeadings(PositionTable::Barycentric, false);
    EXPECT_EQ(bary[0].bytes(),
              first + std::string(11, ' ') + "X" + std::string(13, ' ') + "Y" + std::string(13, ' ') + "Z");
    EXPECT_EQ(bary[1].bytes(),
              julian + std::string(9, ' ') + "AU" + std::string(12, ' ') + "AU" + std::string(12, ' ') + "AU");
}

// One line that serves all tables: it has both angles with a distance and rectangular coordinates,
// and a record takes just the fields its table shows. The angles are the Sun's and the rectangular
// values Jupiter's, so they do not describe a single body.
PositionLine sampleLine() {
    PositionLine line;
    line.jd = 2449718.5;
    line.year = 1995;
    line.monthName = "Jan";
    line.day = 1;
    line.timeText = "  0 00 00";
    line.rightAscension = 18.0 + 43.0 / 60.0 + 54.07 / 3600.0;
    line.declination = -(23.0 + 3.0 / 60.0 + 14.6 / 3600.0);
    line.distance = 0.983325;
    line.rectangular = {-2.7932671, -4.2449097, -1.7514862};
    return line;
}

TEST(PositionLineRecord, BodyLineColumns) {
    const std::string r = positionLineRecord(sampleLine(), PositionTable::Apparent, false, false).bytes();
    // 36 for date and time, 15 for each angle and 12 for the distance make 78.
    ASSERT_EQ(r.size(), 78u);
    EXPECT_EQ(columns(r, 1, 36), " 2449718.50000  1995 Jan  1  0 00 00");
    EXPECT_EQ(columns(r, 37, 51), "   18 43 54.070");
    // The sign has a column of its own, apart from the digits, so it is not lost when the degrees
    // are 0.
    EXPECT_EQ(columns(r, 52, 66), "  - 23 03 14.60");
    EXPECT_EQ(columns(r, 67, 78), "   0.9833250");
    // Marks of the heading stand over the last digit of each field.
    const std::string marks = positionHeadings(PositionTable::Apparent, false)[1].bytes();
    // Indexes count from 0 here, unlike columns(): index 40 is column 41, where the last digit of
    // 18 hours stands.
    EXPECT_EQ(marks[40], 'h');
    EXPECT_EQ(r[40], '8');
    EXPECT_EQ(marks[46], 's');
    EXPECT_EQ(r[46], '4');
    EXPECT_EQ(marks[56], '\xF8');
    EXPECT_EQ(r[56], '3');
    EXPECT_EQ(marks[62], '"');
    EXPECT_EQ(r[62], '4');
}

TEST(PositionLineRecord, StarHasParallaxOnlyInTheFile) {
    PositionLine line = sampleLine();
    line.distance = 0.379;
    const std::string console = positionLineRecord(line, PositionTable::Apparent, true, false).bytes();
    const std::string file = positionLineRecord(line, PositionTable::Apparent, true, true).bytes();
    // The console line lacks the 12 characters of the last field: 78 - 12 = 66.
    EXPECT_EQ(console.size(), 66u);
    EXPECT_EQ(file.substr(0, 66), console);
    EXPECT_EQ(columns(file, 67, 78), "   0.3790000");
}

TEST(PositionLineRecord, BarycentricLineHasThreeCoordinates) {
    const std::string r = positionLineRecord(sampleLine(), PositionTable::Barycentric, false, true).bytes();
    // Three fields of 14 characters after the 36 of date and time, again 78 in all. The angles and
    // the distance of the sample do not appear.
    EXPECT_EQ(r, " 2449718.50000  1995 Jan  1  0 00 00    -2.7932671    -4.2449097    -1.7514862");
    EXPECT_EQ(positionLineRecord(sampleLine(), PositionTable::Barycentric, false, false).bytes(), r);
}

}  // namespace
}  // namespace skyledger
