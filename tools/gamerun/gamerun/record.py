"""The server's record of finished games (games.db), read back."""

import sqlite3
from dataclasses import dataclass, field


@dataclass
class GameRecord:
    id: int
    turns: int
    result: int
    winner: str
    replay: str
    players: list = field(default_factory=list)   # (seat, user id, nickname, rank, assets, bankrupt)

    def ranking_ids(self):
        return [p[1] for p in sorted(self.players, key=lambda p: p[3])]


def games(db_path):
    """Every finished game in the database, oldest first."""
    con = sqlite3.connect(f"file:{db_path}?mode=ro", uri=True)
    try:
        out = []
        for gid, turns, result, winner, replay in con.execute(
                "SELECT id, turns, result, winner, replay FROM games ORDER BY id"):
            players = con.execute("SELECT seat, user_id, nickname, rank, assets, bankrupt FROM game_players "
                                  "WHERE game = ? ORDER BY seat", (gid,)).fetchall()
            out.append(GameRecord(gid, turns, result, winner, replay, players))
        return out
    finally:
        con.close()
