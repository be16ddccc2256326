"""Interface paper: cards, buttons, tape, notes, stamps, the flap board."""

import math

from pencil import GRAPHITE, PAPER, SIGNAL_RED, Drawing, fmt, path_d, shade

NOTE_YELLOW = "#f7e58a"
FLAP_DARK = "#232323"
STAMP_INK = "#b8322b"


def flat(d, shape, colour, opacity=1.0):
    """A fill outside the pencil filter, so 9-slice centres stay even."""
    d.base.append('<path d="%s" fill="%s" fill-opacity="%s"/>' % (path_d(shape, True), colour, fmt(opacity)))


def rounded(x, y, w, h, r, n=6):
    pts = []
    for cx, cy, a0 in ((x + w - r, y + r, -math.pi / 2), (x + w - r, y + h - r, 0), (x + r, y + h - r, math.pi / 2), (x + r, y + r, math.pi)):
        pts += [(cx + r * math.cos(a0 + math.pi / 2 * i / n), cy + r * math.sin(a0 + math.pi / 2 * i / n)) for i in range(n + 1)]
    return pts


def paper_panel(name, w, h, r, fill=PAPER, edge=2.6):
    d = Drawing(name, w, h)
    inset = 6
    flat(d, rounded(inset + 2, inset + 4, w - 2 * inset, h - 2 * inset, r), "#3a3020", 0.16)  # shadow
    body = rounded(inset, inset, w - 2 * inset, h - 2 * inset, r)
    flat(d, body, fill)
    d.stroke(body, width=edge, closed=True, amp=0.6)
    return d


def card():
    d = paper_panel("ui/card", 128, 128, 10)
    d.save()


def button():
    d = paper_panel("ui/button", 192, 80, 14, fill="#fbf8f0", edge=3.2)
    d.line(20, 66, 172, 66, width=1.2, opacity=0.35, passes=1)  # pressed-paper underline
    d.save()


def button_round(name="ui/button_round", fill="#fbf8f0", ring=None):
    d = Drawing(name, 128, 128)
    d.fill_circle(66, 68, 56, "#3a3020", 0.16)
    d.fill_circle(64, 64, 56, fill)
    d.circle(64, 64, 56, width=3.4)
    if ring:
        d.circle(64, 64, 50, width=4.0, colour=ring, opacity=0.9)
    else:
        d.circle(64, 64, 50, width=1.0, opacity=0.4, passes=1)
    d.save()


def button_round_states():
    # A toggle that is on: a highlighter wash; a setting the player should notice: a red ring.
    button_round("ui/button_round_on", fill="#f6e08a")
    button_round("ui/button_round_warn", ring=SIGNAL_RED)


def torn_edge(d, x, y0, y1, depth):
    pts = []
    y = y0
    while y < y1:
        pts.append((x + d.rng.uniform(-depth, depth), y))
        y += d.rng.uniform(2, 4)
    pts.append((x, y1))
    return pts


def tape():
    w, h = 128, 40
    d = Drawing("ui/tape", w, h)
    left = torn_edge(d, 6, 4, h - 4, 3)
    right = torn_edge(d, w - 6, 4, h - 4, 3)
    strip = right + left[::-1]
    d.fill(strip, "#efe6c8", 0.7)
    d.hatch(strip, angle=0, spacing=3, width=0.6, colour="#a89a70", opacity=0.35)
    d.stroke(strip, width=1.1, closed=True, opacity=0.45, passes=1)
    d.save()


def note(name, w, h, colour):
    d = Drawing(name, w, h)
    m = 8
    body = [(m, m), (w - m, m), (w - m, h - m - 24), (w - m - 24, h - m), (m, h - m)]
    flat(d, [(x + 3, y + 5) for x, y in body], "#3a3020", 0.16)
    flat(d, body, colour)
    d.fill_rect(m, m, w - 2 * m, 18, shade(colour, 0.93), 0.8)  # glue strip
    curl = [(w - m, h - m - 24), (w - m - 24, h - m), (w - m - 20, h - m - 20)]
    d.fill(curl, shade(colour, 0.85))
    d.stroke(curl, width=1.4, closed=True, opacity=0.8)
    d.stroke(body, width=1.8, closed=True, opacity=0.75)
    return d


def sticky_note():
    note("ui/sticky_note", 256, 256, NOTE_YELLOW).save()


def post_it():
    d = note("ui/post_it", 128, 128, "#f9eaa8")
    d.save()


def queue_note():
    """A small note with a shed's queue jotted down on it, three lines long."""
    d = note("ui/queue_note", 128, 128, "#f9eaa8")
    for y, right in ((50, 84), (70, 96), (90, 74)):
        d.line(22, y, right, y + d.rng.uniform(-1.5, 1.5), width=2.0, opacity=0.55, passes=1)
    d.save()


