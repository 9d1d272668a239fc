#!/usr/bin/env python3
"""torvanel-cut end to end: outputs that parse, drawings that match the cut list,
messages and exit codes, and what the tool's outputs meet on the disk. How one file is
written whatever the target is the writer's own table (tests/files); here only what the
command line adds: its outputs and standard output as one, its signals, its names."""

import csv
import io
import json
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import xml.etree.ElementTree as ET

from folder_case import FolderCase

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


def gathered(names, sizes):
    """The cut list: panels of the same two sizes, in either order, on one line."""
    groups = []
    for name, (a, b) in zip(names, sizes):
        for g in groups:
            if sorted((g[1], g[2])) == sorted((a, b)):
                g[0].append(name)
                g[3] += 1
                break
        else:
            groups.append([[name], a, b, 1])
    return [(", ".join(n), a, b, c) for n, a, b, c in groups]


PREFIX = "torvanel-cut: "


def run(*args, cwd=None):
    p = subprocess.run([TOOL, *args], capture_output=True, text=True, timeout=60, cwd=cwd)
    return p.returncode, p.stdout, p.stderr


def prefixed(text):
    """The message as standard error shows it: every line after the program's name."""
    return "".join(PREFIX + line + "\n" for line in text.split("\n"))


def hidden(folder):
    """Temporary files left in a folder."""
    return [n for n in os.listdir(folder) if n.startswith(".")]


class Outputs(unittest.TestCase):
    def test_csv_and_json_give_the_windows_sizes_in_every_layout(self):
        for layout, (width, depth, sizes) in EXPECTED.items():
            with self.subTest(layout=layout):
                names = NAMES[:len(sizes)]
                rc, out, err = run(*EXAMPLE, "--layout", layout, "--format", "csv")
                self.assertEqual(rc, 0, err)
                rows = list(csv.DictReader(io.StringIO(out)))
                box = {r["name"]: int(r["value"]) for r in rows if r["kind"] == "box"}
                self.assertEqual(box, {"height": 356, "width": width, "depth": depth})
                port = {r["name"]: r["value"] for r in rows if r["kind"] == "port"}
                self.assertEqual(port["length"], "1950")
                # The cut list: identical panels once, with their count.
                parts = [(r["name"], int(r["first_mm"]), int(r["second_mm"]), int(r["count"]))
                         for r in rows if r["kind"] == "part"]
                self.assertEqual(parts, gathered(names, sizes))
                self.assertFalse([r for r in rows if r["kind"] == "panel"])

                rc, out, err = run(*EXAMPLE, "--layout", layout, "--format", "json")
                self.assertEqual(rc, 0, err)
                doc = json.loads(out)
                self.assertEqual(doc["layout"], layout)
                self.assertEqual(doc["box"], {"height": 356, "width": width, "depth": depth})
                self.assertEqual(doc["port"], {"quarter_wavelength": 2015, "cross_section": 368,
                                               "height": 320, "width": 115, "length": 1950})
                self.assertEqual([(", ".join(g["names"]), g["first"], g["second"], g["count"])
                                  for g in doc["cut_list"]], parts)
                # Each panel placed by itself, at its own size.
                placed = {p["panel"]: sorted((p["width"], p["height"])) for p in doc["sheets"]["placements"]}
                self.assertEqual(placed, {n: sorted(s) for n, s in zip(names, sizes)})
                self.assertEqual(doc["sheets"]["used"], 1)
                self.assertIs(doc["sheets"]["exhaustive"], True)
                offcut = doc["sheets"]["offcut"]
                self.assertEqual(offcut["sheet"], 1)
                self.assertTrue(0 < offcut["width"] <= 2440 and 0 < offcut["height"] <= 1220)

    def test_the_t4_example_fits_one_square_sheet(self):
        rc, out, err = run(*EXAMPLE, "--layout", "T4", "--sheet", "1525x1525", "--format", "json")
        self.assertEqual(rc, 0, err)
        sheets = json.loads(out)["sheets"]
        self.assertEqual(sheets["used"], 1)
        self.assertEqual({p["sheet"] for p in sheets["placements"]}, {1})
        self.assertEqual(len(sheets["placements"]), 9)
        rc, out, err = run(*EXAMPLE, "--layout", "T4", "--sheet", "1525x1525")
        self.assertEqual(rc, 0, err)
        self.assertIn("листов 1,", out)
        self.assertRegex(out, r"Деловой остаток: \d+ x \d+ мм \(лист 1\)\n")
        self.assertNotIn("перебор", err)

    def test_table_is_the_default(self):
        rc, out, err = run(*EXAMPLE)
        self.assertEqual(rc, 0, err)
        self.assertIn("Корпус: высота 356 мм, ширина 1108 мм, глубина 284 мм", out)
        self.assertRegex(out, r"№ 5\s+957\s+320\s+1\n")
        self.assertRegex(out, r"Крышка, Дно\s+1108\s+284\s+2\n")
        self.assertRegex(out, r"листов 1, использовано материала \d+\.\d %")


class Drawings(FolderCase):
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
    def check(self, args, code, stderr_part, cwd=None):
        rc, out, err = run(*args, cwd=cwd)
        self.assertEqual(rc, code, err)
        self.assertEqual(out, "")
        self.assertIn(stderr_part, err)

    def test_window_messages_exit_1(self):
        self.check(EXAMPLE + ["--basket", "270"], 1,
                   prefixed("Диаметр корзины не может быть меньше 271 мм."))
        self.check(EXAMPLE + ["--layout", "T3", "--quarter-wave", "517"], 1,
                   prefixed("Неудачная реализация лабиринта: длина колен мала.\n"
                            "В блоке \"Порт\" увеличьте высоту и уменьшите ширину."))
        self.check([], 2, "не задан параметр --basket")

    def test_pieces_the_sheets_refuse_are_named_and_everything_else_comes_out(self):
        with tempfile.TemporaryDirectory() as d:
            svg, sheets = os.path.join(d, "box.svg"), os.path.join(d, "s")
            for args, refused in [
                    # Port length 30 - 65 < 0: layout T2 gives a panel 5 of negative length.
                    (["--layout", "T2", "--quarter-wave", "30"],
                     ["Деталь «№ 5» не может быть выпилена: -111 x 320 мм"]),
                    # The lid, the base and the two long boards are longer than the sheet.
                    (["--sheet", "1000x1000"],
                     ["Деталь «%s» 1108 x %d мм не помещается на лист 1000 x 1000 мм" % (n, w)
                      for n, w in [("Крышка", 284), ("Дно", 284), ("№ 1", 320), ("№ 3", 320)]])]:
                with self.subTest(refused=refused[0]):
                    rc, out, err = run(*EXAMPLE, *args, "--svg", svg, "--sheets-svg", sheets, "--format", "json")
                    self.assertEqual(rc, 1, err)
                    for text in refused:
                        self.assertIn(PREFIX + text + "\n", err)
                    doc = json.loads(out)
                    self.assertEqual([r["message"] for r in doc["sheets"]["refused"]], refused)
                    placed = {p["panel"] for p in doc["sheets"]["placements"]}
                    names = {n for g in doc["cut_list"] for n in g["names"]}
                    self.assertEqual(placed, names - {r["panel"] for r in doc["sheets"]["refused"]})
                    self.assertEqual(ET.parse(svg).getroot().tag, SVG + "svg")
                    drawn = [r.get("data-panel") for n in range(1, doc["sheets"]["used"] + 1)
                             for r in ET.parse("%s-%d.svg" % (sheets, n)).getroot().iter(SVG + "rect")
                             if r.get("class") == "part"]
                    self.assertEqual(sorted(drawn), sorted(placed))
                    rc, out, err = run(*EXAMPLE, *args)
                    self.assertEqual(rc, 1, err)
                    for text in refused:
                        self.assertIn("Раскрой: " + text + "\n", out)

    def test_usage_errors_exit_2(self):
        for args, part in [(["--cone", "abc"], "--cone: значение «abc» не принято; допустимо: целое число"),
                           (["--cone"], "параметру --cone нужно значение"),
                           (["--frobnicate"], "неизвестный параметр --frobnicate"),
                           (["--layout", "T9"], "--layout"),
                           (["--sheet", "big"], "--sheet"),
                           (["--port-height", "0x140"], "--port-height: значение «0x140» не принято"),
                           (["--sheets-svg", "-"], "--sheets-svg: значение «-» не принято"),
                           (["--svg", "a.out", "--placements-csv", "./a.out"],
                            "--svg и --placements-csv указывают на один и тот же файл «./a.out»"),
                           (["extra"], "лишний аргумент")]:
            with self.subTest(args=args), tempfile.TemporaryDirectory() as d:
                self.check(EXAMPLE + args, 2, PREFIX + part, cwd=d)
                self.assertEqual(os.listdir(d), [])

    def test_every_message_carries_the_program_name(self):
        with tempfile.TemporaryDirectory() as d:
            for args in [EXAMPLE + ["--cone", "abc"],                            # usage error
                         EXAMPLE + ["--layout", "T3", "--quarter-wave", "517"],  # a window message, two lines
                         EXAMPLE + ["--layout", "T2", "--quarter-wave", "30"],   # a piece refused
                         EXAMPLE + ["--mount-dia", "280", "--port-height", "200"],  # a note
                         EXAMPLE + ["--quarter-wave", "60", "--response", os.path.join(d, "r.csv")] + DRIVER,
                         EXAMPLE + ["--svg", os.path.join(d, "missing", "box.svg")]]:  # a write error
                with self.subTest(args=args[len(EXAMPLE):]):
                    rc, _, err = run(*args)
                    self.assertNotEqual(err, "")
                    for line in err.splitlines():
                        self.assertTrue(line.startswith(PREFIX), line)

    def test_help(self):
        rc, out, _ = run("--help")
        self.assertEqual(rc, 0)
        self.assertIn("--sheets-svg", out)


