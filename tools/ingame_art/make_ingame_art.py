#!/usr/bin/python3
"""Generates the sprite sheet of the in-game panels: content/resources/Atlas/Ingame.png and
Ingame.json.

Sprites: the fortune card pictures
"ui_itemcard_{ID}" and their small forms "card_s_{ID}" (one per card of the card table), the grey
button "btn_gray" and the escape panel's buttons, and the seat colours of the player panels. (The tile pictures "flag_{mark}" are the board's, on
the sheet "Board".)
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
# Seat colours Pink, Blue, Green, Yellow (the pieces' colours on the board).
SEATS = {"Pink": (235, 90, 150), "Blue": (60, 130, 230), "Green": (70, 180, 80), "Yellow": (240, 200, 40)}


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
