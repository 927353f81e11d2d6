"""Drawing primitives and the glyphs the icons are built from.

Every glyph is drawn by hand in a 100 x 100 box (y down) and returned as SVG text. Compound
shapes are outlined once around their union: the parts are drawn first in ink with a wide
stroke, then again in their fill without a stroke.
"""

import math

from look import INK, OUTLINE, PAPER, LIGHT_ALPHA, SHADE, SHADE_ALPHA
import look as L


def f(v):
    """A number as short SVG text."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{f(v) if isinstance(v, (int, float)) else v}"')
    return " ".join(out)


def line_style(stroke=INK, width=OUTLINE):
    return dict(stroke=stroke, stroke_width=width, stroke_linejoin="round", stroke_linecap="round")


# Basic shapes: each takes its fill and an optional outline (stroke=None for none).
def circle(cx, cy, r, fill, stroke=INK, width=OUTLINE, **kw):
    st = line_style(stroke, width) if stroke else {}
    return f"<circle {attrs(cx=cx, cy=cy, r=r, fill=fill, **st, **kw)}/>"


def ellipse(cx, cy, rx, ry, fill, stroke=INK, width=OUTLINE, **kw):
    st = line_style(stroke, width) if stroke else {}
    return f"<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **st, **kw)}/>"


def rect(x, y, w, h, fill, rx=0, stroke=INK, width=OUTLINE, **kw):
    st = line_style(stroke, width) if stroke else {}
    return f"<rect {attrs(x=x, y=y, width=w, height=h, rx=rx or None, fill=fill, **st, **kw)}/>"


def path(d, fill, stroke=INK, width=OUTLINE, **kw):
    st = line_style(stroke, width) if stroke else {}
    return f"<path {attrs(d=d, fill=fill, **st, **kw)}/>"


def stroke(d, colour=INK, width=OUTLINE, **kw):
    """An open line."""
    return f"<path {attrs(d=d, fill='none', **line_style(colour, width), **kw)}/>"


def tube(d, colour, width):
    """A thick line with an ink outline."""
    return stroke(d, INK, width + 2 * OUTLINE) + stroke(d, colour, width)


def poly(points):
    return "M" + " L".join(f"{f(x)} {f(y)}" for x, y in points)


def group(body, tx=0, ty=0, s=1, rot=0, flip=False, opacity=None, cx=50, cy=50):
    """Moves, scales (about cx, cy), turns and mirrors a fragment."""
    parts = []
    if tx or ty:
        parts.append(f"translate({f(tx)} {f(ty)})")
    if rot:
        parts.append(f"rotate({f(rot)} {f(cx)} {f(cy)})")
    if s != 1 or flip:
        parts.append(f"translate({f(cx)} {f(cy)}) scale({f(-s if flip else s)} {f(s)}) "
                     f"translate({f(-cx)} {f(-cy)})")
    a = {}
    if parts:
        a["transform"] = " ".join(parts)
    if opacity is not None:
        a["opacity"] = opacity
    return f"<g {attrs(**a)}>{body}</g>" if a else body


def blob(shapes, fill):
    """Shapes outlined as one: `shapes` are functions of (fill, stroke, width)."""
    outer = "".join(s(INK, INK, 2 * OUTLINE) for s in shapes)
    inner = "".join(s(fill, None, 0) for s in shapes)
    return outer + inner


def star_points(cx, cy, r_out, r_in, n=5, turn=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts) + " Z"


def highlight(d):
    """The white gloss on the upper left of a shape."""
    return path(d, PAPER, stroke=None, opacity=LIGHT_ALPHA)


def shade(d):
    return path(d, SHADE, stroke=None, opacity=SHADE_ALPHA)


def svg(width, height, body, view=(0, 0, 100, 100)):
    vb = " ".join(f(v) for v in view)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="{vb}">\n{body}\n</svg>\n')


# ---------------------------------------------------------------------------------------------
# Glyphs: the things the icons show, each in the 100 box, roughly within 12..88.


def g_face():
    body = circle(50, 52, 34, L.SKIN[0])
    body += path("M18 44 C20 18 80 18 82 44 C70 32 30 32 18 44 Z", L.HAIR[1], width=2.4)
    body += circle(38, 52, 4, INK, stroke=None) + circle(62, 52, 4, INK, stroke=None)
    body += stroke("M40 70 Q50 64 60 70", INK, 3.5)
    body += circle(30, 62, 5, "#F29E9E", stroke=None, opacity=0.7)
    body += circle(70, 62, 5, "#F29E9E", stroke=None, opacity=0.7)
    return body


def g_stethoscope():
    body = tube("M32 16 V38 Q32 58 50 58 Q68 58 68 38 V16", L.STONE, 5)
    body += tube("M50 58 V68 Q50 84 64 84 Q74 84 76 74", L.STONE, 5)
    body += circle(76, 66, 11, L.STONE_LIGHT) + circle(76, 66, 5, L.SKY, stroke=None)
    body += circle(32, 15, 5, L.INK, stroke=None) + circle(68, 15, 5, L.INK, stroke=None)
    return body


def g_bone():
    parts = [lambda fi, st, w: rect(28, 42, 44, 16, fi, stroke=st, width=w)]
    for cx in (26, 74):
        for cy in (40, 60):
            parts.append(lambda fi, st, w, cx=cx, cy=cy: circle(cx, cy, 11, fi, stroke=st, width=w))
    body = blob(parts, "#F5E0B0")
    body += highlight("M30 45 H70 V49 H30 Z")
    return group(body, rot=-35)


def g_hand():
    fill = L.SKIN[1]
    parts = [lambda fi, st, w: rect(28, 44, 44, 40, fi, rx=14, stroke=st, width=w)]
    for x, y, h in ((29, 22, 36), (40, 14, 40), (51, 16, 38), (62, 24, 30)):
        parts.append(lambda fi, st, w, x=x, y=y, h=h: rect(x, y, 10, h, fi, rx=5, stroke=st, width=w))
    parts.append(lambda fi, st, w: rect(10, 50, 30, 11, fi, rx=5.5, stroke=st, width=w,
                                        transform="rotate(-35 30 56)"))
    body = blob(parts, fill)
    body += circle(44, 62, 4, "#D9534F", stroke=None) + circle(58, 70, 3, "#D9534F", stroke=None)
    body += circle(56, 54, 3, "#D9534F", stroke=None)
    return body


def g_cloud(fill="#C9B6F2"):
    parts = [lambda fi, st, w, c=c: circle(*c, fi, stroke=st, width=w)
             for c in ((36, 48, 16), (54, 38, 19), (70, 52, 15), (52, 60, 16), (30, 60, 11))]
    return blob(parts, fill)


def g_thought():
    body = g_cloud()
    body += circle(26, 80, 6, "#C9B6F2") + circle(16, 90, 3.5, "#C9B6F2")
    spiral = []
    for i in range(60):
        a = i * 0.3
        r = 1.2 + a * 1.7
        spiral.append((52 + r * math.cos(a), 50 + r * math.sin(a)))
    body += stroke(poly(spiral), L.NAVY, 3)
    return body


def g_brain():
    parts = [lambda fi, st, w: ellipse(50, 52, 33, 26, fi, stroke=st, width=w)]
    parts += [lambda fi, st, w, c=c: circle(*c, fi, stroke=st, width=w)
              for c in ((34, 38, 14), (50, 32, 14), (66, 38, 14), (74, 56, 12), (26, 56, 12))]
    body = blob(parts, "#F4A7B9")
    body += stroke("M50 24 V76", INK, 2.6)
    body += stroke("M30 46 Q38 40 42 48 M58 48 Q64 40 72 46 M30 64 Q38 58 42 66 M58 66 Q66 58 72 64",
                   INK, 2.6)
    return body


def g_teddy():
    brown, pale = "#E8C080", "#FFF0D6"  # a honey bear, lighter than the red heart
    body = circle(28, 30, 12, brown) + circle(72, 30, 12, brown)
    body += circle(28, 30, 6, pale, stroke=None) + circle(72, 30, 6, pale, stroke=None)
    body += circle(50, 54, 28, brown)
    body += ellipse(50, 66, 13, 10, pale)
    body += ellipse(50, 61, 5, 3.5, INK, stroke=None)
    body += circle(39, 48, 3.5, INK, stroke=None) + circle(61, 48, 3.5, INK, stroke=None)
    return body


def g_ear():
    body = path("M36 30 C38 8 78 8 76 38 C75 54 62 58 60 70 C58 86 40 90 34 78 C30 70 36 64 36 56 "
                "C36 48 34 40 36 30 Z", L.SKIN[1])
    body += stroke("M46 38 C46 24 66 24 66 40 C66 52 54 52 54 62", INK, 3.2)
    body += stroke("M52 40 C54 36 58 38 58 42", INK, 2.6)
    return body


def g_eye():
    body = path("M10 50 Q50 12 90 50 Q50 88 10 50 Z", PAPER)
    body += circle(50, 50, 17, L.SKY) + circle(50, 50, 7.5, INK, stroke=None)
    body += circle(56, 44, 3.5, PAPER, stroke=None)
    return body


HEART = "M50 86 C20 64 12 48 15 34 C19 18 40 15 50 31 C60 15 81 18 85 34 C88 48 80 64 50 86 Z"


def g_heart(fill="#E8474C"):
    return path(HEART, fill) + highlight("M24 34 C26 26 34 24 40 28 C34 30 28 34 26 40 Z")


def g_stomach():
    # The gullet enters at the top left; the pouch bulges to the right and leaves at the bottom.
    body = tube("M40 8 V26", "#F29E7D", 10)
    body += path("M34 24 C52 18 86 26 86 52 C86 76 66 88 46 84 C36 82 30 74 36 68 C42 62 52 66 58 60 "
                 "C64 52 56 44 44 44 C36 44 30 40 34 24 Z", "#F29E7D")
    body += tube("M40 80 C30 84 22 80 18 70", "#F29E7D", 8)
    body += highlight("M50 28 C62 28 76 36 78 48 C70 40 60 36 50 34 Z")
    return body


def g_lungs():
    pink = "#F4A7B9"
    body = tube("M50 12 V40 M50 40 Q44 46 38 48 M50 40 Q56 46 62 48", "#E0E4EE", 6)
    body += path("M44 36 C28 28 14 52 14 72 C14 86 30 88 40 82 C46 78 46 68 46 58 Z", pink)
    body += path("M56 36 C72 28 86 52 86 72 C86 86 70 88 60 82 C54 78 54 68 54 58 Z", pink)
    body += stroke("M36 52 Q32 62 34 72 M64 52 Q68 62 66 72", INK, 2.4)
    return body


def g_kidney(fill="#B8503F"):
    body = path("M56 14 C30 10 14 36 18 60 C22 84 48 92 62 78 C70 70 60 62 62 54 C64 46 78 46 78 34 "
                "C78 22 68 16 56 14 Z", fill)
    body += tube("M68 56 Q82 62 84 86", "#F2D16B", 4)
    body += highlight("M30 36 C34 28 42 24 48 24 C40 30 34 36 32 44 Z")
    return body


TOOTH = ("M24 26 C24 12 42 12 50 19 C58 12 76 12 76 26 C76 40 70 48 68 66 C66 86 56 88 54 72 "
         "C53 64 47 64 46 72 C44 88 34 86 32 66 C30 48 24 40 24 26 Z")


def g_tooth():
    return path(TOOTH, PAPER) + highlight("M32 24 C34 18 40 18 44 22 C38 24 36 28 35 34 Z")


def g_flower():
    body = tube("M50 60 Q48 78 52 92", L.LEAF_LIGHT, 5)
    for i in range(6):
        a = math.radians(i * 60 - 90)
        body += circle(50 + 20 * math.cos(a), 44 + 20 * math.sin(a), 12, "#A77BE8")
    body += circle(50, 44, 12, L.SUN)
    body += circle(46, 41, 2, L.GOLD_DARK, stroke=None) + circle(54, 46, 2, L.GOLD_DARK, stroke=None)
    return body


def g_clipboard():
    body = rect(22, 16, 56, 72, "#C8935A", rx=7)
    body += rect(29, 26, 42, 54, PAPER, rx=3, width=2.4)
    body += rect(38, 10, 24, 12, L.STONE, rx=4)
    for y in (38, 50, 62):
        body += stroke(f"M36 {y} H64", L.STONE, 3.5)
    body += stroke("M36 72 L42 76 L52 66", L.LEAF, 4)
    return body


def g_magnifier():
    body = tube("M62 62 L84 84", L.NAVY, 9)
    body += circle(44, 44, 26, "#CFEFFF", width=OUTLINE * 1.6)
    body += stroke("M30 38 Q34 28 44 26", PAPER, 4)
    return body


def g_monitor():
    body = rect(34, 74, 32, 10, L.STONE, rx=3) + rect(46, 66, 8, 10, L.STONE)
    body += rect(12, 18, 76, 52, "#1F2A3A", rx=8)
    body += stroke("M18 46 H34 L40 30 L48 60 L54 40 L58 46 H82", "#5CF08A", 4.5)
    return body


def g_chair():
    wood = "#C9A86B"
    body = rect(30, 66, 7, 22, wood, rx=2) + rect(63, 66, 7, 22, wood, rx=2)
    body += rect(26, 14, 48, 40, "#E8A060", rx=10)
    body += rect(20, 52, 60, 16, "#E8A060", rx=6)
    body += highlight("M32 22 H60 V28 H32 Z")
    return body


def g_cup():
    body = stroke("M38 10 Q32 16 38 22 Q44 28 38 34 M54 10 Q48 16 54 22 Q60 28 54 34", L.STONE, 3.5)
    body += tube("M64 46 C84 44 84 72 62 70", PAPER, 4)
    body += rect(20, 38, 48, 48, PAPER, rx=9)
    body += rect(20, 52, 48, 12, L.LEAF_LIGHT, stroke=None)
    body += rect(20, 38, 48, 48, "none", rx=9)
    return body


FLASK = ("M40 12 H60 V20 H57 V38 L80 76 C84 86 80 90 70 90 H30 C20 90 16 86 20 76 L43 38 V20 "
         "H40 Z")


def g_flask(liquid="#F28C26"):
    body = path(FLASK, "#E8F6FF")
    body += path("M31 62 H69 L78 78 C81 86 78 88 70 88 H30 C22 88 19 86 22 78 Z", liquid,
                 stroke=None)
    body += path(FLASK, "none")
    body += circle(44, 76, 3, PAPER, stroke=None) + circle(56, 70, 2, PAPER, stroke=None)
    return body


def g_bell():
    body = rect(14, 74, 72, 12, L.STONE, rx=4)
    body += path("M18 74 C18 44 34 30 50 30 C66 30 82 44 82 74 Z", L.GOLD)
    body += rect(44, 18, 12, 12, L.GOLD_DARK, rx=3)
    body += highlight("M28 62 C28 50 36 40 46 38 C40 44 34 52 34 64 Z")
    return body


def g_flag():
    body = tube("M28 90 V12", L.STONE, 5)
    body += path("M30 16 C46 10 58 24 82 16 V52 C58 60 46 46 30 52 Z", L.LEAF_LIGHT)
    body += path("M56 22 C50 18 44 26 56 40 C68 26 62 18 56 22 Z", PAPER, width=2.4)
    return body


def g_door():
    body = rect(22, 12, 56, 78, "#8FB7E8", rx=6)
    body += rect(30, 20, 40, 62, "#CFE6FA", rx=3, width=2.4)
    body += circle(62, 54, 4, L.GOLD)
    return body


def g_cross(fill=PAPER):
    return path("M38 14 H62 V38 H86 V62 H62 V86 H38 V62 H14 V38 H38 Z", fill)


def g_coin():
    body = circle(50, 50, 38, L.GOLD)
    body += circle(50, 50, 28, "none", width=2.6, stroke_dasharray="0")
    body += path(star_points(50, 50, 17, 8), L.GOLD_DARK, stroke=None)
    body += highlight("M22 40 C26 26 38 16 52 16 C40 22 30 32 28 46 Z")
    return body


def g_gem():
    body = path("M26 18 H74 L92 40 L50 90 L8 40 Z", L.RUBY)
    body += stroke("M8 40 H92 M26 18 L38 40 L50 90 L62 40 L74 18 M38 40 L50 18 L62 40", INK, 2.4)
    body += path("M26 18 H50 L38 40 H8 Z", PAPER, stroke=None, opacity=0.35)
    return body


def g_book(cover=L.NAVY):
    body = path("M16 22 C30 16 42 18 50 26 C58 18 70 16 84 22 V82 C70 76 58 78 50 86 C42 78 30 76 "
                "16 82 Z", PAPER)
    body += path("M20 26 C32 21 42 22 50 30 V80 C42 74 32 73 20 78 Z", cover, width=2.4)
    body += path("M80 26 C68 21 58 22 50 30 V80 C58 74 68 73 80 78 Z", cover, width=2.4)
    body += stroke("M50 30 V82", INK, 2.4)
    body += path(star_points(35, 50, 8, 3.5), L.GOLD, stroke=None)
    return body


def g_star(fill=L.SKY):
    return path(star_points(50, 52, 42, 19), fill, width=OUTLINE * 1.1) + highlight(
        "M44 24 L38 40 L22 42 L36 46 Z")


def g_clock():
    body = circle(50, 52, 36, PAPER, width=OUTLINE * 1.4)
    for i in range(12):
        a = math.radians(i * 30)
        r0 = 28 if i % 3 else 24
        body += stroke(f"M{f(50 + r0 * math.sin(a))} {f(52 - r0 * math.cos(a))} "
                       f"L{f(50 + 31 * math.sin(a))} {f(52 - 31 * math.cos(a))}", INK, 2.4)
    body += stroke("M50 52 V30 M50 52 L64 60", INK, 4.5)
    body += circle(50, 52, 3.5, L.RUBY, stroke=None)
    body += rect(44, 8, 12, 8, L.STONE, rx=2)
    return body


def g_hourglass():
    body = rect(24, 10, 52, 10, "#A0704A", rx=3) + rect(24, 80, 52, 10, "#A0704A", rx=3)
    body += path("M30 20 H70 C70 40 56 44 56 50 C56 56 70 60 70 80 H30 C30 60 44 56 44 50 C44 44 "
                 "30 40 30 20 Z", "#E8F6FF")
    body += path("M36 78 C40 66 48 64 50 58 C52 64 60 66 64 78 Z", L.SUN, stroke=None)
    body += path("M38 30 H62 C60 38 52 42 50 46 C48 42 40 38 38 30 Z", L.SUN, stroke=None)
    return body


def g_padlock():
    body = tube("M34 46 V32 C34 14 66 14 66 32 V46", L.STONE, 6)
    body += rect(22, 44, 56, 42, L.GOLD, rx=8)
    body += circle(50, 60, 6, INK, stroke=None) + rect(47, 60, 6, 14, INK, stroke=None)
    return body


def g_gift():
    body = rect(16, 42, 68, 44, L.RUBY, rx=4)
    body += rect(12, 30, 76, 16, L.RUBY, rx=4)
    body += rect(44, 30, 12, 56, L.GOLD)
    body += path("M50 30 C40 10 20 18 30 28 Z M50 30 C60 10 80 18 70 28 Z", L.GOLD)
    return body


def g_play():
    return path("M34 20 L80 50 L34 80 Z", PAPER, width=OUTLINE * 1.2)


def g_lightning(fill=L.SUN):
    return path("M58 6 L22 56 H46 L38 94 L78 40 H54 Z", fill)


def g_hammer():
    body = tube("M36 54 L72 88", "#A0704A", 9)
    body += path("M20 30 L44 8 L62 26 L54 34 L60 40 L52 48 L46 42 L38 50 Z", L.STONE)
    return body


def g_check(colour=L.LEAF_LIGHT):
    return tube("M20 52 L40 72 L80 28", colour, 10)


def g_plus(colour=L.LEAF_LIGHT):
    return path("M40 16 H60 V40 H84 V60 H60 V84 H40 V60 H16 V40 H40 Z", colour)


def g_arrow_up(colour=L.LEAF_LIGHT):
    return path("M50 10 L86 48 H64 V90 H36 V48 H14 Z", colour)


def g_pill(a="#F28C26", b=PAPER):
    body = rect(14, 36, 72, 28, a, rx=14, transform="rotate(-35 50 50)")
    body += path("M50 36 H72 A14 14 0 0 1 72 64 H50 Z", b, transform="rotate(-35 50 50)")
    body += rect(14, 36, 72, 28, "none", rx=14, transform="rotate(-35 50 50)")
    return body


def g_cabinet():
    body = rect(16, 12, 68, 78, "#E8F6FF", rx=6)
    body += stroke("M50 12 V90 M16 46 H84", INK, OUTLINE)
    body += g_cross_small(33, 30, L.LEAF_LIGHT) + g_cross_small(67, 30, L.LEAF_LIGHT)
    body += circle(44, 68, 3, INK, stroke=None) + circle(56, 68, 3, INK, stroke=None)
    return body


def g_cross_small(cx, cy, fill, s=8):
    h = s / 2.5
    d = (f"M{f(cx - h)} {f(cy - s)} H{f(cx + h)} V{f(cy - h)} H{f(cx + s)} V{f(cy + h)} "
         f"H{f(cx + h)} V{f(cy + s)} H{f(cx - h)} V{f(cy + h)} H{f(cx - s)} V{f(cy - h)} "
         f"H{f(cx - h)} Z")
    return path(d, fill, width=2)


def g_doctor_head():
    body = path("M14 96 C14 70 30 62 50 62 C70 62 86 70 86 96 Z", PAPER)
    body += path("M42 62 L50 80 L58 62 Z", L.SKY, width=2.4)
    body += circle(50, 38, 22, L.SKIN[1])
    body += path("M28 36 C28 12 72 12 72 36 C64 26 36 26 28 36 Z", L.HAIR[0], width=2.4)
    body += tube("M36 62 Q36 80 48 82", L.STONE, 3)
    return body


def g_hand_tap():
    body = path("M42 88 C30 80 22 66 24 58 C26 52 32 54 36 60 V26 C36 18 46 18 46 26 V48 "
                "C46 42 56 42 56 50 C56 44 66 44 66 52 C66 46 76 46 76 54 V70 C76 80 70 88 62 88 Z",
                L.SKIN[0])
    body += stroke("M22 22 L14 14 M41 10 V2 M60 22 L68 14", INK, 3.5)
    return body


def g_gamepad():
    body = path("M18 38 C10 38 6 76 18 78 C26 80 30 66 38 66 H62 C70 66 74 80 82 78 C94 76 90 38 "
                "82 38 Z", L.NAVY)
    body += stroke("M26 52 H40 M33 45 V59", PAPER, 4.5)
    body += circle(66, 48, 4.5, L.RUBY, stroke=None) + circle(74, 56, 4.5, L.SUN, stroke=None)
    return body


def g_note():
    body = tube("M40 70 V20 L78 12 V62", INK, 3)
    body += ellipse(32, 72, 12, 9, INK, transform="rotate(-20 32 72)")
    body += ellipse(70, 64, 12, 9, INK, transform="rotate(-20 70 64)")
    return body


def g_candy():
    body = path("M30 50 L10 34 V66 Z M70 50 L90 34 V66 Z", "#F7A6C6")
    body += circle(50, 50, 22, "#E2574C")
    body += stroke("M36 40 Q50 50 40 62 M52 30 Q60 46 64 60", PAPER, 4)
    return body


def g_drink():
    body = tube("M58 30 L70 6 H82", "#E2574C", 4)
    body += path("M26 26 H74 L66 88 H34 Z", "#CFEFFF")
    body += path("M30 44 H70 L65 86 H35 Z", "#F39A3D", stroke=None)
    body += path("M26 26 H74 L66 88 H34 Z", "none")
    return body


def g_patch():
    body = rect(10, 36, 80, 28, "#F2C08A", rx=14, transform="rotate(-30 50 50)")
    body += rect(36, 38, 28, 24, "#FBE3C2", rx=4, transform="rotate(-30 50 50)")
    for x, y in ((44, 46), (54, 44), (48, 54), (58, 52)):
        body += circle(x, y, 1.8, "#C98A5A", stroke=None)
    return body


def g_thermometer():
    body = rect(40, 8, 20, 64, PAPER, rx=10)
    body += circle(50, 76, 16, "#E2574C")
    body += rect(46, 34, 8, 40, "#E2574C", stroke=None)
    for y in (20, 28, 36, 44, 52):
        body += stroke(f"M60 {y} H66", INK, 2.2)
    return body


def g_sandwich():
    body = path("M12 58 C12 30 88 30 88 58 Z", "#E8B46A")
    body += path("M10 58 H90 C92 62 88 66 84 66 H16 C12 66 8 62 10 58 Z", L.LEAF_LIGHT)
    body += rect(12, 66, 76, 10, "#E2574C", rx=3)
    body += rect(12, 76, 76, 12, "#E8B46A", rx=5)
    body += circle(36, 44, 2.4, PAPER, stroke=None) + circle(56, 40, 2.4, PAPER, stroke=None)
    return body


def g_gear():
    """A cog of eight square teeth in dark steel, a white hub in its middle."""
    pts = []
    for i in range(8):
        mid = math.radians(i * 45)
        for da, r in ((-17, 30), (-11, 44), (11, 44), (17, 30)):
            a = mid + math.radians(da)
            pts.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
    return path(poly(pts) + " Z", "#5C6478") + circle(50, 50, 14, PAPER)


def g_cart():
    body = tube("M8 20 H22 L32 66 H78", INK, 1)
    body += path("M24 30 H86 L78 58 H30 Z", L.GOLD)
    body += circle(38, 78, 8, L.STONE) + circle(72, 78, 8, L.STONE)
    return body


def g_trophy():
    body = tube("M28 26 C8 26 12 52 34 52 M72 26 C92 26 88 52 66 52", L.GOLD, 4)
    body += path("M26 14 H74 V34 C74 54 62 62 50 62 C38 62 26 54 26 34 Z", L.GOLD)
    body += rect(44, 60, 12, 14, L.GOLD_DARK)
    body += rect(30, 74, 40, 14, "#A0704A", rx=3)
    body += highlight("M34 20 H44 V40 C40 44 36 42 34 36 Z")
    return body


def g_people():
    body = circle(34, 36, 13, L.SKIN[2]) + path("M12 84 C12 60 56 60 56 84 Z", L.CLOTHES[5])
    body += circle(64, 32, 14, L.SKIN[0]) + path("M40 86 C40 58 88 58 88 86 Z", L.CLOTHES[0])
    return body


def g_info():
    """A white disc with a navy "i"."""
    body = circle(50, 50, 44, PAPER)
    body += rect(41, 42, 18, 40, L.NAVY, rx=5, stroke=None)
    body += circle(50, 26, 10, L.NAVY, stroke=None)
    return body


def g_speaker():
    """Sounds: a navy speaker sounding to the right."""
    body = path("M8 36 H28 L56 12 V88 L28 64 H8 Z", L.NAVY)
    body += tube("M68 34 Q76 50 68 66", L.NAVY, 6)
    body += tube("M80 22 Q96 50 80 78", L.NAVY, 6)
    return body


def g_video():
    body = rect(12, 20, 76, 56, "#1F2A3A", rx=10)
    body += path("M42 34 L64 48 L42 62 Z", PAPER, width=2.4)
    body += rect(30, 80, 40, 8, L.STONE, rx=3)
    return body


def g_rooms():
    """The tower's room catalogue: a building cut open, three floors of two coloured rooms."""
    body = path("M10 30 L50 8 L90 30 Z", L.STONE_LIGHT)
    body += rect(14, 30, 72, 60, PAPER, rx=3)
    cells = (("treatment", "pharmacy"), ("observation", "break"), ("investigation", "treatment"))
    for row, kinds in enumerate(cells):
        for col, kind in enumerate(kinds):
            body += rect(19 + col * 33, 35 + row * 18, 29, 14, L.ROOM_KIND[kind], rx=2, width=2.4)
    return body


