#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace skyledger {

// Fixed-width texts of records and answers, counted in bytes (typed answers
// are counted in characters by fixedWidthAnswer instead).

// `text` blank padded to `width` bytes; a longer text is kept whole.
std::string padded(std::string_view text, std::size_t width);
// The first `width` bytes of `text`, blank padded: a fixed-width field.
std::string fixedText(std::string_view text, std::size_t width);

// `text` without the characters of `blanks` at both its ends, or at its end
// only.
std::string_view trimmed(std::string_view text, std::string_view blanks = " ");
std::string_view withoutTrailingBlanks(std::string_view text, std::string_view blanks = " ");

// `text` as one quoted field of comma-separated values: in double quotes,
// each double quote inside doubled. Whether a field needs the quotes is the
// caller's rule.
std::string csvQuoted(std::string_view text);

}  // namespace skyledger
