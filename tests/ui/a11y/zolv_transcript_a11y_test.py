#!/usr/bin/python3
"""Opens zolv's Transcript window from the File menu with real keys and reads it as a screen reader does.

Run inside with-bus.sh (Xvfb, a session bus and the accessibility bus). After New and a walk north,
Alt+F and T open File > Transcript...: the window must come up with the keyboard in its text, the
text must read the turn's heading ("Turn N - Shingle Path") and the narration the main window
showed for it, the search box and the buttons must carry their names, and Escape must close it.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zolv_driver import (Atspi, arguments, children, click, dismiss_dialogs, end_run, fail, find, focused,  # noqa: E402
                         key, log, plain, prepare_program_dir, press, pump, safe, show_app_output, showing,
                         start_app, text_of, wait_for, window_titled)

TITLE = "Transcript - "


def transcript_text(window):
    # Read-only text may be offered as a label or as a text; either can be read whole.
    return find(window, Atspi.Role.TEXT, "Transcript") or find(window, Atspi.Role.LABEL, "Transcript")


def main():
    args = arguments(__doc__)
    program = prepare_program_dir(args.zolv_play, args.game)
    try:
        app = start_app(args.zolv, program, os.path.join(program, "zolv.log"))
        new = wait_for("the New button", lambda: find(app, Atspi.Role.PUSH_BUTTON, "New"))
        log("pressing New")
        press(new)

        def game_shown():
            if dismiss_dialogs(app):
                return None
            return find(app, Atspi.Role.LIST, "Environment")

        environment = wait_for("the main window", game_shown)
        north = wait_for("the North button", lambda: find(app, Atspi.Role.PUSH_BUTTON, "North"))
        log("walking north")
        click(north)
        narration = wait_for("the Narration memo", lambda: find(app, Atspi.Role.TEXT, "Narration"))
        wait_for("the Shingle Path", lambda: any("Shingle Path" in (safe(c.get_name, "") or "")
                                                 for c in children(environment)))
        pump(0.5)
        told = plain(text_of(narration))
        log("narration of the walk: %r" % told[:160])

        main_window = next(w for w in children(app) if showing(w) and find(w, Atspi.Role.LIST, "Environment"))
        box = main_window.get_extents(Atspi.CoordType.SCREEN)
        subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2)],
                       check=True, timeout=10)
        Atspi.Component.grab_focus(environment)
        pump(0.5)
        log("pressing Alt+F, T")
        key("alt+f")
        pump(0.5)
        key("t")

        window = wait_for("the Transcript window", lambda: window_titled(app, TITLE))
        log("transcript window: '%s' (%s)" % (safe(window.get_name), safe(window.get_role_name)))
        text_node = wait_for("the transcript's text", lambda: transcript_text(window))
        wait_for("the keyboard in the transcript's text", lambda: focused(text_node), timeout=10)
        text = plain(text_of(text_node))
        log("transcript reads: %r" % text[:300])
        if "Shingle Path" not in text or "Turn " not in text:
            fail("the transcript does not read the walk's heading: %r" % text[:400])
        heading = next((line for line in text_of(text_node).replace("\u2029", "\n").split("\n")
                        if line.startswith("Turn ") and line.endswith(" - Shingle Path")), None)
        if heading is None:
            fail("no line 'Turn N - Shingle Path' in the transcript")
        log("heading: %r" % heading)
        if told and told not in text:
            fail("the transcript does not hold the narration the main window showed: %r" % told)
        if find(window, Atspi.Role.TEXT, "Search") is None:
            fail("the Transcript window has no search box a screen reader names 'Search'")
        for button in ("Find Next", "Export", "Close"):
            if find(window, Atspi.Role.PUSH_BUTTON, button) is None:
                fail("the Transcript window has no button a screen reader names '%s'" % button)

        log("pressing Escape in the Transcript window")
        key("Escape")
        wait_for("the Transcript window to close", lambda: not showing(window), timeout=10)
        log("1 passed, 0 failed")
        return 0
    except SystemExit:
        show_app_output(program)
        raise
    finally:
        end_run(program)


if __name__ == "__main__":
    sys.exit(main())
