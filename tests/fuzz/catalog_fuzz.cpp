// Feeds arbitrary bytes to the catalog reader as a catalog file, then looks
// up names in it (paging through the file) and parses entry numbers. Any
// crash, hang, sanitizer report or out-of-range window is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "catalog/lookup.h"
#include "catalog/star_catalog.h"

namespace {

class QuietSink : public skyledger::MessageSink {
public:
    void message(std::string_view record) override { lines += record.size() > 0 ? 1 : 0; }
    long lines = 0;
};

void checkWindow(const skyledger::StarTable& t) {
    const int used = t.windowLast - t.windowFirst + 1;
    if (used < 1 || used > skyledger::StarTable::kSlots) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char folder[] = "/tmp/skyledger-fuzz-XXXXXX";
    if (::mkdtemp(folder) == nullptr || ::chdir(folder) != 0) std::abort();
    return 0;
}

// Input: byte 0 chooses the catalog number, bytes 1-8 a typed name, the rest
// is the catalog file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9) return 0;
    const std::string_view name(reinterpret_cast<const char*>(data + 1), 8);
    {
        std::ofstream out("FUZZ.CAT", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 9), static_cast<std::streamsize>(size - 9));
    }
    skyledger::StarCatalog catalog;
    QuietSink sink;
    const auto catalogNumber = static_cast<std::int16_t>(data[0] % 2 == 0 ? 1 : 99);
    std::int16_t status = -1;
    skyledger::loadCatalog(catalog, sink, "FUZZ.CAT", catalogNumber, status);
    if (status != 0 && status != 5 && status != 7 && status != 8) std::abort();
    checkWindow(catalog.table);

    std::int16_t id = 0;
    std::string canonical;
    skyledger::lookupObject(catalog, sink, name, id, canonical);
    if (canonical.size() != 8) std::abort();
    if (id != 99 && !(id >= 0 && id <= 10) && !(id < 0 && -id <= catalog.table.windowLast - catalog.table.windowFirst + 1))
        std::abort();
    checkWindow(catalog.table);
    for (int k = 0; k < 3; ++k) {
        skyledger::loadNextWindow(catalog, sink, status);
        checkWindow(catalog.table);
    }
    (void)skyledger::parseEntryNumber(name);
    (void)skyledger::matchLength(name, std::string_view(reinterpret_cast<const char*>(data), 8));
    return 0;
}
