/*
 * Turns a computed daylight year or altitude night into cairo drawing calls. Both charts go in the
 * same order: paper and titles, then sky bands and curves inside a clip on the plot, then, with
 * the clip lifted, the outline, axis marks and legend. Positions come from the plot's frame
 * through the X and Y mappings, which hold no state, so bands, curves and marks line up as long as
 * they use the same frame. The shared state is the cairo context: colour, font, line width and
 * path outlast a helper's return, so a step must set what it depends on before it strokes or
 * fills.
 */
#include "charts/chart_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "timeangle/calendar.h"

namespace skyledger {

namespace {

// The text face, from Debian's fonts-dejavu-core through fontconfig.
constexpr const char* kFontFamily = "DejaVu Sans";

// Every length is a multiple of the chart's unit: one pixel (or point) of a
// chart 1200 wide and 800 high.
constexpr double kDesignWidth = 1200.0;
constexpr double kDesignHeight = 800.0;

constexpr Rgb kPaper = {1.0, 1.0, 1.0};
constexpr Rgb kInk = {0.13, 0.13, 0.16};
constexpr Rgb kSubtleInk = {0.38, 0.38, 0.42};
constexpr Rgb kSunLine = {0.91, 0.45, 0.10};
constexpr Rgb kHorizonLine = {1.0, 1.0, 1.0};
constexpr Rgb kHalo = {0.06, 0.1, 0.2};

// Indexed by month minus one; the daylight chart's axis takes the first three letters.
constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
// In the order of kBandColours, night first. The legends pass data() on as a C string, which works
// because each view covers a whole literal, with the terminating zero right after it.
constexpr std::array<std::string_view, kSkyBandCount> kBandNames = {"Night", "Astronomical twilight",
                                                                    "Nautical twilight", "Civil twilight", "Day"};

// A daylight chart's clock times more than this far apart on consecutive
// days are not joined by the sunrise or sunset line (a wrap past midnight,
// or a change of the zone's hours is drawn as a step).
constexpr double kLargestJoinedStep = 1.5;

// The smaller ratio wins, so that text and margins shrink with the tighter side: 600 by 800 gives
// min(0.5, 1.0) = 0.5, and 2400 by 800 gives 1.0.
double unitOf(ChartSize size) { return std::min(size.width / kDesignWidth, size.height / kDesignHeight); }

void setColour(cairo_t* cr, const Rgb& c) { cairo_set_source_rgb(cr, c.red, c.green, c.blue); }

enum class Align { left, centre, right };

// One line of text with its baseline at y.
void text(cairo_t* cr, const std::string& s, double x, double y, double fontSize, Align align, const Rgb& colour,
          bool bold = false) {
    cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, fontSize);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, s.c_str(), &extents);
    // Alignment goes by the advance, not by the inked width: a centred text with an advance of 80
    // at x = 600 starts at 560.
    const double shift = align == Align::left     ? 0.0
                         : align == Align::centre ? extents.x_advance / 2.0
                                                  : extents.x_advance;
    setColour(cr, colour);
    cairo_move_to(cr, x - shift, y);
    cairo_show_text(cr, s.c_str());
}

// Selects the face and size just as text() does, so that the measured width is the drawn one. The
// font stays selected in the context.
double textWidth(cairo_t* cr, const std::string& s, double fontSize, bool bold = false) {
    cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, fontSize);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, s.c_str(), &extents);
    return extents.x_advance;
}

