#!/usr/bin/env python3
"""Draws docs/response-drawn.png, the check of the line as drawn against the 2-D
reference: on the left the first mode of the worked example's box in T4 (the pressure
in the drawn section's air, 1 at the closed end, 0 on the mouth's face), on the right
the model's first three resonances against the reference's for every design the tests
check.

Usage: scripts/response-figure.py [BUILD]   (BUILD: a build with the tests, default build-test)
Needs python3-matplotlib (Debian); only this picture does."""

import csv
import subprocess
import sys
import tempfile
from pathlib import Path

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import matplotlib.ticker  # noqa: E402
from matplotlib.collections import PatchCollection  # noqa: E402
from matplotlib.patches import Rectangle  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent


def rows(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build-test")
    if not build.is_absolute():
        build = ROOT / build
    tool = build / "bin" / "acoustics_reference_figure"
    with tempfile.TemporaryDirectory(prefix="torvanel-figure-") as tmp:
        subprocess.run([str(tool), tmp], check=True)
        mode = rows(Path(tmp) / "mode.csv")
        boards = rows(Path(tmp) / "boards.csv")
        table = rows(Path(tmp) / "resonances.csv")

    fig, (left, right) = plt.subplots(1, 2, figsize=(12, 4.8), gridspec_kw={"width_ratios": [1.25, 1]})

    cells = [Rectangle((float(c["x_mm"]), float(c["y_mm"])), float(c["w_mm"]), float(c["h_mm"])) for c in mode]
    # The sign of an eigenvector is free: show the closed end at +1.
    values = [float(c["pressure"]) for c in mode]
    sign = 1 if max(values, key=abs) > 0 else -1
    patches = PatchCollection(cells, cmap="viridis", linewidth=0)
    patches.set_array([sign * v for v in values])
    patches.set_clim(0, 1)
    left.add_collection(patches)
    left.add_collection(PatchCollection(
        [Rectangle((float(b["x_mm"]), float(b["y_mm"])), float(b["w_mm"]), float(b["h_mm"])) for b in boards],
        facecolor="#555555", linewidth=0))
    left.set_xlim(min(c.get_x() for c in cells) - 20, max(c.get_x() + c.get_width() for c in cells) + 20)
    left.set_ylim(max(c.get_y() + c.get_height() for c in cells) + 20, min(c.get_y() for c in cells) - 20)
    left.set_aspect("equal")
    left.set_xlabel("mm")
    left.set_title("README example, T4: first mode of the 2-D reference (26.9 Hz)", fontsize=10)
    fig.colorbar(patches, ax=left, shrink=0.8, label="pressure (closed end 1, mouth 0)")

    markers = {"1": "o", "2": "s", "3": "^"}
    for n in ("1", "2", "3"):
        rs = [r for r in table if r["mode"] == n]
        right.scatter([float(r["reference_hz"]) for r in rs],
                      [100 * (float(r["model_hz"]) / float(r["reference_hz"]) - 1) for r in rs],
                      marker=markers[n], label=f"resonance {n}", s=22)
    right.axhspan(-1, 1, color="#e8f3e8", zorder=0, label="±1 %")
    right.axhline(0, color="black", linewidth=0.6)
    right.set_xscale("log")
    right.set_xticks([20, 50, 100, 200, 400])
    right.get_xaxis().set_major_formatter(matplotlib.ticker.ScalarFormatter())
    right.get_xaxis().set_minor_formatter(matplotlib.ticker.NullFormatter())
    right.set_ylim(-1.2, 1.2)
    right.set_xlabel("resonance of the 2-D reference, Hz")
    right.set_ylabel("model − reference, %")
    right.set_title(f"{len(table) // 3} boxes: T1–T4, channels 100–400 mm, ports 1–4 m", fontsize=10)
    right.legend(fontsize=8, loc="lower right")

    for n in ("1", "2", "3"):
        worst = max(abs(float(r["model_hz"]) / float(r["reference_hz"]) - 1) for r in table if r["mode"] == n)
        print(f"resonance {n}: largest difference {100 * worst:.3f} %")

    fig.tight_layout()
    out = ROOT / "docs" / "response-drawn.png"
    fig.savefig(out, dpi=100)
    print(out)


if __name__ == "__main__":
    main()
