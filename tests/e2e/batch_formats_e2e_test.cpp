// `skyledger report --format csv|tsv|json` and `--zone`: the rows of the
// same computation as the text table, one per table line, with their units
// and time scales in the column names, ISO 8601 times, explicit states for
// the fixed texts, and named or fractional zones.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace skyledger::e2e {
namespace {

// A final newline adds no extra entry, so "a\nb\n" gives two lines and an empty text gives none.
// Blank lines inside the text stay as empty strings, which the fixed heading counts and table
// indices below depend on.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

// The result starts with one empty field and grows by one at each separator, so n separators
// always give n + 1 fields. "a,,b" gives "a", "" and "b", a trailing separator gives a last empty
// field, and an empty line gives one empty field. Empty values thus keep their place, and the
// field count of a line can be compared with the header's.
std::vector<std::string> fields(const std::string& line, char separator) {
    std::vector<std::string> result(1);
    for (char c : line) {
        if (c == separator) {
            result.emplace_back();
        } else {
            result.back() += c;
        }
    }
    return result;
}

// A CSV table as rows of named fields (no field of these tables is quoted).
std::vector<std::map<std::string, std::string>> csvRows(const std::string& text) {
    const std::vector<std::string> all = lines(text);
    std::vector<std::map<std::string, std::string>> rows;
    if (all.empty()) return rows;
    const std::vector<std::string> names = fields(all[0], ',');
    for (std::size_t i = 1; i < all.size(); ++i) {
        const std::vector<std::string> values = fields(all[i], ',');
        std::map<std::string, std::string> row;
        // Pairs names and values only as far as both reach. A line that is too short leaves its
        // last names out of the map, so a later at() throws and fails the test instead of reading
        // a value that was never written.
        for (std::size_t k = 0; k < names.size() && k < values.size(); ++k) row[names[k]] = values[k];
        rows.push_back(row);
    }
    return rows;
}

// Takes args by value, so the caller's list stays as it was and can serve for the text run and for
// each other format in turn.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// "  9 07 10.864" or "+ 20 14 48.60" as hours or degrees.
double sexagesimal(const std::string& text) {
    // The sign is read apart from the digits because it can stand away from them, as in "- 7 08
    // 30", and because a value such as "-0 30 00" would lose it if the degrees were read as a
    // number: minus zero plus half a degree would come out positive.
    double sign = text.find('-') != std::string::npos ? -1.0 : 1.0;
    std::string digits;
    // Signs become blanks so that the stream sees only three numbers: "+ 20 14 48.60" gives 20 +
    // 14/60 + 48.6/3600 = 20.24683. A part that is missing from the text leaves its zero in place.
    for (char c : text) digits += (c == '+' || c == '-') ? ' ' : c;
    std::istringstream in(digits);
    double d = 0, m = 0, s = 0;
    in >> d >> m >> s;
    return sign * (d + m / 60.0 + s / 3600.0);
}

// Runs the same request twice, once as text and once as CSV, and compares each row with its table
// line. The text is rounded and the CSV is not read as rounded the same way, so numbers are
// compared within about half of the last digit shown, while times are compared as exact strings.
TEST(BatchFormats, ApparentPlacesAsCsvAgreeWithTheTextTable) {
    WorkDir dir;
    const std::vector<std::string> args = {"report",     "apparent", "--object", "mars",    "--start",
                                           "1995-03-21", "--step",   "12h",      "--lines", "3"};
    const RunResult text = runPiped(dir, "", args);
    const RunResult csv = runPiped(dir, "", with(args, {"--format", "csv"}));
    ASSERT_EQ(text.exitCode, 0) << text.err;
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    EXPECT_EQ(csv.err, "");
    const std::vector<std::string> table = lines(text.out);
    // Three heading lines, then the three rows. This has to be asserted before the loop, which
    // indexes the table with 3 + i.
    ASSERT_EQ(table.size(), 3u + 3u);
    EXPECT_EQ(lines(csv.out)[0], "jd_tdt,time_tdt,ra_hours,dec_deg,dist_au");
    const auto rows = csvRows(csv.out);
    ASSERT_EQ(rows.size(), 3u);
    const char* times[] = {"1995-03-21T00:00:00", "1995-03-21T12:00:00", "1995-03-22T00:00:00"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Adds the text line under comparison to every failure message of this pass.
        SCOPED_TRACE(table[3 + i]);
        const std::string& line = table[3 + i];
        EXPECT_EQ(rows[i].at("time_tdt"), times[i]);
        // Offsets here count from 0, so substr(37, 14) below is columns 38 to 51 in the numbering
        // that ColumnCheck uses. The tolerances are in the unit of the field: 0.0006 seconds of
        // time is divided by 3600 to become hours.
        EXPECT_NEAR(std::stod(rows[i].at("jd_tdt")), std::stod(line.substr(0, 14)), 0.5e-5);
        // The text shows 0.001 s of right ascension, 0.01" of declination.
        EXPECT_NEAR(std::stod(rows[i].at("ra_hours")), sexagesimal(line.substr(37, 14)), 0.0006 / 3600.0);
        EXPECT_NEAR(std::stod(rows[i].at("dec_deg")), sexagesimal(line.substr(52, 14)), 0.006 / 3600.0);
        EXPECT_NEAR(std::stod(rows[i].at("dist_au")), std::stod(line.substr(66)), 0.6e-7);
    }
    // Plain decimals with the sign attached: a southern place.
    const RunResult sun =
        runPiped(dir, "", {"report", "apparent", "--object", "SUN", "--lines", "1", "--format", "csv"});
    // The prefix would not match "- 23", the form with a blank after the sign that the text tables
    // can use.
    EXPECT_EQ(csvRows(sun.out).at(0).at("dec_deg").substr(0, 4), "-23.");
}

// Degrees and minutes as the navigation and configuration tables show
// them: "298 03.6", "n38 46.6", "- 7 08.9", "-21 00.3".
double degreesMinutes(const std::string& text) {
    // Either a minus sign or an "s" for south makes the value negative, wherever it stands, so the
    // columns passed in must not take in an "s" from a neighbouring text.
    const bool negative = text.find_first_of("-s") != std::string::npos;
    std::string digits;
    // Everything but digits, points and blanks turns into a blank, which removes the n or s and
    // the sign: "- 7 08.9" is read as 7 and 8.9 and gives -(7 + 8.9/60) = -7.14833. The cast is
    // needed because isdigit is undefined for negative char values.
    for (char c : text) digits += std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == ' ' ? c : ' ';
    std::istringstream in(digits);
    double d = 0, m = 0;
    in >> d >> m;
    return (negative ? -1.0 : 1.0) * (d + m / 60.0);
}

// Gives std::stod the exact signature that ColumnCheck::read needs; stod itself is overloaded and
// has a second, defaulted parameter, which a function pointer cannot leave out. Leading blanks of
// a column are skipped, and a blank column throws.
double plain(const std::string& text) { return std::stod(text); }

// One column of a text table line (record columns, 1 first) against the
// field of the same line.
struct ColumnCheck {
    // The name in the CSV header. It is looked up with at(), so a renamed column fails the test.
    const char* field;
    // Both ends are included: 38 to 51 is 14 characters.
    int first, last;
    // Turns the shown characters into the unit of the field, so that both sides of the comparison
    // are hours, degrees or plain numbers.
    double (*read)(const std::string&);
    double tolerance;  // half the last shown digit, and a little
};

struct AgreementCase {
    // The arguments after "report", beginning with the kind, which also labels failures.
    std::vector<std::string> args;
    // Lines above the first table line, and so also the index of that line counted from 0.
    int headingLines;
    std::vector<ColumnCheck> columns;
};

// The fields are the numbers of the text's own columns, for a line of each
// kind of table.
TEST(BatchFormats, NumbersAgreeWithTheTextColumns) {
    WorkDir dir;
    // One second as a part of an hour or of a degree. It turns a tolerance in seconds into the
    // unit of the field: 0.06 * second allows 0.06", for a column that shows tenths of a second of
    // arc.
    const double second = 1.0 / 3600.0;
    // A change in the layout of a text table means changing the column ranges here, and a change
    // in its shown digits means changing the tolerances. For minutes of arc these are divided by
    // 60: 0.06 / 60.0 fits tenths of a minute, 0.6 / 60.0 whole minutes.
    const std::vector<AgreementCase> cases = {
        {{"sidereal", "--lines", "1"},
         5,
         {{"gast_hours", 38, 51, sexagesimal, 0.00006 * second},
          {"gmst_hours", 53, 65, sexagesimal, 0.00006 * second},
          {"last_hours", 67, 80, sexagesimal, 0.00006 * second}}},
        {{"heliocentric", "--object", "EARTH", "--lines", "1"},
         3,
         {{"lon_deg", 38, 51, sexagesimal, 0.06 * second},
          {"lat_deg", 53, 66, sexagesimal, 0.06 * second},
          {"dist_au", 67, 78, plain, 0.6e-7}}},
        {{"barycentric", "--object", "JUPITER", "--lines", "1"},
         3,
         {{"x_au", 37, 50, plain, 0.6e-7}, {"y_au", 51, 64, plain, 0.6e-7}, {"z_au", 65, 78, plain, 0.6e-7}}},
        {{"physical-rotation", "--object", "MARS", "--lines", "1"},
         5,
         {{"sub_earth_lon_deg", 31, 37, plain, 0.006},
          {"sub_earth_lat_deg", 38, 44, plain, 0.006},
          {"sub_solar_lon_deg", 45, 51, plain, 0.006},
          {"sub_solar_lat_deg", 52, 58, plain, 0.006},
          {"sub_solar_dist_arcsec", 59, 65, plain, 0.006},
          {"sub_solar_pa_deg", 66, 69, plain, 0.6},
          {"north_pole_dist_arcsec", 70, 76, plain, 0.006},
          {"north_pole_pa_deg", 77, 80, plain, 0.6}}},
        {{"physical-illumination", "--object", "VENUS", "--lines", "1"},
         3,
         {{"light_time_min", 37, 43, plain, 0.006},
          {"magnitude", 44, 48, plain, 0.06},
          {"diameter_arcsec", 53, 58, plain, 0.006},
          {"illuminated_fraction", 59, 64, plain, 0.0006},
          {"phase_angle_deg", 65, 70, plain, 0.06}}},
        {{"navigation", "--object", "VEGA", "--start", "950315.03"},
         9,
         {{"gha_deg", 13, 20, degreesMinutes, 0.06 / 60.0},
          {"dec_deg", 24, 31, degreesMinutes, 0.06 / 60.0},
          {"hc_deg", 35, 42, degreesMinutes, 0.06 / 60.0},
          {"zn_deg", 46, 50, plain, 0.06}}},
        {{"configuration"},
         4,
         {{"ra_hours", 13, 20, sexagesimal, 0.6 * second},
          {"dec_deg", 24, 31, degreesMinutes, 0.6 / 60.0},
          {"dist_au", 35, 41, plain, 0.00006}}},
    };
    for (const AgreementCase& c : cases) {
        const std::vector<std::string> args = with({"report"}, c.args);
        SCOPED_TRACE(c.args[0]);
        const RunResult text = runPiped(dir, "", args);
        const RunResult csv = runPiped(dir, "", with(args, {"--format", "csv"}));
        ASSERT_EQ(text.exitCode, 0) << text.err;
        const std::vector<std::string> table = lines(text.out);
        const auto rows = csvRows(csv.out);
        // Only the first table line is compared with the first row. These two checks make sure
        // that both exist before they are indexed.
        ASSERT_GT(table.size(), static_cast<std::size_t>(c.headingLines));
        ASSERT_FALSE(rows.empty());
        const std::string& line = table[static_cast<std::size_t>(c.headingLines)];
        for (const ColumnCheck& column : c.columns) {
            // Converts the inclusive columns counted from 1 to an offset and a length: 38 to 51
            // becomes offset 37, length 14.
            const std::string shown = line.substr(static_cast<std::size_t>(column.first - 1),
                                                  static_cast<std::size_t>(column.last - column.first + 1));
            EXPECT_NEAR(std::stod(rows[0].at(column.field)), column.read(shown), column.tolerance)
                << column.field << " '" << shown << "' in " << line;
        }
    }
}

struct KindCase {
    std::vector<std::string> args;
    // Counts them wherever they stand, not just at the top, since the number of rows is found by
    // subtracting this from all lines of the text.
    int headingLines;  // lines of the text report that are no table line
};

// The text report sets the expected number of rows, and the other three formats must match it. The
// columns listed in the JSON document then set the expected width of the CSV and TSV lines, so a
// field added to one format alone is noticed.
TEST(BatchFormats, EveryKindGivesJsonWithOneRowPerTableLine) {
    WorkDir dir;
    // The catalog-list case below names this file without a path, so it has to be in the work
    // directory before the runs.
    dir.copyFromSource("data/MESSIER.CAT");
    const std::vector<KindCase> cases = {
        {{"apparent", "--object", "MARS", "--lines", "3"}, 3},
        {{"astrometric", "--object", "SIRIUS", "--lines", "2"}, 3},
        {{"heliocentric", "--object", "EARTH", "--lines", "2"}, 3},
        {{"barycentric", "--object", "JUPITER", "--lines", "2"}, 3},
        {{"physical-illumination", "--object", "MOON", "--lines", "2"}, 3},
        {{"physical-illumination", "--object", "VENUS", "--lines", "2"}, 3},
        {{"physical-rotation", "--object", "MARS", "--lines", "2"}, 5},
        {{"sidereal", "--lines", "4"}, 5},
        {{"riseset", "--object", "MOON", "--lat", "35.7", "--lon", "139.7", "--zone", "9", "--lines", "3"}, 8},
        {{"riseset", "--object", "SUN", "--lines", "3"}, 8},
        {{"navigation", "--object", "ALL", "--start", "950315.18"}, 9},
        {{"navigation", "--object", "VEGA"}, 9},
        {{"configuration"}, 4},
        // The rise/set table, then the twilight table of the same days:
        // one row per day of the twilight table.
        {{"twilight", "--lines", "2"}, 8 + 2 + 9},
        {{"catalog-list", "--catalog", "MESSIER.CAT"}, 4},
    };
    for (const KindCase& c : cases) {
        const std::vector<std::string> args = with({"report"}, c.args);
        // Some kinds appear twice, so the third argument, mostly the object name, is added to tell
        // the cases apart. The size check is for "configuration", which has no further arguments.
        SCOPED_TRACE(c.args[0] + (c.args.size() > 2 ? " " + c.args[2] : ""));
        const RunResult text = runPiped(dir, "", args);
        const RunResult json = runPiped(dir, "", with(args, {"--format", "json"}));
        const RunResult csv = runPiped(dir, "", with(args, {"--format", "csv"}));
        const RunResult tsv = runPiped(dir, "", with(args, {"--format", "tsv"}));
        ASSERT_EQ(text.exitCode, 0) << text.err;
        ASSERT_EQ(json.exitCode, 0) << json.err;
        // For twilight with two days, 8 + 2 + 9 lines are taken off and two remain. If the text
        // were shorter than its headings, the unsigned difference would wrap to a huge number and
        // the comparison with the rows would fail.
        const std::size_t tableLines = lines(text.out).size() - static_cast<std::size_t>(c.headingLines);

        const nlohmann::json document = nlohmann::json::parse(json.out);
        EXPECT_EQ(document.at("kind"), c.args[0]);
        EXPECT_EQ(document.at("edition"), 1995);
        EXPECT_EQ(document.at("complete"), true);
        ASSERT_EQ(document.at("rows").size(), tableLines);
        const nlohmann::json& columns = document.at("columns");
        for (const nlohmann::json& row : document.at("rows")) {
            // Equal counts together with the presence of every name mean that a row has no key
            // outside the columns. A value that does not apply must therefore still be present, as
            // null.
            ASSERT_EQ(row.size(), columns.size());
            for (const nlohmann::json& name : columns) EXPECT_TRUE(row.contains(name.get<std::string>()));
        }
        // CSV and TSV: the header and the same rows, every line with the
        // header's number of fields.
        for (const auto& [result, separator] : {std::pair{&csv, ','}, std::pair{&tsv, '\t'}}) {
            const std::vector<std::string> all = lines(result->out);
            // One line more than the rows, for the header.
            ASSERT_EQ(all.size(), tableLines + 1);
            EXPECT_EQ(fields(all[0], separator).size(), columns.size());
            for (const std::string& line : all) EXPECT_EQ(fields(line, separator).size(), columns.size()) << line;
        }
    }
}

// The Sun at Chicago in the days America/Chicago went to summer time: the
// local sunrise an hour later on the clock from 1995 April 2 on, each day in
// its own offset, and the heading naming the zone.
TEST(BatchFormats, NamedZoneShowsEachDayInItsOwnHours) {
    WorkDir dir;
    // Six days from March 30 to April 4, three on each side of the change, so both offsets are
    // tested within one run.
    const std::vector<std::string> args = {"report",  "riseset",    "--object", "sun",    "--lat",
                                           "41.9",    "--lon",      "-87.6",    "--zone", "America/Chicago",
                                           "--start", "1995-03-30", "--lines",  "6"};
    const RunResult csv = runPiped(dir, "", with(args, {"--format", "csv"}));
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    const auto rows = csvRows(csv.out);
    ASSERT_EQ(rows.size(), 6u);
    const RunResult text = runPiped(dir, "", args);
    ASSERT_EQ(text.exitCode, 0) << text.err;
    const std::vector<std::string> table = lines(text.out);
    EXPECT_NE(table[4].find("Time Zone   America/Chicago"), std::string::npos) << table[4];
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].at("date"));
        // Comparing the strings is enough, because ISO dates of equal width sort in the order of
        // time.
        const bool summer = rows[i].at("date") >= "1995-04-02";
        const std::string& rise = rows[i].at("rise_local");  // 1995-03-30T05:37:17-06:00
        // The positions follow from the fixed width of the time: the date is 0 to 9, the hour
        // starts at 11, the minute at 14, the second at 17 and the offset at 19. The date must be
        // the row's own day in local time.
        EXPECT_EQ(rise.substr(0, 10), rows[i].at("date"));
        EXPECT_EQ(rise.substr(19), summer ? "-05:00" : "-06:00");
        EXPECT_EQ(rise.substr(11, 2), summer ? "06" : "05");
        // The text shows the same clock to the minute.
        const int seconds =
            std::stoi(rise.substr(11, 2)) * 3600 + std::stoi(rise.substr(14, 2)) * 60 + std::stoi(rise.substr(17, 2));
        // Rounds to the nearest minute, half a minute going up: 05:37:17 is 20237 seconds and
        // gives 337, which is 5 * 60 + 37. Working in total minutes lets a carry pass into the
        // hour, so 05:59:45 gives 360, or 06:00.
        const int minutes = (seconds + 30) / 60;
        // The rise/set table has eight heading lines. The hour and the minute are read separately
        // and put together as total minutes for the comparison.
        const std::string& line = table[8 + i];
        EXPECT_EQ(std::stoi(line.substr(43, 2)) * 60 + std::stoi(line.substr(46, 2)), minutes) << line;
    }
}

