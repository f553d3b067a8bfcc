#!/usr/bin/python3
"""Generates the pictures of the guest's sample friend list.

Writes content/sample/friend1.png ... friend5.png (128x128): flat head-and-shoulders avatars in
the screens' palette. Friends 3 and 5 are listed with `is_silhouette` (no picture of their own),
so theirs are the plain grey silhouette a social network shows for such people; the others are
smiling faces, each with its own colours and hair.

Run from anywhere: /usr/bin/python3 tools/ui_art/make_sample_friends.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png import Canvas  # noqa: E402
from make_ui_art import darker, rgba  # noqa: E402
import palette  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "content", "sample")
SIZE = 128

P = palette.GROUP
N = palette.NEUTRAL


def mix(a, b, t):
    """`t` of the way from colour a to colour b."""
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def skin(base, lightness):
    """A warm skin tone: a palette warm colour lifted towards white."""
    return mix(base, N["card"], lightness)


def arc(c, cx, cy, r, start, end, thickness, colour, steps=10):
    """A stroked arc from angle `start` to `end` (degrees, 0 = right, 90 = down)."""
    points = [(cx + r * math.cos(math.radians(start + (end - start) * i / steps)),
               cy + r * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        c.line(x0, y0, x1, y1, thickness, colour)


def backdrop(c, colour):
    c.round_rect(0, 0, SIZE, SIZE, 0.01, rgba(colour))
    c.circle(SIZE * 0.2, SIZE * 0.18, 34, (255, 255, 255, 34))   # a soft light in the corner


def shoulders(c, colour):
    c.round_rect(22, 94, 84, 60, 34, rgba(colour))


def person(background, shirt, face, hair, style):
    """A smiling flat face with `style` hair: "short", "long" or "bun"."""
    c = Canvas(SIZE, SIZE)
    backdrop(c, background)
    if style == "long":
        c.round_rect(31, 26, 66, 82, 30, rgba(hair))          # hair falling behind the shoulders
    shoulders(c, shirt)
    c.round_rect(56, 76, 16, 22, 6, rgba(darker(face, 0.9)))  # neck
    if style == "bun":
        c.circle(64, 20, 13, rgba(hair))
    c.circle(64, 52, 32, rgba(hair))                           # hair behind the head
    c.circle(35, 58, 6, rgba(darker(face, 0.92)))              # ears
    c.circle(93, 58, 6, rgba(darker(face, 0.92)))
    c.circle(64, 60, 28, rgba(face))                           # head
    # Fringe over the forehead.
    if style == "short":
        c.polygon([(34, 52), (40, 34), (58, 26), (80, 28), (94, 44), (94, 52), (82, 42), (62, 46), (44, 42)],
                  rgba(hair))
    else:
        c.polygon([(36, 56), (40, 36), (60, 27), (82, 30), (92, 44), (93, 58), (78, 40), (56, 44)], rgba(hair))
    for ex in (53, 75):
        c.circle(ex, 61, 3.6, rgba(N["ink"]))
        c.circle(ex + 1.2, 59.8, 1.2, (255, 255, 255, 255))
    arc(c, 64, 66, 9, 25, 155, 3, rgba(N["ink"]))             # smile
    c.circle(46, 71, 5, (255, 120, 140, 90))                   # cheeks
    c.circle(82, 71, 5, (255, 120, 140, 90))
    return c


def silhouette(background):
    """The grey stand-in for someone without a picture of their own."""
    c = Canvas(SIZE, SIZE)
    backdrop(c, background)
    figure = N["disabled"]
    shoulders(c, figure)
    c.round_rect(55, 72, 18, 26, 6, rgba(figure))
    c.circle(64, 56, 27, rgba(figure))
    return c


def friends():
    return [
        person(P[3], P[1], skin(P[2], 0.72), N["ink"], "short"),      # Ari Velmor
        person(P[5], P[4], skin(P[1], 0.70), darker(P[2], 0.62), "long"),          # Bora Kim
        silhouette(mix(P[4], N["soft"], 0.55)),                                   # Chul Park
        person(P[7], P[6], skin(P[2], 0.58), darker(P[6], 0.45), "bun"),           # Dana Lee
        silhouette(mix(P[6], N["soft"], 0.6)),                                    # Eun Choi
    ]


def main():
    os.makedirs(OUT, exist_ok=True)
    pictures = friends()
    for n, canvas in enumerate(pictures, start=1):
        with open(os.path.join(OUT, "friend%d.png" % n), "wb") as f:
            f.write(canvas.png())
    print("%d friend pictures in %s" % (len(pictures), OUT))


if __name__ == "__main__":
    main()
