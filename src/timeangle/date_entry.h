#pragma once

namespace skyledger {

// The state of date and interval entry: whether the last conversion took its
// entry as a Julian date, and the window of two-digit years. An interval is
// read in the same style as the start date converted just before it. One
// instance lives for the whole run.
struct DateEntry {
    bool lastWasJulian = false;
    // A two-digit year yy is the year of the 100 from this one on that ends
    // in yy (1950 to 2049 for the 1995 almanac); set once from the edition.
    int twoDigitWindowFirstYear = 1950;
};

// Turns a start date or an interval, as typed, into a Julian date or a number
// of days. Three forms, told apart by the magnitude a of the entry:
//   a > 999999          a Julian date, used unchanged (sets lastWasJulian);
//   999 < a <= 999999   yymmdd.hhmmss, the two-digit year read in the
//                       window of `entry` (by default 50..99 = 1950..1999,
//                       00..49 = 2000..2049);
//   a <= 999            ddd.hhmmss, or decimal days after a Julian date.
// A fraction above 0.9 or below 1e-7 is a decimal fraction of a day, any other
// is hhmmss. No field is range-checked.
//
// Negative entries: the arithmetic works on the magnitude and the entry's
// sign is given to the hhmmss part only (never to a date, a day count or a
// decimal fraction). The entry is taken by value, so the caller's stored
// setting never changes because a screen converted it.
void toJulianDate(DateEntry& entry, double value, double& result);

// The tabulation interval in days: its magnitude converted as toJulianDate
// converts it (in the style of the start date before it), with the sign of
// the entry. A negative interval steps back, whatever its form: -1 is one
// day back, -0.01 after a packed start one hour back, -1.12 a day and a half.
void toDayInterval(DateEntry& entry, double value, double& result);

// The first Julian date of a table and its step in days: the start date,
// then the interval read in the style of that start, in this order.
struct StartAndStep {
    double firstJd = 0.0;
    double stepDays = 0.0;
};
StartAndStep startAndStep(DateEntry& entry, double startDate, double interval);

}  // namespace skyledger
