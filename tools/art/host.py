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


def scene_panel(name, draw):
    """A comic panel without the host: the world as he sees it."""
    d = Drawing(name, COMIC, COMIC)
    d.fill_rect(6, 6, COMIC - 12, COMIC - 12, "#fbf8f0")
    draw(d)
    d.rect(6, 6, COMIC - 12, COMIC - 12, width=3.6)
    d.save()


def star_points(x, y, r, inner, n):
    return [(x + (r if k % 2 == 0 else inner) * math.cos(-math.pi / 2 + math.pi * k / n), y + (r if k % 2 == 0 else inner) * math.sin(-math.pi / 2 + math.pi * k / n)) for k in range(2 * n)]


def side_loco(d, x, y, unit, colour, facing=1):
    """A locomotive from the side, its chimney towards facing (1 right, -1 left); x is its middle."""

    def draw():
        d.rect(-unit * 1.6, -unit * 1.3, unit * 3.2, unit * 1.6, width=2.2, fill=colour)  # boiler
        d.rect(-unit * 2.4, -unit * 2.5, unit * 1.3, unit * 2.8, width=2.2, fill=shade(colour, 0.8))  # cab
        d.rect(-unit * 2.6, -unit * 2.8, unit * 1.7, unit * 0.4, width=1.8, fill=HAT)  # cab roof
        d.rect(unit * 0.8, -unit * 2.2, unit * 0.6, unit * 0.9, width=2.0, fill=HAT)  # chimney
        d.stroke([(unit * 1.6, unit * 0.3), (unit * 2.3, unit * 0.3), (unit * 1.6, -unit * 0.5)], width=1.8, closed=True, fill="#8a8a8a")  # cowcatcher
        for w in (-1.7, -0.4, 0.9):
            d.circle(unit * w, unit * 0.55, unit * 0.5, width=1.6, fill="#ffffff")

    group(d, "translate(%s %s) scale(%s 1)" % (x, y, facing), draw)


def rail_line(d, y, x0=10, x1=246):
    d.line(x0, y, x1, y, width=2.2)
    for x in range(x0 + 6, x1, 16):
        d.line(x, y + 1, x - 4, y + 7, width=1.2, opacity=0.6, passes=1)


def speed_lines(d, x, y, facing):
    for k, dy in enumerate((-22, -12, -2)):
        d.line(x - facing * (8 + 6 * k), y + dy, x - facing * (40 + 6 * k), y + dy, width=1.4, opacity=0.7)


def puff(d, x, y, r, colour="#d8d8d8", opacity=0.9):
    pts = []
    for k in range(18):
        a = 2 * math.pi * k / 18
        rr = r * (1 + 0.18 * math.cos(5 * a + x))
        pts.append((x + rr * math.cos(a), y + rr * 0.8 * math.sin(a)))
    d.stroke(pts, width=1.8, closed=True, fill=colour, opacity=opacity)


def trains_meet(d):
    rail_line(d, 190)
    side_loco(d, 62, 176, 12, TRAIN_COLOURS[0], 1)
    side_loco(d, 194, 176, 12, TRAIN_COLOURS[2], -1)
    speed_lines(d, 30, 176, 1)
    speed_lines(d, 226, 176, -1)
    for x in (118, 138):  # "!!"
        d.line(x, 70, x, 110, width=6, colour=SIGNAL_RED)
        d.fill_circle(x, 124, 4.5, SIGNAL_RED)
    for k in range(3):
        puff(d, 76 - k * 14, 132 - k * 16, 8 + k * 3)
        puff(d, 182 + k * 14, 132 - k * 16, 8 + k * 3)


def big_boom(d):
    d.stroke(star_points(128, 132, 104, 52, 11), width=3, closed=True, fill="#f0a040")
    d.stroke(star_points(128, 132, 62, 32, 9), width=2.2, closed=True, fill="#f8d860")
    d.fill_circle(128, 132, 20, "#fffbe8")
    for x, y, a in ((40, 40, 30), (214, 36, -40), (30, 214, 70), (222, 206, 10)):  # flying debris
        group(d, "rotate(%s %s %s)" % (a, x, y), lambda x=x, y=y: d.rect(x - 12, y - 5, 24, 10, width=1.8, fill=TRAIN_COLOURS[0 if x < 128 else 2]))
    for x, y in ((70, 220), (190, 44)):  # a lost wheel each way
        d.circle(x, y, 10, width=2, fill="#ffffff")
        d.line(x - 10, y, x + 10, y, width=1.2)


def sooty_gent(d):
    group(d, "translate(40 40) scale(0.56)", lambda: gent(d, "lose"))
    for x, y, r in ((108, 140, 6), (150, 150, 7), (126, 162, 5)):
        d.hatch_circle(x, y, r, angle=30, spacing=2, width=1.0, colour="#333333", opacity=0.8)
    for x, y, r in ((36, 60, 20), (220, 48, 24), (40, 120, 14), (216, 118, 16)):
        puff(d, x, y, r, colour="#9a9a9a", opacity=0.75)


