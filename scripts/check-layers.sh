#!/usr/bin/env bash
# Keeps the engine to its layer order. src/layers.txt names every folder of src/,
# bottom layer first; a file may include files of its own folder and of folders on
# earlier lines, and of another folder of its own line only where a line "FOLDER uses
# FOLDER" allows it. Fails, naming the file, the line and the include, on any other
# include into src/, on a folder of src/ the order does not list (or a listed one that
# is gone) and on a source file outside every folder.
#
# Given a build directory as well, it holds the linked engine to the same order: the
# build's engine-layers.txt names the objects of each folder's object library
# (FOLDER<TAB>OBJECT a line), and a symbol an object uses but does not define must be
# defined by its own folder or one it may include; one that only folders above it
# define (a function declared low and defined high, a class whose virtual functions
# live higher) fails, named with the object's source and where it is defined.
# Symbols the engine does not define (the host libraries, the system) pass.
#
#   scripts/check-layers.sh [ROOT [BUILD]]   (ROOT: the repository, by default this
#                                             one; BUILD: a built build directory)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
exec python3 - "$root" "${2:-}" <<'PYTHON'
import os
import re
import subprocess
import sys

root = os.path.abspath(sys.argv[1])
build = os.path.abspath(sys.argv[2]) if sys.argv[2] else None
src = os.path.join(root, "src")
order_name = "src/layers.txt"
# Where the engine's quoted includes are searched after the including file's folder,
# in the compiler's order: the public headers, the engine, the repository root.
search_dirs = [os.path.join(root, d) for d in ("include", "src", "")]
source_suffixes = (".h", ".hh", ".hpp", ".c", ".cc", ".cpp", ".inc", ".ipp")
include_line = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
problems = []


