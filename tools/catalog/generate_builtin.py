#!/usr/bin/python3
"""Generates the built-in star catalog (catalog 1) of Skyledger.

Slots 1 to 57 (the navigational stars) are taken as they stand from
navigational_stars.csv.  Slots 58 to 200 take their names from
bright_star_names.csv and their places, proper motions, parallaxes and
magnitudes from the Hipparcos catalogue as Debian ships it in kstars-data
(namedstars.dat with the parallel starnames.dat).  Each slot is matched by its
first name (Greek letter, component, constellation) and the match is checked
by magnitude and, where the slot has one, by its proper name.

Hipparcos gives its places at the epoch 1991.25; they are carried to J2000.0
along the proper motions.  The proper motion in right ascension (mas/yr on the
great circle) becomes seconds of time per Julian century of right ascension.
Hipparcos has no radial velocities: slots 58 to 200 get 0 km/s.  Negative
measured parallaxes are stored as 0.

Usage (from the repository root):
    /usr/bin/python3 tools/catalog/generate_builtin.py
writes src/catalog/generated/builtin_catalog.cpp and tools/catalog/star1.csv
(the CSV from which data/STAR1.CAT is made with skyledger-catalog).
"""

import csv
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kstars_binary import KStarsFile, text  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
KSTARS = "/usr/share/kstars"
OUT_CPP = os.path.join(ROOT, "src", "catalog", "generated", "builtin_catalog.cpp")
OUT_CSV = os.path.join(HERE, "star1.csv")

HIPPARCOS_EPOCH_YEARS_BEFORE_J2000 = 2000.0 - 1991.25

# Slots whose first name is blank: identified by HD number instead.  Both are
# bright southern stars without a Greek letter, placed by their Durchmusterung
# number (the slot's third name).  Slot 141, "-56 2270", lies in the -56 degree
# zone near 9.5 h, next to kappa Vel (-54 2219, 9.4 h), where the only star
# brighter than magnitude 3.5 is N Vel (HD 82668, in unnamedstars.dat).  Slot
# 181, "-3711907", is G Sco (HD 161892), next to lambda and upsilon Sco
# (-3711673, -3711638).
HD_FOR_SLOT = {
    141: 82668,
    181: 161892,
}


MAG_RANGE = (1.0, 3.7)  # the bright stars of slots 58-200, with some slack


def bayer_key(name1):
    """'ALP  AND' -> ('alp', '', 'AND'); 'THE1 ERI' -> ('the', '1', 'ERI')."""
    greek = name1[0:3].strip().lower()
    component = name1[3].strip()
    constellation = name1[5:8].strip().upper()
    return greek, component, constellation


def kstars_key(bayer):
    """'alp CMa' -> ('alp', '', 'CMA'); 'mu 1Sco' -> ('mu', '1', 'SCO')."""
    if len(bayer) != 7:
        return None
    return bayer[0:3].strip().lower(), bayer[3].strip(), bayer[4:7].upper()


def read_hipparcos():
    stars = KStarsFile(os.path.join(KSTARS, "namedstars.dat"))
    names = KStarsFile(os.path.join(KSTARS, "starnames.dat"))
    scale = {f[0]: f[3] for f in stars.fields}
    out = []
    unnamed = KStarsFile(os.path.join(KSTARS, "unnamedstars.dat"))
    pairs = [(rec, text(nm["bayerName"]), text(nm["longName"]))
             for rec, nm in zip(stars.records(), names.records())]
    pairs += [(rec, "", "") for rec in unnamed.records() if rec["HD"] in HD_FOR_SLOT.values()]
    for rec, bayer, long_name in pairs:
        out.append({
            "bayer": bayer,
            "longName": long_name,
            "ra": rec["RA"] / scale["RA"],          # hours, epoch 1991.25
            "dec": rec["Dec"] / scale["Dec"],       # degrees
            "pmRaCosDec": rec["dRA"] / scale["dRA"],  # mas/yr on the great circle
            "pmDec": rec["dDec"] / scale["dDec"],   # mas/yr
            "parallax": rec["parallax"] / scale["parallax"],  # mas
            "hd": rec["HD"],
            "mag": rec["mag"] / scale["mag"],
        })
    return out


