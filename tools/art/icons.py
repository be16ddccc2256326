"""64x64 icons in bold graphite; meaning colours only where they carry meaning."""

import math

from pencil import GOLD, GRAPHITE, MONEY, SIGNAL_RED, Drawing, shade

S = 64
BOLD = 5.0
FILL = "#ffffff"


def star_points(cx, cy, r_out, r_in, n=5):
    pts = []
    for k in range(2 * n):
        r = r_out if k % 2 == 0 else r_in
        a = -math.pi / 2 + math.pi * k / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def icon(name, draw):
    d = Drawing("icons/" + name, S, S)
    draw(d)
    d.save()


def play(d):
    tri = [(20, 12), (52, 32), (20, 52)]
    d.fill(tri, FILL, 0.9)
    d.stroke(tri, width=BOLD, closed=True)


def build(d):  # a pencil, tip to the lower left
    body = [(14, 42), (42, 14), (50, 22), (22, 50)]
    d.fill(body, GOLD, 0.9)
    d.stroke(body, width=4, closed=True)
    tip = [(14, 42), (22, 50), (9, 55)]
    d.fill(tip, "#f0d9b5")
    d.stroke(tip, width=3.5, closed=True)
    d.fill([(9, 55), (12, 50), (14, 53)], GRAPHITE)
    d.line(42, 14, 50, 22, width=3)
    d.stroke([(42, 14), (47, 9), (55, 17), (50, 22)], width=3.5, fill="#e8a0a0")


def pause(d):
    for x in (20, 38):
        d.rect(x, 14, 8, 36, width=BOLD, fill=FILL)


def chevron(d, left, double=False):
    xs = (40, 24) if left else (24, 40)
    offsets = (-8, 8) if double else (0,)
    for o in offsets:
        d.stroke([(xs[0] + o, 14), (xs[1] + o, 32), (xs[0] + o, 50)], width=BOLD + 1)


def back(d):
    d.stroke([(26, 14), (10, 28), (26, 42)], width=BOLD)
    d.stroke([(10, 28), (40, 28), (52, 36), (52, 50), (40, 54)], width=BOLD)


def star(d, full):
    pts = star_points(32, 34, 26, 11)
    if full:
        d.fill(pts, GOLD)
        d.hatch(pts, angle=60, spacing=3, width=1.2, colour=shade(GOLD, 0.75), opacity=0.7)
    d.stroke(pts, width=4, closed=True)


def lock(d):
    d.arc(32, 28, 11, math.pi, 2 * math.pi, width=BOLD)
    d.line(21, 28, 21, 32, width=BOLD)
    d.line(43, 28, 43, 32, width=BOLD)
    d.rect(14, 30, 36, 24, width=BOLD, fill=FILL)
    d.fill_circle(32, 40, 3.5, GRAPHITE)
    d.line(32, 42, 32, 48, width=3)


def money(d):
    d.circle(32, 32, 24, width=BOLD, fill=shade(MONEY, 1.55))
    d.circle(32, 32, 18, width=1.4, opacity=0.6)
    d.stroke([(40, 22), (34, 19), (27, 20), (24, 25), (28, 30), (36, 33), (40, 38), (37, 44), (29, 45), (23, 41)], width=4, colour=shade(MONEY, 0.7))
    d.line(32, 14, 32, 50, width=3, colour=shade(MONEY, 0.7))


def settings(d):
    pts = []
    teeth = 8
    for k in range(teeth * 4):
        a = 2 * math.pi * k / (teeth * 4)
        r = 25 if (k % 4) in (0, 1) else 18
        pts.append((32 + r * math.cos(a), 32 + r * math.sin(a)))
    d.fill(pts, FILL, 0.9)
    d.stroke(pts, width=4, closed=True)
    d.circle(32, 32, 7, width=4)


def speaker(d):
    body = [(8, 24), (18, 24), (30, 12), (30, 52), (18, 40), (8, 40)]
    d.fill(body, FILL, 0.9)
    d.stroke(body, width=4.5, closed=True)


