// Arbitrary bytes as a catalog file: loaded, then names and entry numbers
// looked up in it (paging through a large file) and windows paged on. The
// window must always describe slots in use within the catalog; a star that
// is found must be a usable entry in the slot whose name is given back; and
// whether a name is found must not depend on what was looked up before.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalog/catalog_record.h"
#include "catalog/lookup.h"
#include "catalog/star_catalog.h"
#include "fuzz_support.h"

namespace {

const skyledger::fuzz::WorkFolder kWork("catalog");

using skyledger::fuzz::check;

constexpr const char* kCatalogName = "FUZZ.CAT";

class QuietSink : public skyledger::MessageSink {
public:
    void message(std::string_view) override {}
};

int slotsInUse(const skyledger::StarTable& t) { return t.windowLast - t.windowFirst + 1; }

void checkWindow(const skyledger::StarTable& t) {
    check(slotsInUse(t) >= 1 && slotsInUse(t) <= skyledger::StarTable::kSlots, "a window of no slots or too many");
    check(t.windowFirst >= t.fileFirst && t.windowLast <= t.fileLast, "a window outside the catalog");
}

void checkFound(const skyledger::StarCatalog& catalog, std::int16_t id, const std::string& name) {
    check(name.size() == 8, "a name that is not 8 characters");
    if (id == skyledger::kNotFound) return;
    if (id >= 0) {
        check(id <= 10, "a body that does not exist");
        return;
    }
    check(-id <= slotsInUse(catalog.table), "a star id outside the slots in use");
    check(catalog.table.holdsEntry(-id), "a skipped slot was found");
    const skyledger::StarEntry& star = catalog.table.slot(-id);
    check(skyledger::hasUsableNumbers(star), "a star without usable numbers was found");
    bool named = false;
    for (const auto* candidate : {&star.name1, &star.name2, &star.name3})
        named = named || skyledger::fixedText(skyledger::nameText(*candidate), 8) == name;
    check(named, "a star found under a name that is not its slot's");
}

}  // namespace

// Input: byte 0 chooses the catalog number, bytes 1-8 and 9-16 are two typed
// names, the rest is the catalog file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const skyledger::fuzz::WorkFolder::Inside inside(kWork);
    if (size < 17) return 0;
    const std::string_view first(reinterpret_cast<const char*>(data + 1), 8);
    const std::string_view second(reinterpret_cast<const char*>(data + 9), 8);
    skyledger::fuzz::writeFile(kCatalogName, std::string_view(reinterpret_cast<const char*>(data + 17), size - 17));

    skyledger::StarCatalog catalog;
    QuietSink sink;
    const auto catalogNumber = static_cast<std::int16_t>(data[0] % 2 == 0 ? 1 : 99);
    std::int16_t status = -1;
    skyledger::loadCatalog(catalog, sink, kCatalogName, catalogNumber, status);
    check(status == 0 || status == 5 || status == 7 || status == 8, "a load status that is not 0, 5, 7 or 8");
    checkWindow(catalog.table);

    bool found[3] = {};
    int n = 0;
    for (const std::string_view name : {first, second, first}) {
        std::int16_t id = 0;
        std::string canonical;
        skyledger::lookupObject(catalog, sink, name, id, canonical);
        checkWindow(catalog.table);
        checkFound(catalog, id, canonical);
        found[n++] = id != skyledger::kNotFound;
    }
    check(found[0] == found[2], "a name found once was not found after another lookup, or the other way");
    for (int k = 0; k < 3; ++k) {
        skyledger::loadNextWindow(catalog, sink, status);
        check(status == 0 || status == 8, "a paging status that is not 0 or 8");
        checkWindow(catalog.table);
    }
    (void)skyledger::matchLength(first, second);
    return 0;
}
