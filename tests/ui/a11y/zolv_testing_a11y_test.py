#!/usr/bin/python3
"""Reads zolv's testing tools as a screen reader does: the Item List's tree and the procedure viewer.

Run inside with-bus.sh (Xvfb, a session bus and the accessibility bus). The bundled game is packed
again with its testing switch on; after New the Tools menu opens the Item List, whose tree must read
its rooms, objects and people. With Tools > View Procedures ticked, examining the tall clock opens
the viewer on its procedure: the window's name, the title bar, the rows of the tree and the reference
bar of the selected row must all be readable, and the tool bar's buttons named by their hints.
"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zolv_driver import (Atspi, arguments, children, click, dismiss_dialogs, end_run, fail, find, key, log,  # noqa: E402
                         plain, prepare_program_dir, press, pump, safe, show_app_output, showing, start_app,
                         text_of, wait_for, walk)
from testing_game import testing_master  # noqa: E402

TREE_ROLES = (Atspi.Role.TREE, Atspi.Role.TREE_TABLE, Atspi.Role.TABLE, Atspi.Role.LIST)


def menu(app, window, title, entry):
    """Chooses a menu entry with the mouse (an entry that opens a modal window would hold up an accessibility
    call until that window closed)."""
    bar = find(window, Atspi.Role.MENU_BAR)
    top = next((m for m in children(bar) if safe(m.get_name) == title), None) if bar else None
    if top is None:
        fail("no %s menu a screen reader can reach" % title)
    click(top)
    item = wait_for("%s in the %s menu" % (entry, title),
                    lambda: find(top, Atspi.Role.MENU_ITEM, entry) or find(top, Atspi.Role.CHECK_MENU_ITEM, entry))
    click(item)
    pump(0.8)


def window_named(app, name):
    return next((w for w in children(app) if showing(w) and safe(w.get_name) == name), None)


def tree_names(tree):
    """The names of the tree's rows as a screen reader walks them (cells of the first column)."""
    names = []
    for node in walk(tree):
        if node is tree:
            continue
        name = safe(node.get_name, "")
        if name and safe(node.get_role) not in (Atspi.Role.SCROLL_BAR, Atspi.Role.COLUMN_HEADER):
            names.append(name)
    return names


def find_tree(window, name):
    for role in TREE_ROLES:
        node = find(window, role, name)
        if node is not None:
            return node
    return None


def label_text(window, name):
    node = find(window, Atspi.Role.TEXT, name) or find(window, Atspi.Role.ENTRY, name)
    if node is None:
        fail("no bar a screen reader names '%s'" % name)
    text = plain(text_of(node)) if safe(lambda: Atspi.Text.get_character_count(node), 0) else ""
    return text


def main():
    args = arguments(__doc__, "--zolv", "--zolv-play", "--zolv-pack", "--source")
    work = tempfile.mkdtemp(prefix="zolv-testing-")
    try:
        master = testing_master(args.zolv_pack, args.source, work)
    except RuntimeError as problem:
        fail(str(problem))
    program = prepare_program_dir(args.zolv_play, master)
    try:
        app = start_app(args.zolv, program, os.path.join(program, "zolv.log"), limit=150)
        press(wait_for("the New button", lambda: find(app, Atspi.Role.PUSH_BUTTON, "New")))

        def game_shown():
            if dismiss_dialogs(app):
                return None
            return find(app, Atspi.Role.LIST, "Environment")

        wait_for("the main window", game_shown)
        main_window = next(w for w in children(app) if showing(w) and find(w, Atspi.Role.LIST, "Environment"))

        menu(app, main_window, "Tools", "Item List...")
        item_list = wait_for("the Item List window", lambda: window_named(app, "Item List"))
        tree = wait_for("the Item List's tree", lambda: find_tree(item_list, "Items"))
        names = tree_names(tree)
        log("Item List reads: %s" % names[:12])
        for wanted in ("Rooms", "Objects", "Scenery", "People"):
            if wanted not in names:
                fail("the Item List's tree does not read '%s': %s" % (wanted, names))
        for hint in ("Report on Global Variables", "View Details", "Move To", "Take/Drop"):
            if find(item_list, Atspi.Role.PUSH_BUTTON, hint) is None:
                fail("the Item List has no button a screen reader names '%s'" % hint)

        # Escape closes the Item List, which stands over the main window's corner.
        key("Escape")
        wait_for("the Item List to close", lambda: window_named(app, "Item List") is None, timeout=10)
        for _ in range(3):
            click(wait_for("the North button", lambda: find(main_window, Atspi.Role.PUSH_BUTTON, "North")))
            pump(1.0)
        menu(app, main_window, "Tools", "View Procedures")
        environment = find(main_window, Atspi.Role.LIST, "Environment")
        clock = next((c for c in children(environment) if safe(c.get_name) == "tall clock"), None)
        if clock is None:
            fail("the tall clock is not in the Station Hall: %s" % [safe(c.get_name) for c in children(environment)])
        click(clock)
        viewer = wait_for("the viewer on procedure 23", lambda: window_named(app, "Procedure 23"))
        title = label_text(viewer, "Procedure title")
        log("viewer title bar: %r" % title)
        if title != "Examine: the tall clock":
            fail("the title bar reads %r" % title)
        rows_tree = wait_for("the viewer's rows", lambda: find_tree(viewer, "Procedure rows"))
        rows = tree_names(rows_tree)
        log("viewer rows read: %s" % rows[:8])
        for wanted in ("Store Game Time Hours in GV12", "[Condition]", "IF", "Show Msg 316, Link"):
            if not any(row.strip() == wanted.strip() for row in rows):
                fail("the viewer's tree does not read %r: %s" % (wanted, rows))
        for hint in ("Skip Step", "Evaluate Check", "Set Decision", "Step Through", "Continuous Play",
                     "Fast Forward", "Abort Procedure"):
            if find(viewer, Atspi.Role.PUSH_BUTTON, hint) is None:
                fail("the viewer has no button a screen reader names '%s'" % hint)
        # The row that overwrites message 310 with 311 refers to 311: the reference bar reads that message.
        row = next((n for n in walk(rows_tree)
                    if (safe(n.get_name, "") or "").strip() == "Overwrite Message 310 with Message 311"), None)
        click(row)
        pump(0.8)
        reference = wait_for("the reference bar's text",
                             lambda: (lambda t: t if t.startswith("The tall clock ticks heavily") else None)(
                                 label_text(viewer, "Reference")), timeout=10)
        log("reference bar: %r" % reference)
        press(find(viewer, Atspi.Role.PUSH_BUTTON, "Abort Procedure"))
        pump(0.8)
        for _ in range(6):
            rest = next((w for w in children(app) if showing(w) and
                         (safe(w.get_name, "") or "").startswith("Procedure ")), None)
            if rest is None:
                break
            press(find(rest, Atspi.Role.PUSH_BUTTON, "Abort Procedure"))
            pump(0.8)
        log("1 passed, 0 failed")
        return 0
    except SystemExit:
        show_app_output(program)
        raise
    finally:
        end_run(program)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
