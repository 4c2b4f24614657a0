"""The lamps game's own data (scene 1, folder china), from the sources beside this file.

Pictures (gfx/china/), drawn for the places the game gives them:
- background.png, 800 x 600: an evening garden. A red beam along the top holds the cords;
  the sky where the lamps hang (y 70-330) is kept calm so that dark and lit lamps stand out;
  the props stand on a stone terrace from y 470, their feet at y 490, above the frame at y 500.
- lamp0<k>a.png (dark) and lamp0<k>b.png (lit), k = 0..7, 100 x 140. The game hangs lamps 100
  wide at x 125 + 150 i, y 70 (first row) and x 195 + 150 i, y 190 (second row), and takes a
  click inside (5, 25)-(100, 135) of the picture as a click on the lamp: the body fills that
  box and the hanger sits above it, its ring at x 54, where the cord (drawn from the lamp's
  centre + 2) comes down. The eight designs differ in shape as well as in colour, since telling
  the lamps apart is the game; a lit lamp glows pale gold from inside and around.
- prop00.png ... prop03.png: a bonsai, a tea table, a stone lantern and a vase of blossom,
  placed from x 20 at y 370 with 30 pixels between them: 580 pixels of props (x 20-690),
  each 120 high.
- line.png, 4 x 200: the cord; 200 pixels reach the top edge from the lamps of both rows.

Sound: sfx/china/lamp.wav, the chime of a lamp lighting, from lamp.tune (see music.py).

Speech: from speech/<language>.txt here, as in the program's other speech (speech.py), but with
room for the instructions, which explain the game slowly to someone who has never played one:
speech/<language>/china/instructionf.wav and instructionr.wav, and the guided tour's
speech/<language>/intro/china/<letter><n>.wav.

Position sets: data/pos/china/4pos/<n>lamps.txt for n = 2..4 and 8pos/<n>lamps.txt for n = 5..8,
one place number per line, CR LF after each, n lines a set (see position_sets for the rule).
"""
import math
import os

import audio
import common
from common import Job, install_file, write_bytes
import game_speech
import sounds
from svg import GOLD, INK, WHITE, mix

HERE = os.path.dirname(os.path.abspath(__file__))
LAMP_W, LAMP_H = 100, 140
HOOK_X = 54          # the cord comes down at the lamp's centre + 2 (4 pixels wide)
BODY = (5, 25, 100, 135)  # the hit box of the game: left, top, right, bottom
CX = 52.5            # the body's centre line
GLOW = "#fff2b8"
SETS_ON_EIGHT = 30   # sets per file on the eight-place field
MAX_INSTRUCTION_S = 30.0


def source(*parts):
    return os.path.join(HERE, *parts)


def picture(path, w, h, draw):
    return common.picture(path, w, h, draw, [__file__])


# Lamps -------------------------------------------------------------------------------------------
# Each design: a colour, and the outline of its body as an SVG path inside BODY.
def _round_lantern():
    return f"M{CX},27 C96,27 97,119 {CX},119 C8,119 9,27 {CX},27 Z"


def _cylinder():
    return "M30,30 Q30,26 34,26 L71,26 Q75,26 75,30 L75,120 Q75,124 71,124 L34,124 Q30,124 30,120 Z"


def _hexagon():
    return f"M{CX - 22},27 L{CX + 22},27 L{CX + 44},73 L{CX + 22},120 L{CX - 22},120 L{CX - 44},73 Z"


def _diamond():
    return f"M{CX},26 L96,73 L{CX},122 L9,73 Z"


def _oval():
    return f"M{CX},26 C84,26 84,122 {CX},122 C21,122 21,26 {CX},26 Z"


def _pagoda_box():
    # a square box under a little roof with upturned eaves
    return (f"M{CX},24 Q{CX + 16},34 95,40 L86,44 L86,116 L19,116 L19,44 L10,40 "
            f"Q{CX - 16},34 {CX},24 Z")