def flying_money(d):
    bag = [(80, 230), (70, 190), (90, 160), (84, 146), (120, 146), (114, 160), (134, 190), (124, 230)]
    d.stroke(bag, width=2.4, closed=True, fill="#d9c9a2")
    d.line(84, 154, 120, 154, width=2.2)
    d.stroke([(88, 212), (102, 206), (116, 212)], width=1.6, opacity=0.6)  # empty: it sags
    for x, y in ((150, 130), (182, 96), (214, 56), (160, 60)):
        d.circle(x, y, 12, width=2.0, fill=shade(MONEY, 1.5))
        d.line(x, y - 6, x, y + 6, width=1.6, colour=shade(MONEY, 0.6))
        for side in (-1, 1):  # little wings carry it off
            d.stroke([(x + side * 10, y - 2), (x + side * 24, y - 14), (x + side * 20, y - 2), (x + side * 12, y + 2)], width=1.4, closed=True, fill="#ffffff")
    for k in range(3):
        d.line(136 - k * 6, 150 + k * 6, 120 - k * 6, 164 + k * 6, width=1.2, opacity=0.6)


def empty_pockets(d):
    group(d, "translate(40 40) scale(0.56)", lambda: gent(d, "lose"))
    for x in (50, 206):  # pocket linings turned out
        lining = [(x - 14, 214), (x + 14, 214), (x + 10, 238), (x, 246), (x - 10, 238)]
        d.stroke(lining, width=2.0, closed=True, fill="#ffffff")
    moth = (196, 60)
    for side in (-1, 1):
        d.ellipse(moth[0] + side * 8, moth[1], 8, 5, width=1.4, fill="#d8d0c0")
    d.stroke([(198, 76), (186, 96), (196, 116), (184, 140)], width=1.0, opacity=0.5)  # its flight path


def rain(d):
    group(d, "translate(40 40) scale(0.56)", lambda: gent(d, "lose"))
    d.ellipse(128, 30, 70, 18, width=2.4, fill="#c8ccd2")
    for k in range(10):
        x = 70 + k * 12
        d.line(x, 52 + (k % 3) * 8, x - 4, 70 + (k % 3) * 8, width=1.6, colour="#5a6e7c")


def shed_side(d, x0, x1, top, ground, broken=False):
    mid = (x0 + x1) / 2
    if broken:  # the roof caved in, the walls leaning
        d.stroke([(x0, ground), (x0 + 12, top + 30), (mid - 10, ground - 30)], width=2.6, fill="#e9e1cf")
        d.stroke([(x1, ground), (x1 - 6, top + 44), (mid + 20, ground - 20)], width=2.6, fill="#e9e1cf")
        for k in range(6):  # fallen planks
            xa = x0 + 14 + k * (x1 - x0 - 28) / 6
            d.stroke([(xa, ground - 4 - (k % 2) * 10), (xa + 30, ground - 16 + (k % 3) * 6)], width=4, colour="#7a5a3a")
        return
    d.stroke([(x0, ground), (x0, top + 40), (mid, top), (x1, top + 40), (x1, ground)], width=2.6, fill="#e9e1cf")
    d.hatch([(x0, top + 40), (mid, top), (x1, top + 40)], angle=60, spacing=4, opacity=0.5)
    d.rect(mid - 28, ground - 60, 56, 60, width=2.2, fill="#2b2b2b")  # the doorway


def crowded_shed(d):
    rail_line(d, 220)
    shed_side(d, 20, 130, 90, 220)
    for k, colour in enumerate(TRAIN_COLOURS[:3]):  # three trips queued, the last one waiting outside
        side_loco(d, 160 + k * 30, 202 - k * 44, 9, colour, -1)
    d.circle(196, 52, 26, width=2.4, fill="#ffffff")  # the countdown running out
    d.line(196, 52, 196, 34, width=2.4)
    d.line(196, 52, 210, 60, width=2.4, colour=SIGNAL_RED)
    for a in (-0.6, 0.6):
        d.line(196 + 30 * math.sin(a), 52 - 30 * math.cos(a), 196 + 38 * math.sin(a), 52 - 38 * math.cos(a), width=2.2)


def falling_shed(d):
    rail_line(d, 220)
    group(d, "rotate(-14 60 220)", lambda: shed_side(d, 60, 170, 90, 220))
    d.stroke([(118, 60), (110, 96), (124, 120), (112, 150), (126, 180)], width=3, colour="#222222")  # the crack
    for x, y in ((176, 70), (196, 96), (216, 122)):  # it goes over
        d.line(x, y, x + 16, y + 10, width=1.6, opacity=0.7)
    for x, y, r in ((60, 206, 22), (128, 212, 26), (196, 206, 24)):
        puff(d, x, y, r, colour="#cbbfa8", opacity=0.8)


def dusty_gent(d):
    group(d, "translate(40 40) scale(0.56)", lambda: gent(d, "lose"))
    for k in range(7):  # a heap of planks before him
        xa = 20 + k * 32
        d.stroke([(xa, 240 - (k % 2) * 8), (xa + 40, 228 + (k % 3) * 5)], width=5, colour="#7a5a3a")
    for x, y, r in ((36, 70, 18), (222, 80, 20)):
        puff(d, x, y, r, colour="#cbbfa8", opacity=0.8)


def comics():
    panel("ui/comic_win_1", "laugh", stars)
    panel("ui/comic_win_2", "hat_lift", passing_train)
    panel("ui/comic_win_3", "idle", coins)
    scene_panel("ui/comic_crash_1", trains_meet)
    scene_panel("ui/comic_crash_2", big_boom)
    scene_panel("ui/comic_crash_3", sooty_gent)
    scene_panel("ui/comic_bankrupt_1", flying_money)
    scene_panel("ui/comic_bankrupt_2", empty_pockets)
    scene_panel("ui/comic_bankrupt_3", rain)
    scene_panel("ui/comic_collapse_1", crowded_shed)
    scene_panel("ui/comic_collapse_2", falling_shed)
    scene_panel("ui/comic_collapse_3", dusty_gent)


def make():
    gents()
    logo()
    app_icon()
    comics()
