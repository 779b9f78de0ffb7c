#include "shell/record.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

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

Record::Record(std::string_view bytes) : bytes_(bytes), column_(static_cast<int>(bytes.size()) + 1) {}

void Record::put(std::string_view text) {
    if (text.empty()) return;
    const auto start = static_cast<std::size_t>(column_ - 1);
    // A typed text that is written over is no longer there to be shown.
    std::erase_if(typed_, [&](const TypedSpan& span) {
        return span.offset < start + text.size() && start < span.offset + span.length;
    });
    if (bytes_.size() < start + text.size()) bytes_.resize(start + text.size(), ' ');
    bytes_.replace(start, text.size(), text);
    column_ += static_cast<int>(text.size());
}

Record& Record::typed(std::string_view text) {
    const auto start = static_cast<std::size_t>(column_ - 1);
    put(text);
    if (!text.empty()) typed_.push_back({start, text.size()});
    return *this;
}

Record& Record::at(int column, std::string_view text) {
    tab(column);
    put(text);
    return *this;
}

Record& Record::tab(int column) {
    column_ = column < 1 ? 1 : column;
    return *this;
}

Record& Record::skip(int columns) {
    if (columns > 0) column_ += columns;
    return *this;
}

Record& Record::text(std::string_view text) {
    put(text);
    return *this;
}

Record& Record::text(std::string_view text, int width) {
    if (width <= 0) return *this;
    const auto w = static_cast<std::size_t>(width);
    if (text.size() >= w) {
        put(text.substr(0, w));
    } else {
        put(std::string(w - text.size(), ' '));
        put(text);
    }
    return *this;
}

Record& Record::integer(long long value, int width) { return integer(value, width, -1); }

Record& Record::integer(long long value, int width, int minDigits) {
    put(formatInteger(value, width, minDigits, plus_));
    return *this;
}

Record& Record::fixed(double value, int width, int decimals) {
    put(formatFixed(value, width, decimals, plus_));
    return *this;
}

Record& Record::plusSign(bool on) {
    plus_ = on;
    return *this;
}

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
