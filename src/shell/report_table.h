#pragma once
// What a report's table writer hands back, and the machine-readable form of
// its rows. A table writer takes answers that are already valid (the screen
// asked for them, or the command line gave them) and asks nothing itself.

#include <string>
#include <string_view>
#include <vector>

namespace skyledger {

// How a table ended. A table cut short by the ephemeris span has had its
// reason told by the core (through the message sink); one that stopped for
// a reason of the report's own carries its message, which the writer has
// shown on the screen and the command line writes as its error.
struct TableEnd {
    bool complete = true;
    std::string note;
};

// One value of a machine-readable row: a number with the decimals that carry
// meaning, a text (in code page 437, as records hold it), a text as the user
// typed it (UTF-8, a file name), an ISO 8601 time, or nothing (a column the
// line has no value for, with a state column beside it saying why).
class DataValue {
public:
    enum class Kind { absent, number, text, typed, time };

    DataValue() = default;
    static DataValue number(double value, int decimals) { return DataValue(Kind::number, value, decimals, {}); }
    static DataValue integer(long long value) { return DataValue(Kind::number, static_cast<double>(value), 0, {}); }
    static DataValue text(std::string_view text) { return DataValue(Kind::text, 0.0, 0, std::string(text)); }
    static DataValue typed(std::string_view text) { return DataValue(Kind::typed, 0.0, 0, std::string(text)); }
    static DataValue time(std::string isoText) { return DataValue(Kind::time, 0.0, 0, std::move(isoText)); }

    Kind kind() const { return kind_; }
    double value() const { return value_; }
    int decimals() const { return decimals_; }
    const std::string& text() const { return text_; }

private:
    DataValue(Kind kind, double value, int decimals, std::string text)
        : kind_(kind), value_(value), decimals_(decimals), text_(std::move(text)) {}

    Kind kind_ = Kind::absent;
    double value_ = 0.0;
    int decimals_ = 0;
    std::string text_;
};

struct DataField {
    std::string name;  // lower case with the unit or time scale: "ra_hours", "time_tdt"
    DataValue value;
};

// A whole table: the settings it was made with (the object, the observer,
// the time scale), the column names, and one row of values per table line.
struct DataTable {
    std::vector<DataField> settings;
    std::vector<std::string> columns;
    std::vector<std::vector<DataValue>> rows;
};

// Decimals of a Julian date in machine-readable rows (0.09 s).
inline constexpr int kJulianDateDecimals = 6;

// A fixed-width name ("MARS    ", "  ALL   ") as a text value: without the
// blanks around it.
DataValue nameValue(std::string_view name);

// Appends a row. The first row's names become the columns; every later row
// must have the same names in the same order (std::logic_error otherwise,
// a mistake of the report's own code).
void addDataRow(DataTable& table, const std::vector<DataField>& row);

// The column names of `row`, for a table that may get no row at all.
void setDataColumns(DataTable& table, const std::vector<DataField>& row);

}  // namespace skyledger
