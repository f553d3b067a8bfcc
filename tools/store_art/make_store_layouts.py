#!/usr/bin/python3
"""Generates the UI layouts of the store, character, friend-list and settings panels and their
list entries into content/resources/UIPrefab/.

Each layout carries exactly the child paths its panel class looks up (Panel_Store,
Panel_Character with slot_Character, Panel_FriendUI with slot_Friend, Panel_SettingUI). It uses
the widget helpers, the palette and the "UI" sprite sheet of tools/ui_art, so these screens look
like the sign-in and menu screens. Prices and amounts shown are those of the reference server's
catalogue (server/data/store.json); the character slots' pictures and names are filled from the
character table at run time.

Run from anywhere: /usr/bin/python3 tools/store_art/make_store_layouts.py
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "ui_art"))
import make_ui_layouts as L  # noqa: E402
import palette  # noqa: E402
import string_tables  # noqa: E402
from menu_texts import FORMATS, LAYOUT_TEXTS  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "content", "resources", "UIPrefab")
CATALOGUE = os.path.join(ROOT, "server", "data", "store.json")
CHAR_TABLE = os.path.join(ROOT, "content", "resources", "Table", "Char.json")

P = palette.GROUP
N = palette.NEUTRAL
node, sprite, label, button = L.node, L.sprite, L.label, L.button
INK, INK_SOFT, WHITE = L.INK, L.INK_SOFT, L.WHITE

# Toggle groups are global: numbers no other layout uses.
GROUP_MAIN_CHARACTER = 31
GROUP_SOUND = 41
GROUP_NOTI = 42
PRIVACY_POLICY_URL = "https://velmor.example/privacy"


def dim():
    return node("Dim", (0, 0), [sprite("solid", 1280, 720, "#262B38A0", collider=True, anchorTarget="Screen",
                                       leftAnchor=[0, 0], rightAnchor=[1, 0], bottomAnchor=[0, 0],
                                       topAnchor=[1, -80])])


def money(n):
    return "{:,}".format(n)


def catalogue():
    with open(CATALOGUE) as f:
        return json.load(f)


def store_tab(name, x, caption):
    return node(name, (x, 0), [], [
        button("Off", (0, 0), 230, 70, "light", caption, 28, text_colour=INK),
        node("On", (0, 0), [sprite("box_header", 230, 70)],
             [node("Label", (0, 2), [label(caption, 200, 50, 28, WHITE, bold=True)])]),
    ])


def grid(cell_w, cell_h, slots, per_line=0, arrangement="Horizontal", pos=(0, 0)):
    return node("Grid", pos, [{"type": "UIGrid", "arrangement": arrangement, "cellWidth": cell_w,
                               "cellHeight": cell_h, "maxPerLine": per_line, "hideInactive": False}], slots)


def scroll(w, h, content, pos=(0, 0)):
    return node("Scroll View", pos, [sprite("box_soft", w, h), L.scroll_view(w, h, "Horizontal")], [content])


def caption(price):
    """A price is a caption, or (format, amount) for a format of the string tables."""
    return price if isinstance(price, str) else price[0].replace("{0}", price[1])


def localized_price(buy, price):
    """A price that is a format gets its localised label on the button's caption."""
    if not isinstance(price, str):
        buy["children"][0]["components"].append(string_tables.localized_format(FORMATS[price[0]], price[1]))
    return buy


def product_slot(index, icon, amount, price, colour):
    return node("Slot%d" % index, (0, 0), [sprite("seat_frame", 220, 280)], [
        node("Icon", (0, 60), [sprite(icon, 80, 80, kind="Simple")]),
        node("Label_amount", (0, -10), [label(amount, 200, 44, 32, INK, bold=True)]),
        localized_price(button("Btn_buy", (0, -90), 180, 70, colour, caption(price), 26), price),
    ])


def character_slot(index, name, sprite_name, price):
    return node("Slot%d" % index, (0, 0), [sprite("seat_frame", 176, 280)], [
        node("Icon", (0, 62), [sprite(sprite_name, 112, 112, kind="Simple")]),
        node("Label_name", (0, -18), [label(name, 160, 36, 26, INK, bold=True)]),
        localized_price(button("Btn_buy", (0, -90), 150, 70, "orange", caption(price), 24), price),
        node("Sold", (0, -90), [sprite("pill_dark", 150, 62)],
             [node("Label", (0, 0), [label("SOLD", 130, 44, 28, WHITE, bold=True)])], active=False),
    ])


def store():
    cat = catalogue()
    coins = [product_slot(i + 1, "icon_coin", money(p["coin"]), ("{0} Gems", str(p["gem"])), "green")
             for i, p in enumerate(cat["coin"])]
    gems = [product_slot(i + 1, "icon_gem", money(p["gem"]), "Get", "teal") for i, p in enumerate(cat["gem"])]
    with open(CHAR_TABLE) as f:
        table = {c["StoreIdx"]: c for c in json.load(f) if c.get("StoreIdx", 0) > 0}
    prices = {c["id"]: c for c in cat["characters"]}
    chars = []
    for idx in range(1, 6):
        c = table.get(idx)
        if c is None:
            chars.append(character_slot(idx, "", "char_dodo", "-"))
            continue
        p = prices.get(c["ID"], {"currency": "coin", "price": 0})
        unit = "{0} Coins" if p["currency"] == "coin" else "{0} Gems"
        chars.append(character_slot(idx, c["Name"], c["Sprite"], (unit, money(p["price"]))))
    content_y = -50
    kids = [
        dim(),
        node("Card", (0, -30), [L.card(1120, 580)]),
        node("Title", (-420, 210), [label("Store", 220, 60, 40, INK, bold=True, align="Left")]),
        node("Tab", (0, 210), [], [store_tab("Coin", -250, "Coins"), store_tab("Gem", 0, "Gems"),
                                    store_tab("Character", 250, "Characters")]),
        node("Coin", (0, content_y), [], [scroll(1040, 360, grid(245, 300, coins, pos=(-368, 0)))]),
        node("Gem", (0, content_y), [], [scroll(1040, 360, grid(245, 300, gems, pos=(-368, 0)))]),
        node("Character", (0, content_y), [], [scroll(1040, 360, grid(200, 300, chars, pos=(-400, 0)))]),
        button("Btn_Exit", (470, 210), 120, 64, "light", "Close", 24, text_colour=INK),
    ]
    return L.panel_root_with("Panel_store", "Panel_Store", kids)


