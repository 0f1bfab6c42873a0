#!/usr/bin/python3
"""Plays the bundled game in zolv in a real X window and reads it as a screen reader does.

Run inside with-bus.sh (Xvfb, a session bus and the accessibility bus). The test installs the
game into a fresh program directory, presses New through the accessibility layer, reads the
Environment and Inventory lists there, examines an entry with a real mouse click, and checks
that the turn's narration reaches the accessibility layer once, as an event carrying just the
new text (not the whole memo again). Then it walks to the kitchen and talks to Ossian: the
conversation window's text and its choices are read there, a choice is clicked, and the new
text (the player's line and the answer) arrives as an insertion into the conversation text.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zolv_driver import (Atspi, arguments, children, click, dismiss_dialogs, end_run, entries, fail, find,  # noqa: E402
                         log, plain, prepare_program_dir, press, pump, safe, show_app_output, showing,
                         start_app, text_of, wait_for, walk)


def press_named(app, role, name):
    node = wait_for("the %s control" % name, lambda: find(app, role, name))
    press(node)
    pump(0.5)


def talk_to_ossian(app):
    """The conversation window read through the accessibility layer: its text, its choices, a choice taken."""
    for direction in ("North", "North", "North", "West"):
        press_named(app, Atspi.Role.PUSH_BUTTON, direction)
        while dismiss_dialogs(app):
            pump(0.5)
    talk = find(app, Atspi.Role.TOGGLE_BUTTON, "Talk") or find(app, Atspi.Role.CHECK_BOX, "Talk")
    if talk is None:
        fail("no Talk button on the tool bar")
    # As a screen reader does it: the button's own action, not a mouse click.
    press(talk)
    pump(0.5)
    if not safe(talk.get_state_set).contains(Atspi.StateType.CHECKED):
        fail("the Talk button is not pressed after its action")
    environment = wait_for("the Environment list", lambda: find(app, Atspi.Role.LIST, "Environment"))
    ossian = wait_for("Ossian in the kitchen",
                      lambda: next((c for c in children(environment) if safe(c.get_name) == "Ossian"), None))
    log("clicking 'Ossian' in Talk mode")
    click(ossian)

    def window_of_talk():
        for window in children(app):
            if safe(window.get_name) == "Talking with Ossian" and showing(window):
                return window
        return None

    window = None
    for _ in range(150):
        window = window_of_talk()
        if window:
            break
        pump(0.1)
    if window is None:
        log("narration: %r" % plain(text_of(find(app, Atspi.Role.TEXT, "Narration"))))
        checked = [safe(n.get_name) for n in walk(app) if safe(n.get_role) == Atspi.Role.CHECK_BOX and
                   safe(n.get_state_set).contains(Atspi.StateType.CHECKED)]
        log("checked: %s" % checked)
        log("windows: %s" % [safe(top.get_name) for top in children(app) if showing(top)])
        fail("no conversation window")
    conversation = wait_for("the conversation text", lambda: find(window, Atspi.Role.TEXT, "Conversation"))
    choices = wait_for("the conversation's choices",
                       lambda: (lambda n: n if n is not None and entries(n) else None)(
                           find(app, Atspi.Role.LIST, "Choices")))
    pump(0.5)
    opening = plain(text_of(conversation))
    offered = entries(choices)
    log("conversation text: %r" % opening)
    log("choices: %s" % offered)
    if "knock on the open kitchen door" not in opening or "Ossian Brae" not in opening:
        fail("the conversation text reads %r, not the greeting" % opening)
    if "What happened to your foot?" not in offered or "Goodbye for now." not in offered:
        fail("the choices read %s" % offered)

    inserted = []

    def heard(event):
        if safe(lambda: event.source.get_name(), "") == "Conversation":
            inserted.append(plain(event.any_data))

    listener = Atspi.EventListener.new(heard)
    listener.register("object:text-changed:insert")
    pump(0.3)
    inserted.clear()
    foot = next(c for c in children(choices) if safe(c.get_name) == "What happened to your foot?")
    log("clicking the choice 'What happened to your foot?'")
    click(foot)
    wait_for("the answer on the accessibility bus", lambda: any("blowhole" in t for t in inserted), timeout=15)
    pump(0.5)
    listener.deregister("object:text-changed:insert")
    heard_text = " ".join(t for t in inserted if t)
    log("conversation insertions: %r" % inserted)
    if "What happened to your foot?" not in heard_text:
        fail("the player's line was not reported: %r" % heard_text)
    if "knock on the open kitchen door" in heard_text:
        fail("the text from before the choice was reported again: %r" % heard_text)
    now = plain(text_of(conversation))
    if not now.startswith(opening) or "Turned it on the dunes" not in now:
        fail("the conversation text now reads %r" % now)

    for line in ("Goodbye for now.", "[Exit]"):
        target = wait_for("the choice " + line, lambda: next(
            (c for c in children(find(app, Atspi.Role.LIST, "Choices") or choices) if safe(c.get_name) == line),
            None))
        log("clicking the choice %r" % line)
        click(target)
        pump(0.8)
    wait_for("the conversation window to close", lambda: find(app, Atspi.Role.LIST, "Choices") is None)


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
        talk_to_ossian(app)
        log("2 passed, 0 failed")
        return 0
    except SystemExit:
        show_app_output(program)
        raise
    finally:
        end_run(program)


if __name__ == "__main__":
    sys.exit(main())
