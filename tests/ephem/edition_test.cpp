// The editions: each year's store checked against DE200 itself, the meeting
// of two editions' spans, and the values that follow the year.
#include "ephem/edition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ephem/de200_reference.h"
#include "ephem/ephemeris.h"
#include "support/collecting_sink.h"
#include "timeangle/calendar.h"

namespace skyledger {
namespace {

ReductionContext contextOf(int year) {
    ReductionContext ctx;
    ctx.precisionLevel = PrecisionLevel::full;
    ctx.store = editionOfYear(year).store;
    return ctx;
}

// Deviations the fitted series stay within over every year (the limits of
// the ephemeris check, with room): positions of the planets and the Sun, the
// Moon about the Earth, the Earth's velocity.
constexpr double kPositionTolerance = 2e-8;  // AU
constexpr double kLunarTolerance = 5e-11;    // AU
constexpr double kVelocityTolerance = 3e-7;  // AU/day

TEST(Edition, StoresAgreeWithDe200AtDatesOfSeveralYears) {
    for (const de200::ReferenceDate& date : de200::kReferenceDates) {
        ReductionContext ctx = contextOf(date.year);
        Vector3 position[11];
        Vector3 earthVelocity;
        for (std::int16_t body = 0; body <= 10; ++body) {
            Vector3 velocity;
            std::int16_t status = -1;
            evaluateEphemeris(ctx, date.jd, body, kOriginBarycentre, position[body], velocity, status);
            ASSERT_EQ(status, 0) << date.year << " " << date.jd << " body " << body;
            if (body == kBodyEarth) earthVelocity = velocity;
            const double* expected = date.position[body];
            const std::string where =
                std::to_string(date.year) + " JD " + std::to_string(date.jd) + " body " + std::to_string(body);
            EXPECT_NEAR(position[body].x, expected[0], kPositionTolerance) << where;
            EXPECT_NEAR(position[body].y, expected[1], kPositionTolerance) << where;
            EXPECT_NEAR(position[body].z, expected[2], kPositionTolerance) << where;
        }
        const double* moon = date.position[kBodyMoon];
        const double* earth = date.position[kBodyEarth];
        EXPECT_NEAR(position[kBodyMoon].x - position[kBodyEarth].x, moon[0] - earth[0], kLunarTolerance) << date.jd;
        EXPECT_NEAR(position[kBodyMoon].y - position[kBodyEarth].y, moon[1] - earth[1], kLunarTolerance) << date.jd;
        EXPECT_NEAR(position[kBodyMoon].z - position[kBodyEarth].z, moon[2] - earth[2], kLunarTolerance) << date.jd;
        EXPECT_NEAR(earthVelocity.x, date.earthVelocity[0], kVelocityTolerance) << date.jd;
        EXPECT_NEAR(earthVelocity.y, date.earthVelocity[1], kVelocityTolerance) << date.jd;
        EXPECT_NEAR(earthVelocity.z, date.earthVelocity[2], kVelocityTolerance) << date.jd;
    }
}

TEST(Edition, SpanRunsFourHundredDaysFromTheFifteenthOfDecemberBefore) {
    for (int year : {1960, 1995, 2000, 2027, 2059}) {
        const EphemerisStore& store = *editionOfYear(year).store;
        EXPECT_EQ(store.firstJd, julianDayNumber(year - 1, 12, 15)) << year;
        EXPECT_EQ(store.lastJd, store.firstJd + 400.0) << year;
        EXPECT_EQ(store.midJd, store.firstJd + 200.0) << year;
    }
    EXPECT_EQ(editionOfYear(1995).store, &kEphemerisStore);
}

// The last allowed date of one edition and the first of the next: each is
// taken by its own edition and refused just beyond it, and where the two
// spans overlap both editions give the same Earth.
TEST(Edition, NeighbouringEditionsMeetAtTheirEnds) {
    for (int year : {1994, 2026}) {
        struct Case {
            int edition;
            double jd;
            std::int16_t status;
            std::vector<std::string> records;
        };
        const double last = editionOfYear(year).store->lastJd;
        const double first = editionOfYear(year + 1).store->firstJd;
        const Case cases[] = {
            {year, last, 0, {}},
            {year, last + 1e-6, 2, {" Julian Date after last allowed date.", " "}},
            {year + 1, first, 0, {}},
            {year + 1, first - 1e-6, 1, {" Julian Date before first allowed date.", " "}},
        };
        for (const Case& c : cases) {
            CollectingSink sink;
            ReductionContext ctx = contextOf(c.edition);
            ctx.sink = &sink;
            Vector3 position;
            Vector3 velocity;
            std::int16_t status = -1;
            evaluateEphemeris(ctx, c.jd, kBodyMoon, kOriginBarycentre, position, velocity, status);
            EXPECT_EQ(status, c.status) << c.edition << " JD " << c.jd;
            EXPECT_EQ(sink.lines, c.records) << c.edition << " JD " << c.jd;
        }
        for (double jd : {first, 0.5 * (first + last), last}) {
            Vector3 a, b, velocity;
            std::int16_t status = 0;
            ReductionContext one = contextOf(year);
            ReductionContext next = contextOf(year + 1);
            evaluateEphemeris(one, jd, kBodyEarth, kOriginBarycentre, a, velocity, status);
            evaluateEphemeris(next, jd, kBodyEarth, kOriginBarycentre, b, velocity, status);
            EXPECT_NEAR(a.x, b.x, 1e-9) << jd;
            EXPECT_NEAR(a.y, b.y, 1e-9) << jd;
            EXPECT_NEAR(a.z, b.z, 1e-9) << jd;
        }
    }
}

TEST(Edition, YearRangeAndTheValuesThatFollowTheYear) {
    EXPECT_FALSE(isEditionYear(1959));
    EXPECT_TRUE(isEditionYear(1960));
    EXPECT_TRUE(isEditionYear(2059));
    EXPECT_FALSE(isEditionYear(2060));

    const Edition standard;
    EXPECT_EQ(standard.year, 1995);
    EXPECT_EQ(standard.store, &kEphemerisStore);
    EXPECT_EQ(standard.dynamicalMinusUniversalSeconds, 60.01);
    EXPECT_EQ(standard.twoDigitWindowFirstYear, 1950);

    // TDT - UT at the start of the year, as the published tables give it
    // (the Astronomical Almanac's 33.15 s for 1960 and 63.83 s for 2000);
    // the 1995 almanac keeps its own 60.01 s.
    struct Case {
        int year;
        double deltaT;
        int windowFirst;
    };
    const Case cases[] = {
        {1960, 33.15, 1915},
        {1995, 60.01, 1950},
        {2000, 63.83, 1955},
        {2059, 77.3, 2014},
    };
    for (const Case& c : cases) {
        const Edition edition = editionOfYear(c.year);
        EXPECT_EQ(edition.year, c.year);
        EXPECT_NEAR(edition.dynamicalMinusUniversalSeconds, c.deltaT, 0.05) << c.year;
        EXPECT_EQ(edition.twoDigitWindowFirstYear, c.windowFirst) << c.year;
    }
}

}  // namespace
}  // namespace skyledger
