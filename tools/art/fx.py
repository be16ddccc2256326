"""Effects: light, steam, wrecks, night hatching, weather."""

import math

from pencil import Drawing, fmt

HATCH_SIZE = 128
HATCH_STEP = 8  # divides HATCH_SIZE, so diagonal lines meet across the seams
NIGHT_INK = "#262b3a"


def halo():
    s = 128
    d = Drawing("fx/halo", s, s, pencil_filter=False)
    d.defs.append(
        '<radialGradient id="g"><stop offset="0" stop-color="#fff8e0" stop-opacity="1"/>'
        '<stop offset="0.35" stop-color="#fff2c8" stop-opacity="0.6"/>'
        '<stop offset="1" stop-color="#ffe9b0" stop-opacity="0"/></radialGradient>'
    )
    d.add('<circle cx="64" cy="64" r="64" fill="url(#g)"/>')
    d.save()


def blob(d, cx, cy, r, lumps, jitter):
    pts = []
    for k in range(lumps * 5):
        a = 2 * math.pi * k / (lumps * 5)
        rr = r * (0.85 + 0.15 * abs(math.sin(a * lumps / 2))) * (1 + d.rng.uniform(-jitter, jitter))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def steam():
    d = Drawing("fx/steam", 64, 64)
    for cx, cy, r in ((32, 34, 20), (22, 26, 12), (42, 24, 11), (36, 44, 12)):
        pts = blob(d, cx, cy, r, 6, 0.04)
        d.fill(pts, "#ffffff", 0.85)
    d.stroke(blob(d, 32, 33, 25, 7, 0.05), width=1.3, opacity=0.45, closed=True, passes=1)
    d.arc(30, 32, 10, 3.6, 5.4, width=1.0, opacity=0.35, passes=1)
    d.save()


def explosion():
    s = 128
    d = Drawing("fx/explosion", s, s)
    spikes = []
    for k in range(24):
        a = 2 * math.pi * k / 24
        r = (58 if k % 2 == 0 else 34) * d.rng.uniform(0.85, 1.05)
        spikes.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
    inner = [(64 + (x - 64) * 0.6, 64 + (y - 64) * 0.6) for x, y in spikes]
    d.fill(spikes, "#e8742a", 0.9)
    d.hatch(spikes, angle=30, spacing=3, width=1.2, colour="#b8421f", opacity=0.6)
    d.fill(inner, "#f7cf45", 0.95)
    d.fill_circle(64, 64, 14, "#fff6d8")
    d.stroke(spikes, width=2.6, closed=True)
    d.stroke(inner, width=1.2, closed=True, opacity=0.6, passes=1)
    d.save()


def stain():
    s = 128
    d = Drawing("fx/stain", s, s)
    outer = blob(d, 64, 64, 52, 9, 0.12)
    d.fill(outer, "#2a2622", 0.35)
    d.fill(blob(d, 64, 64, 36, 7, 0.15), "#1e1b18", 0.5)
    d.hatch(outer, angle=45, spacing=3, width=1.0, colour="#1a1a1a", opacity=0.5)
    d.hatch(outer, angle=-45, spacing=4.5, width=0.8, colour="#1a1a1a", opacity=0.35)
    for _ in range(9):  # debris
        a = d.rng.uniform(0, 2 * math.pi)
        r = d.rng.uniform(30, 56)
        x, y = 64 + r * math.cos(a), 64 + r * math.sin(a)
        d.rect(x - 3, y - 2, d.rng.uniform(4, 9), d.rng.uniform(3, 5), width=1.4, fill="#3a3a3a")
    d.save()


def hatch():
    s = HATCH_SIZE
    d = Drawing("fx/hatch", s, s, pencil_filter=False)
    paths = []
    for c in range(-s, 2 * s, HATCH_STEP):  # lines x + y = c, repeating every HATCH_SIZE
        w = 1.1 + 0.5 * ((c // HATCH_STEP) % 4 == 0)
        paths.append('<path d="M%d %d L%d %d" stroke="%s" stroke-width="%s" stroke-opacity="0.55"/>' % (c + 8, -8, c - s - 8, s + 8, NIGHT_INK, fmt(w)))
    for c in range(-s, 2 * s, HATCH_STEP * 2):  # a lighter cross-hatch, x - y = c
        paths.append('<path d="M%d %d L%d %d" stroke="%s" stroke-width="0.8" stroke-opacity="0.3"/>' % (c - 8, -8, c + s + 8, s + 8, NIGHT_INK))
    d.add("".join(paths))
    d.save()


def cloud_shadow():
    s = 256
    d = Drawing("fx/cloud_shadow", s, s, pencil_filter=False)
    d.defs.append('<filter id="soft" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="14"/></filter>')
    lumps = []
    for cx, cy, r in ((128, 128, 70), (82, 118, 46), (176, 122, 50), (120, 88, 44), (150, 162, 42)):
        lumps.append('<circle cx="%d" cy="%d" r="%d"/>' % (cx, cy, r))
    d.add('<g fill="#1d2430" fill-opacity="0.35" filter="url(#soft)">%s</g>' % "".join(lumps))
    d.save()


def rain_drop():
    d = Drawing("fx/rain_drop", 16, 64, pencil_filter=False)
    d.defs.append('<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#6a7d8c" stop-opacity="0"/><stop offset="1" stop-color="#4e6272" stop-opacity="0.8"/></linearGradient>')
    d.add('<path d="M8 2 L10 58 Q8 63 6 58 Z" fill="url(#g)"/>')
    d.save()


def band_shadow():
    """A soft hatched shade across the screen, fading out at its edges."""
    w, h = 512, 96
    d = Drawing("fx/band_shadow", w, h)
    d.defs.append(
        '<linearGradient id="fadeV" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff" stop-opacity="0"/>'
        '<stop offset="0.3" stop-color="#fff" stop-opacity="1"/><stop offset="0.7" stop-color="#fff" stop-opacity="1"/>'
        '<stop offset="1" stop-color="#fff" stop-opacity="0"/></linearGradient>'
        '<linearGradient id="fadeH" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#000"/>'
        '<stop offset="0.08" stop-color="#fff"/><stop offset="0.92" stop-color="#fff"/><stop offset="1" stop-color="#000"/></linearGradient>'
        '<mask id="fade" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
        '<rect width="%d" height="%d" fill="url(#fadeH)"/></mask>'
        '<mask id="fadeBoth" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
        '<rect width="%d" height="%d" fill="url(#fadeV)" mask="url(#fade)"/></mask>' % (w, h, w, h, w, h, w, h)
    )
    saved, d.body = d.body, []
    d.fill_rect(0, 0, w, h, "#3a3a3a", 0.25)
    d.hatch_rect(0, 0, w, h, angle=60, spacing=5, width=1.1, opacity=0.55)
    strokes, d.body = d.body, saved
    d.add('<g mask="url(#fadeBoth)">%s</g>' % "".join(strokes))
    d.save()


def make():
    band_shadow()
    halo()
    steam()
    explosion()
    stain()
    hatch()
    cloud_shadow()
    rain_drop()
