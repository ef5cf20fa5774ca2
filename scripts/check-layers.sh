#!/usr/bin/env bash
# Keeps the engine's includes to its layer order. src/layers.txt names every folder of
# src/, bottom layer first; a file may include files of its own folder and of folders
# on earlier lines, and of another folder of its own line only where a line "FOLDER
# uses FOLDER" allows it. Fails, naming the file, the line and the include, on any
# other include into src/, on a folder of src/ the order does not list (or a listed
# one that is gone) and on a source file outside every folder. Reads includes and
# folders only.
#
#   scripts/check-layers.sh [ROOT]    (ROOT: the repository, by default this one)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
exec python3 - "$root" <<'PYTHON'
import os
import re
import sys

root = os.path.abspath(sys.argv[1])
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

for problem in problems:
    print(problem, file=sys.stderr)
if problems:
    print(f"check-layers: the includes of src/ break the order of {order_name}", file=sys.stderr)
    sys.exit(1)
PYTHON
