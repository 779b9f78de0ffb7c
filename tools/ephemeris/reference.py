#!/usr/bin/python3
"""Writes DE200's own positions at a few dates of a few editions, for the tests.

Usage: /usr/bin/python3 tools/ephemeris/reference.py OUTPUT.h

Straight from Debian's DE200 table (de200.py), independent of the fitted
stores: for each year, the first and last allowed dates of its span, the
first granule boundary and two dates inside, the barycentric positions of
bodies 0..10 (AU) and the Earth's barycentric velocity (AU/day).
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from de200 import De200  # noqa: E402
from generate import Span  # noqa: E402

YEARS = [1960, 2000, 2027, 2059]
BODIES = ["sun", "mercury", "venus", "earth", "mars", "jupiter", "saturn", "uranus", "neptune", "pluto"]


def dates(span):
    return [span.first_jd, span.first_jd + 80.0, span.mid_jd + 0.37, span.last_jd - 123.625, span.last_jd]


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    de = De200()
    rows = []
    for year in YEARS:
        for jd in dates(Span(year)):
            earth = de.position("earth", [jd])[:, 0]
            vectors = [de.position(name, [jd])[:, 0] for name in BODIES]
            vectors.append(de.position("moon", [jd])[:, 0] + earth)
            velocity = de.velocity("earth", [jd])[:, 0]
            cells = ", ".join("{%r, %r, %r}" % tuple(float(c) for c in v) for v in vectors)
            rows.append(f"    {{{year}, {jd!r}, {{{cells}}},\n"
                        f"     {{{float(velocity[0])!r}, {float(velocity[1])!r}, {float(velocity[2])!r}}}}},")
    text = "\n".join([
        "// DE200's barycentric positions of bodies 0..10 (AU) and the Earth's",
        "// velocity (AU/day) at a few dates of the editions %s," % ", ".join(map(str, YEARS)),
        "// read straight from Debian's casacore-data-jpl-de200 table.",
        "// Generated file, do not edit. Regenerate with",
        "//   /usr/bin/python3 tools/ephemeris/reference.py tests/ephem/de200_reference.h",
        "#pragma once",
        "",
        "namespace skyledger::de200 {",
        "",
        "struct ReferenceDate {",
        "    int year;",
        "    double jd;  // TDB",
        "    double position[11][3];",
        "    double earthVelocity[3];",
        "};",
        "",
        "inline constexpr ReferenceDate kReferenceDates[] = {",
        "\n".join(rows),
        "};",
        "",
        "}  // namespace skyledger::de200",
        "",
    ])
    with open(sys.argv[1], "w", encoding="ascii") as stream:
        stream.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
