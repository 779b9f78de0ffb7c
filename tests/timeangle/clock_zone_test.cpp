// Fixed clock zones as typed on the command line: the offset and the name
// that titles show, and every form that must be refused.

#include <gtest/gtest.h>

#include <string>

#include "timeangle/clock_zone.h"

namespace skyledger {
namespace {

TEST(ClockZone, FixedOffsetsAsTyped) {
    const struct {
        const char* text;
        double hours;
        const char* name;
    } cases[] = {
        {"-6", -6.0, "UT-6"}, {"5.5", 5.5, "UT+5:30"}, {"+05:45", 5.75, "UT+5:45"}, {"-3:30", -3.5, "UT-3:30"},
        {"0", 0.0, "UT"},     {"-0.0", 0.0, "UT"},     {"24", 24.0, "UT+24"},       {"-9.25", -9.25, "UT-9:15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ClockZone zone = ClockZone::fixed(99.0);
        ASSERT_TRUE(parseFixedClockZone(c.text, zone));
        EXPECT_DOUBLE_EQ(zone.offsetHours(2449718.5), c.hours);
        EXPECT_DOUBLE_EQ(zone.offsetHours(2449900.5), c.hours);
        EXPECT_EQ(zone.name(), c.name);
        EXPECT_DOUBLE_EQ(zone.clockJulianDate(2449718.5), 2449718.5 + c.hours / 24.0);
    }
}

TEST(ClockZone, RefusedForms) {
    for (const char* text : {"", "+", "-", "6h", "5:7", "5:60", "5:", ":30", "24.5", "-25", "nan", "inf", "--6", "+-6",
                             "6 ", " 6", "America/Chicago", "1e400"}) {
        SCOPED_TRACE(text);
        ClockZone zone = ClockZone::fixed(1.0);
        EXPECT_FALSE(parseFixedClockZone(text, zone));
        EXPECT_EQ(zone.name(), "UT+1");
    }
}

// Zones of the time zone database: the hours of each date, the changes of
// daylight saving time at their UT instants (Chicago 1995: April 2, 8h UT,
// and October 29, 7h UT), and names the database does not hold.
TEST(ClockZone, NamedZonesFollowTheDatabase) {
    const double april2 = 2449809.5;  // 1995 April 2, 0h UT
    const double october29 = 2450019.5;
    const double minute = 1.0 / 1440.0;
    const struct {
        const char* name;
        double utJulianDate;
        double hours;
    } cases[] = {
        {"America/Chicago", 2449718.5, -6.0},
        {"America/Chicago", april2 + 8.0 / 24.0 - minute, -6.0},
        {"America/Chicago", april2 + 8.0 / 24.0 + minute, -5.0},
        {"America/Chicago", october29 + 7.0 / 24.0 - minute, -5.0},
        {"America/Chicago", october29 + 7.0 / 24.0 + minute, -6.0},
        {"Asia/Kolkata", 2449900.5, 5.5},
        {"Asia/Kathmandu", 2449900.5, 5.75},
        {"Australia/Sydney", 2449718.5, 11.0},  // summer in January
        {"UTC", 2449718.5, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.utJulianDate));
        ClockZone zone = ClockZone::fixed(99.0);
        ASSERT_TRUE(parseClockZone(c.name, zone));
        EXPECT_EQ(zone.name(), c.name);
        EXPECT_FALSE(zone.fixedHours());
        EXPECT_DOUBLE_EQ(zone.offsetHours(c.utJulianDate), c.hours);
    }
    // Fixed offsets keep their reading and say so.
    ClockZone zone = ClockZone::fixed(1.0);
    ASSERT_TRUE(parseClockZone("+05:45", zone));
    EXPECT_EQ(zone.fixedHours(), 5.75);
    for (const char* text : {"America/Springfield", "../../etc/passwd", "", "Chicago", "5.5h"}) {
        SCOPED_TRACE(text);
        ClockZone kept = ClockZone::fixed(1.0);
        EXPECT_FALSE(parseClockZone(text, kept));
        EXPECT_EQ(kept.name(), "UT+1");
    }
}

}  // namespace
}  // namespace skyledger
