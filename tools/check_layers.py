#!/usr/bin/env python3
"""Fails on any include line in src/ that reaches a folder its own folder may not use.

The folders and what each may include are read from the `layers` block of ARCHITECTURE.md,
the one place the layering is written. Usage: check_layers.py [REPO_ROOT]
"""

import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]+"')
LAYERS_BLOCK = re.compile(r"^```layers\n(.*?)^```", re.M | re.S)

# Known upward includes still to be removed: "file under src -> included header" and why it
# is still there. Nothing may be added here to let a new upward include through.
KNOWN_EXCEPTIONS = {}


def read_layers(architecture):
    """Folder -> set of the folders it may include (its own always allowed)."""
    block = LAYERS_BLOCK.search(architecture.read_text())
    if not block:
        sys.exit(f"{architecture}: no ```layers block")
    layers = {}
    for number, line in enumerate(block.group(1).splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        folder, sep, below = line.partition(":")
        if not sep:
            sys.exit(f"{architecture}: layers line {number}: expected 'folder: folders it may include'")
        layers[folder.strip()] = set(below.split()) - {"-"}
    for folder, below in layers.items():
        unknown = below - layers.keys()
        if unknown:
            sys.exit(f"{architecture}: {folder} may include unknown folders {sorted(unknown)}")
    return layers


def upward_includes(src, layers):
    """Yields (file, line number, included header, reason) for each include the layers forbid."""
    for path in sorted(src.rglob("*")):
        if path.suffix not in {".h", ".cpp"} or not path.is_file():
            continue
        rel = path.relative_to(src)
        folder = rel.parts[0]
        if folder not in layers:
            yield rel, 0, "", f"folder '{folder}' is missing from the layers"
            continue
        allowed = layers[folder] | {folder}
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or match.group(1) not in layers:
                continue
            target = match.group(1)
            header = line.split('"')[1]
            if target not in allowed and f"{rel} -> {header}" not in KNOWN_EXCEPTIONS:
                yield rel, number, header, f"{folder} may not include {target}"


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
    layers = read_layers(root / "ARCHITECTURE.md")
    faults = list(upward_includes(root / "src", layers))
    for rel, number, header, reason in faults:
        print(f"src/{rel}:{number}: {reason}" + (f" ({header})" if header else ""), file=sys.stderr)
    stale = [e for e in KNOWN_EXCEPTIONS if not exception_still_needed(root / "src", e)]
    for entry in stale:
        print(f"known exception no longer needed, remove it: {entry}", file=sys.stderr)
    return 1 if faults or stale else 0


def exception_still_needed(src, entry):
    rel, header = entry.split(" -> ")
    path = src / rel
    return path.is_file() and f'"{header}"' in path.read_text(errors="replace")


if __name__ == "__main__":
    sys.exit(main())
