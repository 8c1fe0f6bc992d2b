#!/usr/bin/env python3
"""Fails on any include in src/ that reaches a folder its own folder may not use.

The folders and what each may include are read from the `layers` block of ARCHITECTURE.md,
the one place the layering is written. Every file under src/ is read, whatever its name, and
each include is resolved as the compiler resolves it with `-I src`: a quoted name first beside
the including file, then in src/; a name in angle brackets in src/ only. An include whose name
is a macro cannot be resolved here and is refused. Usage: check_layers.py [REPO_ROOT]
"""

import re
import sys
from pathlib import Path

LAYERS_BLOCK = re.compile(r"^```layers\n(.*?)^```", re.M | re.S)
DIRECTIVE = re.compile(r"^\s*(?:#|%:)\s*(include|include_next|import)\b\s*(.*?)\s*$")
HEADER_NAME = re.compile(r'"([^"]+)"|<([^>]+)>')
# What the preprocessor sees after joining backslash-newlines: comments, the literals in which
# comment marks are text, and the rest. A raw string is dropped, so that a line inside it is
# never taken for a directive.
TOKEN = re.compile(
    r"(?P<raw>(?:u8|[uUL])?R\"(?P<delim>[^()\\\s]{0,16})\((?s:.*?)\)(?P=delim)\")"
    r"|(?P<block>/\*(?s:.*?)\*/)"
    r"|(?P<comment>//[^\n]*)"
    r"|(?P<newline>\n)"
    r"|(?P<text>(?:u8|[uUL])?\"(?:\\.|[^\"\\\n])*\""
    r"|(?:u8|[uUL])?'(?:\\.|[^'\\\n])*'"
    r"|\.?\d(?:[eEpP][+-]|'[0-9A-Za-z_]|[0-9A-Za-z_.])*"
    r"|\w+|[^\n\"'/\w.]+|.)"
)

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


def logical_lines(text):
    """Yields (line number, line) for each line as the preprocessor reads its directives:
    backslash-newlines joined, comments replaced by a space."""
    spliced, starts = splice(text.replace("\r\n", "\n"))
    logical, start, pieces = 0, starts[0], []
    for token in TOKEN.finditer(spliced):
        kind, piece = token.lastgroup, token.group(0)
        if kind == "newline":
            yield start, "".join(pieces)
            logical, pieces = logical + 1, []
            start = starts[logical]
        elif kind in ("raw", "block"):
            # The line goes on after a comment that spans lines.
            pieces.append('""' if kind == "raw" else " ")
            logical += piece.count("\n")
        elif kind != "comment":
            pieces.append(piece)
    yield start, "".join(pieces)


def splice(text):
    """The text with its backslash-newlines removed, and the first line number of each of its
    lines."""
    lines, starts, number = [], [], 1
    for line in text.split("\n"):
        if lines and lines[-1].endswith("\\"):
            lines[-1] = lines[-1][:-1] + line
        else:
            lines.append(line)
            starts.append(number)
        number += 1
    return "\n".join(lines), starts


def includes(path):
    """Yields (line number, header name or None for a macro, quoted) for each include."""
    for number, line in logical_lines(path.read_text(errors="replace")):
        directive = DIRECTIVE.match(line)
        if not directive:
            continue
        name = HEADER_NAME.match(directive.group(2))
        if not name:
            yield number, None, False
        else:
            yield number, name.group(1) or name.group(2), name.group(1) is not None


def resolve(src, including, header, quoted, layers):
    """The files the compiler may read for the include: the one it finds or, for a name not
    there yet, each place in a layer folder it would look, so that a missing header is no way
    through. Empty for a header from outside the tree."""
    bases = ([including.parent] if quoted else []) + [src]
    candidates = [(base / header).resolve() for base in bases]
    found = [candidate for candidate in candidates if candidate.is_file()]
    return found[:1] or [c for c in candidates if c.is_relative_to(src) and folder_of(src, c) in layers]


def folder_of(src, path):
    """The layer folder that holds a file in src/, or "" for a file directly in src/."""
    parts = path.relative_to(src).parts
    return parts[0] if len(parts) > 1 else ""


def include_fault(root, src, folder, target, layers):
    """Why the folder may not include the resolved file, or None."""
    if not target.is_relative_to(root):
        return None
    if not target.is_relative_to(src):
        return f"{folder or 'src'} may not include a file outside src/"
    reached = folder_of(src, target)
    if reached == folder or reached in layers.get(folder, set()):
        return None
    return f"{folder or 'src'} may not include {reached or 'a file directly in src/'}"


def upward_includes(src, layers):
    """Yields (file, line number, included header, reason) for each include the layers forbid."""
    src = src.resolve()
    root = src.parent
    for path in sorted(src.rglob("*")):
        if not path.is_file():
            continue
        rel = path.relative_to(src)
        folder = folder_of(src, path)
        if folder and folder not in layers:
            yield rel, 0, "", f"folder '{folder}' is missing from the layers"
            continue
        for number, header, quoted in includes(path):
            if header is None:
                yield rel, number, "", "an include written as a macro cannot be checked"
                continue
            targets = resolve(src, path, header, quoted, layers)
            reason = next(filter(None, (include_fault(root, src, folder, t, layers) for t in targets)), None)
            if reason and f"{rel} -> {header}" not in KNOWN_EXCEPTIONS:
                yield rel, number, header, reason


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
