#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/typed_text.h"
#include "timeangle/table_date.h"

namespace skyledger {

// One line of output under construction, in code page 437 bytes. Column 1 is
// the carriage-control character (normally a blank) that the console does not
// show and the output file keeps. Columns are counted from 1.
//
// The builder follows the edit descriptors of a fixed line layout:
//   at(col, s)       Tn then the text          skip(n)      nX
//   tab(col)         Tn                        text(s)      A
//   text(s, w)       Aw (first w characters, or right-justified)
//   integer(v, w)    Iw       integer(v, w, m)  Iw.m (at least m digits)
//   fixed(v, w, d)   Fw.d (no zero before the point when there is no room)
//   plusSign(true)   SP: non-negative numbers carry "+" from here on
//   typed(s)         A, for a text as the user typed it (a file name): the
//                    console shows its bytes unchanged, not as code page
//                    437. Columns after it count its bytes.
// A number that does not fit its field is written as w asterisks.
class Record {
public:
    Record() = default;
    // A record whose bytes are given whole (column 1 first).
    explicit Record(std::string_view bytes);

    Record& at(int column, std::string_view text);
    Record& tab(int column);
    Record& skip(int columns);
    Record& text(std::string_view text);
    Record& text(std::string_view text, int width);
    Record& integer(long long value, int width);
    Record& integer(long long value, int width, int minDigits);
    Record& fixed(double value, int width, int decimals);
    Record& plusSign(bool on);
    Record& typed(std::string_view text);

    const std::string& bytes() const { return bytes_; }
    // Where the record holds typed texts (byte offsets from column 1).
    const std::vector<TypedSpan>& typedSpans() const { return typed_; }
    // The next column the builder writes to.
    int column() const { return column_; }

private:
    void put(std::string_view text);

    std::string bytes_;
    std::vector<TypedSpan> typed_;
    int column_ = 1;
    bool plus_ = false;
};

// The first columns of a tabulated line: the Julian date (13 wide, 5
// decimals) after column 1, the year (6 wide), a blank, the month name and
// the day (3 wide). Each table puts the time of day after them in its own
// way.
Record tableDateColumns(const TableDate& date);

}  // namespace skyledger
