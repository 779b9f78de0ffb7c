#include <gtest/gtest.h>

#include "reports/riseset/compute.h"

#include <limits>
#include <string>

namespace skyledger {
namespace {

TEST(DayOffsetMark, MarksTheDayOfAnEventAtItsBoundaries) {
    struct Case {
        double hours;
        char mark;
    };
    const Case cases[] = {
        {-48.0, '<'},
        {-24.01, '<'},
        {-24.0, 'p'},
        {-1.5, 'p'},
        {-0.0001, 'p'},
        {0.0, ' '},
        {23.999, ' '},
        {24.0, 'f'},
        {47.99, 'f'},
        {48.0, '>'},
        {71.9, '>'},
        // Further out (only with time zones far beyond 24 hours) the
        // outermost marks are kept.
        {-80.0, '<'},
        {100.0, '>'},
        {-1e300, '<'},
        {1e300, '>'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dayOffsetMark(c.hours), c.mark) << "at " << c.hours << " h";
    }
    // Not a number (an instant that could not be worked out): still one of
    // the five marks, never a character read from outside them.
    const char mark = dayOffsetMark(std::numeric_limits<double>::quiet_NaN());
    EXPECT_NE(std::string("<p f>").find(mark), std::string::npos);
}

TEST(EventTimeText, IsTheZoneTimeOfDayInHoursAndMinutes) {
    const double d0 = 2449718.75;  // 0 h zone time at zone -6
    struct Case {
        double hours;
        const char* text;
    };
    const Case cases[] = {
        {0.0, " 0 00 "},
        {7.0 + 22.0 / 60.0, " 7 22 "},
        {16.75, "16 45 "},
        // Brought into 0 to 24 hours: the day is told by the mark.
        {-1.5, "22 30 "},
        {25.25, " 1 15 "},
        {12.0 + 29.6 / 60.0, "12 30 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eventTimeText(d0 + c.hours / 24.0, d0), c.text) << "at " << c.hours << " h";
    }
}

TEST(EventTime, AnEventThatRoundsToMidnightIsZeroHoursOfTheDayAfter) {
    const double d0 = 2449718.75;
    struct Case {
        double hours;  // from D0
        char mark;
        const char* text;
    };
    const Case cases[] = {
        {-1.5, 'p', "22 30 "},
        {7.0 + 22.0 / 60.0, ' ', " 7 22 "},
        // Less than half a minute before a midnight: 0 00 of the next day,
        // never 24 00 of the day before.
        {24.0 - 0.2 / 60.0, 'f', " 0 00 "},
        {-0.2 / 60.0, ' ', " 0 00 "},
        {48.0 - 0.4 / 60.0, '>', " 0 00 "},
        {-24.0 - 0.3 / 60.0, 'p', " 0 00 "},
        // Half a minute or more before it stays on its own day.
        {24.0 - 0.6 / 60.0, ' ', "23 59 "},
        {-0.6 / 60.0, 'p', "23 59 "},
    };
    for (const Case& c : cases) {
        const EventTime shown = eventTime(d0 + c.hours / 24.0, d0);
        EXPECT_EQ(shown.mark, c.mark) << "at " << c.hours << " h";
        EXPECT_EQ(shown.text, c.text) << "at " << c.hours << " h";
    }
}

TEST(SplitTransitDate, GivesTheCalendarDateAndTenCharacterTime) {
    const TransitDate date = splitTransitDate(2449718.5 + (18.0 + 5.0 / 60.0 + 31.26 / 3600.0) / 24.0);
    EXPECT_EQ(date.year, 1995);
    EXPECT_EQ(date.month, 1);
    EXPECT_EQ(date.day, 1);
    EXPECT_EQ(date.monthName, "Jan");
    EXPECT_EQ(date.timeText, "18 05 31.3");
}

TEST(MakeRiseSetObserver, NormalisesTheLongitudeAndChoosesDirectPlaces) {
    const RiseSetObserver west = makeRiseSetObserver(0, 40.0, -90.0, -6);
    EXPECT_DOUBLE_EQ(west.westFraction, 0.25);
    EXPECT_DOUBLE_EQ(west.zone.offsetHours(2449718.5), -6.0);
    EXPECT_FALSE(west.directPlaces);

    const RiseSetObserver east = makeRiseSetObserver(0, 40.0, 270.0, 0);  // 270 E is 90 W
    EXPECT_DOUBLE_EQ(east.longitude, -90.0);
    EXPECT_DOUBLE_EQ(east.westFraction, 0.25);

    const RiseSetObserver tokyo = makeRiseSetObserver(0, 35.0, 139.75, 9);
    EXPECT_NEAR(tokyo.westFraction, 1.0 - 139.75 / 360.0, 1e-15);
    EXPECT_DOUBLE_EQ(makeRiseSetObserver(0, 0.0, 0.0, 0).westFraction, 0.0);

    struct Case {
        std::int16_t id;
        double latitude;
        bool direct;
    };
    const Case cases[] = {
        {1, 0.0, true},    {1, 60.0, true},  {2, 48.0, false}, {2, 48.5, true},   {10, -48.5, true},
        {10, 40.0, false}, {0, 70.0, false}, {4, 70.0, false}, {-5, 70.0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(makeRiseSetObserver(c.id, c.latitude, 0.0, 0).directPlaces, c.direct)
            << "object " << c.id << " at " << c.latitude;
    }
}

}  // namespace
}  // namespace skyledger