def read_order():
    """Layer number of each folder and the allowed (user, used) pairs within a layer."""
    layer_of, uses = {}, set()
    path = os.path.join(root, order_name)
    if not os.path.isfile(path):
        problems.append(f"{order_name}: missing (the layer order of src/)")
        return layer_of, uses
    layer = 0
    with open(path, encoding="utf-8") as order:
        for number, line in enumerate(order, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if "uses" in words:
                if len(words) != 3 or words[1] != "uses":
                    problems.append(f"{order_name}:{number}: a rule reads \"FOLDER uses FOLDER\"")
                else:
                    uses.add((words[0], words[2]))
                continue
            layer += 1
            for folder in words:
                if folder in layer_of:
                    problems.append(f"{order_name}:{number}: {folder} is listed twice")
                layer_of[folder] = layer
    for user, used in sorted(uses):
        if user not in layer_of or used not in layer_of or layer_of[user] != layer_of[used]:
            problems.append(f"{order_name}: \"{user} uses {used}\" names no two folders of one layer")
    return layer_of, uses


def resolve(including_dir, bracket, name):
    """The file the include names, or None when it is none of the repository's."""
    dirs = search_dirs if bracket == "<" else [including_dir] + search_dirs
    for d in dirs:
        candidate = os.path.normpath(os.path.join(d, name))
        if os.path.isfile(candidate):
            return candidate
    return None


def folder_of(path):
    """The folder of src/ that holds the file, or None for a file outside src/."""
    relative = os.path.relpath(path, src)
    if relative.startswith(".." + os.sep) or os.sep not in relative:
        return None
    return relative.split(os.sep, 1)[0]


def holds_files(path):
    """Whether a folder holds a file at any depth (git keeps no empty folder)."""
    return any(filenames for _, _, filenames in os.walk(path))


layer_of, uses = read_order()
entries = sorted(os.scandir(src), key=lambda e: e.name) if os.path.isdir(src) else []
folders = [e.name for e in entries if e.is_dir() and holds_files(e.path)]
for folder in folders:
    if folder not in layer_of:
        problems.append(f"src/{folder}/: a folder that {order_name} does not list")
for folder in sorted(set(layer_of) - set(folders)):
    problems.append(f"{order_name}: lists {folder}, which is no folder of src/")
for entry in entries:
    if entry.is_file() and entry.name.endswith(source_suffixes):
        problems.append(f"src/{entry.name}: a source file outside every folder of the order")

for folder in folders:
    if folder not in layer_of:
        continue
    for dirpath, dirnames, filenames in os.walk(os.path.join(src, folder)):
        dirnames.sort()
        for filename in sorted(filenames):
            if not filename.endswith(source_suffixes):
                continue
            path = os.path.join(dirpath, filename)
            shown = os.path.relpath(path, root)
            with open(path, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    match = include_line.match(line)
                    if not match:
                        continue
                    bracket, name = match.groups()
                    target = resolve(dirpath, bracket, name)
                    used = folder_of(target) if target else None
                    if used is None or used == folder:
                        continue
                    quoted = f'"{name}"' if bracket == '"' else f"<{name}>"
                    if used not in layer_of:
                        problems.append(f"{shown}:{number}: includes {quoted} of src/{used}/, "
                                        f"a folder that {order_name} does not list")
                    elif layer_of[used] > layer_of[folder]:
                        problems.append(f"{shown}:{number}: includes {quoted}: {folder} may not "
                                        f"include {used}, a higher layer")
                    elif layer_of[used] == layer_of[folder] and (folder, used) not in uses:
                        problems.append(f"{shown}:{number}: includes {quoted}: {folder} and {used} "
                                        f"are one layer and {order_name} has no \"{folder} uses {used}\"")



def may_use(user, definer):
    """Whether a folder may reach what another one defines (the include rule)."""
    if user == definer:
        return True
    if user not in layer_of or definer not in layer_of:
        return False
    if layer_of[definer] != layer_of[user]:
        return layer_of[definer] < layer_of[user]
    return (user, definer) in uses


def source_of(obj):
    """The source an object was compiled from, as the build's path shows it."""
    path = os.path.normpath(obj).replace(os.sep, "/")
    at = path.rfind("/src/")
    shown = path[at + 1:] if at >= 0 else os.path.relpath(obj, build)
    return shown[:-2] if shown.endswith(".o") else shown


def read_symbols(objects):
    """(defined, used) symbol sets of each object, by nm's portable listing."""
    defined = {obj: set() for obj in objects}
    used = {obj: set() for obj in objects}
    for start in range(0, len(objects), 256):
        chunk = objects[start:start + 256]
        listing = subprocess.run(["nm", "-P", "-A", *chunk], capture_output=True, text=True)
        if listing.returncode != 0:
            problems.append(f"check-layers: nm failed: {listing.stderr.strip()}")
            return defined, used
        for line in listing.stdout.splitlines():
            obj, _, entry = line.rpartition(": ")
            fields = entry.split()
            if obj not in defined or len(fields) < 2:
                continue
            name, kind = fields[0], fields[1]
            if kind == "U":
                used[obj].add(name)
            elif kind in "TDBRVWuCGS":   # global and weak definitions; local ones bind nothing
                defined[obj].add(name)
    return defined, used


def demangled(names):
    """Readable forms of symbol names (the names themselves without c++filt)."""
    try:
        result = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True, check=True)
        readable = result.stdout.splitlines()
        return dict(zip(names, readable)) if len(readable) == len(names) else {n: n for n in names}
    except (OSError, subprocess.CalledProcessError):
        return {n: n for n in names}


def check_links():
    """The symbols each folder's objects use that only folders above it define."""
    manifest = os.path.join(build, "engine-layers.txt")
    shown_manifest = os.path.relpath(manifest, root)
    if not os.path.isfile(manifest):
        problems.append(f"{shown_manifest}: missing (the build lists its objects by folder when configured)")
        return
    folder_of_object = {}
    with open(manifest, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            line = line.rstrip("\n")
            if not line:
                continue
            folder, tab, obj = line.partition("\t")
            if not tab or not obj:
                problems.append(f"{shown_manifest}:{number}: a line reads FOLDER<TAB>OBJECT")
            elif folder not in layer_of:
                problems.append(f"{shown_manifest}:{number}: {folder}, a folder that {order_name} does not list")
            elif not os.path.isfile(obj):
                problems.append(f"{shown_manifest}:{number}: {obj} is not built")
            else:
                folder_of_object[obj] = folder
    objects = sorted(folder_of_object)
    defined, used = read_symbols(objects)
    definers = {}
    for obj in objects:
        for name in defined[obj]:
            definers.setdefault(name, set()).add(obj)
    upward = []
    for obj in objects:
        user = folder_of_object[obj]
        for name in sorted(used[obj] - defined[obj]):
            where = definers.get(name)
            if where and not any(may_use(user, folder_of_object[d]) for d in where):
                upward.append((obj, name, sorted(where)))
    readable = demangled(sorted({name for _, name, _ in upward}))
    for obj, name, where in upward:
        user = folder_of_object[obj]
        folders = " or ".join(sorted({folder_of_object[d] for d in where}))
        sources = ", ".join(source_of(d) for d in where)
        problems.append(f"{source_of(obj)}: uses {readable[name]}, defined only in {sources}: "
                        f"{user} may not use {folders}")


if build:
    check_links()

for problem in problems:
    print(problem, file=sys.stderr)
if problems:
    print(f"check-layers: src/ breaks the order of {order_name}", file=sys.stderr)
    sys.exit(1)
PYTHON
