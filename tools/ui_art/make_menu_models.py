#!/usr/bin/python3
"""Generates the main menu's turnable character models and its main-scene objects.

Writes content/resources/Prefabs/Character/Basic/<Prefab>_Lobby.prefab for every character of
the character table: a round, friendly low-poly figure (body, belly, eyes, cheeks, feet, ears or
a crest) in the character's colour from the palette. The shapes are the render layer's built-in
meshes ("sphere", "cone", "box", "cylinder") at low segment counts.

Run from anywhere: /usr/bin/python3 tools/ui_art/make_menu_models.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import palette  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "content", "resources", "Prefabs", "Character", "Basic")
P = palette.GROUP
N = palette.NEUTRAL

# Prefab base name -> (body colour, what sits on top)
CHARACTERS = {
    "Dodo": (P[1], "ears"), "Tiki": (P[2], "crest"), "Zevoze": (P[3], "antenna"), "Nina": (P[5], "ears"),
    "Boing": (P[4], "crest"), "Pepe": (P[7], "antenna"), "Lumi": (P[6], "ears"), "Kong": (P[8], "crest"),
    "Momo": (P[5], "antenna"), "Rex": (P[7], "crest"),
}


def hexc(c):
    return "#%02X%02X%02X" % c[:3]


def darker(c, f=0.75):
    return tuple(int(v * f) for v in c[:3])


def part(name, shape, size, pos, colour, rot=(0, 0, 0), segments=10):
    return {"name": name, "position": list(pos), "rotation": list(rot), "components": [
        {"type": "MeshFilter", "shape": shape, "size": list(size), "segments": segments},
        {"type": "MeshRenderer", "color": hexc(colour), "lit": True}]}


def figure(name, colour, top):
    kids = [
        part("FootL", "sphere", (0.38, 0.22, 0.46), (-0.28, 0.1, -0.05), darker(colour), segments=8),
        part("FootR", "sphere", (0.38, 0.22, 0.46), (0.28, 0.1, -0.05), darker(colour), segments=8),
        part("Body", "sphere", (1.2, 1.15, 1.1), (0, 0.72, 0), colour, segments=12),
        part("Belly", "sphere", (0.72, 0.66, 0.3), (0, 0.62, -0.42), (255, 244, 222), segments=10),
        part("EyeL", "sphere", (0.16, 0.2, 0.1), (-0.22, 0.98, -0.5), N["ink"], segments=8),
        part("EyeR", "sphere", (0.16, 0.2, 0.1), (0.22, 0.98, -0.5), N["ink"], segments=8),
        part("CheekL", "sphere", (0.16, 0.1, 0.06), (-0.38, 0.8, -0.46), (255, 150, 160), segments=8),
        part("CheekR", "sphere", (0.16, 0.1, 0.06), (0.38, 0.8, -0.46), (255, 150, 160), segments=8),
        part("ArmL", "sphere", (0.26, 0.42, 0.26), (-0.6, 0.62, 0), darker(colour, 0.9), (0, 0, -25), segments=8),
        part("ArmR", "sphere", (0.26, 0.42, 0.26), (0.6, 0.62, 0), darker(colour, 0.9), (0, 0, 25), segments=8),
    ]
    if top == "ears":
        kids += [part("EarL", "cone", (0.3, 0.42, 0.3), (-0.32, 1.36, 0), darker(colour, 0.9), (0, 0, 18), 8),
                 part("EarR", "cone", (0.3, 0.42, 0.3), (0.32, 1.36, 0), darker(colour, 0.9), (0, 0, -18), 8)]
    elif top == "crest":
        kids += [part("Crest1", "cone", (0.22, 0.36, 0.22), (0, 1.42, -0.1), P[2] if colour != P[2] else P[1], segments=6),
                 part("Crest2", "cone", (0.18, 0.28, 0.18), (0, 1.36, 0.16), P[2] if colour != P[2] else P[1], (-20, 0, 0), 6)]
    else:
        kids += [part("Stalk", "cylinder", (0.05, 0.34, 0.05), (0, 1.42, 0), N["ink_soft"], segments=6),
                 part("Bulb", "sphere", (0.18, 0.18, 0.18), (0, 1.62, 0), P[1], segments=8)]
    return {"name": name + "_Lobby", "children": kids}


def keys(frames):
    return [[round(t, 4)] + [round(float(v), 4) + 0.0 for v in xyz] for t, *xyz in frames]


def clip(name, length, wrap="Once", position=None, scale=None, rotation=None):
    c = {"name": name, "length": length, "wrap": wrap}
    for key, frames in (("position", position), ("scale", scale), ("rotation", rotation)):
        if frames:
            c[key] = keys(frames)
    return c


def character_clips():
    """The characters' clips, shared by the menu models and the board pieces: "idle1" and "idle2"
    (rest, looping), "happy1" (a hop and a spin), "sad1" (a slump), "jump" (one step) and "run"."""
    return [
        clip("idle1", 1.6, "Loop", scale=[[0, 1, 1, 1], [0.8, 1.04, 0.96, 1.04], [1.6, 1, 1, 1]]),
        clip("idle2", 2.0, "Loop", rotation=[[0, 0, 0, 0], [0.5, 0, 12, 0], [1.5, 0, -12, 0], [2.0, 0, 0, 0]]),
        clip("happy1", 1.2, position=[[0, 0, 0, 0], [0.25, 0, 0.5, 0], [0.5, 0, 0, 0], [0.75, 0, 0.4, 0], [1.0, 0, 0, 0]],
             rotation=[[0, 0, 0, 0], [0.5, 0, 180, 0], [1.0, 0, 360, 0], [1.2, 0, 360, 0]]),
        clip("sad1", 1.4, rotation=[[0, 0, 0, 0], [0.3, 20, 0, 0], [1.1, 20, 0, 0], [1.4, 0, 0, 0]],
             scale=[[0, 1, 1, 1], [0.3, 1.06, 0.85, 1.06], [1.1, 1.06, 0.85, 1.06], [1.4, 1, 1, 1]]),
        clip("jump", 0.5, position=[[0, 0, 0, 0], [0.25, 0, 0.55, 0], [0.5, 0, 0, 0]],
             scale=[[0, 1.08, 0.9, 1.08], [0.12, 0.95, 1.08, 0.95], [0.4, 1, 1, 1], [0.5, 1.08, 0.9, 1.08]]),
        clip("run", 0.36, "Loop", position=[[0, 0, 0, 0], [0.18, 0, 0.12, 0], [0.36, 0, 0, 0]],
             rotation=[[0, 8, 0, 0], [0.18, 8, 0, 6], [0.36, 8, 0, 0]])]


def lobby_model(name, colour, top):
    """The menu model: the figure inside a "Character" child that plays the clips (the root stays
    free for the menu's turning by drag)."""
    fig = figure(name, colour, top)
    clips = [c for c in character_clips() if c["name"] in ("idle1", "idle2", "happy1", "sad1")]
    anim = {"type": "Animation", "clips": clips, "clip": "idle1", "playAutomatically": True}
    return {"name": fig["name"], "children": [{"name": "Character", "components": [anim], "children": fig["children"]}]}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (colour, top) in CHARACTERS.items():
        with open(os.path.join(OUT, name + "_Lobby.prefab"), "w") as f:
            json.dump(lobby_model(name, colour, top), f, indent=1)
            f.write("\n")
    print("%d menu models written to %s" % (len(CHARACTERS), OUT))


if __name__ == "__main__":
    main()
