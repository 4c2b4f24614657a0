"""The glyphs game's own data (scene 7, folder egypt), from the sources beside this file.

Pictures (gfx/egypt/), drawn for the places the game gives them:
- glyph<gg>a.png (normal) and glyph<gg>b.png (lit), gg = 00..10, GLYPH_W x GLYPH_H. The game
  puts a glyph's top-left corner at one of nine show places (x 242-488, y 228-377, about 120
  apart across and 73 down) and at one of eight answer places (x 240-480 by 80, y 80 and 150):
  70 x 64 leaves 10 pixels between the answer places and 6 between their rows. Each glyph is a
  limestone tile carrying one bold painted sign; the eleven signs differ in outline first and in
  colour second, so that they can be told apart at a glance. A lit glyph glows gold with a thick
  orange rim, its sign unchanged.
- background.jpg, 800 x 600: a temple wall. A stele in the middle holds, above, a light band with
  the eight answer niches and, below, a darker square field with the nine show niches, each
  niche exactly where the game puts a glyph; papyrus columns stand at the sides, a winged sun
  above. Everything the game draws on lies above y 500, where the frame begins.

Speech: speech/<language>.txt here (see game_speech.py): the forwards and backwards
instructions speech/<language>/egypt/instructionf.wav and instructionr.wav, and the guided
tour's speech/<language>/intro/egypt/<letter><n>.wav.

The glyphs' item sound is the common click; the intro music is made with the other intros.
"""
import math
import os

import common
import game_speech
from svg import INK, mix

HERE = os.path.dirname(os.path.abspath(__file__))
GLYPH_W, GLYPH_H = 70, 64
SHOW_PLACES = [(243, 230), (242, 303), (243, 377), (362, 230), (362, 303), (362, 375),
               (483, 228), (488, 303), (488, 376)]
ANSWER_PLACES = [(240, 80), (320, 80), (400, 80), (480, 80), (240, 150), (320, 150), (400, 150),
                 (480, 150)]

CARVE = "#3a2614"      # the dark outline of every sign, as cut into the stone
STONE = "#f1e6c8"      # a tile's face
STONE_EDGE = "#c7ad7b"
GLOW = "#ffe66b"
RIM = "#e07b2a"


def picture(path, w, h, draw):
    return common.picture(path, w, h, draw, [__file__])


# The signs ------------------------------------------------------------------------------------
# Each sign draws itself into a 100 x 100 box; the tile scales it into its middle.
SW = 5  # outline width in box units


def sign_ankh(d):
    blue = "#2e5eaa"
    d.path("M50,4 C74,4 76,40 56,50 L84,50 Q88,50 88,54 L88,60 Q88,64 84,64 L58,64 L62,94 "
           "Q62,97 59,97 L41,97 Q38,97 38,94 L42,64 L16,64 Q12,64 12,60 L12,54 Q12,50 16,50 "
           "L44,50 C24,40 26,4 50,4 Z M50,16 C39,16 38,38 50,46 C62,38 61,16 50,16 Z",
           fill=blue, stroke=CARVE, sw=SW)


def sign_eye(d):
    d.path("M10,30 C30,12 70,10 92,22 L90,30 C70,20 32,22 12,38 Z", fill=CARVE, stroke=CARVE,
           sw=3)                                                  # the brow
    d.path("M10,52 C30,30 70,30 90,50 C70,66 30,68 10,52 Z", fill="#ffffff", stroke=CARVE, sw=SW)
    d.circle(50, 49, 13, "#2e5eaa", stroke=CARVE, sw=4)
    d.circle(50, 49, 5.5, CARVE)
    d.path("M42,63 L36,94", stroke=CARVE, sw=9)                   # the falling mark
    d.path("M58,62 C64,76 74,86 84,84 C92,82 92,72 84,70 C78,69 76,76 80,78", stroke=CARVE,
           sw=7)                                                  # the curl


