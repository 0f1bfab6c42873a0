#!/usr/bin/python3
"""Opens zolv's help with F1 in a real X window and reads it as a screen reader does.

Run inside with-bus.sh (Xvfb, a session bus and the accessibility bus). On the Welcome screen the
New button takes the keyboard focus and F1 is pressed with real keys: the help window must come up
named after the New page, its page text readable through the accessibility layer, and Escape must
close it. Then New starts the game and F1 in the main window opens Getting Started the same way.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zolv_driver import (Atspi, arguments, children, dismiss_dialogs, end_run, fail, find, focused, key, log,  # noqa: E402
                         plain, prepare_program_dir, press, pump, safe, show_app_output, showing, start_app,
                         text_of, wait_for, window_titled)

HELP_TITLE = "ZOLV Player Help - "


def read_help(app, page_title, words):
    """Waits for the help window on page_title; checks that its name and the page's text are readable."""
    window = wait_for("the help window on '%s'" % page_title,
                      lambda: (lambda w: w if w and safe(w.get_name) == HELP_TITLE + page_title else None)(
                          window_titled(app, HELP_TITLE)))
    log("help window: '%s'" % safe(window.get_name))
    if safe(window.get_role) != Atspi.Role.FRAME:
        fail("the help window is a %s, not a window (frame)" % safe(window.get_role_name))
    # The page is read-only text, offered as a label whose whole text can be read.
    page = wait_for("the help page's text", lambda: find(window, Atspi.Role.LABEL, page_title))
    text = plain(text_of(page))
    log("page text begins: %r" % text[:120])
    for word in words:
        if word not in text:
            fail("the help page does not read %r: %r" % (word, text[:400]))
    for button in ("Contents", "Back", "Forward"):
        if find(window, Atspi.Role.PUSH_BUTTON, button) is None:
            fail("the help window has no button a screen reader names '%s'" % button)
    return window


def main():
    args = arguments(__doc__)
    program = prepare_program_dir(args.zolv_play, args.game)
    try:
        app = start_app(args.zolv, program, os.path.join(program, "zolv.log"))
        new = wait_for("the New button", lambda: find(app, Atspi.Role.PUSH_BUTTON, "New"))
        welcome = next(w for w in children(app) if find(w, Atspi.Role.PUSH_BUTTON, "New"))
        # The pointer rests on the Welcome screen, so its window has the keyboard.
        box = welcome.get_extents(Atspi.CoordType.SCREEN)
        subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 3)],
                       check=True, timeout=10)
        pump(0.3)
        Atspi.Component.grab_focus(new)
        wait_for("the keyboard focus on New", lambda: focused(new), timeout=10)
        log("pressing F1 on New")
        key("F1")
        window = read_help(app, "Start a new game", ["Start a new game", "starts the installed game"])

        log("pressing Escape in the help window")
        key("Escape")
        wait_for("the help window to close", lambda: not showing(window), timeout=10)

        log("pressing New")
        press(new)

        def game_shown():
            if dismiss_dialogs(app):
                return None
            return find(app, Atspi.Role.LIST, "Environment")

        environment = wait_for("the main window", game_shown)
        main_window = next(w for w in children(app) if showing(w) and find(w, Atspi.Role.LIST, "Environment"))
        box = main_window.get_extents(Atspi.CoordType.SCREEN)
        subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2)],
                       check=True, timeout=10)
        Atspi.Component.grab_focus(environment)
        pump(0.5)
        log("pressing F1 in the main window")
        key("F1")
        read_help(app, "Getting Started", ["Getting Started", "Environment", "Inventory", "Compass"])
        log("1 passed, 0 failed")
        return 0
    except SystemExit:
        show_app_output(program)
        raise
    finally:
        end_run(program)


if __name__ == "__main__":
    sys.exit(main())
