#!/usr/bin/python3
"""Compares the embedded ephemeris stores with DE200, year by year.

Usage: /usr/bin/python3 tools/ephemeris/compare.py DUMP_TOOL FIRST_YEAR LAST_YEAR

DUMP_TOOL is the compiled dump_store.cpp. For every year it writes the
store on a 0.01-day grid over the whole span, at the full counts and at the
reduced counts (PrecisionLevel 2). At the full counts every series must stay
within its limit, the same for every year; the reduced counts are shown for
information. Prints one line per year, then per series the largest
deviation over all years and the year it occurs in, then the worst year
and series. Fails when any year exceeds a limit.
"""

import multiprocessing
import os
import subprocess
import sys

import numpy as np

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from de200 import De200  # noqa: E402

BODIES = ["sun", "mercury", "venus", "earth", "mars", "jupiter", "saturn", "uranus", "neptune", "pluto", "moon"]
SERIES = [name.capitalize() for name in BODIES if name != "moon"] + [
    "Moon (geocentric)", "Moon (barycentric)", "Earth velocity"]
RECORD = 37  # doubles per date in the dump
GRID_STEP = "0.01"  # days

# Largest coordinate difference allowed at the full counts, in AU (AU/day
# for the velocity), one table for every year. These are what the series
# orders reach with interpolation at the Chebyshev extreme points over the
# worst of the years 1960 to 2059, with some room: Saturn's 6 terms over 400
# days leave up to 1.3e-8 AU near its perihelion (2000), the Earth's and
# the Moon's granules up to 3.0e-10 and 2.0e-11 AU, the Sun's 40 and
# Mars's 24 terms up to 2.4e-9 and 2.8e-9 AU; the Earth velocity's 120
# terms over 400 days cannot follow the monthly wobble about the Earth-Moon
# barycentre better than about 1.5e-7 AU/day.
LIMITS = {
    "Saturn": 1.6e-8,
    "Earth": 4e-10,
    "Moon (geocentric)": 2.5e-11,
    "Moon (barycentric)": 4e-10,
    "Earth velocity": 2e-7,
}
DEFAULT_LIMIT = 3e-9

_DE = None
_TOOL = None


def dump(year, level):
    result = subprocess.run([_TOOL, str(year), str(level), GRID_STEP], check=True, stdout=subprocess.PIPE)
    return np.frombuffer(result.stdout, dtype=np.float64).reshape(-1, RECORD)


def deviations(data):
    """Largest coordinate difference and distance from DE200 of each series."""
    jd = data[:, 0]
    store = {name: data[:, 1 + 3 * i:4 + 3 * i].T for i, name in enumerate(BODIES)}
    velocity = data[:, 34:37].T
    pairs = []
    for name in BODIES:
        if name == "moon":
            geocentric = _DE.position("moon", jd)
            pairs.append((store["moon"] - store["earth"], geocentric))
            pairs.append((store["moon"], geocentric + _DE.position("earth", jd)))
        else:
            pairs.append((store[name], _DE.position(name, jd)))
    pairs.append((velocity, _DE.velocity("earth", jd)))
    out = []
    for ours, reference in pairs:
        difference = ours - reference
        out.append((float(np.max(np.abs(difference))),
                    float(np.max(np.sqrt(np.sum(difference ** 2, axis=0))))))
    return out


def check_year(year):
    full = dump(year, 1)
    reduced = dump(year, 2)
    return year, len(full), full[0, 0], full[-1, 0], deviations(full), deviations(reduced)


def limit_of(name):
    return LIMITS.get(name, DEFAULT_LIMIT)


def main():
    global _DE, _TOOL
    if len(sys.argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    _TOOL = sys.argv[1]
    years = range(int(sys.argv[2]), int(sys.argv[3]) + 1)
    _DE = De200()
    with multiprocessing.get_context("fork").Pool() as pool:
        results = pool.map(check_year, years)

    failed = []
    print(f"{'year':<5} {'dates':>6} {'first':>10} {'last':>10}  largest share of a limit (series)")
    for year, count, first, last, full, _ in results:
        shares = [(full[i][0] / limit_of(name), name) for i, name in enumerate(SERIES)]
        share, name = max(shares)
        over = [n for s, n in shares if not s <= 1.0]
        failed.extend((year, n) for n in over)
        verdict = "  TOO LARGE: " + ", ".join(over) if over else ""
        print(f"{year:<5} {count:>6} {first:>10.1f} {last:>10.1f}  {share:5.2f} ({name}){verdict}")

    print("\nFull counts, largest over all years:")
    print(f"{'series':<20} {'coordinate':>11} {'year':>4} {'distance':>11} {'limit':>9}")
    worst = None
    for i, name in enumerate(SERIES):
        coordinate, year = max((r[4][i][0], r[0]) for r in results)
        distance = max(r[4][i][1] for r in results)
        print(f"{name:<20} {coordinate:11.3e} {year:>4} {distance:11.3e} {limit_of(name):9.1e}")
        share = coordinate / limit_of(name)
        if worst is None or share > worst[0]:
            worst = (share, year, name, coordinate)
    print("\nReduced counts (PrecisionLevel 2), largest over all years, for information:")
    print(f"{'series':<20} {'coordinate':>11} {'year':>4} {'distance':>11}")
    for i, name in enumerate(SERIES):
        coordinate, year = max((r[5][i][0], r[0]) for r in results)
        distance = max(r[5][i][1] for r in results)
        print(f"{name:<20} {coordinate:11.3e} {year:>4} {distance:11.3e}")

    share, year, name, coordinate = worst
    print(f"\nWorst year and series: {year} {name}, {coordinate:.3e} ({share:.0%} of its limit"
          f" {limit_of(name):.1e})")
    if failed:
        print("Above the limit: " + ", ".join(f"{y} {n}" for y, n in failed), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
