#!/bin/sh
# Times the real program (BUILD_DIR/skyledger) from process start to exit on
# scripted key input through a pipe: a 400-line apparent-place table (F3), the
# same in the 2027 edition, and 400-day rise/set tables (F6), each written
# into the output file as well; and the command line of a year's daylight
# chart.
# Several runs each; the median, the fastest and slowest run, the peak
# resident memory and the table lines found in the output file.
# Usage: bench/whole_program.sh BUILD_DIR   (runs per case: $SKYLEDGER_BENCH_RUNS, default 7)
set -eu
build=${1:?usage: bench/whole_program.sh BUILD_DIR}
runs=${SKYLEDGER_BENCH_RUNS:-7}
timer="$build/bench/skyledger-program-timer"
program=$(cd "$build" && pwd)/skyledger
work="$build/bench/work"
rm -rf "$work"
mkdir -p "$work"   # empty: no QK.DFT, so the built-in settings apply

# xterm key bytes
F1=$(printf '\033OP'); F2=$(printf '\033OQ'); F3=$(printf '\033OR'); F4=$(printf '\033OS')
F5=$(printf '\033[15~'); F6=$(printf '\033[17~'); F7=$(printf '\033[18~'); F10=$(printf '\033[21~')

# Open REPORT.TXT (F2, name, the pause), then on the Initial Values screen
# (F1) set the start date (F1), the number of lines (F5) and, given as $2,
# the interval (F4); F7 accepts. The report keys follow; the input ends at
# the report's closing pause, and the program ends as on F10.
settings() {
  printf '%sREPORT.TXT\n\n%s%s%s\n%s400\n%s%s\n%s' "$F2" "$F1" "$F1" "$1" "$F5" "$F4" "$2" "$F7"
}

# Mars, apparent places (F3, F1), one a day from 1994 Dec 15 12h: the 400th
# line is 1996 Jan 18 12h, the last whole day of the ephemeris span.
{ settings 941215.12 1; printf '%s%sMARS\n' "$F3" "$F1"; } > "$work/f3-mars.keys"
# The same table in the 2027 almanac (--year 2027), from 2026 Dec 15 12h:
# choosing an edition must not slow a report.
{ settings 261215.12 1; printf '%s%sMARS\n' "$F3" "$F1"; } > "$work/f3-mars-2027.keys"
# Rise and set (F6) from 1994 Dec 17: the two silent passes start two days
# earlier, on the first day of the span. 402 passes do not fit in the 400
# days of the span: the Sun's table stops after 397 lines with the evaluator's
# range message. A star's place is seen from the Earth, whose position ends
# with the span as well, so Sirius's table is cut in the same way; coming to
# the meridian about four minutes earlier each day, it has two more transits
# inside the span than the Sun, and gives 399 lines.
{ settings 941217 1; printf '%sSUN\n' "$F6"; } > "$work/f6-sun.keys"
{ settings 941217 1; printf '%sSIRIUS\n' "$F6"; } > "$work/f6-sirius.keys"
printf '%s' "$F10" > "$work/quit.keys"

printf '%-34s %5s %10s %10s %10s %10s %7s\n' "case" "runs" "median ms" "min ms" "max ms" "peak MiB" "lines"
status=0
"$timer" --program "$program" --workdir "$work" --keys "$work/quit.keys" --output REPORT.TXT \
  --runs "$runs" --expect-lines 0 --label "start and F10 (no table)" || status=1
"$timer" --program "$program" --workdir "$work" --keys "$work/f3-mars.keys" --output REPORT.TXT \
  --runs "$runs" --expect-lines 400 --label "F3 apparent places, Mars, 400" || status=1
"$timer" --program "$program" --workdir "$work" --keys "$work/f3-mars-2027.keys" --output REPORT.TXT \
  --runs "$runs" --expect-lines 400 --label "F3 apparent, Mars, 400, year 2027" --year 2027 || status=1
"$timer" --program "$program" --workdir "$work" --keys "$work/f6-sun.keys" --output REPORT.TXT \
  --runs "$runs" --expect-lines 397 --label "F6 rise/set, Sun, 400 asked" || status=1
"$timer" --program "$program" --workdir "$work" --keys "$work/f6-sirius.keys" --output REPORT.TXT \
  --runs "$runs" --expect-lines 399 --label "F6 rise/set, Sirius, 400 asked" || status=1
# A year's daylight chart at 40 N (the built-in observer), drawn as a PNG:
# every day of the Sun's rise, set and twilight table, then the picture.
: > "$work/none.keys"
"$timer" --program "$program" --workdir "$work" --keys "$work/none.keys" --output CHART.PNG \
  --runs "$runs" --label "chart daylight, a year, PNG" \
  --arg chart --arg daylight --arg --output --arg CHART.PNG || status=1
exit $status
