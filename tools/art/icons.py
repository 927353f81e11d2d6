"""The icon families: currencies, rooms, diseases, medicines, qualities, quests, achievements,
boosters, doctor attributes, pins, HUD buttons and the small interface pictures."""

import json
import math
import os
import re

import look as L
from look import INK, PAPER, RADIUS, OUTLINE
from shapes import (GLYPHS, MARKS, circle, ellipse, f, g_arrow_up, g_battery, g_bell, g_book,
                    g_cabinet, g_cart, g_chair, g_cross_small, g_check, g_clock, g_coin, g_cross, g_doctor_head, g_drink,
                    g_flask, g_gamepad, g_gear, g_gem, g_gift, g_hammer, g_hand_tap, g_heart,
                    g_hourglass, g_info, g_lightning, g_note, g_padlock, g_patch, g_people, g_pill,
                    g_play, g_plus, g_sandwich, g_shoe, g_star, g_target, g_thermometer, g_trophy, g_x,
                    g_candy, g_cloud, g_dots, g_menu, g_rooms, g_speaker, g_video, group, highlight, path, rect,
                    shade, star_points, stroke, svg, tube, HEART)

# The glyph each treatment room shows, and the other rooms'.
ROOM_GLYPH = {
    "general_medical_practice": "stethoscope", "orthopedics": "bone", "dermatology": "hand",
    "psychotherapy": "thought", "children_ward": "teddy", "ear_nose_throat": "ear",
    "ophthalmology": "eye", "cardiology": "heart", "gastroenterology": "stomach",
    "neurology": "brain", "pulmonology": "lungs", "urology": "kidney", "dentistry": "tooth",
    "allergology": "flower", "observation": "clipboard", "investigation": "magnifier",
    "investive_care_unit": "monitor", "waiting": "chair", "break": "cup", "lobby": "bell",
    "roof": "flag",
}

# Each medicine line's own colour: its bottle, and the liquid of the pharmacy that makes it.
MEDICINE_HUE = {
    "general_medical_practice": "#E2574C", "orthopedics": "#F2C94C", "dermatology": "#F39A3D",
    "psychotherapy": "#8C5BD6", "children_ward": "#F7A6C6", "ear_nose_throat": "#23766F",
    "ophthalmology": "#4F86D9", "cardiology": "#C2185B", "gastroenterology": "#8BC34A",
    "neurology": "#5C6BC0", "pulmonology": "#4DD0E1", "urology": "#A0704A",
    "dentistry": "#78909C", "allergology": "#CDDC39",
}

# The disease icons: the organ or the patient's face, and the sign of what is wrong.
DISEASE_LOOK = {
    "barfritis": ("face", "drop"), "sniffle_fever": ("face", "thermometer"),
    "dizzy_spells": ("face", "spiral"), "chronic_yawning": ("face", "zz"),
    "hiccup_storm": ("face", "lightning"),
    "wobbly_knee": ("bone", "wave"), "bent_spine": ("bone", "knot"),
    "stiff_neck": ("bone", "exclaim"), "rubber_bones": ("bone", "zigzag"),
    "spotted_skin": ("hand", "spots"), "itchy_scales": ("hand", "scales"),
    "rainbow_rash": ("hand", "rainbow"), "glowing_skin": ("hand", "sparkles"),
    "mood_swings": ("thought", "updown"), "stage_fright": ("thought", "mask"),
    "mirror_phobia": ("thought", "mirror"), "monday_blues": ("thought", "rain"),
    "tummy_ache": ("teddy", "lightning"), "bubble_pox": ("teddy", "spots"),
    "growing_pains": ("teddy", "arrow_up"), "fidget_fever": ("teddy", "thermometer"),
    "blocked_ears": ("ear", "cross"), "squeaky_voice": ("ear", "note"),
    "whistling_nose": ("ear", "wind"), "echo_ears": ("ear", "echo"),
    "winking_tic": ("eye", "zigzag"), "blurry_eyes": ("eye", "wave"),
    "colour_confusion": ("eye", "rainbow"), "starry_eyes": ("eye", "star"),
    "racing_heart": ("heart", "speed"), "heart_flutter": ("heart", "wave"),
    "broken_heart": ("heart", "crack"), "drum_heart": ("heart", "drum"),
    "bloated_belly": ("stomach", "balloon"), "rumbling_stomach": ("stomach", "zigzag"),
    "chili_burn": ("stomach", "flame"), "pretzel_gut": ("stomach", "knot"),
    "forgetfulness": ("brain", "question"), "twitchy_fingers": ("brain", "zigzag"),
    "sleepwalking": ("brain", "moon"), "brain_freeze": ("brain", "snowflake"),
    "wheezing": ("lungs", "wind"), "endless_cough": ("lungs", "exclaim"),
    "balloon_lungs": ("lungs", "balloon"), "dragon_breath": ("lungs", "flame"),
    "kidney_pebbles": ("kidney", "pebbles"), "night_runs": ("kidney", "moon"),
    "bladder_bubbles": ("kidney", "bubbles"), "fizzy_kidneys": ("kidney", "sparkles"),
    "toothache": ("tooth", "lightning"), "chattering_teeth": ("tooth", "snowflake"),
    "sweet_tooth": ("tooth", "candy"), "wobbly_tooth": ("tooth", "wave"),
    "pollen_sneeze": ("flower", "exclaim"), "fur_allergy": ("flower", "paw"),
    "nut_alarm": ("flower", "nut"), "sunlight_sneeze": ("flower", "sun"),
}

QUALITY = {1: ("#C9D3E0", "#7C8595"), 2: ("#6FB8F0", "#1B7FB0"), 3: (L.SUN, L.GOLD_DARK)}

ATTRIBUTE = {"Speed": (L.BLUE, "shoe"), "Skill": ("#E2574C", "target"),
             "Stamina": (L.LEAF_LIGHT, "battery")}

PIN_BODY = "M50 96 L36 78 C16 74 6 60 6 42 C6 20 26 4 50 4 C74 4 94 20 94 42 C94 60 84 74 64 78 Z"


def icon(size, body):
    return svg(size, size, body)


def badge(colour, content, scale=0.7, disc=True):
    """A rounded square in a colour, a white disc and the content on it."""
    body = rect(5, 5, 90, 90, colour, rx=RADIUS, width=OUTLINE * 1.2)
    body += highlight("M9 20 C9 12 13 9 20 9 H80 C87 9 91 12 91 20 V34 C70 28 30 28 9 34 Z")
    if disc:
        body += circle(50, 50, 40, PAPER, stroke=None, opacity=0.92)
    return body + group(content, s=scale)


