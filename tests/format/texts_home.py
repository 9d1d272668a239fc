#!/usr/bin/env python3
"""Fails when a Cyrillic string or character literal appears in the program's C++
sources anywhere but the texts library (texts/), the one home of the texts a user sees,
or when the library defines one text in two of its headers.

Usage: texts_home.py SOURCE_DIR
Comments may be in any language; only literals count. Prints file:line and the
literal for every one found, and file:line of every second definition of a text."""

import pathlib
import re
import sys

# The program's own folders: everything but the tests, the benchmarks, build folders and
# hidden ones.
SKIPPED = ("tests", "bench")


def folders(root):
    return sorted(
        p.name
        for p in root.iterdir()
        if p.is_dir() and not p.name.startswith((".", "build")) and p.name not in SKIPPED
    )
HOME = pathlib.PurePosixPath("texts")
CYRILLIC = re.compile("[\u0400-\u04ff]")
RAW_OPEN = re.compile(r'(?:u8|u|U|L)?R"([^()\\ ]{0,16})\(')


def literals(text):
    """Yields (line, literal) for every string and character literal of a C++ source,
    skipping comments."""
    i, n, line = 0, len(text), 1
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += text.count("\n", i, end)
            i = end
        elif (raw := RAW_OPEN.match(text, i)) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            close = ")" + raw.group(1) + '"'
            end = text.find(close, raw.end())
            end = n if end < 0 else end + len(close)
            yield line, text[i:end]
            line += text.count("\n", i, end)
            i = end
        elif c in "\"'":
            # A quote inside a number is a digit separator (1'000), not a literal.
            k = i
            while k > 0 and (text[k - 1].isalnum() or text[k - 1] in "_."):
                k -= 1
            if c == "'" and k < i and text[k].isdigit():
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            yield line, text[i : j + 1]
            i = j + 1
        else:
            i += 1


NAMESPACE = re.compile(r"^namespace ([\w:]+) \{", re.M)
DEFINITION = re.compile(r"^(?:inline constexpr [\w:<>]+ (\w+)|inline [\w:<>]+ (\w+)\(|struct (\w+))", re.M)


def definitions(text):
    """Yields (line, qualified name) for every text, template function and struct a header
    of the library defines at the start of a line, in the namespace opened above it."""
    spaces = [(m.start(), m.group(1)) for m in NAMESPACE.finditer(text)]
    for m in DEFINITION.finditer(text):
        space = next((name for start, name in reversed(spaces) if start < m.start()), "")
        yield text.count("\n", 0, m.start()) + 1, f"{space}::{m.group(1) or m.group(2) or m.group(3)}"


def twice_defined(root):
    """file:line of every text the library defines a second time, naming the first home."""
    first, found = {}, []
    for path in sorted((root / HOME).rglob("*.h")):
        rel = path.relative_to(root).as_posix()
        for line, name in definitions(path.read_text(encoding="utf-8")):
            if name in first:
                found.append(f"{rel}:{line}: {name} already defined at {first[name]}")
            else:
                first[name] = f"{rel}:{line}"
    return found


def main():
    root = pathlib.Path(sys.argv[1])
    found = []
    for folder in folders(root):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h") or not path.is_file():
                continue
            rel = pathlib.PurePosixPath(path.relative_to(root).as_posix())
            if rel.parts[0] == HOME.name:
                continue
            for line, literal in literals(path.read_text(encoding="utf-8")):
                if CYRILLIC.search(literal):
                    found.append(f"{rel}:{line}: {literal}")
    twice = twice_defined(root)
    if found:
        print("\n".join(found), file=sys.stderr)
        print(f"{len(found)} Cyrillic literals outside {HOME}/: move them there", file=sys.stderr)
    if twice:
        print("\n".join(twice), file=sys.stderr)
        print(f"{len(twice)} texts with two homes in {HOME}/: keep one", file=sys.stderr)
    if found or twice:
        return 1
    print(f"no Cyrillic literal outside {HOME}/, and every text of it defined once")
    return 0


if __name__ == "__main__":
    sys.exit(main())
