#include "shell/number_input.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace skyledger {

namespace {

constexpr std::int16_t kOk = 0;
constexpr std::int16_t kBadCharacter = 1;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSign(char c) { return c == '+' || c == '-'; }

// The parts of a real number text: [sign] digits [. digits] [exponent],
// where the exponent is E, D or Q with an optional sign, or a sign alone,
// followed by digits. Gives false for anything else.
struct RealParts {
    char sign = '+';
    std::string whole;
    std::string fraction;
    bool hasPoint = false;
    std::string exponent;  // with its sign, e.g. "+5"
};

bool splitReal(std::string_view s, RealParts& parts) {
    std::size_t i = 0;
    if (i < s.size() && isSign(s[i])) parts.sign = s[i++];
    while (i < s.size() && isDigit(s[i])) parts.whole += s[i++];
    if (i < s.size() && s[i] == '.') {
        parts.hasPoint = true;
        ++i;
        while (i < s.size() && isDigit(s[i])) parts.fraction += s[i++];
    }
    if (parts.whole.empty() && parts.fraction.empty()) return false;
    if (i == s.size()) return true;
    const char e = s[i];
    if (e == 'E' || e == 'e' || e == 'D' || e == 'd' || e == 'Q' || e == 'q') ++i;
    else if (!isSign(e)) return false;
    char expSign = '+';
    if (i < s.size() && isSign(s[i])) expSign = s[i++];
    const std::size_t digitsStart = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    if (i != s.size() || i == digitsStart) return false;
    // Built by appending: adding two temporaries trips GCC 12's -Wrestrict
    // false positive at -O2.
    parts.exponent.assign(1, expSign);
    parts.exponent += s.substr(digitsStart);
    return true;
}

// Converts the parts; `impliedDecimals` applies when there is no point.
std::int16_t convertReal(RealParts parts, int impliedDecimals, double& value) {
    if (!parts.hasPoint && impliedDecimals > 0) {
        std::string digits = parts.whole;
        const auto d = static_cast<std::size_t>(impliedDecimals);
        if (digits.size() < d) digits.insert(0, d - digits.size(), '0');
        parts.fraction = digits.substr(digits.size() - d);
        parts.whole = digits.substr(0, digits.size() - d);
    }
    // Exponents beyond any double are out of range whatever the mantissa.
    if (parts.exponent.size() > 6) return kBadCharacter;
    std::string text(1, parts.sign);
    text += parts.whole.empty() ? "0" : parts.whole;
    text += '.';
    text += parts.fraction;
    if (!parts.exponent.empty()) text += "e" + parts.exponent;
    errno = 0;
    char* end = nullptr;
    const double result = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return kBadCharacter;
    if (errno == ERANGE && std::isinf(result)) return kBadCharacter;
    value = result;
    return kOk;
}

std::int16_t convertInteger(std::string_view s, std::int16_t& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && isSign(s[i])) negative = s[i++] == '-';
    if (i == s.size()) return kBadCharacter;
    long long magnitude = 0;
    for (; i < s.size(); ++i) {
        if (!isDigit(s[i])) return kBadCharacter;
        magnitude = magnitude * 10 + (s[i] - '0');
        if (magnitude > 32768) return kBadCharacter;
    }
    const long long result = negative ? -magnitude : magnitude;
    if (result > std::numeric_limits<std::int16_t>::max() || result < std::numeric_limits<std::int16_t>::min()) {
        return kBadCharacter;
    }
    value = static_cast<std::int16_t>(result);
    return kOk;
}

// Finds the next value of a free-form entry. Gives true with the value's
// text in `token` (empty for a null value: the variable keeps its value).
bool nextToken(const LineSupplier& nextLine, std::string& token) {
    for (;;) {
        const std::string line = nextLine();
        std::size_t i = 0;
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i == line.size()) continue;  // an empty line gives no value
        if (line[i] == '/' || line[i] == ',') {
            token.clear();
            return true;
        }
        std::size_t end = i;
        while (end < line.size() && !isBlank(line[end]) && line[end] != ',' && line[end] != '/') ++end;
        token = line.substr(i, end - i);
        return true;
    }
}

// Removes an "r*" repeat prefix (r a positive whole number). Gives false if
// the text before the asterisk is not a repeat count.
bool stripRepeat(std::string& token) {
    const auto star = token.find('*');
    if (star == std::string::npos) return true;
    if (star == 0) return false;
    bool positive = false;
    for (std::size_t i = 0; i < star; ++i) {
        if (!isDigit(token[i])) return false;
        if (token[i] != '0') positive = true;
    }
    if (!positive) return false;
    token.erase(0, star + 1);
    return true;
}

std::string withoutBlanks(std::string_view field) {
    std::string out;
    for (char c : field) {
        if (!isBlank(c)) out += c;
    }
    return out;
}

}  // namespace

std::int16_t readFreeFormNumber(const LineSupplier& nextLine, double& value) {
    std::string token;
    nextToken(nextLine, token);
    if (!stripRepeat(token)) return kBadCharacter;
    if (token.empty()) return kOk;
    RealParts parts;
    if (!splitReal(token, parts)) return kBadCharacter;
    return convertReal(parts, 0, value);
}

std::int16_t readFreeFormNumber(const LineSupplier& nextLine, std::int16_t& value) {
    std::string token;
    nextToken(nextLine, token);
    if (!stripRepeat(token)) return kBadCharacter;
    if (token.empty()) return kOk;
    return convertInteger(token, value);
}

std::int16_t readFixedReal(std::string_view field, int impliedDecimals, double& value) {
    const std::string s = withoutBlanks(field);
    if (s.empty()) {
        value = 0.0;
        return kOk;
    }
    RealParts parts;
    if (!splitReal(s, parts)) return kBadCharacter;
    return convertReal(parts, impliedDecimals, value);
}

std::int16_t readFixedInteger(std::string_view field, std::int16_t& value) {
    const std::string s = withoutBlanks(field);
    if (s.empty()) {
        value = 0;
        return kOk;
    }
    return convertInteger(s, value);
}

}  // namespace skyledger
