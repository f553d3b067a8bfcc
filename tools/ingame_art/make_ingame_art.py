#!/usr/bin/python3
"""Generates the sprite sheet of the in-game panels: content/resources/Atlas/Ingame.png and
Ingame.json.

Sprites: the fortune card pictures
"ui_itemcard_{ID}" and their small forms "card_s_{ID}" (one per card of the card table), the grey
button "btn_gray" and the escape panel's buttons, the player panels' seat frames and name plates
"ui_chara_no_frame_1_{R,B,G,Y}"/"ui_name_frame_{R,B,G,Y}", number badges "ui_chara_no{n}", ordering dice
"dice_img_{n}", the notice banners "notice_*", and the seat colours of the player panels. (The tile pictures "flag_{mark}" are the board's, on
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


def badge(number, colour):
    """The number badge: a disc with 1 to 4 pips."""
    c = Canvas(40, 40)
    c.circle(20, 20, 19, U.rgba(U.darker(colour)))
    c.circle(20, 20, 16, U.rgba(colour))
    pips = {1: [(20, 20)], 2: [(14, 20), (26, 20)], 3: [(12, 24), (20, 14), (28, 24)],
            4: [(13, 13), (27, 13), (13, 27), (27, 27)]}[number]
    for x, y in pips:
        c.circle(x, y, 4, (255, 255, 255, 255))
    return c, None


def die(face):
    c = Canvas(40, 40)
    c.round_rect(1, 1, 38, 38, 8, U.rgba(N["line"]))
    c.round_rect(3, 3, 34, 34, 7, (255, 255, 255, 255))
    spots = {1: [(20, 20)], 2: [(12, 12), (28, 28)], 3: [(11, 11), (20, 20), (29, 29)],
             4: [(12, 12), (28, 12), (12, 28), (28, 28)], 5: [(12, 12), (28, 12), (20, 20), (12, 28), (28, 28)],
             6: [(12, 11), (28, 11), (12, 20), (28, 20), (12, 29), (28, 29)]}[face]
    for x, y in spots:
        c.circle(x, y, 4, U.rgba(N["ink"]))
    return c, None


def frame(colour):
    c = Canvas(64, 64)
    c.round_rect(0, 0, 64, 64, 14, U.rgba(colour))
    c.round_rect(5, 5, 54, 54, 10, (255, 255, 255, 255))
    return c, [18, 18, 18, 18]


def notice(colour):
    """A full-screen notice's banner."""
    c = Canvas(128, 64)
    c.round_rect(0, 0, 128, 64, 24, U.rgba(U.darker(colour)))
    c.round_rect(0, 0, 128, 58, 24, U.rgba(colour))
    return c, [28, 28, 28, 28]


NOTICES = {"myturn": P[3], "olympic": P[1], "trap": (200, 60, 60), "gogorun": P[7], "startpoint": P[2],
           "double": P[6], "paytollexemption": P[4], "paytollhalf": P[5]}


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
    # The HUD names the seat frames by the letters R, B, G, Y for seats 0 to 3.
    for letter, colour in zip("RBGY", SEATS.values()):
        out.append(("ui_chara_no_frame_1_" + letter, frame(colour)))
        out.append(("ui_name_frame_" + letter, U.box(colour, radius=12, size=48)))
    for n in range(1, 5):
        out.append(("ui_chara_no%d" % n, badge(n, P[3])))
    for face in range(1, 7):
        out.append(("dice_img_%d" % face, die(face)))
    for name, colour in NOTICES.items():
        out.append(("notice_" + name, notice(colour)))
    out.append(("hud_highlight", U.box((255, 214, 0), radius=14, size=48)))
    out.append(("hud_bankrupt", U.box((90, 90, 100), radius=12, size=48)))
    out.append(("hud_auction_win", badge(1, (240, 170, 20))))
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
