"""Whole games end to end: velmor-server on an ephemeral loopback port with a fresh data folder in
the build tree, and headless autoplay clients that sign up, meet in one room, ready, start and play
to the result and back to the menu.

    python3 whole_game.py FourClients      four clients, one seeded game
    python3 whole_game.py OneClientKilled  three clients, one SIGKILLed mid-game; the others finish

The build folder comes from VELMOR_BUILD_DIR; the runs are kept in BUILD/e2e-games/<case>/ (the
board screenshots in p1/shots/)."""

import colorsys
import os
import shutil
import sys
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[2] / "tools" / "gamerun"))

from gamerun import game, shots  # noqa: E402

BUILD = Path(os.environ.get("VELMOR_BUILD_DIR", HERE.parents[2] / "build")).resolve()

MAX_TURNS = 60

# Where things are on a 1280×720 screenshot.
RESULT_TITLE = (560, 68, 720, 112)          # "Result", white on the header
RESULT_ROW_NAME = (470, 185, 700, 235)      # the nickname of the first row; rows are 96 px apart
RESULT_ROW_STEP = 96
ROLL_BUTTON = (525, 572, 755, 650)          # the orange roll button
SCREEN = (0, 0, 1280, 720)
HUD_CORNERS = [(20, 95, 260, 170), (1020, 95, 1260, 170), (20, 635, 260, 710), (1020, 635, 1260, 710)]
MY_CARD = (1020, 600, 1260, 710)            # the local player's card on the HUD
MENU_PLAY = (865, 585, 1175, 675)           # the orange Play button
# Each HUD player panel (top left, top right, bottom left, bottom right) at its origin, and inside
# it where the seat colour shows three times: the portrait's frame (its left side), the name
# plate, and the ring under the portrait's figure (the piece's own seat colour).
HUD_PANELS = [(0, 30), (970, 30), (0, 570), (970, 570)]
PANEL_FRAME = (6, 30, 13, 120)
PANEL_PLATE = (145, 15, 290, 45)
PANEL_RING = (15, 134, 105, 141)
# The seat colours by hue (pink, blue, green, yellow), as the board art and the HUD sprites draw them.
SEAT_HUES = {"pink": 338, "blue": 217, "green": 133, "yellow": 44}


def board_floor(p):
    """The grey of the board's checkered middle (the camera may be close or far)."""
    return 115 < p[0] < 150 and 115 < p[1] < 150 and 110 < p[2] < 145 and abs(p[0] - p[1]) < 12


def orange(p):
    return p[0] > 200 and 80 < p[1] < 170 and p[2] < 60


def seat_colour(img, box):
    """The seat colour most of the saturated pixels in box show, or None when too few do."""
    votes = {}
    x0, y0, x1, y1 = box
    for y in range(y0, y1):
        for x in range(x0, x1):
            r, g, b = img.pixel(x, y)
            h, sat, v = colorsys.rgb_to_hsv(r / 255, g / 255, b / 255)
            if sat < 0.4 or v < 0.3:
                continue
            hue = h * 360
            name = min(SEAT_HUES, key=lambda k: min(abs(hue - SEAT_HUES[k]), 360 - abs(hue - SEAT_HUES[k])))
            votes[name] = votes.get(name, 0) + 1
    if not votes or sum(votes.values()) < 20:
        return None
    best = max(votes, key=votes.get)
    return best if votes[best] * 3 >= sum(votes.values()) * 2 else None


def panel_colours(img, corner):
    """The seat colours of one HUD panel's frame, name plate and portrait ring."""
    ox, oy = HUD_PANELS[corner]
    return tuple(seat_colour(img, (ox + x0, oy + y0, ox + x1, oy + y1))
                 for x0, y0, x1, y1 in (PANEL_FRAME, PANEL_PLATE, PANEL_RING))


