#!/usr/bin/python3
"""Fits the embedded ephemeris stores to JPL DE200 and writes their C++ sources.

Usage: /usr/bin/python3 tools/ephemeris/generate.py --all DIRECTORY
       /usr/bin/python3 tools/ephemeris/generate.py YEAR OUTPUT.cpp

--all writes one source per edition year (ephemeris_YYYY.cpp, 1960 to 2059,
the years DE200 covers with room for a whole span) and the list of them
(ephemeris_editions.cpp) into DIRECTORY; YEAR writes the store of one year.
The store of year Y spans 400 days from 0h on December 15 of Y - 1 (TDB),
with the same series, counts and granules for every year.

Every series of N coefficients is the Chebyshev interpolant at the N
Chebyshev extreme points of its interval, cos(pi j / (N - 1)), j = 0..N-1,
which include both ends: consecutive Earth and Moon granules therefore meet
at DE200's own value. It is stored with the doubled c0 (and the last
coefficient halved, as the discrete cosine sum gives it) so that the
evaluator sums c0/2 + c1 T1 + ... + c(N-1) T(N-1).
Whole-span series cover the 400 days of the store; the Earth and Moon have
one set per 80-day granule. The Earth velocity series interpolates DE200's
Earth velocity (the derivative of DE200's own series).

For every series the largest deviation from DE200 over its interval (on a
0.01-day grid) is printed, as the largest coordinate difference and the
largest distance, at the full and at the reduced count (with --all, the
largest over all years and the year it occurs in).
"""

import math
import multiprocessing
import os
import sys

import numpy as np

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from de200 import De200, chebyshev_sum  # noqa: E402

FIRST_YEAR = 1960
LAST_YEAR = 2059
HALF_SPAN = 200.0
GRANULES = 5
GRANULE_FACTOR = 2.0
GRID_STEP = 0.01  # days

# Stored block order: (C++ name, body number or None, DE200 quantity,
# quantity kind, coefficients per set, reduced count, sets).
SERIES = [
    ("Sun", 0, "sun", "position", 40, 16, 1),
    ("Mercury", 1, "mercury", "position", 200, 120, 1),
    ("Venus", 2, "venus", "position", 40, 20, 1),
    ("Earth", 3, "earth", "position", 50, 20, GRANULES),
    ("EarthVelocity", None, "earth", "velocity", 120, 10, 1),
    ("Mars", 4, "mars", "position", 24, 14, 1),
    ("Jupiter", 5, "jupiter", "position", 10, 6, 1),
    ("Saturn", 6, "saturn", "position", 6, 4, 1),
    ("Uranus", 7, "uranus", "position", 6, 4, 1),
    ("Neptune", 8, "neptune", "position", 6, 4, 1),
    ("Pluto", 9, "pluto", "position", 6, 4, 1),
    ("Moon", 10, "moon", "position", 80, 50, GRANULES),
]


def julian_day_number(year, month, day):
    """Julian date of 0h of a Gregorian calendar date."""
    a = (14 - month) // 12
    y = year + 4800 - a
    m = month + 12 * a - 3
    return day + (153 * m + 2) // 5 + 365 * y + y // 4 - y // 100 + y // 400 - 32045 - 0.5


class Span:
    """The 400 days of the store of one edition year."""

    def __init__(self, year):
        self.year = year
        self.first_jd = float(julian_day_number(year - 1, 12, 15))
        self.mid_jd = self.first_jd + HALF_SPAN
        self.last_jd = self.first_jd + 2.0 * HALF_SPAN

    def intervals(self, sets):
        """(centre, half-length) of each coefficient set."""
        if sets == 1:
            return [(self.mid_jd, HALF_SPAN)]
        half = HALF_SPAN / sets
        length = GRANULE_FACTOR * half
        return [(self.first_jd + g * length + half, half) for g in range(sets)]