void fillRectangle(cairo_t* cr, double x, double y, double w, double h, const Rgb& colour) {
    setColour(cr, colour);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgb& colour) {
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

// A number of at least two digits, with a leading zero.
std::string twoDigits(long value) {
    std::string text = std::to_string(value);
    if (text.size() < 2) text.insert(0, 1, '0');
    return text;
}

// "40°00′ N", "90°00′ W": degrees and whole minutes of arc.
std::string angleText(double degrees, char positive, char negative) {
    // Rounds to whole minutes before splitting, so that a carry reaches the degrees: 39.9999
    // becomes 2400 minutes and reads 40°00′, not 39°60′.
    const long minutes = std::lround(std::fabs(degrees) * 60.0);
    std::string text = std::to_string(minutes / 60);
    text += "°";
    text += twoDigits(minutes % 60);
    text += "′";
    // An angle that rounds to zero gets no letter, since neither side of the equator or meridian
    // would be right.
    if (minutes != 0) {
        text += ' ';
        text += degrees < 0.0 ? negative : positive;
    }
    return text;
}

std::string placeText(double latitude, double longitude) {
    std::string text = angleText(latitude, 'N', 'S');
    text += ", ";
    text += angleText(longitude, 'E', 'W');
    return text;
}

// "07:30" of clock hours.
std::string clockText(double hours) {
    constexpr long kMinutesPerDay = 24 * 60;
    // The remainder is taken twice because % keeps the sign of a negative value: -0.5 hours is -30
    // minutes, then 1410, "23:30". Times that round up to 24 hours wrap as well: 23.995 gives 1440
    // minutes, then 0, "00:00".
    const long minutes = (std::lround(hours * 60.0) % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay;
    std::string text = twoDigits(minutes / 60);
    text += ':';
    text += twoDigits(minutes % 60);
    return text;
}

// "1995 January 1" of the Julian date of a day's 0h.
std::string dateText(double jd) {
    const CalendarDay shown = calendarDay(jd);
    return std::to_string(shown.year) + " " + std::string(kMonthNames[static_cast<std::size_t>(shown.month - 1)]) +
           " " + std::to_string(shown.day);
}

// The legend: a swatch per band (night to day) and any further entries
// drawn by `extra`, in one row from x at baseline y.
struct LegendRow {
    cairo_t* cr;
    double unit;
    // The left edge of the next entry; label_ moves it on, so entries appear in the order of the
    // calls.
    double x;
    double y;

    void swatch(const Rgb& colour, const std::string& label) {
        const double size = 14.0 * unit;
        // The square reaches from 12 units above the baseline to 2 below it, which centres it
        // roughly on the letters. The outline that follows keeps a pale shade distinct from the
        // white paper.
        fillRectangle(cr, x, y - size + 2.0 * unit, size, size, colour);
        setColour(cr, kSubtleInk);
        cairo_set_line_width(cr, 0.75 * unit);
        cairo_rectangle(cr, x, y - size + 2.0 * unit, size, size);
        cairo_stroke(cr);
        label_(label, size);
    }
    void stroke(const Rgb& colour, const std::string& label) {
        const double length = 24.0 * unit;
        line(cr, x, y - 5.0 * unit, x + length, y - 5.0 * unit, 2.5 * unit, colour);
        label_(label, length);
    }

private:
    void label_(const std::string& label, double mark) {
        const double font = 13.0 * unit;
        text(cr, label, x + mark + 6.0 * unit, y, font, Align::left, kInk);
        // Moves past the mark, the gap, the label and the space between entries: at unit 1 a
        // swatch with a label 60 wide takes 14 + 6 + 60 + 22 = 102. This must follow the drawing
        // of the label, which still needs the old x.
        x += mark + 6.0 * unit + textWidth(cr, label, font) + 22.0 * unit;
    }
};

// Fills the sky's bands: the night everywhere, then each level's spans in
// the colour of the band above it, lowest first, each level as one path so
// that touching pieces join without a seam.
template <typename Span, typename Rectangle>
void paintSky(cairo_t* cr, const PlotFrame& frame, const PerSkyLevel<std::vector<Span>>& sunAbove,
              Rectangle rectangleOf) {
    fillRectangle(cr, frame.left, frame.top, frame.width, frame.height,
                  kBandColours[static_cast<std::size_t>(SkyBand::night)]);
    // A moment with the Sun above several levels is painted once for each, and the highest level,
    // painted last, is what shows. The callback may only add rectangles to the path; filling there
    // would use the previous level's colour.
    for (std::size_t level = 0; level < kSkyLevelCount; ++level) {
        for (const Span& span : sunAbove[level]) rectangleOf(span);
        setColour(cr, kBandColours[static_cast<std::size_t>(bandAbove(static_cast<SkyLevel>(level)))]);
        cairo_fill(cr);
    }
}

void frameOutline(cairo_t* cr, const PlotFrame& frame, double unit) {
    setColour(cr, kInk);
    cairo_set_line_width(cr, 1.0 * unit);
    // The stroke is centred on the plot's edge, so half of its width lies outside; under the clip
    // that half would be cut off.
    cairo_rectangle(cr, frame.left, frame.top, frame.width, frame.height);
    cairo_stroke(cr);
}

// The margins scale with the unit and the plot takes the rest. At 1200 by 800 that is left 78, top
// 84, width 1094 and height 612; at 2400 by 800 only the width changes, to 2294.
PlotFrame plotFrame(ChartSize size) {
    const double u = unitOf(size);
    PlotFrame frame;
    frame.left = 78.0 * u;
    frame.top = 84.0 * u;
    frame.width = size.width - frame.left - 28.0 * u;
    frame.height = size.height - frame.top - 104.0 * u;
    return frame;
}

// A sunrise or sunset line: consecutive days joined, breaks kept.
void sunLine(cairo_t* cr, const PlotFrame& frame, int days, const std::vector<ClockPoint>& points, double unit) {
    setColour(cr, kSunLine);
    cairo_set_line_width(cr, 2.0 * unit);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The round caps are also what makes a lone day visible: a segment of no length paints nothing
    // with butt caps.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const ClockPoint& p = points[i];
        // Half a column in, so that the point sits in the middle of its day's band.
        const double x = daylightX(frame, days, p.column + 0.5);
        const double y = daylightY(frame, p.hour);
        // Both the day and the hour must follow on. A one-hour change of the clock stays joined
        // (1.0 < 1.5), while a sunset moving from 23.9 to 0.1 differs by 23.8 and starts a new
        // piece.
        const bool joined = i > 0 && p.column == points[i - 1].column + 1 &&
                            std::fabs(p.hour - points[i - 1].hour) < kLargestJoinedStep;
        if (joined) {
            cairo_line_to(cr, x, y);
        } else {
            cairo_move_to(cr, x, y);
            // A day on its own still shows as a dot.
            cairo_line_to(cr, x, y);
        }
    }
    cairo_stroke(cr);
}

}  // namespace

