#!/usr/bin/env python3
"""Writes data/drivers/drivers.json, the drivers bundled with the program, from a folder
of driver files (one JSON object per driver, SI units) and the folder's LICENSE.

Usage: bundle-drivers.py SOURCE_DIR [OUTPUT]
SOURCE_DIR holds json/*.json and LICENSE (by default /work/shared/drivers); OUTPUT
defaults to data/drivers/drivers.json beside this script's folder. The drivers are
kept as published, every field and value, one object a line, in the order of their
file names; the licence's notice goes into the file itself, so it travels with every
copy. Running it again on the same source writes the same bytes."""

import json
import pathlib
import sys


def main(argv):
    source = pathlib.Path(argv[1] if len(argv) > 1 else "/work/shared/drivers")
    root = pathlib.Path(__file__).resolve().parent.parent
    output = pathlib.Path(argv[2]) if len(argv) > 2 else root / "data" / "drivers" / "drivers.json"

    licence = (source / "LICENSE").read_text(encoding="utf-8").strip() + "\n"
    files = sorted((source / "json").glob("*.json"), key=lambda p: p.name)
    drivers = []
    for path in files:
        with path.open(encoding="utf-8") as f:
            drivers.append(json.load(f))
    if not drivers:
        sys.exit(f"bundle-drivers.py: no driver files in {source / 'json'}")

    head = {
        "format": "torvanel-drivers",
        "version": 1,
        "source": "the driver collection of the open-source box calculator vasilenkoalexey/Boxed",
        "licence": licence,
        "units": "SI: fs Hz, vas m3, sd m2, re ohm, le H, bl T*m, mms kg, cms m/N, rms kg/s, "
        "pe W, xmax m (one way)",
    }
    lines = ["{"]
    for key, value in head.items():
        lines.append(f"  {json.dumps(key)}: {json.dumps(value, ensure_ascii=False)},")
    lines.append('  "drivers": [')
    rows = [json.dumps(d, ensure_ascii=False, sort_keys=True) for d in drivers]
    lines.extend("    " + row + ("," if i + 1 < len(rows) else "") for i, row in enumerate(rows))
    lines.append("  ]")
    lines.append("}")
    output.write_text("\n".join(lines) + "\n", encoding="utf-8")
    print(f"{output}: {len(drivers)} drivers")


if __name__ == "__main__":
    main(sys.argv)
