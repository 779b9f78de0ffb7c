// skyledger-catalog: writes a catalog file from CSV and lists one as CSV.
#include <iostream>
#include <string>
#include <vector>

#include "catalog/catalog_csv.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return skyledger::runCatalogTool(args, std::cout, std::cerr);
}
