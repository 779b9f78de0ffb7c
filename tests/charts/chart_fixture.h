/*
 * Gives chart tests a scratch folder, a way to run the chart command inside the test process, and
 * pixel access to the image it writes. A test calls chart(), which returns the exit status and
 * both text streams, then opens the result through file() in a Picture and compares pixels with
 * the band colours.
 */
#pragma once
// Chart tests run the chart command in a folder of their own (so no
// QK.DFT of the test's working folder is read) and read the PNG back.

#include <cairo.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "charts/chart_command.h"
#include "charts/chart_drawing.h"

namespace skyledger::testing {

// A picture read back from a PNG file.
class Picture {
public:
    explicit Picture(const std::string& path) : surface_(cairo_image_surface_create_from_png(path.c_str())) {
        // Cairo requires a flush before the pixel memory is read directly.
        cairo_surface_flush(surface_);
    }
    ~Picture() { cairo_surface_destroy(surface_); }
    // A copy would destroy the same surface a second time.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }
    // Needs ok() and a point inside the picture, as nothing is checked here. Rows are found by
    // stride, since cairo may pad them. The pixel is a native-endian 32-bit word with red in bits
    // 16 to 23, so 0xFF8000 gives about {1.0, 0.502, 0.0}; the top byte is ignored.
    Rgb at(double x, double y) const {
        const int ix = static_cast<int>(std::floor(x));
        const int iy = static_cast<int>(std::floor(y));
        const unsigned char* row =
            cairo_image_surface_get_data(surface_) + iy * cairo_image_surface_get_stride(surface_);
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, row + 4 * ix, sizeof pixel);
        return {((pixel >> 16) & 0xff) / 255.0, ((pixel >> 8) & 0xff) / 255.0, (pixel & 0xff) / 255.0};
    }

private:
    cairo_surface_t* surface_;
};

// The largest difference of the three channels, not their sum.
inline double colourDistance(const Rgb& a, const Rgb& b) {
    return std::max({std::fabs(a.red - b.red), std::fabs(a.green - b.green), std::fabs(a.blue - b.blue)});
}

inline bool isBand(const Rgb& c, SkyBand band) {
    // The tolerance absorbs 8-bit rounding: a channel off by 2/255 (0.0078) passes, one off by
    // 3/255 (0.0118) does not.
    return colourDistance(c, kBandColours[static_cast<std::size_t>(band)]) < 0.01;
}

class ChartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X's in place.
        char pattern[] = "/tmp/skyledger-chart-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
    }
    void TearDown() override {
        // Leaves the folder before deleting it, so the process keeps a valid working directory.
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }

    struct Run {
        int status = -1;
        std::string out;
        std::string err;
    };
    Run chart(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        Run run;
        run.status = runChartCommandLine(args, out, err);
        run.out = out.str();
        run.err = err.str();
        return run;
    }

    std::string file(const std::string& name) const { return folder_ + "/" + name; }
    // A file that cannot be opened reads as an empty string.
    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void write(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are flushed before
        // the return.
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
    // Names in the folder, hidden ones included.
    std::vector<std::string> names() const {
        // The order is unspecified; sort before comparing with a list.
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            found.push_back(entry.path().filename().string());
        }
        return found;
    }

private:
    std::string folder_;
    std::filesystem::path previous_;
};

}  // namespace skyledger::testing
