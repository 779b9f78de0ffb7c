/*
 * Checks how a typed number becomes a Julian date or an interval in days. The size of the number
 * decides whether it is a packed yymmdd.hhmmss date, a Julian date or a day count, and DateEntry
 * carries the style of the last date to the next call. Order therefore matters: the start is
 * converted first, and the interval after it reads its fraction as hhmmss or as decimal days
 * accordingly.
 */
#include "timeangle/date_entry.h"

#include <gtest/gtest.h>

#include <vector>

namespace skyledger {
namespace {

// The flag is listed before and after because a packed date clears it, a Julian date sets it and a
// day count leaves it unchanged.
struct EntryCase {
    const char* what;
    bool julianBefore;
    double entry;
    double expected;
    bool julianAfter;
};

class ToJulianDateTable : public ::testing::TestWithParam<EntryCase> {};

TEST_P(ToJulianDateTable, ConvertsAndSetsStyleFlag) {
    const EntryCase& c = GetParam();
    DateEntry entry;
    entry.lastWasJulian = c.julianBefore;
    double result = -1.0;
    toJulianDate(entry, c.entry, result);
    // Doubles near 2449718.5 are about 5e-10 day apart, so 1e-9 allows only a couple of steps,
    // under 0.1 millisecond.
    EXPECT_NEAR(result, c.expected, 1e-9) << c.what;
    EXPECT_EQ(entry.lastWasJulian, c.julianAfter) << c.what;
}

// The fraction of a packed date is hhmmss, so .063 is 06:30. 1000 stands for 001000: year 00,
// month 10, day 0, which is the day before 2000 October 1. 950132 runs on in the same way to
// February 1. The change from day count to date lies between the rows 999 and 1000.
INSTANTIATE_TEST_SUITE_P(
    Forms, ToJulianDateTable,
    ::testing::Values(EntryCase{"packed date at 0h", false, 950101.0, 2449718.5, false},
                      EntryCase{"packed date at noon", false, 950101.12, 2449719.0, false},
                      EntryCase{"packed date 06:30", false, 950101.063000, 2449718.5 + 6.5 / 24.0, false},
                      EntryCase{"packed date with seconds", false, 950101.000030, 2449718.5 + 30.0 / 86400.0, false},
                      EntryCase{"fraction above 0.9 is decimal days", false, 950101.95, 2449718.5 + 0.95, false},
                      EntryCase{"packed date read even after a Julian date", true, 950101.0, 2449718.5, false},
                      EntryCase{"Julian date unchanged", false, 2449718.5, 2449718.5, true},
                      EntryCase{"Julian date keeps flag", true, 2449718.75, 2449718.75, true},
                      EntryCase{"last year of the window", false, 491231.0, 2469806.5, false},
                      EntryCase{"first year of the window", false, 500101.0, 2433282.5, false},
                      EntryCase{"1000 decodes as 2000 October 0", false, 1000.0, 2451817.5, false},
                      EntryCase{"month and day not range-checked", false, 950132.0, 2449749.5, false},
                      EntryCase{"day count without flag", false, 5.0, 5.0, false},
                      EntryCase{"day count after a Julian date is decimal days", true, 0.25, 0.25, true},
                      EntryCase{"999 is still a day count", true, 999.0, 999.0, true}));

// Two-digit years are read in a window of 100 years that starts where the
// edition puts it; the years at its two ends.
TEST(ToJulianDate, TwoDigitYearsFollowTheWindow) {
    struct Case {
        int windowFirst;
        double entry;
        double expected;
    };
    // With the window at 1982, 82 is read as 1982 and 81 as 2081, the last of the 100 years.
    const Case cases[] = {
        {1950, 491231.0, 2469806.5},   // 2049 December 31
        {1950, 500101.0, 2433282.5},   // 1950 January 1
        {1982, 811231.0, 2481494.5},   // 2081 December 31 (the 2027 edition)
        {1982, 820101.0, 2444970.5},   // 1982 January 1
        {1915, 141231.0, 2457022.5},   // 2014 December 31 (the 1960 edition)
        {1915, 150101.0, 2420498.5},   // 1915 January 1
        {2000, 991231.12, 2488069.0},  // 2099 December 31, noon
    };
    for (const Case& c : cases) {
        DateEntry entry;
        entry.twoDigitWindowFirstYear = c.windowFirst;
        double result = 0.0;
        toJulianDate(entry, c.entry, result);
        EXPECT_DOUBLE_EQ(result, c.expected) << c.windowFirst << " " << c.entry;
    }
}

// The interval follows the style of the start date converted just before it.
TEST(ToJulianDate, IntervalFollowsStyleOfStartDate) {
    struct Step {
        double entry;
        double expected;
    };
    // Hours and minutes may exceed their usual limits: 0.5 is 50 hours, and 0.0075 is 75 minutes,
    // or 1 hour and 15 minutes.
    const std::vector<Step> afterPacked = {{0.01, 1.0 / 24.0},
                                           {0.003, 30.0 / 1440.0},
                                           {1.0, 1.0},
                                           {0.5, 50.0 / 24.0},
                                           {0.12, 0.5},
                                           {2.000030, 2.0 + 30.0 / 86400.0},
                                           {0.0075, 1.0 / 24.0 + 15.0 / 1440.0}};
    for (const Step& s : afterPacked) {
        DateEntry entry;
        double start = 0.0;
        double interval = 0.0;
        toJulianDate(entry, 950101.0, start);
        toJulianDate(entry, s.entry, interval);
        EXPECT_NEAR(interval, s.expected, 1e-12) << s.entry;
        EXPECT_FALSE(entry.lastWasJulian);
    }

    DateEntry entry;
    double start = 0.0;
    double interval = 0.0;
    toJulianDate(entry, 2449718.5, start);
    // The same 0.5 that meant 50 hours above is now half a day. The interval leaves the style
    // alone, so the 0.01 after it is decimal as well.
    toJulianDate(entry, 0.5, interval);
    EXPECT_DOUBLE_EQ(interval, 0.5);
    toJulianDate(entry, 0.01, interval);
    EXPECT_DOUBLE_EQ(interval, 0.01);
}

TEST(ToJulianDate, PackedIntervalAfterPackedStartIsACalendarDate) {
    DateEntry entry;
    double start = 0.0;
    double interval = 0.0;
    toJulianDate(entry, 950101.0, start);
    // 1000 reads as year 00, month 10, day 0 even in the interval's place, so it gives a date and
    // not 1000 days.
    toJulianDate(entry, 1000.0, interval);
    EXPECT_DOUBLE_EQ(interval, 2451817.5);
}

// Negative entries: the sign goes to the hhmmss part only, the stored
// setting (passed by value) is not touched.
TEST(ToJulianDate, NegativeEntriesSignOnlyTheTimeOfDay) {
    struct NegCase {
        double entry;
        bool julianBefore;
        double expected;
    };
    // The date or day count comes from the magnitude, and only an hhmmss time is subtracted:
    // -950101.12 is 12 hours before 0h of that date. Decimal fractions carry no sign, so -0.25
    // after a Julian date gives plus 0.25.
    const std::vector<NegCase> cases = {
        {-950101.12, false, 2449718.5 - 0.5}, {-950101.0, false, 2449718.5}, {-2449718.5, false, 2449718.5},
        {-0.01, false, -1.0 / 24.0},          {-0.25, true, 0.25},           {-950101.95, false, 2449718.5 + 0.95}};
    for (const NegCase& c : cases) {
        DateEntry entry;
        entry.lastWasJulian = c.julianBefore;
        const double setting = c.entry;
        double result = 0.0;
        toJulianDate(entry, setting, result);
        EXPECT_NEAR(result, c.expected, 1e-9) << c.entry;
        EXPECT_EQ(setting, c.entry);
    }
}

// A negative interval steps back by the interval of its magnitude, in every
// form; the date-entry style follows the magnitude as for a positive one.
TEST(ToDayInterval, ANegativeIntervalStepsBackWhateverItsForm) {
    struct Case {
        const char* what;
        double start;
        double interval;
        double days;
        bool julianAfter;
    };
    // The minus covers the whole interval: -1.12 after a packed start is a day and 12 hours back,
    // -1.5, not a day less the time.
    const Case cases[] = {
        {"whole days after a packed start", 950101.0, -1.0, -1.0, false},
        {"hhmmss after a packed start", 950101.0, -0.01, -1.0 / 24.0, false},
        {"days and hhmmss", 950101.0, -1.12, -1.5, false},
        {"decimal days after a Julian start", 2449718.5, -0.5, -0.5, true},
        {"whole days after a Julian start", 2449718.5, -2.0, -2.0, true},
        {"positive intervals as before", 950101.0, 1.12, 1.5, false},
        {"no step", 950101.0, 0.0, 0.0, false},
    };
    for (const Case& c : cases) {
        DateEntry entry;
        double start = 0.0;
        // No row expects 99, so the row with no step shows that zero is really written.
        double days = 99.0;
        toJulianDate(entry, c.start, start);
        toDayInterval(entry, c.interval, days);
        EXPECT_NEAR(days, c.days, 1e-12) << c.what;
        EXPECT_EQ(entry.lastWasJulian, c.julianAfter) << c.what;
    }
}

// A table's start is converted before its interval, so the interval is read
// in the start's style whatever the entry held before.
TEST(StartAndStep, TheIntervalIsReadInTheStyleOfTheStart) {
    DateEntry entry;
    entry.lastWasJulian = true;
    const StartAndStep packed = startAndStep(entry, 950101.0, 1.12);
    EXPECT_EQ(packed.firstJd, 2449718.5);
    EXPECT_NEAR(packed.stepDays, 1.5, 1e-12);  // a day and 12 hours
    // The packed start above has cleared the flag in the shared entry, so this Julian start has to
    // set it again before 1.12 is read.
    const StartAndStep julian = startAndStep(entry, 2449718.5, 1.12);
    EXPECT_EQ(julian.firstJd, 2449718.5);
    EXPECT_NEAR(julian.stepDays, 1.12, 1e-12);  // decimal days
}

}  // namespace
}  // namespace skyledger