class WholeGame(unittest.TestCase):
    """Plays one game and checks it the same way whatever the number of clients."""

    def play(self, count, seed, kill=None, extra=()):
        folder = BUILD / "e2e-games" / self.__class__.__name__
        shutil.rmtree(folder, ignore_errors=True)
        # At most 60 turns (most games are over by then; the rest end ranked by assets): a game
        # takes under two minutes however the dice fall.
        run = game.run_game(BUILD, folder, count=count, seed=seed, timeout=240, kill=kill, max_turns=MAX_TURNS,
                            extra=extra)
        print(f"{self.__class__.__name__}: {run.figures()}", flush=True)
        self.assertEqual(run.problems(), [], f"logs in {folder}")
        return run

    def check_result_list(self, folder, players):
        img = shots.load(folder / "result.png")
        self.assertEqual((img.width, img.height), (1280, 720))
        self.assertGreaterEqual(shots.count(img, RESULT_TITLE, shots.white), 300, "no title on the result list")
        for row in range(4):
            x0, y0, x1, y1 = RESULT_ROW_NAME
            box = (x0, y0 + row * RESULT_ROW_STEP, x1, y1 + row * RESULT_ROW_STEP)
            ink = shots.count(img, box, shots.dark)
            if row < players:
                self.assertGreaterEqual(ink, 400, f"no name on result row {row + 1}")
            else:
                self.assertLess(ink, 100, f"a row {row + 1} on the result list of {players} players")

    def check_board(self, path, players=None):
        img = shots.load(path)
        self.assertEqual((img.width, img.height), (1280, 720))
        self.assertGreaterEqual(shots.distinct_colours(img), 60, f"{path.name} looks blank")
        # The floor shows however close the camera is; a banner may cover part of it.
        self.assertGreaterEqual(shots.count(img, SCREEN, board_floor), 25000, f"{path.name}: no board")
        self.assertGreaterEqual(shots.count(img, MY_CARD, shots.white), 10000, f"{path.name}: no own card on the HUD")
        self.assertGreaterEqual(shots.count(img, ROLL_BUTTON, orange), 8000, f"{path.name}: no roll button")
        if players is not None:
            cards = sum(shots.count(img, c, shots.white) >= 4000 for c in HUD_CORNERS)
            self.assertEqual(cards, players, f"{path.name}: {cards} player cards for {players} players")
        self.check_panels_whole(img, path, players)

    def check_panels_whole(self, img, path, players=None):
        """Each player panel shows one player: its frame, name plate and portrait in one seat
        colour; with every player up, each in its own."""
        seen = []
        for corner, box in enumerate(HUD_CORNERS):
            if shots.count(img, box, shots.white) < 4000:
                continue   # a bankrupt player's panel may be gone
            frame, plate, ring = panel_colours(img, corner)
            self.assertIsNotNone(frame, f"{path.name}: panel {corner} has no frame colour")
            self.assertEqual((plate, ring), (frame, frame),
                             f"{path.name}: panel {corner}: frame {frame}, name plate {plate}, portrait {ring}")
            seen.append(frame)
        if players is not None:
            self.assertEqual(len(set(seen)), players, f"{path.name}: panel colours {seen}")

    def check_shots(self, run, players):
        folder = run.client("p1").shots
        # The first two own rolls come in every game; the eighth only in a longer one.
        boards = sorted(folder.glob("board_roll*.png"))
        self.assertGreaterEqual(len(boards), 2, f"board screenshots: {[b.name for b in boards]}")
        # At the first roll (the turn order) every player's card is up; later ones may be out.
        self.check_board(boards[0], players)
        for b in boards[1:]:
            self.check_board(b)
        self.check_result_list(folder, players)
        menu = shots.load(folder / "menu.png")
        self.assertGreaterEqual(shots.count(menu, MENU_PLAY, orange), 15000, "the last screen is not the menu")


class FourClients(WholeGame):
    def test_four_clients_play_a_whole_game(self):
        run = self.play(4, seed=1)
        record = run.records()
        self.assertEqual(len(record), 1)
        self.assertEqual(len(record[0].players), 4)
        self.assertGreater(record[0].turns, 0)
        self.check_shots(run, 4)


class OneClientKilled(WholeGame):
    def test_the_others_finish_when_one_is_killed(self):
        # No seat held for the killed client: its line is gone for good, and it is out at once.
        run = self.play(3, seed=2, kill=("p3", 12), extra=("--seat-hold-seconds", "0"))
        self.assertEqual(run.killed, ["p3"], "p3 was not killed mid-game")
        views = run.views()
        self.assertFalse(views["p3"].saw_result, "p3 was killed after the game had ended")
        (record,) = run.records()
        killed = next(p for p in record.players if p[1] == views["p3"].account)
        self.assertEqual(killed[5], 1, "the killed player is not recorded bankrupt")
        self.assertNotEqual(record.winner, views["p3"].account)
        self.check_shots(run, 3)


if __name__ == "__main__":
    unittest.main(verbosity=2)
