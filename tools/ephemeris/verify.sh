#!/bin/sh
# Checks the embedded ephemeris of every edition year against JPL DE200:
#  1. regenerates the coefficient sources from Debian's DE200 table and
#     requires them to be identical to the committed ones;
#  2. compiles the stores with their evaluator, writes each year's vectors
#     on a 0.01-day grid over its whole span, and compares them with DE200
#     at the full counts (with one table of limits for all years) and at the
#     reduced counts (for information); reports the worst year and series.
# Usage: tools/ephemeris/verify.sh BUILD_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:?usage: verify.sh BUILD_DIR}
"$root/tools/ensure-packages.sh" casacore-data-jpl-de200 python3-casacore python3-numpy g++
python=/usr/bin/python3
generated="$root/src/ephem/generated"
mkdir -p "$build"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

echo "== Regenerating the coefficients of every year from DE200"
"$python" "$here/generate.py" --all "$work"
differ=0
for fresh in "$work"/ephemeris_*.cpp; do
  name=$(basename "$fresh")
  if ! cmp -s "$fresh" "$generated/$name"; then
    diff -u "$generated/$name" "$fresh" 2>&1 | head -20 >&2
    echo "verify-ephemeris: src/ephem/generated/$name differs from a fresh fit" >&2
    differ=1
  fi
done
for committed in "$generated"/ephemeris_*.cpp; do
  if [ ! -e "$work/$(basename "$committed")" ]; then
    echo "verify-ephemeris: src/ephem/generated/$(basename "$committed") is not made by the generator" >&2
    differ=1
  fi
done
[ "$differ" -eq 0 ] || exit 1
echo "The committed coefficient sources are identical to a fresh fit."

echo "== Comparing the compiled stores with DE200"
dump="$build/ephemeris-dump"
${CXX:-c++} -std=c++20 -O1 -Wall -Wextra -Werror -I "$root/src" -o "$dump" \
  "$here/dump_store.cpp" "$root/src/ephem/ephemeris.cpp" "$generated"/ephemeris_*.cpp
status=0
"$python" "$here/compare.py" "$dump" 1960 2059 || status=$?
if [ "$status" -ne 0 ]; then
  echo "verify-ephemeris: deviation above its limit" >&2
  exit "$status"
fi
echo "verify-ephemeris: passed"