// Offsets that are not whole hours: the heading names them and the clock
// moves by them.
TEST(BatchFormats, FractionalZones) {
    WorkDir dir;
    const std::vector<std::string> args = {"report", "riseset", "--object", "SUN", "--lines", "1", "--format", "csv"};
    // The whole-hour zone serves as the plain case and is checked after the loop: its offset is
    // still written with minutes, as +05:00.
    const auto whole = csvRows(runPiped(dir, "", with(args, {"--zone", "5"})).out);
    // The zone can be given as decimal hours or as signed hours and minutes. Each entry holds the
    // argument, the offset expected at the end of a time, and the name expected in the heading,
    // where the hour has no leading zero.
    for (const auto& [zone, suffix, name] :
         {std::tuple{"5.5", "+05:30", "UT+5:30"}, std::tuple{"+05:45", "+05:45", "UT+5:45"}}) {
        SCOPED_TRACE(zone);
        const RunResult result = runPiped(dir, "", with(args, {"--zone", zone}));
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const auto rows = csvRows(result.out);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].at("transit_local").substr(19), suffix);
        // The arguments are written out again because args already asks for CSV, which has no
        // heading to search.
        const RunResult text =
            runPiped(dir, "", {"report", "riseset", "--object", "SUN", "--lines", "1", "--zone", zone});
        EXPECT_NE(text.out.find(std::string("Time Zone   ") + name), std::string::npos) << text.out;
    }
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].at("transit_local").substr(19), "+05:00");
}

