#!/bin/sh
# Checks the embedded ephemeris against JPL DE200:
#  1. regenerates the coefficient source from Debian's DE200 table and
#     requires it to be identical to the committed one;
#  2. compiles the store with its evaluator, prints its vectors on a
#     0.01-day grid over the whole span, and compares them with DE200 at the
#     full counts (with limits) and at the reduced counts (for information).
# Usage: tools/ephemeris/verify.sh BUILD_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:?usage: verify.sh BUILD_DIR}
"$root/tools/ensure-packages.sh" casacore-data-jpl-de200 python3-casacore python3-numpy g++
python=/usr/bin/python3
mkdir -p "$build"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

echo "== Regenerating the coefficients from DE200"
"$python" "$here/generate.py" "$work/ephemeris_data.cpp"
committed="$root/src/ephem/generated/ephemeris_data.cpp"
if ! cmp -s "$work/ephemeris_data.cpp" "$committed"; then
  diff -u "$committed" "$work/ephemeris_data.cpp" | head -40 >&2
  echo "verify-ephemeris: src/ephem/generated/ephemeris_data.cpp differs from a fresh fit" >&2
  exit 1
fi
echo "The committed coefficient source is identical to a fresh fit."

echo "== Comparing the compiled store with DE200"
dump="$build/ephemeris-dump"
${CXX:-c++} -std=c++20 -O2 -Wall -Wextra -Werror -I "$root/src" -o "$dump" \
  "$here/dump_store.cpp" "$root/src/ephem/ephemeris.cpp" "$root/src/ephem/generated/ephemeris_data.cpp"
"$dump" 1 0.01 > "$work/full.txt"
"$dump" 2 0.01 > "$work/reduced.txt"
echo "-- full counts"
status=0
"$python" "$here/compare.py" "$work/full.txt" --limits || status=$?
echo "-- reduced counts (PrecisionLevel 2)"
"$python" "$here/compare.py" "$work/reduced.txt"
if [ "$status" -ne 0 ]; then
  echo "verify-ephemeris: deviation above its limit" >&2
  exit "$status"
fi
echo "verify-ephemeris: passed"
