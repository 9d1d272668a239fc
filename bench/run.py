#!/usr/bin/env python3
"""Runs the benchmarks of a Release build and prints one table of figures.


1. The calculation on the in-memory window (torvanel_bench_core): the edit cascades of
   the worked example, the box of each layout, and the number primitives, with the heap
   allocations per call; with valgrind installed, also the instructions of each cascade
   (callgrind), which the machine's load does not change.
2. The same cascades as Qt key and mouse events on the real main window, offscreen
   (torvanel_bench_ui); and the response tab's curves recomputed after a keystroke,
   through the page and through the model alone (torvanel_bench_response).
   The acoustic model without Qt (torvanel_bench_acoustics): all curves of the box as
   drawn with a fill after a keystroke, and the drawn line's work once per calculation;
   --acoustics-only runs just these, in a build without the windows.
3. Start-up under a private Xvfb on the xcb platform: time from starting the process to
   the first flush of its painted window, and the peak resident memory at that moment,
   for the program, for minimal_window (one window, one label) and, when installed, for
   the peer qspeakers, started in turn so that all three see the same machine load. The
   preload library paintprobe.so marks the first paint and ends the process there.

Every figure is the median of its repeated runs. Ratios come from the same run.
"""

import argparse
import json
import os
import platform
import re
import secrets
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

CASCADE_NS = 2000  # the calculation's cascades
KEYSTROKE_NS = 50000  # a keystroke through the Qt window
FRAME_NS = 16.7e6  # one frame at 60 Hz: the response tab's curves after a keystroke
SWEEP_NS = 5e6  # the model's curves of the drawn, filled line after a keystroke
PER_CALCULATION_NS = 200e6  # the drawn line's work once per calculation, off the interface thread
START_TIME_RATIO = 1.15
START_MEMORY_RATIO = 1.20
PEER = "qspeakers"
CASCADES = ["LeaveEdPHei", "KeystrokeEdPS", "EnterEdPWid", "LeaveEdPWid"]


def fail(message):
    print(f"run.py: {message}", file=sys.stderr)
    sys.exit(1)


# ---- Google Benchmark programs --------------------------------------------------------------


