#!/usr/bin/python3
"""Fits the embedded ephemeris store to JPL DE200 and writes its C++ source.

Usage: /usr/bin/python3 tools/ephemeris/generate.py OUTPUT.cpp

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
largest distance, at the full and at the reduced count.
"""

import math
import os
import sys

import numpy as np

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from de200 import De200, chebyshev_sum  # noqa: E402

FIRST_JD = 2449701.5
LAST_JD = 2450101.5
MID_JD = 2449901.5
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


def intervals(sets):
    """(centre, half-length) of each coefficient set."""
    if sets == 1:
        return [(MID_JD, HALF_SPAN)]
    half = HALF_SPAN / sets
    length = GRANULE_FACTOR * half
    return [(FIRST_JD + g * length + half, half) for g in range(sets)]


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


def largest_deviation(values_at, sets, coefficients, count, used):
    """Largest coordinate difference and largest distance from DE200."""
    coordinate = distance = 0.0
    for g, (centre, half) in enumerate(intervals(sets)):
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


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    output = sys.argv[1]
    de = De200()
    arrays = []
    blocks = {}
    print(f"DE200: AU = {de.au!r} km, EMRAT = {de.emrat!r}")
    print("Largest deviation from DE200 (coordinate / distance), full and reduced count:")
    print(f"{'series':<14} {'count':>5} {'sets':>4} {'unit':<6} {'full coord':>11} {'full dist':>11}"
          f" {'reduced':>11} {'reduced':>11}")
    for name, body, source, kind, count, reduced, sets in SERIES:
        if kind == "position":
            values_at = lambda jd, s=source: de.position(s, jd)  # noqa: E731
        else:
            values_at = lambda jd, s=source: de.velocity(s, jd)  # noqa: E731
        per_axis = [[], [], []]
        for centre, half in intervals(sets):
            fitted = fit(values_at, centre, half, count)
            for axis in range(3):
                per_axis[axis].extend(fitted[axis])
        full = largest_deviation(values_at, sets, per_axis, count, count)
        short = largest_deviation(values_at, sets, per_axis, count, reduced)
        unit = "AU" if kind == "position" else "AU/day"
        print(f"{name:<14} {count:>5} {sets:>4} {unit:<6} {full[0]:>11.3e} {full[1]:>11.3e}"
              f" {short[0]:>11.3e} {short[1]:>11.3e}")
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
        "// Coefficients of the embedded ephemeris, fitted to JPL DE200",
        "// (Debian package casacore-data-jpl-de200; AU = %r km, EMRAT = %r)." % (de.au, de.emrat),
        "// Generated file, do not edit. Regenerate with",
        "//   /usr/bin/python3 tools/ephemeris/generate.py src/ephem/generated/ephemeris_data.cpp",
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
        "extern const EphemerisStore kEphemerisStore{",
        f"    {LAST_JD!r},",
        f"    {FIRST_JD!r},",
        f"    {MID_JD!r},",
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
    with open(output, "w", encoding="ascii") as stream:
        stream.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
