"""Reading the programs' logs: what each client saw of a game, and the error lines of any of them."""

import json
import re
from dataclasses import dataclass, field

from .procs import read_text

ENTER_GAME = '"cmd":"enter_game"'
RESULT_ACTION = 24
# A log line: "[date time] [level] text".
LINE = re.compile(r"^\[[^\]]*\] \[(\w+)\] (.*)$")
RECEIVE = "Receive: "


def read(path):
    return read_text(path)


def entered_game(text):
    return ENTER_GAME in text


def error_lines(text):
    """The lines logged at the error level, and any that says "Parsing Error" whatever its level."""
    out = []
    for line in text.splitlines():
        m = LINE.match(line)
        if (m and m.group(1) in ("error", "critical")) or "Parsing Error" in line:
            out.append(line)
    return out


@dataclass
class Rank:
    id: str
    marble: int
    rank: int


@dataclass
class ClientView:
    """One client's log of a game, read back."""
    account: str = ""                 # its own account id (the login answer's userKey)
    entered: bool = False             # "enter_game" came
    winner: str = ""                  # the result's winner
    ranking: list = field(default_factory=list)   # Rank rows, as the result listed them
    result_line: int = -1             # line numbers, -1 when absent
    confirmed_line: int = -1          # the bot confirmed the result list ("game over")
    menu_line: int = -1               # back at the menu after the last game ("quitting")
    errors: list = field(default_factory=list)

    @property
    def saw_result(self):
        return self.result_line >= 0

    @property
    def result_then_menu(self):
        """The result came, its list was confirmed, then the menu: in that order, and last."""
        return 0 <= self.result_line < self.confirmed_line < self.menu_line

    def ranking_ids(self):
        return [r.id for r in sorted(self.ranking, key=lambda r: r.rank)]


def _received(text):
    try:
        return json.loads(text[text.index(RECEIVE) + len(RECEIVE):])
    except (ValueError, json.JSONDecodeError):
        return None


def client_view(text):
    """What a client's log says of its (last) game."""
    view = ClientView(errors=error_lines(text))
    for number, line in enumerate(text.splitlines()):
        if RECEIVE in line and '"cmd":"login"' in line and "userKey" in line:
            msg = _received(line)
            if msg and msg.get("result") == 1:
                try:
                    view.account = json.loads(msg["user"]).get("userKey", "")
                except (KeyError, TypeError, json.JSONDecodeError):
                    pass
        elif ENTER_GAME in line:
            view.entered = True
        elif RECEIVE in line and '"cmd":"bct_action"' in line and f'"action":{RESULT_ACTION},' in line:
            msg = _received(line)
            if msg is None:
                continue
            arg = msg.get("arg", {})
            view.winner = arg.get("win", "")
            view.ranking = [Rank(r.get("id", ""), int(r.get("marble", 0)), int(r.get("rank", -1)))
                            for r in arg.get("Rank", []) if isinstance(r, dict)]
            view.result_line = number
        elif "Autoplay: game over" in line:
            view.confirmed_line = number
        elif "Autoplay:" in line and "game(s) played; quitting" in line:
            view.menu_line = number
    return view


def frame_stats(text):
    """The "Frame stats: ..." lines of `--frame-stats`, one a game."""
    return [line[line.index("Frame stats:"):] for line in text.splitlines() if "Frame stats:" in line]
