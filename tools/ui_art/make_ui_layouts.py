#!/usr/bin/python3
"""Generates the UI layouts (prefab documents) of the sign-in, lobby, ready-room, main-menu,
top-bar, common-popup and loading panels into content/resources/UIPrefab/.

Each layout carries exactly the child paths its panel class looks up; widgets use the sprites of
the "UI" sheet made by make_ui_art.py. The virtual screen is 720 pixels high (1280 wide at 16:9),
origin at the centre, y up. Depth follows document order, so later widgets draw on top.

Run from anywhere: /usr/bin/python3 tools/ui_art/make_ui_layouts.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import palette  # noqa: E402
import string_tables  # noqa: E402
from menu_texts import CODE_TEXTS, FORMATS, LAYOUT_TEXTS  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "content", "resources", "UIPrefab")
ATLAS = "UI"

GUEST_CODE_HINT = "Any 11 digits make a guest account; the same digits sign you in again."
GUEST_CODE_HINT_KEY = "숫자 11자리면 게스트 계정이 만들어지고, 같은 숫자로 다시 로그인합니다."

P = palette.GROUP
N = palette.NEUTRAL


def hexc(c, a=None):
    s = "#%02X%02X%02X" % c[:3]
    if a is not None:
        s += "%02X" % a
    return s


INK = hexc(N["ink"])
INK_SOFT = hexc(N["ink_soft"])
WHITE = "#FFFFFF"


class Depth:
    """Widgets get their depth after the document is built, in document order (parents before
    children, siblings in order), starting above the panel's base depth."""
    value = 0

    @classmethod
    def next(cls):
        return None   # filled in by number_depths

    @staticmethod
    def number_depths(doc, base):
        counter = [base]

        def visit(n):
            for c in n.get("components", []):
                if "depth" in c:
                    counter[0] += 1
                    c["depth"] = counter[0]
            for child in n.get("children", []):
                visit(child)

        visit(doc)


def node(name, pos=(0, 0), comps=None, children=None, active=True, z=0):
    n = {"name": name, "layer": "UI", "position": [pos[0], pos[1], z]}
    if not active:
        n["active"] = False
    n["components"] = comps or []
    if children:
        n["children"] = children
    return n


def sprite(sprite_name, w, h, colour=WHITE, kind="Sliced", collider=False, **extra):
    # The sprite's kind is "spriteType": "type" names the component in a prefab document.
    c = {"type": "UISprite", "atlas": ATLAS, "spriteName": sprite_name, "spriteType": kind, "width": w, "height": h,
         "color": colour, "depth": Depth.next()}
    if collider:
        c["collider"] = True
    c.update(extra)
    return c


def label(text, w, h, size=28, colour=INK, bold=False, align="Center", overflow="ShrinkContent", **extra):
    c = {"type": "UILabel", "text": text, "width": w, "height": h, "fontSize": size, "color": colour, "bold": bold,
         "alignment": align, "overflow": overflow, "depth": Depth.next()}
    c.update(extra)
    return c


def scroll_view(w, h, movement="Vertical"):
    # The view's own rectangle is what clips its content and takes its drags, so it is as big as
    # the box drawn under it (a widget's size defaults to 100 x 100).
    return {"type": "UIScrollView", "movement": movement, "width": w, "height": h}


def widget(w, h, collider=False):
    c = {"type": "UIWidget", "width": w, "height": h, "depth": Depth.next()}
    if collider:
        c["collider"] = True
    return c


def button(name, pos, w, h, colour="blue", text="", size=28, children=None, text_colour=WHITE, active=True):
    normal = "btn_" + colour
    pressed = normal + "_pressed"
    comps = [sprite(normal, w, h, collider=True),
             {"type": "UIButton", "normalSprite": normal, "pressedSprite": pressed, "disabledSprite": "btn_disabled",
              "pressedColor": WHITE, "disabledColor": "#E6E6E6", "playClickSound": False}]
    kids = []
    if text:
        kids.append(node("Label", (0, 2), [label(text, w - 24, h - 16, size, text_colour, bold=True)]))
    kids += children or []
    return node(name, pos, comps, kids, active=active)


