"""The shop game's own data (scene 8, folder shop), from the sources beside this file.

Pictures (gfx/shop/), drawn for the places the game gives them:
- color<cc>a.png (on the rail) and color<cc>b.png (chosen), cc = 00..09, GARMENT_W x GARMENT_H.
  The game hangs garments 0-4 from (175, 105) and 5-9 from (180, 240), each 10 pixels right of
  the one before and 3 pixels lower, and takes a click anywhere in the picture as a click on
  the garment: 130 pixels leave 5 between a garment and the one below it, so no click lands on
  two. The top HANGER_H pixels hold only the hook and the wooden hanger; the cloth starts
  below them, so that the curtain (from y 160) hides every garment's colour while it is closed,
  also in the first row (y 105-117). Ten garments, ten clearly different colours with plain
  names (COLOURS, in garment order), five cuts so the rail looks like a shop's. A chosen
  garment gets a golden glow and a green tick, its colour unchanged.
- curtain<f>.png, f = 0..CURTAIN_FRAMES-1, 700 x 240 at (50, 160): frame 0 closed, covering
  every garment (x 175-720, y 160-382); the panels gather to the sides frame by frame; the last
  frame is wide open (the game then hides the curtain).
- background.jpg, 800 x 600: a calm shop: two chrome rails running through the garments'
  hooks (3 pixels down per garment), lamps above, a wooden floor; all above y 500.

Speech: speech/<language>.txt here (see game_speech.py): the instructions
speech/<language>/shop/instructionf.wav and instructionr.wav, the colour names
speech/<language>/shop/colors/color<cc>.wav (file-list order is garment order), and the guided
tour's speech/<language>/intro/shop/<letter><n>.wav.

Position sets: data/pos/shop/5pos/<n>clothes.txt (garments 0-4, n = 2..5: the counts the game
reaches with five garments on show) and 10pos/<n>clothes.txt (garments 0-9, n = 3..10), one
garment number per line, CR LF after each, n lines a set (see position_sets for the rule).
"""
import math
import os

import common
from common import Job, write_bytes
import game_speech
import svg
from svg import GOLD, GREEN, INK, WHITE, mix

HERE = os.path.dirname(os.path.abspath(__file__))
GARMENT_W, GARMENT_H = 100, 130
HANGER_H = 56
CURTAIN_W, CURTAIN_H = 700, 240
CURTAIN_FRAMES = 6
ROW_START = ((175, 105), (180, 240))
GAP, SLOPE = 10, 3
SETS_PER_FILE = 40

# Garment order: the five of the lower levels first, the clearest of all.
COLOURS = [
    ("red", "#d32f2f"), ("blue", "#1e5bc6"), ("green", "#2e9b46"), ("yellow", "#f6d21e"),
    ("black", "#26262b"), ("white", "#fbfbf7"), ("orange", "#f07f1a"), ("purple", "#7b3fa0"),
    ("pink", "#f59ac0"), ("brown", "#7a4a26"),
]
CUTS = ["tshirt", "sweater", "dress", "shirt", "jacket", "sweater", "jacket", "tshirt", "dress",
        "shirt"]


def picture(path, w, h, draw):
    return common.picture(path, w, h, draw, [__file__])


def places():
    """Top-left corners of the ten garments, as the game computes them."""
    found = []
    for x, y in ROW_START:
        for _ in range(5):
            found.append((x, y))
            x += GARMENT_W + GAP
            y += SLOPE
    return found


# The garments ---------------------------------------------------------------------------------
def outline(cut):
    """The cloth's outline below the hanger (y from 54 to 127)."""
    if cut == "tshirt":
        return ("M32,54 L41,54 Q50,63 59,54 L68,54 L94,70 L86,88 L74,81 L74,127 L26,127 L26,81 "
                "L14,88 L6,70 Z")
    if cut == "sweater":
        return ("M31,54 L42,54 Q50,60 58,54 L69,54 Q84,57 88,70 L97,118 L85,122 L75,86 L75,127 "
                "L25,127 L25,86 L15,122 L3,118 L12,70 Q16,57 31,54 Z")
    if cut == "dress":
        return ("M34,54 L40,54 Q50,66 60,54 L66,54 L70,72 Q72,80 66,86 L92,127 L8,127 L34,86 "
                "Q28,80 30,72 Z")
    if cut == "shirt":
        return ("M31,54 L69,54 L92,66 L95,100 L83,102 L75,80 L75,127 L25,127 L25,80 L17,102 "
                "L5,100 L8,66 Z")
    # jacket
    return ("M30,54 L70,54 Q86,58 90,72 L96,122 L84,124 L76,88 L77,127 L23,127 L24,88 L16,124 "
            "L4,122 L10,72 Q14,58 30,54 Z")


