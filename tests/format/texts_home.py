#!/usr/bin/env python3
"""Fails when a Cyrillic string or character literal appears in the program's C++
sources anywhere but calc/texts.h, the one home of the texts a user sees.

Usage: texts_home.py SOURCE_DIR
Comments may be in any language; only literals count. Prints file:line and the
literal for every one found."""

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
HOME = pathlib.PurePosixPath("calc/texts.h")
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


def main():
    root = pathlib.Path(sys.argv[1])
    found = []
    for folder in folders(root):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h") or not path.is_file():
                continue
            rel = pathlib.PurePosixPath(path.relative_to(root).as_posix())
            if rel == HOME:
                continue
            for line, literal in literals(path.read_text(encoding="utf-8")):
                if CYRILLIC.search(literal):
                    found.append(f"{rel}:{line}: {literal}")
    if found:
        print("\n".join(found), file=sys.stderr)
        print(f"{len(found)} Cyrillic literals outside {HOME}: move them there", file=sys.stderr)
        return 1
    print(f"no Cyrillic literal outside {HOME}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