def to_j2000(star):
    """Carries a Hipparcos place from 1991.25 to J2000.0 along the proper
    motion (straight line on the unit sphere) and gives the catalog units."""
    mas = math.radians(1.0 / 3.6e6)
    ra = math.radians(star["ra"] * 15.0)
    dec = math.radians(star["dec"])
    p = (math.cos(dec) * math.cos(ra), math.cos(dec) * math.sin(ra), math.sin(dec))
    e_ra = (-math.sin(ra), math.cos(ra), 0.0)
    e_dec = (-math.sin(dec) * math.cos(ra), -math.sin(dec) * math.sin(ra), math.cos(dec))
    v = [star["pmRaCosDec"] * mas * a + star["pmDec"] * mas * d for a, d in zip(e_ra, e_dec)]
    t = HIPPARCOS_EPOCH_YEARS_BEFORE_J2000
    q = [pi + vi * t for pi, vi in zip(p, v)]
    norm = math.sqrt(sum(c * c for c in q))
    q = [c / norm for c in q]
    ra2 = math.atan2(q[1], q[0]) % (2.0 * math.pi)
    dec2 = math.asin(q[2])
    # The same motion, in the local directions of the new place.
    e_ra2 = (-math.sin(ra2), math.cos(ra2), 0.0)
    e_dec2 = (-math.sin(dec2) * math.cos(ra2), -math.sin(dec2) * math.sin(ra2), math.cos(dec2))
    pm_ra_cos = sum(a * b for a, b in zip(v, e_ra2)) / mas   # mas/yr
    pm_dec = sum(a * b for a, b in zip(v, e_dec2)) / mas     # mas/yr
    return {
        "ra": math.degrees(ra2) / 15.0,
        "dec": math.degrees(dec2),
        # mas/yr of great circle -> mas/yr of RA -> s of time per century
        "pmRa": pm_ra_cos / math.cos(dec2) / 1000.0 / 15.0 * 100.0,
        "pmDec": pm_dec / 1000.0 * 100.0,  # arcsec per century
        # A few faint-parallax stars have a negative measured value; the
        # star-place reduction wants a distance, so they get 0 (very far).
        "parallax": max(star["parallax"], 0.0) / 1000.0,  # arcsec
        "radialVelocity": 0.0,  # not in Hipparcos
        "magnitude": star["mag"],
    }


def read_csv(path):
    with open(path, newline="") as f:
        return [row for row in csv.reader(line for line in f if not line.startswith("#"))]


def match_slots(names, hipparcos, quiet=False):
    by_key = {}
    for star in hipparcos:
        key = kstars_key(star["bayer"])
        if key:
            by_key.setdefault(key, []).append(star)
    by_hd = {star["hd"]: star for star in hipparcos}
    problems = []
    matched = {}
    for slot, name1, name2, name3 in names:
        slot = int(slot)
        if slot in HD_FOR_SLOT:
            hd = HD_FOR_SLOT[slot]
            star = by_hd.get(hd)
            if star is None:
                problems.append(f"slot {slot}: HD {hd} not found")
                continue
        else:
            greek, component, constellation = bayer_key(name1)
            candidates = by_key.get((greek, component, constellation), [])
            if not candidates:
                # The source numbers some pairs the other way round (its
                # gamma-1 Vel is the bright Wolf-Rayet star, its beta-2 Cyg is
                # Albireo) or gives no digit: take the brightest component.
                candidates = [s for (g, c, k), lst in by_key.items() for s in lst
                              if g == greek and k == constellation]
                if candidates and not quiet:
                    print(f"note: slot {slot} {name1!r} matched component "
                          f"{min(candidates, key=lambda s: s['mag'])['bayer']!r}", file=sys.stderr)
            if not candidates:
                problems.append(f"slot {slot}: {name1!r} not found")
                continue
            star = min(candidates, key=lambda s: s["mag"])
        if not MAG_RANGE[0] <= star["mag"] <= MAG_RANGE[1]:
            problems.append(f"slot {slot}: {name1!r} matched {star['bayer']!r} of magnitude {star['mag']}")
        if name2 and not quiet and star["longName"] and not star["longName"].upper().replace("-", " ").startswith(name2[:5]):
            print(f"note: slot {slot} {name2!r} matched {star['bayer']!r} named {star['longName']!r}",
                  file=sys.stderr)
        matched[slot] = star
    hds = [s["hd"] for s in matched.values()]
    for hd in set(hds):
        if hds.count(hd) > 1:
            problems.append(f"HD {hd} matched by more than one slot")
    return matched, problems