def details(d, cut, colour):
    """Seams, collars and buttons in a darker (or, on black, lighter) tone of the cloth."""
    dark = colour == "#26262b"
    line = mix(colour, "#ffffff", 0.35) if dark else mix(colour, "#000000", 0.35)
    if colour == "#fbfbf7":
        line = "#a9b0ba"
    if cut == "tshirt":
        d.path("M41,54 Q50,63 59,54", stroke=line, sw=3)
        d.path("M26,81 L26,92 M74,81 L74,92", stroke=line, sw=2)
    elif cut == "sweater":
        d.path("M42,54 Q50,60 58,54", stroke=line, sw=4)
        d.path("M25,121 L75,121 M15,116 L5,113 M85,116 L95,113", stroke=line, sw=3)
    elif cut == "dress":
        d.path("M31,84 Q50,92 69,84", stroke=line, sw=3)
        d.path("M40,54 Q50,66 60,54", stroke=line, sw=2.5)
        for x in (30, 50, 70):
            d.path(f"M{50 + (x - 50) * 0.3:.0f},90 L{x},124", stroke=line, sw=1.5, opacity=0.7)
    elif cut == "shirt":
        d.path("M40,54 L50,66 L60,54 M40,54 L44,70 L50,66 L56,70 L60,54", fill=line if dark else
               mix(colour, "#ffffff", 0.3), stroke=line, sw=2)
        d.path("M50,66 L50,127", stroke=line, sw=2)
        for y in (78, 92, 106, 120):
            d.circle(53.5, y, 2.2, line)
    else:  # jacket: open front with lapels and pockets
        d.path("M42,54 L50,84 L58,54", stroke=line, sw=2.5)
        d.path("M42,54 L36,70 L46,76 M58,54 L64,70 L54,76", stroke=line, sw=2.5)
        d.path("M50,84 L50,127", stroke=line, sw=2.5)
        d.path("M30,104 L44,104 M56,104 L70,104", stroke=line, sw=3)
        for y in (92, 112):
            d.circle(45, y, 2.4, line)


def hanger(d):
    """A clothes hanger: a wire hook over an open triangle of wooden bars (shoulders sloping
    from the hook to the garment's shoulders, a straight bar below), the wall showing through."""
    d.path("M45,11 C45,3 56,2 56,8 C56,14 50,14 50,24", stroke=INK, sw=5)       # the hook
    d.path("M45,11 C45,3 56,2 56,8 C56,14 50,14 50,24", stroke="#c9d1da", sw=2.6)
    frame = "M8,53 L50,23 L92,53 Z"
    d.path(frame, stroke=INK, sw=8.5)
    d.path(frame, stroke=WOOD, sw=5)
    d.path("M11,51 L50,24 L89,51", stroke=WOOD_LIGHT, sw=1.6, opacity=0.9)  # light on the wood
    d.circle(50, 24, 3.6, "#c9d1da", stroke=INK, sw=1.5)                      # where the hook sits


WOOD = "#b9773a"
WOOD_LIGHT = "#e5b57a"


# The cloth is drawn CLOTH_DROP pixels lower than its outline says, so that its top edge lies
# below HANGER_H and the hanger's ends are hidden inside the shoulders.
CLOTH_DROP = "translate(0,4.5) scale(1,0.97)"


def draw_garment(c, chosen):
    name, colour = COLOURS[c]
    cut = CUTS[c]

    def cloth():
        d = cloth.d
        d.group(lambda: d.path(outline(cut), fill="#000000", opacity=0.2),
                transform="translate(2.5,2.5)")
        d.path(outline(cut), fill=colour, stroke=INK, sw=2.5)
        details(d, cut, colour)
        if chosen:
            d.path(outline(cut), stroke=GOLD, sw=4.5)
            d.path(outline(cut), stroke=INK, sw=1.2)

    def draw(d):
        if chosen:
            d.rect(1, 44, GARMENT_W - 2, GARMENT_H - 45, d.radial(
                [(0, "#fff6c8", 0.95), (0.7, "#ffe07a", 0.85), (1, "#ffe07a", 0)]), r=16)
        hanger(d)
        cloth.d = d
        d.group(cloth, transform=CLOTH_DROP)
        if chosen:
            svg.badge_tick(d, 80, 113, 13)

    return draw


# The curtain ----------------------------------------------------------------------------------
CLOTH = "#d8c08e"
CLOTH_DARK = "#a88f5c"
CLOTH_LIGHT = "#f0e0b8"