def round_badge(colour, content, scale=0.66):
    body = circle(50, 50, 45, colour, width=OUTLINE * 1.2)
    body += highlight("M14 40 C18 20 34 10 52 10 C36 16 24 26 20 44 Z")
    return body + group(content, s=scale)


# The discs of a room's diseases step in lightness, so that two diseases of one room differ
# even in grey: navy, red, pale sky, white (and sun for a fifth). On the two dark discs the sign
# is drawn in white.
SIGN_DISC = [(L.NAVY, True), ("#E2574C", True), ("#9CCFF2", False), (PAPER, False),
             (L.SUN, False)]


def in_white(fragment):
    """The fragment with every colour but the ink outline turned white."""
    return re.sub(r'(fill|stroke)="(#[0-9A-Fa-f]{6})"',
                  lambda m: m.group(0) if m.group(2).upper() == INK else f'{m.group(1)}="{PAPER}"',
                  fragment)


def with_mark(glyph, mark, disc=0):
    """A disease: its room's organ on the upper left, the sign of what is wrong on a disc on the
    lower right, large enough to tell the diseases of one room apart at 48 px."""
    fill, white = SIGN_DISC[disc]
    body = group(glyph, tx=-10, ty=-10, s=0.74)
    body += circle(68, 68, 30, fill, width=OUTLINE * 1.2)
    return body + group(in_white(mark) if white else mark, tx=18, ty=18, s=0.5)


def look_up(table, key, what):
    if key not in table:
        raise SystemExit(f"{what} '{key}' has no look yet: add it to tools/art/icons.py")
    return table[key]


def load_table(root, name):
    with open(os.path.join(root, "Config", "Assets", name + ".json"), encoding="utf-8") as fh:
        return json.load(fh)


def room_kind(room_id, room_type):
    if room_id in L.ROOM_KIND:
        return room_id
    if room_type == "pharmacy":
        return "pharmacy"
    return "treatment"


def currencies(out):
    out["Art/HUD/icon_Coin"] = icon(L.SIZE_CURRENCY, g_coin())
    out["Art/HUD/icon_Premium"] = icon(L.SIZE_CURRENCY, g_gem())
    out["Art/HUD/icon_XP"] = icon(L.SIZE_CURRENCY, g_star())
    out["Art/icon_training"] = icon(L.SIZE_CURRENCY, g_book())
    out["Art/icn_Time"] = icon(L.SIZE_HUD, g_clock())
    out["Art/StarDoctorLevelWhite"] = icon(L.SIZE_SMALL, g_star(PAPER))
    out["Art/Icon_ThunderCloud"] = icon(L.SIZE_ICON, group(g_cloud("#7C8595"), ty=-12)
                                        + group(g_lightning(), tx=8, ty=26, s=0.5))
    out["Art/icn_TabCuration"] = icon(L.SIZE_HUD, round_badge(L.ROOM_KIND["treatment"],
                                                               g_cross(), 0.62))
    out["Art/Icons/DoctorTabs/icon_TabTraining"] = icon(
        L.SIZE_HUD, g_book() + group(g_arrow_up(), tx=24, ty=-24, s=0.42))
    # Drawn at 300 px as the turning shine behind a doctor's portrait when he levels up.
    out["Art/Effects/star"] = icon(304, g_star(L.SUN))
    # The HUD's hint mark: a red disc with an exclamation mark.
    out["Art/Effects/hint"] = icon(L.SIZE_SMALL, circle(50, 50, 40, "#E8474C")
                                   + path("M44 24 L56 24 L53 58 L47 58 Z", PAPER, stroke=None)
                                   + circle(50, 72, 6, PAPER, stroke=None))
    # The spinner of a pending purchase: eight dots fading round a circle.
    dots = ""
    for i in range(8):
        a = math.radians(i * 45 - 90)
        dots += circle(50 + 34 * math.cos(a), 50 + 34 * math.sin(a), 9, PAPER, stroke=L.INK,
                       width=2.4, opacity=f(1.0 - i * 0.11))
    out["Art/Effects/spinner"] = icon(L.SIZE_ICON, dots)
    # Sparkles grow to about 83 px round the offer: drawn at the HUD's icon size.
    out["Art/FirstPayment/sparkle"] = icon(
        L.SIZE_HUD, path(star_points(50, 50, 46, 10, 4), "#FFF6C8", stroke=L.GOLD, width=2.4))
    for name, colour in (("BG_EyeCatcher", "#9ED8F5"), ("BG_EyeCatcher_Yellow", L.SUN)):
        rays = ""
        for i in range(12):
            a0, a1 = math.radians(i * 30 - 7), math.radians(i * 30 + 7)
            rays += (f"M50 50 L{f(50 + 50 * math.cos(a0))} {f(50 + 50 * math.sin(a0))} "
                     f"L{f(50 + 50 * math.cos(a1))} {f(50 + 50 * math.sin(a1))} Z ")
        body = path(rays, colour, stroke=None, opacity=0.8) + circle(50, 50, 24, L.lighter(colour, 0.5),
                                                                  stroke=None, opacity=0.9)
        # The blue one turns 1400 px across behind the start and pause screens' title.
        out["Art/Icons/" + name] = icon(1120 if name == "BG_EyeCatcher" else L.SIZE_PACKAGE, body)


def rooms(out, root):
    seen = {}
    for r in load_table(root, "Rooms"):
        seen.setdefault(r["id"], r["type"])
    medicine_of = {}
    for m in load_table(root, "Medicines"):
        medicine_of.setdefault(m["productionRoom"], m)
    for room_id, room_type in seen.items():
        kind = room_kind(room_id, room_type)
        if kind == "pharmacy":
            # The container the pharmacy fills, holding the first medicine it makes.
            glyph = medicine_icon(look_up(medicine_of, room_id, "pharmacy room"))
        else:
            glyph = GLYPHS[look_up(ROOM_GLYPH, room_id, "room")]()
        out["Art/RoomIcons/icon_" + room_id] = icon(L.SIZE_ROOM, badge(L.ROOM_KIND[kind], glyph, 0.8))


