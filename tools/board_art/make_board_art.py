#!/usr/bin/python3
"""Generates the board's 3D content from the shared board file.

Reads content/board/board.json (the 32 tiles the server plays: identifiers in path order, types,
colour groups, price lists, names) and writes, under content/resources/:

  Prefabs/Map/Dx_Board.prefab        the board: 32 tiles with their authored TileInfo records, the
                                     sub-objects the tile code looks up, colliders on "Tiles",
                                     the fog, the four corners "CardPos/0".."CardPos/3", the
                                     board camera rig and its light
  Prefabs/Map/CardObj.prefab         the held-card marker
  Prefabs/Map/Money_Stack.prefab     fifty money pieces "Money_Stack_Bundle/money_1".."money_50"
  Prefabs/Building_New/*.prefab      flags and buildings A-C per player colour (with BuildingInfo)
  Prefabs/Island/*.prefab            resort islands per colour
  Prefabs/Landmark_New/*.prefab      landmarks A-C per character and colour
  Prefabs/Character/<Colour>/*.prefab the players' pieces with their clips
  Model/DiceModel/Dice_<a>_<b>.prefab the 36 throws, each ending in an "EndDelegate" event
  Effect/*.prefab                    construction, demolition, monopoly, olympics, selection,
                                     salary and trail effects
  UIPrefab/DiceNumber.prefab         the total pop-up
  Atlas/Board.png + Board.json       the sprites "dice_2".."dice_12" and the tile marks "flag_*"

Everything is deterministic: running it twice writes the same bytes.
Run from anywhere: /usr/bin/python3 tools/board_art/make_board_art.py
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "ui_art"))
import palette  # noqa: E402
from png import Canvas  # noqa: E402
import make_menu_models  # noqa: E402

BOARD_FILE = os.environ.get("VELMOR_BOARD_FILE", os.path.join(ROOT, "content", "board", "board.json"))
RES = os.path.join(ROOT, "content", "resources")

P = palette.GROUP
N = palette.NEUTRAL

# Player colours by seat (PlayerColor order) and their trail letters.
COLOURS = ["Pink", "Blue", "Green", "Yellow"]
COLOUR_RGB = {"Pink": (236, 84, 140), "Blue": (52, 120, 230), "Green": (58, 178, 84), "Yellow": (246, 190, 30)}
TRAIL_LETTERS = {"P": (236, 84, 140), "B": (52, 120, 230), "G": (58, 178, 84), "Y": (246, 190, 30),
                 "PT": (255, 140, 190), "BT": (120, 180, 255), "Gr": (150, 150, 150)}
CHARACTERS = list(make_menu_models.CHARACTERS.keys())

# Board geometry: a square loop, corners 3×3, side tiles 2 wide along the path and 3 deep.
HALF = 8.5           # centre of a corner tile from the board centre
CORNER = 3.0
SIDE_W = 2.0
DEPTH = 3.0
BLOCK_H = 0.4        # height of a tile's block; its top is where things stand
GAP = 0.08


def hexc(c):
    if len(c) > 3 and c[3] != 255:
        return "#%02X%02X%02X%02X" % (c[0], c[1], c[2], c[3])
    return "#%02X%02X%02X" % tuple(c[:3])


def darker(c, f=0.75):
    return tuple(int(v * f) for v in c[:3])


def lighter(c, f=0.5):
    return tuple(int(v + (255 - v) * f) for v in c[:3])


def r3(v):
    return [round(float(x), 4) + 0.0 for x in v]


def node(name, pos=(0, 0, 0), rot=(0, 0, 0), scale=None, components=None, children=None, active=True, layer=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if layer is not None:
        n["layer"] = layer
    if any(pos):
        n["position"] = r3(pos)
    if any(rot):
        n["rotation"] = r3(rot)
    if scale is not None:
        n["scale"] = r3(scale)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def mesh(shape, size, colour, lit=True, segments=None, double_sided=False):
    mf = {"type": "MeshFilter", "shape": shape, "size": r3(size)}
    if segments:
        mf["segments"] = segments
    mr = {"type": "MeshRenderer", "color": hexc(colour), "lit": lit}
    if double_sided:
        mr["doubleSided"] = True
    return [mf, mr]


def part(name, shape, size, pos, colour, rot=(0, 0, 0), segments=None, lit=True):
    return node(name, pos, rot, components=mesh(shape, size, colour, lit, segments))


def clip(name, length, wrap="Once", position=None, scale=None, rotation=None, events=None):
    c = {"name": name, "length": length, "wrap": wrap}
    if position:
        c["position"] = [[round(k[0], 4)] + r3(k[1:]) for k in position]
    if scale:
        c["scale"] = [[round(k[0], 4)] + r3(k[1:]) for k in scale]
    if rotation:
        c["rotation"] = [[round(k[0], 4)] + r3(k[1:]) for k in rotation]
    if events:
        c["events"] = [{"time": t, "function": f, "argument": a} for t, f, a in events]
    return c


def animation(clips, default=None, auto=False):
    a = {"type": "Animation", "clips": clips, "playAutomatically": auto}
    if default:
        a["clip"] = default
    return a


def text(content, size, colour, pos, yaw_fix, bold=False, font=48, name="TextMesh"):
    """Text lying flat on a tile, turned back to the board's own axes so that every tile reads the
    same way from the camera."""
    return node(name, pos, (90, yaw_fix, 0), components=[
        {"type": "TextMesh", "text": content, "fontSize": font, "characterSize": size, "anchor": "MiddleCenter",
         "alignment": "Center", "color": hexc(colour), "bold": bold}])


def write(rel, doc, compact=False):
    path = os.path.join(RES, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        if compact:
            json.dump(doc, f, ensure_ascii=False, separators=(",", ":"))
        else:
            json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---------------------------------------------------------------------------------------------
# The board

def tile_type_name(t):
    return t if isinstance(t, str) else None


def load_board():
    with open(BOARD_FILE, encoding="utf-8") as f:
        doc = json.load(f)
    tiles = doc["Tiles"] if isinstance(doc, dict) else doc
    if len(tiles) != 32:
        raise SystemExit("board.json: expected 32 tiles, found %d" % len(tiles))
    return tiles


TYPE_NAMES = ["TileType_None", "TileType_Start", "TileType_Land", "TileType_VacationSpot", "TileType_CruiseTravel",
              "TileType_Jail", "TileType_FinancialAid", "TileType_FortuneCard", "TileType_LawSuit", "TileType_Tax",
              "TileType_Event", "TileType_GoToStart", "TileType_ForcedExchange", "TileType_ForcedSale",
              "TileType_Olympics", "TileType_EarthQuake"]
POS_NAMES = ["TilePosType_None", "TilePosType_LeftBottom", "TilePosType_LeftTop", "TilePosType_RightTop",
             "TilePosType_RightBottom"]


def enum_name(value, names):
    if isinstance(value, int):
        return names[value] if 0 <= value < len(names) else names[0]
    return value


# The model of a tile type (the names the map code's helper gives them).
MODEL_NAMES = {"TileType_Start": "Hex_Start", "TileType_VacationSpot": "Hex_VacationTile",
               "TileType_CruiseTravel": "Hex_Travel", "TileType_Jail": "Hex_Snaptrap",
               "TileType_FortuneCard": "Hex_Itemcard", "TileType_Event": "Hex_Minigame",
               "TileType_Olympics": "Hex_Olympic"}

# Face colours and the short caption of the special tiles.
SPECIAL = {"TileType_Start": ((255, 236, 170), "START"), "TileType_Jail": ((190, 170, 140), None),
           "TileType_Olympics": ((255, 214, 120), None), "TileType_CruiseTravel": ((110, 210, 190), None),
           "TileType_FortuneCard": ((238, 222, 255), None), "TileType_Event": ((255, 222, 230), None),
           "TileType_Tax": ((220, 220, 220), None)}
RESORT = (90, 200, 230)


def block_anim():
    """The block's hop when a piece leaves or lands, and its settle when the walk ends."""
    return animation([
        clip("Block_Run", 0.3, position=[[0, 0, 0, 0], [0.1, 0, -0.12, 0], [0.3, 0, 0, 0]],
             scale=[[0, 1, 1, 1], [0.1, 1.04, 0.9, 1.04], [0.3, 1, 1, 1]]),
        clip("Block_Run_End", 0.5, position=[[0, 0, 0, 0], [0.12, 0, -0.18, 0], [0.28, 0, 0.05, 0], [0.5, 0, 0, 0]])])


