#!/usr/bin/env python3
"""Plays a game whose table files were damaged at random: the player must never crash or hang.

Usage: corrupt_tables_test.py ZOLV_PLAY MASTER_FILE [RUNS]
Each run installs the master file, starts a game, damages one to three table files
of PData (random bytes, sometimes cut short), then continues and plays a few
turns. A run passes when zolv-play ends by itself with status 0 or 1 and no
sanitizer report. The seeds are fixed, so a failure repeats.
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile

START = "new\nlater\nquit\n"
PLAY = ("continue\nlater\nlook\ngo north\nexamine 2\ntake 2\ngo north\ntalk 2\n1\n2\nclose\n"
        "look east\ngo south\nquit\nno\n")


def run(play, program_dir, script, timeout=120):
    with tempfile.NamedTemporaryFile("w", suffix=".play", delete=False) as f:
        f.write(script)
    try:
        return subprocess.run([play, "--dir", program_dir, "--script", f.name, "--quiet"],
                              capture_output=True, text=True, errors="replace", timeout=timeout)
    finally:
        os.unlink(f.name)


def damage(pdata, rng):
    files = sorted(os.listdir(pdata))
    for _ in range(rng.randint(1, 3)):
        path = os.path.join(pdata, rng.choice(files))
        data = bytearray(open(path, "rb").read())
        if not data:
            continue
        for _ in range(rng.randint(1, 40)):
            # Headers matter most: a third of the changes land in the first 200 bytes.
            limit = len(data) if rng.random() < 0.7 else min(len(data), 200)
            data[rng.randrange(limit)] = rng.randrange(256)
        if rng.random() < 0.1:
            data = data[: rng.randrange(len(data))]
        open(path, "wb").write(bytes(data))


def main():
    play, master = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 12
    failures = 0
    for seed in range(runs):
        rng = random.Random(seed)
        with tempfile.TemporaryDirectory() as work:
            os.makedirs(os.path.join(work, "Master Files"))
            shutil.copy(master, os.path.join(work, "Master Files", "GAME.ZLV"))
            first = run(play, work, "install Master Files/GAME.ZLV\n" + START)
            if first.returncode != 0:
                print(f"seed {seed}: the undamaged game did not start ({first.returncode})\n{first.stdout[-2000:]}")
                failures += 1
                continue
            damage(os.path.join(work, "PData"), rng)
            try:
                result = run(play, work, PLAY)
            except subprocess.TimeoutExpired:
                print(f"seed {seed}: zolv-play did not end")
                failures += 1
                continue
            reported = "Sanitizer" in result.stderr or "runtime error" in result.stderr
            if result.returncode not in (0, 1) or reported:
                print(f"seed {seed}: status {result.returncode}\n{result.stderr[-3000:]}")
                failures += 1
    print(f"{runs - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
