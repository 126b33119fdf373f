#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind user hears: cd-vantor driven from the keyboard under Debian's Orca.

Starts, all of its own and ended with it, an Xvfb, a session bus (and with it an AT-SPI bus),
speech-dispatcher with its dummy output and Orca with a preferences folder of its own (orca -u),
whose orca-customizations.py makes its debug output line-buffered in a file that is read for
"SPEECH OUTPUT" lines. Then types as a user would, each step asserting parts of what was spoken
within its own time-out: the focus on Play, adding a track with Enter, F10 and Play, flat review of
the display while it plays, the colour bar's keys (the MPRIS position agreeing), Pause, Resume and
Stop, Spanfill's entry and its totals, and the 3-seconds option checked and not checked. No spoken
line may hold a control's object name, or one name twice in a row.

Skips (exit 77) when an Orca of this user is running already: it is never replaced.

Usage: orca_speech_test.py CD_VANTOR DEMO_CUE
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from private_desktop import start_session_bus, start_xvfb

SKIP = 77
OBJECT_NAME = re.compile(r"\b(Label\d+|Command\d+(_\d+)?|Picture\d|Text1|List1|Line1(_\d)?|"
                         r"Timer1|Form1|cdpause|cdstop|cdply|resjust_\d|spanfill)\b")
# One name said twice in a row: "Total time so far: Total time so far".
TWICE = re.compile(r"\b([A-Za-z][\w ]{3,}?):? \1\b")
CUSTOMIZATIONS = """\
import os
import orca.debug
orca.debug.debugLevel = orca.debug.LEVEL_INFO
orca.debug.debugFile = open(os.environ["VANTOR_ORCA_LOG"], "a", buffering=1)
"""
SPEECHD_CONF = """\
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
LanguageDefaultModule "en" "dummy"
AudioOutputMethod "pulse"
"""