def tile_layout(index):
    """World centre, yaw (local +z points into the board) and footprint of tile `index` (0 = Tile01)."""
    side, offset = divmod(index, 8)
    corners = [(HALF, -HALF), (-HALF, -HALF), (-HALF, HALF), (HALF, HALF)]
    dirs = [(-1, 0), (0, 1), (1, 0), (0, -1)]       # the path runs clockwise seen from above
    yaws = [0, 90, 180, -90]                          # inward: +z, +x, -z, -x
    cx, cz = corners[side]
    if offset == 0:
        return (cx, cz), yaws[side], (CORNER, CORNER)
    d = CORNER / 2 + SIDE_W * (offset - 0.5)
    return (cx + dirs[side][0] * d, cz + dirs[side][1] * d), yaws[side], (SIDE_W, DEPTH)


def pos_type(index):
    side = index // 8
    return ["TilePosType_RightBottom", "TilePosType_LeftBottom", "TilePosType_LeftTop", "TilePosType_RightTop"][side]


def short_price(t):
    """The land price shown on a tile, in thousandths of the buy-in: the price list's first entry."""
    prices = t.get("PriceList") or []
    return prices[0] if prices else 0


def tile_node(index, t):
    ttype = enum_name(t.get("eTileType", 0), TYPE_NAMES)
    tid = t["ObjectID"]
    group = str(t.get("GroupID", ""))
    (x, z), yaw, (w, d) = tile_layout(index)
    corner = index % 8 == 0
    fix = -yaw   # turns text back to the board's axes
    top = BLOCK_H
    is_land = ttype == "TileType_Land"
    is_resort = ttype == "TileType_VacationSpot"
    g = int(group) if group.isdigit() else 0
    face = (250, 248, 242)
    if ttype in SPECIAL:
        face = SPECIAL[ttype][0]
    if is_resort:
        face = (200, 236, 248)

    name = t.get("Name", tid)
    band_d = 0.5 if (is_land or is_resort) else 0.0
    # The band is a block of its own beside the face (not a layer on it), so no renderer has to
    # order two coplanar faces.
    base_d = d - GAP - band_d
    block_kids = [part("Base", "box", (w - GAP, BLOCK_H, base_d), (0, BLOCK_H / 2, -band_d / 2), face),
                  part("Rim", "box", (w - GAP + 0.04, 0.08, d - GAP + 0.04), (0, 0.04, 0), darker(face, 0.7))]
    if is_land or is_resort:
        band = P.get(g, (200, 200, 200)) if is_land else RESORT
        block_kids.append(part("Band", "box", (w - GAP, BLOCK_H + 0.02, band_d), (0, (BLOCK_H + 0.02) / 2,
                                                                              (d - GAP) / 2 - band_d / 2), band))
        # Long names of two words take two lines; letters shrink only as far as the tile needs.
        shown = name.replace(" ", "\n", 1) if len(name) > 8 and " " in name else name
        longest = max(len(line) for line in shown.split("\n"))
        size = min(0.48, (w - 0.25) / (0.5 * max(1, longest)))
        block_kids.append(text(shown, size, N["ink"], (0, top + 0.03, 0.55 if "\n" in shown else 0.62), fix,
                               bold=True))
        # The price and the toll multiplier lie flat on the tile's outer row, side by side, so the
        # multiplier reads as this tile's on every side (text standing up over the tile would be
        # drawn over the neighbour behind it). Both keep clear of the tile's edges.
        block_kids.append(text("", 0.52, (230, 36, 36), (0.58, top + 0.03, -0.92), fix, bold=True,
                               name="TextMesh_multi"))
        block_kids.append(text(price_text(short_price(t)), 0.4, N["ink"], (-0.3, top + 0.03, -0.92), fix,
                               name="Price"))
        # Buildings stand between the name and the price row, clear of both.
        for anchor, ax, az in (("BuildA", 0.0, -0.5), ("BuildB", -0.6, -0.45), ("BuildC", 0.0, -0.45),
                               ("BuildD", 0.6, -0.45)):
            block_kids.append(node(anchor, (ax, top, az), UPRIGHT))
        block_kids.append(node("LandMark", (0.0, top, -0.45)))
        block_name = "Block_BasicTile" if is_land else "Block_VacationTile"
    else:
        # The caption on the upper half of the tile as the camera sees it, the sign on the lower half,
        # both in the board's own axes whatever the side.
        room = 2.8 if corner else (w if yaw in (0, 180) else d) - 0.3
        half = 0.7 if corner else (0.65 if yaw in (0, 180) else 0.45)
        size = min(0.55 if corner else 0.48, room / (0.5 * max(1, len(name))))
        tx, tz = local_of(0, half, yaw)
        block_kids.append(text(name, size, N["ink"], (tx, top + 0.03, tz), fix, bold=True))
        dx, dz = local_of(0, -half * 0.9, yaw)
        block_kids.append(node("Sign", (dx, 0, dz), (0, fix, 0), children=special_decor(ttype, top, corner)))
        block_name = "Block_" + MODEL_NAMES.get(ttype, "Hex_Basic").replace("Hex_", "") + "Tile"
    block = node("Block", components=[block_anim()], children=block_kids)
    model = node(block_name, children=[block])

    station_z = 0.0 if corner else -0.25
    kids = [model,
            node("station", (0, top, station_z)),
            node("olympic", (0, top, 0.15)),
            node("monopoly", (0, top + 0.02, 0)),
            node("Collider", layer="Tiles", components=[
                {"type": "BoxCollider", "center": [0, BLOCK_H / 2, 0], "size": r3((w - GAP, BLOCK_H, d - GAP))}])]
    mark = tile_mark(ttype, g)
    record = {"Name": name, "ObjectID": tid, "NextObjectID": t.get("NextObjectID", ""), "GroupID": group,
              "PriceList": list(t.get("PriceList") or []), "eTileType": ttype,
              "ePosType": enum_name(t.get("ePosType", pos_type(index)), POS_NAMES)}
    comp = {"type": "TileInfo", "TileData": record, "m_MarkSpriteName": mark}
    return node(tid, (x, 0, z), (0, yaw, 0), components=[comp], children=kids)


