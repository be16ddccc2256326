"""The host, a gentleman in a top hat with a beard; the logo; comic panels."""

import math

from pencil import GOLD, GRAPHITE, MONEY, SIGNAL_RED, TRAIN_COLOURS, Drawing, shade

GENT_W, GENT_H = 256, 384
SKIN = "#f3dcc4"
BEARD = "#8a7560"
JACKET = "#4a4a52"
HAT = "#2a2a2a"
COMIC = 256

# Face parts per frame: mouth shape, eyes, brows, hat raised.
FRAMES = {
    "idle": ("smile", "open", "calm", False),
    "talk_a": ("open_small", "open", "calm", False),
    "talk_b": ("open_wide", "open", "up", False),
    "laugh": ("laugh", "closed", "up", False),
    "hat_lift": ("smile", "open", "up", True),
    "lose": ("frown", "wide", "sad", False),
}


def capture(d, draw):
    saved, d.body = d.body, []
    draw()
    drawn, d.body = d.body, saved
    return "".join(drawn)


def group(d, transform, draw):
    d.add('<g transform="%s">%s</g>' % (transform, capture(d, draw)))


def torso(d):
    coat = [(30, 384), (44, 300), (96, 270), (160, 270), (212, 300), (226, 384)]
    d.fill(coat, JACKET)
    d.hatch(coat, angle=75, spacing=3.5, width=1.0, colour="#25252a", opacity=0.6)
    shirt = [(104, 272), (152, 272), (128, 350)]
    d.fill(shirt, "#ffffff")
    d.stroke(coat, width=2.6)
    d.stroke([(96, 270), (118, 330), (128, 350)], width=2.0)  # lapels
    d.stroke([(160, 270), (138, 330), (128, 350)], width=2.0)
    tie = [(112, 272), (128, 282), (144, 272), (144, 292), (128, 282), (112, 292)]
    d.fill(tie, SIGNAL_RED)
    d.stroke(tie, width=1.8, closed=True)
    for y in (360, 376):  # buttons
        d.circle(128, y, 3.2, width=1.4, fill="#222222")
    d.stroke([(196, 322), (214, 322)], width=1.4, colour=GOLD)  # watch chain
    d.arc(188, 330, 10, 0.2, 2.6, width=1.4, colour=GOLD)


def head(d, eyes, brows):
    d.fill([(108, 232), (148, 232), (150, 272), (106, 272)], SKIN)  # neck
    d.ellipse(128, 178, 46, 56, width=2.4, fill=SKIN)
    d.ellipse(82, 182, 7, 12, width=1.8, fill=SKIN)  # ears
    d.ellipse(174, 182, 7, 12, width=1.8, fill=SKIN)
    for side in (-1, 1):
        x = 128 + side * 18
        if eyes == "closed":
            d.arc(x, 168, 7, math.pi * 1.1, math.pi * 1.9, width=2.4)
        else:
            r = 4.2 if eyes == "wide" else 3.2
            d.fill_circle(x, 168, r + 2.6, "#ffffff")
            d.fill_circle(x, 168, r, "#202020")
        lift = {"calm": 0, "up": -5, "sad": -3}[brows]
        tilt = {"calm": 1, "up": 2, "sad": -5}[brows]
        d.line(x - side * 10, 154 + lift + tilt, x + side * 10, 154 + lift - tilt, width=3.2)
    d.stroke([(128, 172), (122, 192), (130, 194)], width=2.0)  # nose


def beard(d, mouth):
    shape = [(82, 186), (92, 214), (108, 226), (148, 226), (164, 214), (174, 186), (178, 214), (166, 246), (146, 264), (128, 270), (110, 264), (90, 246), (78, 214)]
    d.fill(shape, BEARD)
    d.hatch(shape, angle=80, spacing=2.8, width=1.0, colour=shade(BEARD, 0.6), opacity=0.7)
    d.stroke(shape, width=2.0, closed=True)
    mouths = {
        "smile": lambda: d.arc(128, 210, 12, 0.3, math.pi - 0.3, width=2.6),
        "open_small": lambda: d.ellipse(128, 218, 7, 5, width=2.2, fill="#5a2020"),
        "open_wide": lambda: d.ellipse(128, 220, 11, 9, width=2.4, fill="#5a2020"),
        "laugh": lambda: d.stroke([(112, 212), (144, 212), (136, 230), (120, 230)], width=2.4, closed=True, fill="#5a2020"),
        "frown": lambda: d.arc(128, 230, 11, math.pi + 0.4, 2 * math.pi - 0.4, width=2.6),
    }
    mouths[mouth]()
    for side in (-1, 1):  # moustache
        d.stroke([(128, 203), (128 + side * 14, 200), (128 + side * 26, 206), (128 + side * 30, 198)], width=4, colour=shade(BEARD, 0.55))