def g_menu():
    """The main menu that fans out: three bars."""
    return "".join(rect(16, y, 68, 15, L.NAVY, rx=7.5) for y in (20, 42.5, 65))


def g_dots(colour=PAPER):
    """Something under way: three dots in a row."""
    return "".join(circle(x, 50, 9, colour, stroke=None) for x in (24, 50, 76))


def g_x(colour=PAPER):
    return tube("M26 26 L74 74 M74 26 L26 74", colour, 10)


def g_shoe():
    body = path("M14 70 C14 52 22 40 30 30 H48 C50 40 58 46 74 50 C86 54 90 62 88 74 H14 Z",
                L.SKY)
    body += rect(12, 72, 78, 10, PAPER, rx=4)
    body += stroke("M36 40 L44 44 M32 48 L42 52", PAPER, 3.5)
    body += stroke("M6 30 H20 M2 42 H16 M6 54 H14", INK, 3.5)
    return body


def g_battery():
    body = rect(16, 28, 64, 44, PAPER, rx=7, width=OUTLINE * 1.2)
    body += rect(80, 40, 8, 20, INK, rx=2, stroke=None)
    body += rect(22, 34, 16, 32, L.LEAF_LIGHT, rx=3, width=2)
    body += rect(40, 34, 16, 32, L.LEAF_LIGHT, rx=3, width=2)
    body += rect(58, 34, 16, 32, L.LEAF_LIGHT, rx=3, width=2)
    return body


