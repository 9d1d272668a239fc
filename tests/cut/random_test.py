#!/usr/bin/env python3
"""torvanel-cut on random driver and line values that its options take: every run ends
in time with a status of 0, 1 or 2, every message carries the program's name, and no
output holds a number that is not finite (NaN or infinity are neither CSV figures, nor
SVG coordinates, nor JSON).

Bounded and repeatable: RUNS runs from SEED (the environment's TORVANEL_CUT_SEED and
TORVANEL_CUT_RUNS change them); a failure prints the seed, the run and its command."""

import concurrent.futures
import csv
import io
import json
import math
import os
import random
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

TOOL = None
SEED = int(os.environ.get("TORVANEL_CUT_SEED", "20261217"))
RUNS = int(os.environ.get("TORVANEL_CUT_RUNS", "300"))
TIMEOUT = 30  # seconds for one run; a sound run takes well under one

PREFIX = "torvanel-cut: "
# NaN or infinity as a number is written: a word of its own, signed or not.
NOT_FINITE = re.compile(r"(?<![A-Za-z])(nan|inf|infinity)(?![A-Za-z])", re.IGNORECASE)

# Each driver option's datasheet value; the range it takes is read from the tool's help.
TYPICAL = {"fs": 28, "qms": 5, "qes": 0.45, "vas": 80, "re": 3.5, "le": 1.5, "xmax": 15, "pe": 500,
           "volts": 2.83, "loss": 0.05, "amp": 300, "fill-density": 8, "fill-length": 1200, "fibre-diameter": 6}
DRIVER = {}  # name: (typical, least, most)


def driver_ranges():
    """The range of each driver option as the English help states it."""
    env = dict(os.environ, LC_ALL="en_US.UTF-8")
    help_text = subprocess.run([TOOL, "--help"], capture_output=True, text=True, env=env, check=True).stdout
    for name, typical in TYPICAL.items():
        m = re.search(r"--%s X\n[^\n]*?a number (?:from ([0-9.e+-]+) to|above (0) and at most) ([0-9.e+-]+)"
                      % name, help_text)
        if not m:
            raise AssertionError("no range for --%s in the help" % name)
        least = float(m.group(1) or m.group(2))
        DRIVER[name] = (typical, least, float(m.group(3)))
# Lines the window sizes: basket, mounting diameter and depth, tuning frequency.
LINES = [
    ["--basket", "320", "--mount-dia", "290", "--mount-depth", "150", "--freq", "35"],
    ["--basket", "300", "--mount-dia", "250", "--mount-depth", "100", "--freq", "42.68"],
    ["--basket", "200", "--mount-dia", "180", "--mount-depth", "90", "--freq", "60", "--cone", "200",
     "--drivers", "2"],
    ["--basket", "460", "--mount-dia", "420", "--mount-depth", "250", "--freq", "20", "--cone", "1200",
     "--ratio", "0.3"],
]


def value(rng, typical, least, most):
    """The datasheet's value, one at an end of the range, one within three orders of
    magnitude of the datasheet's, or one spread evenly over all the range's orders of
    magnitude."""
    pick = rng.random()
    if pick < 0.3:
        return typical
    if pick < 0.4:
        return rng.choice((least, most))
    if pick < 0.7:
        return typical * 10 ** rng.uniform(-3, 3)
    low = math.log10(least if least > 0 else 1e-320)
    return 10 ** rng.uniform(low, math.log10(most))


