"""The art check on a copy of the shipped pictures, spoiled one way per case."""

import io
import os
import shutil
import sys
import tempfile
import unittest
from contextlib import redirect_stderr, redirect_stdout

REPO = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "..")
sys.path.insert(0, os.path.join(REPO, "tools", "art"))
import art  # noqa: E402
import look  # noqa: E402

COIN = "Art/HUD/icon_Coin"
STAR = "Art/StarDoctorLevelWhite"  # 64 px, smaller than the coin


def replace_in_svg(root):
    with open(os.path.join(root, COIN + ".svg"), "a", encoding="utf-8") as fh:
        fh.write("<!-- edited by hand -->\n")


def remove_png(root):
    os.remove(os.path.join(root, COIN + ".png"))


def wrong_size_png(root):
    shutil.copy(os.path.join(root, STAR + ".png"), os.path.join(root, COIN + ".png"))


def stale_render(root):
    renders = os.path.join(root, art.RENDERS)
    with open(renders, encoding="utf-8") as fh:
        lines = fh.read().splitlines()
    lines = [(ln.split()[0] + " " + "0" * 64 + " " + ln.split()[2]) if ln.startswith(COIN + " ")
             else ln for ln in lines]
    with open(renders, "w", encoding="utf-8") as fh:
        fh.write("\n".join(lines) + "\n")


def stray_png(root):
    shutil.copy(os.path.join(root, COIN + ".png"), os.path.join(root, "Art/HUD/icon_Stray.png"))


def stray_svg(root):
    shutil.copy(os.path.join(root, COIN + ".svg"), os.path.join(root, "Art/HUD/icon_Stray.svg"))


def missing_svg(root):
    os.remove(os.path.join(root, COIN + ".svg"))


def edited_slices(root):
    with open(os.path.join(root, art.SLICES), "w", encoding="utf-8") as fh:
        fh.write("{}\n")


CASES = [
    (replace_in_svg, COIN + ".svg differs from its drawing"),
    (remove_png, COIN + ".png is missing"),
    (wrong_size_png,
     COIN + f".png is (64, 64) instead of {look.SIZE_CURRENCY}x{look.SIZE_CURRENCY}"),
    (stale_render, COIN + ".png was not rendered from the current"),
    (stray_png, "Art/HUD/icon_Stray.png has no SVG source"),
    (stray_svg, "Art/HUD/icon_Stray.svg is drawn by nothing any more"),
    (missing_svg, COIN + ".svg is missing"),
    (edited_slices, art.SLICES + " differs from the nine-slice table"),
]


class ArtCheck(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp()
        cls.clean = os.path.join(cls.tmp, "clean")
        shipped = os.path.join(REPO, "resources")
        for part in ("Art", "Avatars", os.path.join("Config", "Assets")):
            shutil.copytree(os.path.join(shipped, part), os.path.join(cls.clean, part))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def run_check(self, root):
        err = io.StringIO()
        with redirect_stderr(err), redirect_stdout(io.StringIO()):
            status = art.check(root)
        return status, err.getvalue()

    def test_shipped_copy_passes(self):
        self.assertEqual(self.run_check(self.clean), (0, ""))

    def test_each_fault_is_named(self):
        for spoil, message in CASES:
            with self.subTest(spoil.__name__):
                root = os.path.join(self.tmp, spoil.__name__)
                shutil.copytree(self.clean, root)
                spoil(root)
                status, err = self.run_check(root)
                self.assertEqual(status, 1)
                self.assertIn(message, err)


if __name__ == "__main__":
    unittest.main()