class NeverGuesses(FolderCase):
    """Every value the calculation used is shown; nothing is changed or written silently."""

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

    def test_c1_controls_and_direction_marks_are_escaped(self):
        rc, _, err = run(*EXAMPLE, "--layout", "\u202eT1\u009b[2J\u2066\u200f")
        self.assertEqual(rc, 2)
        self.assertIn("«\\u202eT1\\x9b[2J\\u2066\\u200f»", err)
        for raw in ("\u202e", "\u009b", "\u2066", "\u200f"):
            self.assertNotIn(raw, err)

    def test_an_unknown_option_names_the_nearest_known_one(self):
        for given, nearest in (("--drivr", "--driver"), ("--placement-csv", "--placements-csv"),
                               ("--Grain", "--grain"), ("--mount-diameter", "--mount-dia")):
            with self.subTest(given=given):
                rc, out, err = run(*EXAMPLE, given)
                self.assertEqual((rc, out), (2, ""))
                self.assertIn(PREFIX + "неизвестный параметр %s; ближайший известный: %s\n" % (given, nearest), err)
        rc, out, err = run(*EXAMPLE, "--" + "x" * 131000)
        self.assertEqual(rc, 2)
        self.assertIn("ближайший известный: --", err)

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
        self.assertIn(PREFIX + "Не удалось сохранить «/nonexistent/x-1.svg»: нет такой папки\n", err)
        with open(keep) as f:
            self.assertEqual(f.read(), "earlier")
        self.assertEqual(sorted(os.listdir(self.dir.name)), ["keep.svg"])

    def test_stale_sheets_of_an_earlier_run_are_removed(self):
        # Beside a prefix, and in a folder named with its "/".
        os.mkdir(self.path("out"))
        for prefix, name in [(self.path("box"), self.path("box-%d.svg")),
                             (self.path("out") + "/", self.path("out/sheet-%d.svg"))]:
            with self.subTest(prefix=prefix):
                rc, out, err = run(*EXAMPLE, "--layout", "T4", "--sheet", "1250x625", "--sheets-svg", prefix,
                                   "--format", "json")
                self.assertEqual(rc, 0, err)
                many = json.loads(out)["sheets"]["used"]
                self.assertGreater(many, 1)
                self.assertTrue(all(os.path.isfile(name % n) for n in range(1, many + 1)))
                rc, out, err = run(*EXAMPLE, "--layout", "T4", "--sheets-svg", prefix, "--format", "json")
                self.assertEqual(rc, 0, err)
                self.assertEqual(json.loads(out)["sheets"]["used"], 1)
                self.assertTrue(os.path.isfile(name % 1))
                for n in range(2, many + 1):
                    self.assertFalse(os.path.exists(name % n))
                    self.assertIn(PREFIX + "примечание: удалён лист прошлого запуска: %s\n" % (name % n), err)
        self.assertEqual(sorted(os.listdir(self.dir.name)), ["box-1.svg", "out"])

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


def device_node(folder, name, major, minor):
    """A character device of the test's own, made in its folder (as root only): an output
    is never pointed at the machine's /dev."""
    path = os.path.join(folder, name)
    os.mknod(path, 0o666 | stat.S_IFCHR, os.makedev(major, minor))
    return path


