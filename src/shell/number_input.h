#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace skyledger {

// The free-form number read: leading blanks are skipped; the value ends at a
// blank, a comma, a slash or the end of the line; an empty line gives no
// value and reading goes on with the next line; a slash (or a null value
// such as a lone comma) ends the entry and keeps the variable; an "r*"
// repeat prefix is accepted. Gives 0 on success, non-zero for a character
// that cannot belong to the number. `nextLine` supplies typed lines (and
// may throw InputEnded).
using LineSupplier = std::function<std::string()>;
std::int16_t readFreeFormNumber(const LineSupplier& nextLine, double& value);
std::int16_t readFreeFormNumber(const LineSupplier& nextLine, std::int16_t& value);

// Fixed-field reads (a field of exact width cut from a line): blanks are
// ignored, an all-blank field is zero, a real without a decimal point takes
// its last `impliedDecimals` digits as decimals, an exponent is allowed.
std::int16_t readFixedReal(std::string_view field, int impliedDecimals, double& value);
std::int16_t readFixedInteger(std::string_view field, std::int16_t& value);

}  // namespace skyledger
