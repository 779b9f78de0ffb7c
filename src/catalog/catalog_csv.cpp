#include "catalog/catalog_csv.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <istream>
#include <ostream>
#include <string_view>

#include "catalog/catalog_record.h"
#include "catalog/star_catalog.h"

namespace skyledger {

namespace {

constexpr std::size_t kFields = 10;
constexpr int kMostEntries = 32767;
constexpr std::array<const char*, kFields> kFieldNames{
    "name1", "name2", "name3", "ra", "dec", "pmRa", "pmDec", "parallax", "radialVelocity", "magnitude"};

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Splits one CSV line; a field may be enclosed in double quotes, with ""
// for a quote inside. False when a quote is not closed.
bool splitFields(std::string_view line, std::vector<std::string>& fields) {
    fields.clear();
    std::string field;
    bool quoted = false;
    bool wasQuoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && trimmed(field).empty()) {
            field.clear();
            quoted = wasQuoted = true;
        } else if (c == ',') {
            fields.push_back(wasQuoted ? field : std::string(trimmed(field)));
            field.clear();
            wasQuoted = false;
        } else {
            field += c;
        }
    }
    if (quoted) return false;
    fields.push_back(wasQuoted ? field : std::string(trimmed(field)));
    return true;
}

bool parseReal(std::string_view text, double& value) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

std::string checkName(const std::string& name) {
    if (name.size() > 8) return "is longer than 8 characters";
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
            return "holds a character that is not printable ASCII";
    return {};
}

std::string shortest(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string shortest(float value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string csvName(std::string_view name8) {
    const std::string name(name8);
    if (name.find_first_of(",\" #") == std::string::npos) return name;
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace

CsvCatalog readCatalogCsv(std::istream& in) {
    CsvCatalog result;
    std::string line;
    std::vector<std::string> fields;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string_view text = trimmed(line);
        if (text.empty() || text.front() == '#') continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (!splitFields(line, fields)) {
            result.errors.push_back(where + "a quote is not closed");
            continue;
        }
        if (fields.size() != kFields) {
            result.errors.push_back(where + "has " + std::to_string(fields.size()) + " fields, not " +
                                    std::to_string(kFields));
            continue;
        }
        StarEntry entry;
        std::string problem;
        for (std::size_t f = 0; f < 3 && problem.empty(); ++f) {
            if (std::string why = checkName(fields[f]); !why.empty())
                problem = std::string(kFieldNames[f]) + " '" + fields[f] + "' " + why;
        }
        std::array<double, 7> numbers{};
        for (std::size_t f = 3; f < kFields && problem.empty(); ++f) {
            if (!parseReal(fields[f], numbers[f - 3]))
                problem = std::string(kFieldNames[f]) + " '" + fields[f] + "' is not a finite number";
        }
        if (problem.empty() && (numbers[0] < 0.0 || numbers[0] >= 24.0))
            problem = "ra " + fields[3] + " is outside 0 to 24 hours";
        if (problem.empty() && (numbers[1] < -90.0 || numbers[1] > 90.0))
            problem = "dec " + fields[4] + " is outside -90 to +90 degrees";
        if (problem.empty()) {
            entry.name1 = toName8(fields[0]);
            entry.name2 = toName8(fields[1]);
            entry.name3 = toName8(fields[2]);
            entry.ra = numbers[0];
            entry.dec = numbers[1];
            entry.pmRa = numbers[2];
            entry.pmDec = numbers[3];
            entry.parallax = static_cast<float>(numbers[4]);
            entry.radialVelocity = static_cast<float>(numbers[5]);
            entry.magnitude = static_cast<float>(numbers[6]);
            if (!hasUsableNumbers(entry)) problem = "a number is too large";
        }
        if (!problem.empty()) {
            result.errors.push_back(where + problem);
            continue;
        }
        result.entries.push_back(entry);
    }
    if (result.entries.size() > static_cast<std::size_t>(kMostEntries))
        result.errors.push_back("more than " + std::to_string(kMostEntries) + " entries");
    return result;
}

std::string writeCatalogFile(const std::string& path, const std::string& identification,
                             const std::vector<StarEntry>& entries) {
    if (identification.find_first_not_of(' ') == std::string::npos)
        return "the catalog identification must not be blank";
    if (identification.size() > 60) return "the catalog identification is longer than 60 characters";
    if (entries.empty()) return "there are no entries";
    if (entries.size() > static_cast<std::size_t>(kMostEntries))
        return "more than " + std::to_string(kMostEntries) + " entries";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot create " + path;
    std::string count = std::to_string(entries.size());
    count.insert(0, 8 - count.size(), ' ');
    CatalogRecordBytes bytes{};
    encodeHeader(count, identification, bytes);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    for (const StarEntry& entry : entries) {
        encodeEntry(entry, bytes);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    out.close();
    if (!out) return "cannot write " + path;
    return {};
}

std::string listCatalogFile(const std::string& path, std::ostream& out) {
    CatalogFile file;
    if (!file.open(path)) return "cannot open " + path + " (or it is not a regular file)";
    CatalogRecordBytes bytes{};
    if (!file.readRecord(1, bytes)) return path + ": the header record is missing or short";
    const CatalogHeader header = decodeHeader(bytes);
    const int count = parseEntryNumber(header.countText);
    if (count < 1) return path + ": the entry count '" + header.countText + "' is not a number of 1 or more";
    out << "# " << withoutTrailingBlanks(header.identification) << "\n";
    out << "# name1,name2,name3,ra,dec,pmRa,pmDec,parallax,radialVelocity,magnitude\n";
    for (int e = 1; e <= count; ++e) {
        if (!file.readRecord(e + 1, bytes))
            return path + ": record " + std::to_string(e + 1) + " (entry " + std::to_string(e) +
                   ") is missing; the header counts " + std::to_string(count) + " entries";
        StarEntry entry;
        decodeEntry(bytes, entry);
        out << csvName(withoutTrailingBlanks(nameText(entry.name1))) << ','
            << csvName(withoutTrailingBlanks(nameText(entry.name2))) << ','
            << csvName(withoutTrailingBlanks(nameText(entry.name3))) << ',' << shortest(entry.ra) << ','
            << shortest(entry.dec) << ',' << shortest(entry.pmRa) << ',' << shortest(entry.pmDec) << ','
            << shortest(entry.parallax) << ',' << shortest(entry.radialVelocity) << ','
            << shortest(entry.magnitude) << '\n';
    }
    return {};
}

}  // namespace skyledger
