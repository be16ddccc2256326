#!/usr/bin/env python3
"""Writes a level's built-in layout from a short track description.

    tools/levels/layout.py assets/levels/level05.json tools/levels/tracks/level05.track
    tools/levels/layout.py --write assets/levels/level05.json tools/levels/tracks/level05.track

The description names points and joins them; the sheds and platforms of the
level file give the fixed ends. Without --write the layout text is printed;
with it, the level file's "layout" is replaced. Faults that would break the
layout while it loads stop the tool; doubtful track is warned about. The
content check (tests/levels) has the last word.

Description, one statement a line, "#" starts a comment:

    point NAME X Z AXIS        a point at (X, Z); AXIS x or z is the way track runs through it
    join A B [B2 ...]          segments A-B, B-B2, ... (names of points or fixed ends)
    signal A B [T]             a signal on segment A-B, at fraction T (default 0.5) from A

Fixed ends: a shed by its name (its mouth); a platform's track ends as
NAME.1a NAME.1b (track 1, beside the platform's far side) and NAME.2a NAME.2b
(track 2), "a" at the platform's local -x end. In the level file's buffers
list these are the indices 0, 1, 2, 3.

At a point, the first join listed on one side becomes the branch a switch
there starts on.
"""

import argparse
import json
import math
import sys

GRID = 5.0
SHED_EXIT = 80.0  # the exit track behind a shed's mouth
SHED_WIDTH = 56.0
SHED_DEPTH = 84.0
TRACK_OVERHANG = 10.0
TRACK_BESIDE = 2.5
PLATFORM_WIDTH_PER_LENGTH = 0.25
MIN_LENGTH = 16.0
MIN_SPACING = 4.0  # points closer than this may swallow a join's end
SIGNAL_REACH = 20.0
SAMPLES = 24


class Fault(Exception):
    pass


def fmt(v):
    v = round(v * 10) / 10
    if v == int(v):
        return str(int(v))
    return f"{v:.1f}"


def rot(yaw, x, z):
    """A local (x, z) turned by yaw degrees about the vertical axis."""
    a = math.radians(yaw)
    return (x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a))


def snap(v):
    return round(v / GRID) * GRID


def axis_of(turn):
    """The track's direction through a point turned by this many degrees (0 is x, 90 is z)."""
    if turn % 90 == 0:
        return ((1.0, 0.0), (0.0, 1.0), (-1.0, 0.0), (0.0, -1.0))[int(turn % 360) // 90]
    a = math.radians(turn)
    return (math.cos(a), -math.sin(a))


class End:
    def __init__(self, name, pos, axis, fixed, buffer=False):
        self.name = name
        self.pos = pos
        self.axis = axis  # unit vector along the track
        self.fixed = fixed
        self.buffer = buffer
        self.sides = {1: [], -1: []}


def fixed_ends(level):
    ends = {}
    for shed in level["sheds"]:
        x, z = shed["position"]
        mouth = (snap(x), snap(z))
        fwd = rot(shed["yaw"], 0, 1)
        ends[shed["name"]] = End(shed["name"], mouth, fwd, True)
    for i, p in enumerate(level.get("platforms", [])):
        name = p.get("name") or f"Platform{i}"
        size = p.get("platformSize", 50)
        width = 2 * size * PLATFORM_WIDTH_PER_LENGTH
        half = size + TRACK_OVERHANG
        side = width / 2 + TRACK_BESIDE
        buffers = p.get("buffers", [False] * 4)
        px, pz = p["position"]
        for k, (label, lx, lz) in enumerate(
            [("1a", -half, side), ("1b", half, side), ("2a", -half, -side), ("2b", half, -side)]
        ):
            dx, dz = rot(p["yaw"], lx, lz)
            ends[f"{name}.{label}"] = End(
                f"{name}.{label}", (px + dx, pz + dz), rot(p["yaw"], 1, 0), True, buffers[k]
            )
    return ends


def shed_boxes(level):
    """Each shed's footprint as a polygon (it covers the exit track)."""
    boxes = []
    for shed in level["sheds"]:
        x, z = shed["position"]
        x, z = snap(x), snap(z)
        corners = [(-SHED_WIDTH / 2, 0), (SHED_WIDTH / 2, 0), (SHED_WIDTH / 2, -SHED_DEPTH), (-SHED_WIDTH / 2, -SHED_DEPTH)]
        boxes.append((shed["name"], [(x + a, z + b) for a, b in (rot(shed["yaw"], cx, cz) for cx, cz in corners)]))
    return boxes


def platform_boxes(level):
    boxes = []
    for i, p in enumerate(level.get("platforms", [])):
        size = p.get("platformSize", 50)
        hw = size * PLATFORM_WIDTH_PER_LENGTH
        px, pz = p["position"]
        corners = [(-size, -hw), (size, -hw), (size, hw), (-size, hw)]
        boxes.append((p.get("name") or f"Platform{i}", [(px + a, pz + b) for a, b in (rot(p["yaw"], cx, cz) for cx, cz in corners)]))
    return boxes


def inside(poly, pt):
    x, z = pt
    hit = False
    for i in range(len(poly)):
        (x1, z1), (x2, z2) = poly[i], poly[i - 1]
        if (z1 > z) != (z2 > z) and x < x1 + (z - z1) * (x2 - x1) / (z2 - z1):
            hit = not hit
    return hit


def parse(text, ends, surface):
    points, joins, signals = [], [], []
    for number, raw in enumerate(text.splitlines(), 1):
        words = raw.split("#", 1)[0].split()
        if not words:
            continue
        where = f"line {number}"
        kind, args = words[0], words[1:]
        if kind == "point":
            if len(args) != 4:
                raise Fault(f"{where}: point NAME X Z x|z|DEGREES")
            name = args[0]
            if name in ends:
                raise Fault(f"{where}: {name} is already a point or a fixed end")
            try:
                pos = (float(args[1]), float(args[2]))
            except ValueError:
                raise Fault(f"{where}: X and Z must be numbers")
            turn = {"x": 0.0, "z": 90.0}.get(args[3])
            if turn is None:
                try:
                    turn = float(args[3])
                except ValueError:
                    raise Fault(f"{where}: the axis is x, z or a turn in degrees")
            ends[name] = End(name, pos, axis_of(turn), False)
            ends[name].turn = turn % 360
            points.append(ends[name])
        elif kind == "join":
            if len(args) < 2:
                raise Fault(f"{where}: join A B [C ...]")
            for a, b in zip(args, args[1:]):
                for n in (a, b):
                    if n not in ends:
                        raise Fault(f"{where}: no point or fixed end called {n}")
                joins.append((ends[a], ends[b], where))
        elif kind == "signal":
            if len(args) not in (2, 3):
                raise Fault(f"{where}: signal A B [T]")
            t = float(args[2]) if len(args) == 3 else 0.5
            if not 0.15 <= t <= 0.85:
                raise Fault(f"{where}: keep a signal away from the segment's ends (T in 0.15..0.85)")
            signals.append((args[0], args[1], t, where))
        else:
            raise Fault(f"{where}: unknown statement {kind}")
    return points, joins, signals


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1]


