#!/usr/bin/env python3
"""The game's pictures: draws the SVG sources, renders them to PNG, checks both are current and
makes a contact sheet.

    art.py draw   [RESOURCES]        writes every SVG source under Art/ and Avatars/
    art.py render [RESOURCES]        renders each SVG to the PNG beside it (rsvg-convert)
    art.py check  [RESOURCES]        fails when a source, a picture or the render list is stale
    art.py sheet  OUT.png [RESOURCES] one PNG of every picture with its name under it

The SVG files are the reviewable sources; the PNG files beside them are what the game loads.
Art/Renders.txt records, for each PNG, the SHA-256 of the SVG it was rendered from, so `check`
knows a picture is current without depending on the renderer's exact bytes.
"""

import base64
import concurrent.futures
import hashlib
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import characters  # noqa: E402
import icons  # noqa: E402
import look  # noqa: E402
import scenery  # noqa: E402

FOLDERS = ("Art", "Avatars")
RENDERS = "Art/Renders.txt"
SLICES = "Art/NineSlice.json"


def default_root():
    return os.path.normpath(os.path.join(HERE, "..", "..", "resources"))


def drawings(root):
    out = {}
    for part in (icons.draw_all(root), scenery.draw_all(), characters.draw_all()):
        clash = set(out) & set(part)
        if clash:
            raise SystemExit(f"drawn twice: {sorted(clash)}")
        out.update(part)
    return out


def slices_text():
    data = {k: list(v) for k, v in sorted(icons.NINE_SLICE.items())}
    return json.dumps(data, indent=1) + "\n"


def files_under(root, ext):
    found = []
    for folder in FOLDERS:
        base = os.path.join(root, folder)
        for dirpath, _, names in os.walk(base):
            for n in names:
                if n.endswith(ext):
                    rel = os.path.relpath(os.path.join(dirpath, n), root)
                    found.append(rel[: -len(ext)].replace(os.sep, "/"))
    return sorted(found)


def write_sources(root, pictures):
    for old in files_under(root, ".svg"):
        if old not in pictures:
            os.remove(os.path.join(root, old + ".svg"))
    for name, text in pictures.items():
        target = os.path.join(root, name + ".svg")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8", newline="\n") as fh:
            fh.write(text)
    with open(os.path.join(root, SLICES), "w", encoding="utf-8", newline="\n") as fh:
        fh.write(slices_text())


def sha256(file):
    with open(file, "rb") as fh:
        return hashlib.sha256(fh.read()).hexdigest()


SIZE = re.compile(r'<svg[^>]*\swidth="(\d+)"\s+height="(\d+)"')


def svg_size(file):
    with open(file, encoding="utf-8") as fh:
        m = SIZE.search(fh.read(400))
    if not m:
        raise SystemExit(f"{file}: no pixel width and height on the <svg> element")
    return int(m.group(1)), int(m.group(2))


def png_size(file):
    with open(file, "rb") as fh:
        head = fh.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def render(root):
    if not shutil.which("rsvg-convert"):
        raise SystemExit("rsvg-convert is missing: run scripts/deps.sh (package librsvg2-bin)")
    names = files_under(root, ".svg")
    for old in files_under(root, ".png"):
        if old not in names:
            os.remove(os.path.join(root, old + ".png"))

    def one(name):
        src = os.path.join(root, name + ".svg")
        subprocess.run(["rsvg-convert", src, "-o", os.path.join(root, name + ".png")], check=True)
        w, h = svg_size(src)
        return f"{name} {sha256(src)} {w}x{h}"

    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        lines = list(pool.map(one, names))
    with open(os.path.join(root, RENDERS), "w", encoding="utf-8", newline="\n") as fh:
        fh.write("# picture, SHA-256 of the SVG it was rendered from, size; written by "
                 "tools/art/art.py render\n")
        fh.write("\n".join(lines) + "\n")
    print(f"rendered {len(lines)} pictures")


