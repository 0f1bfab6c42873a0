#!/usr/bin/python3
"""Plays the bundled game in zolv in a real X window and reads it as a screen reader does.

Run inside with-bus.sh (Xvfb, a session bus and the accessibility bus). The test installs the
game into a fresh program directory, presses New through the accessibility layer, reads the
Environment and Inventory lists there, examines an entry with a real mouse click, and checks
that the turn's narration reaches the accessibility layer once, as an event carrying just the
new text (not the whole memo again).
"""
import argparse
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zolv_driver import (Atspi, children, click, entries, fail, find, log, plain, prepare_program_dir,  # noqa: E402
                         press, pump, safe, start_app, stop_app, text_of, wait_for, dismiss_dialogs)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--zolv", required=True)
    parser.add_argument("--zolv-play", required=True)
    parser.add_argument("--game", required=True)
    args = parser.parse_args()
    if shutil.which("xdotool") is None:
        log("skipped: xdotool is missing (scripts/install-deps.sh installs it)")
        return 77
    program = prepare_program_dir(args.zolv_play, args.game)
    try:
        app = start_app(args.zolv, program, os.path.join(program, "zolv.log"))
        new = wait_for("the New button", lambda: find(app, Atspi.Role.PUSH_BUTTON, "New"))
        log("pressing New")
        press(new)

        def game_shown():
            if dismiss_dialogs(app):
                return None
            environment = find(app, Atspi.Role.LIST, "Environment")
            inventory = find(app, Atspi.Role.LIST, "Inventory")
            if environment and inventory and entries(environment) and entries(inventory):
                return environment, inventory
            return None

        environment, inventory = wait_for("the main window with both lists", game_shown)
        pump(0.5)
        env_names, inv_names = entries(environment), entries(inventory)
        log("Environment: %s" % env_names)
        log("Inventory: %s" % inv_names)
        if "sea" not in env_names or not any("Jetty" in n for n in env_names):
            fail("the Environment list reads %s, not the jetty and the sea" % env_names)
        if not any("Yourself" in n for n in inv_names):
            fail("the Inventory list reads %s, without the player" % inv_names)

        narration = wait_for("the Narration memo", lambda: find(app, Atspi.Role.TEXT, "Narration"))
        before = plain(text_of(narration))
        log("narration before the turn: %r" % before)

        inserted = []

        def heard(event):
            source = safe(lambda: event.source.get_name(), "")
            inserted.append((source, event.detail1, event.any_data))

        listener = Atspi.EventListener.new(heard)
        listener.register("object:text-changed:insert")
        pump(0.5)
        inserted.clear()

        sea = next(child for child in children(environment) if safe(child.get_name) == "sea")
        log("clicking 'sea' in Examine mode")
        click(sea)
        wait_for("the turn's narration on the accessibility bus",
                 lambda: any(s == "Narration" and plain(t) for s, _, t in inserted), timeout=15)
        pump(1.0)  # a second report of the same turn would arrive by now
        listener.deregister("object:text-changed:insert")

        spoken = [plain(t) for s, _, t in inserted if s == "Narration" and plain(t)]
        after = plain(text_of(narration))
        log("narration events: %r" % spoken)
        log("narration after the turn: %r" % after)
        if len(spoken) != 1:
            fail("the turn's narration was reported %d times, not once" % len(spoken))
        if "Grey water" not in spoken[0]:
            fail("the reported text is not the sea's description: %r" % spoken[0])
        if before and before in spoken[0]:
            fail("the report repeats the narration of the turn before")
        if not after.endswith(spoken[0]):
            fail("the reported text is not what the memo shows at its end")
        log("1 passed, 0 failed")
        return 0
    except SystemExit:
        with open(os.path.join(program, "zolv.log"), errors="replace") as out:
            log("zolv's output:\n" + out.read()[-4000:])
        raise
    finally:
        stop_app()
        if os.environ.get("ZOLV_A11Y_KEEP"):
            log("program directory kept: " + program)
        else:
            shutil.rmtree(program, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
