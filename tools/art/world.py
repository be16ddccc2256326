"""World art, seen from above; forward is up."""

import math

from pencil import GRAPHITE, PAPER, SIGNAL_GREEN, SIGNAL_RED, Drawing, periodic, shade

PAPER_SIZE = 512
GRID_STEP = 32  # minor grid spacing in pixels; a major line every 4
TRACK_W, TRACK_L = 64, 128
RAIL_X = (21, 43)
SLEEPER_STEP = 16
TRACK_RED = "#c33b30"
HIGHLIGHT = "#ffd84a"


def grain_filter(d, fid, size_w, size_h, freq, alpha_gain, alpha_bias, seed):
    """Stitched noise over the whole tile, so it wraps without a seam."""
    d.defs.append(
        '<filter id="%s" filterUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d" color-interpolation-filters="sRGB">'
        '<feTurbulence type="fractalNoise" baseFrequency="%s" numOctaves="3" seed="%d" stitchTiles="stitch"/>'
        '<feColorMatrix type="matrix" values="0 0 0 0 0.36 0 0 0 0 0.31 0 0 0 0 0.22 %s 0 0 0 %s"/>'
        "</filter>" % (fid, size_w, size_h, freq, seed, alpha_gain, alpha_bias)
    )
    d.add('<rect width="%d" height="%d" filter="url(#%s)"/>' % (size_w, size_h, fid))


