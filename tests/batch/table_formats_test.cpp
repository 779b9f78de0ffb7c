// The machine-readable writers: plain decimals, CSV quoting, TSV blanks,
// code page 437 texts turned into UTF-8, and JSON nulls and numbers.

#include "batch/table_formats.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <limits>
#include <string>
#include <vector>

namespace skyledger {
namespace {

TEST(TableFormats, PlainDecimals) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {-23.0540556, 7, "-23.0540556"},
        {0.5, 3, "0.500"},
        {-0.00004, 4, "0.0000"},
        {-0.00005, 4, "-0.0001"},
        {2449797.5, 6, "2449797.500000"},
        {1.0e12, 0, "1000000000000"},
        {std::numeric_limits<double>::quiet_NaN(), 2, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(plainDecimal(c.value, c.decimals), c.text) << c.value;
    // Every digit of the largest values, not the first 63 of them.
    for (const double huge : {1e308, -1e308, std::numeric_limits<double>::max()}) {
        const std::string text = plainDecimal(huge, 6);
        // Both 1e308 and the largest double have 309 digits before the point; the 7 is the point
        // and six decimals, and a negative value adds its sign.
        EXPECT_EQ(text.size(), (huge < 0 ? 1u : 0u) + 309u + 7u) << text;
        EXPECT_EQ(std::stod(text), huge);
    }
}

// No columns are set here: the first row names them, and the second row repeats the same names in
// the same order.
DataTable sample() {
    DataTable table;
    table.settings = {{"object", DataValue::text("SUN")}};
    addDataRow(table, {{"name", DataValue::text("A, \"B\"")},
                       {"value", DataValue::number(-1.25, 2)},
                       {"time", DataValue::time("1995-01-01T00:00:00")},
                       {"state", DataValue::text("computed")}});
    addDataRow(table, {{"name", DataValue::text("tab\there \x94")},  // o umlaut in code page 437
                       {"value", DataValue()},
                       {"time", DataValue()},
                       {"state", DataValue::text("never_rises")}});
    return table;
}

TEST(TableFormats, CsvAndTsv) {
    const DataTable table = sample();
    // An empty value leaves its field empty between two commas. The tab inside a name passes
    // through unquoted, since here only the comma separates.
    EXPECT_EQ(delimitedLines(table, ',', false),
              (std::vector<std::string>{"name,value,time,state", "\"A, \"\"B\"\"\",-1.25,1995-01-01T00:00:00,computed",
                                        "tab\there \xC3\xB6,,,never_rises"}));
    // In the tab form quotes stay as they are, and a tab inside a value turns into a blank, as it
    // would otherwise start a new column. The byte 0x94 is kept unconverted with these arguments.
    EXPECT_EQ(delimitedLines(table, '\t', true),
              (std::vector<std::string>{"name\tvalue\ttime\tstate", "A, \"B\"\t-1.25\t1995-01-01T00:00:00\tcomputed",
                                        "tab here \x94\t\t\tnever_rises"}));
    // A table without rows still names its columns.
    DataTable empty;
    setDataColumns(empty, {{"a", DataValue()}, {"b", DataValue()}});
    EXPECT_EQ(delimitedLines(empty, ',', false), std::vector<std::string>{"a,b"});
}

TEST(TableFormats, JsonObjectWithSettingsAndRows) {
    // The text is parsed again, so the checks do not depend on spacing or member order. The passed
    // members and the table's settings end up side by side at the top level.
    const nlohmann::json document =
        nlohmann::json::parse(jsonDocument({{"kind", DataValue::text("riseset")}}, sample(), false));
    EXPECT_EQ(document.at("kind"), "riseset");
    EXPECT_EQ(document.at("object"), "SUN");
    EXPECT_EQ(document.at("complete"), false);
    ASSERT_EQ(document.at("rows").size(), 2u);
    const nlohmann::json& second = document.at("rows").at(1);
    EXPECT_EQ(second.at("name"), "tab\there \xC3\xB6");
    EXPECT_TRUE(second.at("value").is_null());
    EXPECT_TRUE(second.at("time").is_null());
    EXPECT_EQ(document.at("rows").at(0).at("value"), -1.25);
    EXPECT_EQ(nlohmann::json::parse(jsonDocument({}, DataTable{}, true)).at("rows").size(), 0u);
}

// A row is refused both when columns are missing and when the count fits but a name differs, so
// counting alone is not enough.
TEST(TableFormats, RowsMustKeepTheColumns) {
    DataTable table = sample();
    EXPECT_THROW(addDataRow(table, {{"name", DataValue()}}), std::logic_error);
    EXPECT_THROW(
        addDataRow(table,
                   {{"name", DataValue()}, {"other", DataValue()}, {"time", DataValue()}, {"state", DataValue()}}),
        std::logic_error);
}

}  // namespace
}  // namespace skyledger
