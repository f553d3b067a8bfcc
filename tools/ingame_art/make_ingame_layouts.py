#!/usr/bin/python3
"""Generates the layouts of the in-game panels into content/resources/UIPrefab/.

One description per panel, one function each, grouped as the panel classes are grouped in
src/ui/screens (decision/, hud/, tileinfo/, result/); the table LAYOUTS at the end is the one place
that names each layout's file and its depth range. Every layout carries exactly the child paths its
panel class looks up. Widgets come from tools/ui_art (sheet "UI"); the tile pictures, cards, grey
button and seat colours from the sheet "Ingame" (tools/ingame_art/make_ingame_art.py), the tile
pictures from the board's sheet "Board".

Run from anywhere: /usr/bin/python3 tools/ingame_art/make_ingame_layouts.py
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "ui_art"))
import make_ui_layouts as L  # noqa: E402
import string_tables  # noqa: E402
from texts import TABLE_TEXTS, TEXTS, TILE_NAMES  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "content", "resources", "UIPrefab")

node, sprite, label, button = L.node, L.sprite, L.label, L.button
INK, INK_SOFT, WHITE = L.INK, L.INK_SOFT, L.WHITE


def ingame(sprite_name, w, h, **extra):
    """A sprite of the in-game sheet."""
    return sprite(sprite_name, w, h, kind="Simple", atlas="Ingame", **extra)


def flag(sprite_name, w, h):
    """A tile picture: the board's sheet has them."""
    return sprite(sprite_name, w, h, kind="Simple", atlas="Board")


def dim():
    return node("Dim", (0, 0), [sprite("solid", 1280, 720, "#262B3870", collider=True, anchorTarget="Screen",
                                       leftAnchor=[0, 0], rightAnchor=[1, 0], bottomAnchor=[0, 0],
                                       topAnchor=[1, 0])])


def title(text, y, w):
    return node("Title", (0, y), [sprite("box_header", w, 70)],
                [node("Label", (0, 0), [label(text, w - 60, 50, 34, WHITE, bold=True)])])


def exit_button(pos):
    return button("Btn_Exit", pos, 64, 64, "light", "X", 30, text_colour=INK)


def land_name(y):
    return node("landname", (0, y), [], [
        node("mark", (-150, 0), [flag("flag_group1", 56, 56)]),
        node("Label", (42, 0), [label("", 300, 50, 32, INK, bold=True, align="Left")]),
    ])


def price_line(name, y, caption, x=0, w=420):
    """A value label at the panel's path `name`, with its caption to the left as its child."""
    return node(name, (x + w / 4, y), [label("0", w / 2, 40, 28, INK, bold=True, align="Right")], [
        node("Caption", (-w / 2, 0), [label(caption, w / 2, 40, 24, INK_SOFT, align="Left")]),
    ])


def check(active=False):
    """The slot's tick: "Checkmark/Background/Checkmark" as the build panels find it."""
    return node("Checkmark", (60, 78), [sprite("toggle_off", 40, 40, kind="Simple")], [
        node("Background", (0, 0), [], [
            node("Checkmark", (0, 0), [sprite("toggle_on", 36, 36, kind="Simple")], active=active)])])


# --- decision/ ------------------------------------------------------------------------------------

BUILD_NAMES = ["Land", "Villa", "Building", "Hotel"]
LANDMARK_NAMES = ["Landmark A", "Landmark B", "Landmark C"]


# Landmark models are sized for the board (a few units tall) and the panels scale them by a
# per-character factor below 1: their anchors in the panels carry the rest of the way to pixels.
LANDMARK_ANCHOR_SCALE = 62


def model_anchor(pos, w, h, scale=None):
    """The anchor "Building" a preview model is put under, its feet at the anchor."""
    n = node("Building", pos, [L.widget(w, h)])
    if scale is not None:
        n["scale"] = [scale, scale, scale]
    return n


