#!/usr/bin/env python3
"""Every picture the game's code names by its whole path is listed in the validator's
Pictures.txt, so the validator checks that it ships.

    check_picture_list.py SOURCES PICTURES_TXT

Whole paths are string literals such as "Art/HUD/icon_Coin"; the beginnings the code completes
at run time ("Art/RoomIcons/icon_" + id) are left to the list's patterns and not checked here.
Prints each unlisted path with the file and line that names it; exit code 1 when there is one.
"""

import os
import re
import sys

WHOLE = re.compile(r'"((?:Art|Avatars)/[A-Za-z0-9_/]*[A-Za-z0-9])"')


def patterns(listing):
    out = []
    with open(listing, encoding="utf-8") as fh:
        for line in fh:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            regex = ""
            for part in re.split(r"(\{[^}]*\})", line):
                if part.startswith("{") and part.endswith("}"):
                    regex += r"\d+" if ".." in part else r"[^/]+"
                else:
                    regex += re.escape(part)
            out.append(re.compile(regex + r"\Z"))
    return out


def named(sources):
    for folder, _, files in os.walk(sources):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as fh:
                for number, line in enumerate(fh, 1):
                    comment = line.find("//")
                    for m in WHOLE.finditer(line):
                        # Comments name pictures as examples; a beginning the code completes
                        # is followed by "+".
                        if 0 <= comment < m.start() or re.match(r"\s*\+", line[m.end():]):
                            continue
                        yield path, number, m.group(1)


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    listed = patterns(argv[2])
    missing = 0
    count = 0
    for path, number, picture in named(argv[1]):
        count += 1
        if not any(p.match(picture) for p in listed):
            print(f"{path}:{number}: \"{picture}\" is named by the code but not listed in "
                  f"{os.path.basename(argv[2])}")
            missing += 1
    print(f"{count} picture paths in the code, {missing} unlisted")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
