/*
 * Converts Julian dates to calendar dates and back, and checks that both directions agree. Tables
 * and single cases cover known days, the moment before midnight and dates that cannot be shown.
 * Two loops then walk long spans: one takes 1950 to 2049 day by day in both directions, the other
 * keeps its own day count over the years 0 to 9999, independent of julianDayNumber.
 */
#include "timeangle/calendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace skyledger {
namespace {

// A Julian date changes at noon, so a fraction of .5 is 0h of the civil day and .75 is 6h.
struct CalendarCase {
    double jd;
    int year, month, day;
    const char* name;
    double hours;
};

class ToCalendarDateTable : public ::testing::TestWithParam<CalendarCase> {};

TEST_P(ToCalendarDateTable, GivesDateNameAndHours) {
    const CalendarCase& c = GetParam();
    std::int16_t year = 0, month = 0, day = 0;
    std::string name;
    double hours = -1.0;
    toCalendarDate(c.jd, year, month, day, name, hours);
    EXPECT_EQ(year, c.year) << c.jd;
    EXPECT_EQ(month, c.month) << c.jd;
    EXPECT_EQ(day, c.day) << c.jd;
    EXPECT_EQ(name, c.name) << c.jd;
    // The last row is 1e-7 day, or 0.0000024 hours, short of midnight, and this tolerance lets it
    // be listed as 24.0.
    EXPECT_NEAR(hours, c.hours, 1e-5) << c.jd;
}

INSTANTIATE_TEST_SUITE_P(Dates, ToCalendarDateTable,
                         ::testing::Values(CalendarCase{2449718.5, 1995, 1, 1, "Jan", 0.0},
                                           CalendarCase{2449718.75, 1995, 1, 1, "Jan", 6.0},
                                           CalendarCase{2450101.5, 1996, 1, 19, "Jan", 0.0},
                                           CalendarCase{2449701.5, 1994, 12, 15, "Dec", 0.0},
                                           CalendarCase{2451604.5, 2000, 3, 1, "Mar", 0.0},
                                           CalendarCase{2451603.5, 2000, 2, 29, "Feb", 0.0},
                                           CalendarCase{2449718.4999999, 1994, 12, 31, "Dec", 24.0}));

TEST(ToCalendarDate, JustBeforeMidnightStaysOnTheDayBefore) {
    std::int16_t year = 0, month = 0, day = 0;
    std::string name;
    double hours = 0.0;
    toCalendarDate(2449718.4999999, year, month, day, name, hours);
    EXPECT_EQ(day, 31);
    // The table's tolerance would accept 24.0 itself; here the hours must stay below it, since
    // 24.0 would belong to the next day.
    EXPECT_LT(hours, 24.0);
    EXPECT_GT(hours, 23.999);
}

TEST(ToCalendarDate, DatesOutsideTheIntegerRangeGiveZeros) {
    for (double jd : {-1.0, -1e12, 1e12, std::numeric_limits<double>::quiet_NaN()}) {
        // Starting from 1 shows that the zeros are written by the call and not left over.
        std::int16_t year = 1, month = 1, day = 1;
        std::string name;
        double hours = 1.0;
        toCalendarDate(jd, year, month, day, name, hours);
        EXPECT_EQ(year, 0) << jd;
        EXPECT_EQ(month, 0) << jd;
        EXPECT_EQ(day, 0) << jd;
        EXPECT_EQ(name, "   ") << jd;
        EXPECT_EQ(hours, 0.0) << jd;
    }
}

TEST(JulianDayNumber, KnownDays) {
    EXPECT_DOUBLE_EQ(julianDayNumber(1995, 1, 1), 2449718.5);
    EXPECT_DOUBLE_EQ(julianDayNumber(2000, 3, 1), 2451604.5);
    EXPECT_DOUBLE_EQ(julianDayNumber(1996, 1, 19), 2450101.5);
    // Day 32 of January is February 1; month 13 is January of the next year.
    EXPECT_DOUBLE_EQ(julianDayNumber(1995, 1, 32), julianDayNumber(1995, 2, 1));
    EXPECT_DOUBLE_EQ(julianDayNumber(1995, 13, 1), julianDayNumber(1996, 1, 1));
}

TEST(MonthAbbreviations, AreTheTwelveMonths) {
    std::string all;
    // Joining the names checks their spelling and order in one comparison; the round trip below
    // relies on index month - 1.
    for (std::string_view m : MonthAbbreviations) all += m;
    EXPECT_EQ(all, "JanFebMarAprMayJunJulAugSepOctNovDec");
}

// Every day of the two-digit year window converts to a Julian date and back,
// and consecutive days are exactly one day apart.
TEST(JulianDayNumber, RoundTripsEveryDayOf1950To2049) {
    constexpr int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Starting on the day before lets the first pass of the loop check the step across New Year
    // too.
    double previous = julianDayNumber(1949, 12, 31);
    int checked = 0;
    for (int y = 1950; y <= 2049; ++y) {
        for (int m = 1; m <= 12; ++m) {
            int days = kDaysInMonth[m - 1];
            if (m == 2 && y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) days = 29;
            for (int d = 1; d <= days; ++d) {
                const double jd = julianDayNumber(y, m, d);
                ASSERT_DOUBLE_EQ(jd - previous, 1.0) << y << '-' << m << '-' << d;
                previous = jd;
                std::int16_t year = 0, month = 0, day = 0;
                std::string name;
                double hours = -1.0;
                toCalendarDate(jd, year, month, day, name, hours);
                ASSERT_EQ(year, y);
                ASSERT_EQ(month, m);
                ASSERT_EQ(day, d);
                ASSERT_EQ(name, MonthAbbreviations[static_cast<std::size_t>(m - 1)]);
                ASSERT_EQ(hours, 0.0);
                ++checked;
            }
        }
    }
    // 100 years of 365 days plus 25 leap days, 1952 to 2048; a loop that skipped days would fail
    // here.
    EXPECT_EQ(checked, 36525);
}

// The years 0 to 9999 that the date texts hold: toCalendarDate gives the
// first and last days of every month that a leap year can change, counted
// day by day from 0000-01-01 with the Gregorian rule, and the range ends
// are 0h of 0000-01-01 and of 10000-01-01.
TEST(CalendarYears, EveryYearFrom0To9999ConvertsAsTheGregorianRuleCountsIt) {
    const auto leap = [](int y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); };
    double january1 = kFirstCalendarJd;
    for (int y = kFirstCalendarYear; y <= kLastCalendarYear; ++y) {
        const int february = leap(y) ? 29 : 28;
        // January 1 plus 30 plus the length of February is its last day: in a common year 30 + 28
        // = 58 days on, which is February 28. December 31 is taken at 18h, so the time of day must
        // not push it into the next year.
        const struct {
            double jd;
            int month, day;
        } days[] = {{january1, 1, 1},
                    {january1 + 30 + february, 2, february},
                    {january1 + 31 + february, 3, 1},
                    {january1 + (leap(y) ? 365 : 364) + 0.75, 12, 31}};
        for (const auto& d : days) {
            std::int16_t year = 0, month = 0, day = 0;
            std::string name;
            double hours = 0.0;
            toCalendarDate(d.jd, year, month, day, name, hours);
            ASSERT_EQ(year, y) << d.jd;
            ASSERT_EQ(month, d.month) << d.jd;
            ASSERT_EQ(day, d.day) << d.jd;
        }
        EXPECT_TRUE(withinCalendarYears(january1));
        january1 += leap(y) ? 366 : 365;
    }
    // Whole days added to a half stay exact in a double, so plain equality holds after 3652425
    // days. The end belongs to the year 10000 and is outside, while the double just below it is
    // inside.
    EXPECT_EQ(january1, kEndOfCalendarJd);
    EXPECT_FALSE(withinCalendarYears(kEndOfCalendarJd));
    EXPECT_TRUE(withinCalendarYears(std::nextafter(kEndOfCalendarJd, 0.0)));
    EXPECT_FALSE(withinCalendarYears(std::nextafter(kFirstCalendarJd, 0.0)));
    EXPECT_FALSE(withinCalendarYears(std::numeric_limits<double>::quiet_NaN()));
}

}  // namespace
}  // namespace skyledger
