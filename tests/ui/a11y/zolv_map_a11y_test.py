#!/usr/bin/python3
"""Reads zolv's Map page in a real X window as a screen reader does.

Run inside with-bus.sh (Xvfb, a session bus and the accessibility bus). The test starts the
bundled game, opens the Map page with a real click on its tab, reads the level tabs and the
map picture's name and description, clicks the jetty on the picture, opens the room
description window and reads its text, then writes a note in the notes window, saves it and
reads it back.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zolv_driver import (Atspi, arguments, button, children, click, dismiss_dialogs, end_run, fail, find, log, plain,  # noqa: E402
                         prepare_program_dir, press, pump, safe, show_app_output, showing, start_app,
                         text_of, wait_for, walk)

# The jetty, where the game starts, is the room in column 3, row 7 of level 1; cells are 49 pixels at x4.
JETTY = (3 * 49 + 24, 7 * 49 + 24)


def named(root, prefix):
    for node in walk(root):
        if (safe(node.get_name, "") or "").startswith(prefix) and showing(node):
            return node
    return None


def main():
    args = arguments(__doc__)
    program = prepare_program_dir(args.zolv_play, args.game)
    try:
        app = start_app(args.zolv, program, os.path.join(program, "zolv.log"))
        press(wait_for("the New button", lambda: find(app, Atspi.Role.PUSH_BUTTON, "New")))

        def map_tab():
            if dismiss_dialogs(app):
                return None
            return find(app, Atspi.Role.PAGE_TAB, "Map")

        tab = wait_for("the Map page's tab", map_tab)
        pump(0.5)
        log("clicking the Map tab")
        click(tab)

        picture = wait_for("the level 1 map picture", lambda: named(app, "Level 1 map: "))
        name = safe(picture.get_name, "")
        description = safe(picture.get_description, "")
        log("map picture: %r, %r" % (name, description))
        if description != "No room selected":
            fail("the map picture describes itself as %r before a room is chosen" % description)

        caption = name[len("Level 1 map: "):]
        tab = wait_for("the level tab %r" % caption, lambda: find(app, Atspi.Role.PAGE_TAB, caption))
        tabs = [safe(n.get_name, "") for n in walk(app) if safe(n.get_role) == Atspi.Role.PAGE_TAB and showing(n)]
        log("page tabs: %s" % tabs)
        if "Map" not in tabs or tab is None:
            fail("the tabs read %s, without the Map page and level 1 (%r)" % (tabs, caption))

        box = picture.get_extents(Atspi.CoordType.SCREEN)
        x, y = box.x + JETTY[0], box.y + JETTY[1]
        log("clicking the jetty at %d, %d" % (x, y))
        subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True, timeout=10)
        pump(0.3)
        subprocess.run(["xdotool", "click", "1"], check=True, timeout=10)
        wait_for("the picture naming the jetty",
                 lambda: "Jetty" in (safe(picture.get_description, "") or "") or None)
        log("map picture now: %r" % safe(picture.get_description, ""))

        click(wait_for("the View Room Description button", lambda: button(app, "View Room Description")))
        memo = wait_for("the description window's text",
                        lambda: find(app, Atspi.Role.TEXT, "Description of Selected Location"))
        text = wait_for("the jetty's description", lambda: plain(text_of(memo)) or None)
        log("description window: %r" % text)
        if "jetty" not in text.lower():
            fail("the description window reads %r, not the jetty's description" % text)

        # The small windows open where the settings put them, over the tool bar here; move this one aside.
        subprocess.run(["xdotool", "search", "--name", "^Description of Selected Location$", "windowmove",
                        "%@", "700", "0"], timeout=10)
        pump(0.5)
        click(wait_for("the notes button", lambda: button(app, "View & Edit Room Notes")))
        note = wait_for("the notes window's text", lambda: find(app, Atspi.Role.TEXT, "Notes on Selected Location"))
        stored = plain(text_of(note))
        log("the jetty's note as the game stores it: %r" % stored)
        if "Supply boat" not in stored:
            fail("the notes window reads %r, not the jetty's stored note" % stored)
        Atspi.EditableText.set_text_contents(note, "Mooring ring")
        window = next((w for w in children(app) if safe(w.get_name, "") == "Notes on Selected Location"), None)
        if window is None:
            fail("the notes window is not on the accessibility bus")
        save = wait_for("an enabled Save button in the notes window", lambda: (
            lambda b: b if b is not None and safe(b.get_state_set).contains(Atspi.StateType.ENABLED) else None)(
                find(window, Atspi.Role.PUSH_BUTTON, "Save")))
        press(save)
        pump(0.5)
        read = plain(text_of(note))
        log("note read back: %r" % read)
        if read != "Mooring ring":
            fail("the note reads %r after saving" % read)
        log("1 passed, 0 failed")
        return 0
    except SystemExit:
        show_app_output(program)
        raise
    finally:
        end_run(program)


if __name__ == "__main__":
    sys.exit(main())