def sound(d):
    speaker(d)
    d.arc(32, 32, 10, -0.8, 0.8, width=4)
    d.arc(32, 32, 19, -0.8, 0.8, width=4)


def music(d):
    d.stroke([(24, 46), (24, 14), (50, 8), (50, 40)], width=BOLD)
    d.line(24, 22, 50, 16, width=BOLD)
    d.ellipse(18, 47, 8, 6, width=4, fill=GRAPHITE)
    d.ellipse(44, 41, 8, 6, width=4, fill=GRAPHITE)


def language(d):
    d.circle(32, 32, 24, width=4.5, fill=FILL)
    d.ellipse(32, 32, 10, 24, width=3)
    d.line(8, 32, 56, 32, width=3)
    d.stroke([(12, 20), (32, 23), (52, 20)], width=2.5)
    d.stroke([(12, 44), (32, 41), (52, 44)], width=2.5)


def arrow_head(d, x, y, angle, size, width):
    back = [(x - size * math.cos(angle + s), y - size * math.sin(angle + s)) for s in (0.5, -0.5)]
    d.stroke([back[0], (x, y), back[1]], width=width)


def restart(d):
    a0, a1 = -0.3 * math.pi, 1.3 * math.pi
    d.arc(32, 34, 19, a0, a1, width=BOLD)
    x, y = 32 + 19 * math.cos(a1), 34 + 19 * math.sin(a1)
    arrow_head(d, x, y, a1 + math.pi / 2, 12, BOLD)


def exit_(d):
    d.stroke([(30, 12), (12, 12), (12, 52), (30, 52)], width=BOLD)
    d.line(24, 32, 54, 32, width=BOLD)
    d.stroke([(44, 22), (54, 32), (44, 42)], width=BOLD)


def check(d):
    d.stroke([(10, 34), (25, 49), (54, 14)], width=BOLD + 2, colour=shade(MONEY, 0.85))


def close(d):
    d.line(14, 14, 50, 50, width=BOLD + 1.5)
    d.line(50, 14, 14, 50, width=BOLD + 1.5)


def slow_down(d):  # a snail
    d.stroke([(8, 50), (56, 50)], width=3)
    shell = d.ellipse_points(32, 34, 15, 14)[:-1]
    d.fill(shell, FILL, 0.9)
    d.stroke(shell, width=4, closed=True)
    spiral = [(32 + r * math.cos(a), 34 + r * math.sin(a)) for a, r in ((k * 0.5, 2 + k * 0.6) for k in range(18))]
    d.stroke(spiral, width=2.5)
    d.stroke([(47, 46), (54, 40), (56, 30)], width=3.5)
    d.line(56, 30, 52, 22, width=2.2)
    d.line(56, 30, 60, 23, width=2.2)


def redirect(d):  # a junction with a curved arrow
    d.stroke([(20, 58), (20, 10)], width=BOLD)
    d.stroke([(20, 44), (26, 30), (44, 20), (48, 18)], width=BOLD)
    d.stroke([(38, 12), (50, 17), (44, 29)], width=BOLD)


def through_only(d):  # a straight arrow through a crossed-out turn
    d.stroke([(24, 40), (44, 24), (50, 22)], width=3.5, opacity=0.55)
    d.line(36, 24, 50, 38, width=4, colour=SIGNAL_RED)
    d.line(50, 24, 36, 38, width=4, colour=SIGNAL_RED)
    d.line(26, 56, 26, 12, width=BOLD)
    d.stroke([(16, 22), (26, 10), (36, 22)], width=BOLD)


def double_income(d):
    d.circle(24, 36, 16, width=4, fill=shade(MONEY, 1.6))
    d.circle(36, 28, 16, width=4, fill=shade(MONEY, 1.45))
    ink = shade(MONEY, 0.5)
    d.line(25, 23, 33, 33, width=3, colour=ink)
    d.line(33, 23, 25, 33, width=3, colour=ink)
    d.stroke([(37, 22), (42, 18), (47, 21), (46, 27), (37, 36), (48, 36)], width=3.5, colour=ink)


