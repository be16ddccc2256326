#!/usr/bin/env python3
"""Draws every level's map from its level file and track description.

    python3 tools/levels/map.py

Writes assets/art/maps/levelNN.svg (the level board's page shows it; the
build turns it into a PNG) and docs/levels_sheet.png, all levels on one sheet
(needs rsvg-convert). Plain Python 3.
"""

import json
import math
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layout  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LEVELS = os.path.join(ROOT, "assets", "levels")
TRACKS = os.path.join(ROOT, "tools", "levels", "tracks")
MAPS = os.path.join(ROOT, "assets", "art", "maps")
SHEET = os.path.join(ROOT, "docs", "levels_sheet.png")

WIDTH, HEIGHT = 400, 260
MARGIN = 14
GRAPHITE = "#3a3a3a"
SOFT = "#8a857a"
WATER = "#6f9fc8"
FIELD = "#c9b98a"
TREE = "#6d8f5a"
ROOF = "#a4604a"
PLATFORM = "#b8b2a4"


class View:
    """World (x, z) to picture pixels: +z is up, the area fills the frame."""

    def __init__(self, area, w, h):
        xs = [p[0] for p in area]
        zs = [p[1] for p in area]
        self.lo = (min(xs), min(zs))
        span = (max(xs) - min(xs), max(zs) - min(zs))
        self.s = min((w - 2 * MARGIN) / span[0], (h - 2 * MARGIN) / span[1])
        self.off = ((w - span[0] * self.s) / 2, (h - span[1] * self.s) / 2)
        self.h = h

    def __call__(self, p):
        x = self.off[0] + (p[0] - self.lo[0]) * self.s
        y = self.h - (self.off[1] + (p[1] - self.lo[1]) * self.s)
        return f"{x:.1f},{y:.1f}"


def wobble(rng, pts, amount=0.6):
    return [(x + rng.uniform(-amount, amount), z + rng.uniform(-amount, amount)) for x, z in pts]


def poly(view, pts, **attrs):
    a = " ".join(f'{k.replace("_", "-")}="{v}"' for k, v in attrs.items())
    return f'<polygon points="{" ".join(view(p) for p in pts)}" {a}/>'


def line(view, pts, **attrs):
    a = " ".join(f'{k.replace("_", "-")}="{v}"' for k, v in attrs.items())
    return f'<polyline points="{" ".join(view(p) for p in pts)}" fill="none" {a}/>'


def strip(points, width):
    """A band of the given width along a course, as one outline."""
    left, right = [], []
    for i, p in enumerate(points):
        a = points[max(i - 1, 0)]
        b = points[min(i + 1, len(points) - 1)]
        d = layout.unit(layout.sub(b, a))
        n = (-d[1] * width / 2, d[0] * width / 2)
        left.append((p[0] + n[0], p[1] + n[1]))
        right.append((p[0] - n[0], p[1] - n[1]))
    return left + right[::-1]


def box(centre, yaw, half_x, lo_z, hi_z):
    corners = [(-half_x, lo_z), (half_x, lo_z), (half_x, hi_z), (-half_x, hi_z)]
    return [(centre[0] + a, centre[1] + b) for a, b in (layout.rot(yaw, x, z) for x, z in corners)]


SIZES = {"tree": 14, "house": 16, "bush": 6}
RIVER_WIDTH = 24


def scenery(view, rng, items):
    out = []
    for s in items:
        kind = s["kind"]
        if kind == "field":
            out.append(poly(view, wobble(rng, s["points"]), fill=FIELD, fill_opacity="0.55", stroke=SOFT, stroke_width="0.8"))
        elif kind == "river":
            band = strip(s["points"], RIVER_WIDTH * s.get("scale", 1))
            out.append(poly(view, band, fill=WATER, fill_opacity="0.7", stroke=WATER, stroke_width="1"))
    for s in items:
        kind = s["kind"]
        if kind not in SIZES:
            continue
        size = SIZES[kind] * s.get("scale", 1)
        x, z = s.get("position", [0, 0])
        if kind == "house":
            out.append(poly(view, box((x, z), s.get("yaw", 0), size * 0.45, -size * 0.6, size * 0.6),
                            fill=ROOF, stroke=GRAPHITE, stroke_width="0.8"))
        else:
            r = size / 2 * view.s
            out.append(f'<circle cx="{view((x, z)).split(",")[0]}" cy="{view((x, z)).split(",")[1]}" r="{r:.1f}" '
                       f'fill="{TREE}" fill-opacity="0.75" stroke="{GRAPHITE}" stroke-width="0.6"/>')
    return out


