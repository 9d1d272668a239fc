#!/usr/bin/env python3
"""torvanel-cut end to end: outputs that parse, drawings that match the cut list,
messages and exit codes."""

import csv
import io
import json
import os
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

TOOL = None
SVG = "{http://www.w3.org/2000/svg}"

# The worked example: cone 490, basket 300, port 320 x 115, port length 1950, wall 18.
EXAMPLE = ["--cone", "490", "--ratio", "0.75", "--basket", "300", "--mount-dia", "250",
           "--mount-depth", "100", "--freq", "42.68", "--port-height", "320",
           "--port-width", "115", "--wall", "18"]

EXPECTED = {
    "T1": (1108, 284, [(1108, 284), (1108, 284), (1108, 320), (248, 320), (1108, 320), (133, 320),
                       (957, 320)]),
    "T2": (1166, 284, [(1166, 284), (1166, 284), (1033, 320), (248, 320), (1166, 320), (133, 320),
                       (882, 320), (266, 320)]),
    "T3": (821, 417, [(821, 417), (821, 417), (821, 320), (381, 320), (821, 320), (266, 320),
                      (670, 320), (670, 320)]),
    "T4": (860, 417, [(860, 417), (860, 417), (727, 320), (381, 320), (860, 320), (266, 320),
                      (576, 320), (576, 320), (399, 320)]),
}
NAMES = ["Крышка", "Дно"] + ["№ %d" % n for n in range(1, 8)]


def run(*args):
    p = subprocess.run([TOOL, *args], capture_output=True, text=True, timeout=60)
    return p.returncode, p.stdout, p.stderr


class Outputs(unittest.TestCase):
    def test_csv_and_json_give_the_windows_sizes_in_every_layout(self):
        for layout, (width, depth, sizes) in EXPECTED.items():
            with self.subTest(layout=layout):
                rc, out, err = run(*EXAMPLE, "--layout", layout, "--format", "csv")
                self.assertEqual(rc, 0, err)
                rows = list(csv.DictReader(io.StringIO(out)))
                box = {r["name"]: int(r["value"]) for r in rows if r["kind"] == "box"}
                self.assertEqual(box, {"height": 356, "width": width, "depth": depth})
                panels = [(r["name"], int(r["first_mm"]), int(r["second_mm"]), int(r["count"]))
                          for r in rows if r["kind"] == "panel"]
                self.assertEqual(panels, [(NAMES[i], a, b, 1) for i, (a, b) in enumerate(sizes)])
                port = {r["name"]: r["value"] for r in rows if r["kind"] == "port"}
                self.assertEqual(port["length"], "1950")

                rc, out, err = run(*EXAMPLE, "--layout", layout, "--format", "json")
                self.assertEqual(rc, 0, err)
                doc = json.loads(out)
                self.assertEqual(doc["layout"], layout)
                self.assertEqual(doc["box"], {"height": 356, "width": width, "depth": depth})
                self.assertEqual(doc["port"], {"quarter_wavelength": 2015, "cross_section": 368,
                                               "height": 320, "width": 115, "length": 1950})
                self.assertEqual([(p["name"], p["first"], p["second"], p["count"]) for p in doc["panels"]],
                                 panels)
                placed = sorted(p["panel"] for p in doc["sheets"]["placements"])
                self.assertEqual(placed, sorted(n for n, *_ in panels))
                self.assertEqual(doc["sheets"]["used"], 1)

    def test_table_is_the_default(self):
        rc, out, err = run(*EXAMPLE)
        self.assertEqual(rc, 0, err)
        self.assertIn("Корпус: высота 356 мм, ширина 1108 мм, глубина 284 мм", out)
        self.assertRegex(out, r"№ 5\s+957\s+320\s+1\n")
        self.assertRegex(out, r"листов 1, использовано материала \d+\.\d %")