// Where the text shows a fixed text, the value is empty (null) and its state
// says which: the Sun up all day at 70 N, the Moon never up, a night that
// never reaches astronomical twilight.
TEST(BatchFormats, FixedTextsBecomeStates) {
    WorkDir dir;
    // At 70 N on this day the Sun's lowest altitude is about 70 + 23.4 - 90 = 3.4 degrees. It
    // stays above the horizon and so above the civil twilight limit too, which is why both states
    // are the same.
    const RunResult polar = runPiped(
        dir, "", {"report", "twilight", "--lat", "70", "--start", "1995-06-21", "--lines", "1", "--format", "json"});
    ASSERT_EQ(polar.exitCode, 0) << polar.err;
    const nlohmann::json day = nlohmann::json::parse(polar.out).at("rows").at(0);
    EXPECT_TRUE(day.at("rise_local").is_null());
    EXPECT_EQ(day.at("rise_state"), "always_above");
    EXPECT_TRUE(day.at("set_local").is_null());
    EXPECT_EQ(day.at("civil_evening_state"), "always_above");

    // At 55 N the lowest altitude is about 55 + 23.4 - 90 = -11.6 degrees: below the horizon and
    // the civil limit of -6, but not down to the astronomical limit of -18. One row therefore
    // holds computed times beside a missing one.
    const RunResult summer = runPiped(
        dir, "", {"report", "twilight", "--lat", "55", "--start", "1995-06-21", "--lines", "1", "--format", "json"});
    const nlohmann::json night = nlohmann::json::parse(summer.out).at("rows").at(0);
    EXPECT_EQ(night.at("rise_state"), "computed");
    EXPECT_TRUE(night.at("rise_local").is_string());
    EXPECT_EQ(night.at("astronomical_morning_state"), "twilight_all_night");
    EXPECT_TRUE(night.at("astronomical_morning_local").is_null());
    EXPECT_EQ(night.at("civil_morning_state"), "computed");

    // Canopus lies near declination -52.7, so at 60 N it climbs no higher than about 90 - 60 -
    // 52.7 = -22.7 degrees.
    const RunResult south = runPiped(
        dir, "", {"report", "riseset", "--object", "CANOPUS", "--lat", "60", "--lines", "1", "--format", "csv"});
    const auto rows = csvRows(south.out);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("rise_state"), "never_rises");
    // CSV has no null, so a missing value is an empty field. Reading it with at() also proves that
    // the column is still there, and the state column tells why it is empty.
    EXPECT_EQ(rows[0].at("rise_local"), "");
    EXPECT_EQ(rows[0].at("rise_azimuth_deg"), "");
    EXPECT_EQ(rows[0].at("transit_altitude_state"), "below_horizon");
    EXPECT_EQ(rows[0].at("transit_altitude_deg"), "");
}

