"""The game's visual language as code: named colours, outline weight, corner radii, shading.

resources/Art/README.md describes the same rules for people; every picture is drawn with these
names so that a change of colour here changes it everywhere.
"""

# Named colours.
INK = "#263044"  # every outline, dark text
PAPER = "#FFFFFF"
CREAM = "#FFF3DC"  # dialog panels
SHADE = "#263044"  # shadow tone, always used at SHADE_ALPHA
SHADE_ALPHA = 0.18
LIGHT_ALPHA = 0.45  # the white highlight on the upper left of a shape
GOLD = "#F6C431"
GOLD_DARK = "#C98A12"
RUBY = "#E2336B"
RUBY_DARK = "#A3194A"
SKY = "#38B6E8"
SKY_DARK = "#1B7FB0"
NAVY = "#33498F"
BLUE = "#2F66B3"  # secondary buttons: white text on it has 5.7 : 1
LEAF = "#2A7F35"  # buttons: white text on it has 5.0 : 1
LEAF_LIGHT = "#6CC35A"
LEAF_PALE = "#9FD894"  # light green buttons: ink text on it has 8.0 : 1
SKY_PALE = "#9CCFF2"  # light blue buttons (shop), ink text on it
RUBY_PALE = "#F5A99A"  # light red buttons (remove), ink text on it
SUN = "#FFD84A"
STONE = "#8A93A6"
STONE_LIGHT = "#D5D8DE"
COUNTER_EMPTY = "#5C6478"  # the stock counter of an empty medicine, white count on it
COUNTER_PREMIUM_EMPTY = "#8A5A00"
DAY_GOLD = "#FFEBA4"  # the login calendar's ninth day, ink text on it
COUNT = "#07686D"  # the count of a medicine in stock, on the white counter
SKIN = ["#F8D5B8", "#EDB98A", "#D08B5B", "#AE6B43", "#7A4A2C"]
HAIR = ["#3B2A20", "#6B4423", "#C8893B", "#E8C872", "#2B2B2B", "#A23E2A", "#9A9AA0"]
CLOTHES = ["#E2574C", "#F39A3D", "#F2C94C", "#6CC35A", "#3FA7A0", "#4F86D9", "#8C5BD6",
           "#D45C9A", "#7C8595", "#A0704A"]

# One colour per room kind: the room's icon badge, its interior walls and the assign-mode tint.
ROOM_KIND = {
    "treatment": "#4073D9",
    "observation": "#33A6A6",
    "investigation": "#8C4DBF",
    "investive_care_unit": "#D9382F",
    "waiting": "#DECC9E",
    "break": "#4DB34D",
    "pharmacy": "#F28C26",
    "placeholder": "#999999",  # drawn at half alpha
    "lobby": "#5C6B8A",
    "roof": "#7C8595",
}

# Slot and panel tints the interface asks for by name.
TINTS = {
    "Yellow": "#FFE08A",
    "Grey": "#D5D8DE",
    "LightBlue": "#CFE6FA",
    "DarkBlue": "#3A5A9A",
    "Pink": "#F9C9DA",
    "Green": "#CDEFC6",
}

# Outline weight and corner radius, in units of a 100-unit icon box (4 px at 128 px).
OUTLINE = 3.2
RADIUS = 14

# Icon sizes in pixels at the reference layout (1080 x 1920).
SIZE_TINY = 32  # the save indicator
SIZE_SMALL = 64
SIZE_HUD = 96
SIZE_ICON = 128
SIZE_BADGE = 160
SIZE_PACKAGE = 256
SIZE_MEDSHOP_PACKAGE = 200  # a medicine-shop pack, shown at its pixels
# Families drawn larger somewhere: each is drawn at the largest size it is shown at.
SIZE_CURRENCY = 152  # a level's reward (the HUD counters show them at about 100)
SIZE_BUTTON = 176  # the settings dialog's music, sounds and video buttons (the HUD's at 130-150)
SIZE_ROOM = 192  # the build-rooms catalogue
SIZE_DISEASE_BG = 224  # behind the disease in the medical record
SIZE_PRODUCTION = 240  # a pharmacy's production slot
SIZE_PORTRAIT = 200  # the doctor level-up
SIZE_CORONA = 384  # the corona behind the first payment's doctor


def mix(a, b, t):
    """Colour a moved towards b by t (0..1)."""
    pa = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    pb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(pa, pb))


def darker(c, t=0.3):
    return mix(c, "#000000", t)


def lighter(c, t=0.5):
    return mix(c, "#FFFFFF", t)


def luminance(c):
    def lin(v):
        v /= 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4

    r, g, b = (int(c[i:i + 2], 16) for i in (1, 3, 5))
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b)


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


# Text colour on each panel and button colour it is written on; each pair keeps a contrast of at
# least MIN_CONTRAST (checked by `art.py check`).
MIN_CONTRAST = 4.5
TEXT_ON_PANEL = [
    ("ink on dialog panel", INK, CREAM),
    ("ink on inner panel and tooltip", INK, PAPER),
    ("white on header", PAPER, NAVY),
    ("white on green button", PAPER, LEAF),
    ("white on blue button", PAPER, BLUE),
    ("ink on yellow button", INK, SUN),
    ("ink on light green button", INK, LEAF_PALE),
    ("ink on light blue button", INK, SKY_PALE),
    ("ink on light red button", INK, RUBY_PALE),
    ("ink on inactive tab", INK, STONE_LIGHT),
    ("count on stock counter", COUNT, PAPER),
    ("white count on empty counter", PAPER, COUNTER_EMPTY),
    ("white count on empty premium counter", PAPER, COUNTER_PREMIUM_EMPTY),
    ("ink on the ninth day's page", INK, DAY_GOLD),
] + [(f"ink on slot {name}", INK, colour) for name, colour in TINTS.items() if name != "DarkBlue"] + [
    ("white on slot DarkBlue", PAPER, TINTS["DarkBlue"]),
]
