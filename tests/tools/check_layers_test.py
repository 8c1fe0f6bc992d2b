#!/usr/bin/env python3
"""The layer check on small trees: what it lets through and what it refuses."""

import contextlib
import io
import sys
import tempfile
import unittest
from pathlib import Path

CHECK = Path(__file__).resolve().parents[2] / "tools" / "check_layers.py"
sys.path.insert(0, str(CHECK.parent))
import check_layers  # noqa: E402  (the tool lives outside the package path)

ARCHITECTURE = """# Layers
```layers
pc:     -
shared: pc
screen: shared pc   # a comment
editor: screen shared pc
```
"""


class LayerCheck(unittest.TestCase):
    def tree(self, files, architecture=ARCHITECTURE):
        root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        (root / "ARCHITECTURE.md").write_text(architecture)
        for name, text in files.items():
            path = root / "src" / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        return root

    def run_check(self, root):
        err = io.StringIO()
        saved = sys.argv
        sys.argv = ["check_layers.py", str(root)]
        try:
            with contextlib.redirect_stderr(err):
                rc = check_layers.main()
        finally:
            sys.argv = saved
        return rc, err.getvalue()

    def test_includes_down_the_layers_and_system_headers_pass(self):
        root = self.tree({
            "editor/a.cpp": '#include "editor/a.h"\n#include <vector>\n#include "screen/b.h"\n#include "pc/c.h"\n',
            "screen/b.h": '#include "shared/d.h"\n',
        })
        self.assertEqual(self.run_check(root), (0, ""))

    def test_upward_and_sideways_includes_fail_with_file_and_line(self):
        cases = [
            ("screen/b.cpp", '#include "shared/d.h"\n  #  include "editor/a.h"\n', "src/screen/b.cpp:2: screen may not include editor"),
            ("pc/m.h", '#include "shared/d.h"\n', "src/pc/m.h:1: pc may not include shared"),
        ]
        for name, text, message in cases:
            with self.subTest(name):
                rc, err = self.run_check(self.tree({name: text}))
                self.assertEqual(rc, 1)
                self.assertIn(message, err)

    def test_includes_fail_wherever_the_compiler_finds_them(self):
        headers = {"editor/a.h": "\n", "screen/b.h": "\n"}
        cases = [
            ("screen/c.h", '#include "../editor/a.h"\n', "src/screen/c.h:1: screen may not include editor"),
            ("shared/d.cpp", "#include <editor/a.h>\n", "src/shared/d.cpp:1: shared may not include editor"),
            ("pc/m.cpp", '#include "./screen/b.h"\n', "src/pc/m.cpp:1: pc may not include screen"),
            ("shared/x.inc", '#include "editor/a.h"\n', "src/shared/x.inc:1: shared may not include editor"),
            ("pc/n.cpp", '#define HEADER "screen/b.h"\n#include HEADER\n', "src/pc/n.cpp:2: an include written as a macro"),
            ("pc/o.cpp", '#/* a */include "screen/b.h"\n', "src/pc/o.cpp:1: pc may not include screen"),
            ("pc/p.cpp", '// \\\n\n# \\\ninclude "screen/b.h"\n', "src/pc/p.cpp:3: pc may not include screen"),
            ("pc/q.cpp", '#include "../../tests/t.h"\n', "src/pc/q.cpp:1: pc may not include a file outside src/"),
        ]
        for name, text, message in cases:
            with self.subTest(name):
                root = self.tree(headers | {name: text})
                (root / "tests").mkdir()
                (root / "tests" / "t.h").write_text("\n")
                rc, err = self.run_check(root)
                self.assertEqual(rc, 1)
                self.assertIn(message, err)

    def test_a_quoted_include_is_first_looked_for_beside_the_including_file(self):
        root = self.tree({
            "screen/b.cpp": '#include "editor/a.h"\n#include "./b.h"\n#include "../screen/b.h"\n',
            "screen/b.h": "\n",
            "screen/editor/a.h": "\n",
            "editor/a.h": "\n",
            "shared/d.cpp": 'const char* s = R"(\n#include "editor/a.h"\n)";\n/* #include "editor/a.h" */\n',
        })
        self.assertEqual(self.run_check(root), (0, ""))

    def test_a_folder_missing_from_the_layers_fails(self):
        rc, err = self.run_check(self.tree({"install/x.cpp": '#include "pc/c.h"\n'}))
        self.assertEqual(rc, 1)
        self.assertIn("folder 'install' is missing from the layers", err)

    def test_a_known_exception_passes_until_it_is_no_longer_needed(self):
        files = {"screen/b.cpp": '#include "editor/a.h"\n'}
        saved = check_layers.KNOWN_EXCEPTIONS
        check_layers.KNOWN_EXCEPTIONS = {"screen/b.cpp -> editor/a.h": "moves later"}
        try:
            self.assertEqual(self.run_check(self.tree(files))[0], 0)
            rc, err = self.run_check(self.tree({"screen/b.cpp": "\n"}))
            self.assertEqual(rc, 1)
            self.assertIn("no longer needed", err)
        finally:
            check_layers.KNOWN_EXCEPTIONS = saved

    def test_a_layer_naming_an_unknown_folder_is_refused(self):
        root = self.tree({}, "```layers\npc: -\nshared: pc hsot\n```\n")
        with self.assertRaises(SystemExit) as stop:
            self.run_check(root)
        self.assertIn("unknown folders ['hsot']", str(stop.exception.code))


if __name__ == "__main__":
    unittest.main()