def diseases(out, root):
    # Each disease's disc by its place among the diseases of its room, in the order above.
    disc, seen = {}, {}
    for disease, (glyph, _) in DISEASE_LOOK.items():
        disc[disease] = seen.get(glyph, 0)
        seen[glyph] = disc[disease] + 1
    for d in load_table(root, "Diseases"):
        glyph, mark = look_up(DISEASE_LOOK, d["id"], "disease")
        out["Art/Diseases/icon_" + d["id"]] = icon(
            L.SIZE_BADGE, with_mark(GLYPHS[glyph](), MARKS[mark](), disc[d["id"]]))
    for q, (fill, edge) in QUALITY.items():
        body = circle(50, 50, 46, edge, width=OUTLINE) + circle(50, 50, 38, fill, stroke=None)
        body += highlight("M16 44 C18 24 34 12 52 12 C36 18 24 30 22 46 Z")
        out[f"Art/RoomUI/disease_bg_quality_{q}"] = icon(L.SIZE_DISEASE_BG, body)
        pin = path(PIN_BODY, edge, width=OUTLINE * 1.2) + circle(50, 42, 34, fill, stroke=None)
        out[f"Art/Pins/icon_quality_{q}"] = icon(L.SIZE_ICON, pin)
    unknown = circle(50, 50, 46, L.STONE_LIGHT, width=OUTLINE)
    unknown += group(MARKS["question"](), s=0.55)
    out["Art/RoomUI/disease_bg_unknown"] = icon(L.SIZE_DISEASE_BG, unknown)
    # No patient in the doctor's room: an empty chair on a pale disc.
    nobody = circle(50, 50, 46, L.STONE_LIGHT, width=OUTLINE) + circle(50, 50, 38, PAPER, stroke=None)
    nobody += group(g_chair(), ty=2, s=0.62)
    out["Art/RoomUI/disease_bg_none"] = icon(L.SIZE_DISEASE_BG, nobody)


def bottle(hue, glyph):
    body = rect(36, 6, 28, 14, L.darker(hue, 0.25), rx=4)
    body += rect(40, 18, 20, 10, "#E8F6FF")
    body += rect(14, 26, 72, 68, hue, rx=14, width=OUTLINE * 1.2)
    body += highlight("M20 40 C20 32 24 30 30 30 H40 V90 H30 C24 90 20 86 20 80 Z")
    body += rect(22, 38, 56, 46, PAPER, rx=8)
    return body + group(glyph, tx=0, ty=11, s=0.44)


# Each pharmacy fills its medicines into one kind of container, so the medicines of two
# pharmacies differ in outline as well as in colour, and a pharmacy's icon shows its container.
PHARMACY_CONTAINER = {
    "pharmacy_04": "bottle", "pharmacy_01": "tube", "pharmacy_02": "dropper",
    "pharmacy_03": "round_flask", "pharmacy_05": "cone_flask", "pharmacy_06": "jar",
    "pharmacy_07": "spray",
}


def label(cx, cy, r, glyph):
    """The round white label with the line's glyph, as large as the container allows."""
    body = circle(cx, cy, r, PAPER, width=OUTLINE * 0.8)
    return body + group(glyph, tx=cx - 50, ty=cy - 50, s=r * 0.022)


def container(kind, hue, glyph):
    """A medicine's container, in its line's colour, with the line's glyph on its label."""
    dark = L.darker(hue, 0.3)
    w = OUTLINE * 1.2
    if kind == "bottle":  # square-shouldered bottle with a screw cap
        body = rect(34, 4, 32, 14, dark, rx=4) + rect(39, 16, 22, 10, "#E8F6FF")
        body += rect(12, 24, 76, 72, hue, rx=16, width=w)
        body += highlight("M18 40 C18 32 22 28 30 28 H36 V90 H28 C22 90 18 86 18 80 Z")
        return body + label(50, 60, 30, glyph)
    if kind == "tube":  # an ointment tube standing on its cap, the crimped end on top
        body = rect(38, 78, 24, 18, dark, rx=4)
        body += path("M14 16 H86 L66 80 H34 Z", hue, width=w)
        body += rect(10, 4, 80, 14, L.lighter(hue, 0.35), rx=3, width=w)
        body += stroke("M22 8 V14 M34 8 V14 M46 8 V14 M58 8 V14 M70 8 V14 M82 8 V14", INK, 2.4)
        body += highlight("M20 22 H30 L42 74 H36 Z")
        return body + label(50, 44, 24, glyph)
    if kind == "dropper":  # an eye-drop bottle with a rubber bulb
        body = ellipse(50, 16, 11, 13, dark, width=w)
        body += rect(38, 24, 24, 12, L.STONE_LIGHT, rx=3, width=w)
        body += path("M40 36 H60 C72 40 80 48 80 60 V86 C80 92 76 96 70 96 H30 C24 96 20 92 20 86 "
                     "V60 C20 48 28 40 40 36 Z", hue, width=w)
        body += highlight("M26 58 C26 50 30 46 36 44 V88 H30 C28 88 26 86 26 84 Z")
        return body + label(50, 68, 24, glyph)
    if kind == "round_flask":  # a round-bottomed flask with a cork
        body = rect(40, 2, 20, 12, "#C8935A", rx=3, width=w)
        body += rect(42, 12, 16, 26, "#E8F6FF", width=w)
        body += circle(50, 62, 34, hue, width=w)
        body += highlight("M22 56 C24 42 34 32 44 30 C34 40 30 50 30 62 Z")
        return body + label(50, 64, 24, glyph)
    if kind == "cone_flask":  # a cone-shaped flask
        body = rect(38, 2, 24, 10, "#C8935A", rx=3, width=w)
        body += path("M41 10 H59 V34 L88 84 C92 92 88 96 80 96 H20 C12 96 8 92 12 84 L41 34 Z", hue,
                     width=w)
        body += highlight("M44 36 L20 82 C18 86 20 88 24 88 L46 40 Z")
        return body + label(50, 70, 22, glyph)
    if kind == "jar":  # a wide pill jar with a lid
        body = rect(14, 12, 72, 20, dark, rx=5, width=w)
        body += stroke("M24 16 V28 M34 16 V28 M44 16 V28 M54 16 V28 M64 16 V28 M74 16 V28", INK, 2)
        body += rect(8, 30, 84, 64, hue, rx=14, width=w)
        body += highlight("M14 44 C14 38 18 34 24 34 H30 V88 H22 C18 88 14 84 14 80 Z")
        return body + label(50, 62, 28, glyph)
    if kind == "spray":  # a pump spray, its nozzle to the right
        body = rect(36, 2, 26, 12, L.STONE_LIGHT, rx=3, width=w)
        body += rect(60, 5, 18, 7, L.STONE_LIGHT, rx=2, width=2.4)
        body += rect(44, 12, 12, 14, L.STONE, width=w)
        body += path("M38 26 H62 C68 28 72 34 72 40 V90 C72 94 68 96 64 96 H36 C32 96 28 94 28 90 "
                     "V40 C28 34 32 28 38 26 Z", hue, width=w)
        body += highlight("M33 42 C33 36 36 32 40 31 V90 H36 C34 90 33 88 33 86 Z")
        return body + label(50, 62, 20, glyph)
    raise SystemExit(f"no container '{kind}'")


