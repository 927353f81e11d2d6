"""The characters: a billboard sheet per skin (the poses the characters play, facing left and
right) and a portrait per skin for the dialogs.

A sheet is five frames wide and two high, each frame 80 x 160 pixels: the columns are idle,
walk_1, walk_2, treatment and rest, the upper row faces left and the lower row right. A portrait
is the head and shoulders of the idle frame in a disc, 200 x 200 pixels.
"""

import look as L
from look import INK, PAPER
from shapes import circle, ellipse, group, path, rect, stroke, svg, tube

POSES = ("idle", "walk_1", "walk_2", "treatment", "rest")
FRAME_W, FRAME_H = 80, 160  # pixels; drawn in a 100 x 200 box

# How many skins of each kind the character records pick from (numbered from 1).
FEMALE_DOCTORS = 27
MALE_DOCTORS = 7
FEMALE_PATIENTS = 13
MALE_PATIENTS = 7
CHILDREN = 7


class Look:
    def __init__(self, skin, hair, style, top, bottom, role, female, child=False):
        self.skin, self.hair, self.style = skin, hair, style
        self.top, self.bottom, self.role = top, bottom, role
        self.female, self.child = female, child


def hair_shape(look, back):
    """Hair drawn behind the head (back=True) or over it."""
    c = look.hair
    s = look.style
    if back:
        if look.female and s == 0:  # long
            return path("M22 44 C22 16 78 16 78 44 V84 C70 90 30 90 22 84 Z", c, width=2.6)
        if look.female and s == 1:  # ponytail
            return path("M70 36 C92 40 96 70 84 86 C82 70 78 58 70 52 Z", c, width=2.6)
        if look.female and s == 2:  # bun
            return circle(70, 24, 12, c, width=2.6)
        return ""
    if look.role == "nurse":
        return (path("M24 40 C24 14 76 14 76 40 C66 30 34 30 24 40 Z", c, width=2.6)
                + path("M30 26 L34 10 H66 L70 26 Z", PAPER, width=2.6))
    if not look.female and s == 2:  # bald with a fringe at the back
        return path("M62 34 C78 36 80 50 76 60 C74 50 70 42 62 40 Z", c, width=2.4)
    if not look.female and s == 1:  # side parting
        return path("M24 44 C20 14 76 10 78 40 C70 28 50 24 34 30 C30 34 28 40 24 44 Z", c, width=2.6)
    return path("M23 44 C22 14 78 14 77 44 C70 30 56 26 42 28 C34 32 28 38 23 44 Z", c, width=2.6)


def head(look):
    body = hair_shape(look, True)
    body += circle(50, 46, 26, look.skin)
    body += circle(26, 50, 5, look.skin, width=2.4)  # the nose: characters face left
    body += hair_shape(look, False)
    return body


def face(look, pose):
    if pose == "rest":
        eyes = stroke("M33 48 Q37 51 41 48 M49 48 Q53 51 57 48", INK, 2.6)
    else:
        eyes = circle(37, 47, 3.4, INK, stroke=None) + circle(53, 47, 3.4, INK, stroke=None)
    body = eyes + stroke("M36 60 Q42 64 48 60", INK, 2.6)
    body += circle(58, 56, 4, "#F29E9E", stroke=None, opacity=0.6)
    if look.role in ("pharmacist", "head"):
        body += circle(37, 47, 7, "none", width=2.2) + circle(53, 47, 7, "none", width=2.2)
        body += stroke("M44 47 H46", INK, 2.2)
    return body


def limbs(pose):
    """Hands and feet for a pose: (back hand, front hand, back foot, front foot, sitting)."""
    if pose == "walk_1":
        return (64, 122), (34, 122), (66, 188), (32, 188), False
    if pose == "walk_2":
        return (34, 124), (64, 120), (32, 188), (66, 188), False
    if pose == "treatment":
        return (44, 126), (14, 104), (46, 190), (54, 190), False
    if pose == "rest":
        return (40, 128), (30, 110), (24, 188), (30, 188), True
    return (56, 128), (44, 128), (44, 190), (56, 190), False


