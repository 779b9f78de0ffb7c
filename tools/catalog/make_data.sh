#!/bin/sh
# Regenerates the shipped catalog files data/STAR1.CAT, data/MESSIER.CAT and
# data/RADIO1.CAT from the CSVs in tools/catalog with skyledger-catalog.
# Usage (from the repository root): tools/catalog/make_data.sh [build-dir]
# To refresh the CSVs from Debian's data first:
#   /usr/bin/python3 tools/catalog/generate_builtin.py
#   /usr/bin/python3 tools/catalog/make_catalog_csvs.py
set -eu
BUILD=${1:-build}
cmake -S . -B "$BUILD" >/dev/null
cmake --build "$BUILD" --target skyledger-catalog >/dev/null
TOOL="$BUILD/skyledger-catalog"
mkdir -p data
"$TOOL" write tools/catalog/star1.csv data/STAR1.CAT \
    "CATALOG 1: 57 NAVIGATIONAL AND 143 BRIGHT STARS, J2000.0"
"$TOOL" write tools/catalog/messier.csv data/MESSIER.CAT \
    "MESSIER OBJECTS, J2000.0 (OPENNGC 2021 IN KSTARS-DATA)"
"$TOOL" write tools/catalog/radio1.csv data/RADIO1.CAT \
    "ICRF2 RADIO SOURCES, ICRS (CASACORE-DATA-SOURCES)"
