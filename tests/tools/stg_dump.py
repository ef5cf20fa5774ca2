#!/usr/bin/env python3
"""Lists a file of the engine's own storage layout, read on its own terms.

The layout, all integers little-endian u32: the signature length (130, or 65 for
the 8-bit form) and the signature; the root storage record; the end marker
0xE100F17E. A storage record is its type, the byte length of its name and the
name (UTF-16LE, or code page 1252 in the 8-bit form, with a terminating zero),
its sub-storage count, then its stream records (type 2, name length and name,
data length and data) and then its sub-storage records.

Prints "root TYPE NAME", then one line per element in file order: "storage PATH"
or "stream PATH SIZE HEX", the path's parts joined by "/". Exits 1, saying why,
when the file does not follow the layout.
"""
import struct
import sys

END_MARKER = 0xE100F17E
STREAM = 2


class Broken(Exception):
    pass


class Reader:
    def __init__(self, data):
        self.data = data
        self.at = 0

    def take(self, n):
        if n > len(self.data) - self.at:
            raise Broken(f"{n} bytes asked at offset {self.at}, {len(self.data) - self.at} left")
        part = self.data[self.at:self.at + n]
        self.at += n
        return part

    def word(self):
        return struct.unpack("<I", self.take(4))[0]

    def name(self, wide):
        raw = self.take(self.word())
        if wide:
            if len(raw) < 2 or len(raw) % 2 or raw[-2:] != b"\0\0":
                raise Broken(f"a name without its terminator before offset {self.at}")
            return raw[:-2].decode("utf-16-le")
        if not raw or raw[-1:] != b"\0":
            raise Broken(f"an 8-bit name without its terminator before offset {self.at}")
        return raw[:-1].decode("cp1252")


def main(path):
    with open(path, "rb") as f:
        r = Reader(f.read())
    try:
        length = r.word()
        if length not in (130, 65):
            raise Broken(f"signature length {length}")
        r.take(length)
        wide = length == 130
        lines = []
        root_type = r.word()
        root_name = r.name(wide)
        lines.append(f"root {root_type} {root_name}")

        def body(prefix, count):
            word = r.word()
            while word == STREAM:
                name = r.name(wide)
                data = r.take(r.word())
                lines.append(f"stream {prefix}{name} {len(data)} {data.hex()}")
                word = r.word()
            for _ in range(count):
                if word == END_MARKER:
                    raise Broken("the end marker where a storage record was due")
                name = r.name(wide)
                lines.append(f"storage {prefix}{name}")
                word = body(prefix + name + "/", r.word())
            return word

        if body("", r.word()) != END_MARKER:
            raise Broken("no end marker after the root")
        if r.at != len(r.data):
            raise Broken(f"{len(r.data) - r.at} bytes after the end marker")
    except Broken as why:
        print(f"not the own layout: {why}", file=sys.stderr)
        return 1
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