def draw_curtain(frame):
    t = frame / (CURTAIN_FRAMES - 1)   # 0 closed, 1 open

    def panel(d, side):
        half = CURTAIN_W / 2
        width = half - (half - 56) * t
        x0 = 0 if side < 0 else CURTAIN_W - width
        top, bottom = 10, CURTAIN_H - 2
        folds = 9
        step = width / folds
        # the cloth: bands of light and shade, closer together the more it is gathered
        d.rect(x0, top, width, bottom - top, CLOTH, stroke=INK, sw=2)
        for k in range(folds):
            x = x0 + k * step
            d.rect(x + step * 0.55, top + 1, step * 0.45, bottom - top - 2, CLOTH_DARK, opacity=0.55)
            d.rect(x + step * 0.12, top + 1, step * 0.2, bottom - top - 2, CLOTH_LIGHT, opacity=0.7)
        # a gold hem and a tie-back once it is drawn aside
        d.rect(x0, bottom - 14, width, 12, GOLD, stroke=INK, sw=1.5)
        d.rect(x0, top, width, bottom - top, "none", stroke=INK, sw=2.5)
        if t > 0.5:
            tx = x0 + width * (0.55 if side < 0 else 0.45)
            d.rect(x0 - 1, 150, width + 2, 12, "#8e3324", r=5, stroke=INK, sw=1.5)
            d.circle(tx, 156, 7, GOLD, stroke=INK, sw=1.5)

    def draw(d):
        panel(d, -1)
        panel(d, 1)
        # the valance over the rod, the same in every frame
        scallops = 14
        step = CURTAIN_W / scallops
        edge = " ".join(f"Q{CURTAIN_W - (k + 0.5) * step:.1f},40 {CURTAIN_W - (k + 1) * step:.1f},26"
                        for k in range(scallops))
        d.path(f"M0,0 L{CURTAIN_W},0 L{CURTAIN_W},26 {edge} Z", fill="#8e3324", stroke=INK, sw=2)
        d.path(f"M0,6 L{CURTAIN_W},6", stroke=GOLD, sw=3)

    return draw


# The shop ---------------------------------------------------------------------------------------
def rail(d, row):
    """A chrome rail through the hooks of one row (the hook's top is 4 pixels into a garment)."""
    (x0, y0) = places()[row * 5]
    x_start, x_end = x0 - 30, x0 + 5 * (GARMENT_W + GAP) + 10
    slope = SLOPE / (GARMENT_W + GAP)

    def y_at(x):
        return y0 + 6 + (x - (x0 + 50)) * slope

    d.path(f"M{x_start},{y_at(x_start) + 2:.1f} L{x_end},{y_at(x_end) + 2:.1f}", stroke="#000000",
           sw=6, opacity=0.18)
    d.path(f"M{x_start},{y_at(x_start):.1f} L{x_end},{y_at(x_end):.1f}", stroke="#5f6b78", sw=7)
    d.path(f"M{x_start},{y_at(x_start) - 1:.1f} L{x_end},{y_at(x_end) - 1:.1f}", stroke="#dfe6ee",
           sw=2.5)
    return x_start, x_end, y_at


