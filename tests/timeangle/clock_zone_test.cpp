// Fixed clock zones as typed on the command line: the offset and the name
// that titles show, and every form that must be refused.

#include <gtest/gtest.h>

#include "timeangle/clock_zone.h"

namespace skyledger {
namespace {

TEST(ClockZone, FixedOffsetsAsTyped) {
    const struct {
        const char* text;
        double hours;
        const char* name;
    } cases[] = {
        {"-6", -6.0, "UT-6"},       {"5.5", 5.5, "UT+5:30"},  {"+05:45", 5.75, "UT+5:45"},
        {"-3:30", -3.5, "UT-3:30"}, {"0", 0.0, "UT"},         {"-0.0", 0.0, "UT"},
        {"24", 24.0, "UT+24"},      {"-9.25", -9.25, "UT-9:15"},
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
    for (const char* text : {"", "+", "-", "6h", "5:7", "5:60", "5:", ":30", "24.5", "-25", "nan", "inf", "--6",
                             "+-6", "6 ", " 6", "America/Chicago", "1e400"}) {
        SCOPED_TRACE(text);
        ClockZone zone = ClockZone::fixed(1.0);
        EXPECT_FALSE(parseFixedClockZone(text, zone));
        EXPECT_EQ(zone.name(), "UT+1");
    }
}

}  // namespace
}  // namespace skyledger
