"""python3 -m gamerun: plays one game on a fresh loopback server and reports it.

    python3 -m gamerun --build BUILD --folder DIR [--clients 4] [--seed 1] [--time-scale 40]
                       [--timeout 150] [--kill NAME:SECONDS] [--frame-stats]

Clients are named p1..pN; p1 makes the room and keeps screenshots in DIR/p1/shots. Prints the
figures as JSON and every problem found; exits 0 when there is none."""

import argparse
import json
import sys

from . import game


def main(argv=None):
    ap = argparse.ArgumentParser(prog="gamerun", description="play one Velmor game on loopback")
    ap.add_argument("--build", required=True, help="the build folder (velmor, velmor-server, bundles)")
    ap.add_argument("--folder", required=True, help="a fresh folder for the server's data and the clients")
    ap.add_argument("--clients", type=int, default=4, choices=(2, 3, 4))
    ap.add_argument("--seed", type=int, default=1, help="the server's game seed and the first bot's seed")
    ap.add_argument("--time-scale", type=float, default=game.DEFAULT_TIME_SCALE)
    ap.add_argument("--timeout", type=float, default=150, help="seconds the game may take")
    ap.add_argument("--kill", help="NAME:SECONDS: SIGKILL that client once its game has run that long")
    ap.add_argument("--frame-stats", action="store_true", help="the clients log their frame times")
    a = ap.parse_args(argv)
    kill = None
    if a.kill:
        name, _, seconds = a.kill.partition(":")
        kill = (name, float(seconds or 10))
    run = game.run_game(a.build, a.folder, count=a.clients, seed=a.seed, time_scale=a.time_scale,
                        timeout=a.timeout, kill=kill, frame_stats=a.frame_stats)
    print(json.dumps(run.figures(), indent=2))
    problems = run.problems()
    for p in problems:
        print("problem:", p)
    print("game finished" if not problems else f"{len(problems)} problem(s)")
    return 0 if not problems else 1


if __name__ == "__main__":
    sys.exit(main())
