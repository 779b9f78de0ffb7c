#!/bin/sh
# Runs the speed benchmarks of a build made with -DSKYLEDGER_BENCH=ON.
# Usage: bench/run.sh BUILD_DIR [benchmark options...]
set -eu
build=${1:?usage: bench/run.sh BUILD_DIR [benchmark options]}
shift
exec "$build/bench/skyledger-bench" "$@"
