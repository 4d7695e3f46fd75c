#!/usr/bin/env python3
"""Which folder of the source tree may include which: the one table of the layers, checked by
reading the includes, without building anything.

    layer_rules.py [SOURCE_ROOT]

prints every include that breaks a rule and exits with 1, or prints nothing and exits with 0.
"""

import os
import re
import sys

# The program's own folders, which include each other freely.
PROGRAM = ["app", "sim", "render", "settings", "ui", "res", "runtime"]
BACKEND = ["platform/backend/include", "platform/wintypes/include"]

# folder -> the folders whose headers it may include, besides its own. A folder's include/ holds
# the headers it exports to the layers above; the rest of it is its own. A file belongs to the
# longest folder of the table its path lies in. "*" is every folder.
RULES = {
    "platform/wintypes": [],
    "platform/profile": ["platform/wintypes/include"],
    "platform/backend": ["platform/wintypes/include"],
    "platform/backend/headless": BACKEND,
    "platform/backend/qt": BACKEND,
    # The Qt backend's X11 parts, behind its one seam (platform/backend/qt/x11_seam.h).
    "platform/backend/qt/x11": BACKEND + ["platform/backend/qt"],
    "platform/backend/wayland": BACKEND,
    "platform/api": ["platform/wintypes/include", "platform/profile/include",
                     "platform/backend/include"],
    "platform/classlib": ["platform/api/include"],
    **{folder: PROGRAM + ["platform/api/include", "platform/classlib/include"]
       for folder in PROGRAM},
    # The entry points compose the layers: the api's start-up and session end, the backends, the
    # program's resource tables.
    "platform/posix": PROGRAM + ["platform/api", "platform/classlib/include", "platform/wintypes/include",
                                 "platform/profile/include", "platform/backend/qt/include",
                                 "platform/backend/wayland/include"],
    "platform/win32": ["platform/api/include", "platform/classlib/include",
                       "platform/profile/include", "platform/wintypes/include"],
    "saver": [],
    # What stands beside the layers.
    "tests": ["*"],
    "bench": ["*"],
    "tools": ["*"],
    "fuzz": ["*"],
}

# Headers from outside the tree that only some folders may include: X11's libraries stay behind
# the Qt backend's seam, so that the backend builds where they are missing. Header path prefix
# -> folders.
EXTERNAL = {
    "xcb/": ["platform/backend/qt/x11", "tests", "bench"],
    "X11/": ["platform/backend/qt/x11", "tests", "bench"],
}

# The Windows build's stand-ins for headers of the same names in the other layers' include/
# folders: an include finds them only when nothing else answers to its name.
STAND_INS = "platform/win32/include"

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def folder_of(path, rules):
    """The table's folder a file lies in, or None."""
    best = None
    for folder in rules:
        if (path == folder or path.startswith(folder + "/")) and \
                (best is None or len(folder) > len(best)):
            best = folder
    return best


def lies_in(path, folder):
    return folder == "*" or path == folder or path.startswith(folder + "/")


def include_roots(root, rules):
    """Where an include is looked for after the including file's own folder, in order."""
    roots = sorted(f + "/include" for f in rules
                   if os.path.isdir(os.path.join(root, f, "include")) and
                   f + "/include" != STAND_INS)
    return roots + [""] + [STAND_INS]


def resolve(root, including, name, roots, quoted):
    """The included file's path in the tree, or None for a header from outside it."""
    if quoted:
        beside = os.path.normpath(os.path.join(os.path.dirname(including), name))
        if os.path.isfile(os.path.join(root, beside)):
            return beside
    for base in roots:
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def sources(root, rules):
    for top in sorted({folder.split("/")[0] for folder in rules}):
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            for filename in sorted(filenames):
                if filename.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(dirpath, filename), root)


def check(root, rules=RULES, external=EXTERNAL):
    """Every include under root that breaks a rule, as 'file:line: reason' lines."""
    roots = include_roots(root, rules)
    faults = []
    for path in sources(root, rules):
        own = folder_of(path, rules)
        if own is None:
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                name = match.group(2)
                where = f"{path}:{number}: {name}"
                if name.startswith("/") or ".." in name.split("/"):
                    faults.append(f"{where}: includes by a path that runs up or from the root; "
                                  "name the header by its path in an include folder")
                    continue
                target = resolve(root, path, name, roots, match.group(1) == '"')
                if target is None:
                    for prefix, allowed in external.items():
                        if name.startswith(prefix) and \
                                not any(lies_in(path, folder) for folder in allowed):
                            faults.append(f"{where}: only {', '.join(allowed)} may include "
                                          f"{prefix}...")
                    continue
                theirs = folder_of(target, rules)
                if theirs == own:
                    continue
                if not any(lies_in(target, allowed) for allowed in rules[own]):
                    faults.append(f"{where}: {own} may not include {target}")
    return faults


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    faults = check(os.path.abspath(root))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
