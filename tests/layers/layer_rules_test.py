"""The layer check against small trees made for each rule of its table: every folder's includes
of a folder it may include pass, and of every other folder fail; so does any include that runs
up the tree."""

import os
import tempfile
import unittest

import layer_rules
from layer_rules import RULES, check


def write(root, path, text=""):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as out:
        out.write(text)


def header_in(folder):
    """A header that lies in the folder and in no deeper folder of the table."""
    return f"{folder}/probe_header.h"


def spelling(header):
    """How another folder names the header: by its path in an include folder, or in the tree."""
    head, sep, tail = header.partition("/include/")
    return tail if sep else header


class LayerRulesTest(unittest.TestCase):
    def faults(self, files):
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                write(root, path, text)
            return check(root)

    def including(self, folder, header, how='"'):
        close = '"' if how == '"' else ">"
        return {header: "", f"{folder}/probe.cpp": f"#include {how}{spelling(header)}{close}\n"}

    def test_every_folder_may_include_what_its_rule_names_and_its_own(self):
        for folder, allowed in RULES.items():
            targets = [header_in(folder)] + [header_in(a) for a in allowed if a != "*"]
            for header in targets:
                with self.subTest(folder=folder, header=header):
                    self.assertEqual(self.faults(self.including(folder, header)), [])

    def test_every_folder_refuses_every_folder_its_rule_does_not_name(self):
        exported = {f + "/include" for f in RULES} | set(RULES)
        for folder, allowed in RULES.items():
            if "*" in allowed:
                continue
            refused = [other for other in sorted(exported)
                       if layer_rules.folder_of(other, RULES) != folder and
                       not any(layer_rules.lies_in(other, a) for a in allowed)]
            self.assertTrue(refused, folder)
            for other in refused:
                header = header_in(other)
                for how in '"<':
                    with self.subTest(folder=folder, header=header, how=how):
                        faults = self.faults(self.including(folder, header, how))
                        self.assertEqual(len(faults), 1, faults)
                        self.assertIn(f"{folder} may not include {header}", faults[0])

    def test_a_folder_sees_the_private_part_of_another_only_where_its_rule_names_it(self):
        # The api's own headers, as against its include/: the class library sees only the latter.
        faults = self.faults({
            "platform/api/internal.h": "",
            "platform/api/include/platform/api/windows.h": "",
            "platform/classlib/cwnd.cpp": '#include "platform/api/windows.h"\n'
                                          '#include "platform/api/internal.h"\n',
        })
        self.assertEqual(faults, ["platform/classlib/cwnd.cpp:2: platform/api/internal.h: "
                                  "platform/classlib may not include platform/api/internal.h"])

    def test_an_include_that_runs_up_the_tree_is_refused_everywhere(self):
        cases = [
            ("app/mainwindow.cpp", "../platform/classlib/include/platform/classlib/cwnd.h"),
            ("app/mainwindow.cpp", "../app/cmainwindow.h"),  # its own folder
            ("platform/api/include/platform/api/windows.h", "../../../../profile/profile.h"),
            ("platform/api/gdi.cpp", "./../api/internal.h"),
            ("tests/app/a_test.cpp", "../../app/theapp.h"),  # even where all is allowed
            ("platform/api/gdi.cpp", "/usr/include/stdio.h"),
        ]
        for path, name in cases:
            with self.subTest(path=path, name=name):
                faults = self.faults({
                    "platform/classlib/include/platform/classlib/cwnd.h": "",
                    "app/cmainwindow.h": "", "app/theapp.h": "", "platform/api/internal.h": "",
                    "platform/profile/include/platform/profile/profile.h": "",
                    path: f'#include "{name}"\n',
                })
                self.assertEqual(len(faults), 1, faults)
                self.assertIn("runs up or from the root", faults[0])

    def test_a_header_from_outside_the_tree_is_left_to_the_compiler(self):
        self.assertEqual(self.faults({"app/a.cpp": "#include <vector>\n#include \"gen.h\"\n"}), [])

    def test_each_outside_header_rule_refuses_every_other_folder(self):
        for prefix, allowed in layer_rules.EXTERNAL.items():
            for folder in RULES:
                expected = 0 if any(layer_rules.lies_in(folder, a) for a in allowed) else 1
                with self.subTest(prefix=prefix, folder=folder):
                    faults = self.faults({f"{folder}/a.cpp": f"#include <{prefix}probe.h>\n"})
                    self.assertEqual(len(faults), expected, faults)

    def test_the_windows_stand_ins_answer_only_where_nothing_else_does(self):
        files = {
            "platform/api/include/platform/api/windows.h": "",
            "platform/win32/include/platform/api/windows.h": "",
            "sim/a.cpp": '#include "platform/api/windows.h"\n',
        }
        self.assertEqual(self.faults(files), [])
        del files["platform/api/include/platform/api/windows.h"]
        self.assertEqual(len(self.faults(files)), 1)

    def test_the_source_tree_keeps_the_rules(self):
        root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
        self.assertEqual(check(os.path.normpath(root)), [])


if __name__ == "__main__":
    unittest.main()
