// The daylight chart read back from its PNG: at known places and dates the
// pixel at a clock time must show the band of the sky the Sun makes there,
// and polar day and night must be drawn whole, without gaps.

#include "charts/daylight.h"

#include "charts/chart_fixture.h"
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

}  // namespace
}  // namespace skyledger::testing
