"""Trains from above in the five pencil colours; forward is up."""

import math
import os

from pencil import ASSETS, GRAPHITE, TRAIN_COLOURS, Drawing, shade

LOCO_W, LOCO_L = 64, 192
COACH_W, COACH_L = 64, 160
PASSENGER = 32


def buffers(d, y, w, up):
    """Two buffer heads on a beam end; up means they point to the top."""
    for x in (w / 2 - 15, w / 2 + 15):
        d.rect(x - 4, y - (6 if up else 0), 8, 6, width=1.6, fill="#ffffff")


def colour_body(d, pts, colour, angle):
    """Coloured-pencil fill: a wash, hatching in a deeper shade, a firm outline."""
    d.fill(pts, shade(colour, 1.25), 0.95)
    d.hatch(pts, angle=angle, spacing=2.6, width=1.3, colour=shade(colour, 0.8), opacity=0.75, amp=0.4)


def rounded(x, y, w, h, r, n=5):
    pts = []
    corners = [(x + w - r, y + r, -math.pi / 2), (x + w - r, y + h - r, 0), (x + r, y + h - r, math.pi / 2), (x + r, y + r, math.pi)]
    for cx, cy, a0 in corners:
        for i in range(n + 1):
            a = a0 + (math.pi / 2) * i / n
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def loco(i):
    colour = TRAIN_COLOURS[i]
    d = Drawing("trains/loco_%d" % i, LOCO_W, LOCO_L)
    w = LOCO_W
    buffers(d, 12, w, True)
    frame = [(6, 12), (w - 6, 12), (w - 6, LOCO_L - 12), (6, LOCO_L - 12)]
    d.fill(frame, "#d9d4c6", 0.95)  # running board
    d.stroke(frame, width=2.2, closed=True)
    buffers(d, LOCO_L - 12, w, False)
    boiler = rounded(14, 18, w - 28, 112, 6)
    colour_body(d, boiler, colour, 80)
    d.stroke(boiler, width=2.4, closed=True)
    for y in (46, 74, 102):  # boiler bands
        d.line(15, y, w - 15, y, width=1.2, opacity=0.7, passes=1)
    d.fill_rect(15, 19, w - 30, 14, "#3a3a3a", 0.75)  # smokebox front
    d.fill_circle(w / 2, 40, 7.5, "#1f1f1f")  # chimney
    d.circle(w / 2, 40, 8, width=2.0)
    d.circle(w / 2, 68, 6, width=1.8, fill=shade(colour, 0.85))  # steam dome
    d.circle(w / 2, 92, 3.6, width=1.4, fill="#ffffff")  # safety valve
    cab = [(8, 130), (w - 8, 130), (w - 8, 170), (8, 170)]
    colour_body(d, cab, colour, 20)
    d.stroke(cab, width=2.6, closed=True)
    for x in (18, w / 2, w - 18):  # roof seams
        d.line(x, 133, x, 167, width=0.9, opacity=0.6, passes=1)
    d.line(8, 134, w - 8, 134, width=1.4)
    bunker = [(12, 170), (w - 12, 170), (w - 12, LOCO_L - 14), (12, LOCO_L - 14)]
    d.fill(bunker, "#2b2b2b", 0.8)  # coal
    d.hatch(bunker, angle=60, spacing=2, width=1, colour="#111111", opacity=0.7)
    d.stroke(bunker, width=1.8, closed=True)
    d.save()
    return d


def coach(i, colour=None, name=None):
    colour = colour or TRAIN_COLOURS[i]
    d = Drawing(name or "trains/coach_%d" % i, COACH_W, COACH_L)
    w = COACH_W
    buffers(d, 10, w, True)
    buffers(d, COACH_L - 10, w, False)
    d.rect(w / 2 - 9, 3, 18, 8, width=1.4, fill="#ffffff")  # gangways
    d.rect(w / 2 - 9, COACH_L - 11, 18, 8, width=1.4, fill="#ffffff")
    body = rounded(6, 10, w - 12, COACH_L - 20, 9)
    colour_body(d, body, colour, 78)
    d.stroke(body, width=2.6, closed=True)
    roof = rounded(14, 16, w - 28, COACH_L - 32, 7)
    d.fill(roof, shade(colour, 1.5), 0.8)  # lighter clerestory roof
    d.stroke(roof, width=1.6, closed=True)
    for y in range(32, COACH_L - 24, 24):  # ventilators
        d.circle(w / 2, y, 3.2, width=1.3, fill="#ffffff")
    d.line(10, 24, w - 10, 24, width=1.0, opacity=0.6, passes=1)
    d.line(10, COACH_L - 24, w - 10, COACH_L - 24, width=1.0, opacity=0.6, passes=1)
    d.save()
    return d


def passenger(i):
    colour = TRAIN_COLOURS[i]
    d = Drawing("trains/passenger_%d" % i, PASSENGER, PASSENGER)
    c = PASSENGER / 2
    shoulders = d.ellipse_points(c, c + 1, 13.5, 8.5)[:-1]
    d.fill(shoulders, colour, 1.0)
    d.hatch(shoulders, angle=70, spacing=2.2, width=1.0, colour=shade(colour, 0.75), opacity=0.6, amp=0.2)
    d.stroke(shoulders, width=1.6, closed=True, amp=0.3)
    d.fill_circle(c, c, 5.5, "#f2dcc0")  # head
    d.fill_circle(c, c, 3.6, "#4a4a4a", 0.9)  # hat crown from above
    d.circle(c, c, 5.6, width=1.3, amp=0.2)
    d.save()
    return d


# The car sheet: every car and figure on one texture, so that a car changes
# colour by changing only its mesh (the mesh's uvs pick the picture).
# Columns of 64 px: locomotives 0-4, coaches 5-9, the plain coach 10, and
# the five passengers stacked in column 11.
PLAIN_COACH = "#b9b4a6"
SHEET_W, SHEET_H = 12 * 64, LOCO_L


def nested(d, x, y, tag):
    """A drawing placed inside the sheet, its ids made unique."""
    inner = d.svg().strip()
    inner = inner.replace('id="pencil"', 'id="pencil_%s"' % tag).replace("url(#pencil)", "url(#pencil_%s)" % tag)
    return inner.replace("<svg ", '<svg x="%d" y="%d" ' % (x, y), 1)


def sheet(locos, coaches, plain, passengers):
    parts = []
    for i, d in enumerate(locos):
        parts.append(nested(d, 64 * i, 0, "l%d" % i))
    for i, d in enumerate(coaches):
        parts.append(nested(d, 64 * (5 + i), 0, "c%d" % i))
    parts.append(nested(plain, 64 * 10, 0, "plain"))
    for i, d in enumerate(passengers):
        parts.append(nested(d, 64 * 11, 32 * i, "p%d" % i))
    head = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (
        SHEET_W,
        SHEET_H,
        SHEET_W,
        SHEET_H,
    )
    path = os.path.join(ASSETS, "trains/sheet.svg")
    with open(path, "w") as f:
        f.write(head + "".join(parts) + "</svg>\n")


def make():
    locos, coaches, passengers = [], [], []
    for i in range(len(TRAIN_COLOURS)):
        locos.append(loco(i))
        coaches.append(coach(i))
        passengers.append(passenger(i))
    plain = coach(0, PLAIN_COACH, "trains/coach_plain")
    sheet(locos, coaches, plain, passengers)
