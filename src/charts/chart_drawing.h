#pragma once
// Drawing of the two charts with cairo, on any cairo surface (a PNG image,
// an SVG or a PDF page). Lengths are in the surface's units: pixels for an
// image, points for SVG and PDF.

#include <cairo.h>

#include <array>

#include "charts/altitude.h"
#include "charts/daylight.h"

namespace skyledger {

struct ChartSize {
    int width = 0;
    int height = 0;
};

// The rectangle of a chart's plot, inside its title, axes and legend.
struct PlotFrame {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
};

struct Rgb {
    double red = 0.0;  // 0 to 1
    double green = 0.0;
    double blue = 0.0;
};

// The shades of the sky's bands, night to day, in both charts.
inline constexpr std::array<Rgb, kSkyBandCount> kBandColours = {{
    {0x10 / 255.0, 0x1a / 255.0, 0x33 / 255.0},  // night
    {0x27 / 255.0, 0x3e / 255.0, 0x66 / 255.0},  // astronomical twilight
    {0x42 / 255.0, 0x68 / 255.0, 0x9c / 255.0},  // nautical twilight
    {0x86 / 255.0, 0xae / 255.0, 0xd8 / 255.0},  // civil twilight
    {0xf7 / 255.0, 0xe3 / 255.0, 0x9c / 255.0},  // day
}};
// The curves of the altitude chart, by the order of the objects.
inline constexpr std::array<Rgb, 6> kCurveColours = {{
    {1.0, 0.32, 0.32},
    {0.25, 0.88, 0.82},
    {1.0, 0.84, 0.25},
    {1.0, 0.5, 1.0},
    {0.56, 0.93, 0.25},
    {1.0, 0.63, 0.25},
}};
inline constexpr std::size_t kMostAltitudeObjects = kCurveColours.size();

// Altitudes the altitude chart shows, degrees.
inline constexpr double kLowestShownAltitude = -20.0;
inline constexpr double kHighestShownAltitude = 90.0;

// The daylight chart: days across, clock time up the side (0h at the
// bottom, noon in the middle).
PlotFrame daylightFrame(ChartSize size);
// x of a place in the year (columns, 0 = the start of January 1), y of a
// clock hour.
double daylightX(const PlotFrame& frame, int days, double column);
double daylightY(const PlotFrame& frame, double hour);
void drawDaylightChart(cairo_t* cr, ChartSize size, const DaylightYear& year);

// The altitude chart: time across (hours since the chart opens), altitude
// up the side.
PlotFrame altitudeFrame(ChartSize size);
double altitudeX(const PlotFrame& frame, double chartHours, double hours);
double altitudeY(const PlotFrame& frame, double altitude);
void drawAltitudeChart(cairo_t* cr, ChartSize size, const AltitudeNight& night);

}  // namespace skyledger