def draw_background(d):
    w, h = 800, 600
    d.rect(0, 0, w, h, d.gradient([(0, "#e7ebf0"), (1, "#d2d9e1")]))
    for x in range(0, w, 40):   # a quiet striped wallpaper
        d.rect(x, 0, 20, 440, "#ffffff", opacity=0.25)
    d.rect(0, 0, w, 62, "#f7f3ea")                       # the ceiling
    d.path(f"M0,62 L{w},62", stroke="#b9c2cc", sw=3)
    for x in (160, 400, 640):                            # three pendant lamps
        d.path(f"M{x},0 L{x},30", stroke="#6b7580", sw=2)
        d.path(f"M{x - 26},52 Q{x - 24},30 {x},30 Q{x + 24},30 {x + 26},52 Z", fill="#2f6f9f",
               stroke=INK, sw=2)
        d.path(f"M{x - 18},52 Q{x},60 {x + 18},52 Z", fill="#fff2b8", stroke=INK, sw=1.5)
    # the wooden floor
    d.rect(0, 440, w, h - 440, d.gradient([(0, "#c99a64"), (1, "#a67a48")]))
    for y in (458, 480):
        d.path(f"M0,{y} L{w},{y}", stroke="#8a6238", sw=1.5, opacity=0.6)
    d.path(f"M0,440 L{w},440", stroke=INK, sw=2)
    d.rect(0, 432, w, 10, "#f1ece2", stroke="#b9b1a3", sw=1)   # the skirting board
    # the clothes stand: two posts, a foot each, and the rails
    rails = [rail(d, 0), rail(d, 1)]
    for x, k in ((rails[0][0] + 8, 0), (rails[0][1] - 8, 1)):
        top = rails[0][2](x) - 10
        d.rect(x - 4, top, 8, 452 - top, d.gradient([(0, "#9aa5b1"), (0.5, "#eef2f6"), (1, "#7d8895")],
                                                     x1=0, y1=0, x2=1, y2=0), r=3, stroke=INK, sw=1.5)
        d.rect(x - 24, 448, 48, 9, "#5f6b78", r=4, stroke=INK, sw=1.5)
        d.circle(x, top, 6, "#eef2f6", stroke=INK, sw=1.5)
    for x_start, x_end, y_at in rails:   # drawn again over the posts
        d.path(f"M{x_start},{y_at(x_start):.1f} L{x_end},{y_at(x_end):.1f}", stroke="#5f6b78", sw=7)
        d.path(f"M{x_start},{y_at(x_start) - 1:.1f} L{x_end},{y_at(x_end) - 1:.1f}",
               stroke="#dfe6ee", sw=2.5)
    # a plant at each side of the stand
    for x in (60, 748):
        d.rect(x - 16, 404, 32, 38, "#c8372d", r=4, stroke=INK, sw=1.5)
        for dx, dy, r in ((0, -20, 16), (-12, -6, 12), (12, -6, 12), (0, -36, 11)):
            d.circle(x + dx, 404 + dy, r, "#4f9a4a", stroke=INK, sw=1.2)


# Position sets ----------------------------------------------------------------------------------
def _ordered_selections(count, n):
    if n == 0:
        return [()]
    return [(first,) + rest for first in range(count)
            for rest in _ordered_selections(count, n - 1) if first not in rest]


def _too_easy(candidate):
    """Garments named along the rail, left to right or right to left throughout."""
    rising = all(b - a == 1 for a, b in zip(candidate, candidate[1:]))
    falling = all(a - b == 1 for a, b in zip(candidate, candidate[1:]))
    return len(candidate) > 2 and (rising or falling)


def position_sets(garments, n):
    """The sets for n colours among `garments` garments, in the order they are written.

    No set names a garment twice or runs along the rail from one garment to its neighbour
    throughout. When there are at most SETS_PER_FILE such sets, every one of them, in
    lexicographic order; otherwise SETS_PER_FILE different sets, each the first n of a
    Fisher-Yates shuffle of the garments by a xorshift generator seeded with the field and n.
    """
    if math.perm(garments, n) <= 2 * SETS_PER_FILE:
        every = [s for s in _ordered_selections(garments, n) if not _too_easy(s)]
        if len(every) <= SETS_PER_FILE:
            return every
    rng = common.seeded(garments * 100 + n)
    found, seen = [], set()
    while len(found) < SETS_PER_FILE:
        candidate = rng.shuffle_prefix(garments, n)
        if candidate in seen or _too_easy(candidate):
            continue
        seen.add(candidate)
        found.append(candidate)
    return found


def position_job(garments, n):
    out = f"data/pos/shop/{garments}pos/{n}clothes.txt"

    def run_job(ctx):
        lines = [str(c) for s in position_sets(garments, n) for c in s]
        write_bytes(ctx.out_path(out), "".join(line + "\r\n" for line in lines).encode("ascii"))

    return Job("data:" + out, [out], [__file__], run_job)


def jobs():
    found = [picture("gfx/shop/background.jpg", 800, 600, draw_background)]
    for c in range(len(COLOURS)):
        for chosen, letter in ((False, "a"), (True, "b")):
            found.append(picture(f"gfx/shop/color{c:02d}{letter}.png", GARMENT_W, GARMENT_H,
                                 draw_garment(c, chosen)))
    found += [picture(f"gfx/shop/curtain{f}.png", CURTAIN_W, CURTAIN_H, draw_curtain(f))
              for f in range(CURTAIN_FRAMES)]
    needed = ["shop/instructionf", "shop/instructionr", "intro/shop/a1", "intro/shop/b1",
              "intro/shop/c1"] + [f"shop/colors/color{c:02d}" for c in range(len(COLOURS))]
    found += game_speech.speech_jobs(os.path.join(HERE, "speech"), needed, __file__)
    found += [position_job(5, n) for n in range(2, 6)]
    found += [position_job(10, n) for n in range(3, 11)]
    return found