// Separates three outcomes: a report cut short still gives a readable document with "complete"
// false and status 1, an unknown object gives status 1 and no output, and a bad option value gives
// status 2 and no output.
TEST(BatchFormats, CutShortAndRefusedAsTheTextTableIs) {
    WorkDir dir;
    // The span ends after January 18: three rows, incomplete, status 1.
    const RunResult cut = runPiped(
        dir, "", {"report", "apparent", "--object", "MARS", "--start", "960116.0", "--lines", "6", "--format", "json"});
    EXPECT_EQ(cut.exitCode, 1);
    // Exactly one line of message. It goes to the error stream, so the JSON on the output stream
    // can still be parsed whole.
    EXPECT_EQ(countOf(cut.err, "\n"), 1) << cut.err;
    const nlohmann::json document = nlohmann::json::parse(cut.out);
    EXPECT_EQ(document.at("complete"), false);
    EXPECT_EQ(document.at("rows").size(), 3u);

    // A start of 1e308 from the defaults file: the date as it is, every
    // digit of it, and no time of a calendar that cannot write it.
    dir.write("HUGE.DFT",
              "START              1.0E308\nLATITUDE           40.0\nLONGITUDE          -90.0\n"
              "INTERVAL           1.0\nLINES                    3\nZONE                    -6\n");
    // The two kinds use different time scales, so the names of the date and time fields differ:
    // jd_ut and time_ut for navigation, jd_tdt and time_tdt for configuration. Only navigation is
    // given an object.
    for (const char* kind : {"configuration", "navigation"}) {
        SCOPED_TRACE(kind);
        std::vector<std::string> args = {"report", kind, "--defaults", "HUGE.DFT", "--format", "json"};
        if (std::string(kind) == "navigation") args.insert(args.end(), {"--object", "SUN"});
        const RunResult huge = runPiped(dir, "", args);
        EXPECT_EQ(huge.exitCode, 1);
        const nlohmann::json settings = nlohmann::json::parse(huge.out);
        EXPECT_EQ(settings.at("complete"), false);
        // An exact comparison is meant: the digits written must read back as the same double. The
        // date stands at the top level of the document, so it can be checked without relying on
        // any row.
        EXPECT_EQ(settings.at(std::string(kind) == "navigation" ? "jd_ut" : "jd_tdt"), 1e308);
        EXPECT_TRUE(settings.at(std::string(kind) == "navigation" ? "time_ut" : "time_tdt").is_null());
    }

    const RunResult unknown = runPiped(dir, "", {"report", "apparent", "--object", "XYZZY", "--format", "csv"});
    EXPECT_EQ(unknown.exitCode, 1);
    // Not even the CSV header may be written when the object is not found.
    EXPECT_EQ(unknown.out, "");
    EXPECT_NE(unknown.err.find("Name not found.  Try again."), std::string::npos);

    // The refused value must be the last argument of each list, because args.back() is both the
    // label of the case and the quoted text expected in the message.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"report", "sidereal", "--format", "xml"},
          std::vector<std::string>{"report", "riseset", "--object", "SUN", "--zone", "Mars/Olympus_Mons"},
          std::vector<std::string>{"report", "riseset", "--object", "SUN", "--zone", "5.5h"}}) {
        SCOPED_TRACE(args.back());
        const RunResult usage = runPiped(dir, "", args);
        EXPECT_EQ(usage.exitCode, 2);
        EXPECT_NE(usage.err.find("'" + args.back() + "'"), std::string::npos) << usage.err;
        EXPECT_EQ(usage.out, "");
    }
}

}  // namespace
}  // namespace skyledger::e2e