def medicine_icon(medicine):
    hue = look_up(MEDICINE_HUE, medicine["room"], "medicine room")
    kind = look_up(PHARMACY_CONTAINER, medicine["productionRoom"], "pharmacy")
    return container(kind, hue, GLYPHS[look_up(ROOM_GLYPH, medicine["room"], "room")]())


def medicines(out, root):
    for m in load_table(root, "Medicines"):
        key = m["id"].lower().replace("med_", "")
        # Shown at their own size (the medicine widgets take the picture's), 1.2 times in the shop.
        out["Art/Medicines/icon_" + key] = icon(L.SIZE_ICON, medicine_icon(m))
    for q, (fill, edge) in QUALITY.items():
        body = circle(50, 50, 44, fill, stroke=edge, width=6)
        xs = {1: [50], 2: [34, 66], 3: [24, 50, 76]}[q]
        for x in xs:
            body += path(star_points(x, 52, 17, 7.5), PAPER, width=2.6)
        out[f"Art/MedicineCabinet/icon_Level_{q}"] = icon(L.SIZE_SMALL, body)


def quests_and_achievements(out):
    quest = {
        "DiseaseTreated": g_heart() + group(g_check(), tx=22, ty=22, s=0.5),
        "DoctorHire": g_doctor_head() + group(g_plus(), tx=26, ty=-26, s=0.42),
        "DoctorTrained": g_book() + group(g_arrow_up(), tx=26, ty=-26, s=0.42),
        "MedicineProduced": g_flask() + group(g_plus(), tx=26, ty=-26, s=0.42),
        "MedicineUsed": g_pill() + group(g_check(), tx=22, ty=22, s=0.5),
        "RoomBuild": g_hammer() + group(g_plus(), tx=26, ty=26, s=0.42),
        "ActivityPins": group(path(PIN_BODY, L.SUN), tx=-10, ty=-12, s=0.7)
        + group(g_hand_tap(), tx=14, ty=16, s=0.62),
    }
    for name, body in quest.items():
        out["Art/Quests/icon_" + name] = icon(L.SIZE_ICON, body)
    achievement = {
        "diseaseTreated": quest["DiseaseTreated"], "diseaseObserved": GLYPHS["clipboard"](),
        "medicineProduced": quest["MedicineProduced"], "medicineUsed": quest["MedicineUsed"],
        "DoctorsHire": quest["DoctorHire"], "DoctorsTrain": quest["DoctorTrained"],
        "DoctorsCare": GLYPHS["cup"](), "roomBuild": quest["RoomBuild"],
        # A trophy: a clipboard with a star is the observation medal's clipboard at 48 px.
        "questComplete": g_trophy(),
    }
    for name, content in achievement.items():
        body = path("M30 70 L18 98 L32 92 L40 100 L48 76 Z M70 70 L82 98 L68 92 L60 100 L52 76 Z",
                    L.RUBY)
        body += circle(50, 46, 44, L.GOLD, width=OUTLINE * 1.2)
        body += circle(50, 46, 38, PAPER, stroke=L.GOLD_DARK, width=2.4)
        body += group(content, ty=-4, s=0.68)
        out["Art/Achievements/icon_ach_" + name] = icon(L.SIZE_BADGE, body)
    for name, colour in (("yellow", L.SUN), ("blue", L.SKY)):
        body = rect(0, 0, 100, 100, colour, stroke=None)
        body += rect(0, 10, 100, 24, PAPER, stroke=None, opacity=0.4)
        body += rect(0, 78, 100, 22, L.SHADE, stroke=None, opacity=L.SHADE_ALPHA)
        out[f"Art/Quests/bar_fill_{name}_middle"] = svg(32, 32, body)


def boosters(out):
    items = {
        "ExamineTime": g_hourglass(), "ExamineCoins": g_coin() + group(g_arrow_up(), tx=26, ty=-26,
                                                                        s=0.42),
        "PinClicker": g_hand_tap(), "MorePowerPins": group(path(PIN_BODY, L.SUN), s=0.9)
        + group(g_lightning("#F26B2D"), ty=-6, s=0.55),
    }
    for name, content in items.items():
        out["Art/Booster/Booster_Icon_" + name] = icon(L.SIZE_BADGE,
                                                       round_badge("#8C5BD6", content, 0.66))


def attributes(out):
    glyphs = {"shoe": g_shoe, "target": g_target, "battery": g_battery}
    for name, (colour, glyph) in ATTRIBUTE.items():
        out["Art/Icons/DoctorAttributes/icon_Attribute" + name] = icon(
            L.SIZE_SMALL, round_badge(colour, glyphs[glyph](), 0.64))
        out["Art/Backgrounds/background_Attribute" + name] = panel(L.lighter(colour, 0.7), 96, 28)
        out["Art/DoctorDialogs/fill_Attribute" + name] = bar(colour)
    out["Art/Backgrounds/background_Specification"] = panel(L.lighter(L.ROOM_KIND["treatment"], 0.7),
                                                            96, 28)
    out["Art/DoctorDialogs/fill_Specification"] = bar(L.ROOM_KIND["treatment"])
    # The stamina ring around a doctor's portrait: a white band the interface tints and fills
    # round, over a grey one, and the disc the portrait sits on.
    out["Art/DoctorDialogs/ring_Stamina"] = ring(PAPER)
    out["Art/DoctorDialogs/ring_StaminaBack"] = ring(L.STONE_LIGHT)
    # The fold arrow of a doctor's row: a chevron pointing up, to fold an open row (a folded row
    # turns it over to point down).
    out["Art/DoctorDialogs/icon_FoldArrow"] = icon(L.SIZE_SMALL,
                                                   tube("M24 62 L50 36 L76 62", INK, 14))
    out["Art/DoctorDialogs/disc_Portrait"] = svg(
        192, 192, circle(96, 96, 92, L.CREAM, width=4), view=(0, 0, 192, 192))


def ring(fill):
    """A band between radius 84 and 124 of a 256-pixel picture, outlined on both edges."""
    band = "M128 4 A124 124 0 1 1 127.99 4 Z M128 44 A84 84 0 1 0 128.01 44 Z"
    return svg(256, 256, path(band, fill, width=4, fill_rule="evenodd"), view=(0, 0, 256, 256))


def panel(fill, size, radius, edge=INK, gloss=True, dashed=False):
    """A rounded panel drawn at its pixel size, meant for nine-slice drawing."""
    w = 3 if size <= 96 else 4
    extra = {"stroke_dasharray": "10 7"} if dashed else {}
    body = rect(w / 2, w / 2, size - w, size - w, fill, rx=radius, stroke=edge, width=w, **extra)
    if gloss:
        body += rect(w + 4, w + 4, size - 2 * w - 8, size * 0.22, PAPER, rx=radius * 0.6,
                     stroke=None, opacity=0.35)
    return svg(size, size, body, view=(0, 0, size, size))


