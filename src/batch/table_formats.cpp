/*
 * Turns a table of tagged values into delimited text lines or into one JSON text. Both forms
 * branch on the kind of each value: an absent one leaves an empty field or null, and a number is
 * rounded to the decimals it carries. Values and column names are matched by position alone, value
 * i of a row belonging to column i. No state is kept, and results are returned as strings, so
 * writing them is left to the caller.
 */
#include "batch/table_formats.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

#include "terminal/cp437.h"
#include "timeangle/text_fields.h"

namespace skyledger {

namespace {

using Json = nlohmann::ordered_json;

// Upper bound on the decimals plainDecimal prints; a larger request is cut to this, and a negative
// one counts as 0.
constexpr int kMostDecimals = 12;

// Numbers and times return at once and skip the quoting below; only typed values and texts can
// hold characters that clash with the separator.
std::string delimitedField(const DataValue& value, char separator, bool rawCp437) {
    std::string text;
    switch (value.kind()) {
        case DataValue::Kind::absent: return {};
        case DataValue::Kind::number: return plainDecimal(value.value(), value.decimals());
        case DataValue::Kind::time: return value.text();
        case DataValue::Kind::typed: text = value.text(); break;
        case DataValue::Kind::text: text = rawCp437 ? value.text() : cp437ToUtf8(value.text()); break;
    }
    // There is no quoting in the tab form, so a character that would split a field or a row is
    // overwritten, one blank for each.
    if (separator == '\t') {
        for (char& c : text) {
            if (c == '\t' || c == '\n' || c == '\r') c = ' ';
        }
        return text;
    }
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    return csvQuoted(text);
}

Json jsonValue(const DataValue& value) {
    switch (value.kind()) {
        case DataValue::Kind::absent: return nullptr;
        case DataValue::Kind::number: {
            // JSON has no notation for infinity or NaN; the delimited form leaves such a field
            // empty.
            if (!std::isfinite(value.value())) return nullptr;
            // Without decimals the value becomes a JSON integer, so 12 is written as 12 and not as
            // 12.0.
            if (value.decimals() == 0) return std::llround(value.value());
            // The digits the columns carry: the same rounding as the CSV text.
            return std::stod(plainDecimal(value.value(), value.decimals()));
        }
        case DataValue::Kind::time:
        case DataValue::Kind::typed: return value.text();
        case DataValue::Kind::text: break;
    }
    return cp437ToUtf8(value.text());
}

// A value as JSON text; a typed text that is no valid UTF-8 has its bad
// bytes replaced rather than failing the report.
std::string jsonText(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

std::optional<ReportFormat> reportFormatNamed(std::string_view name) {
    if (name == "text") return ReportFormat::text;
    if (name == "csv") return ReportFormat::csv;
    if (name == "tsv") return ReportFormat::tsv;
    if (name == "json") return ReportFormat::json;
    return std::nullopt;
}

std::string plainDecimal(double value, int decimals) {
    if (!std::isfinite(value)) return {};
    const int places = decimals < 0 ? 0 : decimals > kMostDecimals ? kMostDecimals : decimals;
    // Every digit of the integer part, however large (1e308 has 309).
    std::string shown(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.*f", places, value)), '\0');
    // The call above only measured the length. The extra 1 gives room for the terminator, which
    // lands on the string's own closing null.
    std::snprintf(shown.data(), shown.size() + 1, "%.*f", places, value);
    // A result made up of only minus, zeros and point has rounded to zero: -0.004 with 2 decimals
    // prints as -0.00 and leaves as 0.00, while -0.01 keeps its sign.
    if (shown.front() == '-' && shown.find_first_not_of("-0.") == std::string::npos) shown.erase(0, 1);
    return shown;
}

std::vector<std::string> delimitedLines(const DataTable& table, char separator, bool rawCp437) {
    std::vector<std::string> lines;
    std::string header;
    for (const std::string& name : table.columns) {
        if (!header.empty()) header += separator;
        header += name;
    }
    lines.push_back(header);
    for (const std::vector<DataValue>& row : table.rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) line += separator;
            line += delimitedField(row[i], separator, rawCp437);
        }
        lines.push_back(line);
    }
    return lines;
}

std::string jsonDocument(const std::vector<DataField>& leading, const DataTable& table, bool complete) {
    // A list of pairs keeps the members in the order they are added.
    std::vector<std::pair<std::string, Json>> members;
    for (const DataField& field : leading) members.emplace_back(field.name, jsonValue(field.value));
    for (const DataField& field : table.settings) members.emplace_back(field.name, jsonValue(field.value));
    members.emplace_back("complete", complete);
    members.emplace_back("columns", table.columns);

    // Each setting on a line of its own, then the rows one a line.
    std::string text = "{";
    // Each member can end in a comma because "rows" follows in every case.
    for (const auto& [name, value] : members) text += "\n  " + jsonText(name) + ": " + jsonText(value) + ",";
    text += "\n  \"rows\": [";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        Json row = Json::object();
        // Indexed by column, so each row needs at least as many values as there are columns. The
        // ordered JSON type keeps the column order.
        for (std::size_t i = 0; i < table.columns.size(); ++i) row[table.columns[i]] = jsonValue(table.rows[r][i]);
        text += (r == 0 ? "\n    " : ",\n    ") + jsonText(row);
    }
    // An empty table closes the bracket on the same line, giving "rows": [].
    text += table.rows.empty() ? "]\n}" : "\n  ]\n}";
    return text;
}

}  // namespace skyledger