def character_panel():
    kids = [
        dim(),
        node("Contents", (0, -30), [L.card(1060, 580)], [
            node("Common", (0, 0), [], [
                node("Title", (-330, 240), [label("My characters", 360, 60, 38, INK, bold=True, align="Left")]),
                node("Hint", (-260, 192), [label("Tap a character to make it your main one", 500, 32, 22, INK_SOFT,
                                                 align="Left")]),
                button("Btn_Exit", (430, 240), 120, 64, "light", "Close", 24, text_colour=INK),
            ]),
            node("Inventory", (0, -50), [], [
                node("Cardbox", (0, 0), [sprite("box_soft", 980, 440)], [
                    node("Scroll View", (0, 0), [L.scroll_view(960, 420)],
                         [grid(190, 210, [], per_line=5, pos=(-380, 105))]),
                ]),
            ]),
        ]),
    ]
    return L.panel_root_with("Panel_Character", "Panel_Character", kids)


def slot_character():
    kids = [
        node("char", (0, 22), [sprite("char_dodo", 128, 128, kind="Simple")]),
        node("Label_name", (0, -72), [label("", 160, 36, 26, INK, bold=True)]),
        node("Checkmark", (60, 78), [sprite("checkmark", 40, 40, kind="Simple")], active=False),
    ]
    comps = [{"type": "slot_Character"}, sprite("seat_frame", 176, 200, collider=True),
             {"type": "UIButton", "pressedColor": "#E0E0E0", "playClickSound": False},
             {"type": "UIToggle", "group": GROUP_MAIN_CHARACTER, "value": False, "checkmark": "Checkmark",
              "optionCanBeNone": False}]
    return node("Slot_Character", (0, 0), comps, kids)


def friend_panel():
    kids = [
        dim(),
        node("Contents", (0, -30), [L.card(760, 580)], [
            node("Title", (-200, 235), [label("Friends", 300, 60, 38, INK, bold=True, align="Left")]),
            button("Btn_exit", (290, 235), 120, 64, "light", "Close", 24, text_colour=INK),
            node("friends", (0, -30), [], [
                node("Scroll View", (0, 0), [sprite("box_soft", 700, 460), L.scroll_view(700, 460)],
                     [grid(680, 88, [], arrangement="Vertical", pos=(0, 180))]),
            ]),
        ]),
    ]
    return L.panel_root_with("Panel_friend", "Panel_FriendUI", kids)


def slot_friend():
    kids = [
        node("picframe", (-270, 0), [sprite("seat_frame", 72, 72)], [
            node("pic", (0, 0), [{"type": "UITexture", "width": 60, "height": 60, "depth": L.Depth.next()}]),
        ]),
        node("char", (-270, 0), [sprite("char_dodo", 60, 60, kind="Simple")]),
        node("Label_name", (40, 0), [label("", 520, 44, 30, INK, bold=True, align="Left")]),
    ]
    return node("Slot_friend", (0, 0), [{"type": "slot_Friend"}, sprite("box_input", 660, 80)], kids)


def option_row(name, y, caption, group):
    def choice(key, x, text, value):
        return L.toggle(key, (x, 0), group, value=value,
                        children=[node("Label", (72, 0), [label(text, 80, 40, 26, INK, align="Left")])])
    return node(name, (0, y), [], [
        node("Caption", (-170, 0), [label(caption, 220, 44, 30, INK, bold=True, align="Left")]),
        choice("1", 40, "On", True),
        choice("2", 170, "Off", False),
    ])


def settings():
    kids = [
        dim(),
        node("Contents", (0, -20), [L.card(640, 500)], [
            node("Title", (0, 195), [sprite("box_header", 612, 80)],
                 [node("Label", (0, 0), [label("Settings", 400, 54, 38, WHITE, bold=True)])]),
            option_row("Sound", 80, "Sound", GROUP_SOUND),
            option_row("Noti", -10, "Notices", GROUP_NOTI),
            button("Btn_PrivacyPolicy", (0, -110), 360, 70, "blue", "Privacy policy", 26),
            button("Btn_exit", (0, -195), 240, 70, "light", "Close", 26, text_colour=INK),
        ]),
    ]
    root = L.panel_root_with("Panel_Options", "Panel_SettingUI", kids)
    root["components"][0]["privacyPolicyUrl"] = PRIVACY_POLICY_URL
    return root


# Each layout with the base of its widgets' depths (numbered in document order, as the other
# screens' layouts are). Which panel is in front is the panel manager's order (band, then opening
# order); the character and friend entries sit in their panel's range, over its boxes.
LAYOUTS = {
    "Panel_Character": (character_panel, 200), "Slot_Character": (slot_character, 260),
    "Panel_friend": (friend_panel, 200), "Slot_friend": (slot_friend, 260),
    "Panel_store": (store, 300), "Panel_Options": (settings, 700),
}


def main():
    L.write_layouts(LAYOUTS, OUT, texts=LAYOUT_TEXTS)
    L.write_menu_tables()


if __name__ == "__main__":
    main()
