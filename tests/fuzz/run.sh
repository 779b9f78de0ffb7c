#!/bin/sh
# Builds the catalog fuzz target with clang and runs it for a while
# (default 60 seconds). Usage: tests/fuzz/run.sh [seconds]
set -eu
cd "$(dirname "$0")/../.."
BUILD="$(pwd)/build-fuzz"
cmake -S tests/fuzz -B "$BUILD" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$BUILD" -j >/dev/null
mkdir -p "$BUILD/corpus"
# Seeds: the shipped catalogs behind a catalog number byte and a name.
for f in data/*.CAT; do
    { printf '\001M 31    '; head -c 20000 "$f"; } > "$BUILD/corpus/$(basename "$f").seed"
done
exec "$BUILD/catalog_fuzz" -max_total_time="${1:-60}" -max_len=40000 "$BUILD/corpus"