def g_target():
    body = circle(50, 50, 38, PAPER) + circle(50, 50, 26, "#E2574C") + circle(50, 50, 14, PAPER)
    body += circle(50, 50, 6, "#E2574C")
    body += tube("M50 50 L84 16", "#A0704A", 3)
    return body


GLYPHS = {
    "face": g_face, "stethoscope": g_stethoscope, "bone": g_bone, "hand": g_hand,
    "thought": g_thought, "brain": g_brain, "teddy": g_teddy, "ear": g_ear, "eye": g_eye,
    "heart": g_heart, "stomach": g_stomach, "lungs": g_lungs, "kidney": g_kidney,
    "tooth": g_tooth, "flower": g_flower, "clipboard": g_clipboard, "magnifier": g_magnifier,
    "monitor": g_monitor, "chair": g_chair, "cup": g_cup, "flask": g_flask, "bell": g_bell,
    "flag": g_flag, "door": g_door,
}


# ---------------------------------------------------------------------------------------------
# Symptom marks: small signs drawn in the 100 box, shown on a white disc beside a glyph.


def m_spiral():
    pts = []
    for i in range(70):
        a = i * 0.26
        r = 1 + a * 2.1
        pts.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
    return stroke(poly(pts), L.NAVY, 7)


def m_zz():
    return stroke("M18 30 H44 L18 62 H44 M54 48 H80 L54 80 H80", L.NAVY, 8)


