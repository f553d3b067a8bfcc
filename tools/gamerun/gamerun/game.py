"""Starts `velmor-server` and headless autoplay clients of one build, plays games to their result
and reads back what each program saw."""

import time
from dataclasses import dataclass, field
from pathlib import Path

from . import logs, record
from .procs import Program, Sampler, wait_for_output

DEFAULT_TIME_SCALE = 40


@dataclass
class Build:
    """Where one build's programs and bundles are."""
    folder: Path

    def __post_init__(self):
        self.folder = Path(self.folder).resolve()

    @property
    def server(self):
        return self.folder / "server" / "velmor-server"

    @property
    def client(self):
        return self.folder / "src" / "app" / "velmor"

    @property
    def bundles(self):
        return self.folder / "bundles"

    def check(self):
        for p in (self.server, self.client, self.bundles):
            if not p.exists():
                raise FileNotFoundError(f"{p} is missing: build the velmor, velmor-server and velmor_bundles targets")


class Server(Program):
    """`velmor-server` on loopback with its own data folder; port 0 picks a free port."""

    def __init__(self, build, data, port=0, end_code_timeout=3000, decision_timeout=5000, auction_seconds=3,
                 game_seed=0, max_turns=0, extra=(), start_timeout=20):
        self.data = Path(data)
        self.data.mkdir(parents=True, exist_ok=True)
        args = [build.server, "--bind", "127.0.0.1", "--port", port, "--data", self.data,
                "--bundles-dir", build.bundles, "--end-code-timeout", end_code_timeout,
                "--decision-timeout", decision_timeout, "--auction-seconds", auction_seconds, *extra]
        if game_seed:
            args += ["--game-seed", game_seed]
        if max_turns:
            args += ["--max-turns", max_turns]
        super().__init__("server", args, self.data / "server.out")
        m = wait_for_output(self, r"listening on 127\.0\.0\.1:(\d+)", start_timeout)
        if m is None:
            self.stop()
            raise RuntimeError(f"velmor-server did not start:\n{self.text()}")
        self.port = int(m.group(1))
        self.address = f"wss://127.0.0.1:{self.port}"
        self.ca_file = self.data / "tls" / "cert.pem"

    @property
    def log(self):
        return self.data / "server.log"

    @property
    def games_db(self):
        return self.data / "games.db"


@dataclass
class ClientSpec:
    """One headless autoplay client of a game."""
    name: str
    guest: str                   # eleven digits, distinct per client
    seed: int
    nickname: str = ""
    room_seats: int = 0          # 2 to 4: this client makes the room; 0: it joins one
    games: int = 1               # it quits back at the menu after this many games
    shots: bool = False          # screenshots of the board and the result into its folder
    frame_stats: bool = False
    script: str = ""             # a UI script run beside the bot (screenshots, checks)


class Client(Program):
    """A headless `velmor --autoplay` client; its cache, log and screenshots in `folder`."""

    def __init__(self, build, server, spec, folder, time_scale=DEFAULT_TIME_SCALE):
        self.spec = spec
        self.timed_out = False     # still running when the game's time was up
        self.folder = Path(folder)
        self.folder.mkdir(parents=True, exist_ok=True)
        args = [build.client, "--headless", "--autoplay", "--server", server.address, "--ca-file", server.ca_file,
                "--cache-dir", self.folder / "cache", "--log", self.log, "--time-scale", time_scale,
                "--guest", spec.guest, "--autoplay-seed", spec.seed, "--autoplay-games", spec.games]
        if spec.nickname:
            args += ["--nickname", spec.nickname]
        if spec.room_seats:
            args += ["--autoplay-room", spec.room_seats]
        if spec.shots:
            args += ["--autoplay-shots", self.shots]
        if spec.frame_stats:
            args += ["--frame-stats"]
        if spec.script:
            args += ["--script", spec.script]
        super().__init__(spec.name, args, self.folder / "output.txt")

    @property
    def log(self):
        return self.folder / "client.log"

    @property
    def shots(self):
        return self.folder / "shots"

    def log_text(self):
        return logs.read(self.log)


def guest_code(base, index):
    """An eleven-digit guest code: `base` (a whole number below 10^8) and the client's index."""
    return f"7{base % 10**7:07d}{index:03d}"


def specs(count, seed=1, guest_base=0, seats=None, shots=True, frame_stats=False):
    """Client specs for one game of `count` clients: the first makes a room of `seats` (default
    `count`), screenshots it and (with `frame_stats`) measures its frames; seeds are seed, seed+1, ..."""
    seats = seats or count
    return [ClientSpec(name=f"p{i + 1}", guest=guest_code(guest_base, i + 1), seed=seed + i,
                       nickname=f"Bot{guest_base % 10000:04d}{i + 1}", room_seats=seats if i == 0 else 0,
                       shots=shots and i == 0, frame_stats=frame_stats and i == 0)
            for i in range(count)]