def bar(colour):
    """A bar's fill, drawn at the 88 x 16 it is shown at in the doctors' dialogs."""
    body = rect(1, 1, 86, 14, colour, rx=7, width=2)
    body += rect(5, 3, 78, 3.5, PAPER, rx=1.75, stroke=None, opacity=0.45)
    return svg(88, 16, body, view=(0, 0, 88, 16))


def button(fill, size, pressed=False):
    w = 4
    drop = 0 if pressed else 8
    top = 8 if pressed else 0
    body = rect(w / 2, top + w / 2, size - w, size - w - 8, L.darker(fill, 0.35), rx=24, width=w)
    body += rect(w / 2, top + w / 2, size - w, size - w - 8 - drop, fill, rx=24, width=w)
    body += rect(12, top + 10, size - 24, size * 0.2, PAPER, rx=10, stroke=None, opacity=0.35)
    return svg(size, size, body, view=(0, 0, size, size))


def panels(out):
    for tint, colour in L.TINTS.items():
        out["Art/Backgrounds/background_Slot" + tint] = panel(colour, 96, 24)
    out["Art/Buttons/btn_SquareBigGreenDefault"] = button(L.LEAF, 128)
    out["Art/Buttons/btn_SquareBigGreenPressed"] = button(L.darker(L.LEAF, 0.15), 128, pressed=True)
    out["Art/Buttons/btn_SquareMediumGreenDefault"] = button(L.LEAF, 96)
    out["Art/Buttons/btn_SquareMediumYellowDefault"] = button(L.SUN, 96)
    out["Art/Buttons/btn_SquareMediumBlueDefault"] = button(L.BLUE, 96)
    out["Art/Buttons/btn_SquareMediumLightGreenDefault"] = button(L.LEAF_PALE, 96)
    out["Art/Buttons/btn_SquareMediumLightBlueDefault"] = button(L.SKY_PALE, 96)
    out["Art/Buttons/btn_SquareMediumLightRedDefault"] = button(L.RUBY_PALE, 96)
    # The arrows that page a row of tabs or rewards: a navy tab with a white chevron.
    for name, flip in (("Left", False), ("Right", True)):
        body = rect(3, 3, 64, 114, L.NAVY, rx=16, width=4)
        body += rect(10, 10, 50, 22, PAPER, rx=8, stroke=None, opacity=0.25)
        body += group(tube("M44 36 L24 60 L44 84", PAPER, 9), flip=flip, cx=35, cy=60)
        out["Art/Buttons/btn_Arrow" + name] = svg(70, 120, body, view=(0, 0, 70, 120))
    out["Art/Panels/panel_Dialog"] = panel(L.CREAM, 128, 36)
    out["Art/Panels/panel_Inner"] = panel(PAPER, 96, 20, edge=L.STONE_LIGHT, gloss=False)
    out["Art/Panels/panel_Header"] = panel(L.NAVY, 96, 24)
    out["Art/Panels/panel_Tooltip"] = panel(PAPER, 96, 20)
    # A tab is rounded at the top only: its lower edge runs into the panel below it.
    for name, fill in (("BackgroundTabActive", L.CREAM), ("BackgroundTabInactive", L.STONE_LIGHT)):
        d = "M2 96 V22 Q2 2 22 2 H74 Q94 2 94 22 V96"
        body = path(d + " Z", fill, stroke=None) + stroke(d, INK, 3)
        body += rect(10, 8, 76, 18, PAPER, rx=9, stroke=None, opacity=0.35)
        out["Art/" + name] = svg(96, 96, body, view=(0, 0, 96, 96))
    out["Art/MedicineCabinet/bg_medicine_normal"] = panel(PAPER, 128, 24)
    out["Art/MedicineCabinet/bg_medicine_normal_empty"] = panel(L.STONE_LIGHT, 128, 24,
                                                                edge=L.STONE, gloss=False,
                                                                dashed=True)
    out["Art/MedicineCabinet/bg_medicine_prem"] = panel(L.lighter(L.SUN, 0.3), 128, 24,
                                                        edge=L.GOLD_DARK)
    out["Art/MedicineCabinet/bg_counter_normal"] = counter(PAPER, INK)
    # An empty stock's count is written in white: the empty counters are dark.
    out["Art/MedicineCabinet/bg_counter_normal_empty"] = counter(L.COUNTER_EMPTY, INK)
    out["Art/MedicineCabinet/bg_counter_prem_empty"] = counter(L.COUNTER_PREMIUM_EMPTY, INK)
    out["Art/Pharmacy/BG_Production"] = production(L.lighter(L.ROOM_KIND["pharmacy"], 0.6), "")
    out["Art/Pharmacy/BG_Production_AddSlot"] = production(
        L.STONE_LIGHT, group(g_plus(PAPER), s=0.45), edge=L.STONE)
    out["Art/Pharmacy/BG_Production_Finished"] = production(
        L.lighter(L.LEAF_LIGHT, 0.4), group(g_check(PAPER), tx=26, ty=-26, s=0.34))


def counter(fill, edge):
    body = rect(1.5, 1.5, 61, 37, fill, rx=18, stroke=edge, width=3)
    return svg(64, 40, body, view=(0, 0, 64, 40))


def production(fill, content, edge=INK):
    body = circle(50, 50, 46, fill, stroke=edge, width=OUTLINE)
    body += circle(50, 50, 36, PAPER, stroke=None, opacity=0.4)
    return icon(L.SIZE_PRODUCTION, body + content)


