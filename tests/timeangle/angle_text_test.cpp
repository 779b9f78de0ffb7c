/*
 * Compares formatted angles character by character, so a change in padding, sign placement or
 * rounding carry fails a test. Tables of rows feed the general formatters, and a further table
 * covers the named forms. Bad arguments and non-finite values must give asterisks at the requested
 * width. The last tests leave text behind and check foldLongitude as a number, because the folded
 * longitude is also handed back to the caller.
 */
#include "timeangle/angle_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace skyledger {
namespace {

// The rows use unit 1 for radians shown as time, 2 for radians shown as arc, 3 for hours and 4 for
// degrees. Sign mode 0 folds into one turn, 1 shows only a minus, and 2 shows plus or minus.
// Decimals of -1 drop the seconds and round to whole minutes.
struct SexCase {
    double value;
    int unit, signMode, lead, decimals, width;
    const char* expected;
};

class FormatSexagesimalTable : public ::testing::TestWithParam<SexCase> {};

TEST_P(FormatSexagesimalTable, GivesExactCharacters) {
    const SexCase& c = GetParam();
    const std::string text = formatSexagesimal(c.value, c.unit, c.signMode, c.lead, c.decimals, c.width);
    EXPECT_EQ(text, c.expected) << c.value << " unit " << c.unit << " sign " << c.signMode << " lead " << c.lead
                                << " dec " << c.decimals << " width " << c.width;
    EXPECT_EQ(static_cast<int>(text.size()), c.width);
}

constexpr double kPi = 3.14159265358979323846;

// Rounding comes after folding: 23.99999 h is 23 59 59.96, which becomes 24 00 00 and is not
// folded to 0. In whole minutes, 12.5084 h lies 30.504 minutes past 12 and rounds to 31, while
// 12.5083 h gives 30.498 and stays at 30. Four decimals in width 9 are refused, as they need 2 + 3
// + 8 = 13 characters.
INSTANTIATE_TEST_SUITE_P(
    Texts, FormatSexagesimalTable,
    ::testing::Values(SexCase{6.67, 3, 0, 2, 4, 13, " 6 40 12.0000"}, SexCase{6.67, 3, 0, 2, 4, 14, "  6 40 12.0000"},
                      SexCase{23.99999, 3, 0, 2, 0, 9, " 24 00 00"}, SexCase{-5.5, 4, 1, 2, 0, 10, " - 5 30 00"},
                      SexCase{5.5, 4, 1, 2, 0, 10, "   5 30 00"}, SexCase{5.5, 4, 2, 2, 1, 12, " + 5 30 00.0"},
                      SexCase{-0.0000001, 4, 2, 2, 1, 12, "   0 00 00.0"},
                      // folding: -1 hour is 23 h; -90 degrees is 270
                      SexCase{-1.0, 3, 0, 2, 0, 9, " 23 00 00"}, SexCase{-90.0, 4, 0, 3, 0, 10, " 270 00 00"},
                      SexCase{359.99999999, 4, 0, 3, 1, 12, " 360 00 00.0"},
                      // radians as time and as arc
                      SexCase{kPi, 1, 0, 2, 2, 12, " 12 00 00.00"}, SexCase{kPi / 4.0, 2, 1, 3, 1, 13, "   45 00 00.0"},
                      // whole minutes only
                      SexCase{12.5084, 3, 0, 2, -1, 8, "   12 31"}, SexCase{12.5083, 3, 0, 2, -1, 8, "   12 30"},
                      SexCase{1.999, 3, 0, 2, -1, 6, "  2 00"},
                      // seconds rounding up carries into minutes
                      SexCase{1.0 + 59.99996 / 3600.0, 3, 0, 2, 4, 13, " 1 01 00.0000"},
                      // bad arguments: all asterisks of the requested width
                      SexCase{1.0, 3, 0, 2, 0, 3, "***"},
                      SexCase{1.0, 3, 0, 2, 0, 41, "*****************************************"},
                      SexCase{1.0, 3, 0, 0, 0, 9, "*********"}, SexCase{1.0, 3, 0, 2, 4, 9, "*********"},
                      SexCase{1.0, 4, 2, 2, 3, 12, "************"}));

// Too many degree digits spoil only their own field, while bad arguments replace the whole text.
// Here 123 does not fit lead 2, yet sign, minutes and seconds keep their columns.
TEST(FormatSexagesimal, OverflowingDegreeFieldKeepsTheRest) {
    EXPECT_EQ(formatSexagesimal(-123.0, 4, 1, 2, 0, 10), " -** 00 00");
    EXPECT_EQ(formatSexagesimal(123.0, 4, 1, 2, 0, 10), "  ** 00 00");
}

TEST(FormatSexagesimal, ExtremeValuesKeepTheWidth) {
    // A wide degree field takes a value far beyond any integer type.
    const std::string wide = formatSexagesimal(1e25, 4, 1, 30, 0, 40);
    ASSERT_EQ(wide.size(), 40u);
    // 1e25 has 26 digits, and the minutes and seconds take 6 characters, so 40 - 26 - 6 leaves 8
    // blanks.
    EXPECT_EQ(wide.find_first_not_of(' '), 8u);
    // Only the leading digits are compared, because 1e25 has no exact double and its later digits
    // are not all zeros.
    EXPECT_EQ(wide.substr(8, 7), "1000000");
    EXPECT_EQ(formatSexagesimal(std::numeric_limits<double>::quiet_NaN(), 3, 0, 2, 0, 9), "*********");
    EXPECT_EQ(formatSexagesimal(std::numeric_limits<double>::infinity(), 4, 1, 3, 1, 12), "************");
    EXPECT_EQ(formatDegMin(std::numeric_limits<double>::quiet_NaN(), 3, 8), "********");
}

struct DegMinCase {
    double value;
    int mode, width;
    const char* expected;
};

class FormatDegMinTable : public ::testing::TestWithParam<DegMinCase> {};

TEST_P(FormatDegMinTable, GivesExactCharacters) {
    const DegMinCase& c = GetParam();
    EXPECT_EQ(formatDegMin(c.value, c.mode, c.width), c.expected)
        << c.value << " mode " << c.mode << " width " << c.width;
}

INSTANTIATE_TEST_SUITE_P(Texts, FormatDegMinTable,
                         ::testing::Values(DegMinCase{90.0, 1, 8, " 90 00.0"}, DegMinCase{-90.0, 1, 8, "270 00.0"},
                                           DegMinCase{-90.0, 3, 8, "-90 00.0"}, DegMinCase{40.0, 2, 8, "n40 00.0"},
                                           DegMinCase{-33.86, 2, 8, "s33 51.6"}, DegMinCase{12.5, 3, 10, "  +12 30.0"},
                                           DegMinCase{123.4, 2, 8, "n** 24.0"}, DegMinCase{0.0, 3, 8, "  0 00.0"},
                                           DegMinCase{0.0004, 2, 8, "  0 00.0"}, DegMinCase{359.9999, 1, 8, "360 00.0"},
                                           DegMinCase{10.999999, 2, 8, "n11 00.0"}, DegMinCase{1.0, 1, 7, "*******"},
                                           DegMinCase{1.0, 1, 41, "*****************************************"}));

// The named forms as the report columns use them: each stands for one unit,
// sign and digits of degrees or hours.
TEST(NamedAngleTexts, EachFormShowsItsUnitAndSign) {
    struct Case {
        const char* form;
        std::string text;
        const char* expected;
    };
    // The last three rows pass no width and still expect 8 characters, so they pin the default
    // too.
    const Case cases[] = {
        {"hours folded into a day", formatHours(-1.5, 0, 9), " 22 30 00"},
        {"hours with decimals", formatHours(18.7316861, 3, 14), "  18 43 54.070"},
        {"hours to whole minutes", formatHours(6.5, kWholeMinutes, 5), " 6 30"},
        {"radians as hours", formatRadiansAsHours(kPi, 0, 8), "12 00 00"},
        {"signed hours", formatSignedHours(-2.25, kWholeMinutes, 8), "  - 2 15"},
        {"signed hours, plus", formatSignedHours(2.25, kWholeMinutes, 8), "  + 2 15"},
        {"signed degrees", formatSignedDegrees(-23.0540556, 2, 2, 14), "  -23 03 14.60"},
        {"signed degrees, three digits", formatSignedDegrees(5.5, 3, 2, 14), " +  5 30 00.00"},
        {"radians as degrees, folded", formatRadiansAsDegrees(-kPi / 2.0, 1, 14), "   270 00 00.0"},
        {"signed radians as degrees", formatSignedRadiansAsDegrees(kPi / 4.0, 1, 14), "  + 45 00 00.0"},
        {"degrees and minutes, folded", formatDegMinFolded(-90.0), "270 00.0"},
        {"degrees and minutes, hemisphere", formatDegMinHemisphere(-40.5), "s40 30.0"},
        {"degrees and minutes, signed", formatDegMinSigned(90.0), "+90 00.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected) << c.form;
}

struct GeoCase {
    double longitude, latitude;
    const char* lonText;
    const char* latText;
    double foldedLongitude;
};

class FormatGeoPositionTable : public ::testing::TestWithParam<GeoCase> {};

TEST_P(FormatGeoPositionTable, FoldsLongitudeInPlaceAndLabelsHemispheres) {
    const GeoCase& c = GetParam();
    // A copy is needed because formatGeoPosition overwrites its longitude argument and the test
    // parameter is const.
    double longitude = c.longitude;
    std::string lon, lat;
    formatGeoPosition(longitude, c.latitude, lon, lat);
    EXPECT_EQ(lon, c.lonText);
    EXPECT_EQ(lat, c.latText);
    EXPECT_DOUBLE_EQ(longitude, c.foldedLongitude);
}

// The letter follows the folded longitude, so 270 reads W 90. Both ends of the range stay as they
// are: 180 is E and -180 is W. -0.0001 degrees rounds to 0.0 minutes and loses its letter, yet the
// number handed back remains -0.0001. For -1000090, removing 2778 turns leaves -10.
INSTANTIATE_TEST_SUITE_P(Positions, FormatGeoPositionTable,
                         ::testing::Values(GeoCase{-90.0, 40.0, "W  90 00.0", "N  40 00.0", -90.0},
                                           GeoCase{270.0, 40.0, "W  90 00.0", "N  40 00.0", -90.0},
                                           GeoCase{-270.0, -33.5, "E  90 00.0", "S  33 30.0", 90.0},
                                           GeoCase{180.0, 0.00001, "E 180 00.0", "    0 00.0", 180.0},
                                           GeoCase{-180.0, -0.00001, "W 180 00.0", "    0 00.0", -180.0},
                                           GeoCase{-0.0001, 51.4769, "    0 00.0", "N  51 28.6", -0.0001},
                                           // Any number of whole turns away names the same place.
                                           GeoCase{725.0, 40.0, "E   5 00.0", "N  40 00.0", 5.0},
                                           GeoCase{-1e6 - 90.0, 40.0, "W  10 00.0", "N  40 00.0", -10.0}));

TEST(FoldLongitude, WholeTurnsAwayFoldToTheSameLongitude) {
    struct Case {
        double degrees;
        double folded;
    };
    // A half turn keeps the sign of its input, so 540 gives 180 and -540 gives -180. Inputs and
    // results are exact in a double, so plain equality is fair.
    const Case cases[] = {
        {5.0, 5.0},     {725.0, 5.0},     {-725.0, -5.0}, {365.0, 5.0},     {3600005.0, 5.0},
        {540.0, 180.0}, {-540.0, -180.0}, {180.0, 180.0}, {-180.0, -180.0}, {900.0, 180.0},
        {270.0, -90.0}, {-270.0, 90.0},   {359.5, -0.5},  {360.0, 0.0},     {0.0, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(foldLongitude(c.degrees), c.folded) << c.degrees;  // exact, not near
    }
    // The largest numbers the reader takes still give a longitude.
    for (double huge : {1e308, -1e308, 4.5e15 + 0.5, -1.7976931348623157e308}) {
        // At 1e308 neighbouring doubles lie much further apart than a full turn, so only the range
        // and the stability of a second fold are checked, not a particular longitude.
        const double folded = foldLongitude(huge);
        EXPECT_GE(folded, -180.0) << huge;
        EXPECT_LE(folded, 180.0) << huge;
        EXPECT_EQ(foldLongitude(folded), folded) << huge;
    }
}

}  // namespace
}  // namespace skyledger
