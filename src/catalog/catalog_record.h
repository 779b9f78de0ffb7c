#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "catalog/star_table.h"
#include "timeangle/text_fields.h"

namespace skyledger {

// The catalog file format: fixed 68-byte records without separators. Record 1
// holds the entry count as 8 characters of text and a 60-character
// identification; record e + 1 holds entry e: three 8-character names, then
// ra, dec, pmRa, pmDec as IEEE 754 64-bit reals and parallax, radialVelocity,
// magnitude as 32-bit reals, all little-endian. Every field is read and
// written byte by byte, so the files are the same on every machine.
inline constexpr std::size_t kCatalogRecordBytes = 68;
using CatalogRecordBytes = std::array<unsigned char, kCatalogRecordBytes>;

struct CatalogHeader {
    std::string countText;       // 8 characters
    std::string identification;  // 60 characters
};

// Texts come from outside: control characters (NUL padding included) are
// read as blanks so they never reach the screen.
CatalogHeader decodeHeader(const CatalogRecordBytes& bytes);
void encodeHeader(std::string_view countText, std::string_view identification, CatalogRecordBytes& bytes);

void decodeEntry(const CatalogRecordBytes& bytes, StarEntry& entry);
void encodeEntry(const StarEntry& entry, CatalogRecordBytes& bytes);

// Whether every number of the entry is finite and of a sane size (at most
// 1e9 in magnitude); an entry that is not cannot be reduced or shown.
bool hasUsableNumbers(const StarEntry& entry);
// The same for the place alone (ra and dec), all that a listing shows.
bool hasUsablePlace(const StarEntry& entry);

// The name as 8 characters: cut or blank padded.
std::array<char, 8> toName8(std::string_view text);
std::string_view nameText(const std::array<char, 8>& name);

}  // namespace skyledger
