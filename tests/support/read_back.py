#!/usr/bin/env python3
"""Reads files the program wrote back with real readers, by their extension: DXF with
ezdxf and its audit, SVG with an XML parser and every coordinate and size as a number,
CSV with the csv module (plain: commas and full stops; with a byte-order mark, the Russian
spreadsheet form: semicolons and decimal commas) and every number column as a number,
JSON (and projects) with the json module. Prints each problem and exits 1 when there is one.

Usage: read_back.py FILE..."""

import csv
import io
import json
import re
import sys
import xml.etree.ElementTree as ET

# Attributes that hold one number (a unit after it allowed).
SVG_NUMBERS = {"x", "y", "width", "height", "x1", "y1", "x2", "y2", "cx", "cy", "r", "rx", "ry",
               "font-size", "stroke-width", "stroke-miterlimit", "opacity", "fill-opacity",
               "stroke-opacity"}
# Columns of the program's CSV that hold text; every other column holds numbers.
CSV_TEXT_COLUMNS = {"kind", "name", "axis"}


def number(text):
    """The text as a float, or None: Python's float() reads a full stop whatever the locale."""
    try:
        return float(text)
    except ValueError:
        return None


def read_dxf(path):
    import ezdxf  # Debian's python3-ezdxf
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    problems = [str(e) for e in auditor.errors]
    if not len(doc.modelspace()):
        problems.append("no entities")
    return problems


def read_svg(path):
    problems = []
    for element in ET.parse(path).iter():
        for name, value in element.attrib.items():
            if name in SVG_NUMBERS and number(re.sub(r"(px|pt|mm|%)$", "", value.strip())) is None:
                problems.append(f"<{element.tag} {name}=\"{value}\">")
            elif name == "viewBox":
                parts = value.split()
                if len(parts) != 4 or any(number(p) is None for p in parts):
                    problems.append(f"viewBox=\"{value}\"")
    return problems


def read_csv(path):
    with open(path, "rb") as f:
        data = f.read()
    russian = data.startswith(b"\xef\xbb\xbf")
    text = data.decode("utf-8-sig")
    rows = list(csv.reader(io.StringIO(text, newline=""), delimiter=";" if russian else ","))
    if not rows:
        return ["no rows"]
    header, problems = rows[0], []
    for n, row in enumerate(rows[1:], start=2):
        if len(row) != len(header):
            problems.append(f"line {n}: {len(row)} cells for {len(header)} columns: {row}")
            continue
        for column, cell in zip(header, row):
            if column in CSV_TEXT_COLUMNS or cell == "":
                continue
            if russian:
                ok = "." not in cell and number(cell.replace(",", ".")) is not None
            else:
                ok = number(cell) is not None
            if not ok:
                problems.append(f"line {n}: {column} = \"{cell}\"")
    return problems


def read_json(path):
    with open(path, encoding="utf-8") as f:
        json.load(f)
    return []


READERS = {"dxf": read_dxf, "svg": read_svg, "csv": read_csv, "json": read_json, "torvanel": read_json}


def main(paths):
    failed = False
    for path in paths:
        reader = READERS.get(path.rsplit(".", 1)[-1].lower())
        try:
            problems = reader(path) if reader else [f"no reader for {path}"]
        except Exception as e:  # a reader that refuses the file
            problems = [f"{type(e).__name__}: {e}"]
        for p in problems[:5]:
            print(f"{path}: {p}")
        if len(problems) > 5:
            print(f"{path}: ... {len(problems) - 5} more")
        failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