def hat(d):
    d.fill([(70, 116), (186, 116), (186, 124), (70, 124)], HAT)
    d.ellipse(128, 120, 62, 9, width=2.4, fill=HAT)  # brim
    crown = [(88, 118), (90, 30), (166, 30), (168, 118)]
    d.fill(crown, HAT)
    d.hatch(crown, angle=90, spacing=4, width=1.0, colour="#6a6a6a", opacity=0.5)
    d.stroke(crown, width=2.6)
    d.ellipse(128, 30, 38, 6, width=2.2, fill="#3a3a3a")
    band = [(89, 98), (167, 98), (168, 112), (88, 112)]
    d.fill(band, "#5b2f2f")
    d.stroke(band, width=1.6, closed=True)


def raised_arm(d):
    d.fill([(196, 300), (222, 292), (232, 120), (212, 118)], JACKET)
    d.stroke([(196, 300), (212, 118)], width=2.4)
    d.stroke([(222, 292), (232, 120)], width=2.4)
    d.ellipse(222, 104, 14, 16, width=2.2, fill=SKIN)  # hand holding the brim


def gent(d, frame):
    mouth, eyes, brows, lifted = FRAMES[frame]
    torso(d)
    head(d, eyes, brows)
    beard(d, mouth)
    if lifted:
        raised_arm(d)
        group(d, "translate(30 -36) rotate(14 128 120)", lambda: hat(d))
    else:
        d.stroke([(86, 150), (80, 134), (92, 124)], width=2.0)  # hair under the hat
        d.stroke([(170, 150), (176, 134), (164, 124)], width=2.0)
        hat(d)
        if frame == "lose":
            for x, y in ((60, 180), (196, 170), (64, 220)):  # sweat drops
                d.stroke([(x, y - 8), (x + 4, y + 2), (x, y + 5), (x - 4, y + 2)], width=1.4, closed=True, fill="#cfe0ea")


def gents():
    for frame in FRAMES:
        d = Drawing("host/gent_" + frame, GENT_W, GENT_H)
        gent(d, frame)
        d.save()


LETTERS = {  # strokes in a 60x100 cell, baseline at 100
    "P": [[(0, 100), (0, 0)], [(0, 0), (30, 0), (46, 10), (48, 26), (40, 42), (26, 50), (0, 50)]],
    "l": [[(8, 0), (6, 86), (12, 100), (22, 96)]],
    "o": [[(26 + 22 * math.cos(a * math.pi / 10), 70 + 30 * math.sin(a * math.pi / 10)) for a in range(21)]],
    "v": [[(0, 40), (22, 100), (44, 40)]],
    "i": [[(4, 46), (4, 100)], [(2, 24), (6, 26), (4, 28), (2, 24)]],
    "k": [[(4, 0), (4, 100)], [(40, 40), (4, 76)], [(16, 66), (42, 100)]],
}
ADVANCE = {"P": 62, "l": 30, "o": 58, "v": 54, "i": 22, "k": 50}


def lettering(d, word, x, y, scale, colour=GRAPHITE):
    for ch in word:
        for stroke in LETTERS[ch]:
            pts = [(x + px * scale, y + py * scale) for px, py in stroke]
            d.stroke(pts, width=9 * scale / 1.2, colour=colour, amp=0.8)
        x += ADVANCE[ch] * scale