def icon_button(name, pos, icon, size=48):
    comps = [sprite(icon, size, size, kind="Simple", collider=True),
             {"type": "UIButton", "pressedColor": "#C8C8C8", "disabledColor": "#808080", "playClickSound": False}]
    return node(name, pos, comps)


def card(w, h):
    return sprite("panel_card", w, h)


def backdrop(colour=hexc(N["backdrop"]), blocker=True):
    """A full-screen fill anchored to the screen; it also swallows touches meant for what is below."""
    return node("Backdrop", (0, 0), [sprite("solid", 1280, 720, colour, collider=blocker, anchorTarget="Screen",
                                            leftAnchor=[0, 0], rightAnchor=[1, 0], bottomAnchor=[0, 0],
                                            topAnchor=[1, 0])])


def text_input(name, pos, w, h, size=30, hint="", limit=0, numeric=False):
    kids = [node("Label", (0, 0), [label("", w - 28, h - 12, size, INK, align="Left")])]
    return node(name, pos, [sprite("box_input", w, h, collider=True),
                            {"type": "UIInput", "label": "Label", "defaultText": hint, "characterLimit": limit,
                             "numericOnly": numeric}], kids)


def toggle(name, pos, group, value=False, w=44, h=44, children=None, checkmark="Checkmark"):
    kids = [node("Checkmark", (0, 0), [sprite("toggle_on", 40, 40, kind="Simple")], active=value)]
    kids += children or []
    return node(name, pos, [sprite("toggle_off", w, h, kind="Simple", collider=True),
                            {"type": "UIToggle", "group": group, "value": value, "checkmark": checkmark,
                             "optionCanBeNone": False}], kids)


# --- sign-in -------------------------------------------------------------------------------------

def login_btn():
    Depth.value = 0
    tiles = []
    for i in range(8):
        tiles.append(node("Tile%d" % (i + 1), (-210 + i * 60, 150), [sprite("tile_%d" % (i + 1), 48, 48, kind="Simple")]))
    kids = [
        backdrop(blocker=False),
        node("Logo", (0, 0), [], tiles + [
            node("Title", (0, 240), [label("VELMOR", 600, 90, 76, INK, bold=True)]),
            node("Sub", (0, 80), [label("Roll, build, trade - with friends", 700, 40, 26, INK_SOFT)]),
        ]),
        button("Btn_Start", (0, -120), 420, 84, "blue", "Social Login", 30),
        button("Btn_Guest", (0, -220), 420, 84, "orange", "Guest Login", 30),
    ]
    Depth.value = 100
    code_box = node("Input_Code", (0, 0), [], [
        node("Dim", (0, 0), [sprite("solid", 1280, 720, "#262B38A0", collider=True, anchorTarget="Screen",
                                    leftAnchor=[0, 0], rightAnchor=[1, 0], bottomAnchor=[0, 0], topAnchor=[1, 0])]),
        node("Contents", (0, 0), [card(620, 380)], [
            node("Title", (0, 130), [label("Guest code", 540, 50, 34, INK, bold=True)]),
            # What a guest code is, for someone who has never had one; the string tables key it by
            # the Korean text.
            node("Hint", (0, 80), [label(GUEST_CODE_HINT, 560, 34, 20, INK_SOFT),
                                   {"type": "LocalizedLabel", "key": GUEST_CODE_HINT_KEY}]),
            text_input("InputLabel", (0, 10), 500, 76, 34),
            button("Btn_OK", (125, -110), 230, 76, "green", "OK"),
            button("Btn_Cancel", (-125, -110), 230, 76, "light", "Cancel", text_colour=INK),
        ]),
    ], active=False)
    return panel_root_with("LoginBTN", "LoginBTN", kids + [code_box])


