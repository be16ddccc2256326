"""Comic strips of the achievement pop-up and of the double-income offer."""

import math

import host
from pencil import GOLD, GRAPHITE, MONEY, SIGNAL_RED, shade


def coin(d, x, y, r=14, mark=True):
    d.circle(x, y, r, width=2.0, fill=shade(MONEY, 1.5))
    if mark:
        d.line(x, y - r * 0.45, x, y + r * 0.45, width=1.6, colour=shade(MONEY, 0.6))


def rosette(d, x, y, r):
    """A prize rosette: a ribbon of two tails under a pleated disc with a star."""
    for side in (-1, 1):
        tail = [(x + side * r * 0.2, y + r * 0.6), (x + side * r * 0.75, y + r * 2.1), (x + side * r * 0.35, y + r * 1.8), (x + side * r * 0.05, y + r * 2.2)]
        d.stroke(tail, width=1.8, closed=True, fill=SIGNAL_RED)
    pleats = []
    for k in range(24):
        a = 2 * math.pi * k / 24
        rr = r * (1.0 if k % 2 == 0 else 0.86)
        pleats.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    d.stroke(pleats, width=2.0, closed=True, fill=shade(GOLD, 1.15))
    d.stroke(host.star_points(x, y, r * 0.55, r * 0.24, 5), width=1.6, closed=True, fill=GOLD)


def ticked_list(d):
    """The host's notebook with the last line being ticked."""
    page = [(40, 60), (216, 48), (224, 220), (48, 232)]
    d.stroke(page, width=2.4, closed=True, fill="#ffffff")
    for k in range(4):
        y = 90 + k * 34
        d.line(96, y - 2 * k * 0.3, 200, y - 6 - k, width=1.4, opacity=0.6)
        d.rect(62, y - 16 + k * 0.5, 20, 20, width=1.8)
        if k < 3:
            d.stroke([(64, y - 6), (72, y + 2), (86, y - 20)], width=2.6)
    d.stroke([(64, 190), (72, 198), (96, 160)], width=3.6, colour=SIGNAL_RED)  # the fresh tick
    d.stroke([(150, 236), (176, 170), (186, 176), (160, 240)], width=2.0, closed=True, fill="#e2b21c")  # the pencil
    d.stroke([(150, 236), (160, 240), (152, 250)], width=1.6, closed=True, fill=GRAPHITE)


def medal_falls(d):
    rosette(d, 128, 100, 46)
    for a in (-0.9, -0.3, 0.3, 0.9):  # it shines
        d.line(128 + 62 * math.sin(a), 100 - 62 * math.cos(a), 128 + 84 * math.sin(a), 100 - 84 * math.cos(a), width=2.4, colour=GOLD)
    for x, y, r in ((46, 60, 9), (214, 70, 11), (60, 200, 7), (206, 206, 9)):
        d.stroke(host.star_points(x, y, r, r * 0.45, 5), width=1.6, closed=True, fill=GOLD)


def decorated(d):
    rosette(d, 150, 200, 12)  # pinned on his lapel


def one_coin(d):
    coin(d, 128, 128, 44)
    d.stroke(host.star_points(128, 128, 16, 7, 5), width=1.4, closed=True, fill=shade(MONEY, 1.8))


def coin_splits(d):
    coin(d, 92, 130, 40)
    coin(d, 164, 130, 40)
    d.line(128, 60, 128, 200, width=2.0, opacity=0.5)  # the split
    for k in range(3):
        d.line(110 - k * 18, 70 - k * 4, 98 - k * 18, 58 - k * 4, width=1.6, opacity=0.7)
        d.line(146 + k * 18, 70 - k * 4, 158 + k * 18, 58 - k * 4, width=1.6, opacity=0.7)
    ink = shade(MONEY, 0.45)  # "x2" scrawled over them
    d.line(96, 206, 120, 236, width=4, colour=ink)
    d.line(120, 206, 96, 236, width=4, colour=ink)
    d.stroke([(130, 208), (140, 200), (152, 206), (150, 218), (130, 236), (156, 236)], width=4, colour=ink)


def money_rain(d):
    for x, y in ((40, 40), (84, 26), (176, 30), (218, 52), (30, 110), (224, 120), (50, 190), (206, 200)):
        coin(d, x, y, 12)


def make():
    host.scene_panel("ui/comic_achievement_1", ticked_list)
    host.scene_panel("ui/comic_achievement_2", medal_falls)
    host.panel("ui/comic_achievement_3", "hat_lift", decorated)
    host.scene_panel("ui/comic_double_1", one_coin)
    host.scene_panel("ui/comic_double_2", coin_splits)
    host.panel("ui/comic_double_3", "laugh", money_rain)
