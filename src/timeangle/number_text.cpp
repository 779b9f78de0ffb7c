#include "timeangle/number_text.h"

#include <cmath>
#include <cstdio>

namespace skyledger {

namespace {

// Right-justifies `body` in `width` columns, or asterisks when it is longer.
std::string justify(const std::string& body, int width) {
    if (width <= 0) return {};
    const auto w = static_cast<std::size_t>(width);
    if (body.size() > w) return std::string(w, '*');
    return std::string(w - body.size(), ' ') + body;
}

}  // namespace

std::string formatInteger(long long value, int width, int minDigits, bool plus) {
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    if (minDigits >= 0) {
        // Iw.m: at least m digits; Iw.0 of zero has no digits at all.
        if (minDigits == 0 && magnitude == 0) digits.clear();
        while (digits.size() < static_cast<std::size_t>(minDigits)) digits.insert(digits.begin(), '0');
    }
    if (value < 0) {
        digits.insert(digits.begin(), '-');
    } else if (plus) {
        digits.insert(digits.begin(), '+');
    }
    return justify(digits, width);
}

std::string formatFixed(double value, int width, int decimals, bool plus) {
    if (width <= 0) return {};
    if (!std::isfinite(value) || decimals < 0) return std::string(static_cast<std::size_t>(width), '*');
    // Fields wider than any real number overflow anyway; this bounds the text.
    if (std::fabs(value) >= 1e40) return std::string(static_cast<std::size_t>(width), '*');
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals > 40 ? 40 : decimals, std::fabs(value));
    std::string body = buffer;
    if (decimals == 0) body += '.';
    std::string sign;
    if (value < 0) {
        sign = "-";  // a small negative value keeps its sign, as -0.00
    } else if (plus) {
        sign = "+";
    }
    // The zero before the point is written only when the field has room.
    if (body.size() >= 2 && body[0] == '0' && body[1] == '.' &&
        sign.size() + body.size() > static_cast<std::size_t>(width)) {
        body.erase(0, 1);
    }
    return justify(sign + body, width);
}

}  // namespace skyledger
