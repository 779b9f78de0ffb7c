#!/bin/sh
# Runs the speed benchmarks of a build made with -DSKYLEDGER_BENCH=ON: the
# Google Benchmark binary (with the table of pairs against the Swiss
# Ephemeris and ERFA), then the whole-program timings.
# Usage: bench/run.sh BUILD_DIR [benchmark options...]
set -eu
build=${1:?usage: bench/run.sh BUILD_DIR [benchmark options]}
shift
here=$(dirname "$0")
"$build/bench/skyledger-bench" "$@"
echo
echo "Whole program: process start to exit on scripted keys through a pipe"
sh "$here/whole_program.sh" "$build"