class Speech:
    """The lines Orca has spoken, read from its debug file as they come."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.heard = []  # every line spoken so far
        self.partial = ""

    def read(self):
        try:
            with open(self.path, errors="replace") as log:
                log.seek(self.offset)
                text = log.read()
                self.offset = log.tell()
        except FileNotFoundError:
            return
        text = self.partial + text
        lines = text.split("\n")
        self.partial = lines.pop()
        for line in lines:
            found = re.search(r"SPEECH OUTPUT: '(.*)'", line)
            if found:
                self.heard.append(found.group(1))

    def mark(self):
        self.read()
        return len(self.heard)

    def since(self, mark):
        self.read()
        return self.heard[mark:]

    def wait(self, mark, wanted, limit):
        """Waits until every text of `wanted` has been spoken since `mark`; the lines spoken."""
        deadline = time.monotonic() + limit
        while True:
            said = " | ".join(self.since(mark))
            if all(w in said for w in wanted):
                return said
            if time.monotonic() > deadline:
                return None
            time.sleep(0.1)


class Session:
    def __init__(self, program, cue):
        self.program, self.cue = program, cue
        self.home = tempfile.mkdtemp(prefix="orca-")
        os.chmod(self.home, 0o700)
        self.processes = []
        self.speechd_pid = None
        self.failures = []
        self.bus = None

    def env(self, **extra):
        return dict(os.environ, **extra)

    def start(self):
        xvfb, display = start_xvfb()
        self.processes.append(xvfb)
        self.bus, address = start_session_bus()
        os.environ.update({"DISPLAY": display, "DBUS_SESSION_BUS_ADDRESS": address,
                           "XDG_RUNTIME_DIR": self.home, "HOME": self.home,
                           "XDG_DATA_HOME": self.home, "XDG_CONFIG_HOME": self.home,
                           "XDG_CACHE_HOME": self.home, "GSETTINGS_BACKEND": "memory",
                           "NO_AT_BRIDGE": "0", "GTK_A11Y": "atspi"})
        self.start_speechd()
        self.start_orca()
        self.speech = Speech(self.log)
        if self.speech.wait(0, [""], 1) is None:
            pass
        # Orca is ready once it has said its welcome.
        if self.speech.wait(0, ["Screen reader on"], 30) is None:
            raise SystemExit("Orca never spoke; its log: " + open(self.log).read()[-3000:])

    def start_speechd(self):
        config = os.path.join(self.home, "speechd")
        os.makedirs(config)
        with open(os.path.join(config, "speechd.conf"), "w") as conf:
            conf.write(SPEECHD_CONF)
        socket = os.path.join(self.home, "speechd.sock")
        pid_file = os.path.join(self.home, "speechd.pid")
        os.environ["SPEECHD_ADDRESS"] = "unix_socket:" + socket
        speechd = subprocess.Popen(
            ["speech-dispatcher", "-s", "-t", "0", "-C", config, "-S", socket, "-P", pid_file,
             "-L", self.home], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(speechd)
        self.speechd_pid = speechd.pid

    def start_orca(self):
        prefs = os.path.join(self.home, "orca")
        os.makedirs(prefs)
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as custom:
            custom.write(CUSTOMIZATIONS)
        self.log = os.path.join(self.home, "orca.log")
        orca = subprocess.Popen(["orca", "-u", prefs], env=self.env(VANTOR_ORCA_LOG=self.log),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(orca)

    def start_player(self):
        environment = self.env(QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                               SDL_AUDIODRIVER="dummy", CDAUDIO_DRIVE=self.cue)
        player = subprocess.Popen([self.program], cwd=self.home, env=environment)
        self.processes.append(player)
        self.player = player
        if not self.focus_window(" CD - Vantor "):
            raise SystemExit("the player's window never showed")

    def focus_window(self, title, limit=30):
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline:
            found = subprocess.run(["xdotool", "search", "--name", "^" + re.escape(title) + "$"],
                                   capture_output=True, text=True).stdout.split()
            if found:
                subprocess.run(["xdotool", "windowfocus", "--sync", found[-1]], check=False)
                return True
            time.sleep(0.2)
        return False

    def keys(self, *keys, type_text=None):
        if type_text is not None:
            subprocess.run(["xdotool", "type", "--delay", "30", type_text], check=True)
        for key in keys:
            subprocess.run(["xdotool", "key", "--delay", "60", key], check=True)

    def step(self, what, keys, wanted, limit=10, type_text=None):
        mark = self.speech.mark()
        self.keys(*keys, type_text=type_text)
        said = self.speech.wait(mark, wanted, limit)
        print(f"{what}: {' | '.join(self.speech.since(mark))!r}")
        if said is None:
            self.failures.append(f"{what}: never heard {wanted}")
        return said or ""

    def listen(self, what, keys, wanted, limit=3):
        """Presses `keys`; what was spoken once `wanted` is, or after `limit` seconds."""
        mark = self.speech.mark()
        self.keys(*keys)
        said = self.speech.wait(mark, [wanted], limit) or " | ".join(self.speech.since(mark))
        print(f"{what}: {said!r}")
        return said

    def position(self):
        """MPRIS's Position of the player, in seconds."""
        from gi.repository import Gio, GLib
        bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        names = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                              "org.freedesktop.DBus", "ListNames", None, None,
                              Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
        name = next(n for n in names if n.startswith("org.mpris.MediaPlayer2."))
        reply = bus.call_sync(name, "/org/mpris/MediaPlayer2", "org.freedesktop.DBus.Properties",
                              "Get", GLib.Variant("(ss)", ("org.mpris.MediaPlayer2.Player",
                                                           "Position")),
                              None, Gio.DBusCallFlags.NONE, 5000, None)
        return reply.unpack()[0] / 1e6

    def seek_step(self, what, key, target):
        """Presses `key` on the colour bar; `target` maps the position before to the one after."""
        before = self.position()
        pressed = time.monotonic()
        self.keys(key)
        time.sleep(0.8)
        at = self.position()
        # The track plays on between the key and the look.
        expected = target(before) + (time.monotonic() - pressed)
        print(f"{what}: MPRIS position {before:.2f} s, then {at:.2f} s, expected {expected:.2f} s")
        if abs(at - expected) > 0.5:
            self.failures.append(f"{what}: the position is {at:.2f} s, not {expected:.2f} s")
        return at

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if self.speechd_pid:
            try:
                os.kill(self.speechd_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        if self.bus:
            os.killpg(self.bus.pid, signal.SIGTERM)
            self.bus.wait()
        if os.environ.get("VANTOR_ORCA_LOG_COPY"):
            shutil.copy(self.log, os.environ["VANTOR_ORCA_LOG_COPY"])
        shutil.rmtree(self.home, ignore_errors=True)


def player_steps(s):
    s.start_player()
    s.speech.wait(0, ["Play"], 20)
    print(f"start: {' | '.join(s.speech.heard[-3:])!r}")
    # Tab to track 9 (2:05, long enough for the rest), Enter adds it: the button tells the list.
    s.step("tab to track 9", ["Tab"] * 9, ["Track 9"])
    s.step("Enter adds track 9", ["Return"], ["Play list 9"])
    s.step("F10", ["F10"], ["Play"])
    s.step("Play", ["Return"], ["Playing track 9"])
    time.sleep(2)
    # Flat review: the line of the focus, then the lines below it, until the display's.
    said = ""
    for key in ["KP_Up"] + ["KP_Page_Up"] * 6:
        said += s.listen("flat review", [key], "Elapsed time", limit=2)
        if "Elapsed time" in said:
            break
    for wanted in (r"Elapsed time \d?:\d\d", r"Track length \d?:\d\d"):
        if not re.search(wanted, said):
            s.failures.append(f"flat review of the display: no {wanted!r} in {said!r}")
    # Play hid the track button that had the focus: the focus is on the next in the tab order,
    # the colour bar, or is taken there.
    for _ in range(4):
        if "Position in track" in s.listen("tab to the colour bar", ["Tab"], "Position in track"):
            break
    else:
        s.failures.append("Tab never reached the colour bar")
    s.seek_step("Home", "Home", lambda before: 0.0)
    s.seek_step("Right", "Right", lambda before: before + 5.0)
    s.seek_step("Home again", "Home", lambda before: 0.0)
    time.sleep(2.2)
    s.seek_step("Left from 3 s", "Left", lambda before: max(before - 5.0, 0.0))
    s.step("Pause", ["alt+p"], ["Paused"])
    # Alt+R is Reset's: Resume is reached through the bar.
    s.step("Resume", ["F10", "Right", "Right", "Return"], ["Resumed"])
    s.step("Stop", ["alt+s"], ["Stopped"])


def planner_steps(s):
    s.step("Trax menu", ["alt+t"], ["Spanfill"])
    s.step("Spanfill's opening box", ["Return"], ["Spanfill is a utility"])
    s.keys("Return")
    if not s.focus_window("Spanfill"):
        s.failures.append("Spanfill never showed")
        return
    s.step("Spanfill's entry", ["Return"], ["3:25 Test Song", "total 3:25", "41:35 left"],
           type_text="3:25 Test Song")
    s.step("Options menu", ["alt+o"], ["Figure 3 seconds between songs", "not checked"])
    s.keys("Return")
    time.sleep(0.5)
    mark = s.speech.mark()
    s.keys("alt+o")
    said = s.speech.wait(mark, ["Figure 3 seconds between songs"], 10) or ""
    print(f"Options menu again: {said!r}")
    if not re.search(r"Figure 3 seconds between songs[^|]*(?<!not )checked", said):
        s.failures.append(f"the option checked is not said so: {said!r}")
    s.keys("Escape")


def main():
    program, cue = sys.argv[1], sys.argv[2]
    for tool in ("orca", "speech-dispatcher", "xdotool"):
        if not shutil.which(tool):
            print(f"{tool} is not installed (tools/setup installs it)")
            return SKIP
    running = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                             capture_output=True, text=True).stdout.split()
    if running:
        print(f"an Orca of this user is running already (pid {' '.join(running)}): not replaced")
        return SKIP
    s = Session(program, cue)
    try:
        s.start()
        player_steps(s)
        planner_steps(s)
        for line in s.speech.since(0):
            if OBJECT_NAME.search(line):
                s.failures.append(f"an object name was spoken: {line!r}")
            if TWICE.search(line):
                s.failures.append(f"a name was spoken twice in a row: {line!r}")
    finally:
        s.stop()
    if s.failures:
        print("\n".join(["", "Failures:"] + s.failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
