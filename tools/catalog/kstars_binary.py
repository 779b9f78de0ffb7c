"""Reader for the self-describing binary star files that Debian ships in
kstars-data (/usr/share/kstars/namedstars.dat and starnames.dat).

Layout: a 124-byte text, the bytes 'SK', a version byte, a 16-bit field
count, 16-byte field descriptors (10-byte name, size, type, 32-bit scale), a
32-bit index count, 12-byte index entries (trixel, file offset, record
count), then fixed-size records.  All integers are little-endian.
"""

import struct

# Field types of the descriptors.
_TYPE_FORMATS = {
    0: "B",  # unsigned 8-bit
    1: "b",  # signed 8-bit
    2: "H",  # unsigned 16-bit
    3: "h",  # signed 16-bit
    4: "I",  # unsigned 32-bit
    5: "i",  # signed 32-bit
    7: "s",  # characters
    8: "s",  # text
}


class KStarsFile:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        data = self.data
        if data[124:126] != b"SK":
            raise ValueError(f"{path}: not a KStars binary star file")
        self.version = data[126]
        (field_count,) = struct.unpack_from("<H", data, 127)
        pos = 129
        self.fields = []
        for _ in range(field_count):
            name = data[pos:pos + 10].split(b"\0")[0].decode("ascii")
            size, ftype = data[pos + 10], data[pos + 11]
            (scale,) = struct.unpack_from("<i", data, pos + 12)
            self.fields.append((name, size, ftype, scale))
            pos += 16
        (index_count,) = struct.unpack_from("<I", data, pos)
        pos += 4
        self.index = []
        for _ in range(index_count):
            self.index.append(struct.unpack_from("<III", data, pos))
            pos += 12
        self.record_size = sum(f[1] for f in self.fields)
        fmt = "<"
        for name, size, ftype, _ in self.fields:
            code = _TYPE_FORMATS[ftype]
            fmt += f"{size}s" if code == "s" else code
            if code != "s" and struct.calcsize("<" + code) != size:
                raise ValueError(f"{path}: field {name} has size {size} for type {ftype}")
        self._format = fmt

    def records(self):
        """Yields every record as a dict of raw (unscaled) field values, in
        file order, following the index (trixel by trixel)."""
        for _trixel, offset, count in self.index:
            for k in range(count):
                values = struct.unpack_from(self._format, self.data, offset + k * self.record_size)
                yield {f[0]: v for f, v in zip(self.fields, values)}


def text(raw):
    return raw.split(b"\0")[0].decode("latin-1").rstrip()