def price_text(thousandths):
    """A price list entry as the tile shows it: a share of the buy-in (50 → 5%)."""
    if thousandths <= 0:
        return ""
    pct = thousandths / 10.0
    return ("%g%%" % pct)


def tile_mark(ttype, group):
    if ttype == "TileType_Land":
        return "Group%d" % group
    return {"TileType_VacationSpot": "Resort", "TileType_Start": "Start", "TileType_Jail": "Island",
            "TileType_Olympics": "Olympic", "TileType_CruiseTravel": "Travel",
            "TileType_FortuneCard": "Card"}.get(ttype, "Event")


def local_of(wx, wz, yaw):
    """A horizontal offset in the board's axes as an offset in a tile turned by `yaw`."""
    a = math.radians(yaw)
    return wx * math.cos(a) - wz * math.sin(a), wx * math.sin(a) + wz * math.cos(a)


def special_decor(ttype, top, corner):
    """A small landmark-like sign on each special tile, so the corners read at a glance."""
    out = []
    if ttype == "TileType_Start":
        out.append(part("Arrow", "cone", (0.9, 0.2, 0.9), (0.6, top + 0.1, 0), (242, 120, 0), (90, 0, -90), 3))
        out.append(part("Flagpole", "cylinder", (0.08, 1.2, 0.08), (-0.7, top + 0.6, 0), N["ink_soft"], segments=6))
        out.append(part("Pennant", "box", (0.6, 0.35, 0.04), (-0.4, top + 1.0, 0), (236, 84, 140)))
    elif ttype == "TileType_Jail":
        out.append(part("Sand", "cylinder", (1.5, 0.12, 0.9), (0, top + 0.06, 0), (240, 220, 160), segments=10))
        out.append(part("Trunk", "cylinder", (0.12, 1.0, 0.12), (0.2, top + 0.6, 0), (140, 100, 60), segments=6))
        out.append(part("Leaves", "cone", (1.0, 0.35, 1.0), (0.2, top + 1.2, 0), (66, 163, 61), segments=6))
    elif ttype == "TileType_Olympics":
        for i, c in enumerate([(52, 120, 230), (38, 43, 56), (236, 60, 60), (246, 190, 30), (58, 178, 84)]):
            out.append(part("Ring%d" % i, "cylinder", (0.42, 0.06, 0.42), (-0.72 + i * 0.36, top + 0.05, 0.15 - (i % 2) * 0.3), c,
                            segments=10))
        out.append(part("Torch", "cylinder", (0.18, 0.9, 0.18), (1.1, top + 0.45, 0), (200, 170, 90), segments=6))
        out.append(part("Flame", "cone", (0.3, 0.45, 0.3), (1.1, top + 1.12, 0), (255, 140, 20), segments=6))
    elif ttype == "TileType_CruiseTravel":
        out.append(part("Hull", "box", (1.6, 0.35, 0.6), (0, top + 0.18, 0), (245, 245, 250)))
        out.append(part("Deck", "box", (0.9, 0.3, 0.45), (-0.1, top + 0.5, 0), (52, 120, 230)))
        out.append(part("Funnel", "cylinder", (0.18, 0.4, 0.18), (0.3, top + 0.8, 0), (236, 60, 60), segments=6))
    elif ttype == "TileType_FortuneCard":
        out.append(part("Card", "box", (0.9, 0.05, 0.65), (0, top + 0.05, 0), (110, 62, 212), (0, 8, 0)))
        out.append(part("CardMark", "box", (0.3, 0.06, 0.3), (0, top + 0.08, 0), (246, 190, 30), (0, 53, 0)))
    else:
        out.append(part("Gift", "box", (0.6, 0.5, 0.6), (0, top + 0.25, 0), (236, 84, 140)))
        out.append(part("Ribbon", "box", (0.64, 0.52, 0.12), (0, top + 0.26, 0), (246, 190, 30)))
    return out