class Writing(FolderCase):
    """What the command line adds to the writer: its outputs and standard output as one
    set, a closed standard output, the kinds of target its options meet."""

    def earlier(self, name, mode=0o644):
        path = self.path(name)
        with open(path, "w") as f:
            f.write("earlier")
        os.chmod(path, mode)
        return path

    def read(self, path):
        with open(path, encoding="utf-8") as f:
            return f.read()

    def test_a_reader_that_closes_standard_output_leaves_no_file_behind(self):
        keep = self.earlier("box.svg")
        r, w = os.pipe()
        os.close(r)
        try:
            p = subprocess.run([TOOL, *EXAMPLE, "--svg", keep], stdout=w, stderr=subprocess.PIPE, text=True,
                               timeout=60)
        finally:
            os.close(w)
        self.assertEqual(p.returncode, 1, p.stderr)
        self.assertEqual(p.stderr, PREFIX + "Не удалось сохранить «стандартный вывод»: читатель канала закрыл его\n")
        self.assertEqual(self.read(keep), "earlier")
        self.assertEqual(hidden(self.dir.name), [])

    def test_a_full_standard_output_replaces_no_file(self):
        full = device_node(self.dir.name, "full", 1, 7) if os.geteuid() == 0 else "/dev/full"
        svg = self.path("box.svg")
        with open(full, "w") as out:
            p = subprocess.run([TOOL, *EXAMPLE, "--svg", svg], stdout=out, stderr=subprocess.PIPE, text=True,
                               timeout=60)
        self.assertEqual(p.returncode, 1)
        self.assertEqual(p.stderr, PREFIX + "Не удалось сохранить «стандартный вывод»: на диске нет места\n")
        self.assertFalse(os.path.exists(svg))
        self.assertEqual(hidden(self.dir.name), [])

    def test_a_rename_that_would_fail_replaces_nothing_and_prints_nothing(self):
        own = self.path("own")
        os.mkdir(own)
        keep = os.path.join(own, "c.csv")
        with open(keep, "w") as f:
            f.write("earlier")
        long_name = os.path.join(self.dir.name, "n" * 300 + ".dxf")
        rc, out, err = run(*EXAMPLE, "--cuts-csv", keep, "--dxf", long_name)
        self.assertEqual((rc, out), (1, ""))
        self.assertEqual(err, PREFIX + "Не удалось сохранить «%s»: слишком длинное имя\n" % long_name)
        self.assertEqual(self.read(keep), "earlier")
        self.assertEqual(hidden(own), [])
        self.assertEqual(hidden(self.dir.name), [])

    def test_another_users_file_in_a_sticky_folder_replaces_nothing(self):
        if os.geteuid() != 0:
            self.skipTest("a file of another user needs root to make")
        own, sticky = self.path("own"), self.path("st")
        for folder, mode in ((own, 0o777), (sticky, 0o1777)):
            os.mkdir(folder)
            os.chmod(folder, mode)
        os.chmod(self.dir.name, 0o755)
        keep = os.path.join(own, "c.csv")
        with open(keep, "w") as f:
            f.write("earlier")
        os.chown(keep, 65534, 65534)
        theirs = os.path.join(sticky, "a.dxf")
        with open(theirs, "w") as f:
            f.write("earlier")
        # The tool is run from a copy in the test's folder: the build folder may lie where
        # that user cannot reach (a checkout in root's home).
        tool = self.path("torvanel-cut")
        shutil.copy(TOOL, tool)
        os.chmod(tool, 0o755)
        def nobody():
            os.setgid(65534)
            os.setuid(65534)
        p = subprocess.run([tool, *EXAMPLE, "--cuts-csv", keep, "--dxf", theirs], capture_output=True, text=True,
                           timeout=60, preexec_fn=nobody)
        self.assertEqual((p.returncode, p.stdout), (1, ""), p.stderr)
        self.assertEqual(p.stderr, PREFIX + "Не удалось сохранить «%s»: нет прав на запись\n" % theirs)
        self.assertEqual(self.read(keep), "earlier")
        self.assertEqual(self.read(theirs), "earlier")
        self.assertEqual(hidden(own) + hidden(sticky), [])

    def test_outputs_meet_what_is_at_their_target(self):
        with self.subTest(target="a private file"):
            private = self.earlier("private.svg", 0o600)
            rc, _, err = run(*EXAMPLE, "--svg", private)
            self.assertEqual(rc, 0, err)
            self.assertEqual(stat.S_IMODE(os.stat(private).st_mode), 0o600)
            self.assertEqual(ET.parse(private).getroot().tag, SVG + "svg")

        with self.subTest(target="a device node"):
            if os.geteuid() != 0:
                self.skipTest("making a device node needs root")
            null = device_node(self.dir.name, "null", 1, 3)
            rc, _, err = run(*EXAMPLE, "--svg", null, "--placements-csv", null)
            self.assertEqual(rc, 0, err)
            self.assertTrue(stat.S_ISCHR(os.lstat(null).st_mode))

        with self.subTest(target="a named pipe with a reader"):
            pipe = self.path("pipe")
            os.mkfifo(pipe)
            got = []
            reader = threading.Thread(target=lambda: got.append(self.read(pipe)), daemon=True)
            reader.start()
            rc, _, err = run(*EXAMPLE, "--svg", pipe)
            reader.join(60)
            self.assertEqual(rc, 0, err)
            self.assertEqual(ET.fromstring(got[0]).tag, SVG + "svg")
            self.assertTrue(stat.S_ISFIFO(os.lstat(pipe).st_mode))

        with self.subTest(target="a folder"):
            folder, keep = self.path("folder"), self.earlier("keep.csv")
            os.mkdir(folder)
            rc, out, err = run(*EXAMPLE, "--placements-csv", keep, "--svg", folder)
            self.assertEqual((rc, out), (1, ""))
            self.assertIn(PREFIX + "Не удалось сохранить «%s»: это папка, а не файл\n" % folder, err)
            self.assertEqual(self.read(keep), "earlier")
            self.assertEqual(os.listdir(folder), [])
        self.assertEqual(hidden(self.dir.name), [])


# The driver of the reference figures of the response; with the example's fields of the
# window (cone 490, one driver, 735 cm², port length 2365 mm at 35 Hz).
DRIVER = ["--fs", "28", "--qms", "5", "--qes", "0.45", "--vas", "80", "--re", "3.5"]
LINE = ["--basket", "320", "--mount-dia", "290", "--mount-depth", "150", "--freq", "35"]
HEADER = ("f_hz,spl_db,spl_cone_db,spl_mouth_db,z_ohm,z_phase_deg,excursion_mm,velocity_m_s,"
          "spl_max_db,group_delay_ms,spl_cabin_db,spl_max_cabin_db")