def check(root):
    problems = []
    fix_draw = "run tools/art/art.py draw"
    fix_render = "run tools/art/art.py render"
    pictures = drawings(root)
    shipped = files_under(root, ".svg")
    for name in sorted(set(pictures) - set(shipped)):
        problems.append(f"{name}.svg is missing; {fix_draw}")
    for name in sorted(set(shipped) - set(pictures)):
        problems.append(f"{name}.svg is drawn by nothing any more; {fix_draw}")
    for name in sorted(set(pictures) & set(shipped)):
        with open(os.path.join(root, name + ".svg"), encoding="utf-8") as fh:
            if fh.read() != pictures[name]:
                problems.append(f"{name}.svg differs from its drawing; {fix_draw}")
    slices = os.path.join(root, SLICES)
    current = None
    if os.path.exists(slices):
        with open(slices, encoding="utf-8") as fh:
            current = fh.read()
    if current != slices_text():
        problems.append(f"{SLICES} differs from the nine-slice table; {fix_draw}")
    recorded = {}
    renders = os.path.join(root, RENDERS)
    if os.path.exists(renders):
        with open(renders, encoding="utf-8") as fh:
            for line in fh:
                if line.startswith("#") or not line.strip():
                    continue
                name, digest, size = line.split()
                recorded[name] = (digest, size)
    else:
        problems.append(f"{RENDERS} is missing; {fix_render}")
    pngs = set(files_under(root, ".png"))
    for name in shipped:
        src = os.path.join(root, name + ".svg")
        if name not in pngs:
            problems.append(f"{name}.png is missing; {fix_render}")
            continue
        w, h = svg_size(src)
        size = png_size(os.path.join(root, name + ".png"))
        if size != (w, h):
            problems.append(f"{name}.png is {size} instead of {w}x{h}; {fix_render}")
        if recorded.get(name, (None,))[0] != sha256(src):
            problems.append(f"{name}.png was not rendered from the current {name}.svg; {fix_render}")
    for name in sorted(pngs - set(shipped)):
        problems.append(f"{name}.png has no SVG source")
    for what, text, panel in look.TEXT_ON_PANEL:
        ratio = look.contrast(text, panel)
        if ratio < look.MIN_CONTRAST:
            problems.append(f"{what}: contrast {ratio:.2f} : 1 is below {look.MIN_CONTRAST} : 1")
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        return 1
    print(f"{len(shipped)} pictures are current")
    return 0


def sheet(out, root):
    if not shutil.which("rsvg-convert"):
        raise SystemExit("rsvg-convert is missing: run scripts/deps.sh (package librsvg2-bin)")
    names = files_under(root, ".png")
    cell, label, cols = 176, 34, 12
    rows = (len(names) + cols - 1) // cols
    width, height = cols * cell, rows * (cell + label)
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">',
             f'<rect width="{width}" height="{height}" fill="#8A93A6"/>']
    for i, name in enumerate(names):
        x, y = (i % cols) * cell, (i // cols) * (cell + label)
        w, h = png_size(os.path.join(root, name + ".png"))
        scale = min(1.0, (cell - 16) / w, (cell - 16) / h)
        dw, dh = w * scale, h * scale
        with open(os.path.join(root, name + ".png"), "rb") as fh:
            data = base64.b64encode(fh.read()).decode()
        parts.append(f'<rect x="{x + 4}" y="{y + 4}" width="{cell - 8}" height="{cell + label - 8}" '
                     f'rx="8" fill="#E6E9EF"/>')
        parts.append(f'<image x="{x + (cell - dw) / 2:.1f}" y="{y + (cell - dh) / 2:.1f}" '
                     f'width="{dw:.1f}" height="{dh:.1f}" href="data:image/png;base64,{data}"/>')
        folder, _, leaf = name.rpartition("/")
        for j, text in enumerate((folder, leaf)):
            text = text.replace("&", "&amp;").replace("<", "&lt;")
            parts.append(f'<text x="{x + cell / 2}" y="{y + cell + 2 + j * 13}" font-size="11" '
                         f'font-family="DejaVu Sans" text-anchor="middle" fill="#263044">'
                         f'{text}</text>')
    parts.append("</svg>")
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "sheet.svg")
        with open(src, "w", encoding="utf-8") as fh:
            fh.write("\n".join(parts))
        subprocess.run(["rsvg-convert", src, "-o", out], check=True)
    print(f"{out}: {len(names)} pictures, {width}x{height}")


def main(argv):
    if len(argv) < 2 or argv[1] not in ("draw", "render", "check", "sheet"):
        print(__doc__, file=sys.stderr)
        return 2
    if argv[1] == "sheet":
        if len(argv) < 3:
            print(__doc__, file=sys.stderr)
            return 2
        sheet(argv[2], argv[3] if len(argv) > 3 else default_root())
        return 0
    root = argv[2] if len(argv) > 2 else default_root()
    if argv[1] == "draw":
        pictures = drawings(root)
        write_sources(root, pictures)
        print(f"drew {len(pictures)} pictures")
        return 0
    if argv[1] == "render":
        render(root)
        return 0
    return check(root)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
