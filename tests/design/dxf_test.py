#!/usr/bin/env python3
"""The sheets as DXF, read back with ezdxf: every file passes ezdxf's audit, is R12 in
millimetres, and holds every part's outline, every cut-out's circle and every saw cut's
line where the drawing model has them (Y up from the sheet's lower left corner; in the
file of all sheets each sheet moved right by the widths of those before it and a gap).

Usage: dxf_test.py DXF_SAMPLE FOLDER  (DXF_SAMPLE writes the files and their manifest)."""

import json
import os
import subprocess
import sys
import unittest

import ezdxf
from ezdxf.lldxf.encoding import decode_dxf_unicode

SAMPLE, FOLDER = sys.argv[1], sys.argv[2]
TOL = 1e-6


def load(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    return doc, auditor


class Dxf(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        os.makedirs(FOLDER, exist_ok=True)
        subprocess.run([SAMPLE, FOLDER], check=True)
        with open(os.path.join(FOLDER, "manifest.json"), encoding="utf-8") as f:
            cls.manifest = json.load(f)

    def check(self, path, sheets, gap):
        doc, auditor = load(path)
        self.assertFalse(auditor.has_errors, [str(e) for e in auditor.errors])
        self.assertEqual(doc.dxfversion, "AC1009")
        self.assertEqual(doc.header.get("$INSUNITS"), 4)
        for layer in ("CUT", "CUT_INSIDE", "SHEET", "LABEL", "CUTS"):
            self.assertIn(layer, doc.layers)
        msp = doc.modelspace()

        def outlines(layer):
            out = []
            for e in msp.query(f"POLYLINE[layer=='{layer}']"):
                self.assertTrue(e.is_closed, layer)
                pts = [(v.dxf.location.x, v.dxf.location.y) for v in e.vertices]
                self.assertEqual(len(pts), 4)
                xs, ys = [p[0] for p in pts], [p[1] for p in pts]
                out.append((min(xs), min(ys), max(xs), max(ys)))
            return sorted(out)

        want_sheets, want_parts, want_circles, want_cuts, want_labels = [], [], [], [], []
        dx = 0.0
        for s in sheets:
            w, h = s["width"], s["height"]
            want_sheets.append((dx, 0, dx + w, h))
            for p in s["parts"]:
                want_parts.append((dx + p["x"], h - p["y"] - p["h"], dx + p["x"] + p["w"], h - p["y"]))
            for c in s["circles"]:
                want_circles.append((dx + c["x"], h - c["y"], c["d"] / 2))
            for x1, y1, x2, y2 in s["cuts"]:
                want_cuts.append((dx + x1, h - y1, dx + x2, h - y2))
            want_labels += s["labels"]
            dx += w + gap

        self.assertEqual(outlines("SHEET"), sorted(want_sheets))
        got = outlines("CUT")
        self.assertEqual(len(got), len(want_parts))
        for g, w in zip(got, sorted(want_parts)):
            self.assertTrue(all(abs(a - b) < TOL for a, b in zip(g, w)), (g, w))

        inside = list(msp.query("*[layer=='CUT_INSIDE']"))
        self.assertTrue(all(e.dxftype() == "CIRCLE" for e in inside), "cut-outs only as circles")
        got = sorted((e.dxf.center.x, e.dxf.center.y, e.dxf.radius) for e in inside)
        self.assertEqual(len(got), len(want_circles))
        for g, w in zip(got, sorted(want_circles)):
            self.assertTrue(all(abs(a - b) < TOL for a, b in zip(g, w)), (g, w))

        got = sorted((e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y)
                     for e in msp.query("LINE[layer=='CUTS']"))
        self.assertEqual(len(got), len(want_cuts))
        for g, w in zip(got, sorted(want_cuts)):
            self.assertTrue(all(abs(a - b) < TOL for a, b in zip(g, w)), (g, w))
        self.assertEqual(len(msp.query("TEXT[layer=='CUTS']")), len(want_cuts))

        self.assertEqual(len(msp.query("TEXT[layer=='LABEL']")), len(want_labels))
        return want_circles

    def test_every_sheet_and_all_side_by_side(self):
        circles = 0
        for layout in self.manifest["layouts"]:
            name, sheets = layout["name"], layout["sheets"]
            self.assertGreaterEqual(len(sheets), 2, name)
            for i, s in enumerate(sheets):
                with self.subTest(f"{name} sheet {i + 1}"):
                    circles += len(self.check(os.path.join(FOLDER, f"{name}-{i + 1}.dxf"), [s], 0))
            with self.subTest(f"{name}, all sheets"):
                self.check(os.path.join(FOLDER, f"{name}-all.dxf"), sheets, self.manifest["gap"])
        self.assertEqual(circles, 2 * len(self.manifest["layouts"]), "every layout's two cut-outs")

    def test_labels_read_as_the_drawing_writes_them(self):
        doc, _ = load(os.path.join(FOLDER, "T1-1.dxf"))
        sheet = self.manifest["layouts"][0]["sheets"][0]
        raw = [e.dxf.text for e in doc.modelspace().query("TEXT[layer=='LABEL']")]
        decoded = [decode_dxf_unicode(t) for t in raw]
        self.assertEqual(decoded, sheet["labels"])
        self.assertTrue(all(t.isascii() for t in raw))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
