"""Runs of zolv-play on scripts for the tests that kill it: whole runs, and runs killed part-way."""
import os
import signal
import subprocess
import time


def script(work, name, text):
    """Writes a zolv-play script into work; gives its path."""
    path = os.path.join(work, name)
    with open(path, "w") as f:
        f.write(text)
    return path


def run(play, program, path, timeout=120):
    return subprocess.run([play, "--dir", program, "--script", path, "--quiet"], capture_output=True, text=True,
                          errors="replace", timeout=timeout)


def run_killed(play, program, path, delay):
    """Plays the script until SIGKILL reaches zolv-play after delay seconds; gives what it wrote to stderr."""
    process = subprocess.Popen([play, "--dir", program, "--script", path, "--quiet"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    time.sleep(delay)
    process.send_signal(signal.SIGKILL)
    _, err = process.communicate()
    return err.decode(errors="replace")