def unit(a):
    n = math.hypot(*a)
    return (a[0] / n, a[1] / n) if n > 0 else (0.0, 0.0)


def heading(a):
    return math.degrees(math.atan2(a[1], a[0]))


def turn(a, b, positive=True):
    d = heading(b) - heading(a)
    if positive and d < 0:
        d += 360
    return d


class Segment:
    def __init__(self, a, b, where):
        self.a, self.b, self.where = a, b, where
        chord = sub(b.pos, a.pos)
        self.d = math.hypot(*chord)
        sa = 1 if dot(chord, a.axis) >= 0 else -1
        sb = 1 if dot(chord, b.axis) >= 0 else -1
        self.sa, self.sb = sa, sb  # which side of each point the segment leaves from
        self.t0 = (a.axis[0] * sa, a.axis[1] * sa)
        self.t1 = (b.axis[0] * sb, b.axis[1] * sb)

    def at(self, t):
        h = self.d / 2  # the track's handles are half the chord long
        p0, p3 = self.a.pos, self.b.pos
        p1 = (p0[0] + self.t0[0] * h, p0[1] + self.t0[1] * h)
        p2 = (p3[0] - self.t1[0] * h, p3[1] - self.t1[1] * h)
        u = 1 - t
        return tuple(u**3 * p0[i] + 3 * u * u * t * p1[i] + 3 * u * t * t * p2[i] + t**3 * p3[i] for i in range(2))

    def length(self):
        pts = [self.at(i / SAMPLES) for i in range(SAMPLES + 1)]
        return sum(math.hypot(*sub(q, p)) for p, q in zip(pts, pts[1:]))

    def name(self):
        return f"{self.a.name}-{self.b.name}"

    def bend_fault(self):
        """What the track's own curvature test would refuse, or None."""
        d, p0, p1 = self.d, self.a.pos, self.b.pos
        m = turn(self.t0, sub(p1, p0))
        arc = 2 * m if m < 180 else 2 * m - 360
        w = turn(self.t0, self.t1)
        tol = min(max(d * 5, 10), 33)
        lo, hi = arc - tol, arc + tol
        if self.length() < MIN_LENGTH:
            return f"shorter than {MIN_LENGTH:g}"
        if 150 < w < 210:
            return "turns by more than 150 degrees"
        if (w < 180 and w > 3 * d) or (w > 180 and 360 - w > 3 * d):
            return "turns by more than 3 degrees a unit of its chord"
        q = (p0[0] + self.t0[0] * d / 1.6, p0[1] + self.t0[1] * d / 1.6)
        if dot(sub(p1, q), sub(p1, q)) > d * d:
            return "bends back on itself"
        if lo < 0 and w > 180:
            w -= 360
        elif hi > 360 and w < lo:
            w += 360
        if 5 < abs(w) < 355:
            return "is no circular arc between its ends (turn the points to match)" if (w > hi or w < lo) else None
        return None if (arc < 60 or arc > 300) else "is an S-bend of 30 degrees or more"