class Response(FolderCase):
    def test_csv_of_the_grid_in_a_file_and_on_standard_output(self):
        target = self.path("r.csv")
        rc, report, err = run(*LINE, *DRIVER, "--line", "straight", "--response", target)
        self.assertEqual(rc, 0, err)
        self.assertIn("Корпус:", report)
        with open(target, encoding="utf-8", newline="") as f:
            text = f.read()
        lines = text.split("\n")
        self.assertEqual(lines[0], HEADER)
        self.assertEqual(lines[-1], "")
        rows = list(csv.DictReader(io.StringIO(text)))
        self.assertEqual(len(rows), 136)
        self.assertEqual(float(rows[0]["f_hz"]), 10)
        at40 = next(r for r in rows if abs(float(r["f_hz"]) - 40) < 1e-9)
        self.assertAlmostEqual(float(at40["spl_db"]), 100.0, delta=0.05)
        self.assertEqual({r["spl_max_db"] for r in rows}, {""})  # neither Xmax nor Pe
        # "-" puts the same bytes on standard output in place of the report.
        rc, out, err = run(*LINE, *DRIVER, "--line", "straight", "--response", "-")
        self.assertEqual(rc, 0, err)
        self.assertEqual(out, text)
        # Xmax and Pe give the largest level; volts and loss change the curves.
        rc, out, err = run(*LINE, *DRIVER, "--line", "straight", "--xmax", "15", "--pe", "500", "--volts",
                           "5.66", "--loss", "0", "--le", "0", "--response", "-")
        self.assertEqual(rc, 0, err)
        rows2 = list(csv.DictReader(io.StringIO(out)))
        self.assertTrue(all(r["spl_max_db"] for r in rows2))
        self.assertAlmostEqual(float(rows2[48]["spl_db"]) - float(rows[48]["spl_db"]), 6.02, delta=0.01)

    def test_chart_parses_with_both_curves_and_the_decade_ticks(self):
        target = self.path("r.svg")
        rc, _, err = run(*LINE, *DRIVER, "--response-svg", target)
        self.assertEqual(rc, 0, err)
        root = ET.parse(target).getroot()
        self.assertEqual(root.tag, SVG + "svg")
        lines = {p.get("class"): p.get("points").split() for p in root.iter(SVG + "polyline")}
        self.assertEqual(sorted(lines), ["impedance", "spl"])
        self.assertEqual([len(v) for v in lines.values()], [136, 136])
        ticks = [t.get("data-hz") for t in root.iter(SVG + "text") if t.get("data-hz")]
        self.assertEqual(ticks, ["10", "20", "50", "100", "200", "500"])
        texts = " ".join(t.text or "" for t in root.iter(SVG + "text"))
        for part in ("Частота, Гц", "дБ", "Ом", "2.83 В"):
            self.assertIn(part, texts)
        rc, out, err = run(*LINE, *DRIVER, "--response-svg", "-")
        self.assertEqual(rc, 0, err)
        self.assertEqual(ET.fromstring(out).tag, SVG + "svg")

    def test_missing_and_bad_driver_values_are_usage_errors(self):
        for args, part in [([], "для --response не заданы параметры динамика: --fs, --qms, --qes, --vas, --re"),
                           (["--fs", "28", "--re", "3.5"], "не заданы параметры динамика: --qms, --qes, --vas"),
                           (DRIVER + ["--fs", "0"], "--fs: значение «0» не принято"),
                           (DRIVER + ["--qes", "-0.45"], "--qes: значение «-0.45» не принято"),
                           (DRIVER + ["--vas", "80l"], "--vas: значение «80l» не принято"),
                           (DRIVER + ["--volts", "0"], "--volts: значение «0» не принято"),
                           (DRIVER + ["--le", "-1"], "--le: значение «-1» не принято"),
                           (DRIVER + ["--loss", "x"], "--loss: значение «x» не принято")]:
            with self.subTest(args=args):
                rc, out, err = run(*LINE, *args, "--response", self.path("r.csv"))
                self.assertEqual((rc, out), (2, ""), err)
                self.assertIn(part, err)
                self.assertEqual(os.listdir(self.dir.name), [])

    def test_a_box_that_stops_still_gives_the_response_of_its_fields(self):
        target = self.path("r.csv")
        # The knee of layout T4 is too short for this line: no box, but the fields read.
        rc, out, err = run(*EXAMPLE, *DRIVER, "--layout", "T4", "--quarter-wave", "500", "--response", target,
                           "--placements-csv", self.path("p.csv"))
        self.assertEqual((rc, out), (1, ""))
        self.assertIn("длина колен мала", err)
        self.assertIn("записана только характеристика", err)
        self.assertEqual(os.listdir(self.dir.name), ["r.csv"])
        with open(target, encoding="utf-8") as f:
            self.assertEqual(len(f.read().splitlines()), 137)
        # A negative port length does not read as a line: no response, the rest comes out.
        os.remove(target)
        rc, out, err = run(*EXAMPLE, *DRIVER, "--quarter-wave", "60", "--response", target)
        self.assertEqual(rc, 1, err)
        self.assertIn("Корпус:", out)
        self.assertIn(PREFIX + "Характеристика не рассчитана: поле «длина порта, мм» (из --quarter-wave) "
                      "не читается как положительное число: «-5»\n", err)
        self.assertEqual(os.listdir(self.dir.name), [])

    def test_a_driver_outside_the_models_limits_is_a_usage_error(self):
        # Fs so low that the model's moving mass would overflow: refused before anything is
        # computed, naming the option and the range it takes; no file is written.
        csv_path, svg_path = self.path("r.csv"), self.path("r.svg")
        rc, out, err = run(*LINE, *DRIVER, "--fs", "1e-300", "--response", csv_path,
                           "--response-svg", svg_path)
        self.assertEqual(rc, 2, err)
        self.assertEqual(out, "")
        self.assertIn(PREFIX + "--fs: значение «1e-300» не принято; допустимо: число от 1 до 1000", err)
        self.assertEqual(os.listdir(self.dir.name), [])

def acoustics_of(*args):
    rc, out, err = run(*args, "--format", "json")
    assert rc == 0, err
    return json.loads(out)["acoustics"]


def excursion_minimum_hz(csv_text):
    """The frequency of the cone's first local minimum of excursion on the grid: the tuning."""
    rows = [(float(r["f_hz"]), float(r["excursion_mm"])) for r in csv.DictReader(io.StringIO(csv_text))]
    return next(rows[i][0] for i in range(1, len(rows) - 1) if rows[i - 1][1] > rows[i][1] <= rows[i + 1][1])


GRID_STEP = 2 ** (1 / 24)  # the response's grid: 24 points an octave
SOUND_SPEED = 344.0  # m/s, as the response takes it (docs/response.md)