def panel_root_with(name, cls, children, z=0):
    return node(name, (0, 0), [{"type": cls}], children, z=z)


def nickname():
    Depth.value = 0
    chars = []
    names = ["Dodo", "Tiki", "Zevoze", "Nina", "Boing"]
    sprites_ = ["char_dodo", "char_tiki", "char_zevoze", "char_nina", "char_boing"]
    for i in range(5):
        x = -300 + i * 150
        chars.append(node("char%d" % (i + 1), (x, 0),
                          [sprite("seat_frame", 130, 170, collider=True),
                           {"type": "UIToggle", "group": 11, "value": i == 0, "checkmark": "Checkmark",
                            "optionCanBeNone": False}],
                          [node("Char", (0, 18), [sprite(sprites_[i], 96, 96, kind="Simple")]),
                           node("Label_charname", (0, -58), [label(names[i], 120, 32, 24, INK, bold=True)]),
                           node("Checkmark", (44, 64), [sprite("checkmark", 36, 36, kind="Simple")],
                                active=i == 0)]))
    kids = [
        node("Dim", (0, 0), [sprite("solid", 1280, 720, "#262B38A0", collider=True, anchorTarget="Screen",
                                    leftAnchor=[0, 0], rightAnchor=[1, 0], bottomAnchor=[0, 0], topAnchor=[1, 0])]),
        node("Contents", (0, 0), [card(860, 600)], [
            node("Title", (0, 240), [label("Create your player", 760, 56, 38, INK, bold=True)]),
            node("NickCaption", (-250, 170), [label("Nickname", 200, 36, 24, INK_SOFT, align="Left")]),
            text_input("txtNickname", (60, 170), 520, 70, 30, limit=12),
            node("CharCaption", (0, 100), [label("Pick a starting character", 600, 34, 24, INK_SOFT)]),
            node("Chars", (0, -10), [], chars),
            button("Btn_OK", (0, -220), 300, 80, "green", "Start"),
        ]),
    ]
    return panel_root_with("NickName", "NicknameUI", kids)


# --- lobby and rooms -----------------------------------------------------------------------------

def room_lists():
    Depth.value = 0
    kids = [
        backdrop(),
        node("Contents", (0, -30), [card(1000, 560)], [
            node("Header", (0, 235), [sprite("box_header", 1000, 90)],
                 [node("Label", (0, 0), [label("Rooms", 600, 50, 38, WHITE, bold=True)])]),
            node("Scroll View", (0, 10), [sprite("box_soft", 920, 320), scroll_view(920, 320)],
                 [node("Grid", (0, 110), [{"type": "UIGrid", "arrangement": "Vertical", "cellWidth": 900,
                                           "cellHeight": 104, "maxPerLine": 0, "hideInactive": True}])]),
            button("Btn_CreateRoom", (-260, -215), 300, 80, "green", "Create room"),
            button("Btn_QuickStart", (80, -215), 300, 80, "orange", "Quick start"),
            button("Btn_Exit", (360, -215), 180, 80, "light", "Back", text_colour=INK),
        ]),
    ]
    return panel_root_with("Panel_RoomLists", "LobbyUI", kids)


def slot_room_info():
    Depth.value = 10
    kids = [
        node("Title", (-170, 14), [], [node("Label_Title", (0, 0),
                                            [label("", 480, 40, 30, INK, bold=True, align="Left")])]),
        node("Label_Num", (-400, 14), [label("", 60, 40, 26, INK_SOFT)]),
        node("Label_buyin", (-270, -24), [label("", 280, 32, 24, hexc(P[2]), bold=True, align="Left")]),
        node("Label_member", (170, 0), [label("", 120, 40, 30, INK_SOFT)]),
        button("Btn_Join", (340, 0), 180, 70, "blue", "Join", 28),
    ]
    return node("Slot_RoomInfo", (0, 0), [{"type": "slot_Lobby"}, sprite("box_input", 880, 92)], kids)