def m_bubbles():
    return (circle(40, 60, 22, "#BFE8FF", width=5) + circle(68, 30, 15, "#BFE8FF", width=5)
            + circle(74, 72, 9, "#BFE8FF", width=5))


def m_wave(colour=L.SKY_DARK):
    pts = [(10 + i * 2, 50 + 18 * math.sin(i * 0.35)) for i in range(41)]
    return stroke(poly(pts), colour, 10)


def m_spots():
    return (circle(32, 34, 12, "#E2574C", width=4) + circle(66, 40, 9, "#E2574C", width=4)
            + circle(44, 70, 14, "#E2574C", width=4) + circle(74, 72, 7, "#E2574C", width=4))


def m_scales():
    body = ""
    for row, y in enumerate((34, 54, 74)):
        for x in range(20 + (row % 2) * 12, 90, 24):
            body += path(f"M{x - 12} {y} A12 12 0 0 0 {x + 12} {y}", "#7BCB6A", width=4)
    return body


def m_rainbow():
    body = ""
    for r, c in ((40, "#E2574C"), (31, "#F2C94C"), (22, "#6CC35A"), (13, "#4F86D9")):
        body += stroke(f"M{50 - r} 74 A{r} {r} 0 0 1 {50 + r} 74", c, 9)
    return body


