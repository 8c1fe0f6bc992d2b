#!/usr/bin/env python3
"""The format check on small checkouts: it fails when it cannot list the files, and it checks
files not yet added to git."""

import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
FORMATTED = "int f() { return 1; }\n"
UNFORMATTED = "int  f( ) {return 1;}\n"


class FormatCheck(unittest.TestCase):
    def checkout(self, files, git=True):
        root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        (root / "tools").mkdir()
        shutil.copy(REPO / "tools" / "check_format.sh", root / "tools")
        shutil.copy(REPO / ".clang-format", root)
        (root / ".gitignore").write_text("/build*/\n")
        for name, text in files.items():
            path = root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        if git:
            self.git(root, "init", "-q")
            self.git(root, "add", "tools", ".gitignore", *[n for n in files if n.startswith("src/")])
        return root

    def git(self, root, *args):
        subprocess.run(["git", *args], cwd=root, check=True, capture_output=True)

    def run_check(self, root):
        done = subprocess.run([root / "tools" / "check_format.sh"], capture_output=True, text=True)
        return done.returncode, done.stderr

    def test_formatted_tracked_files_pass_and_ignored_ones_are_not_read(self):
        root = self.checkout({"src/a.cpp": FORMATTED, "build/gen/cmake.cpp": UNFORMATTED})
        self.assertEqual(self.run_check(root), (0, ""))

    def test_an_unformatted_file_fails_tracked_or_not_yet_added(self):
        for name in ("src/b.cpp", "new/c.h"):
            with self.subTest(name):
                rc, err = self.run_check(self.checkout({"src/a.cpp": FORMATTED, name: UNFORMATTED}))
                self.assertEqual(rc, 1)
                self.assertIn(f"  {name}\n", err)

    def test_outside_a_git_checkout_the_check_fails(self):
        rc, err = self.run_check(self.checkout({"src/a.cpp": UNFORMATTED}, git=False))
        self.assertEqual(rc, 1)
        self.assertIn("not the top of a git checkout", err)


if __name__ == "__main__":
    unittest.main()
