#pragma once
// Small catalog files written to a scratch folder, and a sink that keeps the
// messages, for the catalog tests.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalog_record.h"
#include "support/collecting_sink.h"

namespace skyledger::testing {

using ::skyledger::CollectingSink;

// Entry e of a generated catalog: "N<e>" / "STAR<e>" / "+<e>" names, RA e/20
// hours, Dec 0.1 e - 45 degrees.
inline StarEntry numberedEntry(int e) {
    StarEntry s;
    s.name1 = toName8("N" + std::to_string(e));
    s.name2 = toName8("STAR" + std::to_string(e));
    s.name3 = toName8("+" + std::to_string(e));
    s.ra = e / 20.0;
    s.dec = 0.1 * e - 45.0;
    s.pmRa = 0.5;
    s.pmDec = -1.25;
    s.parallax = 0.01f;
    s.radialVelocity = 12.0f;
    s.magnitude = 3.5f;
    return s;
}

// A fresh folder that is the working directory while the object lives
// (catalog files are looked for there by their short names).
class ScratchFolder {
public:
    ScratchFolder() : previous_(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "skyledger-catalog-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        std::filesystem::current_path(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string path() const { return path_.string(); }

    // Writes raw bytes as a file of the working directory.
    void writeBytes(const std::string& name, const std::string& bytes) const {
        std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

inline std::string headerBytes(std::string_view countText, std::string_view identification) {
    CatalogRecordBytes bytes{};
    encodeHeader(countText, identification, bytes);
    return std::string(bytes.begin(), bytes.end());
}

inline std::string entryBytes(const StarEntry& entry) {
    CatalogRecordBytes bytes{};
    encodeEntry(entry, bytes);
    return std::string(bytes.begin(), bytes.end());
}

// A catalog file whose header counts `headerCount` and that holds entries 1
// to `entries` of numberedEntry.
inline std::string numberedCatalog(int entries, std::string_view headerCount) {
    std::string bytes = headerBytes(headerCount, "TEST CATALOG OF NUMBERED STARS");
    for (int e = 1; e <= entries; ++e) bytes += entryBytes(numberedEntry(e));
    return bytes;
}

}  // namespace skyledger::testing
