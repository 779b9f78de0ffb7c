/*
 * Builds the rows of a report table, checking each appended row against the column names set
 * before it.
 */
#include "shell/report_table.h"

#include <stdexcept>

namespace skyledger {

DataValue nameValue(std::string_view name) {
    const auto first = name.find_first_not_of(' ');
    if (first == std::string_view::npos) return DataValue::text("");
    // For "  ALL   " first is 2 and the last non-blank is at 4, so 4 - 2 + 1 = 3 characters are
    // kept.
    return DataValue::text(name.substr(first, name.find_last_not_of(' ') - first + 1));
}

void setDataColumns(DataTable& table, const std::vector<DataField>& row) {
    table.columns.clear();
    for (const DataField& field : row) table.columns.push_back(field.name);
}

void addDataRow(DataTable& table, const std::vector<DataField>& row) {
    if (table.columns.empty()) setDataColumns(table, row);
    if (row.size() != table.columns.size()) throw std::logic_error("a table row with other columns");
    std::vector<DataValue> values;
    values.reserve(row.size());
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (row[i].name != table.columns[i]) throw std::logic_error("a table row with other columns");
        values.push_back(row[i].value);
    }
    // Reached only when every name has matched, so a rejected row leaves the table as it was.
    table.rows.push_back(std::move(values));
}

}  // namespace skyledger
