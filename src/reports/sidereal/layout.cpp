/*
 * Builds the title, headings and lines of the sidereal table as records with fixed columns. The
 * heading columns are plain numbers, so a changed field width in the line record needs the
 * headings moved by hand.
 */
#include "reports/sidereal/layout.h"

#include "timeangle/angle_text.h"

namespace skyledger {

Record siderealTitleRecord(const std::string& longitudeText) {
    Record r;
    r.at(18, "* * Sidereal Times for Longitude ").text(longitudeText).text(" * *");
    return r;
}

std::vector<Record> siderealHeadings() {
    return {
        Record(" "),  // an empty line, in the file too
        Record().at(41, "Greenwich Sidereal Times").at(67, "Local Apparent"),
        Record().at(13, "Date").at(31, "Time").at(42, "Apparent").at(56, "Mean").at(68, "Sidereal Time"),
        Record()
            .at(3, "Julian Date")
            .at(17, "Year")
            .at(22, "Mon")
            .at(26, "Da")
            .at(30, "h  m  s")
            .at(40, "h  m  s")
            .at(54, "h  m  s")
            .at(69, "h  m  s"),
    };
}

Record siderealLineRecord(const SiderealLine& line) {
    Record r = tableDateColumns(line);
    // Apparent time comes before mean, as in the headings, although the mean is computed first.
    r.text(line.timeText)
        .skip(1)
        .text(formatHours(line.greenwichApparent, 4, 14))
        .skip(1)
        .text(formatHours(line.greenwichMean, 4, 13))
        .skip(1)
        .text(formatHours(line.localApparent, 4, 14));
    return r;
}

}  // namespace skyledger