PlotFrame daylightFrame(ChartSize size) { return plotFrame(size); }

// Column 0 is the left edge and column `days` the right one; `days` must not be zero. The product
// with the double comes first, so no whole-number division takes place.
double daylightX(const PlotFrame& frame, int days, double column) { return frame.left + frame.width * column / days; }

// Cairo's y grows downwards, hence the 1 - hour / 24: in a frame with top 84 and height 612, 0h is
// at 696, 12h at 390 and 24h at 84.
double daylightY(const PlotFrame& frame, double hour) { return frame.top + frame.height * (1.0 - hour / 24.0); }

void drawDaylightChart(cairo_t* cr, ChartSize size, const DaylightYear& year) {
    const double u = unitOf(size);
    const PlotFrame frame = daylightFrame(size);
    const DaylightRequest& request = year.request;
    fillRectangle(cr, 0, 0, size.width, size.height, kPaper);

    text(cr,
         "Daylight and twilight " + std::to_string(request.year) + " at " +
             placeText(request.latitude, request.longitude),
         size.width / 2.0, 36.0 * u, 22.0 * u, Align::centre, kInk, true);
    text(cr, "Clock time " + request.zone.name() + ", from the Sun's daily rise, set and twilight times",
         size.width / 2.0, 60.0 * u, 13.0 * u, Align::centre, kSubtleInk);

    // The save is paired with the restore after the sun lines, which lifts the clip and also
    // undoes their round caps and joins before the axis marks are drawn.
    cairo_save(cr);
    cairo_rectangle(cr, frame.left, frame.top, frame.width, frame.height);
    cairo_clip(cr);
    paintSky(cr, frame, year.sunAbove, [&](const ClockSpan& span) {
        const double x0 = daylightX(frame, year.days, span.column);
        // Computed as the next day's left edge, so neighbouring days share the very same
        // coordinate and leave no gap.
        const double x1 = daylightX(frame, year.days, span.column + 1);
        // The later hour is the upper edge: a span from 6h to 18h runs from y = 237 down to 543 in
        // the frame of a 1200 by 800 chart.
        const double y0 = daylightY(frame, span.toHour);
        const double y1 = daylightY(frame, span.fromHour);
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    });
    sunLine(cr, frame, year.days, year.sunrises, u);
    sunLine(cr, frame, year.days, year.sunsets, u);
    cairo_restore(cr);
    frameOutline(cr, frame, u);

    // Clock hours up the side.
    const double right = frame.left + frame.width;
    for (int hour = 0; hour <= 24; ++hour) {
        const double y = daylightY(frame, hour);
        const bool labelled = hour % 3 == 0;
        line(cr, frame.left - (labelled ? 7.0 : 4.0) * u, y, frame.left, y, 1.0 * u, kInk);
        line(cr, right, y, right + (labelled ? 7.0 : 4.0) * u, y, 1.0 * u, kInk);
        if (labelled)
            text(cr, clockText(hour == 24 ? 0.0 : hour), frame.left - 10.0 * u, y + 4.5 * u, 12.0 * u, Align::right,
                 kInk);
    }
    // Months across.
    const double bottom = frame.top + frame.height;
    for (std::size_t month = 0; month < 12; ++month) {
        const int first = year.monthFirstColumn[month];
        // December has no following month, so it ends with the year's last column. The name is
        // centred between the two: January, from 0 to 31, gets 15.5.
        const int next = month + 1 < 12 ? year.monthFirstColumn[month + 1] : year.days;
        const double x = daylightX(frame, year.days, first);
        line(cr, x, bottom, x, bottom + 8.0 * u, 1.0 * u, kInk);
        text(cr, std::string(kMonthNames[month].substr(0, 3)), daylightX(frame, year.days, (first + next) / 2.0),
             bottom + 22.0 * u, 13.0 * u, Align::centre, kInk);
    }
    // The loop marks only the starts of months; this closes December.
    line(cr, right, bottom, right, bottom + 8.0 * u, 1.0 * u, kInk);

    LegendRow legend{cr, u, frame.left, size.height - 30.0 * u};
    // The test comes before the decrement, so the body sees the last index down to 0 and the
    // unsigned counter never serves as an index after wrapping. The row therefore starts with day.
    for (std::size_t band = kSkyBandCount; band-- > 0;) legend.swatch(kBandColours[band], kBandNames[band].data());
    legend.stroke(kSunLine, "Sunrise and sunset");
}