def shop(out):
    def pile(item, n, spread=15):
        body = ""
        rows = {1: [(50, 50, 0.8)], 2: [(38, 56, 0.66), (62, 46, 0.66)],
                3: [(30, 60, 0.56), (50, 44, 0.56), (70, 60, 0.56)],
                4: [(30, 64, 0.5), (70, 64, 0.5), (38, 40, 0.5), (62, 40, 0.5)],
                5: [(26, 66, 0.46), (50, 68, 0.46), (74, 66, 0.46), (38, 42, 0.46),
                    (62, 42, 0.46)]}[n]
        for x, y, s in rows:
            body += group(item, tx=x - 50, ty=y - 50, s=s)
        return body

    def crate(n):
        body = rect(10, 56, 80, 36, "#C8935A", rx=4)
        body += stroke("M10 74 H90", INK, 2.4)
        hues = list(MEDICINE_HUE.values())
        for i in range(n):
            x = 20 + i * (60 / max(n - 1, 1)) if n > 1 else 50
            body += group(bottle(hues[i * 3 % len(hues)], g_plus(L.LEAF_LIGHT)), tx=x - 50, ty=-6,
                          s=0.3)
        return body

    for n in range(0, 6):
        body = round_badge(L.lighter(L.ROOM_KIND["pharmacy"], 0.5),
                           crate(max(n, 1)) if n else bottle(MEDICINE_HUE["cardiology"],
                                                            g_plus(L.LEAF_LIGHT)), 0.78)
        out[f"Art/MedShop/img_shop_{n}"] = icon(L.SIZE_MEDSHOP_PACKAGE, body)
    items = {"Premium": g_gem(), "Coins": g_coin(), "Training": g_book(),
             "Booster": round_badge("#8C5BD6", g_lightning(), 0.6)}
    for name, item in items.items():
        for n in range(1, 6):
            body = circle(50, 54, 44, L.lighter(L.SKY, 0.7), stroke=None) + pile(item, n)
            out[f"Art/Shop/IMG_PaymentShop_{name}_{n}"] = icon(L.SIZE_PACKAGE, body)


def pins(out):
    def pin(content, colour=PAPER, scale=0.5):
        body = path(PIN_BODY, colour, width=OUTLINE * 1.2)
        body += highlight("M16 36 C20 20 34 12 48 12 C34 18 24 28 22 40 Z")
        return icon(L.SIZE_ICON, body + group(content, ty=-8, s=scale))

    out["Art/Pins/pin_activity"] = pin("", L.SUN)
    out["Art/Pins/pin_treatment_unknown"] = pin(group(MARKS["question"](), s=0.9), PAPER)
    # A video to watch: a play sign on a dark screen-blue pin, darker than the purple power pin.
    out["Art/Pins/pin_video"] = pin(group(g_play(), s=0.9), L.NAVY)
    out["Art/Pins/pin_power"] = pin(g_lightning(), "#8C5BD6", 0.56)
    out["Art/Pins/pin_bonus"] = pin(g_gift(), L.SUN, 0.56)
    # A patient shut in, on a grey pin: the white pins are the unknown treatment's.
    out["Art/Pins/pin_enclosed"] = pin(g_padlock(), L.STONE, 0.5)
    out["Art/Pins/pin_break"] = pin(GLYPHS["cup"](), L.ROOM_KIND["break"], 0.66)
    # A room built and waiting to be opened: a white hammer with a yellow tick on the dark green.
    out["Art/Pins/pin_build_ready"] = pin(g_hammer_big(PAPER) + group(g_check(L.SUN), tx=20, ty=22,
                                                                     s=0.56), L.LEAF, 0.66)
    out["Art/Pins/pin_pharmacy_ready"] = pin(g_flask() + group(g_check(), tx=20, ty=20, s=0.5),
                                             L.ROOM_KIND["pharmacy"], 0.56)
    out["Art/Pins/pin_pharmacy_empty"] = pin(g_flask("none") + group(g_plus(), tx=20, ty=20, s=0.5),
                                             L.lighter(L.ROOM_KIND["pharmacy"], 0.55), 0.56)
    out["Art/Pins/pin_cabinet"] = pin(g_cabinet(), L.ROOM_KIND["pharmacy"], 0.56)
    out["Art/Pins/pin_angry"] = pin(group(g_cloud("#7C8595"), ty=-10)
                                    + group(g_lightning(), tx=6, ty=24, s=0.5), L.RUBY_PALE, 0.6)
    activity = {"Bonbon": g_candy(), "Drink": g_drink(), "Patch": g_patch(),
                "Thermometer": g_thermometer(), "Eat": g_sandwich(), "Game": g_gamepad(),
                "Music": g_note()}
    for name, body in activity.items():
        out["Art/Pins/Icon_Activity_" + name] = icon(L.SIZE_ICON, body)


def g_hammer_big(head="#5C6478"):
    """A hammer drawn large: its head (dark steel) across the top, a wooden handle down."""
    body = tube("M42 44 L78 86", "#A0704A", 12)
    body += path("M14 34 L40 8 L68 34 L58 44 L50 36 L34 52 Z", head)
    return body


def g_medicine_box():
    """The inventory: a white medicine box with a green cross, its lid open."""
    body = rect(14, 34, 72, 54, PAPER, rx=6)
    body += path("M10 22 H90 V36 H10 Z", L.LEAF_LIGHT)
    body += g_cross_small(50, 61, L.LEAF_LIGHT, 16)
    return body


def g_note_big():
    """Music: two joined notes in violet."""
    body = tube("M38 72 V22 L80 12 V62", "#8C5BD6", 6)
    body += ellipse(28, 74, 15, 11, "#8C5BD6", transform="rotate(-20 28 74)")
    body += ellipse(70, 64, 15, 11, "#8C5BD6", transform="rotate(-20 70 64)")
    return body


