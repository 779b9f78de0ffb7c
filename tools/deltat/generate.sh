#!/bin/sh
# Writes src/ephem/generated/delta_t.cpp: TDT - UT at the start of every
# edition year, from the Swiss Ephemeris (Debian package libswe-dev).
# Usage (from the repository root): tools/deltat/generate.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
"$root/tools/ensure-packages.sh" libswe-dev gcc
first=1960
last=2059
# The last year whose value the library's table holds as observed (IERS);
# the years after it are the library's prediction.
observed=2022
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
${CC:-cc} -O2 -Wall -Wextra -Werror -o "$work/delta-t" "$here/delta_t_table.c" -lswe -lm
"$work/delta-t" "$first" "$last" > "$work/table.txt"
version=$(sed -n 's/^version //p' "$work/table.txt")
out="$root/src/ephem/generated/delta_t.cpp"
{
  echo "// TDT - UT (Delta T) in seconds at 0h UT on January 1 of every edition year,"
  echo "// $first first. Source: the Delta T table of the Swiss Ephemeris $version"
  echo "// (Debian package libswe-dev, swe_deltat_ex), which holds the observed values"
  echo "// of the Astronomical Almanac and the IERS; up to $observed they are observed,"
  echo "// from $((observed + 1)) on they are that library's prediction (its table's"
  echo "// estimates, then its long-term extrapolation)."
  echo "// Generated file, do not edit. Regenerate with"
  echo "//   tools/deltat/generate.sh"
  echo "#include \"ephem/generated/delta_t.h\""
  echo ""
  echo "namespace skyledger {"
  echo ""
  echo "static_assert(kFirstDeltaTYear == $first && kLastDeltaTYear == $last);"
  echo "static_assert(kLastObservedDeltaTYear == $observed);"
  echo ""
  echo "extern const double kDeltaTSeconds[$((last - first + 1))] = {"
  awk '$1 != "version" { printf "    %s,  // %d\n", $2, $1 }' "$work/table.txt"
  echo "};"
  echo ""
  echo "}  // namespace skyledger"
} > "$out"
echo "wrote $out"
