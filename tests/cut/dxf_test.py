#!/usr/bin/env python3
"""torvanel-cut's DXF files read back with ezdxf: every file passes ezdxf's audit, and
holds the sheet, every part at the place the JSON report gives it, every driver's
cut-out as a circle on its board and every saw cut as a line (Y up from the sheet's
lower left corner; in the file of all sheets each sheet moved right by the widths of
those before it and a gap of 100 mm). Also the option's files: one per sheet, the stale
ones of an earlier run removed, standard output for the one file only.

Usage: dxf_test.py TORVANEL_CUT"""

import json
import os
import subprocess
import sys
import unittest

import ezdxf

from folder_case import FolderCase

TOOL = None
TOL = 1e-6
GAP = 100  # mm between the sheets side by side
PREFIX = "torvanel-cut: "
# Two drivers of the example at 35 Hz: three sheets, two cut-outs on board № 1.
ARGS = ["--basket", "320", "--mount-dia", "290", "--mount-depth", "150", "--freq", "35", "--drivers", "2"]


def run(*args):
    p = subprocess.run([TOOL, *args], capture_output=True, timeout=60)
    return p.returncode, p.stdout, p.stderr.decode("utf-8")


def rects(msp, layer):
    out = []
    for e in msp.query(f"POLYLINE[layer=='{layer}']"):
        assert e.is_closed, layer
        pts = [(v.dxf.location.x, v.dxf.location.y) for v in e.vertices]
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        out.append((min(xs), min(ys), max(xs), max(ys)))
    return sorted(out)


def near(a, b):
    return len(a) == len(b) and all(abs(x - y) < TOL for x, y in zip(a, b))


class CutDxf(FolderCase):
    def check(self, path, report, sheets):
        """The file holds `sheets` (1-based) of the report side by side."""
        doc = ezdxf.readfile(path)
        auditor = doc.audit()
        self.assertFalse(auditor.has_errors, [str(e) for e in auditor.errors])
        self.assertEqual(doc.header.get("$INSUNITS"), 4)
        msp = doc.modelspace()
        s = report["sheets"]
        w, h = s["width"], s["height"]
        want_sheets, want_parts, boards, want_cuts = [], [], [], 0
        for i, sheet in enumerate(sheets):
            dx = i * (w + GAP)
            want_sheets.append((dx, 0, dx + w, h))
            for p in s["placements"]:
                if p["sheet"] != sheet:
                    continue
                r = (dx + p["x"], h - p["y"] - p["height"], dx + p["x"] + p["width"], h - p["y"])
                want_parts.append(r)
                if p["panel"] == report["cut_outs"]["board"]:
                    boards.append(r)
            want_cuts += s["cuts"][sheet - 1]["count"]
        self.assertEqual(rects(msp, "SHEET"), sorted(want_sheets))
        got = rects(msp, "CUT")
        self.assertEqual(len(got), len(want_parts))
        for g, wnt in zip(got, sorted(want_parts)):
            self.assertTrue(near(g, wnt), (g, wnt))
        # The cut-outs: circles of the mounting diameter, on the board that has them.
        inside = list(msp.query("*[layer=='CUT_INSIDE']"))
        self.assertTrue(all(e.dxftype() == "CIRCLE" for e in inside))
        self.assertEqual(len(inside), report["cut_outs"]["count"] * len(boards))
        for e in inside:
            self.assertAlmostEqual(e.dxf.radius, report["cut_outs"]["diameter"] / 2)
            c, r = e.dxf.center, e.dxf.radius
            self.assertTrue(any(b[0] <= c.x - r and c.x + r <= b[2] and b[1] <= c.y - r and c.y + r <= b[3]
                                for b in boards), (c, boards))
        self.assertEqual(len(msp.query("LINE[layer=='CUTS']")), want_cuts)

    def test_one_file_per_sheet_and_all_side_by_side(self):
        folder = self.path("dxf") + "/"
        os.mkdir(folder)
        rc, out, err = run(*ARGS, "--format", "json", "--dxf", self.path("all.dxf"), "--dxf-sheets", folder)
        self.assertEqual(rc, 0, err)
        report = json.loads(out)
        used = report["sheets"]["used"]
        self.assertGreaterEqual(used, 2)
        self.assertEqual(sorted(os.listdir(folder)), ["sheet-%d.dxf" % n for n in range(1, used + 1)])
        for n in range(1, used + 1):
            with self.subTest(sheet=n):
                self.check(os.path.join(folder, "sheet-%d.dxf" % n), report, [n])
        self.check(self.path("all.dxf"), report, list(range(1, used + 1)))

        # The one file on standard output, the same bytes.
        rc, out, err = run(*ARGS, "--dxf", "-")
        self.assertEqual(rc, 0, err)
        with open(self.path("all.dxf"), "rb") as f:
            self.assertEqual(out, f.read())

        # A later run on a larger sheet needs fewer: the files beyond are removed, and said.
        rc, out, err = run(*ARGS, "--sheet", "2800x2070", "--dxf-sheets", folder)
        self.assertEqual(rc, 0, err)
        left = sorted(os.listdir(folder))
        self.assertLess(len(left), used)
        self.assertEqual(left, ["sheet-%d.dxf" % n for n in range(1, len(left) + 1)])
        self.assertIn(PREFIX + "примечание: удалён лист прошлого запуска: %ssheet-%d.dxf" % (folder, used), err)

    def test_option_errors(self):
        cases = [
            (["--dxf-sheets", "-"], "--dxf-sheets: значение «-» не принято"),
            (["--dxf", ""], "--dxf: значение «» не принято"),
            (["--dxf", "-", "--svg", "-"], "--svg и --dxf"),
            (["--dxf", self.path("x"), "--placements-csv", self.path("x")], "--placements-csv и --dxf указывают"),
            (["--svg", self.path("p-2.dxf"), "--dxf-sheets", self.path("p")], "--svg и --dxf-sheets указывают"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                rc, out, err = run(*ARGS, *args)
                self.assertEqual(rc, 2, err)
                self.assertIn(message, err)
        # Sheet drawings and sheet DXF files of one prefix live side by side.
        rc, out, err = run(*ARGS, "--sheets-svg", self.path("p"), "--dxf-sheets", self.path("p"))
        self.assertEqual(rc, 0, err)
        self.assertIn("p-1.svg", os.listdir(self.dir.name))
        self.assertIn("p-1.dxf", os.listdir(self.dir.name))


if __name__ == "__main__":
    TOOL = sys.argv.pop(1)
    unittest.main()
