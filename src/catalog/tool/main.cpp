// skyledger-catalog: writes a catalog file from CSV and lists one as CSV.
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalog_csv.h"

namespace {

int usage() {
    std::cerr << "usage: skyledger-catalog write INPUT.csv OUTPUT.CAT \"identification (60 characters at most)\"\n"
                 "       skyledger-catalog list FILE.CAT\n"
                 "CSV columns: name1,name2,name3,ra (hours),dec (degrees),pmRa (s of time per century),\n"
                 "             pmDec (arcsec per century),parallax (arcsec),radial velocity (km/s),magnitude\n";
    return 2;
}

int writeCommand(const std::string& input, const std::string& output, const std::string& identification) {
    std::ifstream in(input);
    if (!in) {
        std::cerr << "skyledger-catalog: cannot read " << input << "\n";
        return 1;
    }
    const skyledger::CsvCatalog csv = skyledger::readCatalogCsv(in);
    for (const std::string& error : csv.errors) std::cerr << input << ": " << error << "\n";
    if (!csv.errors.empty()) {
        std::cerr << "skyledger-catalog: " << csv.errors.size() << " bad row(s); " << output << " not written\n";
        return 1;
    }
    if (std::string error = skyledger::writeCatalogFile(output, identification, csv.entries); !error.empty()) {
        std::cerr << "skyledger-catalog: " << error << "\n";
        return 1;
    }
    std::cout << output << ": " << csv.entries.size() << " entries\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "write") return writeCommand(args[1], args[2], args[3]);
    if (args.size() == 2 && args[0] == "list") {
        if (std::string error = skyledger::listCatalogFile(args[1], std::cout); !error.empty()) {
            std::cout.flush();
            std::cerr << "skyledger-catalog: " << error << "\n";
            return 1;
        }
        return 0;
    }
    return usage();
}
