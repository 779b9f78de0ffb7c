/*
 * Checks the figures behind a position table: which requests are refused, what one table line
 * holds for a planet, the Moon, the Sun or a star, and what happens past the end of the ephemeris.
 * The fixture shares one context, message sink, star catalog and output line, and
 * computePositionLine fills the line and the status from them. Some results are read twice, as
 * numbers from the line and as printed text through positionLineRecord, so that a rounding or
 * layout error shows up as well as a wrong place. Loops that reuse the fixture must reset whatever
 * they check afterwards.
 */
#include "reports/positions/compute.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/builtin_catalog.h"
#include "reports/positions/layout.h"
#include "reports/text_values.h"
#include "support/collecting_sink.h"

namespace skyledger {
namespace {

using testing::columns;
using testing::sexagesimalValue;

// The two coordinate texts of a line (right ascension or longitude, then
// declination or latitude) as its record shows them, 14 characters each.
std::string firstText(const PositionLine& line, PositionTable table) {
    // Column numbers count from 1 and include both ends, so 38 to 51 gives 14 characters. The
    // coordinate field itself starts at column 37, whose blank is left out.
    return columns(positionLineRecord(line, table, false, true).bytes(), 38, 51);
}
std::string secondText(const PositionLine& line, PositionTable table) {
    return columns(positionLineRecord(line, table, false, true).bytes(), 53, 66);
}

// One table and object pair with the message it must give; the rows without a message are requests
// that are let through.
struct RefusalCase {
    PositionTable table;
    std::int16_t id;
    const char* expected;
};

TEST(PositionRequestRefusal, RefusesRequestsWithoutMeaning) {
    const char* impossible = "Impossible coordinate request!  Try again.";
    const char* solarOnly = "Choice is for solar system objects only.";
    // Id 3 is the Earth, 0 the Sun, 10 the Moon, and negative ids are catalog stars. The Earth has
    // no place seen from itself, nor the Sun one seen from itself, but the Sun does have a
    // barycentric place because it moves about the barycentre. Stars are turned away from the two
    // tables that are not geocentric.
    const std::vector<RefusalCase> cases = {{PositionTable::Apparent, 3, impossible},
                                            {PositionTable::Astrometric, 3, impossible},
                                            {PositionTable::Heliocentric, 0, impossible},
                                            {PositionTable::Heliocentric, -5, solarOnly},
                                            {PositionTable::Barycentric, -1, solarOnly},
                                            {PositionTable::Heliocentric, 3, ""},
                                            {PositionTable::Barycentric, 3, ""},
                                            {PositionTable::Apparent, 0, ""},
                                            {PositionTable::Astrometric, 0, ""},
                                            {PositionTable::Barycentric, 0, ""},
                                            {PositionTable::Apparent, -1, ""},
                                            {PositionTable::Astrometric, -200, ""},
                                            {PositionTable::Heliocentric, 10, ""}};
    for (const RefusalCase& c : cases) {
        EXPECT_EQ(positionRequestRefusal(c.table, c.id), c.expected) << static_cast<int>(c.table) << " id " << c.id;
    }
}

class PositionLines : public ::testing::Test {
protected:
    // The context only points at the sink. The sink is declared before the context, so it is
    // destroyed after it and the pointer holds for the context's whole life.
    PositionLines() {
        ctx.precisionLevel = PrecisionLevel::full;
        ctx.sink = &sink;
    }
    CollectingSink sink;
    ReductionContext ctx;
    StarTable stars = builtinStarTable();
    PositionLine line;
    // Starts away from 0, so a test that expects 0 proves that the call wrote the status.
    std::int16_t status = -1;
};

TEST_F(PositionLines, EarthHeliocentricOn1995January1) {
    computePositionLine(ctx, stars, PositionTable::Heliocentric, 3, 2449718.5, line, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(firstText(line, PositionTable::Heliocentric), "   100 05 29.7");
    EXPECT_EQ(secondText(line, PositionTable::Heliocentric), "  -  0 00 00.8");
    // Half a unit in the seventh decimal, the precision of the reference figure. The Sun's
    // apparent distance on the same date, further down, is the same 0.9833250, the one separation
    // seen from its other end.
    EXPECT_NEAR(line.distance, 0.9833250, 0.5e-7);
    EXPECT_EQ(line.timeText, "  0 00 00");
    EXPECT_EQ(line.year, 1995);
    EXPECT_EQ(line.day, 1);
    EXPECT_EQ(line.monthName, "Jan");
}

TEST_F(PositionLines, JupiterBarycentricOn1995January1) {
    computePositionLine(ctx, stars, PositionTable::Barycentric, 5, 2449718.5, line, status);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(line.rectangular.x, -2.7932671, 0.5e-7);
    EXPECT_NEAR(line.rectangular.y, -4.2449097, 0.5e-7);
    EXPECT_NEAR(line.rectangular.z, -1.7514862, 0.5e-7);
}

// One reference place for the apparent table; the roundings given here set the tolerances of the
// test that uses it.
struct PlaceCase {
    const char* name;
    std::int16_t id;
    double jd;
    double raHours;     // reference, rounded to 0.01 s
    double decDegrees;  // reference, rounded to 0.1"
    double distance;
};

TEST_F(PositionLines, ApparentPlacesMatchTheReferenceFigures) {
    // Serves degrees as well as hours. The minus sign stands outside the call so that it covers
    // minutes and seconds too: -hms(23, 3, 14.6) is -23.05406, while hms(-23, 3, 14.6) would give
    // -22.94594.
    auto hms = [](double h, double m, double s) { return h + m / 60.0 + s / 3600.0; };
    const std::vector<PlaceCase> cases = {{"Sun", 0, 2449718.5, hms(18, 43, 54.07), -hms(23, 3, 14.6), 0.9833250},
                                          {"Moon", 10, 2449718.5, hms(18, 15, 53.45), -hms(19, 27, 13.6), 0.0024159},
                                          {"Jupiter", 5, 2449718.5, hms(16, 11, 41.56), -hms(20, 20, 2.5), 6.1524102},
                                          {"Mars", 4, 2449900.5, hms(11, 20, 24.81), hms(5, 3, 59.4), 1.6579415}};
    for (const PlaceCase& c : cases) {
        computePositionLine(ctx, stars, PositionTable::Apparent, c.id, c.jd, line, status);
        ASSERT_EQ(status, 0) << c.name;
        const std::string ra = firstText(line, PositionTable::Apparent);
        const std::string dec = secondText(line, PositionTable::Apparent);
        // A reference rounded to 0.01 s can be off by 0.005 s, so 0.0051 s is allowed, divided by
        // 3600 to give hours. The declination gets 0.051" for its 0.1" rounding in the same way.
        EXPECT_NEAR(sexagesimalValue(ra), c.raHours, 0.0051 / 3600.0) << c.name << ra;
        EXPECT_NEAR(sexagesimalValue(dec), c.decDegrees, 0.051 / 3600.0) << c.name << dec;
        EXPECT_NEAR(line.rightAscension, c.raHours, 0.0051 / 3600.0) << c.name;
        EXPECT_NEAR(line.declination, c.decDegrees, 0.051 / 3600.0) << c.name;
        EXPECT_NEAR(line.distance, c.distance, 0.5e-7) << c.name;
    }
    // Places inside the span must leave no message behind, for any of the four bodies.
    EXPECT_TRUE(sink.lines.empty());
}

TEST_F(PositionLines, BodyOutsideTheSpanStopsTheTable) {
    for (PositionTable table : {PositionTable::Apparent, PositionTable::Astrometric, PositionTable::Heliocentric,
                                PositionTable::Barycentric}) {
        // Without this the message of the table before would still be at the front and would
        // satisfy the check for this one.
        sink.lines.clear();
        // Set to 0 so that a nonzero status can only come from this call.
        status = 0;
        computePositionLine(ctx, stars, table, 4, 2450102.5, line, status);
        EXPECT_NE(status, 0) << static_cast<int>(table);
        // Stops the test here, because front() on an empty list is undefined.
        ASSERT_FALSE(sink.lines.empty());
        EXPECT_EQ(sink.lines.front(), " Julian Date after last allowed date.");
    }
}

// Without the Earth's position a star has no place either: no line of
// 0h, 0 degrees, the table stops as for a body.
TEST_F(PositionLines, StarOutsideTheSpanStopsTheTable) {
    for (PositionTable table : {PositionTable::Apparent, PositionTable::Astrometric}) {
        sink.lines.clear();
        status = 0;
        // A fresh line makes the zeros checked below mean that the call left it alone; otherwise
        // figures from the previous table could remain.
        line = PositionLine{};
        computePositionLine(ctx, stars, table, -1, 2450102.5, line, status);
        EXPECT_NE(status, 0) << static_cast<int>(table);
        EXPECT_EQ(line.jd, 0.0) << static_cast<int>(table);  // the line was not filled
        EXPECT_EQ(line.rightAscension, 0.0) << static_cast<int>(table);
        ASSERT_FALSE(sink.lines.empty());
        EXPECT_EQ(sink.lines.front(), " Julian Date after last allowed date.");
    }
}

TEST_F(PositionLines, StarCarriesItsParallaxAsDistance) {
    computePositionLine(ctx, stars, PositionTable::Astrometric, -1, 2449718.5, line, status);
    ASSERT_EQ(status, 0);
    // For a star the distance field holds the catalog parallax, not a length in AU. Id -1 stands
    // for slot 1 of the star table.
    EXPECT_DOUBLE_EQ(line.distance, static_cast<double>(stars.slot(1).parallax));
    // The astrometric place stays within a few arc minutes of the catalog place.
    EXPECT_NEAR(line.rightAscension, stars.slot(1).ra, 0.01);
    // The tolerances have different units: 0.01 h of right ascension is 9 arc minutes, 0.1 degree
    // of declination is 6.
    EXPECT_NEAR(line.declination, stars.slot(1).dec, 0.1);
}

}  // namespace
}  // namespace skyledger