def sign_scarab(d):
    green = "#2e8b57"
    for side in (-1, 1):  # three legs a side
        for y0, y1, dx in ((44, 30, 34), (58, 58, 40), (72, 90, 34)):
            d.path(f"M{50 + side * 18},{y0} L{50 + side * dx},{y1} L{50 + side * (dx + 6)},"
                   f"{y1 + (6 if y1 > y0 else -6)}", stroke=CARVE, sw=6)
    d.path("M36,16 L40,6 M50,14 L50,4 M64,16 L60,6", stroke=CARVE, sw=5)  # the head's rays
    d.path("M32,28 C32,14 68,14 68,28 Z", fill=green, stroke=CARVE, sw=SW)  # the head
    d.path("M50,30 C78,30 80,92 50,94 C20,92 22,30 50,30 Z", fill=green, stroke=CARVE, sw=SW)
    d.path("M50,42 L50,92 M30,44 C40,40 60,40 70,44", stroke=CARVE, sw=4)
    d.path("M40,54 C38,66 40,78 44,86", stroke="#7fd0a0", sw=4)  # a sheen on the wing case


def sign_sun(d):
    red = "#c8372d"
    for k in range(12):
        a = math.radians(k * 30)
        x0, y0 = 50 + 36 * math.cos(a), 50 + 36 * math.sin(a)
        x1, y1 = 50 + 47 * math.cos(a), 50 + 47 * math.sin(a)
        d.path(f"M{x0:.1f},{y0:.1f} L{x1:.1f},{y1:.1f}", stroke=CARVE, sw=9)
        d.path(f"M{x0:.1f},{y0:.1f} L{x1:.1f},{y1:.1f}", stroke="#f2b632", sw=4.5)
    d.circle(50, 50, 31, red, stroke=CARVE, sw=SW)
    d.circle(50, 50, 11, "#f2b632", stroke=CARVE, sw=3.5)


def sign_owl(d):
    brown = "#8b5a2b"
    d.path("M38,90 L34,98 M44,90 L44,98 M56,90 L56,98 M62,90 L66,98", stroke="#e07b2a", sw=5)
    d.path("M50,34 C82,36 84,92 50,92 C16,92 18,36 50,34 Z", fill=brown, stroke=CARVE, sw=SW)
    d.path("M62,48 C76,56 76,80 62,88 C66,72 66,60 62,48 Z", fill=mix(brown, "#000000", 0.35),
           stroke=CARVE, sw=3)                                    # the folded wing
    d.path("M40,60 q4,4 8,0 M38,70 q4,4 8,0 M44,80 q4,4 8,0", stroke="#d9b38a", sw=3)
    d.path("M24,10 L38,20 C44,16 56,16 62,20 L76,10 L74,32 C74,50 26,50 26,32 Z", fill=brown,
           stroke=CARVE, sw=SW)                                   # the head and its tufts
    d.circle(39, 31, 10, "#f5e6c8", stroke=CARVE, sw=2.5)
    d.circle(61, 31, 10, "#f5e6c8", stroke=CARVE, sw=2.5)
    d.circle(39, 31, 5, CARVE)
    d.circle(61, 31, 5, CARVE)
    d.path("M46,38 L54,38 L50,46 Z", fill="#f2b632", stroke=CARVE, sw=2)


def sign_cobra(d):
    gold = "#e3b02c"
    # the coiled body on the ground, then the raised neck and the spread hood
    body = "M14,88 C14,70 86,70 86,84 C86,98 28,100 40,84 C46,76 56,74 54,62"
    d.path(body, stroke=CARVE, sw=19)
    d.path(body, stroke=gold, sw=10)
    d.path("M52,68 C22,62 18,26 40,12 C44,8 56,8 60,12 C82,26 78,62 52,68 Z", fill=gold,
           stroke=CARVE, sw=SW)
    d.path("M50,18 L50,58 M40,28 C38,38 40,48 44,56 M60,28 C62,38 60,48 56,56", stroke=CARVE,
           sw=3.5)                                                # the hood's markings
    d.circle(45, 18, 2.6, CARVE)
    d.circle(55, 18, 2.6, CARVE)


