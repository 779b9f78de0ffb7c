#!/bin/sh
# Builds and runs the accuracy comparison against the Swiss Ephemeris and
# ERFA in the benchmark build (installing the peer libraries when missing).
# Usage: tools/accuracy/run.sh BUILD_DIR
set -eu
build=${1:?usage: tools/accuracy/run.sh BUILD_DIR}
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/tools/ensure-packages.sh" libbenchmark-dev libswe-dev swe-basic-data liberfa-dev pkg-config
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKYLEDGER_TESTS=OFF -DSKYLEDGER_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target skyledger-accuracy
ephe=$(pkg-config --variable=ephedir swe 2>/dev/null || true)
exec "$build/tools/accuracy/skyledger-accuracy" "$build/tools/accuracy/work" "${ephe:-/usr/share/libswe/ephe}"
