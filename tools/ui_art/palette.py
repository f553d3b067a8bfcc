"""The one palette of the screens: the eight tile-group colours and the neutrals."""

# Tile groups 1-8, in the same order as the board's group colours.
GROUP = {
    1: (243, 207, 34),   # yellow
    2: (242, 120, 0),    # orange
    3: (44, 131, 201),   # blue
    4: (74, 202, 176),   # teal
    5: (223, 93, 152),   # pink
    6: (110, 62, 212),   # purple
    7: (66, 163, 61),    # green
    8: (133, 190, 38),   # lime
}

NEUTRAL = {
    "ink": (38, 43, 56),        # text
    "ink_soft": (96, 104, 122),  # secondary text, icons
    "line": (206, 211, 222),    # outlines, off states
    "soft": (233, 236, 243),    # wells, list backgrounds
    "seat": (246, 247, 251),    # light buttons, seats
    "card": (255, 255, 255),    # panels
    "backdrop": (222, 236, 250),  # screen background
    "disabled": (176, 181, 192),
}
