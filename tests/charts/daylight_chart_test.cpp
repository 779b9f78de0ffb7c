// The daylight chart read back from its PNG: at known places and dates the
// pixel at a clock time must show the band of the sky the Sun makes there,
// and polar day and night must be drawn whole, without gaps.

#include "charts/daylight.h"

#include <algorithm>
#include <optional>

#include "charts/chart_fixture.h"
#include "reports/riseset/compute.h"
#include "timeangle/calendar.h"

namespace skyledger::testing {
namespace {

constexpr ChartSize kSize = {1200, 800};

class DaylightChartTest : public ChartTest {
protected:
    void draw(const std::string& latitude, const std::string& longitude, const std::string& zone, int year = 1995) {
        year_ = year;
        const Run run = chart({"daylight", "--lat", latitude, "--lon", longitude, "--zone", zone, "--year",
                               std::to_string(year), "--output", "year.png", "--size", "1200x800"});
        ASSERT_EQ(run.status, 0) << run.err;
        picture_ = std::make_unique<Picture>(file("year.png"));
        ASSERT_TRUE(picture_->ok());
        ASSERT_EQ(picture_->width(), kSize.width);
        ASSERT_EQ(picture_->height(), kSize.height);
    }
    // The pixel in the middle of a date's column at a clock hour.
    Rgb at(int month, int day, double hour) const {
        const PlotFrame frame = daylightFrame(kSize);
        const double first = julianDayNumber(year_, 1, 1);
        const int days = static_cast<int>(julianDayNumber(year_ + 1, 1, 1) - first);
        const double column = julianDayNumber(year_, month, day) - first + 0.5;
        return picture_->at(daylightX(frame, days, column), daylightY(frame, hour));
    }
    std::unique_ptr<Picture> picture_;
    int year_ = 1995;
};

TEST_F(DaylightChartTest, BandsAtKnownPlacesAndTimes) {
    const struct {
        const char* latitude;
        const char* longitude;
        const char* zone;
        int year;
        int month, day;
        double hour;
        std::vector<SkyBand> allowed;
    } cases[] = {
        // Chicago's latitude in June: noon is day, 1 a.m. is night.
        {"40", "-90", "-6", 1995, 6, 21, 12.0, {SkyBand::day}},
        {"40", "-90", "-6", 1995, 6, 21, 1.0, {SkyBand::night}},
        // In January the Sun rises at 7:22 and sets at 16:45 there.
        {"40", "-90", "-6", 1995, 1, 1, 7.0, {SkyBand::civil}},
        {"40", "-90", "-6", 1995, 1, 1, 17.0, {SkyBand::civil}},
        // A zone ahead of the place's meridian moves the day later on the clock.
        {"40", "-90", "-4", 1995, 1, 1, 9.1, {SkyBand::civil}},
        // Other editions: in 2027 as in every year, and the last day of the
        // leap year 2024 is its own column.
        {"40", "-90", "-6", 2027, 1, 1, 7.0, {SkyBand::civil}},
        {"40", "-90", "-6", 2024, 12, 31, 17.0, {SkyBand::civil}},
        {"40", "-90", "-6", 2024, 12, 31, 12.0, {SkyBand::day}},
        // 70 N in December: the Sun stays below the horizon at noon.
        {"70", "15", "1", 1995, 12, 21, 12.0, {SkyBand::civil, SkyBand::nautical}},
        {"70", "15", "1", 1995, 12, 21, 0.5, {SkyBand::night}},
        // The southern winter: 60 S in June, midnight is night, noon is day.
        {"-60", "-70", "-4", 1995, 6, 21, 0.5, {SkyBand::night}},
        {"-60", "-70", "-4", 1995, 6, 21, 12.5, {SkyBand::day}},
        // A zone of the database: Chicago's clocks go forward an hour on
        // April 2 and back on October 29, and the day moves with them. The
        // Sun sets at 18:16 CST on April 1 and 19:18 CDT on April 3, rises
        // at 5:34 and 6:30; it sets at 17:52 CDT on October 27 and 16:48
        // CST on October 30 (the twilight table of the same zone). The days
        // of the changes themselves hold the steep stroke of the lines.
        {"41.9", "-87.6", "America/Chicago", 1995, 4, 1, 19.0, {SkyBand::nautical}},
        {"41.9", "-87.6", "America/Chicago", 1995, 4, 3, 19.0, {SkyBand::day}},
        {"41.9", "-87.6", "America/Chicago", 1995, 4, 1, 6.25, {SkyBand::day}},
        {"41.9", "-87.6", "America/Chicago", 1995, 4, 3, 6.25, {SkyBand::civil}},
        {"41.9", "-87.6", "America/Chicago", 1995, 10, 27, 17.5, {SkyBand::day}},
        {"41.9", "-87.6", "America/Chicago", 1995, 10, 30, 17.5, {SkyBand::nautical}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.latitude) + " " + std::to_string(c.month) + "/" + std::to_string(c.day) + " " +
                     std::to_string(c.hour));
        draw(c.latitude, c.longitude, c.zone, c.year);
        const Rgb pixel = at(c.month, c.day, c.hour);
        bool found = false;
        for (const SkyBand band : c.allowed) found = found || isBand(pixel, band);
        EXPECT_TRUE(found) << pixel.red << " " << pixel.green << " " << pixel.blue;
    }
}

// Every row of a column, from 0h to 24h, in the plot.
std::vector<double> hoursOfColumn() {
    const PlotFrame frame = daylightFrame(kSize);
    std::vector<double> hours;
    for (double y = frame.top + 1.5; y < frame.top + frame.height - 1.5; y += 1.0) {
        hours.push_back(24.0 * (1.0 - (y - frame.top) / frame.height));
    }
    return hours;
}

TEST_F(DaylightChartTest, PolarDayAndNightAreDrawnWhole) {
    // The midnight sun at 70 N: the midsummer column is day from bottom to top.
    draw("70", "15", "1");
    for (const double hour : hoursOfColumn()) {
        SCOPED_TRACE(hour);
        EXPECT_TRUE(isBand(at(6, 21, hour), SkyBand::day));
        // Around New Year there is no day at all, and no gap of bare paper
        // either: only twilight and night (and the blend of two of them).
        const Rgb january = at(1, 1, hour);
        EXPECT_FALSE(isBand(january, SkyBand::day));
        EXPECT_GT(colourDistance(january, {1.0, 1.0, 1.0}), 0.2);
    }
    // At the pole every column is one band from bottom to top, never a gap:
    // day in June, night in December, nautical twilight at the end of
    // February (the Sun 6 to 12 degrees down all day).
    draw("90", "0", "0");
    for (const double hour : hoursOfColumn()) {
        SCOPED_TRACE(hour);
        EXPECT_TRUE(isBand(at(6, 21, hour), SkyBand::day));
        EXPECT_TRUE(isBand(at(12, 21, hour), SkyBand::night));
        EXPECT_TRUE(isBand(at(2, 28, hour), SkyBand::nautical));
    }
}

// The local dates of the year's table days and their rise and set hours on
// the clock of each day, as the Rise & Set table shows them.
struct TableHours {
    std::vector<ClockPoint> rises;
    std::vector<ClockPoint> sets;
};

TableHours tableHours(const DaylightRequest& request) {
    ReductionContext ctx;
    ctx.precisionLevel = PrecisionLevel::reduced;
    const StarTable noStars{};
    const RiseSetObserver observer = makeRiseSetObserver(kBodySun, request.latitude, request.longitude, request.zone);
    const double firstDate = julianDayNumber(request.year, 1, 1);
    RiseSetState state;
    DateEntry dates;
    std::int16_t status = kRiseSetOk;
    startRiseSetRun(ctx, noStars, observer, dates, firstDate, state, status);
    EXPECT_EQ(status, kRiseSetOk);
    TableHours hours;
    for (int line = 0; line < 365; ++line) {
        RiseSetDay day;
        computeRiseSetDay(ctx, noStars, observer, state, day, status);
        EXPECT_EQ(status, kRiseSetOk);
        const int column = static_cast<int>(day.localMidnight + day.zoneOffset / 24.0 - firstDate + 0.5);
        const auto put = [&](const DayEvent& event, std::vector<ClockPoint>& points) {
            const double hour = (event.instant - day.localMidnight) * 24.0;
            if (event.kind == DayEventKind::computed && hour >= 0.0 && hour < 24.0) points.push_back({column, hour});
        };
        put(day.rise, hours.rises);
        put(day.set, hours.sets);
    }
    return hours;
}

// Each date of the chart is drawn in the hours of its noon, as the table
// shows each day: the chart's sunrise and sunset of every date are the
// table's, through the changes of Chicago's clocks, and through a change
// late on a day, after its noon and before its sunset, where the hours in
// force at the moment of the sunset would put that day's sunset an hour late.
TEST(DaylightYear, EachDateIsShownInTheHoursOfItsNoonAsTheTableShowsIt) {
    const double lateChange = 2449809.5;  // 1995 April 2, 0h UT: April 1, 18:00 at UT-6
    const ClockZone late("UT-6, then UT-5", [=](double ut) { return ut < lateChange ? -6.0 : -5.0; });
    const std::optional<ClockZone> chicago = ClockZone::named("America/Chicago");
    ASSERT_TRUE(chicago);
    for (const ClockZone& zone : {*chicago, late}) {
        SCOPED_TRACE(zone.name());
        DaylightRequest request;
        request.latitude = 40.0;
        request.longitude = -90.0;
        request.zone = zone;
        request.year = 1995;
        ReductionContext ctx;
        ctx.precisionLevel = PrecisionLevel::reduced;
        DaylightYear year;
        ASSERT_TRUE(computeDaylightYear(ctx, request, year));
        const TableHours table = tableHours(request);
        const auto same = [](const std::vector<ClockPoint>& chart, const std::vector<ClockPoint>& rows) {
            ASSERT_GE(rows.size(), 360u);
            for (const ClockPoint& row : rows) {
                const auto point = std::find_if(chart.begin(), chart.end(),
                                                [&](const ClockPoint& p) { return p.column == row.column; });
                ASSERT_NE(point, chart.end()) << row.column;
                EXPECT_NEAR(point->hour, row.hour, 1e-6) << "day " << row.column;
            }
        };
        same(year.sunrises, table.rises);
        same(year.sunsets, table.sets);
    }
    // April 1 (day 90) sets at 18:25 by the hours of its noon, the next day
    // an hour and a minute later: the jump is in the sunset line, between
    // the day of the change and the next.
    DaylightRequest request;
    request.latitude = 40.0;
    request.longitude = -90.0;
    request.zone = late;
    request.year = 1995;
    const TableHours table = tableHours(request);
    ASSERT_GT(table.sets.size(), 92u);
    EXPECT_EQ(table.sets[90].column, 90);
    EXPECT_NEAR(table.sets[90].hour, 18.4, 0.05);
    EXPECT_NEAR(table.sets[91].hour - table.sets[90].hour, 1.0 + 1.0 / 60.0, 0.01);
}

}  // namespace
}  // namespace skyledger::testing
