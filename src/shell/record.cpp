/*
 * Builds one output line as bytes plus a cursor column. Text and formatted numbers go through put,
 * which overwrites or extends the bytes and advances the cursor. Moving the cursor alone stores
 * nothing, so skipped columns become blanks only when something is written beyond them.
 */
#include "shell/record.h"

#include "timeangle/number_text.h"

namespace skyledger {

Record::Record(std::string_view bytes) : bytes_(bytes), column_(static_cast<int>(bytes.size()) + 1) {}

void Record::put(std::string_view text) {
    if (text.empty()) return;
    const auto start = static_cast<std::size_t>(column_ - 1);
    // A typed text that is written over is no longer there to be shown.
    std::erase_if(typed_, [&](const TypedSpan& span) {
        // A span at offset 3 of length 4 survives a write starting at 7, but one starting at 6
        // drops it whole.
        return span.offset < start + text.size() && start < span.offset + span.length;
    });
    // At column 5 of an empty record, "ab" gets four blanks before it and leaves the cursor at 7.
    if (bytes_.size() < start + text.size()) bytes_.resize(start + text.size(), ' ');
    bytes_.replace(start, text.size(), text);
    column_ += static_cast<int>(text.size());
}

Record& Record::typed(std::string_view text) {
    const auto start = static_cast<std::size_t>(column_ - 1);
    put(text);
    // Added after put, which would otherwise erase the new span as overwritten.
    if (!text.empty()) typed_.push_back({start, text.size()});
    return *this;
}

Record& Record::at(int column, std::string_view text) {
    tab(column);
    put(text);
    return *this;
}

Record& Record::tab(int column) {
    column_ = column < 1 ? 1 : column;
    return *this;
}

Record& Record::skip(int columns) {
    if (columns > 0) column_ += columns;
    return *this;
}

Record& Record::text(std::string_view text) {
    put(text);
    return *this;
}

Record& Record::text(std::string_view text, int width) {
    if (width <= 0) return *this;
    const auto w = static_cast<std::size_t>(width);
    if (text.size() >= w) {
        put(text.substr(0, w));
    } else {
        put(std::string(w - text.size(), ' '));
        put(text);
    }
    return *this;
}

Record& Record::integer(long long value, int width) { return integer(value, width, -1); }

Record& Record::integer(long long value, int width, int minDigits) {
    put(formatInteger(value, width, minDigits, plus_));
    return *this;
}

Record& Record::fixed(double value, int width, int decimals) {
    put(formatFixed(value, width, decimals, plus_));
    return *this;
}

Record& Record::plusSign(bool on) {
    plus_ = on;
    return *this;
}

// The Julian date fills columns 2 to 14, the year 15 to 20; the month name starts at 22.
Record tableDateColumns(const TableDate& date) {
    Record r;
    r.skip(1).fixed(date.jd, 13, 5).integer(date.year, 6).skip(1).text(date.monthName).integer(date.day, 3);
    return r;
}

}  // namespace skyledger
