#!/usr/bin/env python3
"""Kills zolv-play at random points of a scripted game: Continue must always find one whole turn.

Usage: killed_turns_test.py ZOLV_PLAY MASTER_FILE [KILLS]
A game is installed and started, and the program directory as it is then is kept. The script
continues it and plays a round of moves, takes and drops over and over. First, for every number k
of its commands, a run that plays k of them and quits records the tables that turn leaves (every
row of every table file in PData). Then, KILLS times, a fresh copy of the kept directory plays the
whole script until it is sent SIGKILL at a random moment; the next start of zolv-play (which
finishes a turn the kill interrupted, or leaves the one before) must leave PData with exactly the
tables of one of those turns: the objects, scenery and people where that turn left them, and every
other table of that same turn. Continue must then play on. The seed is fixed, so the kill times
repeat (the moments they land on depend on the machine).
"""
import os
import random
import shutil
import sqlite3
import sys
import tempfile
import time

from play_runs import run, run_killed, script

SETUP = "install Master Files/GAME.ZLV\nnew\ncontinue\nlater dontask\nquit\n"
ROUND = ["go north", "go north", "go north", "go west", "take ham bone", "take box of matches", "go east",
         "drop box of matches", "go west", "drop ham bone", "go east", "go south", "go south", "go south"]
COMMANDS = ["seed 5", "continue"] + ROUND * 3
CHECK = "continue\n? Location: <\n?! aborted\nquit\n"
LEAVE = "quit\n"


def tables(program):
    """Every row of every table file in PData, in a fixed order, without rowids."""
    pdata = os.path.join(program, "PData")
    dump = {}
    for name in sorted(os.listdir(pdata)):
        if not name.upper().endswith(".DAT"):
            continue
        db = sqlite3.connect(os.path.join(pdata, name))
        try:
            for (table,) in db.execute("SELECT name FROM sqlite_master WHERE type='table'"):
                rows = db.execute(f'SELECT * FROM "{table}"').fetchall()
                dump[name] = sorted(rows, key=repr)
        finally:
            db.close()
    return dump


def turn_of(dump):
    for row in dump.get("GV.DAT", []):
        if row[0] == -1:
            return row[1]
    return None


def side_files(program):
    pdata = os.path.join(program, "PData")
    return sorted(n for n in os.listdir(pdata) if not n.upper().endswith(".DAT"))


def main():
    play, master = sys.argv[1], sys.argv[2]
    kills = int(sys.argv[3]) if len(sys.argv) > 3 else 25
    rng = random.Random(20261222)
    failures = []
    with tempfile.TemporaryDirectory() as work:
        kept = os.path.join(work, "kept")
        os.makedirs(os.path.join(kept, "Master Files"))
        shutil.copy(master, os.path.join(kept, "Master Files", "GAME.ZLV"))
        setup = run(play, kept, script(work, "setup.play", SETUP))
        if setup.returncode != 0:
            print(f"the game could not be set up ({setup.returncode})\n{setup.stdout[-2000:]}{setup.stderr[-2000:]}")
            return 1
        leave = script(work, "leave.play", LEAVE)
        check = script(work, "check.play", CHECK)

        # The tables each turn leaves: before the first, and after k commands for every k.
        program = os.path.join(work, "program")
        expected = [tables(kept)]
        full_time = 0.0
        for k in range(1, len(COMMANDS) + 1):
            shutil.rmtree(program, ignore_errors=True)
            shutil.copytree(kept, program)
            path = script(work, "part.play", "\n".join(COMMANDS[:k]) + "\nquit\n")
            began = time.monotonic()
            result = run(play, program, path)
            full_time = time.monotonic() - began
            if result.returncode != 0:
                print(f"the first {k} commands did not play ({result.returncode})\n{result.stdout[-3000:]}")
                return 1
            expected.append(tables(program))
        turns = {}
        for index, dump in enumerate(expected):
            turns.setdefault(turn_of(dump), []).append(index)

        whole = script(work, "whole.play", "\n".join(COMMANDS) + "\nquit\n")
        landed = set()
        for kill in range(kills):
            shutil.rmtree(program, ignore_errors=True)
            shutil.copytree(kept, program)
            delay = rng.uniform(0.02, 1.0) * full_time
            run_killed(play, program, whole, delay)
            # The next start finishes or drops what the kill interrupted.
            start = run(play, program, leave)
            if start.returncode != 0:
                failures.append(f"kill {kill}: the next start failed ({start.returncode})")
                continue
            left = side_files(program)
            if left:
                failures.append(f"kill {kill}: PData keeps {left} after the next start")
            dump = tables(program)
            turn = turn_of(dump)
            matches = [i for i in turns.get(turn, []) if expected[i] == dump]
            if not matches:
                differ = sorted({name for i in turns.get(turn, [])
                                 for name in set(dump) | set(expected[i]) if dump.get(name) != expected[i].get(name)})
                failures.append(f"kill {kill} after {delay:.3f}s: turn {turn} with tables of no finished turn "
                                f"(differing: {differ})")
                continue
            landed.add(matches[0])
            result = run(play, program, check)
            if result.returncode != 0:
                failures.append(f"kill {kill}: Continue did not play on\n{result.stdout[-1500:]}")
        print(f"{kills} kills landed on {len(landed)} different turns of {len(expected)}")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
