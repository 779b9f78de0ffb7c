#pragma once
// The year of daylight and twilight at one place: for every local date, the
// clock hours in which the Sun stands above each of its levels, with the
// sunrise and sunset times. It is a picture of the Sun's daily rise, set and
// twilight table: the numbers are that table's, day by day.

#include <array>
#include <string>
#include <vector>

#include "catalog/star_table.h"
#include "charts/sky_bands.h"
#include "ephem/reduction_context.h"
#include "timeangle/clock_zone.h"

namespace skyledger {

struct DaylightRequest {
    double latitude = 0.0;   // degrees, north positive
    double longitude = 0.0;  // degrees, east positive, within -180..180
    ClockZone zone = ClockZone::fixed(0.0);
    int year = 0;
};

// Part of one local date's column: clock hours from `fromHour` to `toHour`
// (0 to 24) of the date `column` days after January 1.
struct ClockSpan {
    int column = 0;
    double fromHour = 0.0;
    double toHour = 0.0;
};

// A time of the day on one local date.
struct ClockPoint {
    int column = 0;
    double hour = 0.0;
};

struct DaylightYear {
    DaylightRequest request;
    int days = 0;                                  // local dates of the year, the columns
    std::array<int, 12> monthFirstColumn{};        // column of each month's first day
    PerSkyLevel<std::vector<ClockSpan>> sunAbove;  // where the Sun stands above each level
    std::vector<ClockPoint> sunrises;              // computed rises and sets only, by date
    std::vector<ClockPoint> sunsets;
};

// Runs the Sun's daily rise, set and twilight computation over the year
// (with a few days on each side, so that the first and last nights are
// whole) and lays its events out by local date. False when the ephemeris
// does not cover that stretch (its message has gone to ctx.sink).
bool computeDaylightYear(ReductionContext& ctx, const DaylightRequest& request, DaylightYear& year);

}  // namespace skyledger