class LineAndFill(FolderCase):
    def test_the_drawn_line_resonates_as_the_2d_solution_of_its_section(self):
        # A 2-D solution of the air in the README example's drawn section (rigid boards,
        # pressure released at the mouth's face) resonates at these frequencies; the
        # acoustic length reported is c / (4 f1) of the line as drawn, within 1 %. The
        # object is there with or without the driver, and the same.
        two_d = {"T1": 32.0, "T2": 30.3, "T3": 28.6, "T4": 26.9}
        for layout, f1 in two_d.items():
            with self.subTest(layout=layout):
                a = acoustics_of(*LINE, "--layout", layout)
                self.assertEqual(set(a), {"line_length_mm", "acoustic_length_mm", "tuning_hz", "target_hz"})
                self.assertEqual((a["line_length_mm"], a["target_hz"]), (2365, 35))
                self.assertAlmostEqual(SOUND_SPEED / (4 * a["acoustic_length_mm"] / 1000) / f1, 1, delta=0.01)
                # The mouth's end correction lowers the tuning below that resonance.
                self.assertTrue(0.85 * f1 < a["tuning_hz"] < f1, a)
                self.assertEqual(acoustics_of(*LINE, *DRIVER, "--layout", layout), a)
        # The straight line is the port's length, tuned where the window aimed it.
        a = acoustics_of(*LINE, "--line", "straight")
        self.assertEqual(a["acoustic_length_mm"], 2365)
        self.assertAlmostEqual(a["tuning_hz"], 35, delta=0.2)

    def test_the_response_follows_the_line_modelled(self):
        # The cones stand nearly still at the line's tuning: the response's excursion
        # minimum lies within a grid step of the tuning reported, for the drawn line and
        # the straight one; a fill's damping lets the moving mass pull it up to 2.5 %
        # higher (docs/response.md).
        for extra, slack in (([], 0), (["--line", "straight"], 0), (["--layout", "T4"], 0),
                             (["--fill-density", "8", "--fill-length", "1200"], 0.025)):
            with self.subTest(extra=extra):
                rc, out, err = run(*LINE, *DRIVER, *extra, "--response", "-")
                self.assertEqual(rc, 0, err)
                tuning = acoustics_of(*LINE, *extra)["tuning_hz"]
                self.assertLess(abs(excursion_minimum_hz(out) / tuning - 1), GRID_STEP - 1 + slack, (extra, tuning))

    def test_the_fill_slows_the_line_by_its_material_and_density(self):
        empty = acoustics_of(*LINE)["tuning_hz"]
        half = acoustics_of(*LINE, "--fill-density", "8", "--fill-length", "1200")["tuning_hz"]
        whole = acoustics_of(*LINE, "--fill-density", "8")["tuning_hz"]
        self.assertTrue(whole < half < empty, (whole, half, empty))
        # Wool of thinner fibres resists the flow more than of thicker ones; a given
        # resistivity is used as it is, and is required with that material.
        thin = acoustics_of(*LINE, "--fill", "wool", "--fill-density", "2", "--fibre-diameter", "4")
        thick = acoustics_of(*LINE, "--fill", "wool", "--fill-density", "2", "--fibre-diameter", "12")
        self.assertTrue(thin["tuning_hz"] < thick["tuning_hz"] < empty, (thin, thick))
        # Polyester at 8 kg/m³ has σ = 25.989 * 8^1.404, about 481 Pa·s/m².
        given = acoustics_of(*LINE, "--fill", "resistivity", "--fill-density", "8", "--flow-resistivity", "481")
        self.assertAlmostEqual(given["tuning_hz"], whole, delta=0.05)
        rc, out, err = run(*LINE, "--fill", "resistivity", "--fill-density", "8")
        self.assertEqual(rc, 2)
        self.assertIn("не задан параметр --flow-resistivity", err)
        # Density 0 is no fill, whatever the material.
        self.assertEqual(acoustics_of(*LINE, "--fill", "resistivity", "--fill-density", "0")["tuning_hz"], empty)

    def test_match_tuning_writes_everything_for_the_matched_box(self):
        for layout in ("T1", "T4"):
            with self.subTest(layout=layout):
                rc, out, err = run(*LINE, *DRIVER, "--layout", layout, "--match-tuning", "--format", "json",
                                   "--response", self.path("r.csv"))
                self.assertEqual(rc, 0, err)
                doc = json.loads(out)
                a = doc["acoustics"]
                self.assertLess(abs(a["tuning_hz"] / 35 - 1), 0.005, a)
                quarter = doc["port"]["quarter_wavelength"]
                self.assertIn(PREFIX + "примечание: --match-tuning: четверть длины волны %d мм" % quarter, err)
                self.assertEqual(doc["inputs"]["quarter-wave"], quarter)
                # The box, its cut list and the response are of that length: the line is
                # shorter than the unmatched one, the response tuned at the target.
                plain = json.loads(run(*LINE, "--layout", layout, "--format", "json")[1])
                self.assertLess(doc["port"]["length"], plain["port"]["length"])
                self.assertEqual(a["line_length_mm"], doc["port"]["length"])
                self.assertNotEqual(doc["cut_list"], plain["cut_list"])
                with open(self.path("r.csv"), encoding="utf-8") as f:
                    self.assertLess(abs(excursion_minimum_hz(f.read()) / 35 - 1), GRID_STEP - 1)
        # The table prints the length found as the quarter wave used.
        rc, out, err = run(*LINE, "--match-tuning")
        self.assertEqual(rc, 0, err)
        self.assertIn("четверть волны 2124 мм", out)
        # A fill that damps the line's resonance away leaves nothing to match: the box of
        # the entries is written, and the status says the tuning was not reached.
        rc, out, err = run(*LINE, "--fill-density", "200", "--match-tuning", "--format", "json")
        self.assertEqual(rc, 1, err)
        self.assertIsNone(json.loads(out)["acoustics"]["tuning_hz"])
        self.assertIn(PREFIX + "примечание: --match-tuning: у линии нет настройки (заполнение гасит её резонанс)", err)
        # Without a fill the line's own loss is named, never the fill.
        rc, out, err = run(*LINE, "--loss", "2", "--match-tuning", "--format", "json")
        self.assertEqual(rc, 1, err)
        self.assertIn(PREFIX + "примечание: --match-tuning: у линии нет настройки (потери линии, --loss, гасят её "
                      "резонанс)", err)
        self.assertNotIn("заполнение", err)

    def test_the_amplifier_limits_the_largest_level(self):
        def spl_max(*extra):
            rc, out, err = run(*LINE, *DRIVER, *extra, "--response", "-")
            self.assertEqual(rc, 0, err)
            return [float(r["spl_max_db"]) for r in csv.DictReader(io.StringIO(out))]
        small, large = spl_max("--amp", "10"), spl_max("--amp", "1000")
        # Twenty dB more power, twenty dB more level where the amplifier is the limit.
        self.assertAlmostEqual(large[0] - small[0], 20, delta=0.01)
        # With a driver's excursion limit too, the lower limit holds.
        both = spl_max("--amp", "1000", "--xmax", "5")
        self.assertTrue(all(b <= l + 1e-9 for b, l in zip(both, large)))

    def test_bad_line_and_fill_options_are_usage_errors(self):
        cases = [
            (["--line", "curved"], "--line: значение «curved» не принято; допустимо: drawn или straight"),
            (["--fill", "cotton"], "--fill: значение «cotton» не принято; допустимо: polyester, wool или resistivity"),
            (["--fill-density", "201"], "--fill-density: значение «201» не принято; допустимо: число от 0 до 200"),
            (["--amp", "0"], "--amp: значение «0» не принято"),
            (["--fibre-diameter", "0.5"], "--fibre-diameter: значение «0.5» не принято; допустимо: число от 1 до 100"),
            (["--match-tuning=yes"], "лишний аргумент «--match-tuning=yes»"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                rc, out, err = run(*LINE, *args)
                self.assertEqual(rc, 2, err)
                self.assertIn(PREFIX + message, err)


SVG_NS = "{http://www.w3.org/2000/svg}"


class CutOuts(FolderCase):
    def test_the_drivers_board_carries_its_cut_outs_everywhere(self):
        for drivers in ("1", "2"):
            with self.subTest(drivers=drivers):
                args = [*LINE, "--drivers", drivers]
                rc, out, err = run(*args, "--format", "json", "--svg", self.path("box.svg"),
                                   "--sheets-svg", self.path("s"))
                self.assertEqual(rc, 0, err)
                doc = json.loads(out)
                cuts = doc["cut_outs"]
                self.assertEqual((cuts["board"], cuts["diameter"], cuts["count"], cuts["fits"]),
                                 ("№ 1", 290, int(drivers), True))
                # Centred on the channel's height, inside the board, no two baskets overlapping.
                board = next(g for g in doc["cut_list"] if "№ 1" in g["names"])
                us = sorted(c["u"] for c in cuts["centres"])
                for c in cuts["centres"]:
                    self.assertEqual(c["v"], doc["port"]["height"] / 2)
                    self.assertTrue(320 / 2 <= c["u"] <= board["first"] - 320 / 2, c)
                self.assertTrue(all(b - a >= 320 for a, b in zip(us, us[1:])), us)
                # The section draws the drivers; the sheets draw one circle per cut-out,
                # of the mounting diameter, on the board that has them.
                section = ET.parse(self.path("box.svg")).getroot()
                self.assertEqual(len(section.findall(".//%srect[@class='driver-body']" % SVG_NS)), int(drivers))
                circles = []
                for n in range(1, doc["sheets"]["used"] + 1):
                    circles += ET.parse(self.path("s-%d.svg" % n)).getroot().findall(
                        ".//%scircle[@class='cut-out']" % SVG_NS)
                self.assertEqual(len(circles), int(drivers))
                self.assertEqual({(c.get("data-panel"), float(c.get("r"))) for c in circles}, {("№ 1", 145.0)})
                # The table's line and the CSV's row.
                rc, out, err = run(*args)
                self.assertIn("№ 1 — вырез ⌀290 × %s\n" % drivers, out)
                rc, out, err = run(*args, "--format", "csv")
                self.assertIn("cutout,№ 1,290,,,%s\n" % drivers, out)

    def test_drivers_that_do_not_fit_their_board_are_said_in_every_format(self):
        # A short line at 150 Hz leaves two baskets of 320 mm 636 mm of board.
        args = ["--basket", "320", "--mount-dia", "290", "--mount-depth", "150", "--freq", "150", "--drivers", "2"]
        said = "Динамики (2 шт., корзина ⌀320 мм) не помещаются на детали «№ 1»: нужно 640 x 320 мм, есть 636 x 340 мм"
        for fmt in ("table", "csv", "json"):
            with self.subTest(format=fmt):
                rc, out, err = run(*args, "--format", fmt)
                self.assertEqual(rc, 0, err)
                self.assertIn(PREFIX + "примечание: " + said + "\n", err)
                self.assertIn(said, out)
        self.assertIs(json.loads(run(*args, "--format", "json")[1])["cut_outs"]["fits"], False)


class SawCuts(FolderCase):
    def test_the_cuts_in_order_free_every_part_on_its_own(self):
        # Replaying the saw's cuts on each sheet, each cut divides the one piece it runs
        # right across (the kerf from the cut on), and in the end every placed part lies
        # alone in a piece of its own.
        for layout, extra in (("T1", []), ("T4", ["--kerf", "0"]), ("T2", ["--sheet", "1525x1525"])):
            with self.subTest(layout=layout):
                cuts_path = os.path.join(self.dir.name, "cuts.csv")
                rc, out, err = run(*EXAMPLE, "--layout", layout, *extra, "--format", "json",
                                   "--cuts-csv", cuts_path)
                self.assertEqual(rc, 0, err)
                doc = json.loads(out)["sheets"]
                with open(cuts_path, encoding="utf-8", newline="") as f:
                    text = f.read()
                self.assertTrue(text.startswith("sheet,step,axis,at_mm,from_mm,to_mm\n"), text)
                rows = [{k: (v if k == "axis" else int(v)) for k, v in r.items()}
                        for r in csv.DictReader(io.StringIO(text))]
                for sheet in range(1, doc["used"] + 1):
                    pieces = [(0, 0, doc["width"], doc["height"])]
                    mine = [r for r in rows if r["sheet"] == sheet]
                    self.assertEqual([r["step"] for r in mine], list(range(1, len(mine) + 1)))
                    for r in mine:
                        x = r["axis"] == "x"
                        def across(p):
                            lo, size, start, width = (p[0], p[2], p[1], p[3]) if x else (p[1], p[3], p[0], p[2])
                            return lo < r["at_mm"] < lo + size and (r["from_mm"], r["to_mm"]) == (start, start + width)
                        hit = [p for p in pieces if across(p)]
                        self.assertEqual(len(hit), 1, (r, pieces))
                        px, py, pw, ph = hit[0]
                        # The size is measured from the piece's left or top edge: the
                        # sheet's own, or the one an earlier cut of this direction left.
                        edge = px if x else py
                        if edge == 0:
                            said = "от левого края листа" if x else "от верхнего края листа"
                        else:
                            made = [e for e in mine if e["step"] < r["step"] and e["axis"] == r["axis"]
                                    and e["at_mm"] + doc["kerf"] == edge
                                    and e["from_mm"] <= (py if x else px)
                                    and (py + ph if x else px + pw) <= e["to_mm"]]
                            self.assertEqual(len(made), 1, (r, made))
                            said = "от реза %d" % made[0]["step"]
                        text = doc["cuts"][sheet - 1]["steps"][r["step"] - 1]["text"]
                        self.assertTrue(text.endswith(", %d мм %s" % (r["at_mm"] - edge, said)), text)
                        pieces.remove(hit[0])
                        # The kerf starts at the cut: the piece beyond it starts a kerf on.
                        on = r["at_mm"] + doc["kerf"]
                        if x:
                            pieces += [(px, py, r["at_mm"] - px, ph), (on, py, px + pw - on, ph)]
                        else:
                            pieces += [(px, py, pw, r["at_mm"] - py), (px, on, pw, py + ph - on)]
                    placed = [p for p in doc["placements"] if p["sheet"] == sheet]
                    homes = []
                    for p in placed:
                        home = [i for i, q in enumerate(pieces) if q[0] <= p["x"] and p["x"] + p["width"] <= q[0] + q[2]
                                and q[1] <= p["y"] and p["y"] + p["height"] <= q[1] + q[3]]
                        self.assertEqual(len(home), 1, (p, pieces))
                        homes += home
                    self.assertEqual(len(set(homes)), len(placed))
                    # The JSON's cuts and totals are the CSV's.
                    listed = doc["cuts"][sheet - 1]
                    self.assertEqual([(c["step"], c["axis"], c["at"], c["from"], c["to"]) for c in listed["steps"]],
                                     [(r["step"], r["axis"], r["at_mm"], r["from_mm"], r["to_mm"]) for r in mine])
                    self.assertEqual((listed["count"], listed["length"]),
                                     (len(mine), sum(r["to_mm"] - r["from_mm"] for r in mine)))
                self.assertEqual(doc["cut_totals"], {"count": len(rows),
                                                     "length": sum(r["to_mm"] - r["from_mm"] for r in rows)})

    def test_the_table_lists_the_cuts_under_each_sheet_and_the_csv_follows_the_locale(self):
        rc, out, err = run(*EXAMPLE, "--format", "json")
        doc = json.loads(out)["sheets"]
        rc, table, err = run(*EXAMPLE)
        self.assertEqual(rc, 0, err)
        for c in doc["cuts"][0]["steps"]:
            self.assertIn("  %s\n" % c["text"], table)
        self.assertIn("  Лист 1: резов %d, общая длина %d мм\n" % (doc["cuts"][0]["count"], doc["cuts"][0]["length"]),
                      table)
        self.assertIn("Всего резов: %d, общая длина %d мм\n" % (doc["cut_totals"]["count"],
                                                                 doc["cut_totals"]["length"]), table)
        # On standard output in place of the report; for a Russian spreadsheet.
        rc, out, err = run(*EXAMPLE, "--cuts-csv", "-", "--csv-locale", "ru")
        self.assertEqual(rc, 0, err)
        self.assertTrue(out.startswith("\ufeffsheet;step;axis;at_mm;from_mm;to_mm\n"), out[:60])
        rc, out, err = run(*EXAMPLE, "--cuts-csv", "-", "--svg", "-")
        self.assertEqual(rc, 2)
        self.assertIn("--svg и --cuts-csv", err)
        same = os.path.join(self.dir.name, "x")
        rc, out, err = run(*EXAMPLE, "--cuts-csv", same, "--placements-csv", same)
        self.assertEqual(rc, 2)
        self.assertIn("--placements-csv и --cuts-csv указывают на один и тот же файл", err)


class Grain(unittest.TestCase):
    # The example at 35 Hz on a sheet standing upright: the long parts (1416 mm) fit only
    # turned across its 1220 mm width.
    ARGS = LINE + ["--sheet", "1220x2440", "--format", "json"]

    def sizes(self, doc):
        return {n: (g["first"], g["second"]) for g in doc["cut_list"] for n in g["names"]}

    def test_parts_keep_their_first_size_along_the_sheets_width_unless_turnable(self):
        rc, out, err = run(*self.ARGS)
        self.assertEqual(rc, 0, err)
        free = json.loads(out)
        self.assertFalse(free["sheets"]["refused"])

        rc, out, err = run(*self.ARGS, "--grain")
        self.assertEqual(rc, 1, err)
        doc = json.loads(out)
        sizes = self.sizes(doc)
        long = sorted(n for n, (first, _) in sizes.items() if first > 1220)
        self.assertEqual(sorted(p["panel"] for p in doc["sheets"]["refused"]), long)
        self.assertEqual({p["reason"] for p in doc["sheets"]["refused"]}, {"against_grain"})
        for name in long:
            self.assertIn(PREFIX + "Деталь «%s» %d x %d мм не помещается на лист 1220 x 2440 мм вдоль волокон"
                          % ((name,) + sizes[name]), err)
        for p in doc["sheets"]["placements"]:
            self.assertEqual((p["width"], p["height"]), sizes[p["panel"]], p)
        self.assertIs(doc["sheets"]["grain"], True)

        # Named turnable, the long parts turn and fit; the others still keep the grain.
        rc, out, err = run(*self.ARGS, "--grain", "--turnable", ", ".join(long))
        self.assertEqual(rc, 0, err)
        doc = json.loads(out)
        self.assertFalse(doc["sheets"]["refused"])
        self.assertEqual(doc["sheets"]["turnable"], long)
        for p in doc["sheets"]["placements"]:
            if p["panel"] in long:
                self.assertEqual((p["height"], p["width"]), sizes[p["panel"]], p)
            else:
                self.assertEqual((p["width"], p["height"]), sizes[p["panel"]], p)
        rc, out, err = run(*LINE, "--sheet", "1220x2440", "--grain", "--turnable", long[0])
        self.assertIn("  волокна (--grain): вдоль первой стороны листа, кроме поворачиваемых (--turnable): %s\n"
                      % long[0], out)

    def test_grain_option_errors(self):
        cases = [
            (["--grain", "--turnable", "№ 9, Дно"],
             "--turnable: в списке деталей нет «№ 9»; детали: Крышка, Дно, № 1, № 2, № 3, № 4, № 5"),
            (["--turnable", "№ 3"], "--turnable задан без --grain"),
            (["--grain", "--turnable", " , "], "--turnable: значение « , » не принято"),
            (["--grain=1"], "лишний аргумент «--grain=1»"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                rc, out, err = run(*LINE, *args)
                self.assertEqual(rc, 2, err)
                self.assertIn(PREFIX + message, err)
                self.assertEqual(out, "")


def run_env(env, *args):
    p = subprocess.run([TOOL, *args], capture_output=True, text=True, timeout=60, env=dict(os.environ, **env))
    return p.returncode, p.stdout, p.stderr


class Drivers(FolderCase):
    """--driver and --driver-file fill the driver options and the cone area as if typed."""

    def setUp(self):
        super().setUp()
        # The user's own drivers in a folder of the test's own.
        self.env = {"XDG_DATA_HOME": self.dir.name}
        listed = os.path.join(os.path.dirname(TOOL), "..", "share", "torvanel", "drivers.json")
        with open(listed, encoding="utf-8") as f:
            self.listed = json.load(f)["drivers"]

    def typed(self, d, **override):
        """The driver's figures as a user would type them, in the options' units."""
        figures = {"fs": d["fs"], "qms": d["qms"], "qes": d["qes"], "vas": d["vas"] * 1e3, "re": d["re"],
                   "le": d["le"] * 1e3, "cone": round(d["sd"] * 1e4)}
        if d.get("xmax") is not None:
            figures["xmax"] = d["xmax"] * 1e3
        if d.get("pe") is not None:
            figures["pe"] = d["pe"]
        figures.update(override)
        args = []
        for k, v in figures.items():
            args += ["--" + k, "%.15g" % v]
        return args

    def response(self, *args):
        rc, out, err = run_env(self.env, *LINE, *args, "--response", "-")
        self.assertEqual(rc, 0, err)
        return out

    def test_a_listed_driver_is_its_figures_typed(self):
        d = next(x for x in self.listed if x["model"] == "10MWNd")
        self.assertEqual(self.response("--driver", "bEYMA   10mwnd"), self.response(*self.typed(d)))
        # Options given beside it win, the cone area too.
        self.assertEqual(self.response("--driver", "Beyma 10MWNd", "--fs", "30", "--cone", "300"),
                         self.response(*self.typed(d, fs=30, cone=300)))
        # The report shows the cone area taken.
        rc, out, err = run_env(self.env, *LINE, "--driver", "Beyma 10MWNd", "--format", "json")
        self.assertEqual(json.loads(out)["inputs"]["cone"], round(d["sd"] * 1e4))

    def test_names_match_whatever_their_blanks_and_punctuation(self):
        self.assertEqual(self.response("--driver", "Dayton Audio RSS315HF-4"),
                         self.response("--driver", "DaytonAudio RSS315HF-4"))
        self.assertEqual(self.response("--driver", "dayton-audio rss 315 hf 4"),
                         self.response("--driver", "DaytonAudio RSS315HF-4"))
        # A name far longer than any driver's is answered at once.
        start = time.monotonic()
        rc, out, err = run_env(self.env, *LINE, "--driver", "Dayton Audio RSS315HF-4" + "x" * 131000)
        self.assertLess(time.monotonic() - start, 3)
        self.assertEqual((rc, out), (2, ""))
        self.assertIn("не найден; ближайшие: DaytonAudio RSS315HF-4", err)
        self.assertLess(len(err), 2000)

    def test_a_driver_file_is_the_same_as_the_listed_driver(self):
        d = next(x for x in self.listed if x["model"] == "10MWNd")
        with open(self.path("d.json"), "w", encoding="utf-8") as f:
            json.dump(d, f)
        self.assertEqual(self.response("--driver-file", self.path("d.json")),
                         self.response("--driver", "Beyma 10MWNd"))

    def test_the_cone_area_is_entered_in_whole_cm2_as_the_list_enters_it(self):
        # 0.00145 m² is 14.5 cm² though its double lies just below; a half goes up. An Sd
        # below 1 cm² is entered as 1, the least the field takes.
        d = next(x for x in self.listed if x["model"] == "10MWNd")
        for sd, cone in [(0.00145, 15), (0.00003, 1)]:
            with self.subTest(sd=sd):
                with open(self.path("d.json"), "w", encoding="utf-8") as f:
                    json.dump(dict(d, sd=sd), f)
                rc, out, err = run_env(self.env, *LINE, "--driver-file", self.path("d.json"), "--format", "json")
                self.assertEqual(rc, 0, err)
                self.assertEqual(json.loads(out)["inputs"]["cone"], cone)

    def test_drivers_that_cannot_be_taken_are_usage_errors(self):
        d = dict(next(x for x in self.listed if x["model"] == "10MWNd"))
        broken = dict(d)
        del broken["qes"]
        broken["fs"] = "forty"
        with open(self.path("broken.json"), "w", encoding="utf-8") as f:
            json.dump(broken, f)
        # A resonance the driver file takes but the response's model does not.
        with open(self.path("fast.json"), "w", encoding="utf-8") as f:
            json.dump(dict(d, fs=1500), f)
        # A list of two different drivers of one name.
        data = self.path("data")
        os.mkdir(data)
        with open(os.path.join(data, "drivers.json"), "w", encoding="utf-8") as f:
            json.dump({"format": "torvanel-drivers", "version": 1, "drivers": [d, dict(d, fs=d["fs"] + 5)]}, f)
        cases = [
            ({}, ["--driver", "Beyma 10MW"], ["--driver: динамик «Beyma 10MW» не найден; ближайшие: Beyma 10MWNd"]),
            ({"TORVANEL_DATA_DIR": data}, ["--driver", "beyma 10mwnd"],
             ["--driver: имя «beyma 10mwnd» носят несколько динамиков: Beyma 10MWNd, Beyma 10MWNd"]),
            ({}, ["--driver", "Beyma 10MWNd", "--driver-file", self.path("broken.json")],
             ["--driver и --driver-file заданы оба"]),
            ({}, ["--driver-file", self.path("broken.json")],
             ["--driver-file: файл динамика «%s» не прочитан:" % self.path("broken.json"), "«qes»", "«fs»"]),
            ({}, ["--driver-file", self.path("none.json")], ["--driver-file: файл динамика"]),
            ({}, ["--driver-file", self.path("fast.json")],
             ["динамик «Beyma 10MWNd»: --fs: значение «1500» не принято; допустимо: число от 1 до 1000"]),
        ]
        for env, args, parts in cases:
            with self.subTest(args=args, env=env):
                rc, out, err = run_env(dict(self.env, **env), *LINE, *args)
                self.assertEqual(rc, 2, err)
                self.assertEqual(out, "")
                self.assertTrue(err.startswith(PREFIX), err)
                for part in parts:
                    self.assertIn(part, err)
        # The list is read only when --driver asks for it.
        empty = self.path("empty")
        os.mkdir(empty)
        rc, out, err = run_env(dict(self.env, TORVANEL_DATA_DIR=empty), *LINE, *DRIVER, "--response", "-")
        self.assertEqual(rc, 0, err)


class Projects(FolderCase):
    DESIGN = [*LINE, "--freq", "33", "--layout", "t3", *DRIVER, "--fill-density", "5", "--line", "straight",
              "--amp", "200", "--grain", "--turnable", "№ 2", "--sheet", "2500x1250", "--kerf", "4"]

    def saved(self):
        target = self.path("p.torvanel")
        rc, out, err = run(*self.DESIGN, "--save-project", target)
        self.assertEqual(rc, 0, err)
        return target, out

    def test_a_saved_project_gives_the_same_report(self):
        target, table = self.saved()
        rc, out, err = run("--project", target)
        self.assertEqual((rc, out), (0, table), err)
        for fmt in ("json", "csv"):
            with self.subTest(format=fmt):
                self.assertEqual(run("--project", target, "--format", fmt, "--response", "-")[1],
                                 run(*self.DESIGN, "--format", fmt, "--response", "-")[1])
        with open(target, encoding="utf-8") as f:
            doc = json.load(f)
        self.assertEqual((doc["format"], doc["layout"], doc["entries"]["freq"]), ("torvanel-project", "T3", "33"))
        self.assertEqual(doc["grain"], {"enabled": True, "turnable_parts": ["№ 2"]})
        self.assertEqual(doc["response"]["line"], "straight")
        # On standard output in place of the report, the same bytes.
        rc, out, err = run(*self.DESIGN, "--save-project", "-")
        with open(target, encoding="utf-8") as f:
            self.assertEqual(out, f.read())

    def test_options_beside_a_project_win(self):
        target, _ = self.saved()
        for extra in (["--freq", "40"], ["--layout", "T1"], ["--sheet", "2440x1220", "--kerf", "3"],
                      ["--fs", "35"], ["--line", "drawn"]):
            with self.subTest(extra=extra):
                self.assertEqual(run("--project", target, *extra, "--format", "json", "--response", "-")[1],
                                 run(*self.DESIGN, *extra, "--format", "json", "--response", "-")[1])

    def project(self, name, **changes):
        """A project of the window's opening entries, with changes to its keys and entries."""
        rc, out, err = run("--basket", "1", "--mount-dia", "1", "--mount-depth", "1", "--save-project", "-")
        doc = json.loads(out)
        doc["entries"].update(changes.pop("entries", {}))
        doc.update(changes)
        with open(self.path(name), "w", encoding="utf-8") as f:
            json.dump(doc, f)
        return self.path(name)

    def test_entries_typed_with_a_decimal_comma_and_unknown_keys(self):
        self.project("hand.torvanel", layout="T2", decimal_separator=",", colour="red",
                     entries={"basket": "300", "mount-dia": "250", "mount-depth": "100", "freq": "42,5"})
        rc, out, err = run("--project", self.path("hand.torvanel"), "--format", "json")
        self.assertEqual(rc, 0, err)
        self.assertIn(PREFIX + "примечание: Пропущены неизвестные ключи: «colour»", err)
        self.assertEqual(out, run("--basket", "300", "--mount-dia", "250", "--mount-depth", "100", "--freq", "42.5",
                                  "--layout", "T2", "--format", "json")[1])

    def test_what_the_window_saves_is_read(self):
        box = {"basket": "300", "mount-dia": "250", "mount-depth": "100"}
        # Parts ticked to turn while the grain rule is off: no rule, and kept when saved again.
        self.project("turn.torvanel", entries=box, grain={"enabled": False, "turnable_parts": ["№ 2", "№ 9"]})
        rc, out, err = run("--project", self.path("turn.torvanel"), "--format", "json",
                           "--save-project", self.path("again.torvanel"))
        self.assertEqual(rc, 0, err)
        self.assertEqual(out, run("--basket", "300", "--mount-dia", "250", "--mount-depth", "100",
                                  "--format", "json")[1])
        with open(self.path("again.torvanel"), encoding="utf-8") as f:
            self.assertEqual(json.load(f)["grain"], {"enabled": False, "turnable_parts": ["№ 2", "№ 9"]})
        # A driver's cone area of 346.4 cm² in the field: the field reads it as the window
        # does when it opens the project (its whole-number field takes its default), and
        # a note says so.
        for separator, cone in ((",", "346,4"), (".", "346.4")):
            with self.subTest(cone=cone):
                self.project("cone.torvanel", decimal_separator=separator, entries=dict(box, cone=cone))
                rc, out, err = run("--project", self.path("cone.torvanel"), "--format", "json")
                self.assertEqual(rc, 0, err)
                self.assertEqual(json.loads(out)["inputs"]["cone"], 490)
                self.assertIn(PREFIX + "примечание: --cone (площадь диффузора одного динамика, см²): "
                              "задано 346.4, в расчёте 490\n", err)
        # The command line itself still takes only what the field takes as given.
        rc, out, err = run(*LINE, "--cone", "346.4")
        self.assertEqual(rc, 2)

    def test_only_regular_files_without_nul_bytes_are_read(self):
        pipe = self.path("pipe.torvanel")
        os.mkfifo(pipe)
        for option in ("--project", "--driver-file"):
            with self.subTest(option=option):
                start = time.monotonic()
                rc, out, err = run(*LINE, option, pipe)
                self.assertLess(time.monotonic() - start, 20)
                self.assertEqual((rc, out), (2, ""))
                self.assertIn("«%s»: это не обычный файл (именованный канал или устройство), он не прочитан"
                              % pipe, err)
        target = self.project("nul.torvanel", entries={"basket": "300", "mount-dia": "250", "mount-depth": "100"})
        with open(target, "ab") as f:
            f.write(b"\0{\"junk\": ")
        rc, out, err = run("--project", target)
        self.assertEqual((rc, out), (2, ""))
        self.assertIn("в тексте нулевой байт", err)

    def test_a_project_that_does_not_read_is_a_usage_error_naming_every_problem(self):
        self.project("bad.torvanel", layout="T9", entries={"basket": 300},
                     sheet={"width_mm": "wide", "height_mm": 1220, "kerf_mm": 3})
        self.project("wall.torvanel", entries={"basket": "300", "mount-dia": "250", "mount-depth": "100", "wall": "5"})
        cases = [
            ("bad.torvanel", ["Проект «%s» не открыт:" % self.path("bad.torvanel"), "«layout»", "«entries.basket»",
                              "«sheet.width_mm»"]),
            ("none.torvanel", ["не открыт"]),
            ("wall.torvanel", ["проект «%s»: --wall: значение «5» не принято" % self.path("wall.torvanel")]),
        ]
        for name, parts in cases:
            with self.subTest(name=name):
                rc, out, err = run("--project", self.path(name), "--save-project", self.path("out.torvanel"))
                self.assertEqual(rc, 2, err)
                self.assertEqual(out, "")
                for part in parts:
                    self.assertIn(part, err)
                self.assertTrue(all(line.startswith(PREFIX) for line in err.splitlines()), err)
                self.assertFalse(os.path.exists(self.path("out.torvanel")))
        rc, out, err = run(*LINE, "--save-project", self.path("x"), "--svg", self.path("x"))
        self.assertEqual(rc, 2)
        self.assertIn("--svg и --save-project указывают на один и тот же файл", err)


if __name__ == "__main__":
    TOOL = sys.argv.pop(1)
    unittest.main()