def draw_level(number):
    name = f"level{number:02}"
    with open(os.path.join(LEVELS, name + ".json"), encoding="utf-8") as f:
        level = json.load(f)
    rng = random.Random(name)
    view = View(level["area"], WIDTH, HEIGHT)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}">']
    out.append(poly(view, wobble(rng, level["area"], 1.0), fill="#f3efe4", stroke=GRAPHITE, stroke_width="1.4",
                    stroke_dasharray="5 3"))
    out += scenery(view, rng, level.get("scenery", []))
    for p in level.get("platforms", []):
        size = p.get("platformSize", 50)
        out.append(poly(view, box(p["position"], p["yaw"] + 90, size * layout.PLATFORM_WIDTH_PER_LENGTH, -size, size),
                        fill=PLATFORM, stroke=GRAPHITE, stroke_width="0.8"))
    track_file = os.path.join(TRACKS, name + ".track")
    segments, buffers = [], []
    if os.path.exists(track_file):
        with open(track_file, encoding="utf-8") as f:
            description = f.read()
        segments = track_segments(level, description)
    ends = layout.fixed_ends(level)
    for p in level.get("platforms", []):
        pname = p.get("name") or "Platform"
        for k, label in enumerate(("1a", "1b", "2a", "2b")):
            e = ends.get(f"{pname}.{label}")
            other = ends.get(f"{pname}.{('1b', '1a', '2b', '2a')[k]}")
            if e and other:
                segments.append([e.pos, other.pos] if k % 2 == 0 else [])
            if e and p.get("buffers", [False] * 4)[k]:
                buffers.append(e.pos)
    for pts in segments:
        if len(pts) > 1:
            out.append(line(view, pts, stroke=GRAPHITE, stroke_width="2.4", stroke_linecap="round"))
    for b in buffers:
        x, y = view(b).split(",")
        out.append(f'<circle cx="{x}" cy="{y}" r="2.8" fill="{GRAPHITE}"/>')
    for shed in level["sheds"]:
        pos = (layout.snap(shed["position"][0]), layout.snap(shed["position"][1]))
        outline = box(pos, shed["yaw"], 14, 0, 22)  # drawn inside the area so it shows
        out.append(poly(view, outline, fill="#5b5750", stroke=GRAPHITE, stroke_width="1"))
    out.append("</svg>")
    os.makedirs(MAPS, exist_ok=True)
    svg = "\n".join(out) + "\n"
    with open(os.path.join(MAPS, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(svg)
    return svg


def track_segments(level, description):
    ends = layout.fixed_ends(level)
    points, joins, _ = layout.parse(description, ends, level.get("surfaceHeight", -12))
    out = []
    for a, b, where in joins:
        s = layout.Segment(a, b, where)
        out.append([s.at(i / 16) for i in range(17)])
    return out


def sheet(numbers, maps):
    cols = 4
    rows = math.ceil(len(numbers) / cols)
    cell_w, cell_h = WIDTH + 20, HEIGHT + 40
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{cols * cell_w}" height="{rows * cell_h}">',
           f'<rect width="100%" height="100%" fill="#fbf8f0"/>']
    for i, n in enumerate(numbers):
        x, y = (i % cols) * cell_w + 10, (i // cols) * cell_h + 30
        out.append(f'<text x="{x + 4}" y="{y - 8}" font-family="sans-serif" font-size="18" fill="{GRAPHITE}">Level {n}</text>')
        # Each map keeps to its own cell: scenery beyond the area is cut at the frame.
        out.append(f'<svg x="{x}" y="{y}" width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}" overflow="hidden">{maps[n]}</svg>')
    out.append("</svg>")
    path = os.path.join(ROOT, "build", "levels_sheet.svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    subprocess.run(["rsvg-convert", "-o", SHEET, path], check=True)


def main():
    numbers = sorted(int(f[5:7]) for f in os.listdir(LEVELS) if f.startswith("level") and f.endswith(".json"))
    maps = {}
    for n in numbers:
        svg = draw_level(n)
        maps[n] = svg[svg.index(">") + 1 : svg.rindex("</svg>")]
    sheet(numbers, maps)
    print(f"{len(numbers)} maps, sheet {os.path.relpath(SHEET, ROOT)}")


if __name__ == "__main__":
    main()