def fit(values_at, centre, half, count):
    """Chebyshev interpolation at the extreme points of [centre - half, centre + half]."""
    last = count - 1
    angles = [math.pi * j / last for j in range(count)]
    nodes = np.array([centre + half * math.cos(a) for a in angles])
    values = values_at(nodes)  # shape (3, count)
    weights = [0.5 if j in (0, last) else 1.0 for j in range(count)]
    coefficients = []
    for axis in range(3):
        row = values[axis].tolist()
        series = [
            2.0 / last * math.fsum(weights[j] * row[j] * math.cos(k * angles[j]) for j in range(count))
            for k in range(count)
        ]
        series[last] *= 0.5
        coefficients.append(series)
    return coefficients


def largest_deviation(values_at, intervals, coefficients, count, used):
    """Largest coordinate difference and largest distance from DE200."""
    coordinate = distance = 0.0
    for g, (centre, half) in enumerate(intervals):
        steps = int(round(2.0 * half / GRID_STEP))
        jd = centre - half + GRID_STEP * np.arange(steps + 1)
        reference = values_at(jd)
        t = (jd - centre) / half
        fitted = np.array([chebyshev_sum(coefficients[axis][g * count:(g + 1) * count], used, t)
                           for axis in range(3)])
        difference = fitted - reference
        coordinate = max(coordinate, float(np.max(np.abs(difference))))
        distance = max(distance, float(np.max(np.sqrt(np.sum(difference ** 2, axis=0)))))
    return coordinate, distance


def format_array(name, values):
    lines = [f"constexpr double {name}[{len(values)}] = {{"]
    for i in range(0, len(values), 4):
        lines.append("    " + " ".join(repr(float(v)) + "," for v in values[i:i + 4]))
    lines.append("};")
    return "\n".join(lines)


def store_name(year):
    return f"kEphemerisStore{year}"


def fit_store(de, year):
    """The source text of one year's store and the deviations of its series."""
    span = Span(year)
    arrays = []
    blocks = {}
    deviations = []
    for name, body, source, kind, count, reduced, sets in SERIES:
        if kind == "position":
            values_at = lambda jd, s=source: de.position(s, jd)  # noqa: E731
        else:
            values_at = lambda jd, s=source: de.velocity(s, jd)  # noqa: E731
        per_axis = [[], [], []]
        for centre, half in span.intervals(sets):
            fitted = fit(values_at, centre, half, count)
            for axis in range(3):
                per_axis[axis].extend(fitted[axis])
        full = largest_deviation(values_at, span.intervals(sets), per_axis, count, count)
        short = largest_deviation(values_at, span.intervals(sets), per_axis, count, reduced)
        deviations.append((name, count, sets, "AU" if kind == "position" else "AU/day", full, short))
        for axis, letter in enumerate("XYZ"):
            arrays.append(format_array(f"k{name}{letter}", per_axis[axis]))
        blocks[name] = (count, reduced)

    def block(name):
        count, reduced = blocks[name]
        return f"{{k{name}X, k{name}Y, k{name}Z, {count}, {reduced}}}"

    body_blocks = [None] * 11
    for name, body, *_ in SERIES:
        if body is not None:
            body_blocks[body] = name
    text = "\n".join([
        f"// Coefficients of the embedded ephemeris of the year {year}, fitted to JPL DE200",
        "// (Debian package casacore-data-jpl-de200; AU = %r km, EMRAT = %r)." % (de.au, de.emrat),
        "// Generated file, do not edit. Regenerate with",
        "//   /usr/bin/python3 tools/ephemeris/generate.py --all src/ephem/generated",
        "// and check it with `make verify-ephemeris`.",
        "#include \"ephem/generated/ephemeris_data.h\"",
        "",
        "namespace skyledger {",
        "",
        "namespace {",
        "",
        "\n\n".join(arrays),
        "",
        "}  // namespace",
        "",
        f"extern const EphemerisStore {store_name(year)}{{",
        f"    {span.last_jd!r},",
        f"    {span.first_jd!r},",
        f"    {span.mid_jd!r},",
        f"    {HALF_SPAN!r},",
        f"    {GRANULES},",
        f"    {GRANULE_FACTOR!r},",
        "    {",
        "\n".join(f"        {block(n)}," for n in body_blocks),
        "    },",
        f"    {block('EarthVelocity')},",
        "};",
        "",
        "}  // namespace skyledger",
        "",
    ])
    return text, deviations


