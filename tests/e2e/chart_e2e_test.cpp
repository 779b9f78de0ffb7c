// `skyledger chart` through the program itself: the observer of the
// folder's QK.DFT is the chart's when no option names one, and a chart
// kind's help is printed without writing anything.

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "charts/chart_drawing.h"
#include "e2e/e2e_support.h"
#include "timeangle/calendar.h"

namespace skyledger::e2e {
namespace {

// QK.DFT of an observer at 70 N, 15 E, zone +1.
constexpr const char* kArcticDefaults =
    "START DATE         950621.0\n"
    "LATITUDE           70.0\n"
    "LONGITUDE          15.0\n"
    "INTERVAL           1.0\n"
    "NUMBER OF LINES          5\n"
    "TIME ZONE                1\n";

TEST(ChartProgram, TakesTheObserverOfTheDefaultsFile) {
    WorkDir dir;
    dir.write("QK.DFT", kArcticDefaults);
    const RunResult run = runPiped(dir, "", {"chart", "daylight", "--output", "year.png"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;

    // At 70 N midsummer midnight is day; at 40 N (the built-in place) night.
    cairo_surface_t* png = cairo_image_surface_create_from_png(dir.file("year.png").c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    const PlotFrame frame = daylightFrame({1200, 800});
    const double column = julianDayNumber(1995, 6, 21) - julianDayNumber(1995, 1, 1) + 0.5;
    const int x = static_cast<int>(daylightX(frame, 365, column));
    const int y = static_cast<int>(daylightY(frame, 0.5));
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, cairo_image_surface_get_data(png) + y * cairo_image_surface_get_stride(png) + 4 * x, 4);
    cairo_surface_destroy(png);
    const Rgb& day = kBandColours[static_cast<std::size_t>(SkyBand::day)];
    EXPECT_EQ(pixel & 0xffffff,
              (std::lround(day.red * 255) << 16) | (std::lround(day.green * 255) << 8) | std::lround(day.blue * 255));
}

TEST(ChartProgram, AnUnreadableDefaultsFileGivesTheBuiltInObserverAndStatusOne) {
    WorkDir dir;
    std::filesystem::create_directory(dir.file("QK.DFT"));
    const RunResult run = runPiped(dir, "", {"chart", "daylight", "--output", "year.svg"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Error reading file QK.DFT!!!"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(dir.exists("year.svg"));
}

TEST(ChartProgram, HelpNamesBothChartsAndWritesNothing) {
    WorkDir dir;
    const RunResult run = runPiped(dir, "", {"chart", "altitude", "--help", "--output", "night.png"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("chart daylight"), std::string::npos);
    EXPECT_NE(run.out.find("chart altitude"), std::string::npos);
    EXPECT_FALSE(dir.exists("night.png"));
}

}  // namespace
}  // namespace skyledger::e2e
