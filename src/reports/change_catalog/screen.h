#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "catalog/star_catalog.h"
#include "shell/program_state.h"
#include "shell/record.h"
#include "shell/report_table.h"

namespace skyledger {

// Characters of the answer to the catalog question.
inline constexpr int kCatalogAnswerWidth = 16;

// The catalog file an answer names, and the catalog number the table takes
// with its entries.
struct CatalogChoice {
    std::string fileName;  // as answered, 16 characters
    std::int16_t number = 0;
};

// The choice of an answer (16 characters, not blank): a number picks a file
// of the list (1 or 2 STAR1.CAT, 3 RADIO1.CAT, 4 MESSIER.CAT, 5 and up
// $USER.CAT), anything else is a file name.
CatalogChoice chooseCatalog(std::string_view answer);

// Whether a load status means no catalog came of it (5: the file did not
// open, 7: its header did not read); 0 and 8 (the entries before a bad
// record) leave a catalog to list.
bool catalogLoadEnded(std::int16_t status);

// The listing of every entry of the catalog's file: the heading naming
// `fileName` and one record per entry, each handed to `write`.
void writeCatalogListing(const StarCatalog& catalog, std::string_view fileName,
                         const std::function<void(const Record&)>& write);

// The same listing as machine-readable rows: the entry number, the three
// names, the J2000.0 place in hours and degrees, and whether the entry
// could be read and its place used ("entry": "readable", "unreadable",
// "place_not_usable").
void catalogListingData(const StarCatalog& catalog, std::string_view fileName, DataTable& table);

// F9: replaces the star catalog in memory by the catalog file of the answer
// and optionally lists every entry of the file. Screen output only.
// `status` is that of the load (0, 5, 7, 8), or 0 after a blank answer.
void runChangeCatalogScreen(ProgramState& state, std::int16_t& status);
void runChangeCatalogScreen(ProgramState& state);

}  // namespace skyledger