def create_room():
    Depth.value = 0
    seats = []
    for n in range(1, 5):
        seats.append(toggle(str(n), (-150 + (n - 1) * 100, 0), 21, value=(n == 4),
                            children=[node("Label", (0, -42), [label("%d" % n, 60, 30, 24, INK)])]))
    kids = [
        node("Dim", (0, 0), [sprite("solid", 1280, 720, "#262B38A0", collider=True, anchorTarget="Screen",
                                    leftAnchor=[0, 0], rightAnchor=[1, 0], bottomAnchor=[0, 0], topAnchor=[1, 0])]),
        node("Contents", (0, 0), [card(760, 560)], [
            node("Header", (0, 230), [label("Create a room", 600, 56, 38, INK, bold=True)]),
            node("RoomTitle", (0, 140), [], [
                node("Caption", (-250, 0), [label("Title", 140, 36, 24, INK_SOFT, align="Left")]),
                text_input("Field", (60, 0), 460, 70, 28, limit=20),
            ]),
            node("BuyinCaption", (-250, 40), [label("Stake", 140, 36, 24, INK_SOFT, align="Left")]),
            node("dropdown_buyin", (60, 40),
                 [sprite("btn_light", 460, 70, collider=True),
                  {"type": "UIButton", "normalSprite": "btn_light", "pressedSprite": "btn_light_pressed",
                   "disabledSprite": "btn_disabled", "pressedColor": WHITE, "playClickSound": False},
                  {"type": "BuyinDropdown", "options": ["$100,000", "$500,000", "$1,000,000", "$5,000,000"]}],
                 [node("Label", (-10, 0), [label("$100,000", 380, 50, 30, INK, bold=True)]),
                  node("Arrow", (195, 0), [label("v", 30, 40, 26, INK_SOFT, bold=True)])]),
            node("PlayerCaption", (-250, -60), [label("Players", 140, 36, 24, INK_SOFT, align="Left")]),
            node("Player", (120, -50), [], seats),
            button("Btn_create", (130, -205), 280, 80, "green", "Create"),
            button("Btn_exit", (-180, -205), 220, 80, "light", "Cancel", text_colour=INK),
        ]),
    ]
    return panel_root_with("Panel_CreateRoom", "CreateRoomUI", kids)


def ready():
    Depth.value = 0
    slots = []
    for i in range(4):
        x = -405 + i * 270
        slots.append(node("Slot%d" % (i + 1), (x, 0), [sprite("seat_frame", 240, 320)], [
            node("Char", (0, 40), [sprite("char_dodo", 128, 128, kind="Simple")], active=False),
            node("Ready", (0, -70), [sprite("ready_badge", 96, 36, kind="Simple")], active=False),
            node("owner", (80, 128), [sprite("icon_crown", 40, 32, kind="Simple")], active=False),
            node("Label_name", (0, -120), [label("Wait...", 220, 40, 28, INK, bold=True)]),
        ]))
    kids = [
        backdrop(),
        node("User_Info", (0, 40), [], [
            node("Title", (0, 205), [label("Ready room", 700, 60, 42, INK, bold=True)]),
            node("Contents", (0, 20), [], [node("Slots", (0, 0), [], slots)]),
        ]),
        button("Btn_Exit", (-500, -280), 200, 80, "light", "Leave", text_colour=INK),
        button("Btn_Ready", (0, -270), 340, 90, "orange", "Ready", 34, active=False),
        button("Btn_Start", (0, -270), 340, 90, "green", "Start", 34, active=False),
        node("Waiting", (0, -270), [sprite("pill_dark", 520, 80, "#FFFFFFE0")],   # the pill is ink already
             [node("Lable", (0, 0), [label("", 480, 50, 28, WHITE)])], active=False),
    ]
    return panel_root_with("Panel_Ready", "Panel_Ready", kids)