PlotFrame altitudeFrame(ChartSize size) { return plotFrame(size); }

double altitudeX(const PlotFrame& frame, double chartHours, double hours) {
    return frame.left + frame.width * hours / chartHours;
}

// The highest altitude is the top edge and the lowest the bottom, 110 degrees in all, so 35° falls
// halfway. Lower altitudes give a y beneath the plot, where the clip hides them.
double altitudeY(const PlotFrame& frame, double altitude) {
    return frame.top +
           frame.height * (kHighestShownAltitude - altitude) / (kHighestShownAltitude - kLowestShownAltitude);
}

void drawAltitudeChart(cairo_t* cr, ChartSize size, const AltitudeNight& night) {
    const double u = unitOf(size);
    const PlotFrame frame = altitudeFrame(size);
    const AltitudeRequest& request = night.request;
    fillRectangle(cr, 0, 0, size.width, size.height, kPaper);

    text(cr, "The night of " + dateText(request.date) + " at " + placeText(request.latitude, request.longitude),
         size.width / 2.0, 36.0 * u, 22.0 * u, Align::centre, kInk, true);
    // The clock reading of a time of the night, through any change of the
    // zone's hours in it.
    const auto clockHour = [&](double hours) {
        // A Julian date turns over at noon; taking off half a day puts midnight at a whole number.
        // A clock date ending in .25 becomes .75 and reads 18h.
        const double clock = request.zone.clockJulianDate(night.opens + hours / 24.0) - 0.5;
        return (clock - std::floor(clock)) * 24.0;
    };
    std::string ends;
    // With only one of the two events in the night, the other is put into words, as in "sunset
    // 23:40, no sunrise by the next noon".
    if (night.sunSets || night.sunRises) {
        ends = night.sunSets ? "sunset " + clockText(clockHour(night.sunset)) : "the Sun does not set";
        ends += night.sunRises ? ", sunrise " + clockText(clockHour(night.sunrise)) : ", no sunrise by the next noon";
    } else {
        // Neither end: the midnight sun or the polar night, as the Sun's
        // altitude shows.
        const auto& up = night.sunAbove[static_cast<std::size_t>(SkyLevel::horizon)];
        ends = up.empty() ? "the Sun stays below the horizon" : "the Sun stays above the horizon";
    }
    text(cr, "Observed altitude against clock time " + request.zone.name() + "; " + ends, size.width / 2.0, 60.0 * u,
         13.0 * u, Align::centre, kSubtleInk);

    const auto x = [&](double hours) { return altitudeX(frame, night.hours, hours); };
    const auto y = [&](double altitude) { return altitudeY(frame, altitude); };

    cairo_save(cr);
    cairo_rectangle(cr, frame.left, frame.top, frame.width, frame.height);
    cairo_clip(cr);
    paintSky(cr, frame, night.sunAbove, [&](const HourSpan& span) {
        // Full height, because the sky's band depends on the time alone and not on the altitude
        // axis.
        cairo_rectangle(cr, x(span.from), frame.top, x(span.to) - x(span.from), frame.height);
    });
    // Only 30° and 60° get a faint line, translucent so that the bands show through. The horizon
    // has its own stronger line below, and 90° is the plot's edge.
    for (int altitude = 30; altitude < 90; altitude += 30) {
        cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.25);
        cairo_set_line_width(cr, 1.0 * u);
        cairo_move_to(cr, frame.left, y(altitude));
        cairo_line_to(cr, frame.left + frame.width, y(altitude));
        cairo_stroke(cr);
    }
    line(cr, frame.left, y(0.0), frame.left + frame.width, y(0.0), 1.5 * u, kHorizonLine);

    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (std::size_t i = 0; i < night.curves.size(); ++i) {
        const AltitudeCurve& curve = night.curves[i];
        // The remainder keeps the index inside the palette: a seventh curve takes the first colour
        // again. The names and the legend use the same rule and so match their curves.
        setColour(cr, kCurveColours[i % kCurveColours.size()]);
        cairo_set_line_width(cr, 2.5 * u);
        for (std::size_t k = 0; k < curve.points.size(); ++k) {
            const AltitudePoint& p = curve.points[k];
            if (k == 0) cairo_move_to(cr, x(p.hours), y(p.altitude));
            else cairo_line_to(cr, x(p.hours), y(p.altitude));
        }
        cairo_stroke(cr);
    }
    // Each curve's name at its highest point in the chart, kept inside the
    // plot and clear of the names placed before it.
    std::vector<std::array<double, 4>> placed;  // left, top, right, bottom
    const double font = 14.0 * u;
    for (std::size_t i = 0; i < night.curves.size(); ++i) {
        const AltitudeCurve& curve = night.curves[i];
        const auto highest =
            std::max_element(curve.points.begin(), curve.points.end(),
                             [](const AltitudePoint& a, const AltitudePoint& b) { return a.altitude < b.altitude; });
        // The test for the end must come first, since a curve without points has no highest one to
        // read. A curve that stays below the chart gets no name here but keeps its legend entry.
        if (highest == curve.points.end() || highest->altitude < kLowestShownAltitude) continue;
        const double width = textWidth(cr, curve.name, font, true);
        double left = std::clamp(x(highest->hours) - width / 2.0, frame.left + 4.0 * u,
                                 frame.left + frame.width - width - 4.0 * u);
        // A peak near the zenith would push its name out at the top: at 90° the y is 84, and the
        // baseline becomes max(76, 84 + 14 + 2) = 100 at unit 1.
        double baseline = std::max(y(highest->altitude) - 8.0 * u, frame.top + font + 2.0 * u);
        // Scans again after a move, because the new place may meet a box already passed. It ends,
        // as a name only moves down and, once below a box, never meets that one again.
        for (bool moved = true; moved;) {
            moved = false;
            for (const auto& box : placed) {
                const bool overlaps =
                    left < box[2] && left + width > box[0] && baseline - font < box[3] && baseline > box[1];
                if (overlaps) {
                    baseline = box[3] + font + 2.0 * u;
                    moved = true;
                }
            }
        }
        // The 3 units under the baseline leave room for descenders. With a first name at baseline
        // 100 the box ends at 103, and a name that overlaps it goes to 103 + 14 + 2 = 119.
        placed.push_back({left, baseline - font, left + width, baseline + 3.0 * u});
        cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, font);
        cairo_move_to(cr, left, baseline);
        // The name is taken as a path rather than shown directly, so that it can be both outlined
        // and filled.
        cairo_text_path(cr, curve.name.c_str());
        setColour(cr, kHalo);
        cairo_set_line_width(cr, 3.0 * u);
        // Keeps the path for the fill, which then covers the inner half of the halo and leaves 1.5
        // units around the letters.
        cairo_stroke_preserve(cr);
        setColour(cr, kCurveColours[i % kCurveColours.size()]);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    frameOutline(cr, frame, u);

    // Altitudes up the side.
    const double right = frame.left + frame.width;
    for (int altitude = static_cast<int>(kLowestShownAltitude); altitude <= kHighestShownAltitude; altitude += 10) {
        line(cr, frame.left - 6.0 * u, y(altitude), frame.left, y(altitude), 1.0 * u, kInk);
        line(cr, right, y(altitude), right + 6.0 * u, y(altitude), 1.0 * u, kInk);
        text(cr, std::to_string(altitude) + "°", frame.left - 10.0 * u, y(altitude) + 4.5 * u, 12.0 * u, Align::right,
             kInk);
    }
    // Clock hours across; on a long night every other hour is named.
    const double bottom = frame.top + frame.height;
    const int every = night.ticks.size() > 16 ? 2 : 1;
    for (const ClockTick& tick : night.ticks) {
        line(cr, x(tick.hours), bottom, x(tick.hours), bottom + 7.0 * u, 1.0 * u, kInk);
        // Tests the clock hour and not the tick's position, so the named hours are the even ones
        // whenever the chart opens. Unnamed ticks keep their mark.
        if (tick.clockHour % every == 0) {
            text(cr, clockText(tick.clockHour), x(tick.hours), bottom + 22.0 * u, 12.0 * u, Align::centre, kInk);
        }
    }

    // Two rows, as the bands and the curves each need one; both baselines lie within the 104 units
    // kept free below the plot.
    LegendRow bands{cr, u, frame.left, size.height - 50.0 * u};
    for (std::size_t band = kSkyBandCount; band-- > 0;) bands.swatch(kBandColours[band], kBandNames[band].data());
    LegendRow curves{cr, u, frame.left, size.height - 24.0 * u};
    for (std::size_t i = 0; i < night.curves.size(); ++i) {
        curves.stroke(kCurveColours[i % kCurveColours.size()], night.curves[i].name);
    }
}

}  // namespace skyledger