def corner_nodes():
    """The four player corners. Each is turned by its seat's angle when the board is made, with a
    money stack at (-2.58, -9.31, -1.32) in its own space and the card marker at its origin; the
    corners are scaled so that the stack lands on the table beside the board and the card floats
    above it."""
    s = 0.25
    offset = (-2.58 * s, -9.31 * s, -1.32 * s)
    targets = MONEY_AT
    yaws = [0, 90, 180, -90]
    out = []
    for k, ((mx, mz), yaw) in enumerate(zip(targets, yaws)):
        a = math.radians(yaw)
        # Unity-style yaw: x' = x cos + z sin, z' = -x sin + z cos.
        ox = offset[0] * math.cos(a) + offset[2] * math.sin(a)
        oz = -offset[0] * math.sin(a) + offset[2] * math.cos(a)
        out.append(node(str(k), (mx - ox, -offset[1], mz - oz), scale=(s, s, s), active=False))
    return node("CardPos", children=out)


def board(tiles):
    tile_nodes = [tile_node(i, t) for i, t in enumerate(tiles)]
    # Flat pieces rather than one large slab: each stays small, so no renderer has to order a
    # triangle that spans the whole board against the tiles standing on it.
    inner = node("Inner", children=[
        node("Floor_%d_%d" % (i, j), (-6 + 2 * i, 0.02, -6 + 2 * j), (90, 0, 0),
             components=mesh("quad", (2.0, 2.0, 1.0), (236, 244, 230) if (i + j) % 2 == 0 else (228, 239, 222)))
        for i in range(7) for j in range(7)])
    logo = text("VELMOR", 1.6, (120, 170, 120), (0, 0.05, 0), 0, bold=True, font=64, name="Logo")
    fog = node("Fog", (0, 0.8, 0), active=False, children=[
        # Between the tiles at rest (top 0.4) and the lifted ones (base 1.8) while raised to 2.5.
        node("FogPlane", (0, -1.3, 0), children=[
            node("Fog_%d_%d" % (i, j), (-12.5 + 5 * i, 0, -10 + 5 * j), (90, 0, 0),
                 components=mesh("quad", (5.0, 5.0, 1.0), (20, 26, 44, 170), lit=False))
            for i in range(6) for j in range(5)])])
    rig = camera_rig()
    return node("Dx_Board", children=[rig, inner, logo, fog, corner_nodes(),
                                      node("Tiles", children=tile_nodes)])


def camera_rig():
    """The board camera: a rig at the board's centre, its offset child holding the camera high over
    the near side, looking down at the centre; CameraMove turns it and zooms."""
    # Far enough back that the board's near corners stay clear of the players' cards in the
    # screen's lower corners (the angle is that of (0, 64, -49)).
    cam = node("Main Camera", (0, 71.1, -54.4), (52.56, 0, 0), components=[
        {"type": "Camera", "fieldOfView": 15, "nearClipPlane": 1, "farClipPlane": 300, "depth": 0,
         "clearFlags": "SolidColor", "backgroundColor": "#9FCBE3", "cullingMask": ["Default"]},
        {"type": "Light", "color": "#FFFFFF", "intensity": 1.0, "ambient": 0.5}])
    return node("CameraRig", components=[{"type": "CameraMove"}], children=[node("Offset", children=[cam])])


# ---------------------------------------------------------------------------------------------
# Buildings, islands, landmarks

# The turn the build panel gives its preview models (Euler angles, degrees): a half turn about an
# axis between y and z, so turning by it twice is no turn at all.
UPRIGHT = (-90, 180, 0)


def build_clips(kind):
    grow = [[0, 1, 0.01, 1], [0.25, 1.1, 1.2, 1.1], [0.4, 1, 1, 1]]
    shrink = [[0, 1, 1, 1], [0.3, 1.1, 0.5, 1.1], [0.6, 0.2, 0.01, 0.2]]
    grey = [[0, 1, 1, 1], [0.2, 1.05, 0.9, 1.05], [0.4, 1, 1, 1]]
    if kind == "Common":
        return ([clip("Building_Build_ABC", 0.4, scale=grow), clip("Building_Remove_ABC", 0.6, scale=shrink),
                 clip("Building_TurnGrey_ABC", 0.4, scale=grey)],
                [clip("BuildingSDW_Build_ABC", 0.4, scale=grow), clip("BuildingSDW_Remove_ABC", 0.6, scale=shrink)])
    return ([clip("Island_Build_ABC", 0.5, scale=grow), clip("Island_Remove_ABC", 0.6, scale=shrink)],
            [clip("Water_Build_ABC", 0.5, scale=grow), clip("Water_Remove_ABC", 0.6, scale=shrink)])


def building_prefab(name, kind, body_kids, shadow_size):
    main_clips, shadow_clips = build_clips(kind)
    # The panels show these models under their anchors turned by UPRIGHT (a half turn, its own
    # inverse); the model's parts turn back by the same, and so do the tile anchors that hold it.
    body = node("Building", rot=UPRIGHT, components=[animation(main_clips)], children=body_kids)
    shadow = node("Shadow", rot=UPRIGHT, components=[animation(shadow_clips)] + mesh(
        "cylinder" if kind == "Vacation" else "box", shadow_size,
        (90, 170, 220) if kind == "Vacation" else (150, 160, 150), segments=10))
    return node(name, scale=(1.3, 1.3, 1.3), components=[{"type": "BuildingInfo", "BuildingType": kind,
                                                          "BuildingObj": "Building", "ShadowObj": "Shadow"}],
                children=[shadow, body])


