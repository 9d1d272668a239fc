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
                dims = {g.get("data-of"): int(g.get("data-mm")) for g in root.iter(SVG + "g")
                        if g.get("class") == "dimension"}
                self.assertEqual(dims, {"width": width, "depth": depth, "height": 356, "channel": 115})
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
        self.check([], 2, "не задан параметр --basket")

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
        for args, part in [(["--cone", "abc"], "--cone: значение «abc» не принято; допустимо: целое число"),
                           (["--cone"], "нужно значение"),
                           (["--frobnicate"], "неизвестный параметр --frobnicate"),
                           (["--layout", "T9"], "--layout"),
                           (["--sheet", "big"], "--sheet"),
                           (["extra"], "лишний аргумент")]:
            with self.subTest(args=args):
                self.check(EXAMPLE + args, 2, part)

    def test_help(self):
        rc, out, _ = run("--help")
        self.assertEqual(rc, 0)
        self.assertIn("--sheets-svg", out)


class NeverGuesses(unittest.TestCase):
    """Every value the calculation used is shown; nothing is changed or written silently."""

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def test_values_no_field_would_take_are_usage_errors(self):
        for option, value in [("--cone", "519.5"), ("--cone", "1e3"), ("--cone", "1e9"),
                              ("--cone", "2147483648"), ("--cone", "0"), ("--cone", "-1"),
                              ("--drivers", "2.0"), ("--drivers", "3"), ("--drivers", "0"),
                              ("--freq", "1e309"), ("--freq", "0"), ("--ratio", "1e309"),
                              ("--ratio", "-1"), ("--port-height", "-320"), ("--port-width", "-115"),
                              ("--port-area", "-368"), ("--magnet-gap", "-30"), ("--mount-dia", "-250"),
                              ("--mount-depth", "-100"), ("--basket", "1e300"), ("--wall", "18.5")]:
            with self.subTest(option=option, value=value):
                rc, out, err = run(*EXAMPLE, option, value)
                self.assertEqual(rc, 2, err)
                self.assertEqual(out, "")
                self.assertIn("%s: значение «%s» не принято; допустимо: " % (option, value), err)

    def test_a_missing_driver_entry_is_named(self):
        args = [a for a in EXAMPLE]
        i = args.index("--mount-depth")
        del args[i:i + 2]
        rc, out, err = run(*args)
        self.assertEqual((rc, out), (2, ""))
        self.assertIn("не задан параметр --mount-depth", err)

    def test_huge_sheet_and_kerf_are_a_clean_usage_error(self):
        rc, out, err = run(*EXAMPLE, "--sheet", "2147483647x2147483647", "--kerf", "2147483647")
        self.assertEqual((rc, out), (2, ""))
        self.assertIn("--sheet", err)
        self.assertNotIn("runtime error", err)

    def test_control_characters_are_escaped(self):
        rc, _, err = run(*EXAMPLE, "--layout", "\x1b[2J\nT1")
        self.assertEqual(rc, 2)
        self.assertIn("«\\x1b[2J\\nT1»", err)
        self.assertNotIn("\x1b", err)

    def test_words_in_any_case(self):
        rc, out, err = run(*EXAMPLE, "--format", "JSON", "--layout", "t2")
        self.assertEqual(rc, 0, err)
        self.assertEqual(json.loads(out)["layout"], "T2")

    def test_every_value_used_is_printed(self):
        rc, out, err = run(*EXAMPLE, "--format", "json")
        self.assertEqual(rc, 0, err)
        inputs = json.loads(out)["inputs"]
        self.assertEqual(inputs, {"cone": 490, "drivers": 1, "basket": 300, "mount-dia": 250,
                                  "mount-depth": 100, "freq": 42.68, "ratio": 0.75, "port-area": 368,
                                  "port-height": 320, "port-width": 115, "quarter-wave": 2015,
                                  "wall": 18, "magnet-gap": 30})
        rc, out, _ = run(*EXAMPLE, "--format", "csv")
        rows = {r["name"]: r["value"] for r in csv.DictReader(io.StringIO(out)) if r["kind"] == "input"}
        self.assertEqual(rows["freq"], "42.68")
        self.assertEqual((rows["sheet_width"], rows["sheet_height"], rows["kerf"]), ("2440", "1220", "3"))
        rc, out, _ = run(*EXAMPLE)
        self.assertIn("частота настройки, Гц (--freq): 42.68\n", out)
        self.assertIn("зазор между магнитом и стенкой, мм (--magnet-gap): 30\n", out)
        self.assertIn("лист (--sheet, --kerf): 2440 x 1220 мм, пропил 3 мм\n", out)

    def test_an_entry_the_calculation_changed_is_noted(self):
        args = EXAMPLE[:EXAMPLE.index("--port-height")] + ["--mount-dia", "280", "--port-height", "200"]
        rc, out, err = run(*args)
        self.assertEqual(rc, 0, err)
        self.assertIn("примечание: --port-height (высота порта, мм): задано 200, в расчёте 330", err)
        self.assertIn("высота порта, мм (--port-height): 330", out)

    def test_help_gives_every_default(self):
        rc, out, _ = run("--help")
        self.assertEqual(rc, 0)
        for part in ["--cone N", "(без параметра: 490)", "(без параметра: 40)", "(без параметра: 1.5)",
                     "(без параметра: 18)", "(без параметра: 30)", "(без параметра: 2440x1220)",
                     "(без параметра: 3)", "(без параметра: T1)", "(без параметра: table)",
                     "--placements-csv", "--csv-locale"]:
            self.assertIn(part, out)

    def test_nothing_is_written_unless_everything_can_be(self):
        keep = self.path("keep.svg")
        with open(keep, "w") as f:
            f.write("earlier")
        rc, out, err = run(*EXAMPLE, "--svg", keep, "--sheets-svg", "/nonexistent/x")
        self.assertEqual((rc, out), (1, ""))
        self.assertIn("/nonexistent/x-1.svg", err)
        with open(keep) as f:
            self.assertEqual(f.read(), "earlier")
        self.assertEqual(sorted(os.listdir(self.dir.name)), ["keep.svg"])

    @unittest.skipUnless(os.path.exists("/dev/full"), "no /dev/full")
    def test_a_full_standard_output_is_reported(self):
        svg = self.path("box.svg")
        with open("/dev/full", "w") as full:
            p = subprocess.run([TOOL, *EXAMPLE, "--svg", svg], stdout=full, stderr=subprocess.PIPE,
                               text=True, timeout=60)
        self.assertEqual(p.returncode, 1)
        self.assertIn("стандартный вывод: ", p.stderr)
        self.assertIn(os.strerror(28), p.stderr)  # ENOSPC, whatever the language
        self.assertFalse(os.path.exists(svg))
        self.assertEqual(os.listdir(self.dir.name), [])

    def test_a_planted_link_is_replaced_not_written_through(self):
        victim, target = self.path("victim.txt"), self.path("box.svg")
        with open(victim, "w") as f:
            f.write("precious")
        os.symlink(victim, target)
        rc, _, err = run(*EXAMPLE, "--svg", target)
        self.assertEqual(rc, 0, err)
        self.assertFalse(os.path.islink(target))
        ET.parse(target)
        with open(victim) as f:
            self.assertEqual(f.read(), "precious")

    def test_stale_sheets_of_an_earlier_run_are_removed(self):
        prefix = self.path("sheet")
        rc, out, err = run(*EXAMPLE, "--layout", "T4", "--sheet", "1250x625", "--sheets-svg", prefix,
                           "--format", "json")
        self.assertEqual(rc, 0, err)
        many = json.loads(out)["sheets"]["used"]
        self.assertGreater(many, 1)
        rc, out, err = run(*EXAMPLE, "--layout", "T4", "--sheets-svg", prefix, "--format", "json")
        self.assertEqual(rc, 0, err)
        self.assertEqual(json.loads(out)["sheets"]["used"], 1)
        self.assertEqual(sorted(os.listdir(self.dir.name)), ["sheet-1.svg"])
        for n in range(2, many + 1):
            self.assertIn("удалён лист прошлого запуска: %s-%d.svg" % (prefix, n), err)

    def test_dash_is_standard_output_for_the_drawing(self):
        cwd = self.dir.name
        p = subprocess.run([TOOL, *EXAMPLE, "--svg", "-"], capture_output=True, text=True, timeout=60, cwd=cwd)
        self.assertEqual(p.returncode, 0, p.stderr)
        root = ET.fromstring(p.stdout)
        self.assertEqual(root.tag, SVG + "svg")
        self.assertEqual(os.listdir(cwd), [])

    def test_csv_for_a_russian_spreadsheet(self):
        rc, out, err = run(*EXAMPLE, "--format", "csv", "--csv-locale", "RU")
        self.assertEqual(rc, 0, err)
        self.assertTrue(out.startswith("\ufeffkind;name;value;first_mm;second_mm;count\n"))
        rows = list(csv.reader(io.StringIO(out[1:]), delimiter=";"))
        values = {(r[0], r[1]): r[2] for r in rows}
        self.assertEqual(values[("input", "ratio")], "0,75")
        self.assertRegex(values[("sheets", "material_percent")], r"^\d+,\d$")
        self.assertIn(["part", "Крышка, Дно", "", "1108", "284", "2"], rows)
        rc, out, _ = run(*EXAMPLE, "--format", "csv")
        self.assertTrue(out.startswith("kind,name,value"))

    def test_placements_in_a_second_csv(self):
        placements = self.path("placements.csv")
        rc, out, err = run(*EXAMPLE, "--layout", "T3", "--format", "json", "--placements-csv", placements)
        self.assertEqual(rc, 0, err)
        expected = [(p["panel"], p["sheet"], p["x"], p["y"], p["width"], p["height"])
                    for p in json.loads(out)["sheets"]["placements"]]
        with open(placements, encoding="utf-8") as f:
            rows = list(csv.DictReader(f))
        self.assertEqual([(r["panel"], int(r["sheet"]), int(r["x_mm"]), int(r["y_mm"]), int(r["width_mm"]),
                           int(r["height_mm"])) for r in rows], expected)


if __name__ == "__main__":
    TOOL = sys.argv.pop(1)
    unittest.main()
