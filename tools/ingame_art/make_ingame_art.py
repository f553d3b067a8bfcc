#!/usr/bin/python3
"""Generates the sprite sheet of the in-game panels: content/resources/Atlas/Ingame.png and
Ingame.json.

Sprites: the tile pictures "flag_{mark}" (one per tile mark the board uses: the eight land groups,
resort, start, island, olympic, travel, card, event), the fortune card pictures
"ui_itemcard_{ID}" and their small forms "card_s_{ID}" (one per card of the card table), the grey
button "btn_gray" and the escape panel's buttons, and the seat colours of the player panels.
The same palette and drawing helpers as tools/ui_art, so the panels match the other screens.

Run from anywhere: /usr/bin/python3 tools/ingame_art/make_ingame_art.py
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "ui_art"))
from png import Canvas  # noqa: E402
import make_ui_art as U  # noqa: E402
import palette  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
OUT_ATLAS = os.path.join(ROOT, "content", "resources", "Atlas")
CARD_TABLE = os.path.join(ROOT, "content", "resources", "Table", "CardInfo.json")

P = palette.GROUP
N = palette.NEUTRAL
RESORT = (40, 170, 200)
SPECIAL = {"Resort": RESORT, "Start": (220, 60, 60), "Island": (230, 190, 90), "Olympic": (240, 170, 20),
           "Travel": (60, 120, 220), "Card": (150, 80, 200), "Event": (120, 130, 150)}
# Seat colours Pink, Blue, Green, Yellow (the pieces' colours on the board).
SEATS = {"Pink": (235, 90, 150), "Blue": (60, 130, 230), "Green": (70, 180, 80), "Yellow": (240, 200, 40)}


def flag(colour, emblem):
    """A pennant on a pole over a rounded plate; the emblem tells the special tiles apart."""
    c = Canvas(64, 64)
    c.round_rect(2, 2, 60, 60, 12, U.rgba(N["soft"]))
    c.line(18, 10, 18, 54, 3, U.rgba(N["ink_soft"]))
    c.polygon([(19, 10), (52, 19), (19, 30)], U.rgba(colour))
    c.circle(18, 55, 4, U.rgba(N["ink_soft"]))
    if emblem == "star":
        c.circle(32, 45, 6, U.rgba(colour))
    elif emblem == "ring":
        c.ring(38, 44, 7, 2, U.rgba(colour))
    return c, None


def card_art(colour, size):
    """A card: a coloured face with a light window; the small form is the same at icon size."""
    w, h = size
    c = Canvas(w, h)
    r = max(4, w // 8)
    c.round_rect(0, 0, w, h, r, U.rgba(U.darker(colour)))
    c.round_rect(2, 2, w - 4, h - 6, r, U.rgba(colour))
    c.round_rect(w // 6, h // 6, w - w // 3, h // 2, r // 2, (255, 255, 255, 200))
    c.circle(w // 2, h * 3 // 4, max(3, w // 10), (255, 255, 255, 230))
    return c, None


def seat(colour):
    c = Canvas(32, 32)
    c.round_rect(0, 0, 32, 32, 8, U.rgba(colour))
    return c, [10, 10, 10, 10]


def sprites():
    out = []
    for g in range(1, 9):
        out.append(("flag_group%d" % g, flag(P[g], None)))
    for mark, colour in SPECIAL.items():
        out.append(("flag_" + mark.lower(), flag(colour, "star" if mark != "Event" else "ring")))
    with open(CARD_TABLE) as f:
        cards = json.load(f)
    for i, card in enumerate(cards):
        colour = P[i % 8 + 1]
        out.append(("ui_itemcard_" + card["id"], card_art(colour, (96, 128))))
        out.append(("card_s_" + card["id"], card_art(colour, (36, 48))))
    out.append(("btn_gray", U.button(N["disabled"])))
    out.append(("btn_gray_pressed", U.button(N["disabled"], pressed=True)))
    for name, colour in (("blue", P[3]), ("green", P[7]), ("orange", P[2])):
        out.append(("btn_" + name, U.button(colour)))
        out.append(("btn_%s_pressed" % name, U.button(colour, pressed=True)))
    for name, colour in SEATS.items():
        out.append(("seat_" + name.lower(), seat(colour)))
    out.append(("solid", U.box((255, 255, 255), radius=4, size=16)))
    return out


def main():
    os.makedirs(OUT_ATLAS, exist_ok=True)
    sheet, entries = U.pack(sprites())
    with open(os.path.join(OUT_ATLAS, "Ingame.png"), "wb") as f:
        f.write(sheet.png())
    with open(os.path.join(OUT_ATLAS, "Ingame.json"), "w") as f:
        json.dump({"sprites": entries}, f, indent=1)
        f.write("\n")
    print("Ingame sheet %dx%d, %d sprites" % (sheet.width, sheet.height, len(entries)))


if __name__ == "__main__":
    main()