@dataclass
class GameRun:
    """What one game showed: each client, the server, the figures and the recorded games."""
    server: Server
    clients: list
    seconds: float
    finished: bool                       # every client not killed quit by itself with code 0
    killed: list = field(default_factory=list)
    server_cpu_seconds: float = 0.0      # during the game
    server_rss_kib_before: int = 0
    server_rss_kib_peak: int = 0

    def client(self, name):
        return next(c for c in self.clients if c.spec.name == name)

    def survivors(self):
        return [c for c in self.clients if not c.killed]

    def views(self):
        """Each client's log read back, by name."""
        return {c.spec.name: logs.client_view(c.log_text()) for c in self.clients}

    def records(self):
        return record.games(self.server.games_db) if self.server.games_db.exists() else []

    def problems(self, server_log_from=0):
        """What is wrong with this game, as sentences; empty when every surviving client quit by
        itself after the result list and the menu, all saw one result, the server recorded it and no
        program logged an error. `server_log_from`: where this game's part of the server log begins."""
        out = []
        views = self.views()
        for c in self.survivors():
            v = views[c.spec.name]
            if c.timed_out:
                out.append(f"{c.spec.name} was still running at the time limit")
            elif c.returncode != 0:
                out.append(f"{c.spec.name} exited with {c.returncode}")
            if not v.saw_result:
                out.append(f"{c.spec.name} saw no result")
            elif not v.result_then_menu:
                out.append(f"{c.spec.name} did not go from the result list back to the menu")
        for c in self.clients:
            out += [f"{c.spec.name} logged: {line}" for line in views[c.spec.name].errors]
        out += [f"server logged: {line}" for line in logs.error_lines(logs.read(self.server.log)[server_log_from:])]
        seen = {(v.winner, tuple(v.ranking_ids())) for n, v in views.items() if n not in self.killed and v.saw_result}
        if len(seen) > 1:
            out.append(f"the clients saw different results: {sorted(seen)}")
        if len(seen) == 1:
            winner, ranking = seen.pop()
            accounts = {v.account for v in views.values()}
            if set(ranking) != accounts:
                out.append(f"the ranking {list(ranking)} is not the players {sorted(accounts)}")
            # This game's record: the latest of these players (games may run side by side).
            games = [g for g in self.records() if {p[1] for p in g.players} == accounts]
            if not games:
                out.append("the server recorded no game of these players")
            else:
                g = games[-1]
                if g.winner != winner or tuple(g.ranking_ids()) != ranking:
                    out.append(f"the record (winner {g.winner}, ranking {g.ranking_ids()}) is not the result "
                               f"(winner {winner}, ranking {list(ranking)})")
                shown = {r.id: r.marble for v in views.values() for r in v.ranking}
                recorded = {p[1]: p[4] for p in g.players}
                if shown != recorded:
                    out.append(f"recorded assets {recorded} are not the result's {shown}")
                if not (self.server.data / "games" / g.replay).exists():
                    out.append(f"the replay {g.replay} is missing")
        return out

    def figures(self):
        """The run's measured figures, for a report."""
        return {
            "seconds": round(self.seconds, 1),
            "server_cpu_seconds": round(self.server_cpu_seconds, 2),
            "server_rss_kib_before": self.server_rss_kib_before,
            "server_rss_kib_peak": self.server_rss_kib_peak,
            "clients": {c.spec.name: {"exit": c.returncode, "killed": c.killed, "peak_rss_kib": c.peak_rss_kib,
                                      "cpu_seconds": round(c.cpu_seconds, 2)} for c in self.clients},
            "frame_stats": {c.spec.name: logs.frame_stats(c.log_text()) for c in self.clients if c.spec.frame_stats},
        }


def play(build, server, client_specs, folder, time_scale=DEFAULT_TIME_SCALE, timeout=150, kill=None, start_gap=0.3):
    """Plays one game: starts the clients (the room maker first), waits until each has quit by
    itself (or `timeout` seconds); `kill` = (client name, seconds after the game began) SIGKILLs
    that client once its game has run that long. Every client still running at the end is stopped."""
    folder = Path(folder)
    clients = []
    killed = []
    server.sample()
    cpu_before = server.cpu_seconds
    rss_before = server.rss_kib
    began = time.monotonic()
    with Sampler() as sampler:
        sampler.add(server)
        try:
            for spec in client_specs:
                c = Client(build, server, spec, folder / spec.name, time_scale)
                clients.append(c)
                sampler.add(c)
                time.sleep(start_gap)
            end = began + timeout
            victim = next((c for c in clients if kill and c.spec.name == kill[0]), None)
            entered = None   # when the victim's game began
            while time.monotonic() < end and any(c.running() for c in clients):
                if victim is not None and victim.running():
                    if entered is None and logs.entered_game(victim.log_text()):
                        entered = time.monotonic()
                    if entered is not None and time.monotonic() - entered >= kill[1]:
                        victim.kill()
                        killed.append(victim.spec.name)
                        victim = None
                time.sleep(0.1)
        finally:
            for c in clients:
                c.timed_out = c.running()
                c.stop()
        server.sample()
    seconds = time.monotonic() - began
    finished = all(c.killed or c.returncode == 0 for c in clients)
    return GameRun(server=server, clients=clients, seconds=seconds, finished=finished, killed=killed,
                   server_cpu_seconds=server.cpu_seconds - cpu_before, server_rss_kib_before=rss_before,
                   server_rss_kib_peak=server.peak_rss_kib)


def run_game(build_dir, folder, count=4, seed=1, time_scale=DEFAULT_TIME_SCALE, timeout=150, kill=None,
             frame_stats=False, **server_options):
    """A fresh server in `folder`/data (seeded with `seed`; `server_options` go to Server) and one
    game of `count` clients; returns its GameRun with the server already stopped."""
    build = Build(build_dir)
    build.check()
    folder = Path(folder)
    server = Server(build, folder / "data", game_seed=seed, **server_options)
    try:
        return play(build, server, specs(count, seed=seed, frame_stats=frame_stats), folder,
                    time_scale=time_scale, timeout=timeout, kill=kill)
    finally:
        server.stop()