def hud(out):
    # Every button is a light sky disc with one large glyph whose silhouette and main colour say
    # what it opens; the glyphs fill most of the disc so that they still read at 48 px.
    buttons = {
        "inventory": (g_medicine_box(), 0.8), "shop": (g_cart(), 0.8),
        "doctors": (group(g_doctor_head(), ty=5), 0.84), "quests": (GLYPHS["clipboard"](), 0.8),
        "career": (g_trophy(), 0.8), "settings": (g_gear(), 0.84), "build": (g_hammer_big(), 0.84),
        "menu": (g_menu(), 0.76), "rooms": (g_rooms(), 0.76), "patients": (g_people(), 0.82),
        "close": (g_x(), 0.7), "info": (g_info(), 0.8), "play": (g_play(), 0.86),
        "music": (g_note_big(), 0.8), "sounds": (g_speaker(), 0.8), "video": (g_video(), 0.82),
    }
    # The people are shown to the shoulders, cut off by the disc's edge like the portraits.
    in_disc = {"doctors", "patients"}
    for name, (content, scale) in buttons.items():
        colour = {"close": "#E2574C", "play": L.LEAF}.get(name, L.lighter(L.SKY, 0.35))
        body = round_badge(colour, content, scale)
        if name in in_disc:
            body = ('<clipPath id="disc"><circle cx="50" cy="50" r="43"/></clipPath>'
                    + round_badge(colour, "", scale)
                    + f'<g clip-path="url(#disc)">{group(content, s=scale)}</g>'
                    + circle(50, 50, 45, "none", width=OUTLINE * 1.2))
        out["Art/HUD/icon_btn_" + name] = icon(L.SIZE_BUTTON, body)
    # The save indicator in the screen's corner: a green tick while everything is written, an
    # orange disc with dots while changes wait to be written. Drawn at the 32 px it is shown at.
    out["Art/HUD/icon_SaveClean"] = icon(L.SIZE_TINY, circle(50, 50, 44, L.LEAF, width=OUTLINE * 2)
                                         + group(g_check(PAPER), s=0.78))
    out["Art/HUD/icon_SaveDirty"] = icon(L.SIZE_TINY, circle(50, 50, 44, "#E07B12",
                                                             width=OUTLINE * 2)
                                         + group(g_dots(), s=0.8))
    # The marker over an idle room (no patient or no doctor): an orange disc with a pause sign.
    standby = circle(50, 50, 44, "#F58C1F", width=OUTLINE * 1.2)
    standby += highlight("M14 40 C18 20 34 10 52 10 C36 16 24 26 20 44 Z")
    standby += rect(32, 28, 13, 44, PAPER, rx=5) + rect(55, 28, 13, 44, PAPER, rx=5)
    out["Art/RoomUI/icon_Standby"] = icon(L.SIZE_HUD, standby)
    # The "off" mark laid over a switched-off settings button: a red bar across.
    out["Art/HUD/icon_Off"] = icon(L.SIZE_ROOM, tube("M20 80 L80 20", "#E2574C", 12))
    # The tick of a switched-on toggle.
    out["Art/HUD/icon_Check"] = icon(L.SIZE_ICON, g_check())
    # The rating stars: gold when given, drawn grey through the black-and-white material.
    out["Art/HUD/icon_RateStar"] = icon(L.SIZE_BADGE, g_star(L.GOLD))
    # The moods a message is told in: a face laughing on light green, straight on yellow, frowning
    # under angry brows on dark red. The greens and reds differ in lightness as well, so that the
    # laughing and the frowning face stay apart for a player who cannot tell red from green.
    for name, colour, mouth in (("Good", L.LEAF_LIGHT, path("M26 56 H74 Q70 84 50 84 Q30 84 26 56 Z",
                                                           INK, stroke=None)),
                                ("Normal", L.SUN, stroke("M32 66 L68 66", INK, OUTLINE * 2.2)),
                                ("Bad", "#B8322A", stroke("M30 76 Q50 54 70 76", INK,
                                                          OUTLINE * 2.2))):
        face = circle(50, 50, 44, colour, width=OUTLINE * 1.2)
        face += highlight("M14 40 C18 20 34 10 52 10 C36 16 24 26 20 44 Z")
        face += circle(36, 40, 7, INK, stroke=None) + circle(64, 40, 7, INK, stroke=None)
        if name == "Bad":
            face += stroke("M24 24 L44 32 M76 24 L56 32", INK, OUTLINE * 1.8)
        face += mouth
        out["Art/HUD/icon_Mood" + name] = icon(L.SIZE_HUD, face)


def g_sale_tag():
    """A sale: a red price tag on its string, a white percent sign on it."""
    body = stroke("M22 18 C10 8 4 24 18 30", INK, 3)
    body += path("M18 14 H56 L92 50 L56 86 L18 86 Z", "#E2574C", transform="rotate(-45 50 50)")
    body += circle(26, 26, 6, PAPER, width=2.4)
    body += tube("M66 38 L40 72", PAPER, 7)
    body += circle(44, 42, 8, PAPER, width=2.6) + circle(64, 68, 8, PAPER, width=2.6)
    return body


def g_parcel(box=L.LEAF_LIGHT, ribbon=L.GOLD):
    """A wrapped parcel with a bow, seen a little from above: the starter pack."""
    body = path("M14 40 L50 28 L86 40 V80 L50 92 L14 80 Z", box)
    body += path("M14 40 L50 52 L86 40", "none", width=2.6)
    body += stroke("M50 52 V92", INK, 2.6)
    body += path("M30 34 L66 46 V58 L30 46 Z", ribbon, width=2.4)
    body += path("M50 28 C34 8 20 20 40 32 Z M50 28 C66 8 80 20 60 32 Z", ribbon)
    body += highlight("M18 44 L46 54 V62 L18 52 Z")
    return body


def g_new_doctor():
    """A doctor who joins the hospital: a woman in her white coat, a gold star beside her."""
    body = path("M12 98 C12 72 28 64 48 64 C68 64 84 72 84 98 Z", PAPER)
    body += path("M40 64 L48 82 L56 64 Z", "#D45C9A", width=2.4)
    body += path("M24 46 C22 16 74 16 72 46 V66 C64 70 32 70 24 66 Z", L.HAIR[2], width=2.4)
    body += circle(48, 40, 21, L.SKIN[0])
    body += path("M27 38 C27 16 69 16 69 38 C60 28 38 26 27 38 Z", L.HAIR[2], width=2.4)
    body += tube("M34 64 Q34 82 46 84", L.STONE, 3)
    body += path(star_points(80, 26, 16, 7), L.GOLD, width=2.6)
    return body


def g_coupon():
    """A coupon: a ticket with notched ends, a dashed tear line and a percent sign."""
    d = ("M10 26 H90 V42 C82 42 82 58 90 58 V74 H10 V58 C18 58 18 42 10 42 Z")
    body = path(d, L.SUN)
    body += stroke("M66 30 V70", INK, 2.4, stroke_dasharray="5 5")
    body += tube("M52 36 L30 64", "#E2574C", 5)
    body += circle(32, 40, 6, "#E2574C", width=2.4) + circle(50, 60, 6, "#E2574C", width=2.4)
    body += path(star_points(78, 50, 9, 4), "#E2574C", width=2)
    return body


