"""Drives zolv through the accessibility layer, as a screen reader or a person with a mouse would.

Used inside with-bus.sh by the accessibility test and by scripts/screenshots.sh.
"""
import argparse
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

WAIT = 30  # seconds for any one thing to show up
DIALOG_BUTTONS = ("Continue", "OK", "Close", "Maybe Later...", "No")

app_process = None


def arguments(description, *options):
    """The test's command line (each option required; by default --zolv, --zolv-play and --game).
    Without xdotool, which moves the pointer and types the keys, the test is skipped (exit 77)."""
    parser = argparse.ArgumentParser(description=description)
    for option in options or ("--zolv", "--zolv-play", "--game"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    if shutil.which("xdotool") is None:
        log("skipped: xdotool is missing (scripts/install-deps.sh installs it)")
        sys.exit(77)
    return args


def key(*names):
    """Real key presses, one after the other, as xdotool names keys ("F1", "alt+f")."""
    subprocess.run(["xdotool", "key", *names], check=True, timeout=10)


def focused(node):
    states = safe(node.get_state_set)
    return states is not None and states.contains(Atspi.StateType.FOCUSED)


def button(root, name):
    """The button under root a screen reader names name, whichever kind it is (push, toggle, check, radio)."""
    for role in (Atspi.Role.PUSH_BUTTON, Atspi.Role.TOGGLE_BUTTON, Atspi.Role.CHECK_BOX, Atspi.Role.RADIO_BUTTON):
        node = find(root, role, name)
        if node is not None:
            return node
    return None


def window_titled(app, prefix):
    """The showing window of app whose name starts with prefix; None when there is none."""
    for window in children(app):
        if (safe(window.get_name, "") or "").startswith(prefix) and showing(window):
            return window
    return None


def log(text):
    print(text, flush=True)


def fail(text):
    log("FAIL: " + text)
    stop_app()
    sys.exit(1)


def stop_app():
    global app_process
    if app_process is None or app_process.poll() is not None:
        return
    os.killpg(app_process.pid, signal.SIGTERM)
    try:
        app_process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        os.killpg(app_process.pid, signal.SIGKILL)
        app_process.wait(timeout=5)


def pump(seconds):
    """Lets the accessibility events arrive for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def check_alive(what):
    if app_process.poll() is not None:
        fail("zolv ended (status %s) %s" % (app_process.returncode, what))


def wait_for(what, probe, timeout=WAIT):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        check_alive("while waiting for " + what)
        found = probe()
        if found:
            return found
        pump(0.1)
    fail("timed out waiting for " + what)


def safe(call, default=None):
    try:
        return call()
    except GLib.Error:
        return default


def children(node):
    count = safe(node.get_child_count, 0) or 0
    for index in range(count):
        child = safe(lambda: node.get_child_at_index(index))
        if child is not None:
            yield child


def walk(node, depth=0):
    yield node
    if depth < 40:
        for child in children(node):
            yield from walk(child, depth + 1)


def showing(node):
    states = safe(node.get_state_set)
    return states is not None and states.contains(Atspi.StateType.SHOWING)


def find(root, role, name=None, only_showing=True):
    for node in walk(root):
        if safe(node.get_role) != role:
            continue
        if name is not None and safe(node.get_name) != name:
            continue
        if only_showing and not showing(node):
            continue
        return node
    return None


def find_application(pid):
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        if safe(app.get_process_id) == pid:
            return app
    return None


def text_of(node):
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def plain(text):
    """The words of a text, whatever line or paragraph breaks stand between them."""
    return " ".join((text or "").replace("\u2029", "\n").split())


def entries(list_node):
    return [safe(child.get_name, "") for child in children(list_node)]


def press(button):
    if safe(lambda: Atspi.Action.get_n_actions(button), 0) < 1:
        fail("%s cannot be pressed" % safe(button.get_name))
    Atspi.Action.do_action(button, 0)


def dismiss_dialogs(app):
    """Answers the windows a game start may show (a cut scene, a prompt) with their usual button."""
    for node in children(app):
        if safe(node.get_role) not in (Atspi.Role.DIALOG, Atspi.Role.ALERT) or not showing(node):
            continue
        buttons = [b for b in walk(node) if safe(b.get_role) == Atspi.Role.PUSH_BUTTON and showing(b)]
        if not buttons:
            continue
        names = [safe(b.get_name, "") for b in buttons]
        choice = next((b for want in DIALOG_BUTTONS for b, n in zip(buttons, names) if n == want), buttons[0])
        log("answering the window '%s' with '%s'" % (safe(node.get_name, ""), safe(choice.get_name, "")))
        press(choice)
        return True
    return False


def click(node):
    """A real mouse click in the middle of node: the pointer moves there first, as a person's does."""
    box = node.get_extents(Atspi.CoordType.SCREEN)
    x, y = box.x + box.width // 2, box.y + box.height // 2
    subprocess.run(["xdotool", "mousemove", str(x), str(y - 1)], check=True, timeout=10)
    pump(0.2)
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True, timeout=10)
    pump(0.3)
    subprocess.run(["xdotool", "click", "1"], check=True, timeout=10)


def start_app(zolv, program, log_path, limit=100, files=()):
    """Starts zolv on program (and the files named, as its command line takes them) and waits until it
    is on the accessibility bus; gives its application node.

    The whole run ends with a failure after limit seconds.
    """
    global app_process
    signal.signal(signal.SIGALRM, lambda *_: fail("the run took longer than %d seconds" % limit))
    signal.alarm(limit)
    log_file = open(log_path, "w")
    app_process = subprocess.Popen([zolv, "--dir", program, *files], stdout=log_file, stderr=subprocess.STDOUT,
                                   start_new_session=True)
    log_file.close()
    Atspi.set_timeout(5000, 20000)
    return wait_for("zolv on the accessibility bus", lambda: find_application(app_process.pid))


def show_app_output(program):
    """Prints the end of zolv's output, kept in the program directory, after a failed check."""
    with open(os.path.join(program, "zolv.log"), errors="replace") as out:
        log("zolv's output:\n" + out.read()[-4000:])


def end_run(program):
    """Stops zolv and removes its program directory (kept when ZOLV_A11Y_KEEP is set)."""
    stop_app()
    if os.environ.get("ZOLV_A11Y_KEEP"):
        log("program directory kept: " + program)
    else:
        shutil.rmtree(program, ignore_errors=True)


def prepare_program_dir(zolv_play, game, getting_started=False):
    program = tempfile.mkdtemp(prefix="zolv-a11y-")
    masters = os.path.join(program, "Master Files")
    os.makedirs(masters)
    master = os.path.join(masters, os.path.basename(game))
    shutil.copy(game, master)
    with tempfile.NamedTemporaryFile("w", suffix=".play") as script:
        subprocess.run([zolv_play, "--dir", program, "--install", master, "--quiet", "--script", script.name],
                       check=True, timeout=60, stdout=subprocess.DEVNULL)
    # The usual settings; position 27 says whether the Getting Started prompt comes up.
    settings = [480, 640, 0, 0, 400, 540, 0, 0, 300, 430, 0, 0, 230, 400, 0, 0, 320, 245, 0, 0,
                280, 380, 0, 0, 100, 185, 170, 1 if getting_started else 0, 2, 2, 0, 0, 400, 300, 0, 0]
    with open(os.path.join(program, "ZPPos.dat"), "wb") as out:
        out.write(struct.pack("<36i", *settings))
    return program


