#!/bin/sh
# Builds the libFuzzer harnesses with clang and runs each one for
# FUZZ_SECONDS (default 60). Everything it makes stays in the build folder
# FUZZBUILD (default build-fuzz): the harnesses, their corpora (kept from run
# to run), the files they write and the input of any failure.
#   tests/fuzz/run.sh                 every harness
#   tests/fuzz/run.sh number catalog  the harnesses named
set -eu
cd "$(dirname "$0")/../.."
SOURCE="$(pwd)"
BUILD="$SOURCE/${FUZZBUILD:-build-fuzz}"
EACH="${FUZZ_SECONDS:-60}"
ALL="number defaults key_decoder terminfo batch_options batch_report catalog catalog_csv"
HARNESSES="${*:-$ALL}"

targets=""
for h in $HARNESSES; do
    case " $ALL " in *" $h "*) ;; *) echo "fuzz: no harness '$h' (one of: $ALL)" >&2; exit 2 ;; esac
    targets="$targets ${h}_fuzz"
done
cmake -S . -B "$BUILD" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DSKYLEDGER_TESTS=OFF -DSKYLEDGER_FUZZ=ON \
    -DSKYLEDGER_WERROR="${WERROR:-OFF}" >/dev/null
# shellcheck disable=SC2086
cmake --build "$BUILD" -j "${JOBS:-4}" --target $targets skyledger-catalog >/dev/null

# Seeds: the inputs kept in tests/fuzz/inputs (which `make test` replays),
# the shipped catalogs and QK.DFT, and the system's terminfo entries.
for h in $ALL; do
    mkdir -p "$BUILD/corpus/$h"
    cp tests/fuzz/inputs/"$h"/* "$BUILD/corpus/$h/"
done
cp data/QK.DFT "$BUILD/corpus/defaults/seed-QK.DFT"
for t in x/xterm x/xterm-256color l/linux v/vt220 r/rxvt s/screen; do
    for dir in /usr/share/terminfo /lib/terminfo; do
        if [ -f "$dir/$t" ]; then cp "$dir/$t" "$BUILD/corpus/terminfo/seed-$(basename "$t")"; break; fi
    done
done
for f in data/*.CAT; do
    name=$(basename "$f")
    # Catalog number byte, two names (one an entry number), then the file.
    { printf '\001SIRIUS     420  '; head -c 30000 "$f"; } > "$BUILD/corpus/catalog/seed-$name"
    { printf '\001'; head -c 3000 "$f"; } > "$BUILD/corpus/catalog_csv/seed-$name"
    # The catalog's first entries as the tool lists them.
    { printf '\000'; "$BUILD/skyledger-catalog" list "$f" | head -n 40; } > "$BUILD/corpus/catalog_csv/seed-$name.csv"
done

mkdir -p "$BUILD/crashes" "$BUILD/logs"
# Work files a failed run left behind (a folder per process that has ended).
for dir in "$BUILD"/work/*/*; do
    [ -d "$dir" ] && ! kill -0 "$(basename "$dir")" 2>/dev/null && rm -rf "$dir"
done
failed=""
for h in $HARNESSES; do
    log="$BUILD/logs/$h.log"
    if (cd "$BUILD" && "./${h}_fuzz" -max_total_time="$EACH" -timeout=10 -max_len=40000 -print_final_stats=1 \
            -artifact_prefix="$BUILD/crashes/$h-" "$BUILD/corpus/$h") >"$log" 2>&1; then
        echo "fuzz $h: $(grep -Eo '^Done [0-9]+ runs in [0-9]+ second' "$log" | tail -n 1 | sed 's/^Done //')s, no failure"
    else
        failed="$failed $h"
        echo "fuzz $h: FAILED (log: $log)"
        grep -E 'fuzz check failed|ERROR: |SUMMARY: |Test unit written to' "$log" | head -n 5 | sed 's/^/    /'
    fi
done
if [ -n "$failed" ]; then
    echo "fuzz: failures in:$failed; rerun one input with $BUILD/<harness>_fuzz FILE" >&2
    exit 1
fi
