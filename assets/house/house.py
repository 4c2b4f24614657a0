"""The windows game's own data (scene 2, folder house), from the sources beside this file.

The game draws every window with one opening picture at the corners of a 3 x 3 grid:
x 337, 423, 509 and y 170, 260, 350, each 74 x 80. The picture has five frames, 250 ms each,
from closed shutters (frame 0) to wide open (frame 4); from frame 3 on the game writes the
window's number, 26 pixels bold, black (blue once answered), centred on the window, so the
middle of the opening stays plain and light in frames 3 and 4. The background paints the
house around the grid: sills just below each window and the wall between them.

The position sets hold window slots 0 to 8 (slot s is window s + 1): 6pos/ for the level "1"
house of six windows (slots 0 to 5, items 3 to 6), 9pos/ for the nine-window house (items 3 to
9). Each file holds many different sets; no set names a window twice, and none has three
numbers in a row that count up or down by one (1, 2, 3 is too easy to remember).

Speech: from speech/<language>.txt here, voiced, shaped and checked as speech.py does it: the
instructions speech/<language>/house/instructionf.wav (forwards) and instructionr.wav
(backwards), and the guided tour's speech/<language>/intro/house/<letter><n>.wav.
"""
import itertools
import os
import random

import common
from common import Job, write_bytes
import game_speech
import speech
import svg
from svg import INK, WHITE
import texts

GRID_X = (337, 423, 509)
GRID_Y = (170, 260, 350)
WINDOW_W, WINDOW_H = 74, 80
FRAMES = 5
# How far each shutter still covers the opening, frame by frame (30 = closed).
SHUTTER_WIDTHS = (30, 21, 13, 7, 5)

WALL = "#e9bd7f"
WALL_SHADE = "#d9a866"
ROOF = "#b4432f"
ROOF_DARK = "#8e3324"
SHUTTER = "#2f7d57"
SHUTTER_DARK = "#215c3f"
ROOM = "#fff6da"
CURTAIN = "#e6a0a0"

HERE = os.path.dirname(os.path.abspath(__file__))
SETS_PER_FILE = 48
SEED = 20240611


def picture(path, w, h, draw):
    return common.picture(path, w, h, draw, [__file__], work=[svg.EMOJI_FILE])


# The window ---------------------------------------------------------------------------------
def draw_window(frame):
    """Frame 0 closed ... frame 4 open: white frame, green shutters folding back to the sides,
    a warmly lit room behind them."""
    ox, oy, ow, oh = 7, 7, 60, 66   # the opening inside the frame

    def shutter(d, left, width):
        if width <= 0:
            return
        # The free edge swings towards the viewer and looks a little taller as it opens.
        grow = (30 - width) * 0.12
        hinge = ox if left else ox + ow
        free = hinge + width if left else hinge - width
        top_free, bottom_free = oy - grow, oy + oh + grow
        shade = SHUTTER if width >= 26 else SHUTTER_DARK
        d.path(f"M{hinge},{oy} L{free},{top_free:.1f} L{free},{bottom_free:.1f} L{hinge},{oy + oh} Z",
               fill=shade, stroke=INK, sw=1.6)
        if width >= 9:
            for k in range(1, 9):   # slats
                t = k / 9
                y_h = oy + oh * t
                y_f = top_free + (bottom_free - top_free) * t
                inset = 2.5 if left else -2.5
                d.path(f"M{hinge + inset:.1f},{y_h:.1f} L{free - inset:.1f},{y_f:.1f}",
                       stroke="#4f9c75", sw=1.4)
        if width >= 26:   # the knob where the shutters meet
            kx = free - 4 if left else free + 4
            d.circle(kx, oy + oh / 2, 2.2, "#f2c14e", stroke=INK, sw=0.8)

    def draw(d):
        # frame and sill of the window itself
        d.rect(1, 1, WINDOW_W - 2, WINDOW_H - 2, WHITE, r=4, stroke=INK, sw=2)
        d.rect(ox - 1, oy - 1, ow + 2, oh + 2, INK, r=2)
        # the lit room: light ground, a curtain valance and tie-backs well clear of the middle
        d.rect(ox, oy, ow, oh, ROOM)
        d.rect(ox, oy, ow, oh, d.radial([(0, "#fffdf2", 1), (1, ROOM, 1)], r=0.6))
        d.path(f"M{ox},{oy} L{ox + ow},{oy} L{ox + ow},{oy + 7} "
               + " ".join(f"Q{ox + ow - 7.5 - 15 * k},{oy + 12} {ox + ow - 15 - 15 * k},{oy + 7}"
                          for k in range(4)) + " Z", fill=CURTAIN, stroke="#b86f6f", sw=1)
        for left in (True, False):
            x0 = ox if left else ox + ow
            k = 1 if left else -1
            d.path(f"M{x0},{oy + 7} Q{x0 + k * 9},{oy + 30} {x0 + k * 4},{oy + 40} "
                   f"Q{x0 + k * 8},{oy + 52} {x0 + k * 10},{oy + oh} L{x0},{oy + oh} Z",
                   fill=CURTAIN, stroke="#b86f6f", sw=1)
        # the window bars show only while the shutters are (mostly) closed
        width = SHUTTER_WIDTHS[frame]
        shutter(d, True, width)
        shutter(d, False, width)
        if frame == 0:
            d.path(f"M{ox + ow / 2},{oy} L{ox + ow / 2},{oy + oh}", stroke=INK, sw=1.6)

    return draw


