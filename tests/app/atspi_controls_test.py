#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program as a screen reader sees it, end to end through AT-SPI.

Starts cd-vantor on the demo disc under its own Xvfb and private session bus (the xcb platform:
the offscreen one has no AT-SPI bridge), opens Spanfill through its menu item as an assistive tool
would, plans a tape of the disc with its one menu item, adds an entry set through the entry
field's EditableText interface, and lists every control of both windows
with its role, name, description and value. Fails when a control has no meaningful name (none, or
one without a letter: "3", "<"), when the demo disc's track 3 is not named and described by its
title, or when the plan is not the disc's ten tracks with a total that is the sum of their times.

Usage: atspi_controls_test.py CD_VANTOR DEMO_CUE
"""

import os
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time

from gi.repository import GLib

from private_desktop import start_session_bus, start_xvfb

pyatspi = None  # imported once the test's own session bus is set

LIMIT_SECONDS = 30


def until(what, limit=LIMIT_SECONDS):
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        found = what()
        if found:
            return found
        time.sleep(0.1)
    return None


def children(node):
    result = []
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            result.append(child)
    return result


def find(node, role, name):
    try:
        if node.getRoleName() == role and node.name == name:
            return node
        kids = children(node)
    except GLib.GError:
        return None  # gone while we looked (a box that has just closed)
    for child in kids:
        found = find(child, role, name)
        if found:
            return found
    return None


def value_of(node):
    try:
        value = node.queryValue()
    except NotImplementedError:
        return None
    return value.currentValue, value.maximumValue


def listing(node, depth, lines, bad):
    role = node.getRoleName()
    name = node.name or ""
    description = node.description or ""
    value = value_of(node)
    line = "  " * depth + f"[{role}] {name!r}"
    if description:
        line += f" description={description!r}"
    if value is not None:
        line += f" value={value[0]:g}/{value[1]:g}"
    states = node.getState()
    told = [word for state, word in ((pyatspi.STATE_CHECKABLE, "checkable"),
                                     (pyatspi.STATE_CHECKED, "checked"),
                                     (pyatspi.STATE_EXPANDABLE, "expandable"))
            if states.contains(state)]
    if told:
        line += " (" + ", ".join(told) + ")"
    labels = labelled_by(node)
    if labels:
        line += f" labelled by {labels}"
    lines.append(line)
    # A separator is no control; everything else must say what it is, or be labelled by what
    # does (a value beside its caption).
    if role != "separator" and not re.search(r"[A-Za-z]", name + "".join(labels)):
        bad.append(line.strip())
    for child in children(node):
        listing(child, depth + 1, lines, bad)


def labelled_by(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def seconds_of(entry):
    """The time an entry of the list is read with ("0:17 Morning Bells"), in seconds."""
    minutes, seconds = entry.split(" ", 1)[0].split(":")
    return int(minutes) * 60 + int(seconds)


def press(node):
    # The press runs the menu's handler, whose modal box waits for this script to answer it; the
    # call would not come back until then.
    action = node.queryAction()

    def run():
        try:
            action.doAction(0)
        except GLib.GError:
            pass  # no answer in time: the box is still open

    threading.Thread(target=run, daemon=True).start()


def main():
    program, cue = sys.argv[1], sys.argv[2]
    home = tempfile.mkdtemp(prefix="atspi-")
    os.chmod(home, 0o700)
    xvfb, display = start_xvfb()
    bus, address = start_session_bus()
    player = None
    try:
        os.environ.update({
            "DISPLAY": display,
            "DBUS_SESSION_BUS_ADDRESS": address,
            "DBUS_SYSTEM_BUS_ADDRESS": address,
            "XDG_RUNTIME_DIR": home,
        })
        global pyatspi
        import pyatspi  # reads the session bus's address when first used

        environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           SDL_AUDIODRIVER="dummy", CDAUDIO_DRIVE=cue, HOME=home,
                           XDG_DATA_HOME=home, XDG_CONFIG_HOME=home, XDG_CACHE_HOME=home)
        # The program looks nothing up online for the test.
        os.makedirs(os.path.join(home, "cd-vantor"), exist_ok=True)
        with open(os.path.join(home, "cd-vantor", "cd-vantor.conf"), "w", encoding="utf-8") as conf:
            conf.write("[online]\nlookup=false\n")
        player = subprocess.Popen([program], cwd=home, env=environment)

        desktop = pyatspi.Registry.getDesktop(0)
        app = until(lambda: next((a for a in children(desktop) if a.get_process_id() == player.pid),
                                 None))
        if not app:
            raise SystemExit("the program never showed up on the accessibility bus")
        window = until(lambda: find(app, "frame", " CD - Vantor "))
        track3 = until(lambda: find(window, "push button", "Track 3: Tin Whistle")) if window else None
        if not track3:
            raise SystemExit("no player window with a button named 'Track 3: Tin Whistle'")

        press(find(window, "menu item", "Spanfill"))
        box = until(lambda: next((f for f in children(app) if find(f, "push button", "OK")), None))
        if not box:
            raise SystemExit("Spanfill's opening message never showed")
        press(find(box, "push button", "OK"))
        planner = until(lambda: find(app, "frame", "Spanfill"))
        if not planner:
            raise SystemExit("Spanfill never opened")

        failures = []
        press(find(planner, "menu item", "Add the disc's tracks"))
        tracks = find(planner, "list", "Track list")
        if not until(lambda: tracks.childCount == 10, 10):
            failures.append(f"the disc's tracks made {tracks.childCount} entries, not 10")
        # An entry set as an assistive tool sets it, through the field's EditableText, is what
        # Add reads.
        field = find(planner, "text", "Time and track name")
        if field is None:
            failures.append("no entry field named 'Time and track name'")
        else:
            field.queryEditableText().setTextContents("2:04 Yesterday")
            press(find(planner, "push button", "Add"))
            if not until(lambda: tracks.childCount == 11, 10):
                failures.append(f"Add of a text set through AT-SPI left {tracks.childCount} "
                                "entries, not 11")
            elif "Yesterday" not in tracks.getChildAtIndex(10).name:
                failures.append(f"the added entry reads {tracks.getChildAtIndex(10).name!r}")
            elif not until(lambda: field.queryText().characterCount == 0, 10):
                failures.append("the field was not emptied by Add")
        total = sum(seconds_of(entry.name) for entry in children(tracks))
        # The total is named by its value and labelled by its caption's label.
        used = find(planner, "label", f"{total // 60}:{total % 60:02d}")
        if used is None or labelled_by(used) != ["Total time so far:"]:
            failures.append(f"the total time is not the sum of the entries ({total} s)")
        for frame in (window, planner):
            lines, bad = [], []
            listing(frame, 0, lines, bad)
            print("\n".join(lines))
            failures += bad
        if track3.description != "3. Tin Whistle - CD-Vantor":
            failures.append(f"track 3 is described as {track3.description!r}")
        # What the menus say of their items beyond the names: a check item and its state, an item
        # that opens a menu.
        delay = find(planner, "check box", "Figure 3 seconds between songs")
        if delay is None or delay.getState().contains(pyatspi.STATE_CHECKED):
            failures.append("the 3-seconds option is not an unchecked check item")
        trax = find(window, "menu item", "Trax")
        if trax is None or not trax.getState().contains(pyatspi.STATE_EXPANDABLE):
            failures.append("the Trax menu does not say that it opens a menu")
        bar = find(window, "slider", "Position in track")
        if bar is None or not bar.getState().contains(pyatspi.STATE_FOCUSABLE):
            failures.append("the colour bar is no focusable slider")
        if failures:
            print("\nControls without a meaningful name:\n  " + "\n  ".join(failures))
            return 1
        return 0
    finally:
        if player:
            player.terminate()
            try:
                player.wait(10)
            except subprocess.TimeoutExpired:
                player.kill()
        os.killpg(bus.pid, signal.SIGTERM)
        bus.wait()
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    sys.exit(main())