def pin():
    """A drawing pin's head from above, dark enough for a white number."""
    s = 64
    d = Drawing("ui/pin", s, s)
    c = s / 2
    d.fill_circle(c + 2, c + 3, 26, "#3a3020", 0.2)
    d.fill_circle(c, c, 26, GRAPHITE)
    d.hatch_circle(c, c, 24, angle=40, spacing=3.0, width=0.8, colour="#202022", opacity=0.6)
    d.arc(c, c, 19, math.radians(200), math.radians(250), width=2.2, colour="#ffffff", opacity=0.35)
    d.circle(c, c, 26, width=2.2)
    d.save()


def speech_bubble():
    w, h = 256, 160
    d = Drawing("ui/speech_bubble", w, h)
    body = rounded(6, 6, w - 12, 118, 24)
    tail = [(24, 118), (18, 154), (46, 118)]
    flat(d, [(x + 3, y + 4) for x, y in body], "#3a3020", 0.16)
    flat(d, body, "#fffdf7")
    flat(d, tail, "#fffdf7")
    d.stroke(body, width=2.8, closed=True)
    d.fill_rect(26, 114, 18, 8, "#fffdf7")  # opens the body's outline where the tail joins
    d.stroke(tail[:2] + tail[2:], width=2.8)
    d.save()


def event_bubble():
    """A round paper bubble whose tail points up; the game turns it towards its train."""
    s = 128
    d = Drawing("ui/event_bubble", s, s)
    c, r = s / 2, 44
    # The outline runs round the disc and out along the tail to its tip, in one line.
    half = math.radians(22)
    arc = d.ellipse_points(c, c, r, r, n=40, start=-math.pi / 2 + half, end=3 * math.pi / 2 - half)
    outline = [(c, 6)] + arc
    flat(d, [(x + 2, y + 4) for x, y in outline], "#3a3020", 0.16)  # shadow
    flat(d, outline, "#fbf8f0")
    d.stroke(outline, width=3.2, closed=True)
    d.circle(c, c, r - 6, width=1.0, opacity=0.4, passes=1)
    d.save()


def flap():
    w, h = 64, 96
    d = Drawing("ui/flap", w, h, pencil_filter=False)
    d.defs.append('<linearGradient id="top" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3a3a3a"/><stop offset="1" stop-color="#262626"/></linearGradient>')
    d.defs.append('<linearGradient id="bot" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1c1c1c"/><stop offset="1" stop-color="#2c2c2c"/></linearGradient>')
    d.add('<rect x="2" y="2" width="60" height="45" rx="6" fill="url(#top)"/>')
    d.add('<rect x="2" y="49" width="60" height="45" rx="6" fill="url(#bot)"/>')
    d.add('<rect x="2" y="46.5" width="60" height="3" fill="#0c0c0c"/>')
    for x in (0, 58):  # hinge pins
        d.add('<rect x="%d" y="43" width="6" height="10" rx="2" fill="#555"/>' % x)
    d.add('<rect x="2.5" y="2.5" width="59" height="91" rx="6" fill="none" stroke="#0a0a0a" stroke-width="1"/>')
    d.add('<path d="M8 5 H56" stroke="#ffffff" stroke-opacity="0.12" stroke-width="1.5"/>')
    d.save()


def board_sheet():
    w, h = 512, 384
    d = paper_panel("ui/board_sheet", w, h, 4, fill="#f8f4ea", edge=2.0)
    for y in range(64, h - 20, 32):  # ruled lines
        d.line(24, y, w - 24, y, width=0.8, colour="#7f98ad", opacity=0.45, passes=1)
    d.line(64, 16, 64, h - 16, width=1.0, colour=SIGNAL_RED, opacity=0.4, passes=1)  # margin
    for x in (40, w - 40):  # punched holes
        d.circle(x, 30, 7, width=1.4, fill="#d8d0bc")
    d.save()


def stamp():
    s = 128
    d = Drawing("ui/stamp", s, s)
    c = s / 2
    d.circle(c, c, 54, width=5, colour=STAMP_INK, opacity=0.8)
    d.circle(c, c, 44, width=2, colour=STAMP_INK, opacity=0.75)
    star = []
    for k in range(10):
        r = 26 if k % 2 == 0 else 11
        a = -math.pi / 2 + math.pi * k / 5
        star.append((c + r * math.cos(a), c + r * math.sin(a)))
    d.fill(star, STAMP_INK, 0.75)
    for k in range(16):  # ticks between the rings
        a = 2 * math.pi * k / 16
        d.line(c + 47 * math.cos(a), c + 47 * math.sin(a), c + 51 * math.cos(a), c + 51 * math.sin(a), width=2, colour=STAMP_INK, opacity=0.7, passes=1)
    d.save()


def make():
    card()
    button()
    button_round()
    button_round_states()
    tape()
    sticky_note()
    post_it()
    queue_note()
    pin()
    speech_bubble()
    event_bubble()
    flap()
    board_sheet()
    stamp()