def build_step(n, name, x, landmark=False):
    kids = [
        model_anchor((0, -30), 120, 120, LANDMARK_ANCHOR_SCALE if landmark else None),
        node("Label_name", (0, -52), [label(name, 170, 36, 26, INK, bold=True)]),
        node("Label_price", (0, -88), [label("0", 170, 36, 26, INK)]),
        check(),
        button("frame", (0, 0), 180, 240, "light", children=[]),
    ]
    if landmark:
        kids += [node("Label_owned", (0, -108), [label("", 170, 28, 20, INK_SOFT)]),
                 node("Label_times", (0, 108), [label("", 170, 28, 20, INK_SOFT)])]
    else:
        kids.append(node("Owned", (0, 108), [sprite("pill_dark", 120, 34)],
                         [node("Label", (0, 0), [label("Owned", 110, 28, 20, WHITE, bold=True)])], active=False))
    kids.append(node("fog", (0, 0), [sprite("solid", 180, 240, "#FFFFFFB0")], active=False))
    # The frame is the slot's button and lies under its labels: drawn first.
    frame = kids.pop(4)
    return node("Step%d" % n, (x, 0), [], [frame] + kids)


def panel_build():
    steps = [build_step(i + 1, BUILD_NAMES[i], -300 + 200 * i) for i in range(4)]
    kids = [dim(), node("Contents", (0, 0), [L.card(900, 600)], [
        title("Build", 260, 860),
        exit_button((410, 260)),
        land_name(190),
        node("Steps", (0, 20), [], steps),
        node("PriceBox", (0, -170), [sprite("box_soft", 820, 80)], [
            price_line("Label_price_build", 0, "Build price", -210, 380),
            price_line("Label_price_tolls", 0, "Toll", 210, 380),
        ]),
        node("Btns", (0, -250), [], [
            button("Btn_yes", (130, 0), 220, 70, "green", "Build", 28),
            button("Btn_no", (-130, 0), 220, 70, "light", "Cancel", 28, text_colour=INK),
        ]),
    ])]
    return L.panel_root_with("Panel_Ingame_build", "Panel_IngameBuild", kids)


def panel_landmark():
    steps = [build_step(i + 1, LANDMARK_NAMES[i], -220 + 220 * i, landmark=True) for i in range(3)]
    kids = [dim(), node("Contents", (0, 0), [L.card(800, 600)], [
        title("Landmark", 260, 760),
        exit_button((360, 260)),
        land_name(190),
        node("Steps", (0, 20), [], steps),
        node("PriceBox", (0, -170), [sprite("box_soft", 700, 80)], [
            price_line("Label_price_tolls", 0, "Toll", 0, 600),
        ]),
        node("Btns", (0, -250), [], [node("Btn", (0, 0), [], [
            button("Btn_yes", (0, 0), 260, 70, "green", "Build", 28)])]),
    ])]
    return L.panel_root_with("Panel_Ingame_build_landmark", "Panel_BuyLandmarkUI", kids)


def panel_resort():
    visits = [price_line(n, 55 - 45 * i, "%d resort%s" % (i + 1, "s" if i else ""), 90, 340)
              for i, n in enumerate(["Label_price_1st", "Label_price_2nd", "Label_price_3rd", "Label_price_4th"])]
    kids = [dim(), node("Contents", (0, 0), [L.card(700, 560)], [
        node("Title", (0, 240), [sprite("box_header", 660, 70)],
             [node("Label", (0, 0), [label("", 600, 50, 34, WHITE, bold=True)])]),
        exit_button((310, 240)),
        node("buildInfo", (0, 40), [sprite("box_soft", 620, 260)], [
            node("building", (-200, 20), [], [node("Sprite_build", (0, 0), [flag("flag_resort", 120, 120)])]),
            node("Caption", (90, 100), [label("Toll by resorts owned", 340, 34, 22, INK_SOFT)]),
        ] + visits),
        node("PriceBox", (0, -150), [sprite("box_soft", 620, 100)], [
            price_line("Label_price_tolls", 22, "Expected toll", 0, 560),
            price_line("Label_price_buy", -22, "Price", 0, 560),
        ]),
        node("Buttons", (0, -235), [], [button("Btn_buy", (0, 0), 260, 70, "green", "Buy", 28)]),
    ])]
    return L.panel_root_with("Panel_Ingame_buy_resort", "Panel_BuyResortUI", kids)