def ebrake(d):  # a brake shoe on a wheel, with a stop mark
    d.circle(28, 34, 18, width=4.5, fill=FILL)
    d.circle(28, 34, 4, width=3)
    d.stroke([(48, 20), (52, 34), (48, 48)], width=BOLD, colour=SIGNAL_RED)
    d.line(6, 12, 20, 12, width=3)
    d.line(4, 20, 14, 20, width=3)


def hourglass(d):
    glass = [(16, 8), (48, 8), (34, 32), (48, 56), (16, 56), (30, 32)]
    d.fill(glass, FILL, 0.9)
    d.fill([(24, 50), (40, 50), (44, 54), (20, 54)], "#c9b78c")
    d.fill([(22, 14), (42, 14), (32, 28)], "#c9b78c")
    d.stroke(glass, width=4, closed=True)
    d.line(10, 7, 54, 7, width=BOLD)
    d.line(10, 57, 54, 57, width=BOLD)


def arrow(d):  # points up: rotate in the game
    pts = [(32, 6), (54, 30), (40, 30), (40, 58), (24, 58), (24, 30), (10, 30)]
    d.fill(pts, FILL, 0.9)
    d.stroke(pts, width=4.5, closed=True)


def ring(d):  # a full radial gauge track; the game draws the filled part over it
    d.circle(32, 32, 26, width=6, opacity=0.35)
    d.circle(32, 32, 29.5, width=1.4, opacity=0.8)
    d.circle(32, 32, 22.5, width=1.4, opacity=0.8)
    for k in range(12):
        a = 2 * math.pi * k / 12
        d.line(32 + 20 * math.cos(a), 32 + 20 * math.sin(a), 32 + 17 * math.cos(a), 32 + 17 * math.sin(a), width=1.6, passes=1)


def finger(d):  # a pointing hand, fingertip at the top centre
    hand = [(28, 6), (36, 6), (38, 10), (38, 28), (46, 28), (50, 32), (52, 44), (48, 58), (24, 58), (18, 46), (16, 36), (20, 34), (26, 40), (26, 10)]
    d.fill(hand, "#fbf3e6", 0.95)
    d.stroke(hand, width=3.8, closed=True)
    d.line(38, 30, 38, 38, width=2)
    d.line(45, 30, 45, 38, width=2)
    for r in (4, 9):
        d.arc(32, 6, r, math.pi * 1.1, math.pi * 1.9, width=1.6, opacity=0.6, passes=1)


def goal_marker(d):  # a flag on a pin, the pin point at the bottom centre
    d.line(24, 58, 24, 6, width=4.5)
    flag = [(26, 8), (54, 14), (26, 28)]
    d.fill(flag, SIGNAL_RED)
    d.hatch(flag, angle=70, spacing=2.6, width=1.1, colour=shade(SIGNAL_RED, 0.7), opacity=0.7)
    d.stroke(flag, width=3, closed=True)
    d.ellipse(24, 58, 12, 4, width=2.4, opacity=0.7)


ICONS = {
    "play": play,
    "build": build,
    "pause": pause,
    "back": back,
    "next": lambda d: chevron(d, False),
    "prev": lambda d: chevron(d, True),
    "star_full": lambda d: star(d, True),
    "star_empty": lambda d: star(d, False),
    "lock": lock,
    "money": money,
    "settings": settings,
    "sound": sound,
    "music": music,
    "language": language,
    "restart": restart,
    "exit": exit_,
    "check": check,
    "close": close,
    "slow_down": slow_down,
    "redirect": redirect,
    "through_only": through_only,
    "double_income": double_income,
    "ebrake": ebrake,
    "hourglass": hourglass,
    "arrow": arrow,
    "ring": ring,
    "finger": finger,
    "goal_marker": goal_marker,
}


def make():
    for name, draw in ICONS.items():
        icon(name, draw)