def flag(colour):
    c = COLOUR_RGB[colour]
    return building_prefab("Flag_" + colour, "Common", [
        part("Pole", "cylinder", (0.06, 0.9, 0.06), (0, 0.45, 0), (90, 90, 100), segments=6),
        part("Cloth", "box", (0.5, 0.32, 0.04), (0.27, 0.72, 0), c),
        part("Knob", "sphere", (0.1, 0.1, 0.1), (0, 0.92, 0), (246, 190, 30), segments=6)], (0.3, 0.02, 0.3))


def house(level, colour):
    """Building A is a cottage, B a two-storey house, C a small tower; all wear the owner's colour."""
    c = COLOUR_RGB[colour]
    wall = lighter(c, 0.65)
    if level == "A":
        kids = [part("Walls", "box", (0.42, 0.34, 0.42), (0, 0.17, 0), wall),
                part("Roof", "cone", (0.6, 0.3, 0.6), (0, 0.49, 0), c, (0, 45, 0), 4)]
    elif level == "B":
        kids = [part("Walls", "box", (0.44, 0.62, 0.44), (0, 0.31, 0), wall),
                part("Band", "box", (0.46, 0.08, 0.46), (0, 0.36, 0), c),
                part("Roof", "cone", (0.62, 0.3, 0.62), (0, 0.77, 0), c, (0, 45, 0), 4)]
    else:
        kids = [part("Walls", "box", (0.44, 0.95, 0.44), (0, 0.475, 0), wall),
                part("Band1", "box", (0.46, 0.07, 0.46), (0, 0.35, 0), c),
                part("Band2", "box", (0.46, 0.07, 0.46), (0, 0.68, 0), c),
                part("Top", "box", (0.5, 0.1, 0.5), (0, 1.0, 0), c),
                part("Spire", "cone", (0.2, 0.35, 0.2), (0, 1.22, 0), c, segments=6)]
    return building_prefab("Building%s_%s" % (level, colour), "Common", kids, (0.56, 0.02, 0.56))


def island(colour):
    c = COLOUR_RGB[colour]
    return building_prefab("Island_" + colour, "Vacation", [
        part("Sand", "cylinder", (1.1, 0.16, 0.9), (0, 0.08, 0), (240, 222, 160), segments=10),
        part("Trunk", "cylinder", (0.08, 0.7, 0.08), (-0.2, 0.5, 0), (140, 100, 60), segments=6),
        part("Leaves", "cone", (0.7, 0.25, 0.7), (-0.2, 0.9, 0), (66, 163, 61), segments=6),
        part("Umbrella", "cone", (0.5, 0.2, 0.5), (0.3, 0.55, 0.1), c, segments=8),
        part("Stick", "cylinder", (0.04, 0.45, 0.04), (0.3, 0.3, 0.1), (240, 240, 240), segments=4)],
        (1.4, 0.02, 1.2))


def landmark(character, level, colour):
    """A landmark rises over the whole tile: A a dome hall, B a twin tower, C a great spire, all in
    the owner's colour with the character's own colour as trim."""
    c = COLOUR_RGB[colour]
    trim = make_menu_models.CHARACTERS[character][0]
    base = [part("Plinth", "box", (1.5, 0.14, 1.2), (0, 0.07, 0), (235, 230, 220))]
    if level == "A":
        kids = base + [part("Hall", "box", (1.0, 0.5, 0.8), (0, 0.39, 0), lighter(c, 0.6)),
                       part("Dome", "sphere", (0.7, 0.7, 0.7), (0, 0.7, 0), c, segments=10),
                       part("Trim", "box", (1.04, 0.08, 0.84), (0, 0.62, 0), trim),
                       part("Tip", "cone", (0.12, 0.3, 0.12), (0, 1.15, 0), trim, segments=6)]
    elif level == "B":
        kids = base + [part("TowerL", "box", (0.42, 1.3, 0.42), (-0.3, 0.79, 0), lighter(c, 0.55)),
                       part("TowerR", "box", (0.42, 1.3, 0.42), (0.3, 0.79, 0), lighter(c, 0.55)),
                       part("Bridge", "box", (0.3, 0.14, 0.2), (0, 0.95, 0), trim),
                       part("CapL", "cone", (0.5, 0.35, 0.5), (-0.3, 1.62, 0), c, (0, 45, 0), 4),
                       part("CapR", "cone", (0.5, 0.35, 0.5), (0.3, 1.62, 0), c, (0, 45, 0), 4)]
    else:
        kids = base + [part("Foot", "cylinder", (0.9, 0.5, 0.9), (0, 0.39, 0), lighter(c, 0.5), segments=8),
                       part("Shaft", "cylinder", (0.5, 1.3, 0.5), (0, 1.29, 0), lighter(c, 0.7), segments=8),
                       part("Ring", "cylinder", (0.7, 0.12, 0.7), (0, 1.5, 0), trim, segments=8),
                       part("Spire", "cone", (0.5, 0.8, 0.5), (0, 2.34, 0), c, segments=8),
                       part("Star", "sphere", (0.18, 0.18, 0.18), (0, 2.8, 0), (246, 190, 30), segments=6)]
    grow = [[0, 1, 0.01, 1], [0.35, 1.08, 1.15, 1.08], [0.6, 1, 1, 1]]
    shrink = [[0, 1, 1, 1], [0.3, 1.1, 0.6, 1.1], [0.7, 0.2, 0.01, 0.2]]
    return node("Landmark_%s_%s_%s" % (character, level, colour), children=[
        node("Model", components=[animation([clip("Landmark_Build_ABC", 0.6, scale=grow),
                                             clip("Landmark_Remove_ABC", 0.7, scale=shrink)])], children=kids)])