def _onion():
    return (f"M{CX},25 C{CX + 8},38 92,52 92,80 C92,106 74,120 {CX},120 "
            f"C31,120 13,106 13,80 C13,52 {CX - 8},38 {CX},25 Z")


def _bell():
    return (f"M{CX - 14},27 L{CX + 14},27 C{CX + 22},27 {CX + 26},52 {CX + 30},84 "
            f"C{CX + 33},104 97,110 97,118 L8,118 C8,110 {CX - 33},104 {CX - 30},84 "
            f"C{CX - 26},52 {CX - 22},27 {CX - 14},27 Z")


# name, body colour, outline, decoration
LAMPS = [
    ("round red lantern", "#d2362b", _round_lantern, "ribs"),
    ("tall golden cylinder", "#e5a326", _cylinder, "bands"),
    ("green hexagon", "#2f9a5a", _hexagon, "facets"),
    ("blue diamond", "#3a78c9", _diamond, "cross"),
    ("purple oval", "#8a4fb5", _oval, "ribs"),
    ("orange pagoda box", "#e8742a", _pagoda_box, "lattice"),
    ("pink onion dome", "#d9568f", _onion, "ribs"),
    ("teal bell", "#23a3a0", _bell, "bands"),
]


def _decoration(d, kind, colour, clip):
    """Lines on the body (clipped to it) that give each design its own texture."""
    lines = []
    if kind == "ribs":
        for dx in (-26, -13, 0, 13, 26):
            lines.append(f"M{CX + dx},20 C{CX + dx * 1.5},50 {CX + dx * 1.5},96 {CX + dx},126")
    elif kind == "bands":
        for y in (42, 58, 90, 106):
            lines.append(f"M0,{y} L{LAMP_W},{y}")
    elif kind == "facets":
        lines.append(f"M{CX - 22},27 L{CX - 11},73 L{CX - 22},120 M{CX + 22},27 L{CX + 11},73 "
                     f"L{CX + 22},120 M{CX - 44},73 L{CX + 44},73")
    elif kind == "cross":
        lines.append(f"M{CX},26 L{CX},122 M9,73 L96,73 M31,50 L74,96 M74,50 L31,96")
    elif kind == "lattice":
        for x in (35, 52.5, 70):
            lines.append(f"M{x},44 L{x},116")
        for y in (62, 80, 98):
            lines.append(f"M19,{y} L86,{y}")
    d.group(lambda: [d.path(p, stroke=colour, sw=2.2, opacity=0.75) for p in lines],
            extra=f'clip-path="url(#{clip})"')


def draw_lamp(k, lit):
    name, colour, outline, decoration = LAMPS[k]
    body = outline()

    def draw(d):
        if lit:  # a soft halo around the whole lamp
            d.circle(CX, 74, 52, d.radial([(0, GLOW, 1), (0.6, GLOW, 0.6), (1, GLOW, 0)]))
        # hanger: ring, string and top cap
        d.circle(HOOK_X, 5, 3.5, "none", stroke=INK, sw=2)
        d.path(f"M{HOOK_X},8 L{HOOK_X},19", stroke=INK, sw=2)
        d.rect(CX - 13, 17, 26, 9, "#5a3a1e", r=3, stroke=INK, sw=1.5)
        clip = d.uid("c")
        d.define(f'<clipPath id="{clip}"><path d="{body}"/></clipPath>')
        if lit:
            fill = d.radial([(0, "#fffbe6", 1), (0.45, mix(colour, GLOW, 0.55), 1),
                             (1, mix(colour, GLOW, 0.15), 1)], cy=0.5, r=0.62)
            lines = mix(colour, "#8a5a10", 0.35)
        else:
            fill = d.gradient([(0, mix(colour, INK, 0.12)), (1, mix(colour, INK, 0.38))])
            lines = mix(colour, INK, 0.6)
        d.path(body, fill=fill)
        _decoration(d, decoration, lines, clip)
        if not lit:  # a little sheen so a dark lamp still reads as glass and paper
            d.path(f"M{CX - 20},40 C{CX - 26},60 {CX - 26},86 {CX - 20},104", stroke=WHITE,
                   sw=3, opacity=0.25)
        d.path(body, stroke=INK, sw=2.5)
        # bottom cap and tassel
        d.rect(CX - 10, 119, 20, 6, "#5a3a1e", r=2, stroke=INK, sw=1.5)
        tassel = "#c8372d" if k != 0 else GOLD
        d.path(f"M{CX},125 L{CX},129", stroke=INK, sw=2)
        d.path(f"M{CX - 4},128 L{CX + 4},128 L{CX + 6},139 L{CX - 6},139 Z", fill=tassel,
               stroke=INK, sw=1.2)

    return draw


