/*
 * Builds the texts of the Positions screen: the boxed menu, the titles, the column headings and
 * the line for each date. The menu is assembled from rule and row, which share the cell widths so
 * that its borders meet. Headings and lines are laid out by separate functions that have to agree
 * on the columns for each table. Whether the object is a star, and whether the text is for the
 * file, changes some of the columns.
 */
#include "reports/positions/layout.h"

#include "shell/box_lines.h"
#include "timeangle/angle_text.h"
#include "timeangle/text_fields.h"

namespace skyledger {
namespace {

// The key cell holds a blank, a key of two characters and a blank. With the text cell of 37, two
// borders and the divider, a row is 44 characters wide.
constexpr int kKeyCell = 4;
constexpr int kTextCell = 37;

std::string rule(char left, char fill, char joint, char right) {
    return boxRule(left, fill, {kKeyCell, kTextCell}, {joint}, right);
}

// Expects a key of exactly two characters, since the key is not padded; a longer one would push
// the divider and the right border out of line with the rules.
std::string row(std::string_view key, std::string_view label) {
    std::string text(1, ' ');
    text += label;
    // The leading blank uses one of the 37 columns and leaves 36 for the label; the longest one in
    // the menu has 35.
    text = fixedText(text, kTextCell);
    // Appending to a one-character string (rather than adding temporaries)
    // keeps GCC 12's -Wrestrict false positive away at -O2.
    std::string line(1, cp437::kDoubleVertical);
    line += ' ';
    line += key;
    line += ' ';
    line += cp437::kSingleVertical;
    line += text;
    line += cp437::kDoubleVertical;
    return line;
}

// Degree, minute and second marks under a sexagesimal column.
std::string arcMarks() { return std::string(1, cp437::kDegree) + "  '  \""; }

}  // namespace

std::array<std::string, 11> positionMenuPanel() {
    using namespace cp437;
    // Built once and placed between the rows: five rows, four separators and the two outer rules
    // make the eleven lines.
    const std::string separator = rule(kTeeRightSingle, kSingleHorizontal, kSingleCross, kTeeLeftSingle);
    return {rule(kDoubleDownRight, kDoubleHorizontal, kDoubleTeeDownSingle, kDoubleDownLeft),
            row("F1", "Apparent geocentric coordinates"),
            separator,
            row("F2", "Astrometric geocentric coordinates"),
            separator,
            row("F3", "Heliocentric coordinates"),
            separator,
            row("F4", "Barycentric rectangular coordinates"),
            separator,
            row("F5", "Leave Position calculation"),
            rule(kDoubleUpRight, kDoubleHorizontal, kDoubleTeeUpSingle, kDoubleUpLeft)};
}

Record positionScreenTitle(PositionTable table) {
    switch (table) {
        case PositionTable::Apparent: return Record().at(19, "* * * Apparent Geocentric Coordinates * * *");
        case PositionTable::Astrometric: return Record().at(18, "* * * Astrometric Geocentric Coordinates * * *");
        case PositionTable::Heliocentric: return Record().at(23, "* * * Heliocentric Coordinates * * *");
        // Leaves the switch for the return below, which also gives the function a result for a
        // value outside the four tables.
        case PositionTable::Barycentric: break;
    }
    return Record().at(18, "* * * Barycentric rectangular coordinates * * *");
}

Record positionTableTitle(PositionTable table, std::string_view canonicalName, bool forFile) {
    Record r;
    switch (table) {
        case PositionTable::Apparent: r.at(28, "Apparent Places of "); break;
        // The one title whose column depends on where it goes: two further right in the file than
        // on the screen.
        case PositionTable::Astrometric: r.at(forFile ? 28 : 26, "Astrometric Places of "); break;
        case PositionTable::Heliocentric: r.at(23, "Heliocentric Coordinates of "); break;
        case PositionTable::Barycentric: r.at(23, "Barycentric Coordinates of "); break;
    }
    r.text(canonicalName);
    return r;
}

std::array<Record, 2> positionHeadings(PositionTable table, bool star) {
    Record first;
    Record second;
    first.at(13, "Date").at(31, "Time");
    switch (table) {
        case PositionTable::Apparent:
        case PositionTable::Astrometric:
            first.at(43, "RA").at(59, "Dec");
            second.at(3, "Julian Date   Year Mon Da  h  m  s    h  m  s").at(57, arcMarks());
            // A star gets no distance heading in the geocentric tables; the other two tables do
            // not look at `star`.
            if (!star) {
                first.at(71, "Dist");
                // The marks take seven columns from 57 and the eight blanks run to 71, so "AU"
                // begins at 72, the same column as in the heliocentric heading.
                second.text("        AU");
            }
            break;
        case PositionTable::Heliocentric:
            first.at(43, "Long").at(59, "Lat").at(71, "Dist");
            second.at(3, "Julian Date    Year Mon Da  h  m  s").at(43, arcMarks()).at(58, arcMarks()).at(72, "AU");
            break;
        case PositionTable::Barycentric:
            first.at(46, "X").at(60, "Y").at(74, "Z");
            second.at(3, "Julian Date   Year Mon Da  h  m  s").at(46, "AU").at(60, "AU").at(74, "AU");
            break;
    }
    return {first, second};
}

Record positionLineRecord(const PositionLine& line, PositionTable table, bool star, bool forFile) {
    Record r = tableDateColumns(line);
    r.text(line.timeText);
    // Returns early because this table has three rectangular coordinates and no angles or
    // distance; `line.distance` is not filled for it.
    if (table == PositionTable::Barycentric) {
        r.fixed(line.rectangular.x, 14, 7).fixed(line.rectangular.y, 14, 7).fixed(line.rectangular.z, 14, 7);
        return r;
    }
    const bool geocentric = table == PositionTable::Apparent || table == PositionTable::Astrometric;
    // The units differ as well as the fields: right ascension is in hours and declination in
    // degrees, while the ecliptic angles are in radians, so each pair needs its own formatters.
    if (geocentric) {
        r.skip(1).text(formatHours(line.rightAscension, 3, 14));
        r.skip(1).text(formatSignedDegrees(line.declination, 3, 2, 14));
    } else {
        r.skip(1).text(formatRadiansAsDegrees(line.longitude, 1, 14));
        r.skip(1).text(formatSignedRadiansAsDegrees(line.latitude, 1, 14));
    }
    // A solar system body has its distance both on the screen and in the file. For a star the
    // value is a parallax, which is left off the screen and written only to the file.
    if (!(geocentric && star) || forFile) r.fixed(line.distance, 12, 7);
    return r;
}

}  // namespace skyledger
