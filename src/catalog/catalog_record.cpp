/*
 * Converts between the 68-byte records of a catalog file and the header and star structures used
 * in memory. Texts are copied character by character, while each real number passes through an
 * unsigned integer of its own width, so only shifts decide the byte order. Nothing is stored
 * between calls. Decoding accepts any bit pattern as a number, so whoever decodes an entry must
 * ask hasUsableNumbers or hasUsablePlace before computing with it.
 */
#include "catalog/catalog_record.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace skyledger {

namespace {

constexpr std::size_t kNameBytes = 8;
// The fields lie without gaps: three names fill bytes 0 to 23, four 8-byte reals 24 to 55 and
// three 4-byte reals 56 to 67. Moving one offset makes its field overlap a neighbour.
constexpr std::size_t kRaOffset = 24;
constexpr std::size_t kDecOffset = 32;
constexpr std::size_t kPmRaOffset = 40;
constexpr std::size_t kPmDecOffset = 48;
constexpr std::size_t kParallaxOffset = 56;
constexpr std::size_t kRadialVelocityOffset = 60;
constexpr std::size_t kMagnitudeOffset = 64;
constexpr double kLargestUsable = 1e9;

// The parameter is unsigned so that bytes from 0x80 up pass through unchanged; as signed values
// they would fall below 0x20 and turn into blanks.
char readableChar(unsigned char c) { return (c < 0x20 || c == 0x7F) ? ' ' : static_cast<char>(c); }

void readText(const CatalogRecordBytes& bytes, std::size_t offset, std::size_t count, char* out) {
    for (std::size_t i = 0; i < count; ++i) out[i] = readableChar(bytes[offset + i]);
}

// Longer text is cut at `count` and shorter text is blank padded, so no old bytes remain in the
// field. Control characters are written as they are and become blanks only on reading.
void writeText(std::string_view text, std::size_t count, std::size_t offset, CatalogRecordBytes& bytes) {
    for (std::size_t i = 0; i < count; ++i)
        bytes[offset + i] = static_cast<unsigned char>(i < text.size() ? text[i] : ' ');
}

template <typename Unsigned>
Unsigned readLittleEndian(const CatalogRecordBytes& bytes, std::size_t offset) {
    Unsigned value = 0;
    // The cast comes before the shift because a 64-bit value needs shifts of up to 56, too far for
    // a promoted int. Bytes 01 02 00 00 give 1 + (2 << 8) = 513.
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) value |= static_cast<Unsigned>(bytes[offset + i]) << (8 * i);
    return value;
}

template <typename Unsigned>
void writeLittleEndian(Unsigned value, std::size_t offset, CatalogRecordBytes& bytes) {
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
        bytes[offset + i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFFu);
}

double readDouble(const CatalogRecordBytes& b, std::size_t offset) {
    return std::bit_cast<double>(readLittleEndian<std::uint64_t>(b, offset));
}
float readFloat(const CatalogRecordBytes& b, std::size_t offset) {
    return std::bit_cast<float>(readLittleEndian<std::uint32_t>(b, offset));
}
void writeDouble(double v, std::size_t offset, CatalogRecordBytes& b) {
    writeLittleEndian(std::bit_cast<std::uint64_t>(v), offset, b);
}
void writeFloat(float v, std::size_t offset, CatalogRecordBytes& b) {
    writeLittleEndian(std::bit_cast<std::uint32_t>(v), offset, b);
}

// The limit itself is accepted, while NaN and infinities are refused.
bool usable(double v) { return std::isfinite(v) && std::fabs(v) <= kLargestUsable; }

}  // namespace

CatalogHeader decodeHeader(const CatalogRecordBytes& bytes) {
    CatalogHeader header;
    // The strings get their full length first, since readText writes through the raw pointer and
    // cannot grow them.
    header.countText.resize(8);
    header.identification.resize(60);
    readText(bytes, 0, 8, header.countText.data());
    readText(bytes, 8, 60, header.identification.data());
    return header;
}

void encodeHeader(std::string_view countText, std::string_view identification, CatalogRecordBytes& bytes) {
    writeText(countText, 8, 0, bytes);
    writeText(identification, 60, 8, bytes);
}

void decodeEntry(const CatalogRecordBytes& bytes, StarEntry& entry) {
    readText(bytes, 0, kNameBytes, entry.name1.data());
    readText(bytes, kNameBytes, kNameBytes, entry.name2.data());
    readText(bytes, 2 * kNameBytes, kNameBytes, entry.name3.data());
    entry.ra = readDouble(bytes, kRaOffset);
    entry.dec = readDouble(bytes, kDecOffset);
    entry.pmRa = readDouble(bytes, kPmRaOffset);
    entry.pmDec = readDouble(bytes, kPmDecOffset);
    entry.parallax = readFloat(bytes, kParallaxOffset);
    entry.radialVelocity = readFloat(bytes, kRadialVelocityOffset);
    entry.magnitude = readFloat(bytes, kMagnitudeOffset);
}

void encodeEntry(const StarEntry& entry, CatalogRecordBytes& bytes) {
    writeText(nameText(entry.name1), kNameBytes, 0, bytes);
    writeText(nameText(entry.name2), kNameBytes, kNameBytes, bytes);
    writeText(nameText(entry.name3), kNameBytes, 2 * kNameBytes, bytes);
    writeDouble(entry.ra, kRaOffset, bytes);
    writeDouble(entry.dec, kDecOffset, bytes);
    writeDouble(entry.pmRa, kPmRaOffset, bytes);
    writeDouble(entry.pmDec, kPmDecOffset, bytes);
    writeFloat(entry.parallax, kParallaxOffset, bytes);
    writeFloat(entry.radialVelocity, kRadialVelocityOffset, bytes);
    writeFloat(entry.magnitude, kMagnitudeOffset, bytes);
}

bool hasUsablePlace(const StarEntry& e) { return usable(e.ra) && usable(e.dec); }

bool hasUsableNumbers(const StarEntry& e) {
    return hasUsablePlace(e) && usable(e.pmRa) && usable(e.pmDec) && usable(e.parallax) && usable(e.radialVelocity) &&
           usable(e.magnitude);
}

std::array<char, 8> toName8(std::string_view text) {
    std::array<char, 8> name;
    for (std::size_t i = 0; i < name.size(); ++i) name[i] = i < text.size() ? text[i] : ' ';
    return name;
}

// The view points into `name` and is valid only as long as that array lives.
std::string_view nameText(const std::array<char, 8>& name) { return {name.data(), name.size()}; }

}  // namespace skyledger