# ---------------------------------------------------------------------------------------------
# Pieces

def piece_clips():
    return make_menu_models.character_clips()


def piece(character, colour):
    body, top = make_menu_models.CHARACTERS[character]
    figure = make_menu_models.figure(character, body, top)
    c = COLOUR_RGB[colour]
    # The seat colour: a ring under the figure and a badge over its head, seen from any side.
    kids = [part("Ring", "cylinder", (1.6, 0.12, 1.6), (0, 0.06, 0), c, segments=12),
            part("RingTop", "cylinder", (1.2, 0.14, 1.2), (0, 0.07, 0), lighter(c, 0.5), segments=12),
            part("Badge", "cone", (0.5, 0.45, 0.5), (0, 2.25, 0), c, (180, 0, 0), 4, lit=False)]
    model = node("Model", (0, 0.12, 0), children=figure["children"])
    return node("%s_%s" % (character, colour), scale=(0.55, 0.55, 0.55), children=[
        node("Character", components=[animation(piece_clips(), "idle1")], children=kids + [model])])


# ---------------------------------------------------------------------------------------------
# Money, card, effects

def money_stack():
    pieces = []
    for i in range(50):
        col, layer = divmod(i, 10)
        x = (col % 5 - 2) * 0.95
        z = (col // 5) * 1.1
        colour = (246, 190, 30) if layer % 2 == 0 else (230, 170, 20)
        pieces.append(part("money_%d" % (i + 1), "cylinder", (0.8, 0.16, 0.8), (x, 0.08 + layer * 0.18, z), colour,
                           segments=10))
    return node("Money_Stack", scale=(1.6, 1.6, 1.6), children=[node("Money_Stack_Bundle", children=pieces)])


def card_obj():
    return node("CardObj", children=[node("Card", components=[
        animation([clip("Spin", 2.0, "Loop", rotation=[[0, 0, 0, 0], [1.0, 0, 180, 0], [2.0, 0, 360, 0]],
                        position=[[0, 0, 0, 0], [1.0, 0, 0.6, 0], [2.0, 0, 0, 0]])], "Spin", auto=True)], children=[
        part("Face", "box", (2.4, 3.2, 0.2), (0, 0, 0), (110, 62, 212)),
        part("Mark", "box", (1.0, 1.0, 0.24), (0, 0, 0), (246, 190, 30), (0, 0, 45))])])


def effect(name, kids, clips, default, auto=True):
    return node(name, children=[node("Fx", components=[animation(clips, default, auto)], children=kids)])


def burst(n, radius, size, colour, y, shape="box"):
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n
        out.append(part("P%d" % i, shape, (size, size, size), (radius * math.cos(a), y, radius * math.sin(a)), colour,
                        (0, math.degrees(a), 0), segments=6))
    return out


def effects():
    out = {}
    grow = [[0, 0.3, 0.3, 0.3], [0.6, 1.4, 1.4, 1.4], [1.2, 1.8, 0.4, 1.8]]
    out["Fx_Building_Contruct"] = effect("Fx_Building_Contruct", burst(8, 0.5, 0.12, (255, 240, 170), 0.15),
                                         [clip("Play", 1.2, scale=grow)], "Play")
    fall = [[0, 1, 1, 1], [0.7, 1.6, 0.2, 1.6], [1.4, 1.8, 0.01, 1.8]]
    out["Fx_Building_Remove"] = effect("Fx_Building_Remove", burst(10, 0.45, 0.14, (150, 150, 150), 0.3),
                                       [clip("Play", 1.4, scale=fall,
                                             position=[[0, 0, 0.3, 0], [1.4, 0, 0, 0]])], "Play")
    out["Fx_Monopoly"] = effect("Fx_Monopoly", [
        part("Glow", "cylinder", (1.7, 0.03, 1.7), (0, 0.02, 0), (255, 215, 60, 200), segments=12, lit=False)] +
        burst(6, 0.8, 0.14, (255, 200, 40), 0.3, "sphere"),
        [clip("Spin", 3.0, "Loop", rotation=[[0, 0, 0, 0], [1.5, 0, 180, 0], [3.0, 0, 360, 0]])], "Spin")
    out["Fx_Tile_Monopoly"] = effect("Fx_Tile_Monopoly", [
        part("Flash", "box", (1.9, 0.06, 2.9), (0, 0.45, 0), (255, 236, 120, 180), lit=False)],
        [clip("Play", 2.0, scale=[[0, 0.6, 1, 0.6], [0.4, 1.1, 1, 1.1], [2.0, 1.2, 0.1, 1.2]])], "Play")
    out["Fx_Olympics"] = effect("Fx_Olympics", [
        part("Torch", "cylinder", (0.14, 0.7, 0.14), (0.7, 0.35, 0), (200, 170, 90), segments=6),
        part("Flame", "cone", (0.3, 0.45, 0.3), (0.7, 0.92, 0), (255, 120, 20), segments=6),
        part("Halo", "cylinder", (1.4, 0.04, 1.4), (0, 0.06, 0), (255, 120, 40, 190), segments=12, lit=False)],
        [clip("Burn", 0.8, "Loop", scale=[[0, 1, 1, 1], [0.4, 1.05, 1.12, 1.05], [0.8, 1, 1, 1]])], "Burn")
    out["Fx_Select"] = effect("Fx_Select", [
        part("Arrow", "cone", (0.5, 0.6, 0.5), (0, 1.0, 0), (255, 80, 60), (180, 0, 0), 6, lit=False),
        part("Ring", "cylinder", (1.2, 0.04, 1.2), (0, 0.04, 0), (255, 80, 60, 200), segments=12, lit=False)],
        [clip("Bounce", 0.8, "Loop", position=[[0, 0, 0, 0], [0.4, 0, 0.35, 0], [0.8, 0, 0, 0]])], "Bounce")
    out["FX_Pay_Effect"] = effect("FX_Pay_Effect", burst(10, 0.4, 0.22, (246, 190, 30), 0.4, "cylinder"),
                                  [clip("Play", 2.0, position=[[0, 0, 0, 0], [1.0, 0, 1.0, 0], [2.0, 0, 1.6, 0]],
                                        scale=[[0, 0.5, 0.5, 0.5], [0.6, 1.5, 1.5, 1.5], [2.0, 2.0, 0.1, 2.0]])], "Play")
    out["FX_Money_take01"] = money_take()
    for letter, c in TRAIL_LETTERS.items():
        out["Fx_Cha_Move_" + letter] = effect("Fx_Cha_Move_" + letter, [
            part("Dust%d" % i, "sphere", (0.4 - i * 0.08,) * 3, (0, 0.2, -0.5 - i * 0.45), lighter(c, 0.2 + 0.2 * i),
                 segments=6, lit=False) for i in range(3)],
            [clip("Trail", 0.4, "Loop", scale=[[0, 1, 1, 1], [0.2, 1.2, 0.8, 1.2], [0.4, 1, 1, 1]])], "Trail")
    return out


# Where each corner's money stack lies on the table (see corner_nodes).
MONEY_AT = [(-12.6, -5.5), (-12.6, 5.5), (12.6, 5.5), (12.6, -5.5)]


def money_take():
    """The payment effect: coins fly from the payer's money stack to the payee's. Its animator
    leaves "Idle" for "Move_{s}_{g}" once "StartType" is s and "GiveType" is g; each move ends
    with the relay's "EndDelegate"."""
    states = [{"name": "Idle", "clip": clip("Idle", 1.0, "Loop")}]
    transitions = []
    for s_ in range(4):
        for g in range(4):
            (sx, sz), (gx, gz) = MONEY_AT[s_], MONEY_AT[g]
            mx, mz = (sx + gx) / 2, (sz + gz) / 2
            name = "Move_%d_%d" % (s_, g)
            states.append({"name": name, "clip": clip(name, 1.0, position=[
                [0, sx, 0.5, sz], [0.5, mx, 4.0, mz], [1.0, gx, 0.5, gz]], events=[[1.0, "EndDelegate", ""]])})
            transitions.append({"from": "Idle", "to": name, "conditions": [
                {"parameter": "StartType", "mode": "Equals", "value": s_},
                {"parameter": "GiveType", "mode": "Equals", "value": g}]})
    coins = [part("Coin%d" % i, "cylinder", (0.6, 0.12, 0.6), (0.35 * math.cos(i * 2.1), 0.25 * i, 0.35 * math.sin(i * 2.1)),
                  (246, 190, 30), (20 * i, 0, 15), 10) for i in range(5)]
    animator = {"type": "Animator", "defaultState": "Idle", "states": states, "transitions": transitions,
                "parameters": {"StartType": -1, "GiveType": -1}}
    return node("FX_Money_take01", children=[
        node("Fx_Money_take", components=[animator, {"type": "AnimatorEvent"}], children=coins)])


# ---------------------------------------------------------------------------------------------
# Dice

PIPS = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)], 4: [(-1, -1), (-1, 1), (1, -1), (1, 1)],
        5: [(-1, -1), (-1, 1), (0, 0), (1, -1), (1, 1)], 6: [(-1, -1), (-1, 0), (-1, 1), (1, -1), (1, 0), (1, 1)]}