class Drawings(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def test_section_boards_match_the_cut_list_to_scale(self):
        for layout, (width, depth, sizes) in EXPECTED.items():
            with self.subTest(layout=layout):
                svg = self.path(layout + ".svg")
                rc, _, err = run(*EXAMPLE, "--layout", layout, "--svg", svg)
                self.assertEqual(rc, 0, err)
                root = ET.parse(svg).getroot()
                # One unit of the drawing is one millimetre.
                view = [float(v) for v in root.get("viewBox").split()]
                self.assertEqual(root.get("width"), "%dmm" % view[2])
                self.assertEqual(root.get("height"), "%dmm" % view[3])
                boards = {}
                for r in root.iter(SVG + "rect"):
                    if r.get("class") in ("board", "lid"):
                        boards[r.get("data-panel")] = r
                self.assertEqual(sorted(boards), sorted(["Крышка"] + NAMES[2:len(sizes)]))
                lid = boards.pop("Крышка")
                self.assertEqual((float(lid.get("width")), float(lid.get("height"))), (width, depth))
                for name, r in boards.items():
                    first, _ = sizes[NAMES.index(name)]
                    w, h = float(r.get("width")), float(r.get("height"))
                    length, thickness = (h, w) if r.get("data-vertical") == "1" else (w, h)
                    self.assertEqual((length, thickness), (first, 18), name)
                    self.assertGreaterEqual(float(r.get("x")), 0)
                    self.assertLessEqual(float(r.get("x")) + w, width)
                    self.assertLessEqual(float(r.get("y")) + h, depth)
                numbers = sorted(t.text for t in root.iter(SVG + "text") if t.get("class") == "number")
                self.assertEqual(numbers, sorted(str(n) for n in range(1, len(sizes) - 1)))
                dims = sorted(int(g.get("data-mm")) for g in root.iter(SVG + "g")
                              if g.get("class") == "dimension")
                self.assertEqual(dims, sorted([width, depth]))
                texts = " ".join(t.text or "" for t in root.iter(SVG + "text"))
                self.assertIn("%d мм" % width, texts)
                self.assertIn("%d мм" % depth, texts)
                self.assertEqual(len([r for r in root.iter(SVG + "rect") if r.get("class") == "opening"]), 1)

    def test_sheet_drawings_hold_every_panel_once_inside_the_sheet(self):
        prefix = self.path("sheet")
        # A small sheet forces several sheets.
        rc, out, err = run(*EXAMPLE, "--layout", "T4", "--sheet", "1250x625", "--kerf", "4",
                           "--sheets-svg", prefix, "--format", "json")
        self.assertEqual(rc, 0, err)
        used = json.loads(out)["sheets"]["used"]
        self.assertGreater(used, 1)
        self.assertFalse(os.path.exists("%s-%d.svg" % (prefix, used + 1)))
        placed = []
        for n in range(1, used + 1):
            root = ET.parse("%s-%d.svg" % (prefix, n)).getroot()
            parts = []
            for r in root.iter(SVG + "rect"):
                if r.get("class") == "sheet":
                    self.assertEqual((r.get("width"), r.get("height")), ("1250", "625"))
                if r.get("class") == "part":
                    x, y, w, h = (int(r.get(k)) for k in ("x", "y", "width", "height"))
                    self.assertTrue(0 <= x and x + w <= 1250 and 0 <= y and y + h <= 625)
                    a, b = (int(v) for v in r.get("data-size").split(" x "))
                    self.assertEqual(sorted((w, h)), sorted((a, b)))
                    for (x2, y2, w2, h2) in parts:
                        self.assertTrue(x + w + 4 <= x2 or x2 + w2 + 4 <= x or
                                        y + h + 4 <= y2 or y2 + h2 + 4 <= y)
                    parts.append((x, y, w, h))
                    placed.append(r.get("data-panel"))
            self.assertTrue(parts, "sheet %d is empty" % n)
        self.assertEqual(sorted(placed), sorted(NAMES))


class Failures(unittest.TestCase):
    def check(self, args, code, stderr_part):
        rc, out, err = run(*args)
        self.assertEqual(rc, code, err)
        self.assertEqual(out, "")
        self.assertIn(stderr_part, err)

    def test_window_messages_exit_1(self):
        self.check(EXAMPLE + ["--basket", "270"], 1, "Диаметр корзины не может быть меньше 271 мм.\n")
        self.check(EXAMPLE + ["--layout", "T3", "--quarter-wave", "517"], 1,
                   "Неудачная реализация лабиринта: длина колен мала.\n"
                   "В блоке \"Порт\" увеличьте высоту и уменьшите ширину.\n")
        self.check([], 1, "Не все данные по динамику введены верно!")

    def test_what_cannot_be_cut_is_reported_and_not_drawn(self):
        with tempfile.TemporaryDirectory() as d:
            svg = os.path.join(d, "box.svg")
            # Port length 36 = 2 x wall: the partition of layout T1 is 0 mm long.
            self.check(EXAMPLE + ["--layout", "T1", "--quarter-wave", "101", "--svg", svg], 1,
                       "Деталь «№ 5» не может быть выпилена: 0 x 320 мм")
            self.assertFalse(os.path.exists(svg))
            self.check(EXAMPLE + ["--sheet", "1000x300", "--svg", svg], 1, "не помещается на лист 1000 x 300 мм")
            self.assertFalse(os.path.exists(svg))

    def test_usage_errors_exit_2(self):
        for args, part in [(["--cone", "abc"], "'abc' is not a number"),
                           (["--cone"], "needs a value"),
                           (["--frobnicate"], "unknown option --frobnicate"),
                           (["--layout", "T9"], "--layout"),
                           (["--sheet", "big"], "--sheet"),
                           (["extra"], "unexpected argument")]:
            with self.subTest(args=args):
                self.check(EXAMPLE + args, 2, part)

    def test_help(self):
        rc, out, _ = run("--help")
        self.assertEqual(rc, 0)
        self.assertIn("--sheets-svg", out)


if __name__ == "__main__":
    TOOL = sys.argv.pop(1)
    unittest.main()
