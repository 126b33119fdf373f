#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""tools/check-spdx on a small tree of its own: passes when every source says its licence, fails
naming each one that does not, and leaves the data files alone."""

import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else "tools/check-spdx").resolve()
TAG = "SPDX-License-Identifier: GPL-3.0-or-later"


class CheckSpdxTest(unittest.TestCase):
    def tree(self, files):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        root = pathlib.Path(folder.name)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        subprocess.run(["git", "init", "-q", str(root)], check=True)
        subprocess.run(["git", "-C", str(root), "add", "."], check=True)
        return root

    def check(self, root):
        return subprocess.run([str(CHECK), str(root)], capture_output=True, text=True)

    def test_a_tree_whose_sources_all_say_it_passes(self):
        root = self.tree({
            "player/Vantor.cpp": f"// {TAG}\n#include \"x.h\"\n",
            "player/Vantor.h": f"#pragma once\n// {TAG}\n",
            "CMakeLists.txt": f"# {TAG}\nproject(x)\n",
            "cmake/Modules.cmake": f"# {TAG}\n",
            "tools/run": f"#!/bin/sh\n# {TAG}\necho\n",
            "tests/fixtures/sheet.cue": "FILE \"a.bin\" BINARY\n",
            "resources/page.1.in": ".TH X 1\n",
            "resources/x.desktop": "[Desktop Entry]\n",
            "README.md": "# x\n",
        })
        result = self.check(root)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_each_source_without_its_line_is_named(self):
        cases = {
            "player/Missing.cpp": "#include \"x.h\"\n",
            "player/Late.h": "#pragma once\n\n\n// " + TAG + "\n",
            "tools/script": "#!/bin/sh\necho\necho\n# " + TAG + "\n",
            "bench/run.sh": "echo\n",
            "disc/CMakeLists.txt": "add_library(x)\n",
            "cmake/Other.cmake": "set(x 1)\n",
        }
        root = self.tree({"player/Good.cpp": f"// {TAG}\n", **cases})
        result = self.check(root)
        self.assertEqual(result.returncode, 1)
        named = {line.split(":")[0] for line in result.stdout.splitlines()}
        self.assertEqual(named, set(cases))


if __name__ == "__main__":
    os.environ.setdefault("GIT_CONFIG_NOSYSTEM", "1")
    unittest.main()
