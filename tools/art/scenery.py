"""The tower: a room interior per room kind, the lobby, the roof with its flag, the facade and
clouds. Drawn in pixels at the size a room fills the screen at the nearest zoom of the
reference layout (a room is 16 x 5 world units, 1024 x 320 pixels)."""

import look as L
from look import INK, PAPER
from shapes import (GLYPHS, circle, ellipse, f, g_cross, g_heart, group, path, rect, stroke, svg,
                    tube)

W, H = 1024, 320
# Where the wall meets the floor: at the picture's foot, above a skirting board. The floor itself
# is the slab's top in front of the wall, which the characters stand on; a floor painted on the
# wall would stand behind them and read as a floor their feet hang below.
SKIRTING = 10
FLOOR = H - SKIRTING
LINE = 4


def wall(colour, w=W, h=H, floor=FLOOR, floor_colour="#D9C3A0"):
    body = rect(0, 0, w, h, L.lighter(colour, 0.72), stroke=None)
    body += rect(0, 0, w, 18, L.lighter(colour, 0.35), stroke=None)
    body += rect(0, floor - 70, w, 70, L.lighter(colour, 0.5), stroke=None)
    body += stroke(f"M0 {floor - 70} H{w}", L.lighter(colour, 0.15), 6)
    body += rect(0, floor, w, h - floor, L.darker(floor_colour, 0.25), stroke=None)
    body += stroke(f"M0 {floor} H{w}", INK, LINE)
    return body


def window(x, y, w, h):
    body = rect(x, y, w, h, "#BFE3F7", rx=6, width=LINE)
    body += path(f"M{x + 8} {y + h - 10} L{x + w * 0.55} {y + 10} H{x + w * 0.75} L{x + 20} "
                 f"{y + h - 10} Z", PAPER, stroke=None, opacity=0.5)
    body += stroke(f"M{x + w / 2} {y} V{y + h} M{x} {y + h / 2} H{x + w}", INK, LINE)
    return body


def lamp(x):
    return stroke(f"M{x} 18 V40", INK, 3) + path(f"M{x - 26} 62 L{x - 14} 40 H{x + 14} L{x + 26} 62 Z",
                                                  L.SUN, width=LINE)


def emblem(x, y, r, glyph):
    return circle(x, y, r, PAPER, width=LINE) + group(glyph, tx=x - 50, ty=y - 50, s=r * 1.5 / 100)


def bed(x, w=250, blanket=L.SKY, floor=FLOOR):
    y = floor - 78
    body = rect(x + 10, y + 40, 10, 40, L.STONE, width=3) + rect(x + w - 20, y + 40, 10, 40, L.STONE,
                                                                  width=3)
    body += rect(x, y - 30, 16, 110, L.STONE_LIGHT, rx=6, width=LINE)
    body += rect(x, y + 20, w, 26, L.STONE_LIGHT, rx=6, width=LINE)
    body += rect(x + 8, y, w - 16, 26, PAPER, rx=10, width=LINE)
    body += rect(x + 22, y - 12, 64, 22, PAPER, rx=10, width=LINE)
    body += rect(x + 100, y - 2, w - 116, 30, blanket, rx=8, width=LINE)
    return body


def desk(x, w=200, floor=FLOOR, screen=True):
    y = floor - 92
    body = rect(x + 10, y + 16, 12, 76, "#A0704A", width=3) + rect(x + w - 22, y + 16, 12, 76,
                                                                   "#A0704A", width=3)
    body += rect(x + w - 80, y + 16, 60, 56, "#C8935A", width=3)
    body += rect(x, y, w, 18, "#C8935A", rx=4, width=LINE)
    if screen:
        body += rect(x + 30, y - 62, 90, 56, "#1F2A3A", rx=6, width=LINE)
        body += rect(x + 38, y - 54, 74, 40, "#4F86D9", rx=3, stroke=None)
        body += rect(x + 66, y - 8, 18, 10, L.STONE, width=3)
    return body