def editions_text():
    """The list of every year's store, the first year first."""
    years = range(FIRST_YEAR, LAST_YEAR + 1)
    return "\n".join([
        "// The embedded ephemeris store of every edition year.",
        "// Generated file, do not edit. Regenerate with",
        "//   /usr/bin/python3 tools/ephemeris/generate.py --all src/ephem/generated",
        "#include \"ephem/generated/ephemeris_data.h\"",
        "",
        "namespace skyledger {",
        "",
        f"static_assert(kFirstStoreYear == {FIRST_YEAR} && kLastStoreYear == {LAST_YEAR});",
        "",
        "\n".join(f"extern const EphemerisStore {store_name(y)};" for y in years),
        "",
        f"extern const EphemerisStore* const kEphemerisStores[{len(years)}] = {{",
        "\n".join(f"    &{store_name(y)}," for y in years),
        "};",
        "",
        "}  // namespace skyledger",
        "",
    ])


HEADING = (f"{'series':<14} {'count':>5} {'sets':>4} {'unit':<6} {'full coord':>11} {'full dist':>11}"
           f" {'reduced':>11} {'reduced':>11}")


def print_deviations(deviations):
    print("Largest deviation from DE200 (coordinate / distance), full and reduced count:")
    print(HEADING)
    for name, count, sets, unit, full, short in deviations:
        print(f"{name:<14} {count:>5} {sets:>4} {unit:<6} {full[0]:>11.3e} {full[1]:>11.3e}"
              f" {short[0]:>11.3e} {short[1]:>11.3e}")


_DE = None


def _write_year(job):
    year, directory = job
    text, deviations = fit_store(_DE, year)
    with open(os.path.join(directory, f"ephemeris_{year}.cpp"), "w", encoding="ascii") as stream:
        stream.write(text)
    return year, deviations


def write_all(de, directory):
    """Every year's source and the list; prints each series' worst year."""
    global _DE
    _DE = de
    jobs = [(year, directory) for year in range(FIRST_YEAR, LAST_YEAR + 1)]
    with multiprocessing.get_context("fork").Pool() as pool:
        results = pool.map(_write_year, jobs)
    with open(os.path.join(directory, "ephemeris_editions.cpp"), "w", encoding="ascii") as stream:
        stream.write(editions_text())
    print(f"Wrote the stores of {FIRST_YEAR} to {LAST_YEAR} into {directory}.")
    print("Largest deviation from DE200 over all years (coordinate / distance, year), full and reduced count:")
    print(f"{'series':<14} {'full coord':>11} {'year':>4} {'full dist':>11} {'reduced':>11} {'year':>4}")
    for index, (name, *_) in enumerate(SERIES):
        def worst(which, part):
            return max((r[1][index][which][part], r[0]) for r in results)
        full_coord, full_year = worst(4, 0)
        full_dist, _ = worst(4, 1)
        short_coord, short_year = worst(5, 0)
        print(f"{name:<14} {full_coord:>11.3e} {full_year:>4} {full_dist:>11.3e}"
              f" {short_coord:>11.3e} {short_year:>4}")


def main():
    args = sys.argv[1:]
    if len(args) != 2 or (args[0] != "--all" and not args[0].isdigit()):
        sys.stderr.write(__doc__)
        return 2
    de = De200()
    print(f"DE200: AU = {de.au!r} km, EMRAT = {de.emrat!r}")
    if args[0] == "--all":
        write_all(de, args[1])
        return 0
    year = int(args[0])
    if not FIRST_YEAR <= year <= LAST_YEAR:
        sys.stderr.write(f"generate.py: the year must be {FIRST_YEAR} to {LAST_YEAR}\n")
        return 2
    text, deviations = fit_store(de, year)
    print_deviations(deviations)
    with open(args[1], "w", encoding="ascii") as stream:
        stream.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