def command(rng, folder):
    args = list(rng.choice(LINES)) + ["--layout", rng.choice(["T1", "T2", "T3", "T4"])]
    for name, (typical, least, most) in DRIVER.items():
        if name in ("fill-density", "fill-length", "fibre-diameter"):
            continue  # with the fill below
        if name in ("le", "xmax", "pe", "volts", "loss", "amp") and rng.random() < 0.3:
            continue  # left out: its default
        args += ["--" + name, "%.17g" % min(max(value(rng, typical, least, most), least), most)]
    # The line and the fill: each kind, material and density the options take.
    if rng.random() < 0.5:
        args += ["--line", rng.choice(["drawn", "straight"])]
    if rng.random() < 0.4:
        args += ["--fill", rng.choice(["polyester", "wool", "resistivity"]), "--flow-resistivity",
                 "%.17g" % 10 ** rng.uniform(2, 6)]
        for name in ("fill-density", "fill-length", "fibre-diameter"):
            typical, least, most = DRIVER[name]
            args += ["--" + name, "%.17g" % min(max(value(rng, typical, least, most), least), most)]
    if rng.random() < 0.2:
        args += ["--match-tuning"]
    args += ["--format", rng.choice(["json", "csv", "table"]),
             "--response", os.path.join(folder, "r.csv"), "--response-svg", os.path.join(folder, "r.svg"),
             "--svg", os.path.join(folder, "box.svg"), "--placements-csv", os.path.join(folder, "p.csv")]
    return args


def reject_constant(name):
    raise ValueError("not a JSON number: " + name)


def first_bad_cell(text):
    """The first cell of the response's CSV that is not a finite number, as (column, text)."""
    for row in csv.DictReader(io.StringIO(text)):
        for key, cell in row.items():
            if cell == "" and key == "spl_max_db":
                continue  # neither Xmax nor Pe given
            if cell == "" and key in ("spl_cabin_db", "spl_max_cabin_db"):
                continue  # free space: no in-car level
            try:
                if math.isfinite(float(cell)):
                    continue
            except (TypeError, ValueError):
                pass
            return key, cell
    return None


def problems(args, folder):
    """What is wrong with one run; empty when nothing is."""
    try:
        p = subprocess.run([TOOL, *args], capture_output=True, text=True, timeout=TIMEOUT, cwd=folder)
    except subprocess.TimeoutExpired:
        return ["did not end within %d s" % TIMEOUT]
    found = []
    if p.returncode not in (0, 1, 2):
        found.append("exit status %d" % p.returncode)
    for line in p.stderr.splitlines():
        if not line.startswith(PREFIX):
            found.append("message without the program's name: " + line)
    if p.returncode == 2 and "не принято" not in p.stderr:
        found.append("a usage error for values the options take: " + p.stderr.strip())
    if "--format" in args and args[args.index("--format") + 1] == "json" and p.stdout:
        try:
            json.loads(p.stdout, parse_constant=reject_constant)
        except ValueError as e:
            found.append("report is not JSON: %s" % e)
    if NOT_FINITE.search(p.stdout):
        found.append("report holds a number that is not finite")
    for name in ("r.csv", "r.svg", "box.svg", "p.csv"):
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            if p.returncode == 0:
                found.append("%s not written with status 0" % name)
            continue
        with open(path, encoding="utf-8") as f:
            text = f.read()
        os.remove(path)
        if NOT_FINITE.search(text):
            found.append("%s holds a number that is not finite" % name)
        if name == "r.csv":
            bad = first_bad_cell(text)
            if bad:
                found.append("r.csv: %s = %r" % bad)
        elif name.endswith(".svg"):
            try:
                ET.fromstring(text)
            except ET.ParseError as e:
                found.append("%s does not parse: %s" % (name, e))
    return found


class RandomRuns(unittest.TestCase):
    def test_every_run_ends_with_finite_outputs(self):
        driver_ranges()
        rng = random.Random(SEED)
        with tempfile.TemporaryDirectory() as root:
            folders = [os.path.join(root, str(i)) for i in range(RUNS)]
            runs = []
            for folder in folders:
                os.mkdir(folder)
                runs.append(command(rng, folder))
            with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
                results = list(pool.map(problems, runs, folders))
        failed = [(i, runs[i], found) for i, found in enumerate(results) if found]
        report = "\n".join("run %d of seed %d: %s\n  torvanel-cut %s" % (i, SEED, "; ".join(found), " ".join(args))
                           for i, args, found in failed[:5])
        if failed:
            self.fail("%d of %d runs failed\n%s" % (len(failed), RUNS, report))


if __name__ == "__main__":
    TOOL = sys.argv.pop(1)
    unittest.main()