def commerce(out):
    """The store's buttons and dialogs, the login calendar, the coupon window and the gifts."""
    sky = L.lighter(L.SKY, 0.35)
    # The HUD's buttons beside the shop's: a sale, the starter pack, the first payment's doctor.
    out["Art/HUD/icon_btn_sale"] = icon(L.SIZE_BUTTON, round_badge(sky, g_sale_tag(), 0.86))
    out["Art/HUD/icon_btn_starterpack"] = icon(L.SIZE_BUTTON, round_badge(sky, g_parcel(), 0.84))
    # The doctor the first purchase brings, on gold, with the diamond that buys her.
    bonus = ('<clipPath id="disc"><circle cx="50" cy="50" r="43"/></clipPath>'
             + round_badge(L.SUN, "", 1)
             + f'<g clip-path="url(#disc)">{group(g_doctor_head(), tx=-8, ty=6, s=0.84)}</g>'
             + circle(50, 50, 45, "none", width=OUTLINE * 1.2)
             + group(g_gem(), tx=22, ty=22, s=0.46))
    out["Art/HUD/icon_btn_firstpayment"] = icon(L.SIZE_BUTTON, bonus)
    # The corona turning behind the first payment's doctor: gold rays round a pale disc.
    rays = ""
    for i in range(16):
        a0, a1 = math.radians(i * 22.5 - 5), math.radians(i * 22.5 + 5)
        rays += (f"M50 50 L{f(50 + 49 * math.cos(a0))} {f(50 + 49 * math.sin(a0))} "
                 f"L{f(50 + 49 * math.cos(a1))} {f(50 + 49 * math.sin(a1))} Z ")
    corona = path(rays, L.SUN, stroke=None, opacity=0.85)
    corona += circle(50, 50, 30, "#FFF3B0", stroke=None, opacity=0.9)
    out["Art/FirstPayment/corona"] = icon(L.SIZE_CORONA, corona)
    # The login calendar: a day's page (its top band holds the day), the ninth day's gold page
    # with the new doctor, and the grey page of a day still to come, laid over the day's page
    # under its icon and texts.
    out["Art/DailyLogin/tile_Day"] = day_page(PAPER, L.NAVY)
    out["Art/DailyLogin/tile_Doctor"] = day_page(L.DAY_GOLD, L.COUNTER_PREMIUM_EMPTY)
    out["Art/DailyLogin/tile_Next"] = day_page(L.STONE_LIGHT, L.COUNTER_EMPTY)
    out["Art/DailyLogin/icon_NewDoctor"] = icon(L.SIZE_BADGE, round_badge(
        L.lighter("#D45C9A", 0.6), "", 1) + '<clipPath id="disc"><circle cx="50" cy="50" r="43"/>'
        '</clipPath>' + f'<g clip-path="url(#disc)">{group(g_new_doctor(), ty=6, s=0.9)}</g>'
        + circle(50, 50, 45, "none", width=OUTLINE * 1.2))
    out["Art/Icons/icon_Coupon"] = icon(L.SIZE_ICON, g_coupon())
    out["Art/Icons/icon_Gift"] = icon(L.SIZE_ICON, g_gift())


def day_page(fill, band):
    """A calendar page for the nine-slice: a rounded sheet, its top band in a strong colour."""
    size, w, r, top = 128, 4, 20, 72
    body = rect(w / 2, w / 2, size - w, size - w, fill, rx=r, width=w)
    body += path(f"M{w} {top} V{r + w / 2} Q{w} {w} {r + w / 2} {w} H{size - r - w / 2} "
                 f"Q{size - w} {w} {size - w} {r + w / 2} V{top} Z", band, stroke=None)
    body += stroke(f"M{w / 2} {top} H{size - w / 2}", INK, w)
    body += rect(w / 2, w / 2, size - w, size - w, "none", rx=r, width=w)
    return svg(size, size, body, view=(0, 0, size, size))


def tutorial(out):
    # The pointing hand of the tutorial: a hand with its index finger up, the fingertip at the
    # top middle of the picture, where it touches what the player should tap.
    body = path("M44 96 C32 88 24 74 26 66 C28 60 34 62 38 68 V14 C38 4 50 4 50 14 V52 "
                "C50 46 60 46 60 54 C60 48 70 48 70 56 C70 50 80 50 80 58 V76 C80 88 72 96 64 96 Z",
                L.SKIN[0])
    body += stroke("M38 74 H80", L.darker(L.SKIN[0], 0.25), 2.4)
    out["Art/Tutorial/icon_TutorialHand"] = icon(L.SIZE_BUTTON, body)


def draw_all(root):
    out = {}
    currencies(out)
    rooms(out, root)
    diseases(out, root)
    medicines(out, root)
    quests_and_achievements(out)
    boosters(out)
    attributes(out)
    panels(out)
    shop(out)
    pins(out)
    hud(out)
    tutorial(out)
    commerce(out)
    return out


# Pictures meant to be drawn stretched with fixed corners: path -> border in pixels
# (left, bottom, right, top).
NINE_SLICE = {}
for _tint in L.TINTS:
    NINE_SLICE["Art/Backgrounds/background_Slot" + _tint] = (32, 32, 32, 32)
for _name in ATTRIBUTE:
    NINE_SLICE["Art/Backgrounds/background_Attribute" + _name] = (32, 32, 32, 32)
    NINE_SLICE["Art/DoctorDialogs/fill_Attribute" + _name] = (8, 0, 8, 0)
NINE_SLICE.update({
    "Art/Backgrounds/background_Specification": (32, 32, 32, 32),
    "Art/DoctorDialogs/fill_Specification": (8, 0, 8, 0),
    "Art/Buttons/btn_SquareBigGreenDefault": (40, 48, 40, 40),
    "Art/Buttons/btn_SquareBigGreenPressed": (40, 48, 40, 40),
    "Art/Buttons/btn_SquareMediumGreenDefault": (32, 40, 32, 32),
    "Art/Buttons/btn_SquareMediumYellowDefault": (32, 40, 32, 32),
    "Art/Buttons/btn_SquareMediumBlueDefault": (32, 40, 32, 32),
    "Art/Buttons/btn_SquareMediumLightGreenDefault": (32, 40, 32, 32),
    "Art/Buttons/btn_SquareMediumLightBlueDefault": (32, 40, 32, 32),
    "Art/Buttons/btn_SquareMediumLightRedDefault": (32, 40, 32, 32),
    "Art/Panels/panel_Dialog": (48, 48, 48, 48),
    "Art/Panels/panel_Inner": (28, 28, 28, 28),
    "Art/Panels/panel_Header": (32, 32, 32, 32),
    "Art/Panels/panel_Tooltip": (28, 28, 28, 28),
    "Art/BackgroundTabActive": (32, 8, 32, 32),
    "Art/BackgroundTabInactive": (32, 8, 32, 32),
    "Art/MedicineCabinet/bg_medicine_normal": (32, 32, 32, 32),
    "Art/MedicineCabinet/bg_medicine_normal_empty": (32, 32, 32, 32),
    "Art/MedicineCabinet/bg_medicine_prem": (32, 32, 32, 32),
    "Art/MedicineCabinet/bg_counter_normal": (20, 18, 20, 18),
    "Art/MedicineCabinet/bg_counter_normal_empty": (20, 18, 20, 18),
    "Art/MedicineCabinet/bg_counter_prem_empty": (20, 18, 20, 18),
    "Art/DailyLogin/tile_Day": (32, 28, 32, 80),
    "Art/DailyLogin/tile_Doctor": (32, 28, 32, 80),
    "Art/DailyLogin/tile_Next": (32, 28, 32, 80),
    "Art/Quests/bar_fill_yellow_middle": (0, 0, 0, 0),
    "Art/Quests/bar_fill_blue_middle": (0, 0, 0, 0),
})
