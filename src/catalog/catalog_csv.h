#pragma once
#include <iosfwd>
#include <span>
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
// The records go to a new file in the target's folder that is renamed over
// the target only when complete, so a failed write (a full disk) leaves an
// existing catalog whole; it keeps its permissions. A symbolic link is
// followed to the file it names. A named pipe or a device is written
// straight into; a folder is refused.
std::string writeCatalogFile(const std::string& path, const std::string& identification,
                             const std::vector<StarEntry>& entries);

// Lists a catalog file as CSV (a '#' line with the identification, then the
// entries, numbers in their shortest exact form). Gives an empty text or
// the reason it failed; what could be read is written before the failure,
// and a stream that fails to take the listing is a failure too.
std::string listCatalogFile(const std::string& path, std::ostream& out);

// Reads a CSV catalog source whole. Only a regular file of at most
// kMostCsvSourceBytes is one (a device such as /dev/zero, or a named pipe,
// would be read without end). Gives an empty text or the reason.
inline constexpr std::size_t kMostCsvSourceBytes = std::size_t{64} << 20;
std::string readCsvSource(const std::string& path, std::string& text);

// The skyledger-catalog command: "write INPUT.csv OUTPUT.CAT ID" or "list
// FILE.CAT" (the arguments after the program name). The listing goes to
// `out`, messages to `err`. Gives the exit status: 0 done, 1 failed (the
// reason on `err`), 2 a usage error.
int runCatalogTool(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace skyledger
