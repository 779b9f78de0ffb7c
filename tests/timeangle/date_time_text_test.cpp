/*
 * Pins down how a Julian date becomes a calendar date and a clock text. Tables of cases feed
 * calendarTime and isoDateTime and compare the fields or the whole text. The rule under test is
 * that the time is rounded to the printed precision first and that a carry past midnight moves the
 * day, month and year with it.
 */
#include "timeangle/date_time_text.h"

#include <gtest/gtest.h>

#include <optional>

namespace skyledger {
namespace {

// Offsets from midnight are written in days. Near this date a double resolves about 4.7e-10 day,
// or 40 microseconds, so even the 0.04 s offsets survive.
constexpr double kSecond = 1.0 / 86400.0;
constexpr double kJan2 = 2449719.5;  // 1995 January 2, 0h

TEST(CalendarTime, ATimeThatRoundsToMidnightIsZeroHoursOfTheNextDay) {
    // An hourly table reaches midnight by adding 1/24 day 24 times, which
    // lands a little before it.
    double hourly = 2449718.5;
    for (int i = 0; i < 24; ++i) hourly += 1.0 / 24.0;
    // If the sum reached midnight exactly, the hourly case would no longer exercise the carry, so
    // the test stops here.
    ASSERT_LT(hourly, kJan2);

    struct Case {
        double jd;
        int decimals;
        int width;
        int year, month, day;
        const char* monthName;
        const char* text;
    };
    // 0.4 s before midnight is 23:59:59.6 and rounds up into January 2, while 0.6 s before is
    // 23:59:59.4 and stays. With decimals -1 the text ends at the minute: 23:59:40 carries,
    // 23:59:20 does not.
    const Case cases[] = {
        {hourly, 0, 9, 1995, 1, 2, "Jan", "  0 00 00"},
        {kJan2 - 0.4 * kSecond, 0, 9, 1995, 1, 2, "Jan", "  0 00 00"},
        {kJan2 - 0.6 * kSecond, 0, 9, 1995, 1, 1, "Jan", " 23 59 59"},
        {kJan2 - 0.04 * kSecond, 1, 10, 1995, 1, 2, "Jan", " 0 00 00.0"},
        {kJan2 - 0.06 * kSecond, 1, 10, 1995, 1, 1, "Jan", "23 59 59.9"},
        {kJan2 - 20.0 * kSecond, -1, 5, 1995, 1, 2, "Jan", " 0 00"},
        {kJan2 - 40.0 * kSecond, -1, 5, 1995, 1, 1, "Jan", "23 59"},
        {kJan2 - 0.4 * kSecond, 0, 8, 1995, 1, 2, "Jan", " 0 00 00"},
        // Across the end of a month and of a year.
        {2449718.5 - 0.2 * kSecond, 0, 9, 1995, 1, 1, "Jan", "  0 00 00"},
        {2449777.5 - 0.2 * kSecond, 0, 9, 1995, 3, 1, "Mar", "  0 00 00"},
        // Everything else as the calendar and the text give it.
        {2449718.75, 0, 9, 1995, 1, 1, "Jan", "  6 00 00"},
        {2449718.5 + 6.67 / 24.0, 4, 13, 1995, 1, 1, "Jan", " 6 40 12.0000"},
    };
    for (const Case& c : cases) {
        const CalendarTime t = calendarTime(c.jd, c.decimals, c.width);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(t.year, c.year);
        EXPECT_EQ(t.month, c.month);
        EXPECT_EQ(t.day, c.day);
        EXPECT_EQ(t.monthName, c.monthName);
        EXPECT_EQ(t.timeText, c.text);
    }
    // The numeric hours must follow the carry too: exactly 0, neither 24 nor 23.999.
    EXPECT_EQ(calendarTime(hourly, 0, 9).hours, 0.0);
    EXPECT_DOUBLE_EQ(calendarTime(2449718.75, 0, 9).hours, 6.0);
}

// ISO 8601 texts: rounding carried into the date, decimals of seconds, and
// the clock of an offset, named after the time.
TEST(IsoDateTime, RoundedCarriedAndOffset) {
    double hourly = 2449718.5;
    for (int i = 0; i < 24; ++i) hourly += 1.0 / 24.0;
    const struct {
        double jd;
        int decimals;
        // Hours east of UTC. With -6, 04:48 on January 2 becomes 22:48 on January 1; nullopt
        // prints no suffix, whereas 0.0 prints +00:00.
        std::optional<double> offset;
        const char* text;
    } cases[] = {
        {hourly, 0, std::nullopt, "1995-01-02T00:00:00"},
        {kJan2 - 0.6 * kSecond, 0, std::nullopt, "1995-01-01T23:59:59"},
        {kJan2 - 0.04 * kSecond, 1, std::nullopt, "1995-01-02T00:00:00.0"},
        {kJan2 + 754.26 * kSecond, 1, std::nullopt, "1995-01-02T00:12:34.3"},
        {2449797.5 + 0.5, 0, std::nullopt, "1995-03-21T12:00:00"},
        {kJan2 + 0.25, 0, -6.0, "1995-01-02T00:00:00-06:00"},
        {kJan2 + 0.2, 0, -6.0, "1995-01-01T22:48:00-06:00"},
        {kJan2, 0, 5.75, "1995-01-02T05:45:00+05:45"},
        {kJan2, 0, -3.5, "1995-01-01T20:30:00-03:30"},
        {kJan2, 0, 0.0, "1995-01-02T00:00:00+00:00"},
        {2451603.5, 0, std::nullopt, "2000-02-29T00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isoDateTime(c.jd, c.decimals, c.offset), c.text);
    }
    EXPECT_EQ(isoDate(1995, 4, 2), "1995-04-02");
}

}  // namespace
}  // namespace skyledger