def side_train(d, x, y, unit):
    """A little train seen from the side, running right along y."""
    colours = [TRAIN_COLOURS[0], TRAIN_COLOURS[1], TRAIN_COLOURS[2]]
    d.line(x - unit, y + unit * 0.9, x + unit * 11, y + unit * 0.9, width=2.0)
    for k, colour in enumerate(colours):
        cx = x + k * unit * 3.4
        if k == 0:  # locomotive at the front, so drawn last on the right
            continue
        d.rect(cx, y - unit * 1.6, unit * 3, unit * 1.9, width=2.0, fill=colour)
        for w in (0.6, 2.4):
            d.circle(cx + unit * w, y + unit * 0.45, unit * 0.42, width=1.6, fill="#ffffff")
    lx = x + 2 * unit * 3.4 + unit * 3.4
    d.rect(lx, y - unit * 1.3, unit * 2.6, unit * 1.6, width=2.2, fill=colours[0])  # boiler
    d.rect(lx - unit * 0.2, y - unit * 2.4, unit * 1.2, unit * 2.7, width=2.2, fill=shade(colours[0], 0.8))  # cab
    d.rect(lx + unit * 1.9, y - unit * 2.1, unit * 0.5, unit * 0.8, width=2.0, fill=HAT)  # chimney
    for w in (0.5, 1.5, 2.3):
        d.circle(lx + unit * w, y + unit * 0.45, unit * 0.42, width=1.6, fill="#ffffff")
    for k, r in enumerate((0.5, 0.7, 0.9)):  # steam
        d.circle(lx + unit * (2.0 - k * 1.1), y - unit * (2.6 + k * 0.7), unit * r, width=1.2, opacity=0.6, fill="#ffffff")


def logo():
    d = Drawing("logo/logo", 512, 256)
    lettering(d, "Plovik", 84, 40, 1.2)
    d.stroke([(70, 176), (250, 170), (450, 178)], width=3.2, opacity=0.8)  # underline
    side_train(d, 150, 222, 16)
    d.save()


def app_icon():
    """The desktop icon: a paper card with the logo's P and the little train."""
    d = Drawing("logo/app_icon", 256, 256)
    d.fill_rect(12, 12, 232, 232, "#fbf8f0", rx=18)
    lettering(d, "P", 92, 30, 1.3)
    side_train(d, 40, 208, 10)
    d.rect(12, 12, 232, 232, width=4.0)
    d.save()


def panel(name, frame, extra):
    d = Drawing(name, COMIC, COMIC)
    d.fill_rect(6, 6, COMIC - 12, COMIC - 12, "#fbf8f0")
    group(d, "translate(40 40) scale(0.56)", lambda: gent(d, frame))
    extra(d)
    d.rect(6, 6, COMIC - 12, COMIC - 12, width=3.6)
    d.save()


def stars(d):
    for x, y, r in ((40, 50, 14), (214, 60, 18), (200, 140, 11)):
        pts = [(x + (r if k % 2 == 0 else r * 0.45) * math.cos(-math.pi / 2 + math.pi * k / 5), y + (r if k % 2 == 0 else r * 0.45) * math.sin(-math.pi / 2 + math.pi * k / 5)) for k in range(10)]
        d.stroke(pts, width=2.2, closed=True, fill=GOLD)


def coins(d):
    for x, y in ((34, 70), (210, 50), (222, 120), (30, 150), (196, 200)):
        d.circle(x, y, 11, width=2.0, fill=shade(MONEY, 1.5))
        d.line(x, y - 6, x, y + 6, width=1.6, colour=shade(MONEY, 0.6))


def passing_train(d):
    side_train(d, 30, 236, 7)


def boom(d):
    pts = [(210 + (30 if k % 2 == 0 else 14) * math.cos(math.pi * k / 8), 60 + (30 if k % 2 == 0 else 14) * math.sin(math.pi * k / 8)) for k in range(16)]
    d.stroke(pts, width=2.2, closed=True, fill="#f0a040")


def rain(d):
    d.ellipse(128, 30, 70, 18, width=2.4, fill="#c8ccd2")
    for k in range(10):
        x = 70 + k * 12
        d.line(x, 52 + (k % 3) * 8, x - 4, 70 + (k % 3) * 8, width=1.6, colour="#5a6e7c")


def broken_track(d):
    for y in (222, 240):
        d.line(20, y, 100, y + 4, width=2.4)
        d.line(150, y - 6, 236, y - 2, width=2.4)
    for x in range(26, 96, 14):
        d.line(x, 216, x + 1, 248, width=1.6, opacity=0.7)
    d.stroke([(110, 222), (124, 212), (132, 228), (144, 214)], width=2.0, colour=SIGNAL_RED)


def comics():
    panel("ui/comic_win_1", "laugh", stars)
    panel("ui/comic_win_2", "hat_lift", passing_train)
    panel("ui/comic_win_3", "idle", coins)
    panel("ui/comic_lose_1", "lose", boom)
    panel("ui/comic_lose_2", "lose", broken_track)
    panel("ui/comic_lose_3", "lose", rain)


def make():
    gents()
    logo()
    app_icon()
    comics()