def m_sun():
    body = ""
    for i in range(8):
        a = math.radians(i * 45)
        body += stroke(f"M{f(50 + 28 * math.cos(a))} {f(50 + 28 * math.sin(a))} "
                       f"L{f(50 + 44 * math.cos(a))} {f(50 + 44 * math.sin(a))}", L.GOLD_DARK, 8)
    return body + circle(50, 50, 20, L.SUN, width=5)


def m_updown():
    return (path("M30 8 L52 36 H38 V60 H22 V36 H8 Z", L.LEAF_LIGHT, width=4)
            + path("M70 92 L48 64 H62 V40 H78 V64 H92 Z", "#E2574C", width=4))


def m_drop(colour=L.SKY):
    return path("M50 8 C62 30 78 46 78 64 C78 82 64 92 50 92 C36 92 22 82 22 64 C22 46 38 30 50 8 Z",
                colour, width=5)


def m_mirror():
    return (tube("M50 80 V94", "#A0704A", 6) + ellipse(50, 46, 30, 38, L.GOLD, width=5)
            + ellipse(50, 46, 20, 28, "#CFEFFF", width=3) + stroke("M40 30 L56 46 L46 60", INK, 3))


def m_rain():
    body = g_cloud("#9AA3B5")
    for x in (30, 50, 70):
        body += stroke(f"M{x} 80 L{x - 6} 94", L.SKY_DARK, 6)
    return group(body, ty=-10)