def draw_line(d):
    d.rect(0.5, 0, 3, 200, "#7a1d18")
    d.rect(1.2, 0, 1, 200, "#c2493f", opacity=0.8)


# Background --------------------------------------------------------------------------------------
def draw_background(d):
    w, h = 800, 600
    d.rect(0, 0, w, h, d.gradient([(0, "#34508a"), (0.5, "#6f8cc4"), (0.78, "#a9bde0"),
                                   (1, "#c9d6ec")]))
    # a few stars and the moon, away from where lamps hang
    for x, y, r in ((40, 60, 1.4), (95, 150, 1.1), (760, 150, 1.2), (700, 40, 1.0),
                    (30, 230, 1.0), (770, 250, 1.3)):
        d.circle(x, y, r, WHITE, opacity=0.7)
    d.circle(748, 82, 44, d.radial([(0, "#fff4cf", 0.45), (1, "#fff4cf", 0)]))
    d.circle(748, 82, 24, "#fff4cf", stroke="#e8d9a8", sw=1.5)
    d.circle(740, 76, 5, "#efe2b6")
    d.circle(756, 92, 3.5, "#efe2b6")
    # distant mountains and a pagoda, in quiet blues
    d.path("M0,360 C80,300 140,320 200,290 C260,262 320,300 380,284 C460,262 520,300 600,280 "
           "C680,262 740,292 800,276 L800,400 L0,400 Z", fill="#5b74a8", opacity=0.8)
    d.path("M0,380 C120,340 230,360 330,338 C450,312 560,352 680,330 C740,320 780,336 800,330 "
           "L800,410 L0,410 Z", fill="#4a6296")
    for i, (y, half) in enumerate(((330, 22), (312, 18), (296, 14))):
        d.path(f"M{60 - half},{y} Q60,{y - 10} {60 + half},{y} Z", fill="#3a4f7e")
        d.rect(60 - half * 0.6, y, half * 1.2, 14 - i * 2, "#3a4f7e")
    d.path("M60,282 L60,296", stroke="#3a4f7e", sw=2)
    # the lake, with the moon's reflection
    d.rect(0, 396, w, 80, d.gradient([(0, "#3f5f93"), (1, "#2f4a78")]))
    for x, y, l in ((120, 412, 60), (330, 430, 80), (560, 418, 70), (700, 440, 50),
                    (230, 452, 60)):
        d.path(f"M{x},{y} l{l},0", stroke=WHITE, sw=1.5, opacity=0.25)
    d.rect(732, 404, 32, 4, "#fff4cf", r=2, opacity=0.5)
    d.rect(738, 414, 20, 3, "#fff4cf", r=1.5, opacity=0.4)
    # the stone terrace the props stand on
    d.rect(0, 470, w, 130, d.gradient([(0, "#cdbb9b"), (1, "#a8946f")]))
    d.rect(0, 468, w, 5, "#8c7a5a")
    for x in range(0, 800, 100):
        d.path(f"M{x + 40},473 L{x + 20},600", stroke="#9c8966", sw=1.5, opacity=0.6)
    d.path("M0,530 L800,530", stroke="#9c8966", sw=1.5, opacity=0.6)
    # the red beam the lamps hang from
    d.rect(0, 6, w, 16, "#9e2a22", stroke=INK, sw=2)
    d.rect(0, 9, w, 3, GOLD, opacity=0.8)
    for x in range(20, 800, 80):
        d.circle(x, 17, 2.2, GOLD)