# The house front ----------------------------------------------------------------------------
def draw_background(d):
    w, h = 800, 600
    d.rect(0, 0, w, h, d.gradient([(0, "#8fc1ea"), (0.75, "#e4f1fb")]))
    # sun and clouds
    d.circle(700, 80, 38, d.radial([(0, "#fff6c8", 1), (0.7, "#ffe07a", 1), (1, "#ffe07a", 0)]))
    for cx, cy, s in ((120, 70, 1.0), (230, 130, 0.7), (690, 170, 0.6)):
        for dx, dy, k in ((0, 0, 1.0), (22 * s, -8 * s, 1.3), (46 * s, 0, 0.95)):
            d.circle(cx + dx, cy + dy, 18 * s * k, WHITE, opacity=0.9)
        d.rect(cx - 4 * s, cy, 56 * s, 16 * s, WHITE, r=8 * s, opacity=0.9)
    # lawn and hills behind the garden
    d.path("M0,420 C150,380 260,400 400,410 C560,420 650,375 800,395 L800,600 L0,600 Z",
           fill="#9fcd8c")
    d.rect(0, 455, w, 145, "#86bb72")

    # trees on both sides
    for x, y, s in ((120, 330, 1.0), (215, 370, 0.75), (700, 340, 0.95)):
        d.rect(x - 8 * s, y, 16 * s, 110 * s, "#7a5233", r=4, stroke=INK, sw=1.5)
        for dx, dy, r in ((0, -40, 58), (-38, -5, 42), (38, -5, 42), (0, 10, 40)):
            d.circle(x + dx * s, y + dy * s, r * s, "#4f9a4a", stroke=INK, sw=1.5)
        for dx, dy, r in ((-14, -52, 16), (20, -20, 12)):
            d.circle(x + dx * s, y + dy * s, r * s, "#6fb565", opacity=0.8)

    # the house: walls, corner stones, roof with a chimney
    left, right, top = 300, 620, 140
    d.rect(left + 6, top + 6, right - left, 370, "#000000", opacity=0.18)
    d.rect(left, top, right - left, 370, d.gradient([(0, WALL), (1, WALL_SHADE)]), stroke=INK, sw=3)
    for y in range(top + 8, 500, 24):
        for x in (left + 2, right - 20):
            d.rect(x, y, 18, 20, "#f4d7a8", stroke="#c9955a", sw=1)
    d.rect(550, 40, 34, 70, "#9b4a36", stroke=INK, sw=2.5)
    d.rect(545, 34, 44, 10, "#7d3a2a", stroke=INK, sw=2)
    d.path(f"M{left - 28},{top + 4} L460,34 L{right + 28},{top + 4} Z", fill=ROOF, stroke=INK, sw=3)
    for k in range(1, 5):   # rows of tiles
        y = 34 + (top + 4 - 34) * k / 5
        half = (right + 28 - (left - 28)) / 2 * k / 5
        d.path(f"M{460 - half:.1f},{y:.1f} L{460 + half:.1f},{y:.1f}", stroke=ROOF_DARK, sw=2)
    d.circle(460, 92, 17, "#fff6da", stroke=INK, sw=2.5)       # a round attic window
    d.path("M443,92 L477,92 M460,75 L460,109", stroke=INK, sw=2)
    d.rect(left - 30, top - 2, right - left + 60, 10, ROOF_DARK, r=3, stroke=INK, sw=2)

    # around each window: a shadow, a lintel and a sill (the window picture covers the rest)
    for y in GRID_Y:
        for x in GRID_X:
            d.rect(x + 3, y + 4, WINDOW_W, WINDOW_H, "#000000", opacity=0.22)
            d.rect(x - 4, y + WINDOW_H - 1, WINDOW_W + 8, 8, "#f6f0e4", r=2, stroke=INK, sw=1.5)
            d.rect(x - 4, y - 6, WINDOW_W + 8, 6, "#c98b55", r=2, stroke=INK, sw=1.2)

    # a hedge with flowers along the front hides the foot of the house
    for x in range(-10, 820, 34):
        d.circle(x, 472, 26, "#3f8a45", stroke=INK, sw=1.5)
    d.rect(0, 472, w, 40, "#3f8a45")
    colours = ("#f2c14e", "#e45b6b", WHITE, "#c86fd8")
    rng = random.Random(7)
    for i in range(46):
        x = 8 + i * 17.3 + rng.uniform(-4, 4)
        y = 460 + rng.uniform(-10, 26)
        c = colours[i % len(colours)]
        for a in range(5):
            d.group(lambda x=x, y=y, c=c: d.circle(x, y - 4, 3.4, c, stroke=INK, sw=0.6),
                    transform=f"rotate({a * 72} {x} {y})")
        d.circle(x, y, 2.2, "#f5a623")