def figure(look, pose, full_size=False):
    back_hand, front_hand, back_foot, front_foot, sitting = limbs(pose)
    coat = look.role in ("doctor", "pharmacist")
    arm_colour = PAPER if coat else look.top
    leg_colour = look.bottom
    body = ""
    hip_y = 140 if sitting else 136
    # The back leg and arm, a shade darker.
    if sitting:
        body += tube(f"M56 {hip_y} H30 L{back_foot[0]} {back_foot[1] - 6}", L.darker(leg_colour, 0.15), 13)
    else:
        body += tube(f"M54 {hip_y} L{back_foot[0]} {back_foot[1] - 6}", L.darker(leg_colour, 0.15), 13)
    body += ellipse(back_foot[0] - 5, back_foot[1] - 3, 10, 6, "#3B2A20", width=2.4)
    body += tube(f"M56 84 L{back_hand[0]} {back_hand[1]}", L.darker(arm_colour, 0.12), 11)
    body += circle(back_hand[0], back_hand[1], 6, look.skin, width=2.4)
    # The body.
    if coat:
        body += rect(30, 74, 40, 62, look.top, rx=12, width=2.8)
        body += path("M28 84 C28 74 36 70 50 70 C64 70 72 74 72 84 V156 H28 Z", PAPER, width=2.8)
        body += path("M42 72 L50 96 L58 72 Z", look.top, width=2.2)
        if look.role == "doctor":
            body += stroke("M42 74 Q40 100 50 104 Q60 100 58 74", L.STONE, 2.6)
            body += circle(50, 106, 4, L.STONE_LIGHT, width=2)
        else:
            body += rect(54, 110, 12, 14, L.ROOM_KIND["pharmacy"], rx=2, width=2)
    elif look.role == "head":
        body += path("M28 84 C28 74 36 70 50 70 C64 70 72 74 72 84 V140 H28 Z", L.NAVY, width=2.8)
        body += path("M42 72 L50 90 L58 72 Z", PAPER, width=2.2)
        body += path("M48 76 H52 L54 100 L50 106 L46 100 Z", "#E2574C", width=2)
    else:
        body += path("M30 84 C30 74 36 70 50 70 C64 70 70 74 70 84 V138 H30 Z", look.top, width=2.8)
        if look.role == "patient":
            body += stroke("M40 76 Q50 86 60 76", L.darker(look.top, 0.25), 2.6)
        else:  # the nurse's scrubs have a pocket
            body += rect(52, 92, 12, 10, L.lighter(look.top, 0.3), rx=2, width=2)
    # The front leg and arm.
    if sitting:
        body += tube(f"M46 {hip_y} H28 L{front_foot[0]} {front_foot[1] - 6}", leg_colour, 13)
    else:
        body += tube(f"M46 {hip_y} L{front_foot[0]} {front_foot[1] - 6}", leg_colour, 13)
    body += ellipse(front_foot[0] - 5, front_foot[1] - 3, 10, 6, "#3B2A20", width=2.4)
    body += tube(f"M46 84 L{front_hand[0]} {front_hand[1]}", arm_colour, 11)
    body += circle(front_hand[0], front_hand[1], 6, look.skin, width=2.4)
    if pose == "treatment" and look.role in ("doctor", "nurse", "head"):
        body += circle(front_hand[0] - 6, front_hand[1] - 6, 6, L.STONE_LIGHT, width=2.2)
    if pose == "rest" and look.role != "patient":
        body += rect(front_hand[0] - 8, front_hand[1] - 20, 14, 16, PAPER, rx=3, width=2.2)
    body += head(look) + face(look, pose)
    if pose == "rest" and look.role == "patient":
        body += stroke("M70 14 H80 L70 24 H80", L.NAVY, 3)
    if look.child and not full_size:
        # Children are smaller: the same drawing scaled about the feet.
        return group(body, s=0.72, cx=50, cy=196)
    return body