def panel_takeover():
    kids = [dim(), node("Contents", (0, 0), [L.card(660, 520)], [
        title("Takeover", 220, 620),
        exit_button((290, 220)),
        node("nation", (0, 120), [], [
            node("flag", (-140, 0), [flag("flag_group1", 72, 72)]),
            # The name starts a little right of the flag, not against it.
            node("name", (60, 0), [label("", 300, 50, 32, INK, bold=True, align="Left")]),
        ]),
        node("buildInfo", (0, 20), [sprite("box_soft", 560, 80)], [
            node("Caption", (-140, 0), [label("Takeover price", 260, 40, 24, INK_SOFT, align="Left")]),
            node("Label_price_val", (140, 0), [label("0", 240, 44, 30, INK, bold=True, align="Right")]),
        ]),
        node("Caption_left", (-140, -60), [label("Money left", 260, 36, 22, INK_SOFT, align="Left")]),
        node("Label_moneyleft", (140, -60), [label("0", 240, 40, 26, INK, align="Right")]),
        node("Buttons", (0, -180), [], [
            button("Btn_takeover", (130, 0), 230, 70, "orange", "Take over", 28),
            button("Btn_cancel", (-130, 0), 230, 70, "light", "Cancel", 28, text_colour=INK),
        ]),
    ])]
    return L.panel_root_with("Panel_Ingame_Takeover", "Panel_TakeoverUI", kids)


def escape_button(name, y, colour):
    """A button on the in-game sheet, so that it can turn "btn_gray" when it is not usable."""
    normal = "btn_" + colour
    comps = [sprite(normal, 420, 90, atlas="Ingame", collider=True),
             {"type": "UIButton", "normalSprite": normal, "pressedSprite": normal + "_pressed",
              "disabledSprite": "btn_gray", "pressedColor": WHITE, "disabledColor": "#E6E6E6",
              "playClickSound": False}]
    return node(name, (0, y), comps, [node("Label", (0, 2), [label("", 380, 74, 26, WHITE, bold=True)])])


def panel_escape():
    kids = [dim(), node("Contents", (0, 0), [L.card(560, 520)], [
        title("Desert island", 220, 520),
        node("Btns", (0, -20), [], [
            escape_button("Btn_Dice", 110, "blue"),
            escape_button("Btn_Money", 0, "green"),
            escape_button("Btn_Card", -110, "orange"),
        ]),
    ])]
    return L.panel_root_with("Panel_Ingame_escape", "Panel_Escape", kids)


def panel_warning():
    kids = [dim(), node("Contents", (0, 0), [L.card(620, 500)], [
        title("Not enough money", 210, 580),
        node("PriceBox", (0, 100), [sprite("box_soft", 520, 80)], [
            node("Caption", (-120, 0), [label("Shortfall", 240, 40, 24, INK_SOFT, align="Left")]),
            node("Label_money", (120, 0), [label("0", 240, 44, 30, INK, bold=True, align="Right")]),
        ]),
        node("Steps", (0, -70), [], [
            button("Btn_Loan", (0, 70), 400, 70, "blue", "Take a loan", 28),
            button("Btn_Sell", (0, -10), 400, 70, "green", "Sell", 28),
            button("Btn_bankrupt", (0, -90), 400, 70, "pink", "Go bankrupt", 28),
        ]),
    ])]
    return L.panel_root_with("Panel_Ingame_warning", "Panel_Warning", kids)


def panel_auction():
    kids = [dim(), node("Contents", (0, 0), [L.card(700, 600)], [
        node("Header", (0, 250), [sprite("box_header", 660, 70)],
             [node("Label", (0, 0), [label("Auction", 400, 50, 34, WHITE, bold=True)])]),
        node("Label", (260, 250), [label("Count", 100, 50, 34, WHITE, bold=True)]),
        node("Land", (0, 160), [], [
            node("Sprite_land", (-140, 0), [flag("flag_group1", 72, 72)]),
            node("Label_land", (60, 0), [label("", 300, 50, 32, INK, bold=True, align="Left")]),
        ]),
        node("min", (0, 80), [sprite("box_soft", 600, 60)], [
            node("Caption", (-150, 0), [label("Minimum bid", 280, 40, 24, INK_SOFT, align="Left")]),
            node("Label_price_min_bid", (150, 0), [label("0", 260, 44, 28, INK, bold=True, align="Right")]),
        ]),
        node("Bid", (0, -20), [], [
            node("my", (0, 30), [], [
                node("Caption", (-150, 0), [label("My bid", 280, 40, 24, INK_SOFT, align="Left")]),
                node("Label_price_my_bid", (150, 0), [label("0", 260, 44, 28, INK, bold=True, align="Right")]),
            ]),
            button("Btn_Down", (-200, -40), 160, 64, "light", "-0", 26, text_colour=INK),
            button("Btn_Up", (0, -40), 160, 64, "blue", "+0", 26),
            button("Btn_Giveup", (200, -40), 160, 64, "pink", "Give up", 24),
        ]),
        node("Result", (0, -200), [sprite("box_soft", 600, 120)], [
            node("my", (0, 25), [], [
                node("Caption", (-150, 0), [label("Highest bid", 280, 40, 24, INK_SOFT, align="Left")]),
                node("Label_price_my_bid", (150, 0), [label("0", 260, 44, 28, INK, bold=True, align="Right")]),
            ]),
            button("Btn_Giveup", (0, -30), 240, 56, "green", "Confirm", 24),
        ]),
    ])]
    return L.panel_root_with("Panel_Auction", "Panel_AuctionUI", kids)


