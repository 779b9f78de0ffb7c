#!/bin/sh
# Draws the two chart pictures of the README with the built program.
# Usage: tools/charts/docs.sh [BUILD_DIR]   (default build; make all first)
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
program=${1:-$here/build}/skyledger
# An empty folder, so no QK.DFT of the caller's folder changes the pictures.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Tromsø: the midnight sun and the polar night of one year.
"$program" chart daylight --lat 69.65 --lon 18.96 --zone 1 --output "$here/docs/daylight-chart.png"
# Chicago at the March equinox: the Moon, four planets and two bright stars.
"$program" chart altitude --lat 41.9 --lon -87.6 --zone -6 --start 950321 \
  --object MOON --object MARS --object JUPITER --object SATURN --object SIRIUS --object ARCTURUS \
  --output "$here/docs/altitude-chart.png"
