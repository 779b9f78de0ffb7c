#pragma once
// Chart files: the kind chosen by the file name, drawn by cairo straight
// into a new file beside the one named, which replaces it only when it is
// whole, so an existing file is never left half-written.

#include <cairo.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "charts/chart_drawing.h"

namespace skyledger {

enum class ChartFormat { png, svg, pdf };

// By the name's ending, in any case: ".png", ".svg" or ".pdf".
std::optional<ChartFormat> chartFormatOf(std::string_view fileName);

// Sizes a chart may have, in pixels (PNG) or points (SVG, PDF).
inline constexpr ChartSize kDefaultChartSize = {1200, 800};
inline constexpr int kSmallestChartSide = 320;
inline constexpr int kLargestChartSide = 8000;

// Reads "1200x800"; false for anything else or a side out of bounds.
bool parseChartSize(std::string_view text, ChartSize& size);

// Draws into a temporary file in the folder of `path` and renames it to
// `path` when everything was written. An existing file keeps its
// permissions; a symbolic link is followed to the file it names. Gives an
// empty text, or the reason (one line) why no file was written; the
// temporary file is then gone and any existing file is as it was.
std::string writeChartFile(const std::string& path, ChartFormat format, ChartSize size,
                           const std::function<void(cairo_t*)>& draw);

}  // namespace skyledger
