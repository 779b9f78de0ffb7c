#include <gtest/gtest.h>

#include "reports/riseset/compute.h"

namespace skyledger {
namespace {

TEST(DayOffsetMark, MarksTheDayOfAnEventAtItsBoundaries) {
    struct Case {
        double hours;
        char mark;
    };
    const Case cases[] = {
        {-48.0, '<'}, {-24.01, '<'}, {-24.0, 'p'}, {-1.5, 'p'}, {-0.0001, 'p'}, {0.0, ' '},
        {23.999, ' '}, {24.0, 'f'},  {47.99, 'f'}, {48.0, '>'}, {71.9, '>'},
        // Further out (only with time zones far beyond 24 hours) the
        // outermost marks are kept.
        {-80.0, '<'}, {100.0, '>'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dayOffsetMark(c.hours), c.mark) << "at " << c.hours << " h";
    }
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
        // Rounded after folding: less than half a minute before midnight.
        {24.0 - 0.2 / 60.0, "24 00 "},
        {12.0 + 29.6 / 60.0, "12 30 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eventTimeText(d0 + c.hours / 24.0, d0), c.text) << "at " << c.hours << " h";
    }
    // The mark and the text together: an event 1.5 hours before midnight.
    EXPECT_EQ(dayOffsetMark(-1.5), 'p');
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
    EXPECT_DOUBLE_EQ(west.timeZone, -6.0);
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
        {1, 0.0, true},   {1, 60.0, true},  {2, 48.0, false}, {2, 48.5, true}, {10, -48.5, true},
        {10, 40.0, false}, {0, 70.0, false}, {4, 70.0, false}, {-5, 70.0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(makeRiseSetObserver(c.id, c.latitude, 0.0, 0).directPlaces, c.direct)
            << "object " << c.id << " at " << c.latitude;
    }
}

TEST(StartRiseSetRun, BeginsTwoSiderealDaysBeforeTheStart) {
    DateEntry dates;
    RiseSetState state;
    state.aboveHorizon = true;
    state.passNumber = 7;
    startRiseSetRun(dates, 950101.0, state);
    EXPECT_DOUBLE_EQ(state.previousTransit, 2449718.5 - 2.0 / kSiderealRate);
    EXPECT_DOUBLE_EQ(state.transitRate, kSiderealRate);
    EXPECT_FALSE(state.aboveHorizon);
    EXPECT_EQ(state.passNumber, 0);
    EXPECT_FALSE(dates.lastWasJulian);

    // A Julian start keeps the Julian style for the intervals that follow.
    startRiseSetRun(dates, 2449718.5, state);
    EXPECT_DOUBLE_EQ(state.previousTransit, 2449718.5 - 2.0 / kSiderealRate);
    EXPECT_TRUE(dates.lastWasJulian);
}

}  // namespace
}  // namespace skyledger
