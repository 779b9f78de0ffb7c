/*
 * Builds the navigation table as fixed-column records, from the heading block through the object
 * lines to the line for Aries. Titles, unit marks and values are placed by separate column
 * numbers, so moving a field means moving all three. No state is kept: the caller settles the
 * order of the records and has to leave out omitted rows, which sightLine does not check for.
 */
#include "reports/navigation/layout.h"

#include "timeangle/angle_text.h"

namespace skyledger {
namespace {

// A single byte of DOS code page 437; the UTF-8 degree sign would take two.
constexpr char kDegreeSign[] = "\xF8";
// One correction cell: four blanks and three horizontal-line characters.
constexpr char kEmptyCorrectionCell[] = "    \xC4\xC4\xC4";
constexpr int kCorrectionsColumn = 52;

// An empty line of the heading: its carriage-control blank alone, so that
// in the output file it begins with a blank like every other line.
Record emptyLine() { return Record(" "); }

}  // namespace

std::vector<Record> navigationHeadingRecords(const NavigationHeading& heading) {
    std::vector<Record> records;
    records.push_back(emptyLine());
    // The fixed text ends at column 39 and the year fills 40 to 43, which leaves one blank before
    // the month at 45.
    records.push_back(Record()
                          .at(10, "Celestial Navigation Data for ")
                          .integer(heading.year, 4)
                          .at(45, heading.monthName)
                          .tab(49)
                          .integer(heading.day, 2)
                          .text(" at ")
                          .text(heading.timeText)
                          .text(" UT (GMT)"));
    records.push_back(emptyLine());
    records.push_back(Record().at(18, "For Assumed Location:  Longitude   ").text(heading.longitudeText));
    records.push_back(Record().at(41, "Latitude    ").text(heading.latitudeText));
    records.push_back(emptyLine());
    records.push_back(Record().at(22, "Almanac Data").at(58, "Altitude Corrections"));
    records.push_back(Record()
                          .at(1, " Object ")
                          .at(12, "   GHA  ")
                          .at(23, "   Dec  ")
                          .at(34, "    Hc  ")
                          .at(45, "  Zn ")
                          .at(52, "   Refr")
                          .text("    SD ")
                          .text("    PA ")
                          .text("    Sum"));
    Record units;
    for (int column : {15, 26, 37, 49}) units.at(column, kDegreeSign);
    // The last four marks stand over the decimal points of the corrections: each cell is 7 wide
    // with one decimal, so the cell starting at 52 has its point at 57, and the others follow 7
    // apart.
    for (int column : {19, 30, 41, 57, 64, 71, 78}) units.at(column, "'");
    records.push_back(units);
    return records;
}

Record sightLine(const SightRow& row) {
    Record line;
    line.at(2, row.name)
        .at(13, formatDegMinFolded(row.gha))
        .at(24, formatDegMinHemisphere(row.declination))
        .at(35, formatDegMinSigned(row.hc))
        .tab(46)
        .fixed(row.zn, 5, 1);
    // Dashes go into the four cells first and a full listing then writes over them. Both are 7
    // characters wide, so columns 52 to 79 are replaced exactly.
    line.tab(kCorrectionsColumn);
    for (int cell = 0; cell < 4; ++cell) line.text(kEmptyCorrectionCell);
    if (row.listing == SightListing::full) {
        const AltitudeCorrections& c = row.corrections;
        line.tab(kCorrectionsColumn)
            .fixed(c.refraction, 7, 1)
            .fixed(c.semidiameter, 7, 1)
            .fixed(c.parallax, 7, 1)
            .fixed(c.sum, 7, 1);
    }
    return line;
}

Record ariesLine(double ariesGha) { return Record().at(2, "ARIES   ").at(13, formatDegMinFolded(ariesGha)); }

}  // namespace skyledger
