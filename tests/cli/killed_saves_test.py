#!/usr/bin/env python3
"""Kills zolv-play at random points of a loop of saves: no position may ever be torn or lost.

Usage: killed_saves_test.py ZOLV_PLAY MASTER_FILE [KILLS]
A game is installed, started and saved as Saved Games/loop.ZVG. Then, KILLS times,
zolv-play continues that game and saves it over and over until it is sent SIGKILL
at a random moment. After each kill:
  - Saved Games holds loop.ZVG (the old or a new position, never a part of one);
  - the next start of zolv-play continues the game and leaves no temporary file
    and no scratch folder behind.
At the end every distinct loop.ZVG that a kill left is loaded, in one run, and must
show a location and name the file it was loaded from. The seed is fixed, so the
kill times repeat (the moments they land on in a save depend on the machine).
"""
import hashlib
import os
import random
import shutil
import sys
import tempfile
import time

from play_runs import run, run_killed, script

SETUP = "install Master Files/GAME.ZLV\nnew\ncontinue\nlater dontask\nsaveas Saved Games/loop\nquit\n"
SAVES = "continue\n" + "go north\nsave\ngo south\nsave\n" * 40 + "quit\n"
CHECK_START = "continue\n?! Continue aborted\n? Location: <\nquit\n"


def leftovers(program):
    """Temporary files and scratch folders anywhere under the program directory."""
    found = []
    for root, dirs, files in os.walk(program):
        for name in dirs + files:
            if ".tmp" in name or name.startswith(".zolv-staging-"):
                found.append(os.path.relpath(os.path.join(root, name), program))
    return sorted(found)


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def main():
    play, master = sys.argv[1], sys.argv[2]
    kills = int(sys.argv[3]) if len(sys.argv) > 3 else 30
    rng = random.Random(20261222)
    failures = []
    with tempfile.TemporaryDirectory() as work:
        program = os.path.join(work, "program")
        os.makedirs(os.path.join(program, "Master Files"))
        shutil.copy(master, os.path.join(program, "Master Files", "GAME.ZLV"))
        position = os.path.join(program, "Saved Games", "loop.ZVG")
        setup = run(play, program, script(work, "setup.play", SETUP))
        if setup.returncode != 0 or not os.path.isfile(position):
            print(f"the game could not be set up ({setup.returncode})\n{setup.stdout[-2000:]}{setup.stderr[-2000:]}")
            return 1
        saves = script(work, "saves.play", SAVES)
        check_start = script(work, "check.play", CHECK_START)
        began = time.monotonic()
        run(play, program, check_start)
        # Kill times scale with how long a start takes here, so slower builds still get killed inside saves.
        start_time = time.monotonic() - began

        kept = os.path.join(program, "kept")
        os.makedirs(kept)
        seen = {digest(position)}
        shutil.copy(position, os.path.join(kept, "k00.ZVG"))
        torn = 0
        for kill in range(1, kills + 1):
            err = run_killed(play, program, saves, start_time * rng.uniform(0.5, 2.5))
            if "Sanitizer" in err:
                failures.append(f"kill {kill}: a sanitizer report\n{err[-3000:]}")
            left = leftovers(program)
            torn += 1 if left else 0
            if not os.path.isfile(position):
                failures.append(f"kill {kill}: loop.ZVG is gone (left: {left})")
                break
            if digest(position) not in seen:
                seen.add(digest(position))
                shutil.copy(position, os.path.join(kept, f"k{kill:02}.ZVG"))
            after = run(play, program, check_start)
            if after.returncode != 0:
                failures.append(f"kill {kill}: the next start could not continue the game\n{after.stdout[-2000:]}")
            still = leftovers(program)
            if still:
                failures.append(f"kill {kill}: the next start left {still}")

        loads = []
        for name in sorted(os.listdir(kept)):
            stem = name[: -len(".ZVG")]
            loads.append(f"load kept/{name}\n?! Load aborted\n? Location: <\n? == Tidewatch - {stem} ==\n")
        # From the main window "load" is Open; nothing is played in between, so nothing asks to save.
        check = run(play, program, script(work, "load.play", "".join(loads) + "quit\n"))
        if check.returncode != 0:
            failures.append(f"a position left by a kill does not load\n{check.stdout[-3000:]}")
        print(f"{kills} kills, {torn} inside a save (a temporary was left), {len(seen)} distinct positions loaded")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
