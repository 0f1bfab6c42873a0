#!/usr/bin/python3
"""Plays a few clicks of the bundled game in zolv and writes a PNG of each window (run by screenshots.sh).

A first run starts a new game, walks to the kitchen and talks to Ossian, and opens the Help menu's
boxes; a second run starts on a position saved just before the end (written by zolv-play from the
walkthrough) and rings the bell: the last cut scene and Game Over; a last one opens the testing
tools on the game packed with its testing switch on, with the Item List's reports.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "ui", "a11y"))
import zolv_driver  # noqa: E402
from zolv_driver import (Atspi, button, check_alive, children, click, find, key, log, prepare_program_dir, press, pump,  # noqa: E402
                         safe, showing, start_app, stop_app, wait_for, walk)
from testing_game import testing_master  # noqa: E402

shots = []


def top_windows(app):
    return [w for w in children(app) if showing(w)]


def dialogs_of(app):
    return [w for w in top_windows(app) if safe(w.get_role) in (Atspi.Role.DIALOG, Atspi.Role.ALERT)]


def grab(window, name, out):
    """Writes what the screen shows where window stands."""
    pump(0.6)  # let it paint
    check_alive("before the picture " + name)
    box = window.get_extents(Atspi.CoordType.SCREEN)
    if box.width <= 0 or box.height <= 0:
        log("%s: no size to grab" % name)
        return
    path = os.path.join(out, "%02d-%s.png" % (len(shots) + 1, name))
    subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (box.width, box.height, box.x, box.y),
                    "+repage", path], check=True, timeout=30)
    shots.append(path)
    log("%s: %s (%dx%d at %d,%d, '%s')" % (name, path, box.width, box.height, box.x, box.y,
                                          safe(window.get_name, "")))


def grab_area(windows, name, out):
    """Writes what the screen shows over all the windows together (a window and the small ones beside it)."""
    boxes = [w.get_extents(Atspi.CoordType.SCREEN) for w in windows if w is not None]
    boxes = [b for b in boxes if b.width > 0 and b.height > 0]
    if not boxes:
        log("%s: nothing to grab" % name)
        return
    left, top = min(b.x for b in boxes), min(b.y for b in boxes)
    right, bottom = max(b.x + b.width for b in boxes), max(b.y + b.height for b in boxes)
    pump(0.6)
    path = os.path.join(out, "%02d-%s.png" % (len(shots) + 1, name))
    subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (right - left, bottom - top, left, top),
                    "+repage", path], check=True, timeout=30)
    shots.append(path)
    log("%s: %s (%dx%d at %d,%d)" % (name, path, right - left, bottom - top, left, top))


def map_page(app, window, out):
    """The Map page with its three windows beside the main window, at the three zooms."""
    tab = find(app, Atspi.Role.PAGE_TAB, "Map")
    if tab is None:
        log("not found: the Map tab")
        return
    click(tab)
    pump(1.0)
    places = {"View Room Description": ("Description of Selected Location", 660, 0),
              "View & Edit Room Notes": ("Notes on Selected Location", 660, 250),
              "Compass": ("Compass", 1070, 0)}
    for hint in places:
        node = button(app, hint)
        if node is None:
            log("not found: %s" % hint)
            continue
        picture = next((n for n in walk(app) if (safe(n.get_name, "") or "").startswith("Level 1 map: ")), None)
        if hint == "View Room Description" and picture is not None:
            # The Station Yard (column 3, row 3 at x4) is selected first, so the windows have something to show.
            box = picture.get_extents(Atspi.CoordType.SCREEN)
            subprocess.run(["xdotool", "mousemove", str(box.x + 3 * 49 + 24), str(box.y + 3 * 49 + 24)], check=True,
                           timeout=10)
            pump(0.3)
            subprocess.run(["xdotool", "click", "1"], check=True, timeout=10)
            pump(0.5)
        click(node)
        pump(0.8)
        # The small windows open where the settings put them (over the tool bar here): beside the main window.
        title, x, y = places[hint]
        subprocess.run(["xdotool", "search", "--name", "^%s$" % title, "windowmove", "%@", str(x), str(y)],
                       timeout=10)
        pump(0.5)
    small = [next((w for w in top_windows(app) if safe(w.get_name, "") == title), None)
             for title, _, _ in places.values()]
    pump(0.8)
    note = find(app, Atspi.Role.TEXT, "Notes on Selected Location")
    if note is not None:
        Atspi.EditableText.insert_text(note, 0, "Timetable on the wall.", len("Timetable on the wall."))
        notes = next((w for w in top_windows(app) if safe(w.get_name, "") == "Notes on Selected Location"), None)
        save = find(notes, Atspi.Role.PUSH_BUTTON, "Save") if notes is not None else None
        if save is not None:
            press(save)  # saved, so zooming (which shows the room again) asks nothing
            pump(0.5)
    for hint, name in (("Zoom x4", "map-x4"), ("Zoom x2", "map-x2"), ("Zoom x1", "map-x1")):
        node = button(app, hint)
        if node is not None:
            click(node)
            pump(0.8)
        grab_area([window] + small, name, out)


def slug(text):
    return "".join(c if c.isalnum() else "-" for c in text.lower()).strip("-") or "window"


def answer_dialogs(app, out, wanted=("Continue", "Maybe Later...", "OK", "Close", "Cancel", "No")):
    """Grabs each dialog that comes up, then answers it with its usual button."""
    for _ in range(8):
        dialogs = dialogs_of(app)
        if not dialogs:
            pump(0.5)
            dialogs = dialogs_of(app)
            if not dialogs:
                return
        dialog = dialogs[0]
        grab(dialog, slug(safe(dialog.get_name, "dialog")), out)
        buttons = [b for b in walk(dialog) if safe(b.get_role) == Atspi.Role.PUSH_BUTTON and showing(b)]
        names = [safe(b.get_name, "") for b in buttons]
        choice = next((b for w in wanted for b, n in zip(buttons, names) if n == w), buttons[0] if buttons else None)
        if choice is None:
            log("a dialog without buttons: %s" % safe(dialog.get_name, ""))
            return
        press(choice)
        pump(0.5)


def main_window(app):
    for window in top_windows(app):
        if find(window, Atspi.Role.LIST, "Environment"):
            return window
    return None


def choose_mode(app, name):
    """Presses an action button of the tool bar (a checkable button) by its accessible name."""
    node = find(app, Atspi.Role.CHECK_BOX, name) or find(app, Atspi.Role.TOGGLE_BUTTON, name)
    if node is None:
        log("not found: the %s button" % name)
        return
    press(node)
    pump(0.5)


def menu(app, title, entry):
    """Opens a menu of the menu bar and chooses an entry, with the mouse: a menu entry that opens
    a modal window would hold up an accessibility call until that window closed."""
    bar = find(app, Atspi.Role.MENU_BAR)
    top = next((m for m in children(bar) if safe(m.get_name) == title), None) if bar else None
    if top is None:
        log("not found: the %s menu" % title)
        return False
    click(top)
    pump(0.5)
    item = None
    for _ in range(20):
        item = find(top, Atspi.Role.MENU_ITEM, entry)
        if item:
            break
        pump(0.25)
    if item is None:
        log("not found: %s in the %s menu" % (entry, title))
        return False
    click(item)
    pump(0.8)
    return True


def click_entry(app, list_name, entry):
    node = find(app, Atspi.Role.LIST, list_name)
    item = next((c for c in children(node) if safe(c.get_name) == entry), None) if node else None
    if item is None:
        log("not found: %s in %s" % (entry, list_name))
        return
    click(item)
    pump(0.8)


def click_button(app, name):
    node = find(app, Atspi.Role.PUSH_BUTTON, name)
    if node is None:
        log("not found: %s" % name)
        return
    click(node)
    pump(0.8)


def click_choice(app, text):
    """Clicks the conversation choice whose text is text, with the mouse."""
    node = find(app, Atspi.Role.LIST, "Choices")
    item = next((c for c in children(node) if safe(c.get_name) == text), None) if node else None
    if item is None:
        log("not found: the choice %s" % text)
        return False
    click(item)
    pump(0.8)
    return True


def talk_to_ossian(app, out):
    """From the station yard to the kitchen, then the conversation window before and after a choice."""
    for direction in ("North", "West"):
        click_button(app, direction)
        answer_dialogs(app, out)
    talk = find(app, Atspi.Role.CHECK_BOX, "Talk") or find(app, Atspi.Role.TOGGLE_BUTTON, "Talk")
    if talk is None:
        log("not found: the Talk button")
        return
    click(talk)  # a person's click: the mode follows the button
    pump(0.5)
    click_entry(app, "Environment", "Ossian")
    window = None
    for _ in range(40):
        window = next((w for w in dialogs_of(app) if find(w, Atspi.Role.LIST, "Choices")), None)
        if window:
            break
        pump(0.25)
    if window is None:
        log("the conversation window did not open")
        return
    grab(window, "conversation", out)
    if click_choice(app, "What happened to your foot?"):
        grab(window, "conversation-after-a-choice", out)
    if click_choice(app, "Goodbye for now."):
        click_choice(app, "[Exit]")


def position_before_the_end(zolv_play, program):
    """Saves "Saved Games/bell.ZVG": the walkthrough up to ringing the bell, played by zolv-play."""
    walkthrough = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "cli", "play",
                               "tidewatch_walkthrough", "1-full-score.play")
    commands = []
    with open(walkthrough) as source:
        for line in source:
            line = line.strip()
            # The Getting Started prompt is not asked in this program directory.
            if not line or line.startswith(("?", "#", "later")):
                continue
            if line == "use tide bell":
                break
            commands.append(line)
    commands.append("saveas Saved Games/bell")
    script = os.path.join(program, "bell.play")
    with open(script, "w") as out:
        out.write("\n".join(commands) + "\n")
    subprocess.run([zolv_play, "--dir", program, "--quiet", "--script", script], check=True, timeout=120,
                   stdout=subprocess.DEVNULL)
    os.remove(script)
    return os.path.join(program, "Saved Games", "bell.ZVG")


def the_ending(args):
    """The saved position, the bell rung: the cut scene "High Water", then Game Over, answered with Exit."""
    program = prepare_program_dir(args.zolv_play, args.game)
    try:
        position = position_before_the_end(args.zolv_play, program)
        app = start_app(args.zolv, program, os.path.join(args.out, "zolv-ending.log"), limit=120, files=(position,))
        wait_for("the main window", lambda: main_window(app))
        click(find(app, Atspi.Role.CHECK_BOX, "Use") or find(app, Atspi.Role.TOGGLE_BUTTON, "Use"))
        pump(0.5)
        click_entry(app, "Environment", "tide bell")
        answer_dialogs(app, args.out, wanted=("Continue", "Exit"))
        for _ in range(50):
            if zolv_driver.app_process.poll() is not None:
                break
            pump(0.1)
        log("after Exit zolv %s" % ("ended" if zolv_driver.app_process.poll() is not None else "is still running"))
    finally:
        stop_app()
        shutil.rmtree(program, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--zolv", required=True)
    parser.add_argument("--zolv-play", required=True)
    parser.add_argument("--game", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--zolv-pack", help="packs the game with its testing switch on, for the testing tools")
    parser.add_argument("--source", help="the bundled game's source, for the testing tools")
    args = parser.parse_args()
    program = prepare_program_dir(args.zolv_play, args.game, getting_started=True)
    try:
        app = start_app(args.zolv, program, os.path.join(args.out, "zolv.log"), limit=200)
        new = wait_for("the New button", lambda: find(app, Atspi.Role.PUSH_BUTTON, "New"))
        grab(next(w for w in top_windows(app) if find(w, Atspi.Role.PUSH_BUTTON, "New")), "welcome", args.out)
        press(new)
        pump(1.0)
        answer_dialogs(app, args.out)
        window = wait_for("the main window", lambda: main_window(app))
        grab(window, "main-window", args.out)

        click_entry(app, "Environment", "sea")
        grab(window, "examined-the-sea", args.out)
        click_button(app, "North")
        answer_dialogs(app, args.out)
        choose_mode(app, "Take/Drop")
        grab(window, "shingle-path-take-drop-mode", args.out)
        click_button(app, "North")
        answer_dialogs(app, args.out)
        grab(window, "station-yard", args.out)
        map_page(app, window, args.out)
        tab = find(app, Atspi.Role.PAGE_TAB, "Main Game")
        if tab is not None:
            click(tab)
            answer_dialogs(app, args.out, wanted=("No",))
            pump(0.5)
        talk_to_ossian(app, args.out)

        if menu(app, "File", "Transcript..."):
            transcript = wait_for("the Transcript window", lambda: next(
                (w for w in top_windows(app) if (safe(w.get_name, "") or "").startswith("Transcript")), None))
            grab(transcript, "transcript", args.out)
            search = find(transcript, Atspi.Role.TEXT, "Search")
            if search is not None:
                click(search)
                subprocess.run(["xdotool", "type", "--delay", "30", "shingle"], check=True, timeout=10)
                key("Return")
                grab(transcript, "transcript-search", args.out)
            key("Escape")
            pump(0.5)

        if menu(app, "Help", "About ZOLV..."):
            answer_dialogs(app, args.out)
        if menu(app, "Help", "About the Game..."):
            answer_dialogs(app, args.out)
        if menu(app, "Help", "Getting Started"):
            help_window = wait_for("the help window", lambda: next(
                (w for w in top_windows(app) if (safe(w.get_name, "") or "").startswith("ZOLV Player Help")), None))
            grab(help_window, "help-getting-started", args.out)
            key("Escape")
            pump(0.5)
        if menu(app, "File", "Save As..."):
            answer_dialogs(app, args.out, wanted=("Cancel",))
    finally:
        stop_app()
        shutil.rmtree(program, ignore_errors=True)
    the_ending(args)
    if args.zolv_pack and args.source:
        testing_tools(args)
    log("%d pictures" % len(shots))
    return 0


def first_viewer(app):
    return next((w for w in top_windows(app) if (safe(w.get_name, "") or "").startswith("Procedure ")), None)


def testing_tools(args):
    """The Item List and the procedure viewer, on the game packed again with its testing switch on."""
    work = tempfile.mkdtemp(prefix="zolv-shots-")
    program = prepare_program_dir(args.zolv_play, testing_master(args.zolv_pack, args.source, work))
    try:
        app = start_app(args.zolv, program, os.path.join(args.out, "zolv-testing.log"), limit=200)
        press(wait_for("the New button", lambda: find(app, Atspi.Role.PUSH_BUTTON, "New")))
        pump(1.0)
        answer_dialogs(app, args.out, wanted=("Continue", "Maybe Later...", "OK"))
        window = wait_for("the main window", lambda: main_window(app))
        for _ in range(3):
            click_button(app, "North")
        if menu(app, "Tools", "Item List..."):
            item_list = wait_for("the Item List", lambda: next(
                (w for w in top_windows(app) if safe(w.get_name) == "Item List"), None))
            tree = find(item_list, Atspi.Role.TREE) or find(item_list, Atspi.Role.TREE_TABLE)
            rooms = next((n for n in walk(tree) if safe(n.get_name) == "Rooms"), None) if tree else None
            if rooms is not None:
                click(rooms)
                key("Right", "Down", "Down", "Right")
                pump(0.5)
            grab(item_list, "item-list", args.out)
            # The reports open in the report window: the selected room's details, then the global variables.
            for button in ("View Details", "Report on Global Variables"):
                click_button(item_list, button)
                answer_dialogs(app, args.out)
            # A closed report leaves the keyboard with the main window; Escape is the Item List's own key.
            if tree is not None:
                click(rooms if rooms is not None else tree)
                pump(0.3)
            key("Escape")
            pump(0.5)
        # View Procedures is a check entry of the Tools menu.
        bar = find(window, Atspi.Role.MENU_BAR)
        tools = next((m for m in children(bar) if safe(m.get_name) == "Tools"), None) if bar else None
        if tools is not None:
            click(tools)
            entry = wait_for("View Procedures", lambda: find(tools, Atspi.Role.CHECK_MENU_ITEM, "View Procedures")
                             or find(tools, Atspi.Role.MENU_ITEM, "View Procedures"))
            click(entry)
            pump(0.8)
        click_entry(app, "Environment", "tall clock")
        viewer = wait_for("the procedure viewer", lambda: first_viewer(app))
        rows = find(viewer, Atspi.Role.TREE) or find(viewer, Atspi.Role.TREE_TABLE)
        row = next((n for n in walk(rows) if (safe(n.get_name, "") or "").startswith("Overwrite Message")),
                   None) if rows else None
        if row is not None:
            click(row)
            key("ctrl+b")
        spin = find(viewer, Atspi.Role.SPIN_BUTTON, "Global variable number")
        if spin is not None:
            click(spin)
            key("ctrl+a")
            subprocess.run(["xdotool", "type", "13"], check=True, timeout=10)
            key("Return")
            pump(0.4)
        for _ in range(3):
            step = find(viewer, Atspi.Role.PUSH_BUTTON, "Step Through")
            if step is not None:
                press(step)
                pump(0.4)
        grab(viewer, "procedure-viewer", args.out)
        for _ in range(8):
            viewer = first_viewer(app)
            if viewer is None:
                break
            abort = find(viewer, Atspi.Role.PUSH_BUTTON, "Abort Procedure")
            if abort is None:
                break
            press(abort)
            pump(0.6)
        grab(window, "after-the-viewer", args.out)
    finally:
        stop_app()
        shutil.rmtree(program, ignore_errors=True)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