# Props (bottoms near y 490: 370 + height) ---------------------------------------------------------
def draw_bonsai(d):  # 160 x 120
    d.path("M30,86 L130,86 L120,118 L40,118 Z", fill="#2e5eaa", stroke=INK, sw=2.5)
    d.path("M34,96 L126,96", stroke=WHITE, sw=3)
    for x in (52, 80, 108):
        d.circle(x, 107, 4, WHITE, opacity=0.9)
    d.path("M80,86 C76,70 64,62 70,46 C74,36 88,36 92,26", stroke="#5a3a1e", sw=8, fill="none")
    d.path("M72,54 C60,50 46,52 36,46", stroke="#5a3a1e", sw=5)
    d.path("M88,34 C100,32 112,36 124,30", stroke="#5a3a1e", sw=5)
    for cx, cy, rx, ry in ((34, 40, 26, 13), (92, 20, 30, 14), (126, 26, 24, 12),
                           (64, 34, 18, 10)):
        d.add(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#3f8f4e" '
              f'stroke="{INK}" stroke-width="2"/>')


def draw_tea_table(d):  # 170 x 120
    d.rect(6, 82, 158, 12, "#7a3b22", r=4, stroke=INK, sw=2.5)
    d.rect(18, 94, 12, 24, "#6a3119", stroke=INK, sw=2)
    d.rect(140, 94, 12, 24, "#6a3119", stroke=INK, sw=2)
    # teapot
    d.path("M50,82 C40,82 36,56 56,50 L92,50 C112,56 108,82 98,82 Z", fill="#f4ecd8",
           stroke=INK, sw=2.5)
    d.path("M106,62 C120,56 124,46 128,42", stroke=INK, sw=5)
    d.path("M106,62 C120,56 124,46 128,42", stroke="#f4ecd8", sw=2.5)
    d.path("M44,58 C30,58 30,76 44,76", fill="none", stroke=INK, sw=3)
    d.rect(62, 42, 24, 8, "#f4ecd8", r=3, stroke=INK, sw=2)
    d.circle(74, 40, 3.5, "#2e5eaa", stroke=INK, sw=1.5)
    d.path("M52,66 L96,66", stroke="#2e5eaa", sw=3)
    # two cups
    for x in (124, 146):
        d.path(f"M{x - 9},68 L{x + 9},68 L{x + 6},82 L{x - 6},82 Z", fill="#f4ecd8",
               stroke=INK, sw=2)


def draw_stone_lantern(d):  # 110 x 120
    stone, dark = "#b4b0a6", "#8f8b80"
    d.rect(30, 104, 50, 14, dark, r=3, stroke=INK, sw=2)
    d.rect(46, 66, 18, 38, stone, stroke=INK, sw=2)
    d.rect(26, 56, 58, 12, dark, r=3, stroke=INK, sw=2)
    d.rect(34, 30, 42, 26, stone, stroke=INK, sw=2)
    d.rect(46, 36, 18, 16, "#3b3a36", r=2)
    d.path("M8,32 Q55,4 102,32 L90,34 Q55,14 20,34 Z", fill=dark, stroke=INK, sw=2)
    d.circle(55, 12, 6, stone, stroke=INK, sw=2)


def draw_vase(d):  # 140 x 120
    # a branch of plum blossom
    d.path("M70,60 C64,40 50,30 36,12", stroke="#5a3a1e", sw=4)
    d.path("M70,58 C80,38 96,28 112,20", stroke="#5a3a1e", sw=4)
    d.path("M58,36 C70,30 78,18 80,6", stroke="#5a3a1e", sw=3)
    for x, y in ((36, 12), (48, 26), (112, 20), (96, 28), (80, 6), (66, 24), (88, 14)):
        for a in range(5):
            ang = math.radians(a * 72 - 90)
            d.circle(x + 5 * math.cos(ang), y + 5 * math.sin(ang), 3.6, "#f6c1d3", stroke=INK,
                     sw=0.8)
        d.circle(x, y, 2, GOLD)
    # the vase
    d.path("M58,56 L82,56 L80,64 C104,74 104,108 86,118 L54,118 C36,108 36,74 60,64 Z",
           fill="#2e5eaa", stroke=INK, sw=2.5)
    d.path("M48,88 C60,80 80,96 92,88", stroke=WHITE, sw=3, fill="none")
    d.rect(56, 52, 28, 6, "#2e5eaa", r=2, stroke=INK, sw=2)