def m_cross_x():
    return tube("M20 20 L80 80 M80 20 L20 80", "#E2574C", 12)


def m_note():
    return group(g_note(), s=1.1)


def m_wind():
    return stroke("M10 30 H62 C78 30 78 10 64 12 M10 52 H80 C94 52 94 74 78 72 M10 74 H48", L.SKY_DARK,
                  8)


def m_echo():
    body = circle(20, 50, 9, INK, stroke=None)
    for r in (22, 40, 58):
        body += stroke(f"M{20 + r * 0.7:.1f} {50 - r * 0.7:.1f} A{r} {r} 0 0 1 {20 + r * 0.7:.1f} "
                       f"{50 + r * 0.7:.1f}", L.NAVY, 7)
    return body


def m_star():
    return path(star_points(50, 52, 44, 20), L.SUN, width=5)


def m_flame():
    return (path("M50 6 C60 26 82 40 82 64 C82 84 66 94 50 94 C34 94 18 84 18 64 C18 48 30 40 34 26 "
                 "C40 36 44 40 48 40 C48 28 46 18 50 6 Z", "#F26B2D", width=5)
            + path("M50 52 C56 62 66 68 66 78 C66 88 58 92 50 92 C42 92 34 88 34 78 C34 68 44 62 50 52 "
                   "Z", L.SUN, stroke=None))