# --- main menu and top bar ------------------------------------------------------------------------

def main_ui():
    # No backdrop: the menu's 3D model and its background show through (their camera clears to
    # the backdrop colour).
    Depth.value = 0
    kids = [
        node("Contents", (0, 0), [], [
            node("Right", (500, 60), [], [
                button("Btn_Ranking", (0, 150), 200, 70, "purple", "Ranking", 24),
                button("Btn_Mission", (0, 60), 200, 70, "teal", "Mission", 24),
                button("Btn_AD", (0, -30), 200, 70, "pink", "AD", 24),
                node("ChatFrame", (0, -120), [], [button("Btn", (0, 0), 200, 70, "light", "Chat", 24, text_colour=INK)]),
            ]),
            node("Center", (-60, 0), [], [
                node("CharInfo", (-380, 120), [sprite("panel_card", 280, 180, collider=True),
                                               {"type": "UIButton", "pressedColor": "#E0E0E0",
                                                "playClickSound": False}], [
                    node("Label_CharName", (0, 50), [label("", 240, 44, 32, INK, bold=True)]),
                    node("Star", (0, 5), [sprite("Star_1", 154, 32, kind="Simple")]),
                    node("Progress_exp", (0, -50), [sprite("box_soft", 220, 44)], [
                        node("Label_level", (0, 0), [label("LV.1", 200, 36, 26, INK_SOFT, bold=True),
                                                     string_tables.localized_format(FORMATS["LV.{0}"], "1")]),
                    ]),
                ]),
            ]),
            node("Bottom", (0, -270), [], [
                button("Btn_Start", (380, 0), 320, 100, "orange", "Play", 40),
                node("Btns", (-240, 0), [], [
                    button("Btn_Character", (-180, 0), 200, 84, "blue", "Characters", 24),
                    button("Btn_Shop", (30, 0), 200, 84, "green", "Store", 24),
                    button("Btn_Friend", (240, 0), 200, 84, "pink", "Friends", 24),
                ]),
            ]),
        ]),
    ]
    return panel_root_with("Panel_MainUI", "Panel_MainUI", kids)


def topbar():
    Depth.value = 200
    fx = lambda name, x: node(name, (x, -50), [label("+", 60, 40, 34, hexc(P[7]), bold=True)], active=False)
    kids = [
        node("Top", (0, 320), [sprite("solid", 1280, 80, "#FFFFFFE6", anchorTarget="Screen", leftAnchor=[0, 0],
                                      rightAnchor=[1, 0], bottomAnchor=[1, -80], topAnchor=[1, 0])], [
            node("UserInfo", (-480, 0), [], [
                node("ProfilePic", (-100, 0), [{"type": "UITexture", "width": 60, "height": 60,
                                                 "depth": Depth.next()}]),
                node("LevelMark", (-70, -22), [sprite("level_s_1", 36, 36, kind="Simple")]),
                node("Label", (50, 0), [label("", 180, 44, 28, INK, bold=True, align="Left")]),
            ]),
            node("Gem", (120, 0), [sprite("box_soft", 220, 56)], [
                node("Icon", (-85, 0), [sprite("icon_gem", 40, 40, kind="Simple")]),
                node("Label", (0, 0), [label("0", 120, 40, 28, INK, bold=True)]),
                icon_button("Btn_Add", (85, 0), "icon_plus", 40),
            ]),
            node("Coin", (380, 0), [sprite("box_soft", 260, 56)], [
                node("Icon", (-105, 0), [sprite("icon_coin", 40, 40, kind="Simple")]),
                node("Label", (0, 0), [label("0", 160, 40, 28, INK, bold=True)]),
                icon_button("Btn_Add", (105, 0), "icon_plus", 40),
            ]),
            icon_button("Btn_Message", (540, 0), "icon_mail", 48),
            icon_button("Btn_Settings", (605, 0), "icon_gear", 48),
            fx("Fx_Gem", 120),
            fx("Fx_Coin", 380),
        ]),
    ]
    return panel_root_with("Panel_Topbar", "Panel_TopbarUI", kids)


