// The number reader: arbitrary typed lines read free-form as a real and as a
// 16-bit integer, and arbitrary fields read as fixed fields; then every
// finite real and every 16-bit integer written in the usual forms must read
// back exactly. A value that is read must be finite (the dates made from it
// too), and a refused entry must be refused with status 1.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "shell/console.h"
#include "shell/number_input.h"
#include "timeangle/date_entry.h"

namespace {

using skyledger::fuzz::check;

// The lines of the text, one after another; the end of the input after the
// last, as at a closed console.
class TypedLines {
public:
    explicit TypedLines(std::string_view text) {
        for (std::size_t start = 0; start <= text.size();) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            lines_.emplace_back(text.substr(start, end - start));
            start = end + 1;
        }
    }
    skyledger::LineSupplier supplier() {
        return [this]() -> std::string {
            if (next_ >= lines_.size()) throw skyledger::InputEnded();
            return lines_[next_++];
        };
    }

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

template <typename Number>
bool readTyped(std::string_view text, Number& value, std::int16_t& status) {
    TypedLines lines(text);
    try {
        status = skyledger::readFreeFormNumber(lines.supplier(), value);
    } catch (const skyledger::InputEnded&) {
        return false;
    }
    check(status == 0 || status == 1, "a status other than 0 or 1");
    return true;
}

void checkDates(double value) {
    // A read value is the start date or the interval of a table.
    skyledger::DateEntry entry;
    double start = 0.0;
    double step = 0.0;
    skyledger::toJulianDate(entry, value, start);
    skyledger::toJulianDate(entry, value, step);
    check(std::isfinite(start) && std::isfinite(step), "a finite entry gave a date that is not finite");
}

bool sameReal(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

// A finite real written as a user or a file might write it must read back.
void checkRealRoundTrip(double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", x);
    double back = 0.0;
    std::int16_t status = 1;
    check(readTyped(text, back, status) && status == 0 && sameReal(back, x), "a %.17g real did not read back");

    // With a point, a D exponent and blanks inside, as a fixed field.
    std::snprintf(text, sizeof text, "%.16E", x);
    std::string field(text);
    if (const auto e = field.find('E'); e != std::string::npos) field[e] = 'D';
    field.insert(2, " ");
    back = 0.0;
    check(skyledger::readFixedReal(field, 5, back) == 0 && sameReal(back, x), "a fixed real did not read back");
}

void checkIntegerRoundTrip(std::int16_t n) {
    const std::string text = std::to_string(n);
    std::int16_t back = 0;
    std::int16_t status = 1;
    check(readTyped(text, back, status) && status == 0 && back == n, "a 16-bit integer did not read back");
    back = 0;
    check(skyledger::readFixedInteger(" " + text, back) == 0 && back == n, "a fixed integer did not read back");
}

}  // namespace

// Input: byte 0 chooses the reader, bytes 1 to 8 give a real and bytes 1 and
// 2 an integer for the round trips, the rest is the typed text or field.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 9), size - 9);
    constexpr double kUntouched = 12345.5;
    switch (data[0] % 4) {
        case 0: {
            double value = kUntouched;
            std::int16_t status = 0;
            if (readTyped(text, value, status) && status == 0) {
                check(std::isfinite(value), "a real that is not finite was read");
                checkDates(value);
            }
            break;
        }
        case 1: {
            std::int16_t value = 0;
            std::int16_t status = 0;
            (void)readTyped(text, value, status);
            break;
        }
        case 2: {
            double value = kUntouched;
            const std::int16_t status = skyledger::readFixedReal(text, data[1] % 6, value);
            check(status == 0 || status == 1, "a status other than 0 or 1");
            if (status == 0) {
                check(std::isfinite(value), "a real field that is not finite was read");
                checkDates(value);
            }
            break;
        }
        default: {
            std::int16_t value = 0;
            const std::int16_t status = skyledger::readFixedInteger(text, value);
            check(status == 0 || status == 1, "a status other than 0 or 1");
            break;
        }
    }

    double x = 0.0;
    std::memcpy(&x, data + 1, sizeof x);
    if (std::isfinite(x)) checkRealRoundTrip(x);
    std::int16_t n = 0;
    std::memcpy(&n, data + 1, sizeof n);
    checkIntegerRoundTrip(n);
    return 0;
}
