#!/usr/bin/python3
"""Compares the output of ephemeris-dump with DE200.

Usage: /usr/bin/python3 tools/ephemeris/compare.py DUMP [--limits]

Prints, per series, the largest deviation from DE200 on the dump's dates:
the largest coordinate difference and the largest distance. With --limits
it fails when a coordinate difference exceeds the series' limit.
"""

import sys

import numpy as np

sys.dont_write_bytecode = True
sys.path.insert(0, __import__("os").path.dirname(__import__("os").path.abspath(__file__)))
from de200 import De200  # noqa: E402

BODIES = ["sun", "mercury", "venus", "earth", "mars", "jupiter", "saturn", "uranus", "neptune", "pluto", "moon"]

# Largest coordinate difference allowed at the full counts. These are what
# the series orders reach with interpolation at the Chebyshev extreme
# points, with some room: Saturn's 6 and the Sun's 40 terms leave about
# 2.4e-9 and 1.8e-9 AU; the Earth velocity's 120 terms over 400 days cannot
# follow the monthly wobble about the Earth-Moon barycentre better than about
# 1e-7 AU/day (a least-squares fit of the same order still leaves 8e-8).
LIMITS = {
    "Earth": 2e-10,
    "Moon (geocentric)": 1e-11,
    "Moon (barycentric)": 2e-10,
    "Earth velocity": 2e-7,
}
DEFAULT_LIMIT = 3e-9


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    check = "--limits" in sys.argv[1:]
    if len(args) != 1:
        sys.stderr.write(__doc__)
        return 2
    data = np.loadtxt(args[0])
    jd = data[:, 0]
    store = {name: data[:, 1 + 3 * i:4 + 3 * i].T for i, name in enumerate(BODIES)}
    velocity = data[:, 34:37].T
    de = De200()

    rows = []
    for name in BODIES:
        if name == "moon":
            geocentric = de.position("moon", jd)
            rows.append(("Moon (geocentric)", "AU", store["moon"] - store["earth"], geocentric))
            rows.append(("Moon (barycentric)", "AU", store["moon"], geocentric + de.position("earth", jd)))
        else:
            rows.append((name.capitalize(), "AU", store[name], de.position(name, jd)))
    rows.append(("Earth velocity", "AU/day", velocity, de.velocity("earth", jd)))

    failed = False
    print(f"{len(jd)} dates from {jd[0]} to {jd[-1]}")
    print(f"{'series':<20} {'unit':<7} {'coordinate':>11} {'distance':>11} {'limit':>9}")
    for name, unit, ours, reference in rows:
        difference = ours - reference
        coordinate = float(np.max(np.abs(difference)))
        distance = float(np.max(np.sqrt(np.sum(difference ** 2, axis=0))))
        limit = LIMITS.get(name, DEFAULT_LIMIT)
        verdict = ""
        if check and not coordinate <= limit:
            verdict = "  TOO LARGE"
            failed = True
        shown = f"{limit:9.0e}" if check else ""
        print(f"{name:<20} {unit:<7} {coordinate:11.3e} {distance:11.3e} {shown:>9}{verdict}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
