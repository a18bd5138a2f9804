#!/usr/bin/env python3
"""Writes the project's sample textures into data/textures as small TGA files.

Usage: tools/make_sample_textures.py [data folder]   (default: data/ next to tools/)

Checker_16x16.tga   24-bit, 4 x 4 squares of dark and light grey, origin bottom-left
Gradient_32x8.tga   32-bit, red rising left to right, alpha rising bottom to top,
                    rows stored top row first (origin top-left)
White_1x1.tga       32-bit, one opaque white pixel
SpotMask_32x32.tga  24-bit, a window of four panes: light panes inside a dark
                    frame and cross bars, the mask the Shelter's spot light
                    throws onto the floor
Graph/PatrolPath.tga
                    32-bit 8 x 32, one dash of a painted route: across the
                    route (u) its edges soft, along it (v, rows top first)
                    muted amber over the first 20 rows and clear after; the
                    Shelter's patrol graph repeats it along its path
SFX/glow.tga        32-bit 64 x 64, white with alpha falling smoothly from the
                    centre to nothing at the rim: every particle's default
SFX/Sparks_4x2.tga  32-bit 128 x 64, a 4 x 2 atlas of 32 x 32 frames (row by
                    row): a spark whose four-armed star grows and cools from
                    yellow-white to deep red, frame by frame
SFX/Flame_4x2.tga   32-bit 128 x 64, a 4 x 2 atlas of 32 x 32 frames (row by
                    row): a tongue of flame, white-yellow at its foot and
                    orange to red at its tip, whose height and sway change
                    from frame to frame so that running through them flickers
UI/ActionIcons_8x8.tga
                    32-bit 256 x 256, an 8 x 8 atlas of 32 x 32 item-action
                    icons (icon index k at column k % 8, row k // 8, top
                    row first), the grid the item actions' icons are cut
                    from: each a light pictogram on an opaque teal disc
                    with a dark rim, clear outside the disc; the first row
                    and the start of the second hold the icons so far, the
                    others are clear. 0 rest (a bed
                    with a "Z" above it), 1 cook (a pot), 2 search (a
                    magnifier), 3 read (an open book), 4 take (an arrow
                    down), 5 repair (a cross of two bars), 6 use (a dot in a
                    ring), 7 lock (a padlock), 8 answer the door (a door
                    with its knob), 9 trade (two arrows, one each way)

UI/ItemIcons_8x8.tga
                    32-bit 256 x 256, an 8 x 8 atlas of 32 x 32 item icons
                    (icon index k at column k % 8, row k // 8, top row
                    first), the item grids' icons: each a light pictogram on
                    a rounded square in its category's colour (weapons dark
                    red, food olive, medicine blue, materials brown, shelter
                    slate, valuables gold, clothes plum, tools steel, the
                    rest grey) with a dark rim, clear around it; the tiles
                    past the last icon are clear. ITEM_ICONS lists them in
                    index order (the item definitions' "IconIndex")

UI/Portraits/<name>.tga, UI/Portraits/<name>_Closed.tga
                    32-bit 48 x 64, a dweller's photo with open and with
                    closed eyes: head and shoulders in front of a plain
                    wall, for the sample's dwellers "Guard" (dark hair, a
                    green jacket) and "Resident" (grey hair, a red
                    cardigan); "Unknown" is a grey silhouette the card and
                    the row show until a portrait is set; the callers at
                    the door "Tinker", "Pedlar", "Neighbour", "Apprentice"
                    and "Bargeman" have an open-eyed photo only (the visit
                    panel shows it)
UI/ScenarioPhotos_2x2.tga
                    24-bit 128 x 128, a 2 x 2 atlas of 64 x 64 photographs
                    of the scenarios (column, row, top row first), in faded
                    print tones with a light border: 0, 0 the house on the
                    square, 1, 0 the river and its bridge, 0, 1 the ruins,
                    1, 1 the warehouse
UI/Graffiti_2x1.tga
                    24-bit 256 x 128, a 2 x 1 atlas of 128 x 128 photographs
                    of the gallery's wall paintings (column, top row): 0 a
                    white heron standing in reeds, painted on the grey
                    river wall; 1 a yellow lantern with its rays on the
                    warehouse's red brick; the pins show them small, the
                    picture view large
UI/GallerySplash_4x2.tga
                    32-bit 128 x 64, a 4 x 2 atlas of 32 x 32 paint splashes
                    (column, row, top row first), each a blot of its own
                    colour with a few drops around it, clear elsewhere: the
                    stain behind each pin's photo
UI/Characters/Characters_02.tga, UI/Characters/Characters_02_Closed.tga
                    32-bit 192 x 256, the characters' portrait atlas with
                    open and with closed eyes: a 4 x 4 grid of those
                    photos (column, row, top row first), "Guard" at 0, 0,
                    "Resident" at 1, 0, "Bruno" at 2, 0, "Liesel" at 3, 0,
                    "Mattis" at 0, 1 and "Unknown" at 1, 2 (the tile a personality shows by
                    default), the rest dark grey

and the Shelter scene's lightmap into data/scenes:

Shelter_lm0.tga                    24-bit 16 x 16, a warm pool of light around a
                                   lamp at (10, 5), dim elsewhere
Shelter_lm0.texture.00.patch.tga   the same with the left half's light cool and
                                   dimmer: the data build turns it into the
                                   lightmap's variant 00 patch
"""
import math
import os
import struct
import sys


def tga(width, height, bits, rows, top_left=False):
    """rows: the picture's rows top first, each a list of (b, g, r, a)."""
    alpha_bits = 8 if bits == 32 else 0
    descriptor = alpha_bits | (0x20 if top_left else 0)
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, width, height, bits, descriptor)
    stored = rows if top_left else list(reversed(rows))
    body = bytearray()
    for row in stored:
        for b, g, r, a in row:
            body += bytes((b, g, r, a)) if bits == 32 else bytes((b, g, r))
    return header + bytes(body)


