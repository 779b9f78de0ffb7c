/*
 * Reads a chart's format and size from text, and writes a chart so that its name refers to the old
 * file until a complete new one replaces it. writeChartFile has render draw into a temporary file
 * in the target's folder and renames that over the target only once every step before has
 * succeeded. The FileSink links the two: writeChartFile opens and closes its descriptor, while
 * cairo's callback writes to it and leaves the system error there. Failures travel as text, and an
 * empty string means success.
 */
#include "charts/chart_file.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace skyledger {

namespace {

// Where cairo's output goes: a file descriptor, with the first error kept.
struct FileSink {
    int fd = -1;
    int error = 0;
};

cairo_status_t writeToFile(void* closure, const unsigned char* data, unsigned int length) {
    FileSink& sink = *static_cast<FileSink*>(closure);
    while (length > 0) {
        // write may take less than it was given: of 4096 bytes it may accept 4000, and the loop
        // sends the other 96.
        const ssize_t n = ::write(sink.fd, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A return of 0 sets no errno, so EIO stands in; render relies on a nonzero error to
            // notice the failure.
            sink.error = n < 0 ? errno : EIO;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        data += n;
        length -= static_cast<unsigned int>(n);
    }
    return CAIRO_STATUS_SUCCESS;
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// Draws the chart and streams it out; gives the reason of a failure.
std::string render(ChartFormat format, ChartSize size, const std::function<void(cairo_t*)>& draw, FileSink& sink) {
    Surface surface;
    switch (format) {
        case ChartFormat::png:
            surface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height));
            break;
        case ChartFormat::svg:
            surface.reset(cairo_svg_surface_create_for_stream(writeToFile, &sink, size.width, size.height));
            break;
        case ChartFormat::pdf:
            surface.reset(cairo_pdf_surface_create_for_stream(writeToFile, &sink, size.width, size.height));
            break;
    }
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return cairo_status_to_string(cairo_surface_status(surface.get()));
    }
    {
        // The inner scope releases the context before the surface is finished.
        const Context cr(cairo_create(surface.get()));
        draw(cr.get());
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return cairo_status_to_string(cairo_status(cr.get()));
    }
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
    if (format == ChartFormat::png) {
        status = cairo_surface_write_to_png_stream(surface.get(), writeToFile, &sink);
    } else {
        // SVG and PDF may still send output here, so their status is read only afterwards.
        cairo_surface_finish(surface.get());
        status = cairo_surface_status(surface.get());
    }
    // Asked before cairo's status, because the system's reason, such as a full disk, says more
    // than a general write error.
    if (sink.error != 0) return std::strerror(sink.error);
    if (status != CAIRO_STATUS_SUCCESS) return cairo_status_to_string(status);
    return {};
}

// The file a name stands for: a symbolic link is followed, anything else
// is taken as it is.
std::string targetOf(const std::string& path) {
    struct stat link {};
    // lstat looks at the link itself. Following it matters because the final rename would
    // otherwise replace the link and not the file behind it.
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return path;
    std::string target = resolved;
    std::free(resolved);
    return target;
}

std::string folderOf(const std::string& path) {
    // "a.png" gives ".", "/a.png" gives "/", and "out/a.png" gives "out".
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The permissions a new file gets from the process's mask.
mode_t newFileMode() {
    // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::optional<ChartFormat> chartFormatOf(std::string_view fileName) {
    const auto dot = fileName.rfind('.');
    // A dot in a folder's name does not count: "out.d/chart" has no ending.
    if (dot == std::string_view::npos || fileName.find('/', dot) != std::string_view::npos) return std::nullopt;
    std::string ending(fileName.substr(dot + 1));
    for (char& c : ending) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (ending == "png") return ChartFormat::png;
    if (ending == "svg") return ChartFormat::svg;
    if (ending == "pdf") return ChartFormat::pdf;
    return std::nullopt;
}

bool parseChartSize(std::string_view text, ChartSize& size) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    const auto whole = [](std::string_view digits, int& value) {
        // from_chars would accept a minus sign, so the first character must be a digit.
        if (digits.empty() || digits.front() < '0' || digits.front() > '9') return false;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return error == std::errc() && end == digits.data() + digits.size() && value >= kSmallestChartSide &&
               value <= kLargestChartSide;
    };
    ChartSize read;
    if (!whole(text.substr(0, x), read.width) || !whole(text.substr(x + 1), read.height)) return false;
    // Assigned only when both sides are valid; on failure the caller's size is unchanged.
    size = read;
    return true;
}

std::string writeChartFile(const std::string& path, ChartFormat format, ChartSize size,
                           const std::function<void(cairo_t*)>& draw) {
    const std::string target = targetOf(path);
    mode_t mode = newFileMode();
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
        // The rename would put an ordinary file in the place of a device or pipe.
        if (!S_ISREG(existing.st_mode)) return path + ": not a regular file";
        // A rename needs write permission on the folder only, so a read-only file has to be
        // refused here.
        if (::access(target.c_str(), W_OK) != 0) return path + ": " + std::strerror(errno);
        mode = existing.st_mode & 07777;
    }
    const std::string folder = folderOf(target);
    // In the same folder, because a rename cannot cross file systems.
    std::string pattern = folder + "/." + baseNameOf(target) + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    FileSink sink;
    sink.fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (sink.fd < 0) return path + ": cannot create a file in " + folder + ": " + std::strerror(errno);
    const std::string temporary(name.data());

    std::string failure = render(format, size, draw, sink);
    // mkostemp creates the file with mode 0600, hence the explicit change.
    if (failure.empty() && ::fchmod(sink.fd, mode) != 0) failure = std::strerror(errno);
    // The data must reach the disk before the name does, or a crash could leave the name on an
    // incomplete file.
    if (failure.empty() && ::fsync(sink.fd) != 0) failure = std::strerror(errno);
    // Closes after a failure too, but keeps the first reason.
    if (::close(sink.fd) != 0 && failure.empty()) failure = std::strerror(errno);
    if (failure.empty() && ::rename(temporary.c_str(), target.c_str()) != 0) failure = std::strerror(errno);
    if (!failure.empty()) {
        ::unlink(temporary.c_str());
        return path + ": " + failure;
    }
    return {};
}

}  // namespace skyledger