def sign_water(d):
    turquoise = "#1fa3b8"
    for y in (24, 50, 76):
        zig = "M8," + str(y + 8) + " " + " ".join(
            f"L{8 + 14 * (k + 0.5):.0f},{y - 8} L{8 + 14 * (k + 1):.0f},{y + 8}" for k in range(6))
        d.path(zig, stroke=CARVE, sw=13, cap="round", join="round")
        d.path(zig, stroke=turquoise, sw=6.5, cap="round", join="round")


def sign_feather(d):
    orange = "#e07b2a"
    d.path("M52,96 C50,70 48,40 54,8", stroke=CARVE, sw=6)        # the quill
    d.path("M52,92 C30,74 28,36 44,14 C50,6 60,4 66,10 C58,12 56,18 62,24 C72,44 68,74 56,92 Z",
           fill=orange, stroke=CARVE, sw=SW)
    for k in range(5):
        y = 30 + k * 12
        d.path(f"M{51 - k * 0.4:.1f},{y} L{36 + k * 0.8:.1f},{y + 8}", stroke="#fbe0c0", sw=3)
        d.path(f"M{53 - k * 0.4:.1f},{y} L{64 - k * 0.4:.1f},{y + 7}", stroke="#fbe0c0", sw=3)
    d.path("M52,92 C50,70 50,40 54,12", stroke=CARVE, sw=3.5)


def sign_pyramid(d):
    d.path("M50,10 L92,88 L8,88 Z", fill="#e9c46a", stroke=CARVE, sw=SW)
    d.path("M50,10 L92,88 L58,88 Z", fill="#c08a34")              # the side in shade
    for y in (36, 54, 72):
        half = (y - 10) * 42 / 78
        d.path(f"M{50 - half:.1f},{y} L{50 + half:.1f},{y}", stroke=CARVE, sw=2.5)
    d.path("M50,10 L92,88 L8,88 Z", stroke=CARVE, sw=SW)
    d.path("M4,94 L96,94", stroke=CARVE, sw=6)                    # the ground it stands on


def sign_lotus(d):
    pink, green = "#d9568f", "#2e8b57"
    d.path("M50,96 L50,60", stroke=CARVE, sw=9)
    d.path("M50,96 L50,60", stroke=green, sw=4.5)
    d.path("M50,62 C30,62 14,52 12,38 C24,40 36,44 42,54 Z", fill=pink, stroke=CARVE, sw=4)
    d.path("M50,62 C70,62 86,52 88,38 C76,40 64,44 58,54 Z", fill=pink, stroke=CARVE, sw=4)
    d.path("M50,62 C32,54 28,28 36,14 C44,22 48,40 50,48 Z", fill=mix(pink, "#ffffff", 0.25),
           stroke=CARVE, sw=4)
    d.path("M50,62 C68,54 72,28 64,14 C56,22 52,40 50,48 Z", fill=mix(pink, "#ffffff", 0.25),
           stroke=CARVE, sw=4)
    d.path("M50,60 C40,44 42,16 50,4 C58,16 60,44 50,60 Z", fill=pink, stroke=CARVE, sw=4)
    d.path("M36,66 C42,60 58,60 64,66 C58,74 42,74 36,66 Z", fill=green, stroke=CARVE, sw=3.5)


def sign_fish(d):
    slate = "#6f86a8"
    d.path("M40,34 C46,18 62,18 70,30 Z", fill="#c8372d", stroke=CARVE, sw=3.5)   # back fin
    d.path("M42,68 C46,80 58,82 64,70 Z", fill="#c8372d", stroke=CARVE, sw=3.5)   # belly fin
    d.path("M76,50 L96,30 C92,44 92,56 96,70 Z", fill="#c8372d", stroke=CARVE, sw=4)  # the tail
    d.path("M6,52 C20,28 60,22 80,50 C60,76 22,74 6,52 Z", fill=slate, stroke=CARVE, sw=SW)
    for x in (36, 48, 60):
        d.path(f"M{x},38 C{x + 6},46 {x + 6},56 {x},64", stroke="#c9d6e6", sw=3)
    d.path("M26,40 C30,46 30,58 26,64", stroke=CARVE, sw=3)      # the gill
    d.circle(18, 48, 4.5, "#ffffff", stroke=CARVE, sw=2)
    d.circle(18, 48, 2, CARVE)