def cabinet(x, w=120, h=200, floor=FLOOR, glass="#CFEFFF", items=None):
    y = floor - h
    body = rect(x, y, w, h, PAPER, rx=6, width=LINE)
    body += rect(x + 10, y + 10, w - 20, h * 0.5, glass, rx=4, width=3)
    body += stroke(f"M{x + 10} {y + 10 + h * 0.25} H{x + w - 10}", INK, 3)
    body += stroke(f"M{x + w / 2} {y + h * 0.5 + 20} V{y + h - 12}", INK, 3)
    for i, colour in enumerate(items or []):
        bx = x + 18 + (i % 4) * ((w - 36) / 3.6)
        by = y + 10 + h * 0.25 * (i // 4) + (h * 0.25 - 34)
        body += rect(bx, by, 16, 30, colour, rx=4, width=2.4)
    return body


def chair(x, colour="#E8A060", floor=FLOOR):
    y = floor - 100
    body = rect(x + 8, y + 60, 8, 40, L.STONE, width=3) + rect(x + 56, y + 60, 8, 40, L.STONE, width=3)
    body += rect(x + 4, y, 64, 56, colour, rx=14, width=LINE)
    body += rect(x - 4, y + 50, 80, 18, colour, rx=8, width=LINE)
    return body


def couch(x, w=260, colour="#6CC35A", floor=FLOOR):
    y = floor - 112
    body = rect(x + 16, y + 96, 12, 16, "#A0704A", width=3) + rect(x + w - 28, y + 96, 12, 16,
                                                                   "#A0704A", width=3)
    body += rect(x + 14, y, w - 28, 70, colour, rx=20, width=LINE)
    body += rect(x, y + 44, 30, 56, L.darker(colour, 0.12), rx=12, width=LINE)
    body += rect(x + w - 30, y + 44, 30, 56, L.darker(colour, 0.12), rx=12, width=LINE)
    body += rect(x + 26, y + 58, w - 52, 40, L.lighter(colour, 0.2), rx=10, width=LINE)
    body += stroke(f"M{x + w / 2} {y + 60} V{y + 96}", INK, 3)
    return body


def plant(x, floor=FLOOR, h=150):
    y = floor - 50
    body = ""
    for dx, dy, rot in ((-22, -h + 50, -30), (22, -h + 44, 30), (0, -h + 20, 0), (-30, -h + 86, -60),
                        (30, -h + 80, 60)):
        body += ellipse(x + dx, y + dy + 40, 16, 38, L.LEAF_LIGHT, width=3,
                        transform=f"rotate({rot} {f(x + dx)} {f(y + dy + 40)})")
    body += path(f"M{x - 30} {y} H{x + 30} L{x + 22} {floor} H{x - 22} Z", "#D9734A", width=LINE)
    return body


def monitor_stand(x, floor=FLOOR, colour="#5CF08A"):
    body = tube(f"M{x} {floor} V{floor - 150}", L.STONE, 6)
    body += rect(x - 40, floor - 8, 80, 8, L.STONE, width=3)
    body += rect(x - 48, floor - 210, 96, 66, "#1F2A3A", rx=8, width=LINE)
    body += stroke(f"M{x - 40} {floor - 176} H{x - 20} L{x - 12} {floor - 196} L{x} {floor - 158} "
                   f"L{x + 8} {floor - 180} H{x + 40}", colour, 4)
    return body


def drip(x, floor=FLOOR):
    body = tube(f"M{x} {floor} V{floor - 210}", L.STONE, 5)
    body += tube(f"M{x - 24} {floor - 206} H{x + 24}", L.STONE, 4)
    body += rect(x + 8, floor - 200, 30, 46, "#E8F6FF", rx=8, width=3)
    body += stroke(f"M{x + 23} {floor - 154} Q{x + 40} {floor - 100} {x + 70} {floor - 96}", INK, 2.4)
    return body


def curtain(x, h=200, colour="#9ED8F5"):
    body = tube(f"M{x - 10} 30 H{x + 70}", L.STONE, 4)
    body += path(f"M{x} 34 H{x + 60} Q{x + 50} {34 + h / 2} {x + 60} {34 + h} H{x} Q{x + 10} "
                 f"{34 + h / 2} {x} 34 Z", colour, width=LINE)
    body += stroke(f"M{x + 20} 40 V{30 + h} M{x + 40} 40 V{30 + h}", L.darker(colour, 0.2), 3)
    return body


def scanner(x, floor=FLOOR):
    body = rect(x + 80, floor - 74, 300, 30, L.STONE_LIGHT, rx=10, width=LINE)
    body += rect(x + 120, floor - 46, 40, 46, L.STONE, width=3) + rect(x + 300, floor - 46, 40, 46,
                                                                       L.STONE, width=3)
    body += circle(x + 120, floor - 120, 110, PAPER, width=LINE)
    body += circle(x + 120, floor - 120, 62, "#3B2F5C", width=LINE)
    body += circle(x + 120, floor - 120, 84, "none", stroke="#8C4DBF", width=10)
    body += rect(x + 180, floor - 94, 200, 22, PAPER, rx=8, width=LINE)
    return body


def pharmacy_machine(x, floor=FLOOR):
    y = floor - 230
    body = rect(x, y, 330, 230, "#E0E4EE", rx=14, width=LINE)
    body += rect(x + 14, y + 14, 302, 40, L.ROOM_KIND["pharmacy"], rx=8, width=LINE)
    for i, hue in enumerate(("#E2574C", "#F2C94C", "#6CC35A", "#4F86D9")):
        cx = x + 54 + i * 74
        body += circle(cx, y + 112, 28, "#E8F6FF", width=LINE)
        body += path(f"M{cx - 26} {y + 116} A26 26 0 0 0 {cx + 26} {y + 116} Z", hue, stroke=None)
        body += circle(cx, y + 112, 28, "none", width=LINE)
        body += tube(f"M{cx} {y + 84} V{y + 56}", L.STONE, 5)
    body += rect(x + 30, y + 160, 270, 52, "#C4CBDA", rx=8, width=LINE)
    for i in range(5):
        body += circle(x + 60 + i * 52, y + 186, 9, ("#5CF08A", L.SUN)[i % 2], width=3)
    return body


def counter(x, w, floor=FLOOR, colour="#C8935A"):
    body = rect(x, floor - 96, w, 96, colour, width=LINE)
    body += rect(x - 10, floor - 110, w + 20, 18, L.darker(colour, 0.15), rx=4, width=LINE)
    body += rect(x + 20, floor - 76, w - 40, 58, L.lighter(colour, 0.3), rx=6, width=3)
    return body


def coffee_machine(x, floor=FLOOR):
    y = floor - 100
    body = rect(x - 40, floor - 100, 200, 100, "#C8935A", width=LINE)
    body += rect(x, y - 110, 84, 110, "#5C6B8A", rx=8, width=LINE)
    body += rect(x + 14, y - 96, 56, 30, "#1F2A3A", rx=4, width=3)
    body += rect(x + 28, y - 40, 28, 36, PAPER, rx=4, width=3)
    return body


def fridge(x, floor=FLOOR):
    body = rect(x, floor - 220, 100, 220, PAPER, rx=10, width=LINE)
    body += stroke(f"M{x} {floor - 150} H{x + 100}", INK, 3)
    body += tube(f"M{x + 84} {floor - 200} V{floor - 166} M{x + 84} {floor - 130} V{floor - 80}",
                 L.STONE, 4)
    return body


def tv(x, y):
    body = rect(x, y, 150, 90, "#1F2A3A", rx=8, width=LINE)
    body += rect(x + 10, y + 10, 130, 70, "#6CC35A", rx=3, stroke=None)
    body += circle(x + 100, y + 34, 14, L.SUN, stroke=None)
    body += path(f"M{x + 10} {y + 80} L{x + 60} {y + 40} L{x + 100} {y + 80} Z", "#3FA7A0",
                 stroke=None)
    return body


def boxes(x, floor=FLOOR):
    body = rect(x, floor - 70, 90, 70, "#C8935A", width=LINE)
    body += rect(x + 70, floor - 120, 80, 120, "#D9A96B", width=LINE)
    body += stroke(f"M{x} {floor - 40} H{x + 70} M{x + 70} {floor - 70} H{x + 150}", INK, 3)
    return body


def barrier(x, w=260, floor=FLOOR):
    body = rect(x + 20, floor - 80, 14, 80, PAPER, width=3) + rect(x + w - 34, floor - 80, 14, 80, PAPER,
                                                                   width=3)
    body += rect(x, floor - 100, w, 34, L.SUN, rx=4, width=LINE)
    for i in range(0, w, 44):
        body += path(f"M{x + i + 10} {floor - 98} H{x + i + 30} L{x + i + 14} {floor - 68} H{x + i - 6} Z",
                     INK, stroke=None, opacity=0.85)
    return body


def room(kind):
    colour = L.ROOM_KIND[kind]
    if kind == "placeholder":
        body = group(wall(colour, floor_colour="#BBBBBB"), opacity=0.5)
        body += barrier(120) + boxes(700)
        body += emblem(512, 130, 56, g_cross(L.STONE_LIGHT))
        return svg(W, H, body, view=(0, 0, W, H))
    body = wall(colour)
    body += lamp(300) + lamp(724)
    if kind == "treatment":
        # No cabinet on the wall: the medicine cabinet the player taps stands in front of it.
        body += window(420, 60, 170, 120)
        # No round sign on the wall either: over the bed, beside the room's row and under the
        # doctor's thought bubble, a white disc with a cross read as a button.
        body += bed(60) + desk(600) + chair(640, "#4F86D9")
    elif kind == "observation":
        for i in range(3):
            body += curtain(30 + i * 330) + bed(110 + i * 330, w=210, blanket="#3FA7A0")
        body += emblem(512, 70, 34, GLYPHS["clipboard"]())
    elif kind == "investigation":
        body += scanner(120) + desk(620) + window(850, 60, 130, 110)
        body += monitor_stand(560)
    elif kind == "investive_care_unit":
        body += bed(300, w=300, blanket="#F7A6C6") + monitor_stand(220) + drip(660)
        body += cabinet(820, items=["#E2574C", "#E2574C", PAPER, "#4F86D9"])
        body += circle(512, 60, 22, "#E2574C", width=LINE) + emblem(120, 90, 40, g_heart())
    elif kind == "waiting":
        body += window(100, 50, 200, 120) + tv(600, 60)
        for i in range(4):
            body += chair(330 + i * 100, "#C9A86B")
        body += plant(80) + plant(940)
    elif kind == "break":
        body += window(380, 50, 200, 110) + couch(60, 280, "#6CC35A") + couch(380, 260, "#3FA7A0")
        body += coffee_machine(720) + fridge(900) + plant(680)
    elif kind == "pharmacy":
        body += pharmacy_machine(340)
        body += cabinet(50, w=240, h=220, items=["#E2574C", "#F2C94C", "#6CC35A", "#4F86D9",
                                                   "#8C5BD6", "#F39A3D", "#3FA7A0", "#D45C9A"])
        body += counter(720, 270)
    return svg(W, H, body, view=(0, 0, W, H))


def lobby():
    """The lobby's back wall, as the camera sees it: the waiting area at the left (its row of
    chairs stands in front, where the patients sit, below two windows), the reception (its desk
    stands in front, a little right of the middle) under the hospital's sign, and the side door
    to the floors at the right; the main door stands at the front of the left end."""
    w, h = 2048, 282
    floor = h - SKIRTING
    body = wall(L.ROOM_KIND["lobby"], w, h, floor, floor_colour="#E6E9EF")
    body += window(90, 50, 220, 110) + window(1780, 50, 200, 110)
    body += plant(360, floor, 140)
    # Over the waiting area, behind the chairs.
    body += window(520, 40, 180, 96) + window(760, 40, 180, 96)
    # The reception's wall behind the desk: the green sign with the heart, a clock and the
    # pigeonholes of the patients' files.
    x0 = 1000
    body += rect(x0, 30, 240, 30, L.LEAF, rx=8, width=LINE)
    body += emblem(x0 + 120, 45, 13, g_heart(PAPER))
    body += rect(x0 + 10, 80, 220, 90, "#C8935A", rx=6, width=LINE)
    for i in range(5):
        for j in range(2):
            body += rect(x0 + 22 + i * 42, 90 + j * 38, 34, 30, L.lighter("#C8935A", 0.4), rx=3,
                         width=2.4)
            if (i + j) % 2 == 0:
                body += rect(x0 + 28 + i * 42, 98 + j * 38, 22, 22, PAPER, rx=2, width=2)
    body += circle(x0 + 300, 90, 30, PAPER, width=LINE)
    body += stroke(f"M{x0 + 300} 90 V70 M{x0 + 300} 90 H{x0 + 316}", INK, 4)
    # Beside the side door: plants and a water dispenser.
    body += plant(1500, floor, 140) + plant(1760, floor, 140)
    body += rect(1330, floor - 150, 70, 150, PAPER, rx=8, width=LINE)
    body += rect(1338, floor - 214, 54, 66, "#9ED8F5", rx=16, width=LINE)
    body += rect(1352, floor - 120, 26, 12, L.STONE, rx=3, width=2.4)
    return svg(w, h, body, view=(0, 0, w, h))


# The roof and the facade are drawn at the scale the whole tower fills the screen's width with
# (40 world units across 1088 to 2048 pixels).


STONE_TONE = "#C4CBDA"


def railing(x0, x1, top, bottom, step=64):
    body = ""
    for x in range(int(x0) + step // 2, int(x1), step):
        body += rect(x - 4, top, 8, bottom - top, L.STONE, width=2.4)
    body += tube(f"M{x0} {top} H{x1}", L.STONE_LIGHT, 6)
    body += tube(f"M{x0} {(top + bottom) / 2} H{x1}", L.STONE_LIGHT, 3)
    return body


def ac_unit(x, floor, w=150, h=78):
    body = rect(x, floor - h, w, h, "#E0E4EE", rx=6, width=LINE)
    cx, cy, r = x + w * 0.34, floor - h / 2, h * 0.34
    body += circle(cx, cy, r, "#5C6B8A", width=3)
    for a in (0, 120, 240):
        body += ellipse(cx, cy - r * 0.48, r * 0.24, r * 0.5, STONE_TONE, stroke=None,
                        transform=f"rotate({a} {f(cx)} {f(cy)})")
    body += circle(cx, cy, 5, INK, stroke=None)
    for i in range(4):
        y = floor - h + 16 + i * 14
        body += stroke(f"M{x + w * 0.66} {y} H{x + w - 14}", L.STONE, 4)
    return body


def water_tank(x, floor):
    body = ""
    for lx in (x + 18, x + 122):
        body += rect(lx, floor - 70, 12, 70, L.STONE, width=3)
    body += stroke(f"M{x + 24} {floor - 10} L{x + 128} {floor - 66} M{x + 128} {floor - 10} L{x + 24} "
                   f"{floor - 66}", L.STONE, 3)
    body += rect(x, floor - 150, 150, 84, "#7FB2D9", rx=20, width=LINE)
    body += rect(x + 12, floor - 140, 22, 60, PAPER, rx=8, stroke=None, opacity=0.45)
    body += stroke(f"M{x} {floor - 108} H{x + 150}", L.darker("#7FB2D9", 0.2), 3)
    return body


def stair_house(x, floor, w=280, h=128):
    body = rect(x, floor - h, w, h, "#E6DCC8", width=LINE)
    body += rect(x - 10, floor - h - 16, w + 20, 18, STONE_TONE, rx=4, width=LINE)
    # The door the doctors come up through, with its lamp and a little window.
    body += rect(x + 40, floor - 118, 80, 118, "#5C6B8A", rx=4, width=LINE)
    body += rect(x + 56, floor - 104, 48, 34, "#BFE3F7", rx=3, width=3)
    body += circle(x + 108, floor - 56, 5, L.SUN, width=2.4)
    body += path(f"M{x + 62} {floor - h + 2} H{x + 98} L{x + 92} {floor - h + 16} H{x + 68} Z",
                 L.SUN, width=3)
    body += window(x + 160, floor - 120, 86, 60)
    # The aerial on top.
    top = floor - h - 16
    body += stroke(f"M{x + w - 40} {top} V{top - 26}", L.STONE, 5)
    body += stroke(f"M{x + w - 66} {top - 20} H{x + w - 14} M{x + w - 58} {top - 8} H{x + w - 22}",
                   L.STONE, 5)
    body += circle(x + w - 40, top - 28, 6, "#E2574C", width=2.4)
    return body


def training_corner(x, floor):
    """Where the doctors train: a mat, a bench with a barbell and a rack of dumbbells."""
    body = rect(x, floor - 12, 330, 12, "#3FA7A0", rx=4, width=3)
    body += rect(x + 30, floor - 52, 130, 16, "#E2574C", rx=6, width=LINE)
    body += rect(x + 44, floor - 36, 12, 26, L.STONE, width=3) + rect(x + 134, floor - 36, 12, 26,
                                                                      L.STONE, width=3)
    body += tube(f"M{x + 16} {floor - 80} H{x + 174}", L.STONE, 5)
    for bx in (x + 22, x + 152):
        body += rect(bx, floor - 98, 16, 36, "#1F2A3A", rx=4, stroke=None)
    body += rect(x + 210, floor - 74, 100, 62, STONE_TONE, rx=6, width=LINE)
    for i, colour in enumerate(("#4F86D9", "#F2C94C", "#6CC35A")):
        y = floor - 64 + i * 18
        body += tube(f"M{x + 228} {y} H{x + 292}", L.STONE, 3)
        body += rect(x + 220, y - 7, 14, 14, colour, rx=3, width=2.4)
        body += rect(x + 286, y - 7, 14, 14, colour, rx=3, width=2.4)
    return body


def roof():
    """What stands at the back of the roof, behind the doctors who train there: the parapet with
    its railing, the stair house, the air conditioning, the water tank and the training corner.
    The roof's flag is its own picture, on its pole in front."""
    w, h = 2048, 180
    floor = h
    body = railing(0, w, floor - 82, floor - 30)
    body += rect(-4, floor - 34, w + 8, 38, STONE_TONE, width=LINE)
    body += rect(-4, floor - 40, w + 8, 10, L.STONE_LIGHT, width=3)
    body += stair_house(1640, floor)
    body += ac_unit(460, floor) + ac_unit(630, floor, w=120, h=64)
    body += water_tank(1340, floor)
    body += training_corner(860, floor)
    body += plant(1220, floor, 100)
    return svg(w, h, body, view=(0, 0, w, h))


def roof_front():
    """The front edge of the roof slab: a stone coping over a darker band."""
    w, h = 2048, 20
    body = rect(0, 0, w, h, "#9AA3B5", stroke=None)
    body += rect(0, 0, w, 7, L.STONE_LIGHT, stroke=None)
    body += stroke(f"M0 1.5 H{w} M0 7 H{w}", INK, 3)
    body += stroke(f"M0 {h - 1.5} H{w}", INK, 3)
    for x in range(64, w, 128):
        body += stroke(f"M{x} 8 V{h - 3}", L.darker("#9AA3B5", 0.15), 2)
    return svg(w, h, body, view=(0, 0, w, h))


def flag():
    """The hospital's flag: green, with the white heart of the lobby's sign; the hoist is on the
    left, where the pole stands."""
    w, h = 104, 64
    cloth = "M6 8 C30 0 52 16 98 6 V54 C52 64 30 48 6 56 Z"
    body = path(cloth, L.LEAF_LIGHT, width=LINE)
    body += path("M6 8 C30 0 52 16 98 6 V16 C52 26 30 10 6 18 Z", PAPER, stroke=None, opacity=0.3)
    body += stroke("M6 8 V56", INK, LINE)
    body += group(g_heart(PAPER), tx=52 - 50, ty=31 - 50, s=0.42)
    return svg(w, h, body, view=(0, 0, w, h))


def flag_pole():
    w, h = 20, 260
    body = tube(f"M10 {h - 4} V18", L.STONE_LIGHT, 6)
    body += circle(10, 12, 8, L.GOLD, width=3)
    return svg(w, h, body, view=(0, 0, w, h))


# Pictures for the tower's boxes: a box shows its material's picture on every face, so each is
# drawn as its face towards the camera looks, at that face's proportions and at the size it is
# shown at the nearest zoom (64 pixels a world unit).


def door_leaf():
    """A room's door: a wooden leaf with a little window and a handle (1.2 x 3.6 units, a little
    taller than the characters who walk through it)."""
    w, h = 60, 180
    body = rect(2, 2, w - 4, h - 4, "#B07A4A", rx=4, width=3)
    body += rect(14, 16, w - 28, 44, "#BFE3F7", rx=3, width=2.4)
    body += rect(12, 80, w - 24, 84, L.darker("#B07A4A", 0.12), rx=3, width=2.4)
    body += circle(w - 9, 92, 3.5, L.GOLD, width=2)
    return svg(76, 228, body, view=(0, 0, w, h))


def lobby_door():
    """One of the two glass leaves of the lobby's main door, which part when a patient comes in
    (1.3 x 3.6 units): a steel edge round clear glass, which shows the reception behind it, a
    push bar and the hospital's green cross at eye height."""
    w, h = 60, 166
    frame = "#5C6B8A"
    # The steel edge, with the glass cut out of it, and the kick plate under the glass.
    body = path(f"M2 2 H{w - 2} V{h - 2} H2 Z M8 8 V{h - 14} H{w - 8} V8 Z", frame, width=3,
                fill_rule="evenodd")
    # The glass: a faint blue tint that lets the lobby show through, and two gloss streaks.
    body += rect(8, 8, w - 16, h - 22, "#CFE6FA", width=2.4, fill_opacity=0.28)
    body += path(f"M14 {h - 44} L40 16 H45 L19 {h - 44} Z", PAPER, stroke=None, opacity=0.3)
    body += path(f"M28 {h - 34} L50 36 V42 L32 {h - 34} Z", PAPER, stroke=None, opacity=0.2)
    body += rect(8, h - 14, w - 16, 8, L.darker(frame, 0.15), rx=2, width=2)
    body += rect(12, 90, w - 24, 5, L.STONE_LIGHT, rx=2, width=1.6)
    body += rect(w / 2 - 7, 58, 14, 14, PAPER, rx=3, width=1.6)
    body += path(f"M{w / 2 - 2} 60.5 H{w / 2 + 2} V63 H{w / 2 + 4.5} V67 H{w / 2 + 2} V69.5 H"
                 f"{w / 2 - 2} V67 H{w / 2 - 4.5} V63 H{w / 2 - 2} Z", L.LEAF, stroke=None)
    return svg(83, 230, body, view=(0, 0, w, h))


def side_door():
    """The lobby's door at the back towards the floors (2 x 3.6 units)."""
    w, h = 80, 144
    body = rect(2, 2, w - 4, h - 4, "#E0E4EE", rx=4, width=3)
    body += rect(12, 14, w - 24, 44, "#BFE3F7", rx=3, width=2.4)
    body += rect(w - 20, 76, 8, 4, L.STONE, width=1.6)
    body += rect(10, h - 34, w - 20, 20, "#4DB34D", rx=3, width=2)
    return svg(128, 230, body, view=(0, 0, w, h))


def lobby_chairs():
    """The lobby's row of six chairs where the patients wait to be called (9.6 x 1.9 units, a
    chair every 1.6 units, seats about 0.9 high, where a seated character's hip is)."""
    scale = 1.18  # chair() draws a chair 80 wide (from x - 4) and 100 high
    w, h = 614 / scale, 122 / scale
    body = ""
    for i in range(6):
        middle = (0.8 + 1.6 * i) * 64 / scale
        body += chair(middle - 36, "#E8A060", h - 1)
    return svg(614, 122, body, view=(0, 0, w, h))


DESK = "#4F86D9"


def reception_desk():
    """The front of the lobby's reception desk (4 x 1.5 units, a little over half a character's
    height, under its counter top): a blue panel with the hospital's red cross on a plate."""
    w, h = 160, 60
    body = rect(2, 2, w - 4, h - 4, DESK, rx=3, width=3)
    body += rect(8, 8, w - 16, h - 16, L.darker(DESK, 0.08), rx=3, width=2)
    body += rect(w / 2 - 16, 19, 32, 22, PAPER, rx=3, width=2)
    cy = 30
    body += path(f"M{w / 2 - 3} {cy - 8} H{w / 2 + 3} V{cy - 3} H{w / 2 + 8} V{cy + 3} H{w / 2 + 3} "
                 f"V{cy + 8} H{w / 2 - 3} V{cy + 3} H{w / 2 - 8} V{cy - 3} H{w / 2 - 3} Z", "#E2574C",
                 stroke=None)
    return svg(256, 96, body, view=(0, 0, w, h))


def reception_desk_top():
    """The reception desk's counter top seen from above (4.2 x 1.3 units, the picture's top
    towards the back): a light counter edged in the desk's blue, with the receptionist's
    screen and keyboard at the back, a bell and a stack of the patients' forms at the front."""
    w, h = 168, 52
    top = L.lighter(DESK, 0.82)
    body = rect(2, 2, w - 4, h - 4, top, rx=4, width=3)
    body += rect(2, h - 9, w - 4, 7, L.lighter(DESK, 0.45), rx=3, width=2)
    # The screen from above (its stand and back) and the keyboard in front of it.
    body += rect(30, 7, 46, 10, "#1F2A3A", rx=3, width=2.4)
    body += rect(36, 22, 40, 11, L.STONE_LIGHT, rx=2, width=2)
    body += stroke("M40 27.5 H72", L.STONE, 1.6)
    # The forms, a pen and the bell.
    body += rect(104, 18, 26, 22, PAPER, rx=2, width=2) + rect(100, 21, 26, 22, PAPER, rx=2, width=2)
    body += stroke("M105 28 H121 M105 33 H118", L.STONE, 1.6)
    body += stroke("M134 22 L142 38", INK, 2.4)
    body += circle(150, 30, 6, L.GOLD, width=2) + circle(150, 30, 2, L.GOLD_DARK, stroke=None)
    return svg(269, 83, body, view=(0, 0, w, h))


def medicine_cabinet():
    """The medicine cabinet in a treatment room: white, glass doors over shelves of bottles, a red
    cross on top (1.2 x 2 units)."""
    w, h = 60, 100
    body = rect(2, 2, w - 4, h - 4, PAPER, rx=4, width=3)
    body += rect(7, 16, w - 14, 50, "#CFEFFF", rx=3, width=2.4)
    body += stroke(f"M{w / 2} 16 V66 M7 41 H{w - 7}", INK, 2)
    for i, colour in enumerate(("#E2574C", "#4F86D9", "#6CC35A", "#F2C94C")):
        x = 10 + (i % 2) * 22
        y = 26 + (i // 2) * 25
        body += rect(x, y, 8, 13, colour, rx=2, width=1.6)
        body += rect(x + 10, y + 3, 7, 10, L.darker(colour, 0.1), rx=2, width=1.6)
    body += rect(7, 72, w - 14, 20, L.STONE_LIGHT, rx=3, width=2.4)
    body += stroke(f"M{w / 2 - 6} 82 H{w / 2 + 6}", INK, 2.4)
    body += path(f"M{w / 2 - 2.5} 4 H{w / 2 + 2.5} V7 H{w / 2 + 5.5} V12 H{w / 2 + 2.5} V15 H"
                 f"{w / 2 - 2.5} V12 H{w / 2 - 5.5} V7 H{w / 2 - 2.5} Z", "#E2574C", stroke=None)
    return svg(76, 128, body, view=(0, 0, w, h))


def statue():
    """The statue on the lawn: the hospital's founder in bronze, a doctor in a long coat with a
    book under the arm (1.2 x 3.6 units, standing on its stone pedestal)."""
    w, h = 60, 180
    bronze, dark = "#B5793A", "#8A5A2B"
    body = path("M18 60 L12 168 H48 L42 60 Z", bronze, width=3)
    body += path("M30 62 L24 168 H36 Z", dark, stroke=None, opacity=0.5)
    body += rect(14, 164, 32, 12, dark, rx=3, width=3)
    body += path("M18 62 C10 80 8 100 10 118", "none", width=9, stroke=INK)
    body += path("M18 62 C10 80 8 100 10 118", "none", width=5, stroke=bronze)
    body += rect(36, 84, 16, 22, dark, rx=2, width=2.4, transform="rotate(-10 44 95)")
    body += path("M42 62 C50 78 50 92 44 100", "none", width=9, stroke=INK)
    body += path("M42 62 C50 78 50 92 44 100", "none", width=5, stroke=bronze)
    body += rect(25, 48, 10, 14, bronze, width=3)
    body += circle(30, 38, 14, bronze, width=3)
    body += path("M16 36 C15 20 45 20 44 36 C40 28 20 28 16 36 Z", dark, width=2.4)
    body += path("M20 62 L30 80 L40 62", "none", width=2.4, stroke=INK)
    body += path("M20 40 C20 34 22 31 26 30", "none", stroke=PAPER, width=2.4, opacity=0.45)
    return svg(77, 230, body, view=(0, 0, w, h))



# The ground and the tower's inner surfaces. Each is repeated across its box (the material's
# texture scale), so it is drawn to tile: nothing crosses its edges except lines that meet their
# own copy on the other side.


def _scatter(seed, count, w, h, margin):
    """Fixed positions spread over a picture (the same on every run)."""
    state = seed
    points = []
    for _ in range(count):
        state = (state * 1103515245 + 12345) % 2147483648
        x = margin + (state >> 8) % (w - 2 * margin)
        state = (state * 1103515245 + 12345) % 2147483648
        y = margin + (state >> 8) % (h - 2 * margin)
        points.append((x, y, state))
    return points


LAWN = "#74B85C"


def lawn():
    """The lawn around the tower: tufts of grass in two greens and a few daisies (37.5 x 20 units,
    repeated 8 x 12 times over the ground). A copy is no deeper than before: the ground is seen
    at a slant and each piece's picture is laid on it evenly, so a deeper piece would stretch
    the grass nearest the camera."""
    w, h = 960, 512
    body = rect(0, 0, w, h, LAWN, stroke=None)
    for x, y, r in _scatter(7, 41, w, h, 40):
        body += ellipse(x, y, 34 + r % 20, 18 + r % 9, L.lighter(LAWN, 0.12), stroke=None)
    for x, y, r in _scatter(11, 169, w, h, 10):
        tone = L.darker(LAWN, 0.2) if r % 3 else L.lighter(LAWN, 0.25)
        body += stroke(f"M{x - 5} {y - 7} L{x} {y + 3} L{x + 5} {y - 8}", tone, 2.4)
    for x, y, r in _scatter(5, 17, w, h, 16):
        for a in range(0, 360, 72):
            body += ellipse(x, y - 4, 2.6, 4.4, PAPER, stroke=None,
                            transform=f"rotate({a} {f(x)} {f(y)})")
        body += circle(x, y, 2.4, L.SUN, stroke=None)
    return svg(w, h, body, view=(0, 0, w, h))


PAVING = "#CFC8BA"


def paving():
    """The path to the entrance: stone slabs laid in rows (3.5 x 4 units, repeated)."""
    w = h = 256
    body = rect(0, 0, w, h, PAVING, stroke=None)
    joint = L.darker(PAVING, 0.22)
    for row in range(4):
        y = row * 64
        body += rect(0, y + 46, w, 18, L.darker(PAVING, 0.05), stroke=None, opacity=0.6)
        body += stroke(f"M0 {y + 1} H{w}", joint, 3)
        for x in ((0, 128) if row % 2 == 0 else (64, 192)):
            body += stroke(f"M{x + 1} {y} V{y + 64}", joint, 3)
        body += stroke(f"M8 {y + 8} H{w - 8}", L.lighter(PAVING, 0.35), 2)
    return svg(w, h, body, view=(0, 0, w, h))


FLOOR_TILE = "#E6E2D8"


def floor_tiles():
    """The floor slabs' top, under the rooms and along the corridor: square light tiles of
    2 x 2 units, sixteen to a picture (8 x 8 units, repeated: few copies are few pieces to draw)."""
    w = h = 512
    body = rect(0, 0, w, h, FLOOR_TILE, stroke=None)
    for x in range(0, w, 128):
        for y in range(0, h, 128):
            body += rect(x + 6, y + 6, 52, 52, L.lighter(FLOOR_TILE, 0.3), stroke=None, opacity=0.6)
            body += rect(x + 70, y + 70, 52, 52, L.lighter(FLOOR_TILE, 0.3), stroke=None,
                         opacity=0.6)
    joint = L.darker(FLOOR_TILE, 0.2)
    body += stroke(" ".join(f"M0 {v + 1} H{w} M{v + 1} 0 V{h}" for v in range(0, w, 64)), joint, 2)
    return svg(w, h, body, view=(0, 0, w, h))


def slab_front():
    """The front edge of a floor slab: a concrete band between two dark lines."""
    w, h = 2048, 14
    body = rect(0, 0, w, h, "#A7AEBD", stroke=None)
    body += rect(0, 0, w, 4, L.STONE_LIGHT, stroke=None)
    body += stroke(f"M0 1.5 H{w} M0 {h - 1.5} H{w}", INK, 3)
    for x in range(128, w, 256):
        body += stroke(f"M{x} 5 V{h - 3}", L.darker("#A7AEBD", 0.15), 2)
    return svg(w, h, body, view=(0, 0, w, h))


BACK_WALL = "#E9E4D9"


def back_wall():
    """The wall at the back of each floor, seen between the rooms: plaster over a dado and a
    skirting board, its panels 4 units wide (8 x 5.5 units, repeated along the floor)."""
    w, h = 512, 352
    body = rect(0, 0, w, h, BACK_WALL, stroke=None)
    body += rect(0, h - 120, w, 120, L.darker(BACK_WALL, 0.08), stroke=None)
    body += rect(0, h - 126, w, 8, L.lighter(BACK_WALL, 0.4), stroke=None)
    body += stroke(f"M0 {h - 126} H{w} M0 {h - 118} H{w}", L.darker(BACK_WALL, 0.3), 2)
    body += rect(0, h - 22, w, 22, "#B9A88C", stroke=None)
    body += stroke(f"M0 {h - 22} H{w}", INK, 3)
    body += stroke(f"M1 0 V{h - 126} M257 0 V{h - 126}", L.darker(BACK_WALL, 0.12), 2)
    return svg(w, h, body, view=(0, 0, w, h))


def corridor():
    """The corridor's end wall between the two rooms of a floor: the stairs' double door under
    its sign, with a bench beside it (5 x 5.26 units)."""
    w, h = 320, 336
    wall_colour = L.darker(BACK_WALL, 0.05)
    body = rect(0, 0, w, h, wall_colour, stroke=None)
    body += rect(0, h - 22, w, 22, "#B9A88C", stroke=None)
    body += stroke(f"M0 {h - 22} H{w}", INK, 3)
    # The double door to the stairs, with round windows.
    x0, top = 96, 120
    body += rect(x0 - 8, top - 8, 144, h - 22 - top + 8, L.STONE, width=LINE)
    for x in (x0, x0 + 66):
        body += rect(x, top, 62, h - 22 - top, "#7FA7C9", width=3)
        body += circle(x + 31, top + 46, 15, "#CFEFFF", width=3)
        body += rect(x + (50 if x == x0 else 6), top + 100, 6, 26, L.STONE_LIGHT, rx=2, width=2)
    # The stairs' sign: a green plate with white steps.
    body += rect(x0 + 22, top - 62, 92, 42, L.LEAF, rx=8, width=3)
    body += path(f"M{x0 + 40} {top - 30} H{x0 + 56} V{top - 38} H{x0 + 70} V{top - 46} H{x0 + 84} V"
                 f"{top - 54} H{x0 + 96}", "none", stroke=PAPER, width=4)
    # A hand rail along the wall and a bench to wait on.
    body += tube(f"M8 {h - 130} H{x0 - 16} M{x0 + 152} {h - 130} H{w - 8}", L.STONE_LIGHT, 5)
    body += rect(232, h - 70, 76, 12, "#C8935A", rx=3, width=3)
    body += rect(240, h - 58, 8, 36, L.STONE, width=2.4) + rect(292, h - 58, 8, 36, L.STONE, width=2.4)
    return svg(w, h, body, view=(0, 0, w, h))


def pedestal():
    """The statue's stone pedestal: a block under a coping, on a plinth, with the founder's
    bronze plaque (3 x 1.8 units)."""
    w, h = 192, 116
    stone = "#CDD0D8"
    body = rect(14, 18, w - 28, h - 36, stone, width=3)
    body += rect(4, 4, w - 8, 16, L.lighter(stone, 0.3), rx=3, width=3)
    body += rect(4, h - 20, w - 8, 16, L.darker(stone, 0.1), rx=3, width=3)
    body += rect(18, 22, 10, h - 44, PAPER, stroke=None, opacity=0.45)
    body += rect(w / 2 - 44, 38, 88, 40, "#B5793A", rx=4, width=3)
    body += stroke(f"M{w / 2 - 32} 50 H{w / 2 + 32} M{w / 2 - 26} 58 H{w / 2 + 26} M{w / 2 - 30} 66 "
                   f"H{w / 2 + 30}", "#8A5A2B", 3)
    return svg(w, h, body, view=(0, 0, w, h))


FACADE_W, FACADE_H = 1088, 150
WALL = "#F2E8D8"
GLASS = "#8FB7E8"


def facade_window(x, y, w, h):
    body = rect(x - 6, y + h - 2, w + 12, 10, STONE_TONE, rx=3, width=3)
    body += rect(x, y, w, h, GLASS, rx=4, width=3)
    body += path(f"M{x + 6} {y + h - 6} L{x + w * 0.5} {y + 6} H{x + w * 0.68} L{x + 16} {y + h - 6} Z",
                 PAPER, stroke=None, opacity=0.5)
    body += stroke(f"M{x + w / 2} {y} V{y + h}", INK, 3)
    return body


def facade_base(body_inside):
    """One storey: walls with a darker middle where the corridor runs, the slab's band below."""
    w, h = FACADE_W, FACADE_H
    side = round(w * 16 / 40)  # the rooms either side are 16 of the floor's 40 units
    body = rect(0, 0, w, h, WALL, stroke=None)
    body += rect(w / 2 - 4 * w / 40, 0, 8 * w / 40, h, "#E3D5BE", stroke=None)
    body += stroke(f"M{side + 12} 0 V{h - 14} M{w - side - 12} 0 V{h - 14}",
                   L.darker("#E3D5BE", 0.1), 3)
    body += body_inside
    body += rect(0, h - 14, w, 14, STONE_TONE, stroke=None)
    body += stroke(f"M0 {h - 14} H{w}", INK, 3)
    return body


def facade():
    """One floor of the tower seen from outside, repeated for every floor: three windows in
    front of each room and a tall glass strip where the corridor runs."""
    w, h = FACADE_W, FACADE_H
    side = round(w * 16 / 40)
    inside = ""
    for room_left in (w / 2 - 4 * w / 40 - side, w / 2 + 4 * w / 40):
        for i in range(3):
            inside += facade_window(room_left + 40 + i * (side - 80) / 3 + 12, 28, 96, 78)
    inside += rect(w / 2 - 36, 18, 72, 104, "#6F9FD8", rx=4, width=3)
    inside += stroke(f"M{w / 2 - 36} 52 H{w / 2 + 36} M{w / 2 - 36} 86 H{w / 2 + 36}", INK, 3)
    inside += path(f"M{w / 2 - 30} 48 L{w / 2 - 4} 22 H{w / 2 + 8} L{w / 2 - 18} 48 Z", PAPER,
                   stroke=None, opacity=0.4)
    return svg(w, h, facade_base(inside), view=(0, 0, w, h))


def facade_lobby():
    """The lobby from outside: shop windows either side and the glass entrance under its green
    sign with the hospital's heart."""
    w, h = FACADE_W, FACADE_H
    side = round(w * 16 / 40)
    inside = ""
    for room_left in (w / 2 - 4 * w / 40 - side, w / 2 + 4 * w / 40):
        for i in range(2):
            x = room_left + 40 + i * (side - 60) / 2
            inside += rect(x, 34, (side - 60) / 2 - 30, 92, GLASS, rx=4, width=3)
            inside += path(f"M{x + 8} 120 L{x + 60} 40 H{x + 84} L{x + 32} 120 Z", PAPER,
                           stroke=None, opacity=0.45)
            inside += stroke(f"M{x} 58 H{x + (side - 60) / 2 - 30}", INK, 3)
    # The entrance: two glass doors under a canopy and the sign.
    dw = 122
    x0 = w / 2 - dw / 2
    inside += rect(x0, 46, dw, h - 14 - 46, "#6F9FD8", width=3)
    for x in (x0 + 6, x0 + dw / 2 + 2):
        inside += rect(x, 54, dw / 2 - 8, h - 14 - 54, "#CFE6FA", rx=3, width=3)
    inside += path(f"M{x0 - 26} 46 H{x0 + dw + 26} L{x0 + dw + 14} 32 H{x0 - 14} Z", L.LEAF,
                   width=3)
    inside += rect(w / 2 - 58, 4, 116, 26, L.LEAF, rx=6, width=3)
    inside += group(g_heart(PAPER), tx=w / 2 - 50, ty=17 - 50, s=0.22)
    return svg(w, h, facade_base(inside), view=(0, 0, w, h))


def cloud(n):
    shapes = {1: ((90, 110, 60), (170, 80, 72), (260, 110, 58), (140, 130, 50), (220, 136, 46)),
              2: ((80, 90, 44), (150, 70, 56), (220, 96, 44)),
              3: ((70, 110, 50), (140, 80, 62), (230, 90, 66), (310, 118, 44), (190, 128, 44))}[n]
    w = {1: 340, 2: 280, 3: 380}[n]
    body = "".join(circle(x, y + 6, r, "#C9D8EA", stroke=None) for x, y, r in shapes)
    body += "".join(circle(x, y, r, PAPER, stroke=None) for x, y, r in shapes)
    return svg(w, 180, body, view=(0, 0, w, 180))


def draw_all():
    out = {}
    for kind in ("treatment", "observation", "investigation", "investive_care_unit", "waiting",
                 "break", "pharmacy", "placeholder"):
        out["Art/Rooms/room_" + kind] = room(kind)
    out["Art/Tower/lobby"] = lobby()
    out["Art/Tower/roof"] = roof()
    out["Art/Tower/roof_front"] = roof_front()
    out["Art/Tower/flag"] = flag()
    out["Art/Tower/flag_pole"] = flag_pole()
    out["Art/Tower/facade"] = facade()
    out["Art/Tower/facade_lobby"] = facade_lobby()
    out["Art/Tower/door"] = door_leaf()
    out["Art/Tower/lobby_door"] = lobby_door()
    out["Art/Tower/side_door"] = side_door()
    out["Art/Tower/reception_desk"] = reception_desk()
    out["Art/Tower/reception_desk_top"] = reception_desk_top()
    out["Art/Tower/lobby_chairs"] = lobby_chairs()
    out["Art/Tower/medicine_cabinet"] = medicine_cabinet()
    out["Art/Tower/statue"] = statue()
    out["Art/Tower/pedestal"] = pedestal()
    out["Art/Tower/lawn"] = lawn()
    out["Art/Tower/paving"] = paving()
    out["Art/Tower/floor_tiles"] = floor_tiles()
    out["Art/Tower/slab_front"] = slab_front()
    out["Art/Tower/back_wall"] = back_wall()
    out["Art/Tower/corridor"] = corridor()
    for n in (1, 2, 3):
        out[f"Art/Tower/cloud_{n}"] = cloud(n)
    return out