def card_clip(name, length, scale_from):
    return {"name": name, "length": length, "wrap": "Once",
            "scale": [[0.0, scale_from, scale_from, 1], [length, 1, 1, 1]]}


def panel_card_select():
    kids = [
        dim(),
        node("Card_Select", (0, 30), [], [node("SelectionCardfront", (0, 0), [sprite("panel_card", 340, 460)], [
            node("CardIcon", (0, 90), [ingame("ui_itemcard_Worldtravel", 168, 224)]),
            node("CardNameLabel", (0, -60), [label("", 300, 50, 32, INK, bold=True)]),
            node("CardContentLabel", (0, -150), [label("", 300, 110, 22, INK_SOFT, overflow="ShrinkContent")]),
        ])]),
        node("SelectionBtn_Collect", (0, -260), [], [
            button("SelectionBtn_Collect_Keep", (120, 0), 220, 70, "green", "Keep", 28),
            button("SelectionBtn_Collect_Drop", (-120, 0), 220, 70, "light", "Drop", 28, text_colour=INK),
        ], active=False),
        node("SelectionBtn_Use", (0, -260), [], [
            button("SelectionBtn_Use_Yes", (120, 0), 220, 70, "green", "Use", 28),
            button("SelectionBtn_Use_No", (-120, 0), 220, 70, "light", "Not now", 28, text_colour=INK),
        ], active=False),
    ]
    root = L.panel_root_with("Panel_Card_Select", "SelectionPopUp", kids)
    root["components"].append({"type": "Animation", "playAutomatically": False, "clip": "SelectionCard",
                               "clips": [card_clip("SelectionCard", 0.4, 0.3), card_clip("UseCard", 0.3, 1.2)]})
    return root

# --- hud/ -----------------------------------------------------------------------------------------

# Screen corner → its position and the board corner (0 to 3) next to it.
# Each screen corner with the board corner ("CardPos/k") that the board camera shows on its side of
# the screen: 0 near left, 1 far left, 2 far right, 3 near right.
CORNERS = {"BottomRight": ((485, -285), 3), "BottomLeft": ((-485, -285), 0), "TopLeft": ((-485, 255), 1),
           "TopRight": ((485, 255), 2)}
NOTICE_TEXT = {"Sprite_myturn": ("myturn", "Your turn!"), "Sprite_olympic": ("olympic", "Olympics!"),
               "Sprite_trap": ("trap", "Trap!"), "Sprite_gogorun": ("gogorun", "Go go run!"),
               "Sprite_startpoint": ("startpoint", "Start point!"), "Sprite_double": ("double", "Double!"),
               "Sprite_paytollexemption": ("paytollexemption", "Toll exempted"),
               "Sprite_paytollhalf": ("paytollhalf", "Half toll")}


def entry_clip():
    return {"name": "hud_in", "length": 0.3, "wrap": "Once", "scale": [[0.0, 0.85, 0.85, 1], [0.3, 1, 1, 1]]}


