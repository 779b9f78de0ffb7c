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
    -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DSKYLEDGER_TESTS=OFF -DSKYLEDGER_FUZZ=ON >/dev/null
# shellcheck disable=SC2086
cmake --build "$BUILD" -j "${JOBS:-4}" --target $targets skyledger-catalog >/dev/null

# Seeds: one input of each form the harness reads, so the fuzzer starts from
# inputs that get past the first checks.
seed() {  # seed HARNESS NAME BYTES (printf format)
    mkdir -p "$BUILD/corpus/$1"
    # shellcheck disable=SC2059
    printf "$3" > "$BUILD/corpus/$1/seed-$2"
}
seed number real '\000........950101.063\n'
seed number exponent '\000........ -4.0D1,\n'
seed number repeat '\001........3*-6 /\n'
seed number field '\002\005.......  950101\n'
seed number integer '\003........  -6\n'
mkdir -p "$BUILD/corpus/defaults" && cp data/QK.DFT "$BUILD/corpus/defaults/seed-QK.DFT"
seed key_decoder keys '\125\033OP\033OQ45.0\n\033[18~\033[15\033[15~\033[1;3P\033\033OP\033[[A\377\000\033'
seed key_decoder lines '\252typed\010 line\r\nsecond\rthird\n\033[21~'
for t in x/xterm x/xterm-256color l/linux v/vt220 r/rxvt s/screen; do
    for dir in /usr/share/terminfo /lib/terminfo; do
        if [ -f "$dir/$t" ]; then mkdir -p "$BUILD/corpus/terminfo"; cp "$dir/$t" "$BUILD/corpus/terminfo/seed-$(basename "$t")"; break; fi
    done
done
seed terminfo empty ''
seed batch_options riseset 'riseset\000--object\000Alpha Cen\000--start\000950101.063\000--interval=0.12\000--lines\0007\000--lat\0004.0E1\000--lon=-90\000--zone\000-6\000--crlf'
seed batch_options navigation 'navigation\000--object=ALL\000--catalog\0001\000--defaults\000MY.DFT\000--cp437'
seed batch_options list 'catalog-list\000--catalog=STAR1.CAT\000--help'
for f in data/*.CAT; do
    name=$(basename "$f")
    mkdir -p "$BUILD/corpus/catalog" "$BUILD/corpus/catalog_csv"
    # Catalog number byte, two names (one an entry number), then the file.
    { printf '\001SIRIUS     420  '; head -c 30000 "$f"; } > "$BUILD/corpus/catalog/seed-$name"
    { printf '\001'; head -c 3000 "$f"; } > "$BUILD/corpus/catalog_csv/seed-$name"
    # The catalog's first entries as the tool lists them.
    { printf '\000'; "$BUILD/skyledger-catalog" list "$f" | head -n 40; } > "$BUILD/corpus/catalog_csv/seed-$name.csv"
done
seed catalog_csv csv '\000# name1,name2,name3,ra,dec,pmRa,pmDec,parallax,radialVelocity,magnitude\nALP  CMA,SIRIUS,-16 1591,6.7524641667,-16.7161083333,-3.847,-120.53,0.3751,-7.6,-1.46\n"A,B",,"x""y",0,-90,1e-300,-0,3.4e38,-1e9,+2\n'

mkdir -p "$BUILD/crashes" "$BUILD/logs"
# Work files a failed run left behind (a folder per process that has ended).
for dir in "$BUILD"/work/*/*; do
    [ -d "$dir" ] && ! kill -0 "$(basename "$dir")" 2>/dev/null && rm -rf "$dir"
done
failed=""
for h in $HARNESSES; do
    mkdir -p "$BUILD/corpus/$h"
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
