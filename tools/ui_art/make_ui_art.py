#!/usr/bin/python3
"""Generates the UI sprite sheet of the sign-in, lobby, ready-room and menu screens.

Writes content/resources/Atlas/UI.png and UI.json (the sheet and its sprite rectangles, with
9-slice borders for the rounded buttons and boxes) and content/resources/Texture/char_*.png (the
characters' pictures as single textures, for the profile picture). Flat, friendly shapes in one
palette: the eight tile-group colours plus neutrals.

Run from anywhere: /usr/bin/python3 tools/ui_art/make_ui_art.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png import Canvas  # noqa: E402
import palette  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT_ATLAS = os.path.join(ROOT, "content", "resources", "Atlas")
OUT_TEXTURE = os.path.join(ROOT, "content", "resources", "Texture")

P = palette.GROUP
N = palette.NEUTRAL


def darker(c, f=0.78):
    return (int(c[0] * f), int(c[1] * f), int(c[2] * f), c[3] if len(c) > 3 else 255)


def rgba(c, a=255):
    return (c[0], c[1], c[2], a)


def button(colour, pressed=False):
    """A rounded flat button with a darker lip below; pressed sinks onto the lip."""
    c = Canvas(64, 64)
    lip = darker(colour)
    if pressed:
        c.round_rect(2, 6, 60, 56, 16, rgba(lip))
        c.round_rect(2, 8, 60, 54, 16, rgba(darker(colour, 0.9)))
    else:
        c.round_rect(2, 4, 60, 58, 16, rgba(lip))
        c.round_rect(2, 2, 60, 54, 16, rgba(colour))
        c.round_rect(8, 6, 48, 10, 5, (255, 255, 255, 60))
    return c, [22, 22, 22, 22]


def box(fill, edge=None, radius=18, size=64):
    c = Canvas(size, size)
    if edge is not None:
        c.round_rect(0, 0, size, size, radius, rgba(edge))
        c.round_rect(3, 3, size - 6, size - 6, radius - 3, rgba(fill))
    else:
        c.round_rect(0, 0, size, size, radius, rgba(fill))
    b = radius + 4
    return c, [b, b, b, b]


def panel():
    """A white card with a soft shadow."""
    c = Canvas(96, 96)
    for i in range(6, 0, -1):
        c.round_rect(6 - i * 0.5, 8 - i * 0.5 + 2, 84 + i, 84 + i, 22 + i * 0.5, (20, 24, 40, 10))
    c.round_rect(6, 6, 84, 84, 22, rgba(N["card"]))
    return c, [34, 34, 34, 34]


def solid():
    c = Canvas(8, 8)
    c.round_rect(0, 0, 8, 8, 0.01, (255, 255, 255, 255))
    return c, [3, 3, 3, 3]


def toggle(on):
    c = Canvas(40, 40)
    c.circle(20, 20, 18, rgba(P[3] if on else N["line"]))
    c.circle(20, 20, 14, rgba(N["card"]))
    if on:
        c.circle(20, 20, 9, rgba(P[3]))
    return c, None


def checkmark():
    c = Canvas(40, 40)
    c.circle(20, 20, 18, rgba(P[7]))
    c.line(11, 21, 17, 27, 5, rgba(N["card"]))
    c.line(17, 27, 29, 13, 5, rgba(N["card"]))
    return c, None


def star_points(cx, cy, r_out, r_in, n=5):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def stars(count):
    c = Canvas(5 * 30 + 4, 32)
    for i in range(5):
        colour = P[1] if i < count else N["line"]
        c.polygon(star_points(17 + i * 30, 16, 14, 6), rgba(colour))
    return c, None


def level_mark(level):
    """A round badge whose ring of pips shows the coin level 1-7."""
    c = Canvas(48, 48)
    colours = [P[8], P[7], P[4], P[3], P[6], P[5], P[2]]
    colour = colours[level - 1]
    c.circle(24, 24, 23, rgba(darker(colour)))
    c.circle(24, 24, 20, rgba(colour))
    for i in range(level):
        a = -math.pi / 2 + i * 2 * math.pi / 7
        c.circle(24 + 12 * math.cos(a), 24 + 12 * math.sin(a), 3.2, rgba(N["card"]))
    return c, None


def character(colour, eye_shape):
    """A round, smiling character face on a ground shadow."""
    c = Canvas(128, 128)
    c.circle(64, 70, 50, rgba(darker(colour)))
    c.circle(64, 66, 50, rgba(colour))
    c.circle(48, 88, 14, (255, 255, 255, 40))
    c.circle(64, 78, 26, (255, 255, 255, 70))   # belly / muzzle
    for ex in (46, 82):
        if eye_shape == "round":
            c.circle(ex, 56, 7, rgba(N["ink"]))
            c.circle(ex + 2, 54, 2.5, (255, 255, 255, 255))
        else:
            c.line(ex - 6, 58, ex, 52, 4, rgba(N["ink"]))
            c.line(ex, 52, ex + 6, 58, 4, rgba(N["ink"]))
    c.line(56, 76, 64, 82, 3.5, rgba(N["ink"]))
    c.line(64, 82, 72, 76, 3.5, rgba(N["ink"]))
    c.circle(34, 72, 6, (255, 120, 140, 110))
    c.circle(94, 72, 6, (255, 120, 140, 110))
    return c, None


def icon_gem():
    c = Canvas(40, 40)
    c.polygon([(8, 14), (14, 6), (26, 6), (32, 14), (20, 34)], rgba(P[4]))
    c.polygon([(8, 14), (32, 14), (20, 34)], rgba(darker(P[4], 0.85)))
    return c, None


def icon_coin():
    c = Canvas(40, 40)
    c.circle(20, 20, 17, rgba(darker(P[1])))
    c.circle(20, 19, 15, rgba(P[1]))
    c.round_rect(17, 10, 6, 18, 3, rgba(darker(P[1], 0.85)))
    return c, None


def icon_plus():
    c = Canvas(32, 32)
    c.circle(16, 16, 15, rgba(P[7]))
    c.round_rect(8, 14, 16, 4, 2, rgba(N["card"]))
    c.round_rect(14, 8, 4, 16, 2, rgba(N["card"]))
    return c, None


def icon_gear():
    c = Canvas(40, 40)
    for i in range(8):
        a = i * math.pi / 4
        c.line(20, 20, 20 + 15 * math.cos(a), 20 + 15 * math.sin(a), 7, rgba(N["ink_soft"]))
    c.circle(20, 20, 11, rgba(N["ink_soft"]))
    c.circle(20, 20, 5, rgba(N["card"]))
    return c, None


def icon_mail():
    c = Canvas(40, 40)
    c.round_rect(4, 9, 32, 23, 4, rgba(N["ink_soft"]))
    c.line(6, 12, 20, 23, 3, rgba(N["card"]))
    c.line(20, 23, 34, 12, 3, rgba(N["card"]))
    return c, None


def crown():
    c = Canvas(40, 32)
    c.polygon([(4, 28), (4, 8), (13, 17), (20, 4), (27, 17), (36, 8), (36, 28)], rgba(P[1]))
    c.round_rect(4, 24, 32, 5, 2, rgba(darker(P[1])))
    return c, None


def ready_badge():
    c = Canvas(96, 36)
    c.round_rect(0, 0, 96, 36, 18, rgba(P[7]))
    c.line(16, 18, 22, 24, 4, rgba(N["card"]))
    c.line(22, 24, 32, 12, 4, rgba(N["card"]))
    return c, None


def seat_frame():
    return box(N["seat"], N["line"], radius=20)


def spinner():
    c = Canvas(64, 64)
    for i in range(8):
        a = i * math.pi / 4
        shade = 60 + i * 24
        c.circle(32 + 22 * math.cos(a), 32 + 22 * math.sin(a), 5, rgba(P[3], min(255, shade)))
    return c, None


def logo_tile(colour):
    c = Canvas(48, 48)
    c.round_rect(2, 4, 44, 44, 10, rgba(darker(colour)))
    c.round_rect(2, 2, 44, 42, 10, rgba(colour))
    return c, None


CHARACTERS = [
    ("char_dodo", P[1], "round"), ("char_tiki", P[2], "happy"), ("char_zevoze", P[3], "round"),
    ("char_nina", P[5], "happy"), ("char_boing", P[4], "round"), ("char_pepe", P[7], "happy"),
    ("char_lumi", P[6], "round"), ("char_kong", P[8], "happy"), ("char_momo", P[5], "round"),
    ("char_rex", P[7], "round"),
]


def sprites():
    out = []
    for name, group in (("blue", 3), ("orange", 2), ("green", 7), ("pink", 5), ("purple", 6), ("teal", 4)):
        out.append(("btn_" + name, button(P[group])))
        out.append(("btn_" + name + "_pressed", button(P[group], pressed=True)))
    out.append(("btn_disabled", button(N["disabled"])))
    out.append(("btn_light", button(N["seat"])))
    out.append(("btn_light_pressed", button(N["seat"], pressed=True)))
    out.append(("panel_card", panel()))
    out.append(("box_input", box(N["card"], N["line"], radius=14)))
    out.append(("box_soft", box(N["soft"], radius=16)))
    out.append(("box_header", box(P[3], radius=18)))
    out.append(("seat_frame", seat_frame()))
    out.append(("pill_dark", box(N["ink"], radius=20, size=56)))   # borders of 24 leave a centre to stretch
    out.append(("solid", solid()))
    out.append(("toggle_off", toggle(False)))
    out.append(("toggle_on", toggle(True)))
    out.append(("checkmark", checkmark()))
    for i in range(1, 6):
        out.append(("Star_%d" % i, stars(i)))
    for i in range(1, 8):
        out.append(("level_s_%d" % i, level_mark(i)))
    for name, colour, eyes in CHARACTERS:
        out.append((name, character(colour, eyes)))
    out += [("icon_gem", icon_gem()), ("icon_coin", icon_coin()), ("icon_plus", icon_plus()),
            ("icon_gear", icon_gear()), ("icon_mail", icon_mail()), ("icon_crown", crown()),
            ("ready_badge", ready_badge()), ("spinner", spinner())]
    for g in range(1, 9):
        out.append(("tile_%d" % g, logo_tile(P[g])))
    return out


def pack(items, width=512):
    """Shelf packing, tallest first; 2 px gaps so filtering never bleeds."""
    order = sorted(items, key=lambda it: -it[1][0].height)
    x = y = shelf = 0
    placed = []
    for name, (canvas, border) in order:
        if x + canvas.width + 2 > width:
            x = 0
            y += shelf + 2
            shelf = 0
        placed.append((name, canvas, border, x, y))
        x += canvas.width + 2
        shelf = max(shelf, canvas.height)
    height = y + shelf
    h = 1
    while h < height:
        h *= 2
    sheet = Canvas(width, h)
    entries = []
    for name, canvas, border, px, py in sorted(placed, key=lambda p: p[0]):
        sheet.blit(canvas, px, py)
        e = {"name": name, "x": px, "y": py, "width": canvas.width, "height": canvas.height}
        if border:
            e["border"] = border
        entries.append(e)
    return sheet, entries


def main():
    os.makedirs(OUT_ATLAS, exist_ok=True)
    os.makedirs(OUT_TEXTURE, exist_ok=True)
    items = sprites()
    sheet, entries = pack(items)
    with open(os.path.join(OUT_ATLAS, "UI.png"), "wb") as f:
        f.write(sheet.png())
    with open(os.path.join(OUT_ATLAS, "UI.json"), "w") as f:
        json.dump({"sprites": entries}, f, indent=1)
        f.write("\n")
    for name, (canvas, _) in items:
        if name.startswith("char_"):
            with open(os.path.join(OUT_TEXTURE, name + ".png"), "wb") as f:
                f.write(canvas.png())
    print("UI sheet %dx%d, %d sprites" % (sheet.width, sheet.height, len(entries)))


if __name__ == "__main__":
    main()