def m_knot():
    return tube("M50 84 C20 60 16 24 36 20 C52 16 56 40 50 50 C44 40 48 16 64 20 C84 24 80 60 50 84 Z",
                "#C8893B", 8)


def m_question():
    return (tube("M30 34 C30 10 72 10 72 34 C72 50 50 50 50 64", L.NAVY, 8)
            + circle(50, 84, 7, L.NAVY, width=4))


def m_snowflake():
    body = ""
    for i in range(3):
        a = math.radians(i * 60)
        dx, dy = 40 * math.cos(a), 40 * math.sin(a)
        body += stroke(f"M{f(50 - dx)} {f(50 - dy)} L{f(50 + dx)} {f(50 + dy)}", L.SKY_DARK, 8)
    for i in range(6):
        a = math.radians(i * 60)
        x, y = 50 + 26 * math.cos(a), 50 + 26 * math.sin(a)
        for s in (-1, 1):
            b = a + s * math.radians(45) + math.pi
            body += stroke(f"M{f(x)} {f(y)} L{f(x + 12 * math.cos(b))} {f(y + 12 * math.sin(b))}",
                           L.SKY_DARK, 6)
    return body


def m_moon():
    return path("M60 8 C30 12 14 40 22 66 C30 90 62 98 84 78 C58 80 40 60 42 40 C44 24 50 14 60 8 Z",
                L.SUN, width=5) + circle(70, 24, 4, L.SUN, stroke=None)