SIGNS = [sign_ankh, sign_eye, sign_scarab, sign_sun, sign_owl, sign_cobra, sign_water,
         sign_feather, sign_pyramid, sign_lotus, sign_fish]


def draw_glyph(g, lit):
    def draw(d):
        w, h = GLYPH_W, GLYPH_H
        if lit:
            d.rect(1, 1, w - 2, h - 2, d.radial([(0, "#fffbe6", 1), (0.55, GLOW, 1), (1, "#f7b733", 1)],
                                               r=0.75), r=9, stroke=RIM, sw=4)
            d.rect(4.5, 4.5, w - 9, h - 9, "none", r=6, stroke="#fff3b0", sw=1.5)
        else:
            d.rect(2, 3, w - 3, h - 4, "#000000", r=8, opacity=0.25)            # its shadow
            d.rect(1, 1, w - 3, h - 4, STONE, r=8, stroke=STONE_EDGE, sw=2)
            d.rect(4, 4, w - 9, h - 10, "none", r=5, stroke="#fffaf0", sw=1.2, opacity=0.9)
        size = 54
        ox, oy = (w - size) / 2, (h - size) / 2 - (0 if lit else 1)
        d.group(lambda: SIGNS[g](d), transform=f"translate({ox:.1f},{oy:.1f}) scale({size / 100})")

    return draw


# The wall ---------------------------------------------------------------------------------------
STELE = (226, 62, 574, 454)   # left, top, right, bottom
DIVIDE_Y = 221               # between the answer band and the field


def papyrus_column(d, x, top, bottom, w=70):
    """A column with a bundle shaft, bands and an open papyrus capital."""
    cx = x + w / 2
    d.rect(x + 6, bottom - 14, w - 12 + 0, 14, "#c9a66b", stroke=INK, sw=2)      # the base
    d.rect(x + 12, top + 58, w - 24, bottom - top - 72, d.gradient(
        [(0, "#d8b578"), (0.5, "#f0d9a6"), (1, "#c59a5a")], x1=0, y1=0, x2=1, y2=0),
        stroke=INK, sw=2)
    for k in range(1, 4):
        xx = x + 12 + (w - 24) * k / 4
        d.path(f"M{xx:.1f},{top + 60} L{xx:.1f},{bottom - 16}", stroke="#b08a50", sw=1.5)
    for y in (top + 62, top + 70, bottom - 30):
        d.rect(x + 10, y, w - 20, 6, "#2e5eaa" if y != top + 70 else "#c8372d", stroke=INK, sw=1)
    d.path(f"M{x},{top + 8} C{x + 10},{top + 40} {x + 18},{top + 52} {cx - 16},{top + 60} "
           f"L{cx + 16},{top + 60} C{x + w - 18},{top + 52} {x + w - 10},{top + 40} {x + w},{top + 8} Z",
           fill="#3f8f5a", stroke=INK, sw=2)
    for k in range(5):
        xx = x + 8 + k * (w - 16) / 4
        d.path(f"M{cx:.1f},{top + 56} L{xx:.1f},{top + 12}", stroke="#8fd0a0", sw=2)
    d.rect(x - 4, top, w + 8, 10, "#c9a66b", stroke=INK, sw=2)