# --- common popup and loading --------------------------------------------------------------------

def common_popup():
    Depth.value = 500
    kids = [
        node("Dim", (0, 0), [sprite("solid", 1280, 720, "#262B38A0", collider=True, anchorTarget="Screen",
                                    leftAnchor=[0, 0], rightAnchor=[1, 0], bottomAnchor=[0, 0], topAnchor=[1, 0])]),
        node("Contents", (0, 0), [card(640, 380)], [
            node("Title", (0, 140), [sprite("box_header", 612, 64)],
                 [node("Label", (0, 0), [label("", 560, 50, 34, WHITE, bold=True)])]),
            node("Label", (0, 20), [label("", 560, 130, 28, INK, overflow="ShrinkContent")]),
            button("Btn_ok", (0, -120), 260, 80, "blue", "OK"),
            node("Btn_YesNo", (0, -120), [], [
                button("Btn_yes", (140, 0), 240, 80, "green", "Yes"),
                button("Btn_no", (-140, 0), 240, 80, "light", "No", text_colour=INK),
            ]),
        ]),
    ]
    return panel_root_with("Panel_CommonPopup", "Panel_CommonPopup", kids)


def loading():
    Depth.value = 400
    kids = [
        node("Dim", (0, 0), [sprite("solid", 1280, 720, "#262B38C0", collider=True, anchorTarget="Screen",
                                    leftAnchor=[0, 0], rightAnchor=[1, 0], bottomAnchor=[0, 0], topAnchor=[1, 0])]),
        node("Contents", (0, 0), [], [
            node("Dimmer", (0, 0), [widget(10, 10)]),
            node("Spinner", (0, 30), [sprite("spinner", 96, 96, kind="Simple")]),
            node("Label", (0, -60), [label("Loading...", 400, 50, 32, WHITE, bold=True)]),
        ]),
    ]
    return panel_root_with("Panel_loading", "LoadingUI", kids)


# Each layout with the base of its widgets' depths. Panels are ordered by the panel manager (band,
# then opening order); depths order the widgets inside one layout, and the bases are kept as they
# were so the generated layouts stay the same.
LAYOUTS = {
    "LoginBTN": (login_btn, 100), "NickName": (nickname, 200), "Panel_MainUI": (main_ui, 100),
    "Panel_Topbar": (topbar, 550), "Panel_RoomLists": (room_lists, 400), "Slot_RoomInfo": (slot_room_info, 450),
    "Panel_Ready": (ready, 400), "Panel_CreateRoom": (create_room, 600), "Panel_loading": (loading, 800),
    "Panel_CommonPopup": (common_popup, 900),
}


def write_layouts(layouts, out=None, texts=None):
    """Builds each layout, gives the captions found in texts (English → Korean) their localised
    labels, numbers its depths from its base and writes NAME.prefab into out."""
    out = out or OUT
    os.makedirs(out, exist_ok=True)
    for name, (build, base) in layouts.items():
        doc = build()
        if texts:
            string_tables.localize(doc, texts)
        Depth.number_depths(doc, base)
        with open(os.path.join(out, name + ".prefab"), "w") as f:
            json.dump(doc, f, indent=1, ensure_ascii=False)
            f.write("\n")
    print("%d layouts written to %s" % (len(layouts), out))


def write_menu_tables():
    """The menu screens' rows of the string tables: their captions, the code's texts, the formats."""
    string_tables.update_tables(list(LAYOUT_TEXTS.items()) + list(FORMATS.items()), CODE_TEXTS.items())


def main():
    write_layouts(LAYOUTS, texts=LAYOUT_TEXTS)
    write_menu_tables()


if __name__ == "__main__":
    main()