PROPS = [(draw_bonsai, 160, 120), (draw_tea_table, 170, 120), (draw_stone_lantern, 110, 120),
         (draw_vase, 140, 120)]


# Sound --------------------------------------------------------------------------------------------
def lamp_sound_job():
    tune = source("lamp.tune")
    out = "sfx/china/lamp.wav"

    def run_job(ctx):
        with ctx.temp_dir() as tmp:
            shaped = sounds.synthesise(tune, tmp, mono=True)
            final = os.path.join(tmp, "final.wav")
            audio.normalise(shaped, final, tmp)
            audio.check(final, out, 0.2, 1.2)  # over before the next lamp lights
            install_file(final, ctx.out_path(out))

    return Job("sfx:" + out, [out], [tune, __file__, *sounds.TOOLS], run_job)


# Speech -------------------------------------------------------------------------------------------
def speech_jobs():
    return game_speech.speech_jobs(source("speech"),
                                   ("china/instructionf", "china/instructionr", "intro/china/a1"),
                                   __file__, max_s=MAX_INSTRUCTION_S)


# Position sets ------------------------------------------------------------------------------------
def _permutations(items, n):
    if n == 0:
        yield ()
        return
    for i, first in enumerate(items):
        for rest in _permutations(items[:i] + items[i + 1:], n - 1):
            yield (first,) + rest


def position_sets(n, places):
    """The sets for n lamps on a field of `places` places, in the order they are written.

    Four places (one row): every ordering of n distinct places, in lexicographic order; that is
    12, 24 and 24 sets for two, three and four lamps.

    Eight places (two rows, places 0-3 above 4-7): SETS_ON_EIGHT sets, each the first n places of
    a Fisher-Yates shuffle of 0-7 by a xorshift generator seeded with n. A set is kept only when
    it is new and its order is not simply the rows read forwards or backwards (places rising or
    falling throughout), which would be too easy to remember.
    """
    if places == 4:
        return list(_permutations(list(range(4)), n))
    rng = common.seeded(n)
    found, seen = [], set()
    while len(found) < SETS_ON_EIGHT:
        candidate = rng.shuffle_prefix(places, n)
        rising = all(a < b for a, b in zip(candidate, candidate[1:]))
        falling = all(a > b for a, b in zip(candidate, candidate[1:]))
        if candidate in seen or rising or falling:
            continue
        seen.add(candidate)
        found.append(candidate)
    return found


def position_job(n):
    places = 4 if n <= 4 else 8
    out = f"data/pos/china/{places}pos/{n}lamps.txt"

    def run_job(ctx):
        lines = [str(p) for s in position_sets(n, places) for p in s]
        write_bytes(ctx.out_path(out), "".join(line + "\r\n" for line in lines).encode("ascii"))

    return Job("data:" + out, [out], [__file__], run_job)


def jobs():
    found = [picture("gfx/china/background.png", 800, 600, draw_background),
             picture("gfx/china/line.png", 4, 200, draw_line)]
    for k in range(len(LAMPS)):
        found.append(picture(f"gfx/china/lamp0{k}a.png", LAMP_W, LAMP_H, draw_lamp(k, False)))
        found.append(picture(f"gfx/china/lamp0{k}b.png", LAMP_W, LAMP_H, draw_lamp(k, True)))
    for k, (draw, w, h) in enumerate(PROPS):
        found.append(picture(f"gfx/china/prop0{k}.png", w, h, draw))
    found.append(lamp_sound_job())
    found += speech_jobs()
    found += [position_job(n) for n in range(2, 9)]
    return found