# Face of each value in the die's own space: normal axis and sign. Opposite faces sum to seven.
FACES = {1: ("y", 1), 6: ("y", -1), 2: ("z", -1), 5: ("z", 1), 3: ("x", 1), 4: ("x", -1)}
# Resting rotation (Euler degrees) that turns face `v` up.
UP = {1: (0, 0, 0), 6: (180, 0, 0), 2: (90, 0, 0), 5: (-90, 0, 0), 3: (0, 0, 90), 4: (0, 0, -90)}
DIE = 0.6


def die(name, value_up, pos, spin):
    s = DIE
    kids = [part("Cube", "box", (s, s, s), (0, 0, 0), (252, 252, 250))]
    pip = s * 0.16
    off = s * 0.27
    for v, (axis, sign) in FACES.items():
        for i, (a, b) in enumerate(PIPS[v]):
            colour = (220, 40, 50) if v == 1 else N["ink"]
            if axis == "y":
                p, size = (a * off, sign * s / 2, b * off), (pip, 0.04, pip)
            elif axis == "z":
                p, size = (a * off, b * off, sign * s / 2), (pip, pip, 0.04)
            else:
                p, size = (sign * s / 2, a * off, b * off), (0.04, pip, pip)
            kids.append(part("Pip%d_%d" % (v, i), "box", size, p, colour))
    rest = UP[value_up]
    rot = [[0, rest[0] + 360 * spin, rest[1] + 200, rest[2] + 270 * spin],
           [0.5, rest[0] + 180 * spin, rest[1] + 90, rest[2] + 120 * spin],
           [0.9, rest[0], rest[1], rest[2]], [1.2, rest[0], rest[1], rest[2]]]
    p0 = (pos[0] - 1.2, 3.2, pos[2] - 1.6)
    path = [[0, *p0], [0.45, pos[0] - 0.4, 1.3, pos[2] - 0.5], [0.7, pos[0] - 0.1, 0.75, pos[2] - 0.1],
            [0.9, pos[0], DIE / 2, pos[2]], [1.2, pos[0], DIE / 2, pos[2]]]
    return node(name, components=[animation([clip("Throw", 1.2, position=path, rotation=rot)], "Throw", auto=True)],
                children=kids)


def dice_model(a, b):
    return node("Dice_%d_%d" % (a, b), components=[
        {"type": "AnimatorEvent"},
        animation([clip("Throw", 1.6, events=[[1.6, "EndDelegate", ""]])], "Throw", auto=True)], children=[
        die("DieA", a, (-0.45, 0, 0), 1), die("DieB", b, (0.45, 0, 0.2), -1)])


