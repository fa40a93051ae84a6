#!/usr/bin/env python3
"""Proves the layering of src/: fails on an include that the tables below do not allow, and on a cycle of folders."""

import graphlib
import re
import sys
from pathlib import Path

QT = r"Q[A-Z]\w+$|Qt\w+|q\w+\.h|qt6keychain/"
LIBRARIES = {
    "Qt": QT,
    "FFmpeg": r"libav|libsw|libyuv|libheif|webp/|tiffio\.h",
    "SDL": r"SDL|alsa/",
    "Pango": r"pango/|cairo|fontconfig/|glib|hb\.h|hb-",
    "GL": r"EGL/|GLES",
    "SQLite": r"sqlite3",
    "XML": r"libxml/",
    "plist": r"plist/",
}

# Folder: its row, and the libraries that it may use. A folder includes only from rows below its own.
LAYERS = {
    "main.cpp":         (6.0, "Qt"),
    "app/shell":        (5.3, "Qt"),
    "app/editor":       (5.2, "Qt"),
    "app":              (5.1, "Qt"),
    "app/widgets":      (5.0, "Qt"),
    "app/globals":      (5.0, "Qt"),
    "render":           (4.0, ""),
    "archive":          (4.0, "XML"),
    "img/adapter":      (3.5, ""),
    "img/bridge":       (3.4, ""),
    "img/titler":       (3.3, ""),
    "img/providers":    (3.2, ""),
    "img/objects":      (3.1, ""),
    "img/text":         (3.1, ""),
    "img/engine":       (3.0, "XML"),
    "model":            (2.0, "SQLite XML"),
    "nemo":             (2.0, "GL"),
    "ovalink":          (2.0, "Qt XML"),
    "platform":         (1.0, "Qt"),
    "platform/media":   (1.0, "Qt FFmpeg SDL"),
    "platform/text":    (1.0, "Pango"),
    "platform/gl":      (1.0, "GL"),
    "base":             (0.0, "SQLite XML plist"),
}

# Folders that count as one when looking for cycles.
UNITS = {"model/storage": "model/timeline", "nemo/core": "nemo", "nemo/device": "nemo", "nemo/nodes": "nemo"}

INCLUDE = re.compile(r'^#\s*include\s*([<"])(.+?)[>"]', re.MULTILINE)


def folder_of(path):
    return "/".join(path.split("/")[:-1][:2]) or path


def layer_of(folder):
    return LAYERS.get(folder) or LAYERS.get(folder.split("/")[0])


def may_include(folder, other):
    """Sub-folders of one row and one parent may build on each other; the search for cycles keeps that one-way."""
    if not layer_of(other):
        return False
    row, other_row = layer_of(folder)[0], layer_of(other)[0]
    return other_row < row or (other_row == row and folder.split("/")[0] == other.split("/")[0])


def breaches(source_root):
    edges = {}
    for file in sorted(path for path in source_root.rglob("*") if path.suffix in (".h", ".cpp")):
        name = file.relative_to(source_root).as_posix()
        folder = folder_of(name)
        if not layer_of(folder):
            yield f"{name}: its folder is in no layer"
            continue
        for bracket, header in INCLUDE.findall(file.read_text()):
            if bracket == "<":
                for library, pattern in LIBRARIES.items():
                    if re.match(pattern, header) and library not in layer_of(folder)[1].split():
                        yield f"{name}: {folder} may not use {library} (<{header}>)"
            elif not header.endswith(".moc"):
                other = folder_of(header)
                if not may_include(folder, other):
                    yield f'{name}: {folder} may not include "{header}"'
                unit, other_unit = UNITS.get(folder, folder), UNITS.get(other, other)
                if unit != other_unit:
                    edges.setdefault(unit, set()).add(other_unit)
    try:
        graphlib.TopologicalSorter(edges).prepare()
    except graphlib.CycleError as cycle:
        yield "folders include each other: " + " <- ".join(cycle.args[1])


if __name__ == "__main__":
    sys.exit("\n".join(breaches(Path(__file__).resolve().parent.parent / "src")) or None)