def user_hud(corner):
    (x, y), board_corner = CORNERS[corner]
    # The 3D portrait stands in the left third of the card, feet near its bottom edge, clear of the
    # name plate and the money labels on the right.
    contents = node("Contents", (0, 0), [sprite("panel_card", 300, 150),
                                         {"type": "Animation", "playAutomatically": False, "clip": "hud_in",
                                          "clips": [entry_clip()]}], [
        node("sprite_color", (-95, -4), [ingame("ui_chara_no_frame_1_R", 106, 132, spriteType="Sliced")]),
        node("Char", (-95, 0), [], [
            node("sprite_char", (0, 0), [sprite("char_dodo", 80, 80, kind="Simple")]),
            node("char_3d", (0, -68), []),
            node("auction_win", (34, 34), [ingame("hud_auction_win", 32, 32)], active=False),
        ]),
        node("sprite_nameback", (62, 45), [ingame("ui_name_frame_R", 160, 38, spriteType="Sliced")]),
        node("label_name", (62, 45), [label("", 150, 32, 22, WHITE, bold=True)]),
        node("Label_money", (62, 5), [label("0", 160, 32, 24, INK, bold=True, align="Right")]),
        node("Label_assets", (62, -28), [label("0", 160, 28, 20, INK_SOFT, align="Right")]),
        node("sprite_rank", (-138, 60), [ingame("ui_chara_no1", 36, 36)]),
        node("order_dice", (62, -60), [], [
            node("1", (-22, 0), [ingame("dice_img_1", 36, 36)], active=False),
            node("2", (22, 0), [ingame("dice_img_1", 36, 36)], active=False),
        ]),
        node("Card", (128, -52), [ingame("card_s_Worldtravel", 30, 40)], active=False),
        # The turn's bar and status text on the card's side away from the screen's edge.
        node("sprite_highlight", (0, 90 if y < 0 else -90), [ingame("hud_highlight", 240, 40, spriteType="Sliced")], [
            node("Label_turn_message", (0, 0), [label("", 220, 30, 20, INK, bold=True)]),
        ], active=False),
        node("sprite_bankrupt", (0, 0), [ingame("hud_bankrupt", 290, 140, color="#FFFFFFC0", spriteType="Sliced")],
             # The word stands between the portrait, which is drawn over the card's left third, and
             # the money labels (now 0) at the right edge.
             [node("Label", (38, 0), [label("BANKRUPT", 150, 50, 27, WHITE, bold=True)])], active=False),
    ])
    return node(corner, (x, y), [{"type": "UserHud", "ObjectPosition": board_corner}], [contents])


def notice_picture(name):
    art, text = NOTICE_TEXT[name]
    return node(name, (0, 60), [ingame("notice_" + art, 640, 160, spriteType="Sliced")],
                [node("Label", (0, 6), [label(text, 600, 100, 64, WHITE, bold=True)])], active=False)


def panel_ingame_ui():
    kids = [
        node("User_Info", (0, 0), [], [user_hud(c) for c in ("BottomRight", "BottomLeft", "TopLeft", "TopRight")]),
        node("Roll", (0, -250), [{"type": "DiceUI"}], [
            node("RollFrame", (0, 0), [], [node("btnback", (0, 0), [], [
                button("Btn_roll", (0, 0), 240, 90, "orange", "ROLL", 36)])]),
        ], active=False),
        node("PlayOrderPopup", (0, 120), [sprite("pill_dark", 520, 70)],
             [node("Label", (0, 0), [label("Roll to decide the order", 500, 50, 28, WHITE, bold=True)])],
             active=False),
        # The notice line stands below the exit button and between the top corners' cards.
        node("Noti", (0, 252), [sprite("pill_dark", 640, 56)],
             [node("Label", (0, 0), [label("", 610, 44, 26, WHITE)])], active=False),
    ] + [notice_picture(n) for n in NOTICE_TEXT] + [
        node("Exit", (0, 326), [], [button("Btn_Exit", (0, 0), 120, 52, "light", "Exit", 22, text_colour=INK)]),
        node("ExitToMenu", (0, 0), [], [dim(), node("Contents", (0, 0), [L.card(560, 300)], [
            node("Label", (0, 50), [label("Leave the game and go back to the menu?", 500, 90, 28, INK)]),
            button("BtnYes", (120, -80), 200, 70, "pink", "Leave", 28),
            button("BtnNo", (-120, -80), 200, 70, "light", "Stay", 28, text_colour=INK),
        ])], active=False),
    ]
    return L.panel_root_with("Panel_IngameUI", "Panel_IngameUI", kids)


# --- tileinfo/ ------------------------------------------------------------------------------------

def info_frame(name, cls, title_w, contents, size=(760, 560)):
    w, h = size
    kids = [dim(), node("Contents", (0, 0), [L.card(w, h)], [
        node("Title", (0, h / 2 - 40), [sprite("box_header", w - 40, 70)],
             [node("Label", (0, 0), [label("", title_w, 50, 34, WHITE, bold=True)])]),
        exit_button((w / 2 - 50, h / 2 - 40)),
    ] + contents)]
    return L.panel_root_with(name, cls, kids)


