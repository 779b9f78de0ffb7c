// The altitude chart read back from its PNG: each object's curve must cross
// the horizon line where the Rise & Set table puts its rise and its set.
// The table finds them from the transit and the semi-diurnal arc; the chart
// samples the altitude through the night, so the two are independent ways
// to the same instant.

#include "charts/altitude.h"

#include <cmath>
#include <optional>

#include "catalog/lookup.h"
#include "charts/chart_fixture.h"
#include "ephem/ephemeris.h"
#include "reports/riseset/compute.h"
#include "support/collecting_sink.h"

namespace skyledger::testing {
namespace {

constexpr ChartSize kSize = {1200, 800};
constexpr double kLatitude = 40.0;
constexpr double kLongitude = -90.0;
constexpr double kZone = -6.0;
constexpr double kNightOf = 2449718.5;  // 1995 January 1

// The instants of the table's computed rises and sets of one object over
// the days around the night.
std::vector<double> tableEvents(const StarTable& stars, std::int16_t id) {
    ReductionContext ctx;
    ctx.precisionLevel = PrecisionLevel::reduced;
    const RiseSetObserver observer = makeRiseSetObserver(id, kLatitude, kLongitude, static_cast<std::int16_t>(kZone));
    RiseSetState state;
    DateEntry dates;
    std::int16_t status = 0;
    startRiseSetRun(ctx, stars, observer, dates, kNightOf - 1.0, state, status);
    EXPECT_EQ(status, 0);
    std::vector<double> events;
    for (int line = 1; line <= 4; ++line) {
        RiseSetDay day;
        computeRiseSetDay(ctx, stars, observer, state, day, status);
        EXPECT_EQ(status, 0);
        if (day.rise.kind == DayEventKind::computed) events.push_back(day.rise.instant);
        if (day.set.kind == DayEventKind::computed) events.push_back(day.set.instant);
    }
    return events;
}

TEST_F(ChartTest, CurvesCrossTheHorizonAtTheTablesRiseAndSet) {
    const Run run = chart({"altitude", "--object", "SIRIUS", "--object", "JUPITER", "--object", "moon", "--lat", "40",
                           "--lon", "-90", "--zone", "-6", "--start", "950101", "--output", "night.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Picture picture(file("night.png"));
    ASSERT_TRUE(picture.ok());

    // Where the chart's time axis lies: its opening and length.
    StarCatalog catalog;
    CollectingSink sink;
    AltitudeRequest request;
    request.date = kNightOf;
    request.latitude = kLatitude;
    request.longitude = kLongitude;
    request.zone = ClockZone::fixed(kZone);
    ReductionContext ctx;
    ctx.precisionLevel = PrecisionLevel::reduced;
    AltitudeNight night;
    ASSERT_TRUE(computeAltitudeNight(ctx, catalog.table, request, night));
    const PlotFrame frame = altitudeFrame(kSize);
    const double horizonRow = altitudeY(frame, 0.0);

    const char* names[] = {"SIRIUS  ", "JUPITER ", "MOON    "};
    int crossings = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        std::int16_t id = kNotFound;
        std::string canonical;
        lookupObject(catalog, sink, names[i], id, canonical);
        ASSERT_NE(id, kNotFound);
        for (const double instant : tableEvents(catalog.table, id)) {
            const double hours = (instant - night.opens) * 24.0;
            if (hours < 0.2 || hours > night.hours - 0.2) continue;
            SCOPED_TRACE(std::string(names[i]) + " at " + std::to_string(hours) + " h");
            ++crossings;
            // The curve's pixels on the horizon's row near the table's time.
            const double expected = altitudeX(frame, night.hours, hours);
            double sum = 0.0;
            int count = 0;
            for (double x = expected - 12.0; x <= expected + 12.0; x += 1.0) {
                if (colourDistance(picture.at(x, horizonRow), kCurveColours[i]) < 0.2) {
                    sum += std::floor(x) + 0.5;
                    ++count;
                }
            }
            ASSERT_GT(count, 0);
            // The Moon's table rise is its upper limb, the curve its centre:
            // a quarter of a degree more of altitude, a minute or two.
            EXPECT_NEAR(sum / count, expected, i == 2 ? 3.0 : 2.0);
        }
    }
    // Sirius rises in the evening and sets before dawn, Jupiter rises
    // before dawn, the Moon sets in the evening.
    EXPECT_GE(crossings, 4);
}

}  // namespace
}  // namespace skyledger::testing

namespace skyledger::testing {
namespace {

// Without a sunset or a sunrise the chart runs from noon to noon, and its
// sky is what the Sun makes of it: day through the midnight sun, night
// around midnight in the polar night.
TEST_F(ChartTest, PolarNightsRunFromNoonToNoon) {
    const struct {
        const char* start;
        double date;
        SkyBand midnight;
    } cases[] = {
        {"950621", 2449889.5, SkyBand::day},
        {"951221", 2450072.5, SkyBand::night},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        const Run run = chart({"altitude", "--object", "SUN", "--lat", "78.2", "--lon", "15.6", "--zone", "1",
                               "--start", c.start, "--output", "polar.png"});
        ASSERT_EQ(run.status, 0) << run.err;
        AltitudeRequest request;
        request.date = c.date;
        request.latitude = 78.2;
        request.longitude = 15.6;
        request.zone = ClockZone::fixed(1.0);
        ReductionContext ctx;
        ctx.precisionLevel = PrecisionLevel::reduced;
        const StarTable stars;
        AltitudeNight night;
        ASSERT_TRUE(computeAltitudeNight(ctx, stars, request, night));
        EXPECT_FALSE(night.sunSets);
        EXPECT_FALSE(night.sunRises);
        EXPECT_NEAR(request.zone.clockJulianDate(night.opens), c.date + 0.5, 1e-9);
        EXPECT_NEAR(night.hours, 24.0, 1e-6);

        const Picture picture(file("polar.png"));
        ASSERT_TRUE(picture.ok());
        const PlotFrame frame = altitudeFrame(kSize);
        const auto sky = [&](double hours) {
            return picture.at(altitudeX(frame, night.hours, hours), altitudeY(frame, 75.0));
        };
        EXPECT_TRUE(isBand(sky(12.0), c.midnight));
        for (const double hours : {0.5, 6.0, 18.0, 23.5}) {
            SCOPED_TRACE(hours);
            // The midnight sun is day all through; and no hour is bare paper.
            if (c.midnight == SkyBand::day) {
                EXPECT_TRUE(isBand(sky(hours), SkyBand::day));
            }
            EXPECT_GT(colourDistance(sky(hours), {1.0, 1.0, 1.0}), 0.02);
        }
    }
}

// The hours along the time axis are the clock's: on the night the clocks go
// forward there is no 2:00, on the night they go back 1:00 comes twice, an
// hour apart, and every tick stands where the clock reads it.
TEST(AltitudeNight, TheClockHoursFollowTheZoneThroughTheNight) {
    const std::optional<ClockZone> chicago = ClockZone::named("America/Chicago");
    ASSERT_TRUE(chicago);
    const struct {
        double date;
        std::vector<int> hours;  // from midnight to 4:00
    } cases[] = {
        {2449808.5, {0, 1, 3, 4}},        // 1995 April 1
        {2450018.5, {0, 1, 1, 2, 3, 4}},  // 1995 October 28
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        AltitudeRequest request;
        request.date = c.date;
        request.latitude = 41.9;
        request.longitude = -87.6;
        request.zone = *chicago;
        ReductionContext ctx;
        ctx.precisionLevel = PrecisionLevel::reduced;
        const StarTable stars;
        AltitudeNight night;
        ASSERT_TRUE(computeAltitudeNight(ctx, stars, request, night));
        std::vector<int> hours;
        for (std::size_t i = 0; i < night.ticks.size(); ++i) {
            const ClockTick& tick = night.ticks[i];
            const double clock = chicago->clockJulianDate(night.opens + tick.hours / 24.0) - 0.5;
            EXPECT_NEAR((clock - std::floor(clock)) * 24.0, tick.clockHour, 1e-6);
            if (i > 0) {
                EXPECT_NEAR(tick.hours - night.ticks[i - 1].hours, 1.0, 1e-6);
            }
            if (tick.clockHour <= 4) hours.push_back(tick.clockHour);
        }
        EXPECT_EQ(hours, c.hours);
    }
}

}  // namespace
}  // namespace skyledger::testing