def run_benchmark(binary, repetitions, env=None):
    """Median per benchmark name: {'name': {'ns': ..., 'allocs': ..., ...}}."""
    command = [
        str(binary),
        "--benchmark_format=json",
        f"--benchmark_repetitions={repetitions}",
        "--benchmark_report_aggregates_only=true",
        "--benchmark_min_time=0.2",
    ]
    done = subprocess.run(command, env=env, capture_output=True, text=True, check=False)
    if done.returncode != 0:
        fail(f"{binary.name} failed:\n{done.stderr}")
    figures = {}
    for b in json.loads(done.stdout)["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        name = b["run_name"].removeprefix("BM_").removesuffix("/manual_time")
        scale = {"ns": 1, "us": 1e3, "ms": 1e6}[b["time_unit"]]
        row = {"ns": b["real_time"] * scale}
        for counter in ("allocs", "window_allocs"):
            if counter in b:
                row[counter] = b[counter]
        figures[name] = row
    return figures


def instructions_per_call(binary, name_filter, env=None):
    """Instructions per measured action of each benchmark that name_filter selects,
    counted by callgrind: figures that the machine's load does not change. {} without
    valgrind."""
    if not shutil.which("valgrind"):
        return {}
    with tempfile.TemporaryDirectory(prefix="torvanel-bench-cg-") as tmp:
        out = Path(tmp) / "callgrind.out"
        subprocess.run(["valgrind", "--tool=callgrind", "--toggle-collect=*measured<*", f"--callgrind-out-file={out}",
                        str(binary), f"--benchmark_filter={name_filter}", "--benchmark_min_time=0.01"],
                       env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        names = {}
        totals = {}  # benchmark -> [calls, instructions]
        pending = None  # the benchmark whose measured action the next cost line belongs to
        call_line = False
        for line in out.read_text().splitlines():
            if line.startswith(("fn=", "cfn=")):
                key, _, rest = line.partition("=")
                ident, _, text = rest.partition(" ")
                if text:
                    names[ident] = text
                if key == "cfn":
                    found = re.search(r"measured<.*?BM_(\w+)\(", names.get(ident, ""))
                    pending = found.group(1) if found else None
            elif line.startswith("calls=") and pending:
                totals.setdefault(pending, [0, 0])[0] += int(line.split("=")[1].split()[0])
                call_line = True
            elif call_line:
                totals[pending][1] += int(line.split()[1])
                call_line = False
                pending = None
        return {name: cost / calls for name, (calls, cost) in totals.items() if calls}


# ---- start-up -------------------------------------------------------------------------------


class Xvfb:
    """A private X server with its own authorisation cookie."""

    def __init__(self):
        self.dir = Path(tempfile.mkdtemp(prefix="torvanel-bench-x-"))
        self.auth = self.dir / "Xauthority"
        self.proc = None
        self.display = None

    def start(self):
        cookie = secrets.token_hex(16)
        base = 100 + os.getpid() % 400
        for n in range(base + 1, base + 51):
            if Path(f"/tmp/.X{n}-lock").exists() or Path(f"/tmp/.X11-unix/X{n}").exists():
                continue
            self.auth.write_text("")
            subprocess.run(["xauth", "-q", "-f", str(self.auth), "add", f":{n}", "MIT-MAGIC-COOKIE-1", cookie],
                           check=True)
            read_end, write_end = os.pipe()
            self.proc = subprocess.Popen(
                ["Xvfb", f":{n}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
                 "-auth", str(self.auth), "-displayfd", str(write_end)],
                pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write_end)
            with os.fdopen(read_end) as ready:
                line = ready.readline()  # written once the server accepts connections
            if line.strip():
                self.display = f":{n}"
                return
            self.proc.wait()
        fail("could not start Xvfb")

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait()
        shutil.rmtree(self.dir, ignore_errors=True)


def start_once(command, env, timeout=30.0):
    """Starts command; returns milliseconds to first paint, CPU milliseconds (user and
    system) spent until then, and peak RSS in MiB."""
    with tempfile.TemporaryDirectory(prefix="torvanel-bench-run-") as tmp:
        runtime = Path(tmp) / "runtime"
        runtime.mkdir(mode=0o700)  # a guard of its own for every run
        out = Path(tmp) / "painted"
        run_env = dict(env, XDG_RUNTIME_DIR=str(runtime), PAINTPROBE_OUT=str(out))
        t0 = time.monotonic_ns()
        proc = subprocess.Popen(command, env=run_env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + timeout
        while True:
            pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
            if pid:
                break
            if time.monotonic() > deadline:
                proc.send_signal(signal.SIGKILL)
                proc.wait()
                fail(f"{command[0]} showed no painted window within {timeout:.0f} s")
            time.sleep(0.002)
        proc.returncode = os.waitstatus_to_exitcode(status)
        if not out.exists():
            fail(f"{command[0]} ended (status {proc.returncode}) before its first paint")
        t1 = int(out.read_text())
        return (t1 - t0) / 1e6, (usage.ru_utime + usage.ru_stime) * 1e3, usage.ru_maxrss / 1024


def measure_start_up(build, runs, program=None):
    bin_dir = build / "bin"
    probe = bin_dir / "paintprobe.so"
    programs = {"ours": [str(program or bin_dir / "torvanel")], "minimal": [str(bin_dir / "minimal_window")]}
    peer = shutil.which(PEER)
    if peer:
        programs["peer"] = [peer]
    for name, command in programs.items():
        if not Path(command[0]).exists():
            fail(f"{command[0]} is missing; build it first (make bench does)")

    xvfb = Xvfb()
    home = Path(tempfile.mkdtemp(prefix="torvanel-bench-home-"))
    try:
        xvfb.start()
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": str(home),
            "DISPLAY": xvfb.display,
            "XAUTHORITY": str(xvfb.auth),
            "QT_QPA_PLATFORM": "xcb",
            "LANG": os.environ.get("LANG", "C.UTF-8"),
            "LD_PRELOAD": str(probe),
        }
        samples = {name: [] for name in programs}
        for _ in range(2):  # warm the page cache and the peer's first-run files
            for command in programs.values():
                start_once(command, env)
        for _ in range(runs):
            for name, command in programs.items():
                samples[name].append(start_once(command, env))
    finally:
        xvfb.stop()
        shutil.rmtree(home, ignore_errors=True)
    return {name: tuple(statistics.median(column) for column in zip(*s)) for name, s in samples.items()}


# ---- the table ------------------------------------------------------------------------------


def fmt_count(n):
    return "no valgrind" if n is None else f"{n:,.0f}"


def fmt_ns(ns):
    return f"{ns / 1000:.2f} µs" if ns >= 1000 else f"{ns:.0f} ns"


def acoustics_rows(acoustics, row):
    sweep = acoustics["DrawnFilledCurveSet"]["ns"]
    row("acoustics: drawn line with fill, all curves after a keystroke", fmt_ns(sweep),
        f"< {SWEEP_NS / 1e6:.0f} ms", sweep < SWEEP_NS)
    once = acoustics["DrawnLinePerCalculation"]["ns"]
    row("acoustics: drawn line once per calculation (path, resonance, tuning)", fmt_ns(once),
        f"< {PER_CALCULATION_NS / 1e6:.0f} ms", once < PER_CALCULATION_NS)
    row("acoustics: straight line, all curves", fmt_ns(acoustics["CurveSet"]["ns"]))


def core_and_window_rows(core, ui, row):
    for name, label in (("readReal", "readReal"), ("formatGeneral", "formatGeneral"), ("roundEven", "roundEven")):
        f = core[name]
        row(f"core: {label}, time per call", fmt_ns(f["ns"]))
        row(f"core: {label}, heap allocations per call", f"{f['allocs']:.2f}", "0", f["allocs"] < 0.005)
    for name, label in zip(CASCADES, ("leaving EdPHei", "one keystroke in EdPS", "entering EdPWid",
                                      "leaving EdPWid")):
        f = core[name]
        row(f"core: cascade, {label}", fmt_ns(f["ns"]), f"< {fmt_ns(CASCADE_NS)}", f["ns"] < CASCADE_NS)
        row(f"core: cascade, {label}, instructions", fmt_count(f["instructions"]))
        row(f"core: cascade, {label}, allocations in the calculation", f"{f['allocs']:.2f}")
    for page in range(4):
        f = core[f"BoxCalc/{page}"]
        row(f"core: BoxCalc, layout T{page + 1}", fmt_ns(f["ns"]))
        row(f"core: BoxCalc, layout T{page + 1}, instructions", fmt_count(f["instructions"]))
    for name, label in (("LeaveEdPHei", "Shift+Tab out of EdPHei"), ("KeystrokeEdPS", "one keystroke in EdPS"),
                        ("EnterEdPWid", "click into EdPWid"), ("LeaveEdPWid", "click out of EdPWid")):
        f = ui[name]
        row(f"Qt window: {label}", fmt_ns(f["ns"]), f"< {fmt_ns(KEYSTROKE_NS)}", f["ns"] < KEYSTROKE_NS)
        row(f"Qt window: {label}, instructions", fmt_count(f["instructions"]))
    f = ui["PlainKeystroke"]
    row("Qt window: a keystroke that runs no handler (Qt alone)", fmt_ns(f["ns"]))
    row("Qt window: a keystroke that runs no handler, instructions", fmt_count(f["instructions"]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build-bench")
    parser.add_argument("--runs", type=int, default=21, help="start-ups of each program (default 21)")
    parser.add_argument("--repetitions", type=int, default=9, help="repetitions of each benchmark (default 9)")
    parser.add_argument("--start-up-only", action="store_true", help="measure only the start-up")
    parser.add_argument("--program", help="start this build of the program instead (to try a change)")
    parser.add_argument("--acoustics-only", action="store_true",
                        help="measure only the acoustic model (a build without the windows will do)")
    args = parser.parse_args()
    build = Path(args.build)
    if not build.is_absolute():
        build = ROOT / build
    if not (build / "bin").is_dir():
        fail(f"{build}/bin is missing; build first (make bench does)")

    load_before = os.getloadavg()[0]
    rows = []  # (figure, median, target, holds)

    def row(figure, median, target="—", holds=None):
        rows.append((figure, median, target, "—" if holds is None else ("yes" if holds else "NO")))

    if args.acoustics_only:
        acoustics_rows(run_benchmark(build / "bin" / "torvanel_bench_acoustics", args.repetitions), row)
        print_table(rows, load_before, f"Medians of {args.repetitions} benchmark repetitions.")
        return

    if not args.start_up_only:
        acoustics = run_benchmark(build / "bin" / "torvanel_bench_acoustics", args.repetitions)
        core = run_benchmark(build / "bin" / "torvanel_bench_core", args.repetitions)
        core_binary = build / "bin" / "torvanel_bench_core"
        counted = instructions_per_call(core_binary, "^BM_(" + "|".join(CASCADES) + ")/")
        for name in CASCADES:
            core[name]["instructions"] = counted.get(name)
        for page in range(4):  # the layouts share one measured action: one count each
            counted = instructions_per_call(core_binary, f"^BM_BoxCalc/{page}/")
            core[f"BoxCalc/{page}"]["instructions"] = counted.get("BoxCalc")
        ui_env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        ui = run_benchmark(build / "bin" / "torvanel_bench_ui", args.repetitions, ui_env)
        counted = instructions_per_call(build / "bin" / "torvanel_bench_ui", ".", ui_env)
        for name, f in ui.items():
            f["instructions"] = counted.get(name)
        response = run_benchmark(build / "bin" / "torvanel_bench_response", args.repetitions, ui_env)
    start = measure_start_up(build, args.runs, args.program)

    if not args.start_up_only:
        core_and_window_rows(core, ui, row)
        page = response["PageKeystroke"]["ns"]
        row("response tab: all curves after a keystroke (page)", fmt_ns(page), f"< {FRAME_NS / 1e6:.1f} ms",
            page < FRAME_NS)
        row("response tab: the model's curves alone", fmt_ns(response["ModelCurves"]["ns"]))
        acoustics_rows(acoustics, row)

    ours_t, ours_c, ours_m = start["ours"]
    min_t, min_c, min_m = start["minimal"]
    row("start-up: program, time to first paint", f"{ours_t:.1f} ms")
    row("start-up: minimal Qt window, time to first paint", f"{min_t:.1f} ms")
    row("start-up: time ratio program / minimal", f"{ours_t / min_t:.3f}", f"≤ {START_TIME_RATIO}",
        ours_t / min_t <= START_TIME_RATIO)
    row("start-up: program, CPU time to first paint", f"{ours_c:.1f} ms")
    row("start-up: minimal Qt window, CPU time to first paint", f"{min_c:.1f} ms")
    row("start-up: CPU time ratio program / minimal", f"{ours_c / min_c:.3f}")
    row("start-up: program, peak resident memory", f"{ours_m:.1f} MiB")
    row("start-up: minimal Qt window, peak resident memory", f"{min_m:.1f} MiB")
    row("start-up: memory ratio program / minimal", f"{ours_m / min_m:.3f}", f"≤ {START_MEMORY_RATIO}",
        ours_m / min_m <= START_MEMORY_RATIO)
    if "peer" in start:
        peer_t, peer_c, peer_m = start["peer"]
        row(f"start-up: {PEER} (peer), time to first paint", f"{peer_t:.1f} ms")
        row(f"start-up: {PEER} (peer), CPU time to first paint", f"{peer_c:.1f} ms")
        row(f"start-up: {PEER} (peer), peak resident memory", f"{peer_m:.1f} MiB")
    else:
        row(f"start-up: {PEER} (peer)", "not installed")

    benchmarks = "" if args.start_up_only else f"{args.repetitions} benchmark repetitions and "
    print_table(rows, load_before, f"Medians of {benchmarks}{args.runs} start-ups of each program, started in turn "
                f"under Xvfb (xcb platform).")


def print_table(rows, load_before, medians):
    load_after = os.getloadavg()[0]
    header = ("Figure", "Median", "Target", "Holds")
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(4)]
    line = lambda r: "| " + " | ".join(c.ljust(w) for c, w in zip(r, widths)) + " |"
    print(line(header))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print(line(r))
    print()
    cpu = next((l.split(":", 1)[1].strip() for l in Path("/proc/cpuinfo").read_text().splitlines()
                if l.startswith("model name")), platform.processor())
    print(f"Machine: {cpu}, {os.cpu_count()} cores, {platform.system()} {platform.release()}; "
          f"load average {load_before:.1f} before, {load_after:.1f} after.")
    print(medians)


if __name__ == "__main__":
    main()