def panel_land_info():
    prices = [price_line("Label_price%d" % (i + 1), 60 - 40 * i, BUILD_NAMES[i], 0, 300) for i in range(4)]
    steps = []
    for i in range(3):
        steps.append(node("Step%d" % (i + 1), (-130 + 130 * i, 0), [sprite("box_soft", 120, 160)], [
            model_anchor((0, -28), 100, 90, LANDMARK_ANCHOR_SCALE * 0.75),
            node("Label_name", (0, -46), [label(LANDMARK_NAMES[i], 110, 28, 18, INK, bold=True)]),
            node("Label_price", (0, -70), [label("0", 110, 28, 20, INK)]),
        ]))
    return info_frame("Panel_Ingame_LandInfo", "Panel_LandInfo", 500, [
        node("Pic", (-250, 150), [], [node("pic", (0, 0), [flag("flag_group1", 80, 80)])]),
        node("PriceList", (-190, -10), [sprite("box_soft", 320, 190)], prices),
        node("Steps", (170, 40), [], steps),
        node("PriceBox", (0, -200), [sprite("box_soft", 700, 70)], [
            price_line("Label_price_tolls", 0, "Toll", -180, 320),
            price_line("Label_price_take", 0, "Takeover", 180, 320),
        ]),
    ])


def panel_resort_info():
    visits = [price_line(n, 60 - 45 * i, "%d resort%s" % (i + 1, "s" if i else ""), 80, 340)
              for i, n in enumerate(["Label_price_1st", "Label_price_2nd", "Label_price_3rd", "Label_price_4th"])]
    return info_frame("Panel_Ingame_resort_info", "Panel_ResortInfo", 500, [
        node("buildInfo", (0, 20), [sprite("box_soft", 620, 240)], [
            node("Info", (-210, 0), [], [node("Nation", (0, 0), [flag("flag_resort", 110, 110)])]),
        ] + visits),
        node("PriceBox", (0, -170), [sprite("box_soft", 620, 70)], [
            price_line("Label_price_tolls", 0, "Toll now", 0, 560),
        ]),
    ], size=(700, 520))


def panel_title_info(name, cls, mark, caption):
    return lambda: info_frame(name, cls, 420, [
        node("Mark", (0, 20), [flag(mark, 120, 120)]),
        node("Caption", (0, -90), [label(caption, 440, 80, 24, INK_SOFT)]),
    ], size=(520, 380))


def panel_select_banner(name, caption):
    """The banner a tile pick shows above the board (world tour, olympics, auction). It has no collider, so
    taps go through to the tiles; the panel class is the plain one of the world tour's pick."""
    return lambda: L.panel_root_with(name, "Panel_WorldTour", [
        # Between the exit button and the board's far row, which stays in sight for the pick.
        node("Contents", (0, 269), [sprite("box_header", 560, 56)],
             [node("Label", (0, 0), [label(caption, 520, 42, 27, WHITE, bold=True)])]),
    ])


# --- result/ --------------------------------------------------------------------------------------

def panel_game_result():
    kids = [dim(), node("Contents", (0, 0), [L.card(760, 620)], [
        title("Result", 270, 720),
        # Four rows (172 down to -160) clear of the title above and of the assets bar below.
        node("Slots", (0, 172), [{"type": "UIGrid", "arrangement": "Vertical", "cellWidth": 680, "cellHeight": 96,
                                  "maxPerLine": 0, "hideInactive": False}]),
        node("MyResult", (0, -206), [], [node("back", (0, 0), [sprite("box_header", 500, 60)], [
            node("Caption", (-120, 0), [label("My assets", 200, 40, 24, WHITE, align="Left")]),
            node("Label_getmoney", (110, 0), [label("0", 240, 44, 28, WHITE, bold=True, align="Right")]),
        ])]),
        button("Btn_OK", (0, -272), 240, 64, "blue", "OK", 28),
    ])]
    return L.panel_root_with("Panel_GameResult", "Panel_GameResult", kids)


# The 3D portrait stands at scale 80 under "Char/char_3d" (about 125 pixels with its seat marker);
# the anchor scales it down to fit a 96-pixel row, its feet at the row's bottom edge.
RESULT_PORTRAIT_SCALE = 0.68


def result_portrait_anchor():
    n = node("char_3d", (0, -40), [])
    n["scale"] = [RESULT_PORTRAIT_SCALE] * 3
    return n


