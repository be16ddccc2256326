"""Pencil-on-paper drawing for the art generator: plain SVG out.

Every drawing is seeded from its file name, so running a generator twice
writes the same bytes.
"""

import math
import os
import random
import zlib

GRAPHITE = "#3a3a3a"
PAPER = "#f4efe2"
PAPER_DARK = "#e6dfcd"

# Coloured pencils, in train colour order 0..4: red, green, blue, yellow, turquoise.
TRAIN_COLOURS = ["#c7372f", "#3c8c3a", "#2e5cb0", "#e2b21c", "#1ea3a0"]
TRAIN_NAMES = ["red", "green", "blue", "yellow", "turquoise"]
SIGNAL_RED = "#d8302a"
SIGNAL_GREEN = "#2fa545"
MONEY = "#3f8a4a"
GOLD = "#d9a21b"

ASSETS = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art")


def shade(colour, k):
    """Darkens (k < 1) or lightens (k > 1, towards white) a #rrggbb colour."""
    r, g, b = (int(colour[i : i + 2], 16) for i in (1, 3, 5))
    if k <= 1:
        r, g, b = (int(c * k) for c in (r, g, b))
    else:
        t = min(k - 1, 1)
        r, g, b = (int(c + (255 - c) * t) for c in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def path_d(points, closed=False):
    if not points:
        return ""
    out = ["M%s %s" % (fmt(points[0][0]), fmt(points[0][1]))]
    out += ["L%s %s" % (fmt(x), fmt(y)) for x, y in points[1:]]
    if closed:
        out.append("Z")
    return " ".join(out)


class Drawing:
    """One SVG file: a canvas, a seeded hand and a list of elements."""

    def __init__(self, name, width, height, pencil_filter=True):
        self.name = name
        self.w = width
        self.h = height
        self.rng = random.Random(zlib.crc32(name.encode()))
        self.defs = []
        self.body = []
        self.base = []  # drawn under the pencil group, untouched by its filter
        self.ids = 0
        self.pencil_filter = pencil_filter
        if pencil_filter:
            self.defs.append(self._pencil_filter())

    # --- output -----------------------------------------------------------
    def add(self, element):
        self.body.append(element)

    def new_id(self, prefix):
        self.ids += 1
        return "%s%d" % (prefix, self.ids)

    def _pencil_filter(self):
        s1 = self.rng.randint(1, 999)
        s2 = self.rng.randint(1, 999)
        return (
            '<filter id="pencil" filterUnits="userSpaceOnUse" x="0" y="0" '
            'width="%d" height="%d" color-interpolation-filters="sRGB">'
            '<feTurbulence type="fractalNoise" baseFrequency="0.06" numOctaves="2" seed="%d" result="wave"/>'
            '<feDisplacementMap in="SourceGraphic" in2="wave" scale="2.2" xChannelSelector="R" yChannelSelector="G" result="moved"/>'
            '<feTurbulence type="fractalNoise" baseFrequency="1.3" numOctaves="1" seed="%d" result="grain"/>'
            '<feColorMatrix in="grain" type="matrix" values="0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 2.2 0 0 0 -0.05" result="mask"/>'
            '<feComposite in="moved" in2="mask" operator="in"/>'
            "</filter>" % (self.w, self.h, s1, s2)
        )

    def svg(self):
        head = (
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            % (self.w, self.h, self.w, self.h)
        )
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        body = "".join(self.body)
        if self.pencil_filter:
            body = '<g filter="url(#pencil)">%s</g>' % body
        body = "".join(self.base) + body
        return head + defs + body + "</svg>\n"

    def save(self):
        path = os.path.join(ASSETS, self.name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(self.svg())
        return path

    # --- the hand ---------------------------------------------------------
    def graphite(self):
        v = self.rng.randint(0x30, 0x46)
        return "#%02x%02x%02x" % (v, v, v + 2)

    def wobble(self, points, amp=0.8, step=6.0, closed=False):
        """Subdivides a polyline and lets it waver sideways by up to amp."""
        pts = list(points) + ([points[0]] if closed else [])
        out = []
        phase = self.rng.uniform(0, 6.3)
        freq = self.rng.uniform(0.05, 0.11)
        travelled = 0.0
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            length = math.hypot(x1 - x0, y1 - y0)
            n = max(1, int(length / step))
            nx, ny = (-(y1 - y0) / length, (x1 - x0) / length) if length else (0, 0)
            for i in range(n):
                t = i / n
                d = travelled + length * t
                off = amp * (0.7 * math.sin(d * freq + phase) + 0.3 * self.rng.uniform(-1, 1))
                out.append((x0 + (x1 - x0) * t + nx * off, y0 + (y1 - y0) * t + ny * off))
            travelled += length
        if not closed:
            out.append(pts[-1])
        return out

    def stroke(self, points, width=2.0, colour=None, opacity=0.9, amp=0.8, closed=False, passes=2, fill="none"):
        """Draws a line as a few overlapping pencil passes of varying weight."""
        colour = colour or self.graphite()
        parts = []
        if fill != "none":
            parts.append('<path d="%s" fill="%s" stroke="none"/>' % (path_d(self.wobble(points, amp * 0.5, closed=closed), closed), fill))
        for p in range(passes):
            w = width * (1.0 if p == 0 else self.rng.uniform(0.45, 0.7))
            o = opacity * (1.0 if p == 0 else 0.6)
            parts.append(
                '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-opacity="%s" '
                'stroke-linecap="round" stroke-linejoin="round"/>'
                % (path_d(self.wobble(points, amp, closed=closed), closed), colour, fmt(w), fmt(o))
            )
        self.add("".join(parts))

    def line(self, x0, y0, x1, y1, **kw):
        self.stroke([(x0, y0), (x1, y1)], **kw)

    def rect(self, x, y, w, h, **kw):
        self.stroke([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], closed=True, **kw)

    def ellipse_points(self, cx, cy, rx, ry, n=None, start=0.0, end=2 * math.pi):
        n = n or max(12, int((rx + ry) * 0.8))
        return [(cx + rx * math.cos(start + (end - start) * i / n), cy + ry * math.sin(start + (end - start) * i / n)) for i in range(n + 1)]

    def circle(self, cx, cy, r, **kw):
        pts = self.ellipse_points(cx, cy, r, r)[:-1]
        self.stroke(pts, closed=True, **kw)

    def ellipse(self, cx, cy, rx, ry, **kw):
        self.stroke(self.ellipse_points(cx, cy, rx, ry)[:-1], closed=True, **kw)

    def arc(self, cx, cy, r, a0, a1, **kw):
        self.stroke(self.ellipse_points(cx, cy, r, r, start=a0, end=a1), **kw)

    def fill(self, points, colour, opacity=1.0):
        self.add('<path d="%s" fill="%s" fill-opacity="%s"/>' % (path_d(points, True), colour, fmt(opacity)))

    def fill_rect(self, x, y, w, h, colour, opacity=1.0, rx=0):
        self.add('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" fill-opacity="%s"/>' % (fmt(x), fmt(y), fmt(w), fmt(h), fmt(rx), colour, fmt(opacity)))

    def fill_circle(self, cx, cy, r, colour, opacity=1.0):
        self.add('<circle cx="%s" cy="%s" r="%s" fill="%s" fill-opacity="%s"/>' % (fmt(cx), fmt(cy), fmt(r), colour, fmt(opacity)))

    def hatch(self, clip_points, angle=45, spacing=4.0, width=1.0, colour=None, opacity=0.7, amp=0.5):
        """Parallel pencil strokes clipped to a polygon."""
        cid = self.new_id("clip")
        self.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, path_d(clip_points, True)))
        xs = [p[0] for p in clip_points]
        ys = [p[1] for p in clip_points]
        cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
        reach = math.hypot(max(xs) - min(xs), max(ys) - min(ys)) / 2 + 2
        a = math.radians(angle)
        dx, dy = math.cos(a), math.sin(a)
        nx, ny = -dy, dx
        saved, self.body = self.body, []
        k = -reach
        while k <= reach:
            o = k + self.rng.uniform(-0.25, 0.25) * spacing
            px, py = cx + nx * o, cy + ny * o
            self.stroke([(px - dx * reach, py - dy * reach), (px + dx * reach, py + dy * reach)], width=width * self.rng.uniform(0.8, 1.15), colour=colour, opacity=opacity * self.rng.uniform(0.75, 1.0), amp=amp, passes=1)
            k += spacing
        strokes, self.body = self.body, saved
        self.add('<g clip-path="url(#%s)">%s</g>' % (cid, "".join(strokes)))

    def hatch_rect(self, x, y, w, h, **kw):
        self.hatch([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], **kw)

    def hatch_circle(self, cx, cy, r, **kw):
        self.hatch(self.ellipse_points(cx, cy, r, r, n=32)[:-1], **kw)

    def text(self, x, y, s, size, family="Comic Neue", weight="bold", colour=GRAPHITE, anchor="middle", extra=""):
        self.add(
            '<text x="%s" y="%s" font-family="%s" font-weight="%s" font-size="%s" fill="%s" text-anchor="%s" %s>%s</text>'
            % (fmt(x), fmt(y), family, weight, fmt(size), colour, anchor, extra, s)
        )


def periodic(rng, period, amp, harmonics=3):
    """A smooth function of t that repeats every period, for tiling lines."""
    terms = [(k, rng.uniform(0, 6.3), rng.uniform(0.3, 1.0) / k) for k in range(1, harmonics + 1)]
    norm = sum(t[2] for t in terms)

    def f(t):
        return amp * sum(a * math.sin(2 * math.pi * k * t / period + p) for k, p, a in terms) / norm

    return f