def checker():
    rows = []
    for y in range(16):
        row = []
        for x in range(16):
            v = 64 if ((x // 4) + (y // 4)) % 2 == 0 else 192
            row.append((v, v, v, 255))
        rows.append(row)
    return tga(16, 16, 24, rows)


def gradient():
    rows = []
    for y in range(8):
        alpha = round(255 * (7 - y) / 7)  # top row opaque, bottom row clear
        rows.append([(0, 0, round(255 * x / 31), alpha) for x in range(32)])
    return tga(32, 8, 32, rows, top_left=True)


def white():
    return tga(1, 1, 32, [[(255, 255, 255, 255)]])


def spot_mask():
    """Four light panes inside a dark frame (3 pixels) and a dark cross (4
    pixels); the top-left pane is brighter than the other three, so the
    projection shows which way it is turned."""
    rows = []
    for y in range(32):
        row = []
        for x in range(32):
            bar = x < 3 or x > 28 or y < 3 or y > 28 or 14 <= x <= 17 or 14 <= y <= 17
            if bar:
                v = 16
            elif x < 14 and y < 14:
                v = 255
            else:
                v = 200
            row.append((v, v, v, 255))
        rows.append(row)
    return tga(32, 32, 24, rows)


def glow():
    rows = []
    for y in range(64):
        row = []
        for x in range(64):
            distance = (((x + 0.5 - 32) ** 2 + (y + 0.5 - 32) ** 2) ** 0.5) / 32.0
            falloff = max(0.0, 1.0 - distance)
            row.append((255, 255, 255, round(255 * falloff * falloff)))
        rows.append(row)
    return tga(64, 64, 32, rows, top_left=True)


def patrol_path():
    rows = []
    for y in range(32):
        row = []
        for x in range(8):
            edge = min(x + 0.5, 7.5 - x) / 2.0
            alpha = 0.0 if y >= 20 else min(1.0, edge) * 0.6
            row.append((40, 120, 170, round(255 * alpha)))
        rows.append(row)
    return tga(8, 32, 32, rows, top_left=True)


def sparks_atlas():
    """Frame f (0..7) at column f % 4, row f // 4 (top row first): a bright
    core with four arms of length 4 + 1.5 f pixels, its colour cooling as f
    grows, so that neighbouring frames differ in size and hue."""
    rows = [[(0, 0, 0, 0)] * 128 for _ in range(64)]
    for frame in range(8):
        left, top = (frame % 4) * 32, (frame // 4) * 32
        arm = 4 + 1.5 * frame
        cool = frame / 7.0
        red, green, blue = 255, round(240 - 200 * cool), round(200 - 200 * cool)
        for y in range(32):
            for x in range(32):
                dx, dy = abs(x + 0.5 - 16), abs(y + 0.5 - 16)
                core = max(0.0, 1.0 - (dx * dx + dy * dy) ** 0.5 / 5.0)
                star = max(0.0, 1.0 - min(dx, dy) / 1.5) * max(0.0, 1.0 - max(dx, dy) / arm)
                alpha = min(1.0, core + star)
                rows[top + y][left + x] = (blue, green, red, round(255 * alpha))
    return tga(128, 64, 32, rows, top_left=True)


def flame_atlas():
    """Frame f (0..7) at column f % 4, row f // 4 (top row first): a flame
    standing on the frame's bottom edge, its height 20 + 3 sin(f) pixels and
    its tip swayed 2.5 sin(1.7 f) pixels sideways; hot and opaque at its foot
    and core, cooler and fainter towards its tip and edges."""
    import math
    rows = [[(0, 0, 0, 0)] * 128 for _ in range(64)]
    for frame in range(8):
        left, top = (frame % 4) * 32, (frame // 4) * 32
        height = 20.0 + 3.0 * math.sin(frame)
        sway = 2.5 * math.sin(1.7 * frame)
        for y in range(32):
            rise = (31.5 - y) / height  # 0 at the foot, 1 at the tip
            if rise > 1.0:
                continue
            half_width = 7.0 * math.sin(math.pi * min(1.0, 0.15 + 0.85 * rise)) * (1.0 - 0.55 * rise)
            centre = 16.0 + sway * rise * rise
            for x in range(32):
                across = abs(x + 0.5 - centre) / max(half_width, 0.5)
                if across >= 1.0:
                    continue
                body = (1.0 - across * across) * (1.0 - rise ** 3)
                heat = max(0.0, 1.0 - rise * 1.2 - across * 0.6)
                red = 255
                green = round(90 + 165 * heat)
                blue = round(20 + 200 * heat * heat)
                rows[top + y][left + x] = (blue, green, red, round(255 * min(1.0, body * 1.3)))
    return tga(128, 64, 32, rows, top_left=True)


def action_icons_atlas():
    """Icon k (0..9) at column k % 8, row k // 8 of the 8 x 8 grid: an opaque
    teal disc of radius 14 with a dark rim, a light pictogram drawn in it
    (pixel coordinates of the 32 x 32 frame, y down), clear outside."""
    disc, rim, ink = (190, 160, 30), (60, 50, 10), (225, 245, 250)  # b, g, r

    def bed(x, y):
        return (7 <= x <= 24 and 19 <= y <= 21) or (7 <= x <= 8 and 15 <= y <= 24) or \
            (23 <= x <= 24 and 18 <= y <= 24) or (9 <= x <= 13 and 16 <= y <= 18) or \
            (14 <= x <= 19 and y == 8) or (14 <= x <= 19 and y == 13) or (x + y == 27 and 8 <= y <= 13)

    def pot(x, y):
        return (9 <= x <= 22 and 14 <= y <= 22) or (7 <= x <= 24 and 12 <= y <= 13) or \
            (14 <= x <= 17 and 9 <= y <= 11)

    def magnifier(x, y):
        d = ((x - 13.5) ** 2 + (y - 13.5) ** 2) ** 0.5
        return 4.0 <= d <= 6.5 or (abs((x - y)) <= 1 and 18 <= x <= 23)

    def book(x, y):
        return (8 <= x <= 23 and 10 <= y <= 22 and x not in (15, 16)) or (y == 22 and 8 <= x <= 23)

    def arrow(x, y):
        return (14 <= x <= 17 and 7 <= y <= 16) or (16 <= y <= 23 and abs(x - 15.5) <= 23 - y)

    def repair(x, y):
        return abs(x - y) <= 1.5 and 8 <= x <= 23 or abs(x + y - 31) <= 1.5 and 8 <= x <= 23

    def use(x, y):
        d = ((x - 15.5) ** 2 + (y - 15.5) ** 2) ** 0.5
        return d <= 3.0 or 6.0 <= d <= 8.0

    def lock(x, y):
        d = ((x - 15.5) ** 2 + (y - 13.5) ** 2) ** 0.5
        return (9 <= x <= 22 and 14 <= y <= 23) or (4.5 <= d <= 6.5 and y <= 14)

    def door(x, y):
        frame = (10 <= x <= 21 and 6 <= y <= 25) and not (12 <= x <= 19 and 8 <= y <= 25)
        return frame or ((x - 17) ** 2 + (y - 16) ** 2 <= 2.0)

    def trade(x, y):
        right = (8 <= x <= 19 and 9 <= y <= 11) or (19 <= x <= 23 and abs(y - 10) <= 23 - x)
        left = (12 <= x <= 23 and 20 <= y <= 22) or (8 <= x <= 12 and abs(y - 21) <= x - 8)
        return right or left

    pictograms = (bed, pot, magnifier, book, arrow, repair, use, lock, door, trade)
    rows = [[(0, 0, 0, 0)] * 256 for _ in range(256)]
    for icon, draw in enumerate(pictograms):
        left, top = (icon % 8) * 32, (icon // 8) * 32
        for y in range(32):
            for x in range(32):
                d = ((x + 0.5 - 16) ** 2 + (y + 0.5 - 16) ** 2) ** 0.5
                if d > 15.0:
                    continue
                b, g, r = ink if draw(x, y) else (rim if d > 13.0 else disc)
                rows[top + y][left + x] = (b, g, r, 255)
    return tga(256, 256, 32, rows, top_left=True)


# The item icons' pictogram primitives, in pixel coordinates of a 32 x 32
# frame (y down); each answers whether the pixel centre (x, y) lies inside.
def _rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def _disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def _ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def _bar(ax, ay, bx, by, width):
    """A segment from (ax, ay) to (bx, by), `width` pixels thick."""
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / float(dx * dx + dy * dy)))
        return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= (width / 2.0) ** 2
    return inside


def _tri(a, b, c):
    def side(p, q, x, y):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

    def inside(x, y):
        s1, s2, s3 = side(a, b, x, y), side(b, c, x, y), side(c, a, x, y)
        return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)
    return inside


# Category colours of the icons' squares, (b, g, r).
ICON_CATEGORIES = {
    "Weapons": (40, 40, 130), "Food": (40, 110, 100), "Medicine": (150, 100, 50), "Materials": (40, 75, 115),
    "Shelter": (95, 85, 70), "Valuables": (30, 140, 175), "Clothes": (105, 55, 100), "Tools": (120, 105, 90),
    "Other": (90, 90, 90),
}
ICON_INK, ICON_ACCENT, ICON_DARK = "ink", "accent", "dark"
# Each icon: (item, category, [(primitive, colour)...]); later shapes paint
# over earlier ones. Index order is the atlas's.
ITEM_ICONS = [
    ("Ammo", "Weapons", [(_rect(8, 12, 11, 24), ICON_ACCENT), (_disc(9.5, 12, 1.8), ICON_INK),
                         (_rect(14, 12, 17, 24), ICON_ACCENT), (_disc(15.5, 12, 1.8), ICON_INK),
                         (_rect(20, 12, 23, 24), ICON_ACCENT), (_disc(21.5, 12, 1.8), ICON_INK)]),
    ("Shell", "Materials", [(_rect(12, 9, 19, 23), ICON_ACCENT), (_rect(11, 22, 20, 24), ICON_INK)]),
    ("Carbine", "Weapons", [(_bar(5, 14, 27, 14, 3), ICON_INK), (_tri((6, 15), (13, 15), (6, 21)), ICON_INK),
                            (_rect(15, 15, 17, 19), ICON_INK)]),
    ("BrokenCarbine", "Materials", [(_bar(5, 14, 14, 14, 3), ICON_INK), (_bar(18, 12, 27, 10, 3), ICON_INK),
                                    (_tri((6, 15), (13, 15), (6, 21)), ICON_INK)]),
    ("Wood", "Materials", [(_bar(7, 12, 25, 12, 6), ICON_ACCENT), (_bar(7, 20, 25, 20, 6), ICON_ACCENT),
                           (_ring(25, 12, 1, 3), ICON_INK), (_ring(25, 20, 1, 3), ICON_INK)]),
    ("Vegetables", "Food", [(_disc(13, 19, 6), ICON_ACCENT), (_disc(20, 18, 5), ICON_INK),
                            (_bar(20, 13, 22, 7, 2), ICON_INK)]),
    ("Coffee", "Food", [(_rect(9, 13, 19, 24), ICON_INK), (_ring(20, 18, 2, 4), ICON_INK),
                        (_bar(12, 6, 13, 10, 1.5), ICON_INK), (_bar(16, 6, 15, 10, 1.5), ICON_INK)]),
    ("Cigarettes", "Food", [(_rect(9, 12, 22, 25), ICON_ACCENT), (_rect(11, 7, 13, 12), ICON_INK),
                            (_rect(15, 8, 17, 12), ICON_INK), (_rect(9, 16, 22, 18), ICON_INK)]),
    ("Stew", "Food", [(lambda x, y: y >= 16 and (x - 16) ** 2 + (y - 16) ** 2 <= 81, ICON_INK),
                      (_rect(6, 15, 26, 16), ICON_ACCENT), (_bar(12, 6, 12, 12, 1.5), ICON_INK),
                      (_bar(19, 6, 19, 12, 1.5), ICON_INK)]),
    ("Bandages", "Medicine", [(_ring(14, 15, 3, 8), ICON_INK), (_rect(14, 20, 26, 23), ICON_INK)]),
    ("Meds", "Medicine", [(_rect(10, 10, 22, 25), ICON_INK), (_rect(13, 6, 19, 9), ICON_INK),
                          (_rect(15, 13, 17, 22), ICON_ACCENT), (_rect(12, 16, 20, 18), ICON_ACCENT)]),
    ("Porridge", "Food", [(lambda x, y: y >= 17 and (x - 15) ** 2 + (y - 17) ** 2 <= 64, ICON_INK),
                          (_bar(18, 16, 26, 6, 2), ICON_ACCENT)]),
    ("Antibiotics", "Medicine", [(_bar(9, 21, 16, 14, 7), ICON_INK), (_bar(16, 14, 23, 7, 7), ICON_ACCENT)]),
    ("Painkillers", "Medicine", [(_disc(11, 12, 4), ICON_INK), (_disc(21, 13, 4), ICON_INK),
                                 (_disc(16, 21, 4), ICON_INK), (_rect(7, 12, 15, 12), ICON_DARK)]),
    ("Joint", "Food", [(_tri((7, 22), (25, 12), (25, 17)), ICON_INK), (_disc(25.5, 14.5, 2), ICON_ACCENT)]),
    ("Cigarette", "Food", [(_rect(6, 15, 24, 18), ICON_INK), (_rect(22, 15, 25, 18), ICON_ACCENT),
                           (_rect(6, 15, 10, 18), ICON_ACCENT)]),
    ("Alcohol", "Food", [(_rect(11, 13, 20, 26), ICON_INK), (_rect(14, 5, 17, 13), ICON_INK),
                         (_rect(11, 17, 20, 21), ICON_ACCENT)]),
    ("QualityJoint", "Food", [(_tri((7, 22), (25, 12), (25, 17)), ICON_INK), (_disc(25.5, 14.5, 2), ICON_ACCENT),
                              (_tri((10, 5), (13, 12), (7, 12)), ICON_ACCENT), (_tri((10, 13), (7, 7), (13, 7)), ICON_ACCENT)]),
    ("Hooch", "Food", [(_rect(8, 11, 23, 25), ICON_INK), (_rect(10, 7, 21, 10), ICON_ACCENT),
                       (_rect(10, 15, 21, 20), ICON_DARK)]),
    ("Jewellery", "Valuables", [(_ring(16, 19, 4, 7), ICON_INK), (_tri((12, 10), (20, 10), (16, 4)), ICON_ACCENT),
                                (_tri((12, 10), (20, 10), (16, 13)), ICON_ACCENT)]),
    ("Workbench", "Shelter", [(_rect(5, 11, 26, 14), ICON_INK), (_rect(7, 14, 9, 25), ICON_INK),
                              (_rect(22, 14, 24, 25), ICON_INK), (_bar(11, 8, 18, 8, 2), ICON_ACCENT)]),
    ("Stove", "Shelter", [(_rect(8, 11, 23, 25), ICON_INK), (_rect(18, 4, 21, 11), ICON_INK),
                          (_rect(11, 17, 20, 22), ICON_ACCENT)]),
    ("Bed", "Shelter", [(_rect(5, 17, 26, 20), ICON_INK), (_rect(5, 11, 7, 24), ICON_INK),
                        (_rect(24, 15, 26, 24), ICON_INK), (_rect(8, 14, 12, 16), ICON_ACCENT)]),
    ("SleepingFloor", "Shelter", [(_rect(5, 20, 26, 24), ICON_INK), (_rect(6, 16, 11, 19), ICON_ACCENT),
                                  (_rect(12, 18, 25, 19), ICON_ACCENT)]),
    ("Chair", "Shelter", [(_rect(10, 6, 12, 25), ICON_INK), (_rect(10, 16, 22, 18), ICON_INK),
                          (_rect(20, 18, 22, 25), ICON_INK)]),
    ("Knife", "Weapons", [(_tri((9, 23), (24, 6), (13, 22)), ICON_INK), (_bar(6, 26, 10, 22, 3), ICON_ACCENT)]),
    ("BrokenKnife", "Materials", [(_tri((9, 23), (16, 15), (13, 22)), ICON_INK),
                                  (_bar(6, 26, 10, 22, 3), ICON_ACCENT), (_tri((19, 12), (24, 6), (21, 13)), ICON_INK)]),
    ("Pistol", "Weapons", [(_rect(7, 11, 25, 15), ICON_INK), (_rect(8, 15, 13, 24), ICON_INK),
                           (_rect(14, 15, 16, 18), ICON_ACCENT)]),
    ("Rifle", "Weapons", [(_bar(4, 16, 28, 16, 3), ICON_INK), (_tri((5, 17), (12, 17), (5, 23)), ICON_INK),
                          (_rect(14, 10, 21, 13), ICON_ACCENT), (_rect(16, 13, 17, 15), ICON_ACCENT)]),
    ("WoolCoat", "Clothes", [(_tri((16, 6), (8, 26), (24, 26)), ICON_INK), (_bar(11, 10, 6, 20, 3), ICON_INK),
                             (_bar(21, 10, 26, 20, 3), ICON_INK), (_bar(16, 10, 16, 25, 1), ICON_DARK)]),
    ("FlatCap", "Clothes", [(lambda x, y: y <= 18 and (x - 15) ** 2 + (y - 18) ** 2 <= 64, ICON_INK),
                            (_rect(7, 18, 27, 21), ICON_ACCENT)]),
    ("Rucksack", "Clothes", [(_rect(9, 9, 22, 26), ICON_INK), (_rect(9, 9, 22, 14), ICON_ACCENT),
                             (_ring(15.5, 8, 2, 3.5), ICON_INK), (_rect(13, 18, 18, 21), ICON_DARK)]),
    ("Slats", "Materials", [(_rect(5, 8, 26, 10), ICON_INK), (_rect(5, 15, 26, 17), ICON_INK),
                            (_rect(5, 22, 26, 24), ICON_INK)]),
    ("Barricade", "Shelter", [(_bar(6, 8, 25, 24, 3), ICON_INK), (_bar(6, 24, 25, 8, 3), ICON_INK),
                              (_rect(5, 15, 26, 17), ICON_ACCENT)]),
    ("WorkbenchKit", "Shelter", [(_rect(7, 9, 24, 24), ICON_ACCENT), (_bar(7, 9, 24, 24, 2), ICON_INK),
                                 (_bar(7, 24, 24, 9, 2), ICON_INK)]),
    ("Guitar", "Shelter", [(_disc(12, 21, 6), ICON_INK), (_disc(16, 15, 4.5), ICON_INK), (_disc(12, 21, 1.8), ICON_DARK),
                           (_bar(17, 14, 26, 5, 2), ICON_ACCENT)]),
    ("Whirligig", "Shelter", [(_tri((16, 16), (16, 5), (23, 9)), ICON_INK), (_tri((16, 16), (27, 16), (23, 23)), ICON_ACCENT),
                              (_tri((16, 16), (16, 27), (9, 23)), ICON_INK), (_tri((16, 16), (5, 16), (9, 9)), ICON_ACCENT)]),
    ("Book", "Other", [(_rect(9, 6, 23, 26), ICON_INK), (_rect(9, 6, 11, 26), ICON_ACCENT),
                       (_rect(14, 10, 21, 11), ICON_DARK)]),
    ("Crowbar", "Tools", [(_bar(9, 25, 21, 8, 3), ICON_INK), (_ring(23, 9, 2, 4), ICON_INK),
                          (_rect(18, 9, 27, 14), None)]),
    ("SewingKit", "Tools", [(_bar(8, 24, 24, 8, 1.5), ICON_INK), (_ring(23, 9, 0.5, 2), ICON_DARK),
                            (_ring(12, 14, 4, 5.5), ICON_ACCENT)]),
    ("Lockpicks", "Tools", [(_bar(6, 12, 22, 12, 2), ICON_INK), (_bar(22, 12, 25, 9, 2), ICON_INK),
                            (_bar(6, 20, 22, 20, 2), ICON_ACCENT), (_bar(22, 20, 25, 23, 2), ICON_ACCENT)]),
    ("FamilyClock", "Valuables", [(_ring(16, 16, 8, 10), ICON_INK), (_bar(16, 16, 16, 9, 2), ICON_INK),
                                  (_bar(16, 16, 21, 16, 2), ICON_ACCENT)]),
    ("PatchworkQuilt", "Other", [(_rect(7, 7, 15, 15), ICON_INK), (_rect(16, 7, 24, 15), ICON_ACCENT),
                                 (_rect(7, 16, 15, 24), ICON_ACCENT), (_rect(16, 16, 24, 24), ICON_INK)]),
    # The war's items.
    ("Water", "Food", [(_disc(16, 19, 7), ICON_INK), (_tri((10, 16), (22, 16), (16, 5)), ICON_INK),
                       (_disc(13, 20, 2), ICON_ACCENT)]),
    ("Components", "Materials", [(_ring(11, 11, 2, 5), ICON_INK), (_bar(17, 24, 25, 16, 3), ICON_ACCENT),
                                 (_bar(15, 9, 25, 9, 2), ICON_INK), (_bar(7, 22, 13, 22, 2), ICON_INK)]),
    ("Parts", "Materials", [(_ring(16, 16, 4, 9), ICON_INK), (_rect(14, 5, 18, 27), ICON_INK),
                            (_rect(5, 14, 27, 18), ICON_INK), (_disc(16, 16, 3), ICON_ACCENT)]),
    ("Planks", "Materials", [(_rect(5, 8, 26, 12), ICON_ACCENT), (_rect(5, 14, 26, 18), ICON_INK),
                             (_rect(5, 20, 26, 24), ICON_ACCENT), (_disc(8, 10, 1), ICON_DARK), (_disc(23, 22, 1), ICON_DARK)]),
    ("Fuel", "Materials", [(_rect(7, 15, 15, 25), ICON_INK), (_rect(17, 15, 25, 25), ICON_INK),
                           (_rect(12, 7, 20, 14), ICON_ACCENT)]),
    ("Shovel", "Tools", [(_bar(9, 6, 17, 18, 2.5), ICON_INK), (_bar(6, 6, 12, 6, 2.5), ICON_INK),
                         (_tri((14, 18), (22, 14), (25, 25)), ICON_ACCENT)]),
    ("Heater", "Shelter", [(_rect(9, 10, 23, 25), ICON_INK), (_rect(14, 4, 17, 10), ICON_INK),
                           (_rect(12, 16, 20, 21), ICON_ACCENT), (_rect(8, 25, 10, 27), ICON_INK),
                           (_rect(22, 25, 24, 27), ICON_INK)]),
    ("RainCollector", "Shelter", [(_rect(10, 15, 22, 26), ICON_INK), (_tri((5, 8), (27, 8), (16, 15)), ICON_ACCENT),
                                  (_rect(10, 19, 22, 20), ICON_DARK), (_disc(16, 5, 1.5), ICON_INK)]),
    ("HoleBoards", "Shelter", [(_ring(16, 16, 8, 11), ICON_DARK), (_bar(7, 10, 25, 14, 2.5), ICON_ACCENT),
                               (_bar(7, 21, 25, 17, 2.5), ICON_ACCENT), (_disc(9, 10, 1), ICON_INK),
                               (_disc(23, 18, 1), ICON_INK)]),
]


def item_icons_atlas():
    """The icons of ITEM_ICONS, icon k at column k % 8, row k // 8: a
    rounded square (2 to 29, corners of radius 5) in the category's colour
    with a dark rim, the pictogram over it in ink (cream), accent (amber)
    or dark; a shape of no colour cuts back to the square."""
    ink, accent = (200, 235, 245), (60, 175, 235)
    rows = [[(0, 0, 0, 0)] * 256 for _ in range(256)]
    for icon, (_, category, shapes) in enumerate(ITEM_ICONS):
        square = ICON_CATEGORIES[category]
        dark = tuple(c // 3 for c in square)
        left, top = (icon % 8) * 32, (icon // 8) * 32
        for y in range(32):
            for x in range(32):
                px, py = x + 0.5, y + 0.5
                cx, cy = min(max(px, 7.0), 25.0), min(max(py, 7.0), 25.0)
                d = ((px - cx) ** 2 + (py - cy) ** 2) ** 0.5
                if d > 5.0:
                    continue
                colour = dark if d > 4.0 else square
                for inside, paint in shapes:
                    if inside(x, y):
                        colour = {ICON_INK: ink, ICON_ACCENT: accent, ICON_DARK: dark, None: square}[paint]
                rows[top + y][left + x] = colour + (255,)
    return tga(256, 256, 32, rows, top_left=True)


def lightmap(left_cool=False):
    """A lamp's light falling off over 8 pixels from (10, 5), on a dim floor."""
    rows = []
    for y in range(16):
        row = []
        for x in range(16):
            distance = ((x - 10) ** 2 + (y - 5) ** 2) ** 0.5
            light = max(0.0, 1.0 - distance / 8.0)
            r, g, b = 40 + round(200 * light), 32 + round(150 * light), 24 + round(80 * light)
            if left_cool and x < 8:
                r, g, b = r // 2, g // 2 + 10, b + 40
            row.append((min(b, 255), min(g, 255), min(r, 255), 255))
        rows.append(row)
    return tga(16, 16, 24, rows)


# The sample dwellers' photos: (background, skin, hair, clothes), each (r, g, b).
PORTRAITS = {
    "Guard": ((92, 98, 104), (214, 172, 140), (52, 40, 32), (62, 92, 58)),
    "Resident": ((120, 108, 92), (226, 190, 164), (176, 174, 170), (150, 54, 48)),
    "Unknown": ((70, 72, 76), (120, 122, 126), (100, 102, 106), (96, 98, 102)),
}
# The dwellers a scenario brings along, who have a tile of the characters'
# atlas only.
ATLAS_PORTRAITS = {
    "Bruno": ((78, 90, 100), (200, 152, 120), (70, 60, 52), (46, 62, 92)),
    "Liesel": ((112, 104, 86), (232, 198, 176), (196, 150, 84), (92, 112, 70)),
    # The boy of the war's household: fair hair and a mustard jumper.
    "Mattis": ((84, 96, 88), (236, 200, 170), (214, 180, 110), (196, 150, 52)),
}
# The callers at the door, who never blink in the HUD: their photos have no
# closed-eyed twin.
VISITOR_PORTRAITS = {
    "Tinker": ((96, 84, 70), (206, 160, 128), (90, 88, 84), (110, 88, 60)),
    "Pedlar": ((84, 96, 104), (198, 150, 118), (40, 32, 28), (70, 64, 110)),
    "Neighbour": ((108, 100, 96), (230, 196, 172), (120, 80, 44), (58, 78, 120)),
    "Apprentice": ((88, 92, 84), (222, 182, 150), (170, 120, 60), (96, 100, 104)),
    "Bargeman": ((60, 74, 92), (190, 142, 112), (200, 198, 190), (40, 56, 80)),
}
PORTRAITS.update(VISITOR_PORTRAITS)
PORTRAITS.update(ATLAS_PORTRAITS)


def portrait(name, eyes_closed=False):
    """A 48 x 64 head-and-shoulders photo; the eyes are dots, or short
    lines when closed. The silhouette has no face."""
    return tga(48, 64, 32, portrait_rows(name, eyes_closed))


# Where each photo sits in the characters' portrait atlas (column, row of
# its 4 x 4 grid, top row first): the personalities' tiles, and the
# silhouette in the tile a personality shows until its data sets one.
CHARACTER_TILES = {"Guard": (0, 0), "Resident": (1, 0), "Bruno": (2, 0), "Liesel": (3, 0), "Mattis": (0, 1),
                   "Unknown": (1, 2)}


def characters_atlas(eyes_closed=False):
    """A 192 x 256 atlas of 4 x 4 photos of 48 x 64: the sample dwellers'
    photos in their tiles, the other tiles a plain dark grey."""
    width, height = 4 * 48, 4 * 64
    rows = [[(40, 38, 36, 255)] * width for _ in range(height)]
    for name, (column, row) in CHARACTER_TILES.items():
        photo = portrait_rows(name, eyes_closed)
        for y in range(64):
            rows[row * 64 + y][column * 48:column * 48 + 48] = photo[y]
    return tga(width, height, 32, rows)


def portrait_rows(name, eyes_closed=False):
    """The rows of `portrait`, top first."""
    background, skin, hair, clothes = PORTRAITS[name]
    faceless = name == "Unknown"
    width, height = 48, 64
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            colour = background
            # Shoulders: a wide rounded block from row 46 down.
            dx = (x - 23.5) / 22.0
            if y >= 46 and dx * dx + ((y - 64) / 18.0) ** 2 <= 1.0:
                colour = clothes
            # Neck, then the head (an ellipse), the hair over its top.
            if 36 <= y < 48 and abs(x - 23.5) <= 5:
                colour = skin
            hx, hy = (x - 23.5) / 12.0, (y - 26) / 15.0
            if hx * hx + hy * hy <= 1.0:
                colour = skin
                if y < 19 or (y < 30 and abs(x - 23.5) >= 10):
                    colour = hair
            if not faceless:
                for ex in (18, 29):
                    if eyes_closed:
                        if y == 27 and abs(x - ex) <= 2:
                            colour = (40, 28, 24)
                    elif abs(x - ex) <= 1 and 25 <= y <= 27:
                        colour = (30, 24, 22)
                if y == 35 and abs(x - 23.5) <= 3.5:
                    colour = (150, 80, 72)
            # A light border like a print's edge.
            if x in (0, width - 1) or y in (0, height - 1):
                colour = (226, 222, 212)
            r, g, b = colour
            row.append((b, g, r, 255))
        rows.append(row)
    return rows


def scenario_photo(which, x, y):
    """The colour (r, g, b) of pixel (x, y), y down, of the 64 x 64 photo
    `which`: 0 the house on the square, 1 the river, 2 the ruins, 3 the
    warehouse."""
    sky = (196, 188, 168)
    ground = (132, 120, 100)
    colour = sky if y < 36 else ground
    if which == 0:
        # A house with a red roof on a pale square.
        if y >= 44:
            colour = (176, 166, 142)
        if 18 <= x <= 46 and 26 <= y <= 46:
            colour = (150, 112, 86)
        if 14 <= x <= 50 and 16 <= y < 26 and abs(x - 32) <= (y - 14) * 1.6:
            colour = (150, 60, 48)
        if 29 <= x <= 35 and 36 <= y <= 46:
            colour = (70, 52, 40)
    elif which == 1:
        # The river under a grey bridge.
        if y >= 40:
            colour = (96, 124, 146)
        if 8 <= x <= 56 and 30 <= y <= 34:
            colour = (110, 104, 96)
        for post in (16, 32, 48):
            if abs(x - post) <= 1 and 34 < y <= 44:
                colour = (110, 104, 96)
    elif which == 2:
        # Broken walls against a smoky sky.
        if y < 36:
            colour = (150, 140, 126)
        if (10 <= x <= 20 and 18 <= y <= 44) or (26 <= x <= 34 and 28 <= y <= 44) or \
                (40 <= x <= 54 and 22 + (x - 40) // 2 <= y <= 44):
            colour = (96, 84, 74)
    else:
        # A long warehouse with its big door.
        if 6 <= x <= 58 and 20 <= y <= 46:
            colour = (122, 108, 92)
        if 6 <= x <= 58 and 16 <= y < 20:
            colour = (86, 76, 66)
        if 24 <= x <= 40 and 30 <= y <= 46:
            colour = (60, 50, 42)
    if x in (0, 63) or y in (0, 63) or x in (1, 62) or y in (1, 62):
        colour = (226, 222, 212)
    return colour


def photo_atlas(photo, columns, rows_count, size):
    """A 24-bit atlas of `columns` x `rows_count` photographs of `size`
    pixels: photo k, drawn by photo(k, x, y), at column k % columns, row
    k // columns, top row first."""
    rows = []
    for y in range(rows_count * size):
        row = []
        for x in range(columns * size):
            which = (y // size) * columns + x // size
            r, g, b = photo(which, x % size, y % size)
            row.append((b, g, r, 255))
        rows.append(row)
    return tga(columns * size, rows_count * size, 24, rows)


def scenario_photos():
    """Photo k at column k % 2, row k // 2, top row first."""
    return photo_atlas(scenario_photo, 2, 2, 64)


def graffiti_photo(which, x, y):
    """One 128 x 128 photograph of a wall painting, (x, y) from the top left:
    0 the heron on the river wall, 1 the lantern on the warehouse brick."""
    if which == 0:
        colour = (128, 132, 136)
        # The wall's courses of stone.
        if y % 24 == 0 or (x + (y // 24) * 20) % 40 == 0:
            colour = (104, 108, 112)
        # Reeds at its foot.
        if y >= 96 and (x * 7 + y) % 11 < 2:
            colour = (70, 110, 60)
        # The heron: body, neck, head, beak and legs.
        body = ((x - 60) / 22.0) ** 2 + ((y - 58) / 13.0) ** 2 <= 1.0
        neck = 70 <= x <= 76 and 28 <= y <= 52
        head = ((x - 76) / 7.0) ** 2 + ((y - 26) / 5.0) ** 2 <= 1.0
        beak = 82 <= x <= 98 and abs(y - 26) <= max(0, (98 - x) // 8)
        legs = (x in (56, 57, 64, 65)) and 68 <= y <= 100
        if body or neck or head:
            colour = (236, 236, 228)
        if beak:
            colour = (214, 170, 60)
        if legs:
            colour = (60, 60, 64)
        if abs(x - 78) <= 1 and abs(y - 25) <= 1:
            colour = (20, 20, 20)
    else:
        colour = (150, 64, 48)
        # Mortar lines of the brick.
        if y % 12 == 0 or (x + (6 if (y // 12) % 2 else 0)) % 24 == 0:
            colour = (186, 170, 150)
        dx = x - 64
        dy = y - 66
        distance = (dx * dx + dy * dy) ** 0.5
        # Rays around the lantern.
        if 30 <= distance <= 54 and (abs(dx) <= 2 or abs(dy) <= 2 or abs(abs(dx) - abs(dy)) <= 2):
            colour = (240, 210, 80)
        # The lantern's glass, frame, cap and ring.
        if abs(dx) <= 14 and abs(dy) <= 20:
            colour = (250, 226, 110)
        if (abs(dx) in (14, 15) and abs(dy) <= 20) or (abs(dy) in (20, 21) and abs(dx) <= 15):
            colour = (40, 36, 34)
        if abs(dx) <= 10 and -28 <= dy <= -22:
            colour = (40, 36, 34)
        if 4 <= ((dx) ** 2 + (dy + 32) ** 2) ** 0.5 <= 6:
            colour = (40, 36, 34)
    if x < 3 or y < 3 or x > 124 or y > 124:
        colour = (226, 222, 212)
    return colour


def graffiti_atlas():
    return photo_atlas(graffiti_photo, 2, 1, 128)


SPLASH_COLOURS = ((210, 60, 50), (60, 130, 200), (240, 190, 40), (80, 170, 90),
                  (170, 80, 170), (240, 130, 40), (60, 180, 180), (200, 200, 200))


def gallery_splash():
    """Splash k at column k % 4, row k // 4, top row first."""
    rows = []
    for y in range(64):
        row = []
        for x in range(128):
            k = (y // 32) * 4 + x // 32
            cx = x % 32 + 0.5 - 16
            cy = y % 32 + 0.5 - 16
            # A blot whose rim wobbles with the angle, and three drops.
            angle = math.atan2(cy, cx)
            rim = 10.0 + 2.5 * math.sin(angle * (3 + k % 3) + k)
            inside = (cx * cx + cy * cy) ** 0.5 <= rim
            for i in range(3):
                a = k * 1.7 + i * 2.1
                dx = cx - 13.0 * math.cos(a)
                dy = cy - 13.0 * math.sin(a)
                inside = inside or dx * dx + dy * dy <= 2.2
            r, g, b = SPLASH_COLOURS[k]
            row.append((b, g, r, 230 if inside else 0))
        rows.append(row)
    return tga(128, 64, 32, rows, top_left=True)


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    folder = os.path.join(data, "textures")
    os.makedirs(folder, exist_ok=True)
    for name, image in (("Checker_16x16", checker()), ("Gradient_32x8", gradient()), ("White_1x1", white()),
                        ("SpotMask_32x32", spot_mask())):
        with open(os.path.join(folder, name + ".tga"), "wb") as out:
            out.write(image)
    effects = os.path.join(folder, "SFX")
    os.makedirs(effects, exist_ok=True)
    for name, image in (("glow", glow()), ("Sparks_4x2", sparks_atlas()), ("Flame_4x2", flame_atlas())):
        with open(os.path.join(effects, name + ".tga"), "wb") as out:
            out.write(image)
    interface = os.path.join(folder, "UI")
    os.makedirs(interface, exist_ok=True)
    with open(os.path.join(interface, "ActionIcons_8x8.tga"), "wb") as out:
        out.write(action_icons_atlas())
    with open(os.path.join(interface, "ItemIcons_8x8.tga"), "wb") as out:
        out.write(item_icons_atlas())
    with open(os.path.join(interface, "ScenarioPhotos_2x2.tga"), "wb") as out:
        out.write(scenario_photos())
    with open(os.path.join(interface, "Graffiti_2x1.tga"), "wb") as out:
        out.write(graffiti_atlas())
    with open(os.path.join(interface, "GallerySplash_4x2.tga"), "wb") as out:
        out.write(gallery_splash())
    portraits = os.path.join(interface, "Portraits")
    os.makedirs(portraits, exist_ok=True)
    for name in PORTRAITS:
        if name in ATLAS_PORTRAITS:
            continue
        with open(os.path.join(portraits, name + ".tga"), "wb") as out:
            out.write(portrait(name))
        if name != "Unknown" and name not in VISITOR_PORTRAITS:
            with open(os.path.join(portraits, name + "_Closed.tga"), "wb") as out:
                out.write(portrait(name, True))
    characters = os.path.join(interface, "Characters")
    os.makedirs(characters, exist_ok=True)
    for suffix, eyes_closed in (("", False), ("_Closed", True)):
        with open(os.path.join(characters, "Characters_02" + suffix + ".tga"), "wb") as out:
            out.write(characters_atlas(eyes_closed))
    graphs = os.path.join(folder, "Graph")
    os.makedirs(graphs, exist_ok=True)
    with open(os.path.join(graphs, "PatrolPath.tga"), "wb") as out:
        out.write(patrol_path())
    scenes = os.path.join(data, "scenes")
    os.makedirs(scenes, exist_ok=True)
    for name, image in (("Shelter_lm0.tga", lightmap()), ("Shelter_lm0.texture.00.patch.tga", lightmap(True))):
        with open(os.path.join(scenes, name), "wb") as out:
            out.write(image)


if __name__ == "__main__":
    main()
