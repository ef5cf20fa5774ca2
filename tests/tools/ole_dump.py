#!/usr/bin/env python3
"""Lists a compound file through an independent reader (Debian's olefile).

Prints one line per element, in path order: "storage PATH" or
"stream PATH SIZE HEX", the path's parts joined by "/". Exits 1 when the
file cannot be read.
"""
import sys

import olefile


def main(path):
    if not olefile.isOleFile(path):
        print("not a compound file", file=sys.stderr)
        return 1
    with olefile.OleFileIO(path, raise_defects=olefile.DEFECT_INCORRECT) as ole:
        for parts in sorted(ole.listdir(streams=True, storages=True)):
            name = "/".join(parts)
            if ole.get_type(parts) == olefile.STGTY_STORAGE:
                print("storage", name)
            else:
                data = ole.openstream(parts).read()
                print("stream", name, len(data), data.hex())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