def dice_number():
    return node("DiceNumber", components=[
        {"type": "UISprite", "atlas": "Board", "spriteName": "dice_2", "width": 180, "height": 180, "depth": 900},
        {"type": "AnimatorEvent"},
        animation([clip("Pop", 1.2, scale=[[0, 0, 0, 0], [0.25, 1.25, 1.25, 1.25], [0.4, 1, 1, 1], [1.0, 1, 1, 1],
                                           [1.2, 0.01, 0.01, 0.01]],
                        events=[[1.2, "EndDelegate", ""]])], "Pop", auto=True)], children=[
        node("Label", (0, -118, 0), components=[
            {"type": "UILabel", "text": "DOUBLE!", "fontSize": 40, "bold": True, "color": "#FFE14A",
             "outline": 3, "outlineColor": "#8A2A10", "width": 260, "height": 50, "depth": 901}])])


# ---------------------------------------------------------------------------------------------
# Sprites

SEGMENTS = {"0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc", "5": "afgcd", "6": "afgedc",
            "7": "abc", "8": "abcdefg", "9": "abcdfg"}


def digit(canvas, ch, x, y, w, h, t, colour):
    """A seven-segment digit with rounded bars, top-left at (x, y)."""
    bars = {"a": (x, y, w, t), "g": (x, y + (h - t) / 2, w, t), "d": (x, y + h - t, w, t),
            "f": (x, y, t, h / 2), "b": (x + w - t, y, t, h / 2),
            "e": (x, y + h / 2, t, h / 2), "c": (x + w - t, y + h / 2, t, h / 2)}
    for s in SEGMENTS[ch]:
        bx, by, bw, bh = bars[s]
        canvas.round_rect(bx, by, bw, bh, t / 2, colour)


def dice_sprite(n):
    c = Canvas(180, 180)
    c.round_rect(6, 10, 168, 164, 34, (140, 40, 20, 255))
    c.round_rect(6, 4, 168, 164, 34, (255, 214, 70, 255))
    c.round_rect(16, 14, 148, 144, 26, (255, 246, 214, 255))
    s = str(n)
    w, h, t, gap = 46, 92, 14, 12
    total = len(s) * w + (len(s) - 1) * gap
    x = 90 - total / 2
    for ch in s:
        digit(c, ch, x, 40, w, h, t, (200, 50, 30, 255))
        x += w + gap
    return c


def mark_sprite(colour, shape):
    c = Canvas(64, 64)
    c.round_rect(4, 4, 56, 56, 14, tuple(darker(colour)) + (255,))
    c.round_rect(4, 2, 56, 56, 14, tuple(colour) + (255,))
    if shape == "flag":
        c.line(22, 14, 22, 50, 4, (255, 255, 255, 255))
        c.polygon([(24, 14), (46, 22), (24, 30)], (255, 255, 255, 255))
    else:
        c.circle(32, 30, 12, (255, 255, 255, 255))
    return c


def board_sheet(marks):
    sys.path.insert(0, os.path.join(ROOT, "tools", "ui_art"))
    import make_ui_art  # noqa: E402
    items = [("dice_%d" % n, (dice_sprite(n), None)) for n in range(2, 13)]
    for name, (colour, shape) in sorted(marks.items()):
        items.append(("flag_" + name.lower(), (mark_sprite(colour, shape), None)))
    sheet, entries = make_ui_art.pack(items, 1024)
    out = os.path.join(RES, "Atlas")
    with open(os.path.join(out, "Board.png"), "wb") as f:
        f.write(sheet.png())
    with open(os.path.join(out, "Board.json"), "w") as f:
        json.dump({"sprites": entries}, f, indent=1)
        f.write("\n")
    return len(entries)


# ---------------------------------------------------------------------------------------------

def main():
    tiles = load_board()
    write("Prefabs/Map/Dx_Board.prefab", board(tiles))
    write("Prefabs/Map/CardObj.prefab", card_obj())
    write("Prefabs/Map/Money_Stack.prefab", money_stack(), compact=True)
    count = 3
    for colour in COLOURS:
        write("Prefabs/Building_New/Flag_%s.prefab" % colour, flag(colour))
        for level in "ABC":
            write("Prefabs/Building_New/Building%s_%s.prefab" % (level, colour), house(level, colour))
        write("Prefabs/Island/Island_%s.prefab" % colour, island(colour))
        count += 5
        for character in CHARACTERS:
            for level in "ABC":
                write("Prefabs/Landmark_New/Landmark_%s_%s_%s.prefab" % (character, level, colour),
                      landmark(character, level, colour), compact=True)
                count += 1
            write("Prefabs/Character/%s/%s_%s.prefab" % (colour, character, colour), piece(character, colour),
                  compact=True)
            count += 1
    for name, doc in effects().items():
        write(("Model/%s.prefab" if name == "FX_Money_take01" else "Effect/%s.prefab") % name, doc)
        count += 1
    for a in range(1, 7):
        for b in range(1, 7):
            write("Model/DiceModel/Dice_%d_%d.prefab" % (a, b), dice_model(a, b), compact=True)
            count += 1
    write("UIPrefab/DiceNumber.prefab", dice_number())
    count += 1
    marks = {"Start": ((242, 120, 0), "flag"), "Island": ((190, 150, 90), "dot"), "Olympic": ((236, 60, 60), "dot"),
             "Travel": ((52, 120, 230), "dot"), "Card": ((110, 62, 212), "dot"), "Event": ((236, 84, 140), "dot"),
             "Resort": (RESORT, "flag")}
    for g, c in P.items():
        marks["Group%d" % g] = (c, "flag")
    sprites = board_sheet(marks)
    print("board: %d tiles, %d prefabs, %d sprites" % (len(tiles), count, sprites))


if __name__ == "__main__":
    main()
