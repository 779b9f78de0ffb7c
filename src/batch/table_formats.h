#pragma once
// The machine-readable forms of a report: CSV and TSV (one header row of the
// column names, then one row per table line) and JSON (one object with the
// report's settings and an array of rows under the same names).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/report_table.h"

namespace skyledger {

enum class ReportFormat { text, csv, tsv, json };

// The format of a --format value: "text", "csv", "tsv" or "json".
std::optional<ReportFormat> reportFormatNamed(std::string_view name);

// A number as its columns give it: plain decimals with the sign attached,
// no exponent, and no minus sign on a value that rounds to zero.
std::string plainDecimal(double value, int decimals);

// The CSV (separator ',', texts quoted where they hold a comma, a quote or a
// line end) or TSV (separator tab; tabs and line ends in a text become
// blanks) lines of a table, the header first, each without its line end.
// Absent values are empty fields. Texts of the report are turned from code
// page 437 into UTF-8, unless `rawCp437` keeps their bytes; typed texts are
// written as typed.
std::vector<std::string> delimitedLines(const DataTable& table, char separator, bool rawCp437);

// The whole table as one JSON object: the settings given first (the kind,
// the edition), then the table's own settings, whether the table is
// complete, and "rows": an array of objects, one per row, with the column
// names. Absent values are null; texts are turned from code page 437 into
// UTF-8. Indented by two blanks, one row a line.
std::string jsonDocument(const std::vector<DataField>& leading, const DataTable& table, bool complete);

}  // namespace skyledger
