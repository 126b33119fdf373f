#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""tools/check-layers on small trees of its own: what it lets the planner include and what not.

Each case builds a git tree in a temporary folder with a copy of tools/check-layers (which reads
the tree it stands in), the headers the planner file names, and one planner file; then runs the
copy and checks its exit status and the problem it names.

Usage: check_layers_test.py CHECK_LAYERS
"""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK_LAYERS = None

# (what the planner file includes, the exit status expected, the problem line expected or None)
CASES = [
    (["ui/MessageBoxes.h", "files/RegularFile.h", "common/DiscTracks.h"], 0, None),
    (["device/DeviceTime.h"], 1,
     "planner/Plan.cpp:2: includes device/DeviceTime.h (device), but planner may include only "
     "common, files, planner, ui"),
    # Reached through nothing the planner stands on, though the player does stand on the device.
    (["ui/MessageBoxes.h", "player/Vantor.h"], 1,
     "planner/Plan.cpp:3: includes player/Vantor.h (player), but planner may include only "
     "common, files, planner, ui"),
    (["audio/AudioOutput.h"], 1,
     "planner/Plan.cpp:2: includes audio/AudioOutput.h (audio), but planner may include only "
     "common, files, planner, ui"),
]


def run_on_tree(includes):
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        (root / "tools").mkdir()
        copy = root / "tools" / "check-layers"
        copy.write_bytes(pathlib.Path(CHECK_LAYERS).read_bytes())
        copy.chmod(0o755)
        for header in includes:
            (root / header).parent.mkdir(parents=True, exist_ok=True)
            (root / header).write_text("#pragma once\n")
        (root / "planner").mkdir(exist_ok=True)
        (root / "planner" / "Plan.cpp").write_text(
            "// A planner source.\n" + "".join(f'#include "{h}"\n' for h in includes))
        subprocess.run(["git", "init", "-q", str(root)], check=True)
        subprocess.run(["git", "-C", str(root), "add", "."], check=True)
        return subprocess.run([str(copy)], capture_output=True, text=True)


class CheckLayersTest(unittest.TestCase):
    def test_planner_includes(self):
        for includes, status, problem in CASES:
            with self.subTest(includes=includes):
                result = run_on_tree(includes)
                self.assertEqual(result.returncode, status, result.stdout + result.stderr)
                lines = result.stdout.splitlines()
                self.assertEqual(lines, [problem] if problem else [])


if __name__ == "__main__":
    CHECK_LAYERS = sys.argv.pop(1)
    unittest.main()
