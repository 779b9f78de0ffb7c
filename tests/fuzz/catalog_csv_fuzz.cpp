// The skyledger-catalog tool: arbitrary text read as a CSV catalog. When it
// reads without errors, writing the entries as a catalog file, listing that
// file and reading the listing back must give the same entries, and the
// program's catalog reader must load the same entries from the file. The
// listing of arbitrary catalog file bytes must not fail in other ways than
// by saying why, and the entries those bytes spell that the CSV form can
// hold must make the same round trip.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "catalog/catalog_csv.h"
#include "catalog/catalog_record.h"
#include "catalog/star_catalog.h"
#include "fuzz_support.h"

namespace {

const skyledger::fuzz::WorkFolder kWork("catalog_csv");

using skyledger::StarEntry;
using skyledger::fuzz::check;

constexpr const char* kCatalogName = "FUZZ.CAT";
constexpr const char* kIdentification = "FUZZ ROUND TRIP";
constexpr std::int16_t kNamedFile = 99;  // a catalog given by file name

bool same(const StarEntry& a, const StarEntry& b) {
    return a.name1 == b.name1 && a.name2 == b.name2 && a.name3 == b.name3 && a.ra == b.ra && a.dec == b.dec &&
           a.pmRa == b.pmRa && a.pmDec == b.pmDec && a.parallax == b.parallax && a.radialVelocity == b.radialVelocity &&
           a.magnitude == b.magnitude;
}

class Quiet : public skyledger::MessageSink {
public:
    void message(std::string_view) override {}
};

void checkRoundTrip(const std::vector<StarEntry>& entries) {
    check(skyledger::writeCatalogFile(kCatalogName, kIdentification, entries).empty(),
          "a catalog of good entries was not written");
    std::ostringstream listing;
    check(skyledger::listCatalogFile(kCatalogName, listing).empty(), "a written catalog did not list");
    check(listing.str().rfind(std::string("# ") + kIdentification + "\n", 0) == 0,
          "the listing does not begin with the identification");

    std::istringstream in(listing.str());
    const skyledger::CsvCatalog back = skyledger::readCatalogCsv(in);
    check(back.errors.empty(), "the listing of a written catalog does not read as CSV");
    check(back.entries.size() == entries.size(), "the listing holds another number of entries");
    for (std::size_t i = 0; i < entries.size(); ++i)
        check(same(back.entries[i], entries[i]), "an entry changed in the write, list, read round trip");

    skyledger::StarCatalog catalog;
    Quiet quiet;
    std::int16_t status = -1;
    skyledger::loadCatalog(catalog, quiet, kCatalogName, kNamedFile, status);
    check(status == 0, "a written catalog did not load");
    const auto& table = catalog.table;
    check(table.fileLast == static_cast<std::int16_t>(entries.size()), "the loaded catalog counts otherwise");
    for (int k = 1; k <= table.windowLast - table.windowFirst + 1; ++k)
        check(same(table.slot(k), entries[static_cast<std::size_t>(k - 1)]), "a loaded entry differs from the CSV");
}

// Whether the CSV form can hold the entry: printable ASCII names (the
// record reader makes control characters blanks), usable numbers, a place
// on the sky.
bool fitsCsv(const StarEntry& e) {
    for (const auto* name : {&e.name1, &e.name2, &e.name3})
        for (char c : *name)
            if (static_cast<unsigned char>(c) > 0x7E) return false;
    return skyledger::hasUsableNumbers(e) && e.ra >= 0.0 && e.ra < 24.0 && e.dec >= -90.0 && e.dec <= 90.0;
}

}  // namespace

// Input: byte 0 even: the rest is CSV text; odd: the rest is a catalog file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const skyledger::fuzz::WorkFolder::Inside inside(kWork);
    if (size < 1) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 != 0) {
        skyledger::fuzz::writeFile(kCatalogName, rest);
        std::ostringstream listing;
        const std::string error = skyledger::listCatalogFile(kCatalogName, listing);
        check(error.empty() || error.find(kCatalogName) != std::string::npos, "a listing error without the file name");

        std::vector<StarEntry> entries;
        skyledger::CatalogRecordBytes bytes{};
        for (std::size_t at = 0; at + bytes.size() <= rest.size(); at += bytes.size()) {
            std::copy_n(rest.data() + at, bytes.size(), reinterpret_cast<char*>(bytes.data()));
            StarEntry entry;
            skyledger::decodeEntry(bytes, entry);
            if (fitsCsv(entry)) entries.push_back(entry);
        }
        if (!entries.empty()) checkRoundTrip(entries);
        return 0;
    }
    std::istringstream in{std::string(rest)};
    const skyledger::CsvCatalog csv = skyledger::readCatalogCsv(in);
    if (csv.errors.empty() && !csv.entries.empty()) checkRoundTrip(csv.entries);
    return 0;
}