def slot_result():
    kids = [
        node("Sprite_rank", (-300, 0), [ingame("ui_chara_no1", 44, 44)]),
        node("Char", (-230, 0), [], [
            node("sprite_char", (0, 0), [sprite("char_dodo", 70, 70, kind="Simple")]),
            result_portrait_anchor(),
        ]),
        node("Label_nickname", (-40, 0), [label("", 260, 44, 28, INK, bold=True, align="Left")]),
        node("Label_money", (210, 0), [label("0", 220, 44, 28, INK, align="Right")]),
        node("bankrupt", (300, 0), [ingame("hud_bankrupt", 60, 40, spriteType="Sliced")],
             [node("Label", (0, 0), [label("OUT", 56, 30, 20, WHITE, bold=True)])], active=False),
    ]
    return node("slot_result", (0, 0), [{"type": "SlotResult"}, sprite("box_input", 660, 88)], kids)


# Each layout with the base of its widgets' depths. The in-game panels open under the in-game HUD
# (its range is the lowest); a decision panel is open alone, so they share a range above the HUD;
# the card popup can open over a decision panel, the warning over the card popup; the tile
# information panels share the decision panels' range (one is open at a time); the result is over
# all of them, its rows inside its range.
LAYOUTS = {
    "Panel_IngameUI": (panel_ingame_ui, 100),
    "Panel_Ingame_build": (panel_build, 300), "Panel_Ingame_build_landmark": (panel_landmark, 300),
    "Panel_Ingame_buy_resort": (panel_resort, 300), "Panel_Ingame_Takeover": (panel_takeover, 300),
    "Panel_Ingame_escape": (panel_escape, 300), "Panel_Auction": (panel_auction, 300),
    "Panel_Card_Select": (panel_card_select, 400), "Panel_Ingame_warning": (panel_warning, 450),
    "Panel_Ingame_LandInfo": (panel_land_info, 300), "Panel_Ingame_resort_info": (panel_resort_info, 300),
    "Panel_Ingame_olympic_info": (panel_title_info("Panel_Ingame_olympic_info", "Panel_OlympicInfo",
                                                   "flag_olympic", "Hosts the olympics"), 300),
    "Panel_Ingame_desert_island_info": (panel_title_info("Panel_Ingame_desert_island_info", "Panel_DesertIsland_info",
                                                         "flag_island", "Stranded for up to three turns"), 300),
    "Panel_Ingame_world_tour_info": (panel_title_info("Panel_Ingame_world_tour_info", "Panel_WorldTourInfo",
                                                      "flag_travel", "Travel to any tile"), 300),
    "Panel_Ingame_world_tour": (panel_select_banner("Panel_Ingame_world_tour", "Choose a tile to travel to"), 200),
    "Panel_Ingame_olympic": (panel_select_banner("Panel_Ingame_olympic", "Choose a tile to host the olympics"), 200),
    "Panel_Ingame_auction_selectland": (panel_select_banner("Panel_Ingame_auction_selectland",
                                                            "Choose a land to auction"), 200),
    "Panel_GameResult": (panel_game_result, 500), "slot_result": (slot_result, 540),
}


def update_tables():
    """Adds the missing keys to the Korean and English string tables (existing entries stay): the
    layouts' captions, the other tables' texts and the tile names."""
    string_tables.update_tables(list(TEXTS.items()) + [(en, ko) for ko, en in TABLE_TEXTS.items()],
                                TILE_NAMES.items())


def check_tile_names():
    """Every tile name of the board has its Korean name."""
    with open(os.path.join(ROOT, "content", "board", "board.json")) as f:
        names = {t["Name"] for t in json.load(f)["Tiles"]}
    missing = sorted(names - set(TILE_NAMES))
    if missing:
        sys.exit("texts.py: no Korean name for the tiles " + ", ".join(missing))


def check_character_texts():
    """Every text of the character table that players may read has its English."""
    with open(os.path.join(ROOT, "content", "resources", "Table", "Char.json")) as f:
        chars = json.load(f)
    texts = set()
    for c in chars:
        texts |= {c["Name"], c["Skill_Second"], c["Desc"], *c["Skill"].values(), *(s["Contents"] for s in c["Script"])}
    missing = sorted(texts - set(TABLE_TEXTS))
    if missing:
        sys.exit("texts.py: no English for the character texts " + ", ".join(missing))


def main():
    check_tile_names()
    check_character_texts()
    L.write_layouts(LAYOUTS, OUT, texts=TEXTS)
    update_tables()


if __name__ == "__main__":
    main()
