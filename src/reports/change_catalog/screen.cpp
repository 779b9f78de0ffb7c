/*
 * Replaces the star catalog in memory by one picked by number or file name, and lists the entries
 * of a catalog's file. The screen asks for an answer, chooseCatalog turns it into a file name and
 * number, and the status of the load decides whether a listing is offered. The text listing goes
 * record by record to a callback, while catalogListingData puts the same entries into a table.
 */
#include "reports/change_catalog/screen.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/star_catalog.h"
#include "shell/report_io.h"
#include "timeangle/angle_text.h"

namespace skyledger {

namespace {

// Looked up by catalog number less one; the tenth place serves every number above 9.
constexpr std::array<std::string_view, 10> kCatalogList{
    "STAR1.CAT", "STAR1.CAT", "RADIO1.CAT", "MESSIER.CAT", "$USER.CAT",
    "$USER.CAT", "$USER.CAT", "$USER.CAT",  "$USER.CAT",   "$USER.CAT",
};

}  // namespace

CatalogChoice chooseCatalog(std::string_view answer) {
    // Starts as a file name, which stands unless a number of 1 or more is read below.
    CatalogChoice choice{std::string(answer), kCatalogByName};
    // The table takes the number only with the catalog's entries: after a
    // failed load it still names the catalog in memory.
    std::int16_t number = parseEntryNumber(std::string_view(choice.fileName).substr(0, 8));
    // Larger numbers come down to the last place of the list, which keeps the index within it: 12
    // becomes 10, index 9, $USER.CAT. The reduced number is also the one returned.
    if (number > 9) number = 10;
    if (number >= 1) {
        choice = {fixedText(kCatalogList[static_cast<std::size_t>(number - 1)], kCatalogAnswerWidth), number};
    }
    return choice;
}

bool catalogLoadEnded(std::int16_t status) { return status == kCatalogNotOpened || status == kCatalogBadHeader; }

void writeCatalogListing(const StarCatalog& catalog, std::string_view fileName,
                         const std::function<void(const Record&)>& write) {
    write(Record().at(24, "Catalog File ").typed(fileName));
    write(Record());
    write(Record()
              .at(2, "Number")
              .at(11, "Name 1")
              .at(22, "Name 2")
              .at(33, "Name 3")
              .at(45, "RA (J2000.0)")
              .at(60, "DEC (J2000.0)"));
    write(Record());

    // Every entry of the connected file, read straight from it: the window
    // in memory stays as it is. An entry that cannot be read still gets its
    // line. Only the names and the place of a record are shown, so only the
    // place has to be usable.
    const StarTable& table = catalog.table;
    // Both ends count: 101 to 150 makes 50 entries, and a last one just before the first makes
    // none, leaving the headings alone. Entries are numbered from 1 here, whatever fileFirst is.
    const int entries = table.fileLast - table.fileFirst + 1;
    for (int e = 1; e <= entries; ++e) {
        Record line;
        line.integer(e, 6);
        StarEntry entry;
        if (!readCatalogEntry(catalog, e, entry)) {
            line.at(10, "(this record cannot be read)");
        } else {
            line.at(10, nameText(entry.name1)).at(21, nameText(entry.name2)).at(32, nameText(entry.name3));
            if (hasUsablePlace(entry)) {
                line.at(40, formatHours(entry.ra, 4, 16)).at(56, formatSignedDegrees(entry.dec, 2, 3, 16));
            } else {
                // The names stay on the line; only the place gives way to the remark.
                line.at(43, "(a number here is not usable)");
            }
        }
        write(line);
    }
}

void catalogListingData(const StarCatalog& catalog, std::string_view fileName, DataTable& table) {
    table.settings = {{"catalog", DataValue::typed(withoutTrailingBlanks(fileName))}};
    // Builds the fields of one row. With a null entry it gives the same field names with empty
    // names and place, which serves to set the columns.
    const auto fields = [](int number, const StarEntry* entry, bool readable) -> std::vector<DataField> {
        const bool usable = entry != nullptr && readable && hasUsablePlace(*entry);
        const auto name = [&](const std::array<char, 8>& text) {
            return entry != nullptr && readable ? nameValue(nameText(text)) : DataValue();
        };
        // Gives e something to refer to when entry is null. Its contents do not reach the row, as
        // name and usable both test the pointer.
        const StarEntry none;
        const StarEntry& e = entry != nullptr ? *entry : none;
        return {
            {"number", DataValue::integer(number)},
            {"name1", name(e.name1)},
            {"name2", name(e.name2)},
            {"name3", name(e.name3)},
            {"ra_hours", usable ? DataValue::number(e.ra, 8) : DataValue()},
            {"dec_deg", usable ? DataValue::number(e.dec, 7) : DataValue()},
            {"entry", DataValue::text(!readable ? "unreadable"
                                      : usable  ? "readable"
                                                : "place_not_usable")},
        };
    };
    // Columns and rows come from the same lambda, so their names and order agree, and the columns
    // are set even when the file has no entries.
    setDataColumns(table, fields(0, nullptr, false));
    const StarTable& stars = catalog.table;
    const int entries = stars.fileLast - stars.fileFirst + 1;
    for (int e = 1; e <= entries; ++e) {
        StarEntry entry;
        const bool readable = readCatalogEntry(catalog, e, entry);
        addDataRow(table, fields(e, &entry, readable));
    }
}

void runChangeCatalogScreen(ProgramState& state, std::int16_t& status) {
    // Set first, because a blank answer returns without a load and leaves the catalog in memory as
    // it was.
    status = kCatalogLoaded;
    const std::string answer =
        askText(state, " Enter catalog number or file name of catalog: ", 0, kCatalogAnswerWidth);
    if (answer.find_first_not_of(' ') == std::string::npos) return;

    const CatalogChoice choice = chooseCatalog(answer);
    loadCatalog(state.stars, state.console, choice.fileName, choice.number, status);
    if (catalogLoadEnded(status)) return;

    const std::string reply = askText(state, " Display list of all objects in catalog? [Yes / No]: ", 0, 1);
    // Anything but Y or y counts as no; for an empty string reply[0] is the null character, so
    // that is a no as well.
    if (reply[0] != 'Y' && reply[0] != 'y') return;

    writeCatalogListing(state.stars, choice.fileName, [&state](const Record& record) { state.console.write(record); });
    pauseForUser(state);
}

void runChangeCatalogScreen(ProgramState& state) {
    std::int16_t status = kCatalogLoaded;
    runChangeCatalogScreen(state, status);
}

}  // namespace skyledger
