"""Reads JPL DE200 from Debian's casacore-data-jpl-de200 table and evaluates it.

Positions come back in AU (with DE200's own AU keyword), velocities in AU per
day, barycentric, J2000.0 equator and equinox, TDB. Every evaluation is made
of elementwise IEEE operations in a fixed order, so that the same dates give
the same bits on every machine.
"""

import numpy as np

TABLE = "/usr/share/casacore/data/ephemerides/DE200"
MJD_OFFSET = 2400000.5

# (1-based offset in the full JPL record, coefficients per coordinate,
# sub-intervals per record). The casacore column drops the record's two
# date words, hence the offset of 3 below.
POINTERS = {
    "mercury": (3, 12, 4),
    "venus": (147, 12, 1),
    "emb": (183, 15, 2),
    "mars": (273, 10, 1),
    "jupiter": (303, 9, 1),
    "saturn": (330, 8, 1),
    "uranus": (354, 8, 1),
    "neptune": (378, 6, 1),
    "pluto": (396, 6, 1),
    "moon": (414, 12, 8),  # geocentric
    "sun": (702, 15, 1),
}


class De200:
    def __init__(self, path=TABLE):
        import casacore.tables as tables

        table = tables.table(path, ack=False)
        self.first_mjd = np.asarray(table.getcol("MJD"), dtype=np.float64)
        self.records = np.asarray(table.getcol("x"), dtype=np.float64)
        self.au = float(table.getkeyword("AU"))
        self.emrat = float(table.getkeyword("EMRAT"))
        table.close()
        steps = np.diff(self.first_mjd)
        if not np.all(steps == 32.0):
            raise RuntimeError("DE200 records are not consecutive 32-day records")
        self.record_days = 32.0

    def _series(self, name, jd, derivative):
        pointer, count, parts = POINTERS[name]
        mjd = np.atleast_1d(np.asarray(jd, dtype=np.float64)) - MJD_OFFSET
        row = np.floor((mjd - self.first_mjd[0]) / self.record_days).astype(np.int64)
        if row.min() < 0 or row.max() > len(self.first_mjd):
            raise ValueError("date outside DE200")
        row = np.minimum(row, len(self.first_mjd) - 1)
        span = self.record_days / parts
        offset = mjd - self.first_mjd[row]
        part = np.minimum(np.floor(offset / span).astype(np.int64), parts - 1)
        x = 2.0 * (offset - part * span) / span - 1.0
        base = pointer - 3 + part * 3 * count
        # T_k(x) and T_k'(x) by their recurrences, summed term by term.
        t_prev, t_cur = np.ones_like(x), x
        d_prev, d_cur = np.zeros_like(x), np.ones_like(x)
        result = np.zeros((3, x.size))
        for k in range(count):
            if k == 0:
                basis = d_prev if derivative else t_prev
            elif k == 1:
                basis = d_cur if derivative else t_cur
            else:
                t_next = 2.0 * x * t_cur - t_prev
                d_next = 2.0 * t_cur + 2.0 * x * d_cur - d_prev
                t_prev, t_cur = t_cur, t_next
                d_prev, d_cur = d_cur, d_next
                basis = d_cur if derivative else t_cur
            for axis in range(3):
                coefficient = self.records[row, base + axis * count + k]
                result[axis] = result[axis] + coefficient * basis
        scale = (2.0 / span) if derivative else 1.0
        return result * scale / self.au

    def position(self, name, jd):
        """Barycentric position (geocentric for the Moon), AU; shape (3, n)."""
        if name == "earth":
            return self._series("emb", jd, False) - self._series("moon", jd, False) / (1.0 + self.emrat)
        return self._series(name, jd, False)

    def velocity(self, name, jd):
        """Barycentric velocity (geocentric for the Moon), AU/day; shape (3, n)."""
        if name == "earth":
            return self._series("emb", jd, True) - self._series("moon", jd, True) / (1.0 + self.emrat)
        return self._series(name, jd, True)


def chebyshev_sum(coefficients, count, t):
    """c0/2 + sum c_k T_k(t) by Clenshaw, vectorised over t."""
    t = np.asarray(t, dtype=np.float64)
    b0 = np.full_like(t, coefficients[count - 1])
    b1 = np.zeros_like(t)
    b2 = np.zeros_like(t)
    for k in range(count - 2, -1, -1):
        b2 = b1
        b1 = b0
        b0 = coefficients[k] + 2.0 * t * b1 - b2
    return (b0 - b2) * 0.5