def m_pebbles():
    return (ellipse(32, 66, 20, 15, L.STONE, width=4) + ellipse(66, 70, 16, 12, L.STONE_LIGHT, width=4)
            + ellipse(52, 36, 17, 13, "#B5BCCB", width=4))


def m_candy():
    return g_candy()


def m_paw():
    body = ellipse(50, 66, 22, 18, "#8A5A3C", width=4)
    for x, y in ((22, 38), (40, 22), (60, 22), (78, 38)):
        body += circle(x, y, 10, "#8A5A3C", width=4)
    return body


def m_nut():
    return (path("M20 44 C20 20 80 20 80 44 Z", "#8A5A3C", width=5)
            + path("M24 44 H76 C76 70 60 90 50 92 C40 90 24 70 24 44 Z", "#D9A05B", width=5)
            + tube("M50 24 V10", "#8A5A3C", 4))


def m_exclaim():
    return rect(40, 8, 20, 58, "#E2574C", rx=8, width=5) + circle(50, 84, 10, "#E2574C", width=5)


def m_drum():
    return (tube("M30 30 L10 6 M70 30 L90 6", "#A0704A", 5)
            + rect(16, 36, 68, 50, "#E2574C", rx=8, width=5)
            + ellipse(50, 38, 34, 12, "#FFF3DC", width=5)
            + stroke("M18 50 L34 84 L50 50 L66 84 L82 50", L.GOLD, 4))


def m_speed():
    return (stroke("M8 30 H40 M4 50 H36 M8 70 H40", L.NAVY, 8)
            + path("M46 20 L92 50 L46 80 Z", "#E2574C", width=5))


def m_sparkles():
    return (path(star_points(38, 56, 36, 10, 4), L.SUN, width=4)
            + path(star_points(76, 24, 20, 6, 4), L.SUN, width=4))


def m_zigzag():
    return stroke("M8 56 L24 30 L40 70 L56 26 L72 66 L92 40", "#E2574C", 9)


def m_lightning():
    return g_lightning()


def m_thermometer():
    return g_thermometer()


def m_arrow_up():
    return g_arrow_up()


def m_crack():
    return stroke("M52 4 L38 34 L60 52 L40 74 L52 96", INK, 9)


def m_balloon():
    return (stroke("M50 74 Q42 84 54 96", INK, 4) + ellipse(50, 40, 30, 34, "#E2574C", width=5)
            + path("M44 74 H56 L50 66 Z", "#E2574C", width=3))


def m_mask():
    return (path("M10 24 C36 34 64 34 90 24 C90 64 72 88 50 88 C28 88 10 64 10 24 Z", PAPER, width=5)
            + ellipse(34, 48, 8, 5, INK, stroke=None) + ellipse(66, 48, 8, 5, INK, stroke=None)
            + stroke("M36 72 Q50 62 64 72", INK, 5))


MARKS = {
    "spiral": m_spiral, "zz": m_zz, "bubbles": m_bubbles, "wave": m_wave, "spots": m_spots,
    "scales": m_scales, "rainbow": m_rainbow, "sun": m_sun, "updown": m_updown, "drop": m_drop,
    "mirror": m_mirror, "rain": m_rain, "cross": m_cross_x, "note": m_note, "wind": m_wind,
    "echo": m_echo, "star": m_star, "flame": m_flame, "knot": m_knot, "question": m_question,
    "snowflake": m_snowflake, "moon": m_moon, "pebbles": m_pebbles, "candy": m_candy,
    "paw": m_paw, "nut": m_nut, "exclaim": m_exclaim, "drum": m_drum, "speed": m_speed,
    "sparkles": m_sparkles, "zigzag": m_zigzag, "lightning": m_lightning,
    "thermometer": m_thermometer, "arrow_up": m_arrow_up, "crack": m_crack,
    "balloon": m_balloon, "mask": m_mask,
}