def check_epoch_transform(navigational, hipparcos):
    """The navigational stars are also in Hipparcos: carried to J2000.0 they
    must land on their tabulated places (within 1 arcsecond for nearly all;
    a few binaries such as alpha Cen differ more)."""
    rows = [(r[0], r[1], "", r[3]) for r in navigational]
    matched, _ = match_slots(rows, hipparcos, quiet=True)
    close = 0
    for r in navigational:
        star = matched.get(int(r[0]))
        if star is None:
            continue
        j = to_j2000(star)
        ra, dec = float(r[4]), float(r[5])
        d_ra = (j["ra"] - ra) * 15.0 * 3600.0 * math.cos(math.radians(dec))
        d_dec = (j["dec"] - dec) * 3600.0
        if abs(d_ra) < 1.0 and abs(d_dec) < 1.0:
            close += 1
    if close < 50:
        sys.exit(f"error: only {close} of 57 navigational stars agree with Hipparcos at J2000.0")
    print(f"{close} of 57 navigational stars agree with Hipparcos carried to J2000.0 within 1\"",
          file=sys.stderr)


def cpp_float(v, digits):
    s = f"{v:.{digits}f}".rstrip("0")
    if s.endswith("."):
        s += "0"
    return s


def main():
    hipparcos = read_hipparcos()
    names = read_csv(os.path.join(HERE, "bright_star_names.csv"))
    navigational = read_csv(os.path.join(HERE, "navigational_stars.csv"))
    check_epoch_transform(navigational, hipparcos)
    matched, problems = match_slots(names, hipparcos)
    if problems:
        for p in problems:
            print("error: " + p, file=sys.stderr)
        sys.exit(1)

    entries = []
    for row in navigational:
        slot, name1, name2, name3 = int(row[0]), row[1], row[2], row[3]
        ra, dec, pm_ra, pm_dec, plx, rv, mag = (float(x) for x in row[4:11])
        entries.append((slot, name1, name2, name3, ra, dec, pm_ra, pm_dec, plx, rv, mag))
    for slot, name1, name2, name3 in names:
        slot = int(slot)
        s = to_j2000(matched[slot])
        entries.append((slot, name1, name2, name3, s["ra"], s["dec"], s["pmRa"], s["pmDec"],
                        s["parallax"], s["radialVelocity"], s["magnitude"]))
    entries.sort()
    if [e[0] for e in entries] != list(range(1, 201)):
        sys.exit("error: slots are not exactly 1 to 200")

    lines = [
        "// Generated by tools/catalog/generate_builtin.py from tools/catalog/*.csv and",
        "// Debian's kstars-data (Hipparcos, /usr/share/kstars/namedstars.dat, starnames.dat).",
        "// Do not edit; regenerate with:  /usr/bin/python3 tools/catalog/generate_builtin.py",
        "// Slots 58-200: Hipparcos places carried from 1991.25 to J2000.0; radial velocity 0",
        "// (Hipparcos has none).",
        '#include "catalog/builtin_catalog.h"',
        "",
        "namespace skyledger {",
        "",
        "namespace {",
        "constexpr std::array<char, 8> n8(const char (&s)[9]) {",
        "    std::array<char, 8> out{};",
        "    for (std::size_t i = 0; i < 8; ++i) out[i] = s[i];",
        "    return out;",
        "}",
        "}  // namespace",
        "",
        "const std::array<StarEntry, StarTable::kSlots> kBuiltinStars = {{",
    ]
    for e in entries:
        slot, name1, name2, name3, ra, dec, pm_ra, pm_dec, plx, rv, mag = e
        nm = ", ".join('n8("' + n.ljust(8)[:8] + '")' for n in (name1, name2, name3))
        lines.append(
            f"    {{{nm}, {cpp_float(ra, 10)}, {cpp_float(dec, 10)}, {cpp_float(pm_ra, 4)}, "
            f"{cpp_float(pm_dec, 3)}, {cpp_float(plx, 5)}f, {cpp_float(rv, 2)}f, {cpp_float(mag, 2)}f}},"
            f"  // {slot}")
    lines += ["}};", "", "}  // namespace skyledger", ""]
    os.makedirs(os.path.dirname(OUT_CPP), exist_ok=True)
    with open(OUT_CPP, "w") as f:
        f.write("\n".join(lines))

    with open(OUT_CSV, "w", newline="") as f:
        f.write("# Catalog 1 as a catalog-file CSV; generated by tools/catalog/generate_builtin.py\n")
        f.write("# name1,name2,name3,ra_hours,dec_degrees,pm_ra_s_per_century,"
                "pm_dec_arcsec_per_century,parallax_arcsec,radial_velocity_km_s,magnitude\n")
        w = csv.writer(f, lineterminator="\n")
        for e in entries:
            w.writerow([e[1], e[2], e[3], cpp_float(e[4], 10), cpp_float(e[5], 10), cpp_float(e[6], 4),
                        cpp_float(e[7], 3), cpp_float(e[8], 5), cpp_float(e[9], 2), cpp_float(e[10], 2)])


if __name__ == "__main__":
    main()