def sheet(look):
    # Each pose is drawn once; the lower row uses it mirrored.
    defs = "".join(f'<g id="{pose}">{figure(look, pose)}</g>' for pose in POSES)
    frames = f"<defs>{defs}</defs>"
    for i, pose in enumerate(POSES):
        frames += f'<use href="#{pose}" x="{i * 100}"/>'
        frames += group(f'<use href="#{pose}"/>', tx=i * 100, ty=200, flip=True)
    return svg(FRAME_W * len(POSES), FRAME_H * 2, frames, view=(0, 0, 100 * len(POSES), 400))


def portrait(look):
    clip = '<clipPath id="disc"><circle cx="50" cy="56" r="44"/></clipPath>'
    back = circle(50, 56, 44, L.lighter(look.top, 0.6), stroke=None)
    fig = figure(look, "idle", full_size=True)
    body = clip + back + f'<g clip-path="url(#disc)">{fig}</g>'
    body += circle(50, 56, 44, "none", width=3)
    return svg(L.SIZE_PORTRAIT, L.SIZE_PORTRAIT, body, view=(0, 6, 100, 100))


def doctor(n, female):
    skin = L.SKIN[(n * 3 + (1 if female else 0)) % len(L.SKIN)]
    hair = L.HAIR[(n * 5 + 1) % len(L.HAIR)]
    style = n % 3
    scrubs = ("#3FA7A0", "#4F86D9", "#8C5BD6", "#6CC35A", "#D45C9A", "#F39A3D")[n % 6]
    return Look(skin, hair, style, scrubs, L.darker(scrubs, 0.35), "doctor", female)


def patient(n, female, child=False):
    skin = L.SKIN[(n * 2 + (1 if female else 3)) % len(L.SKIN)]
    hair = L.HAIR[(n * 3 + (2 if female else 0)) % len(L.HAIR)]
    top = L.CLOTHES[(n * 7 + (3 if female else 0)) % len(L.CLOTHES)]
    bottom = ("#3A5A9A", "#5C6B8A", "#6B4423", "#2B2B2B")[n % 4]
    return Look(skin, hair, n % 3, top, bottom, "patient", female, child)


def draw_all():
    out = {}

    def add(folder_sheet, folder_avatar, skin, look):
        out[f"Art/Characters/{folder_sheet}/{skin}"] = sheet(look)
        if folder_avatar:
            out[f"Avatars/{folder_avatar}/{skin}"] = portrait(look)

    for n in range(1, FEMALE_DOCTORS + 1):
        add("Staff", "Staff", f"FemaleDoc_{n}", doctor(n, True))
    for n in range(1, MALE_DOCTORS + 1):
        add("Staff", "Staff", f"MaleDoc_{n}", doctor(n, False))
    add("Staff", "Staff", "OfficeLady_1",
        Look(L.SKIN[1], L.HAIR[3], 2, "#D45C9A", "#5C6B8A", "head", True))
    add("Staff", "Patients", "nurse", Look(L.SKIN[2], L.HAIR[0], 0, "#9ED8F5", "#4F86D9", "nurse", True))
    add("Staff", None, "Pharmacist",
        Look(L.SKIN[0], L.HAIR[2], 1, L.ROOM_KIND["pharmacy"], "#5C6B8A", "pharmacist", False))
    add("Staff", None, "HeadOfDepartment",
        Look(L.SKIN[3], L.HAIR[6], 1, L.NAVY, "#2B2B2B", "head", False))
    # The tutorial's guide: the senior doctor who shows a new director around.
    add("Tutorial", None, "guide",
        Look(L.SKIN[4 % len(L.SKIN)], L.HAIR[4 % len(L.HAIR)], 2, "#E2574C", "#33498F", "doctor", True))
    for n in range(1, FEMALE_PATIENTS + 1):
        add("Patients", "Patients", f"Female_{n}", patient(n, True))
    for n in range(1, MALE_PATIENTS + 1):
        add("Patients", "Patients", f"Male_{n}", patient(n, False))
    for n in range(1, CHILDREN + 1):
        add("Children", "Children", f"Female_{n}", patient(n, True, child=True))
    return out
