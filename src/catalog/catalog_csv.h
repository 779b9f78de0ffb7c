#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "catalog/star_table.h"

namespace skyledger {

// Catalog files as comma-separated text, for the skyledger-catalog tool.
// One entry a line: name1,name2,name3,ra (hours),dec (degrees),pmRa (s of
// time per century),pmDec (arcsec per century),parallax (arcsec),radial
// velocity (km/s),magnitude. Names are at most 8 characters and may be
// quoted; blank lines and lines starting with '#' are skipped.
struct CsvCatalog {
    std::vector<StarEntry> entries;
    std::vector<std::string> errors;  // "line 7: ..." for every bad row
};
CsvCatalog readCatalogCsv(std::istream& in);

// Writes a catalog file: the header (count and 60-character identification)
// and one record per entry. Gives an empty text or the reason it failed.
std::string writeCatalogFile(const std::string& path, const std::string& identification,
                             const std::vector<StarEntry>& entries);

// Lists a catalog file as CSV (a '#' line with the identification, then the
// entries, numbers in their shortest exact form). Gives an empty text or
// the reason it failed; what could be read is written before the failure.
std::string listCatalogFile(const std::string& path, std::ostream& out);

}  // namespace skyledger