def winged_sun(d, cx, cy):
    for side in (-1, 1):
        for k, (length, colour) in enumerate(((110, "#2e5eaa"), (92, "#2e8b57"), (72, "#c8372d"))):
            y = cy - 8 + k * 7
            tip = cx + side * (20 + length)
            d.path(f"M{cx + side * 14},{y} C{cx + side * 60},{y - 16 + k * 3} {tip - side * 30},{y - 10} "
                   f"{tip},{y - 14 + k * 4} L{tip - side * 8},{y + 6} C{cx + side * 60},{y + 2} "
                   f"{cx + side * 30},{y + 8} {cx + side * 14},{y + 8} Z",
                   fill=colour, stroke=INK, sw=1.5)
    d.circle(cx, cy, 16, "#c8372d", stroke=INK, sw=2)
    d.circle(cx - 5, cy - 5, 5, "#ffffff", opacity=0.35)


def niche(d, x, y, shade):
    """The shallow hollow where a glyph stands: a shadowed rim, a little larger than a tile."""
    d.rect(x - 3, y - 3, GLYPH_W + 4, GLYPH_H + 3, mix(shade, "#000000", 0.18), r=9)
    d.rect(x - 1, y - 1, GLYPH_W, GLYPH_H - 1, shade, r=8)
    d.rect(x - 3, y - 3, GLYPH_W + 4, GLYPH_H + 3, "none", r=9, stroke=mix(shade, "#000000", 0.4),
           sw=1.2)


def draw_background(d):
    w, h = 800, 600
    d.rect(0, 0, w, h, d.gradient([(0, "#ecd3a0"), (1, "#d9b676")]))
    # the blocks of the wall
    for row, y in enumerate(range(0, 470, 46)):
        d.path(f"M0,{y} L{w},{y}", stroke="#c59f62", sw=1.5, opacity=0.7)
        offset = 0 if row % 2 == 0 else 60
        for x in range(offset, w, 120):
            d.path(f"M{x},{y} L{x},{y + 46}", stroke="#c59f62", sw=1.5, opacity=0.7)
    # the floor
    d.rect(0, 456, w, h - 456, d.gradient([(0, "#c8a062"), (1, "#a97f45")]))
    d.path(f"M0,456 L{w},456", stroke=INK, sw=2)
    # a frieze band along the top
    d.rect(0, 0, w, 14, "#2e5eaa")
    for x in range(0, w, 24):
        d.rect(x + 4, 2, 14, 10, "#f2b632", r=2)
    winged_sun(d, 400, 36)
    # columns on both sides
    for x in (70, 660):
        papyrus_column(d, x, 70, 456)
    # the stele: a light band for the answers over a darker field for the show places
    left, top, right, bottom = STELE
    d.rect(left + 5, top + 6, right - left, bottom - top, "#000000", r=12, opacity=0.22)
    d.rect(left, top, right - left, DIVIDE_Y - top, "#f7ecd2", r=12)
    d.rect(left, DIVIDE_Y, right - left, bottom - DIVIDE_Y, "#b98e55", r=12)
    d.rect(left, DIVIDE_Y, right - left, 14, "#b98e55")
    d.rect(left, top, right - left, bottom - top, "none", r=12, stroke="#8e3324", sw=4)
    d.rect(left + 5, top + 5, right - left - 10, bottom - top - 10, "none", r=9,
           stroke="#f2b632", sw=1.5)
    d.rect(left, DIVIDE_Y - 2, right - left, 5, "#8e3324")
    for x, y in ANSWER_PLACES:
        niche(d, x, y, "#e8d8b2")
    for x, y in SHOW_PLACES:
        niche(d, x, y, "#a57a45")


def jobs():
    found = [picture("gfx/egypt/background.jpg", 800, 600, draw_background)]
    for g in range(len(SIGNS)):
        for lit, letter in ((False, "a"), (True, "b")):
            found.append(picture(f"gfx/egypt/glyph{g:02d}{letter}.png", GLYPH_W, GLYPH_H,
                                 draw_glyph(g, lit)))
    found += game_speech.speech_jobs(
        os.path.join(HERE, "speech"),
        ("egypt/instructionf", "egypt/instructionr", "intro/egypt/a1", "intro/egypt/b1",
         "intro/egypt/c1"), __file__)
    return found