def build(level, description):
    surface = level.get("surfaceHeight", -12)
    ends = fixed_ends(level)
    points, joins, signals = parse(description, ends, surface)
    warnings = []
    segments, seen = [], set()
    for a, b, where in joins:
        if a is b:
            raise Fault(f"{where}: {a.name} is joined to itself")
        key = frozenset((a.name, b.name))
        if key in seen:
            raise Fault(f"{where}: {a.name}-{b.name} is joined twice")
        seen.add(key)
        if a.fixed and b.fixed:
            raise Fault(f"{where}: {a.name}-{b.name} joins two fixed ends: put a point between")
        for e in (a, b):
            if e.buffer:
                raise Fault(f"{where}: {e.name} has a buffer stop: nothing joins there")
        s = Segment(a, b, where)
        chord = unit(sub(b.pos, a.pos))
        for e in (a, b):
            if abs(dot(chord, e.axis)) < 0.2:
                raise Fault(f"{where}: {s.name()} leaves {e.name} almost square to its axis")
        a.sides[s.sa].append(s)
        b.sides[-s.sb].append(s)
        segments.append(s)

    for p in points:
        for q in list(ends.values()):
            if q is not p and math.hypot(*sub(p.pos, q.pos)) < MIN_SPACING:
                raise Fault(f"point {p.name} lies within {MIN_SPACING:g} of {q.name}")
        if not p.sides[1] or not p.sides[-1]:
            raise Fault(f"point {p.name} is a dead end: trains would crash there (track only on one side)")
        for side in (1, -1):
            if len(p.sides[side]) > 2:
                warnings.append(f"point {p.name} has a three-way switch")

    area = level["area"]
    for shed in level["sheds"]:
        mouth = ends[shed["name"]]
        inner = (mouth.pos[0] + mouth.axis[0] * 2, mouth.pos[1] + mouth.axis[1] * 2)
        if not inside(area, mouth.pos) or not inside(area, inner):
            warnings.append(f"shed {shed['name']}: let the area reach a little (5) beyond its mouth: on the edge, "
                            "track from it may count as leaving the area")
    blocked = shed_boxes(level) + platform_boxes(level)
    for s in segments:
        fault = s.bend_fault()
        if fault:
            raise Fault(f"{s.where}: {s.name()} {fault}")
        for i in range(1, SAMPLES):
            pt = s.at(i / SAMPLES)
            if not inside(area, pt):
                raise Fault(f"{s.where}: {s.name()} leaves the play area near ({fmt(pt[0])}, {fmt(pt[1])})")
            for name, box in blocked:
                if inside(box, pt):
                    raise Fault(f"{s.where}: {s.name()} runs over {name} near ({fmt(pt[0])}, {fmt(pt[1])})")

    records = []
    for p in points:
        ey = fmt(p.turn)
        records.append(f"RP_{fmt(p.pos[0])},{fmt(surface)},{fmt(p.pos[1])};0,{ey},0;False|")
    for s in segments:
        a, b = s.a, s.b
        records.append(f"CON_{fmt(a.pos[0])},{fmt(surface)},{fmt(a.pos[1])};{fmt(b.pos[0])},{fmt(surface)},{fmt(b.pos[1])}|")
    by_name = {frozenset((s.a.name, s.b.name)): s for s in segments}
    for a, b, t, where in signals:
        s = by_name.get(frozenset((a, b)))
        if not s:
            raise Fault(f"{where}: no segment {a}-{b} for the signal")
        if s.a.name != a:
            t = 1 - t
        pt = s.at(t)
        records.append(f"SL_{fmt(pt[0])},{fmt(surface)},{fmt(pt[1])}|")
    return "".join(records), warnings


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("level", help="the level file, e.g. assets/levels/level05.json")
    ap.add_argument("track", help="the track description")
    ap.add_argument("--write", action="store_true", help="put the layout into the level file")
    args = ap.parse_args()
    with open(args.level, encoding="utf-8") as f:
        level = json.load(f)
    with open(args.track, encoding="utf-8") as f:
        description = f.read()
    try:
        layout, warnings = build(level, description)
    except Fault as e:
        print(f"{args.track}: {e}", file=sys.stderr)
        return 1
    for w in warnings:
        print(f"{args.track}: warning: {w}", file=sys.stderr)
    counts = {k: layout.count(k + "_") for k in ("RP", "CON", "SL")}
    print(f"{args.track}: {counts['RP']} RP, {counts['CON']} CON, {counts['SL']} SL, {len(layout)} characters", file=sys.stderr)
    if not args.write:
        print(layout)
        return 0
    with open(args.level, encoding="utf-8") as f:
        text = f.read()
    level["layout"] = layout
    # Only the layout line changes, so the hand-kept layout of the file stays.
    start = text.find('"layout"')
    if start < 0:
        raise SystemExit(f"{args.level}: no \"layout\" field to replace; add \"layout\": \"\" first")
    line_end = text.find("\n", start)
    line_end = len(text) if line_end < 0 else line_end
    trail = "," if text[start:line_end].rstrip().endswith(",") else ""
    text = text[:start] + '"layout": ' + json.dumps(layout) + trail + text[line_end:]
    json.loads(text)
    with open(args.level, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
