#pragma once
#include <cstddef>
#include <string_view>

namespace skyledger {

// Text as the user typed it is kept in the terminal's own encoding: UTF-8,
// or code page 437 bytes when the program runs with --cp437. Its length in
// characters is what the fixed-length answers (8 characters for a name, 40
// for a file name) and the pause's 128 characters count.
enum class TypedEncoding { utf8, cp437 };

// Where a line of program text (code page 437) holds a text as the user
// typed it, such as a file name in a message: bytes [offset, offset +
// length) go to the terminal unchanged instead of being read as code page
// 437, so the name is shown as typed.
struct TypedSpan {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// Bytes of the character that starts at `at` (at least 1). In UTF-8 a lead
// byte with its continuation bytes is one character; a byte that does not
// begin a whole sequence is a character of its own.
std::size_t characterBytes(std::string_view text, std::size_t at, TypedEncoding encoding);
std::size_t characterCount(std::string_view text, TypedEncoding encoding);
// The first `count` characters of `text` (all of it when it has fewer).
std::string_view firstCharacters(std::string_view text, std::size_t count, TypedEncoding encoding);
// Columns a terminal gives the character that starts at `at`: 2 for the
// wide East Asian characters, 1 for the rest.
int characterColumns(std::string_view text, std::size_t at, TypedEncoding encoding);

}  // namespace skyledger