# Position sets --------------------------------------------------------------------------------
def counts_in_a_row(seq):
    """True when three numbers in a row count up or down by one."""
    return any(b - a == c - b and abs(b - a) == 1 for a, b, c in zip(seq, seq[1:], seq[2:]))


def position_sets(windows, n, rng):
    """Up to SETS_PER_FILE different orders of n different windows out of 0 .. windows - 1."""
    every = [p for p in itertools.permutations(range(windows), n) if not counts_in_a_row(p)]
    rng.shuffle(every)
    return every[:SETS_PER_FILE]


def positions_job(field, windows, n):
    out = f"data/pos/house/{field}/{n}windows.txt"

    def run(ctx):
        rng = random.Random(SEED * 100 + windows * 10 + n)
        lines = [str(slot) for s in position_sets(windows, n, rng) for slot in s]
        write_bytes(ctx.out_path(out), texts.encode_lines(lines))

    return Job("pos:" + out, [out], [__file__, texts.__file__], run)


# Speech --------------------------------------------------------------------------------------
def speech_jobs():
    # Short sentences, as the shared speech's.
    return game_speech.speech_jobs(os.path.join(HERE, "speech"),
                                   ("house/instructionf", "house/instructionr", "intro/house/a1"),
                                   __file__, max_s=speech.MAX_S)


def jobs():
    found = [picture("gfx/house/background.jpg", 800, 600, draw_background)]
    found += [picture(f"gfx/house/window{f}.png", WINDOW_W, WINDOW_H, draw_window(f))
              for f in range(FRAMES)]
    found += [positions_job("6pos", 6, n) for n in range(3, 7)]
    found += [positions_job("9pos", 9, n) for n in range(3, 10)]
    found += speech_jobs()
    return found