def paper():
    d = Drawing("world/paper", PAPER_SIZE, PAPER_SIZE, pencil_filter=False)
    d.fill_rect(0, 0, PAPER_SIZE, PAPER_SIZE, PAPER)
    grain_filter(d, "mottle", PAPER_SIZE, PAPER_SIZE, "0.0078125", 0.3, -0.14, 3)
    grain_filter(d, "grain", PAPER_SIZE, PAPER_SIZE, "0.5", 0.55, -0.22, 7)
    for i in range(PAPER_SIZE // GRID_STEP):
        pos = GRID_STEP / 2 + i * GRID_STEP
        major = i % 4 == 1
        colour, op, w = ("#6f8ba3", 0.38, 1.1) if major else ("#7f98ad", 0.24, 0.7)
        d.add('<path d="M%s 0V%d M0 %sH%d" stroke="%s" stroke-opacity="%s" stroke-width="%s"/>' % (pos, PAPER_SIZE, pos, PAPER_SIZE, colour, op, w))
    for _ in range(70):  # paper fibres, drawn again across each edge they cross
        x, y = d.rng.uniform(0, PAPER_SIZE), d.rng.uniform(0, PAPER_SIZE)
        a = d.rng.uniform(0, math.pi)
        ln = d.rng.uniform(4, 14)
        bend = d.rng.uniform(-3, 3)
        for ox in (-PAPER_SIZE, 0, PAPER_SIZE):
            for oy in (-PAPER_SIZE, 0, PAPER_SIZE):
                x0, y0 = x + ox, y + oy
                x1, y1 = x0 + ln * math.cos(a), y0 + ln * math.sin(a)
                if -20 < x0 < PAPER_SIZE + 20 and -20 < y0 < PAPER_SIZE + 20:
                    d.add('<path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f" fill="none" stroke="#8c7a5a" stroke-opacity="0.16" stroke-width="0.6"/>' % (x0, y0, (x0 + x1) / 2 + bend, (y0 + y1) / 2 - bend, x1, y1))
    d.save()


def rail_path(d, x, colour, width, opacity):
    f = periodic(d.rng, TRACK_L, 0.55)
    pts = [(x + f(y), y) for y in range(-4, TRACK_L + 5, 4)]
    d.add('<path d="M%s" fill="none" stroke="%s" stroke-width="%s" stroke-opacity="%s"/>' % (" L".join("%.2f %.2f" % p for p in pts), colour, width, opacity))


def sleepers(d, colour):
    for i in range(TRACK_L // SLEEPER_STEP):
        y = SLEEPER_STEP / 2 + i * SLEEPER_STEP + d.rng.uniform(-0.6, 0.6)
        x0, x1 = 9 + d.rng.uniform(-1, 1), 55 + d.rng.uniform(-1, 1)
        tilt = d.rng.uniform(-0.8, 0.8)
        pts = [(x0, y - 2.6 + tilt), (x1, y - 2.6 - tilt), (x1, y + 2.6 - tilt), (x0, y + 2.6 + tilt)]
        d.fill(pts, colour, 0.12)
        d.stroke(pts, width=1.3, colour=colour, opacity=0.8, amp=0.35, closed=True, passes=1)
        d.line(x0 + 3, y + d.rng.uniform(-1, 1), x1 - 3, y + d.rng.uniform(-1, 1), width=0.6, colour=colour, opacity=0.35, amp=0.3, passes=1)


def track_like(name, colour, under=None):
    d = Drawing(name, TRACK_W, TRACK_L, pencil_filter=False)
    if under:
        under(d)
    sleepers(d, colour)
    for x in RAIL_X:
        rail_path(d, x - 1.4, colour, 1.6, 0.95)
        rail_path(d, x + 1.4, colour, 1.3, 0.85)
        rail_path(d, x, colour, 0.7, 0.35)
    d.save()


def track():
    track_like("world/track", GRAPHITE)
    track_like("world/track_error", TRACK_RED)

    def marker(d):  # a highlighter band, with soft edges, under the track
        for w, op in ((64, 0.18), (56, 0.3), (46, 0.4)):
            d.fill_rect((TRACK_W - w) / 2, 0, w, TRACK_L, HIGHLIGHT, op)

    track_like("world/track_selected", "#2a2a2a", marker)


def shed():
    d = Drawing("world/shed", 128, 128)
    x0, x1, y0, y1 = 12, 116, 22, 124
    d.fill_rect(x0, y0, x1 - x0, y1 - y0, PAPER, 0.9)
    d.hatch_rect(x0, y0, 52, y1 - y0, angle=60, spacing=4, width=1.0, opacity=0.55)
    d.hatch_rect(64, y0, 52, y1 - y0, angle=120, spacing=6, width=0.9, opacity=0.35)
    d.rect(x0, y0, x1 - x0, y1 - y0, width=2.6)
    d.line(64, y0, 64, y1, width=2.2)  # ridge
    for y in range(y0 + 16, y1, 20):  # roof lights
        d.rect(30, y, 14, 7, width=1.0, opacity=0.7, fill="#ffffff")
        d.rect(84, y, 14, 7, width=1.0, opacity=0.7, fill="#ffffff")
    d.fill_rect(34, 2, 60, y0 + 2, "#2b2b2b", 0.85)  # dark mouth of the opening
    d.hatch_rect(34, 2, 60, y0 + 2, angle=20, spacing=2.5, width=1.0, colour="#111111", opacity=0.6)
    d.stroke([(34, 0), (34, y0), (94, y0), (94, 0)], width=2.4)
    d.rect(x0 - 4, y0 - 4, 22, 6, width=1.8, fill="#ffffff")  # gate posts
    d.rect(x1 - 18, y0 - 4, 22, 6, width=1.8, fill="#ffffff")
    d.save()


def platform():
    w, h = 128, 512
    d = Drawing("world/platform", w, h)
    x0, x1 = 10, 118
    d.fill_rect(x0, 4, x1 - x0, h - 8, "#ebe4d4", 0.95)
    d.rect(x0, 4, x1 - x0, h - 8, width=2.6)
    for x in (x0 + 6, x1 - 6):  # safety lines along the edges
        for y in range(12, h - 12, 14):
            d.line(x, y, x, y + 8, width=1.0, opacity=0.6, passes=1)
    cy0, cy1 = 120, 392  # canopy
    d.fill_rect(28, cy0, 72, cy1 - cy0, "#ffffff", 0.5)
    d.hatch_rect(28, cy0, 36, cy1 - cy0, angle=70, spacing=4, width=1.0, opacity=0.6)
    d.hatch_rect(64, cy0, 36, cy1 - cy0, angle=110, spacing=6, width=0.9, opacity=0.4)
    d.rect(28, cy0, 72, cy1 - cy0, width=2.2)
    d.line(64, cy0, 64, cy1, width=1.8)
    for y in range(cy0 + 24, cy1, 56):
        d.fill_circle(38, y, 2.6, GRAPHITE)
        d.fill_circle(90, y, 2.6, GRAPHITE)
    for y in (40, 72, 432, 464):  # benches
        d.rect(52, y, 24, 8, width=1.6, fill="#ffffff")
        d.line(52, y + 4, 76, y + 4, width=0.7, opacity=0.6, passes=1)
    d.circle(64, 100, 5, width=1.4)  # lamp posts
    d.circle(64, 412, 5, width=1.4)
    d.save()


def buffer_stop():
    d = Drawing("world/buffer_stop", 64, 64)
    for x in (21, 43):
        d.line(x, 22, x, 64, width=2.2)
    for y in (30, 46, 60):
        d.rect(10, y - 2.5, 44, 5, width=1.1, opacity=0.7, passes=1)
    d.fill_rect(6, 10, 52, 12, "#ffffff", 0.9)
    d.hatch_rect(6, 10, 52, 12, angle=45, spacing=3.5, width=1.1, opacity=0.75)
    d.rect(6, 10, 52, 12, width=2.8)
    for x in (21, 43):  # buffers facing the train
        d.rect(x - 5, 22, 10, 6, width=2.0, fill="#ffffff")
    d.line(14, 22, 24, 40, width=1.6)  # struts
    d.line(50, 22, 40, 40, width=1.6)
    d.save()


def signal(name, lamp):
    d = Drawing(name, 64, 64)
    d.fill_circle(32, 32, 29, lamp, 0.22)  # glow
    d.circle(32, 32, 26, width=1.2, opacity=0.5)
    d.rect(22, 44, 20, 14, width=1.6, fill="#ffffff")  # post foot, on the track side
    d.line(32, 44, 32, 36, width=3.0)
    d.fill_circle(32, 28, 17, "#2a2a2a")
    d.fill_circle(32, 28, 13, lamp)
    d.hatch_circle(32, 28, 13, angle=35, spacing=3, width=1.0, colour=shade(lamp, 0.7), opacity=0.55)
    d.fill_circle(27.5, 23.5, 3.6, "#ffffff", 0.75)
    d.circle(32, 28, 17.5, width=2.4)
    d.save()


def switch_arrow():
    d = Drawing("world/switch_arrow", 64, 64)
    outline = [(32, 4), (56, 30), (42, 30), (42, 60), (22, 60), (22, 30), (8, 30)]
    d.fill(outline, "#ffffff", 0.9)
    d.hatch(outline, angle=30, spacing=3, width=1.3, opacity=0.8)
    d.stroke(outline, width=3.4, closed=True, amp=0.6)
    d.save()


def tree(i):
    size = (128, 112, 96)[i - 1]
    d = Drawing("world/tree_%d" % i, size, size)
    c = size / 2
    r = size * 0.42
    blobs = 9 + 2 * i
    outline = []
    for k in range(blobs * 6):
        a = 2 * math.pi * k / (blobs * 6)
        bump = abs(math.sin(a * blobs / 2))
        rr = r * (0.84 + 0.16 * bump) * (1 + d.rng.uniform(-0.03, 0.03))
        outline.append((c + rr * math.cos(a), c + rr * math.sin(a)))
    d.fill([(x + 4, y + 5) for x, y in outline], "#3a3a3a", 0.12)  # shadow
    d.fill(outline, "#f8f6ef", 0.95)
    lower = [(x, y) for x, y in outline]
    d.hatch(lower, angle=(35, 55, 120)[i - 1], spacing=3.6, width=0.9, opacity=0.35)
    for ring, count in ((0.3, 4), (0.62, 8)):  # leaf clumps, scalloped outward
        for k in range(count):
            a = 2 * math.pi * (k + d.rng.uniform(-0.2, 0.2)) / count + ring
            rr = ring * r
            d.arc(c + rr * math.cos(a), c + rr * math.sin(a), r * 0.13, a - 1.3, a + 1.3, width=1.1, opacity=0.6, passes=1)
    d.stroke(outline, width=2.2, closed=True, amp=0.7)
    d.fill_circle(c, c, 2.2, GRAPHITE, 0.8)
    d.save()


def house(i):
    w, h = ((96, 128), (128, 96), (112, 112))[i - 1]
    d = Drawing("world/house_%d" % i, w, h)
    m = 10
    d.fill_rect(m + 5, m + 6, w - 2 * m, h - 2 * m, "#3a3a3a", 0.12)
    d.fill_rect(m, m, w - 2 * m, h - 2 * m, "#fbf8f1", 0.95)
    if i == 3:  # hipped roof: four faces meeting at a ridge
        cx0, cx1 = w * 0.35, w * 0.65
        cy = h / 2
        faces = [[(m, m), (w - m, m), (cx1, cy), (cx0, cy)], [(cx1, cy), (w - m, m), (w - m, h - m)], [(m, h - m), (w - m, h - m), (cx1, cy), (cx0, cy)], [(m, m), (cx0, cy), (m, h - m)]]
        d.hatch(faces[2], angle=0, spacing=4, width=0.9, opacity=0.5)
        d.hatch(faces[1], angle=90, spacing=3, width=0.9, opacity=0.6)
        for f in faces:
            d.stroke(f, width=1.4, closed=True, opacity=0.8, passes=1)
    else:
        along_x = w > h
        if along_x:
            d.hatch_rect(m, h / 2, w - 2 * m, h / 2 - m, angle=90, spacing=3.4, width=0.9, opacity=0.55)
            d.line(m, h / 2, w - m, h / 2, width=2.2)
        else:
            d.hatch_rect(w / 2, m, w / 2 - m, h - 2 * m, angle=0, spacing=3.4, width=0.9, opacity=0.55)
            d.line(w / 2, m, w / 2, h - m, width=2.2)
        for k in range(1, 6):  # tiles
            if along_x:
                y = m + (h / 2 - m) * k / 6
                d.line(m + 3, y, w - m - 3, y, width=0.6, opacity=0.4, passes=1)
            else:
                x = m + (w / 2 - m) * k / 6
                d.line(x, m + 3, x, h - m - 3, width=0.6, opacity=0.4, passes=1)
    d.rect(m, m, w - 2 * m, h - 2 * m, width=2.6)
    cx, cy = w * 0.68, h * 0.27
    d.rect(cx, cy, 12, 10, width=1.8, fill="#ffffff")  # chimney
    d.fill_rect(cx + 3, cy + 2.5, 6, 5, "#2a2a2a", 0.85)
    d.save()


def field():
    s = 256
    d = Drawing("world/field", s, s, pencil_filter=False)
    rows = 16
    for r in range(rows):
        y0 = (r + 0.5) * s / rows
        f = periodic(d.rng, s, 1.6)
        pts = [(x, y0 + f(x)) for x in range(-4, s + 5, 4)]
        op = 0.45 if r % 2 else 0.3
        d.add('<path d="M%s" fill="none" stroke="#4a4438" stroke-width="1.1" stroke-opacity="%s"/>' % (" L".join("%.2f %.2f" % p for p in pts), op))
        for _ in range(10):  # clods, wrapped
            x = d.rng.uniform(0, s)
            yy = y0 + f(x) + d.rng.uniform(2, 6)
            for ox in (-s, 0, s):
                d.add('<path d="M%.1f %.1f l%.1f %.1f" stroke="#4a4438" stroke-opacity="0.3" stroke-width="0.8"/>' % (x + ox, yy, d.rng.uniform(2, 5), d.rng.uniform(-1, 1)))
    d.save()


def river():
    w, h = 128, 256
    d = Drawing("world/river", w, h, pencil_filter=False)
    left = periodic(d.rng, h, 6)
    right = periodic(d.rng, h, 6)
    ys = list(range(-4, h + 5, 4))
    lpts = [(24 + left(y), y) for y in ys]
    rpts = [(104 + right(y), y) for y in ys]
    water = lpts + rpts[::-1]
    d.add('<path d="M%s Z" fill="#cfdde6" fill-opacity="0.55"/>' % " L".join("%.2f %.2f" % p for p in water))
    for y in range(4, h, 12):  # ripples, one row wraps into the next tile
        for k in range(3):
            x = 34 + k * 24 + d.rng.uniform(-4, 4) + (6 if (y // 12) % 2 else 0)
            d.add('<path d="M%.1f %.1f q5 -2.5 10 0 t10 0" fill="none" stroke="#5a6e7c" stroke-opacity="0.45" stroke-width="0.9"/>' % (x, y + d.rng.uniform(-1, 1)))
    for pts, off in ((lpts, -1), (rpts, 1)):
        d.add('<path d="M%s" fill="none" stroke="%s" stroke-width="2.2" stroke-opacity="0.9"/>' % (" L".join("%.2f %.2f" % p for p in pts), GRAPHITE))
        for y in range(2, h, 6):  # bank hatching on the land side
            f = left if off < 0 else right
            x = (24 if off < 0 else 104) + f(y)
            d.add('<path d="M%.1f %.1f l%.1f %.1f" stroke="%s" stroke-opacity="0.5" stroke-width="0.8"/>' % (x + off * 2, y, off * 7, 3, GRAPHITE))
    d.save()


def make():
    paper()
    track()
    shed()
    platform()
    buffer_stop()
    signal("world/signal_red", SIGNAL_RED)
    signal("world/signal_green", SIGNAL_GREEN)
    switch_arrow()
    for i in (1, 2, 3):
        tree(i)
        house(i)
    field()
    river()
