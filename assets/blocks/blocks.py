"""The letter blocks' own data (scene 3, folder blocks), from the sources beside this file:
letter blocks on a play mat at the left, numbered tags on a pin board at the right.

The game writes each letter and number itself, 20 pixels bold and black (blue once answered),
centred in a 45 x 25 box whose top-left corners are below; the click must land in that box.
The backgrounds paint a block (or a tag) under each box: its light face is the box with a few
pixels of margin, so what looks clickable is what is clickable.
  background0.jpg: all nine pairs at the places below;
  background1.jpg (level "1"): pairs 0 to 5 only, the blocks 30 pixels lower, the tags 9 pixels
  further left and 30 pixels lower.

Speech: from speech/<language>.txt here, voiced, shaped and checked as speech.py does it: the
letters speech/<language>/letters/b.wav ... v.wav, whose names list them in the order of the
blocks (B, G, J, K, L, M, R, T, V), the instructions speech/<language>/blocks/instructionf.wav
and instructionr.wav, and the guided tour's speech/<language>/intro/blocks/<letter><n>.wav.
"""
import os

import common
import game_speech
import speech
import svg
from svg import INK, WHITE

HERE = os.path.dirname(os.path.abspath(__file__))
LETTERS = "bgjklmrtv"   # the letters of blocks 0 to 8; sorted, so the file list keeps this order

LETTER_BOXES = [(230, 175), (295, 157), (364, 152), (211, 223), (284, 217), (354, 207),
                (201, 283), (270, 283), (337, 273)]
TAG_BOXES = [(509, 151), (573, 158), (638, 172), (521, 207), (591, 217), (656, 225),
             (539, 255), (596, 283), (656, 288)]
BOX_W, BOX_H = 45, 25
BLOCK_COLOURS = ["#d6453a", "#2e6fc0", "#2e8b57", "#e39a1f", "#8a4fb5", "#14898c",
                 "#c8507e", "#4b6bd6", "#6f9a2a"]
TAG_COLOURS = ["#fff2b3", "#d8f0d2", "#d6e6fb", "#fbdbe3", "#e7dcf7", "#ffe1c2",
               "#d2f1ef", "#f6f0a8", "#e3e9f1"]


def picture(path, w, h, draw):
    return common.picture(path, w, h, draw, [__file__], work=[svg.EMOJI_FILE])


def block(d, x, y, colour):
    """A toy block whose front face holds the label box at (x, y): a coloured rim around a
    cream panel, with its top and right side seen a little from above."""
    fx, fy, fw, fh = x - 6, y - 5, BOX_W + 12, BOX_H + 10
    depth = 8
    side = svg.mix(colour, "#000000", 0.3)
    top = svg.mix(colour, "#ffffff", 0.25)
    d.rect(fx + 3, fy + 5, fw + depth, fh, "#000000", r=4, opacity=0.25)       # shadow
    d.path(f"M{fx},{fy} L{fx + depth},{fy - depth} L{fx + fw + depth},{fy - depth} "
           f"L{fx + fw},{fy} Z", fill=top, stroke=INK, sw=1.6)
    d.path(f"M{fx + fw},{fy} L{fx + fw + depth},{fy - depth} L{fx + fw + depth},{fy + fh - depth} "
           f"L{fx + fw},{fy + fh} Z", fill=side, stroke=INK, sw=1.6)
    d.rect(fx, fy, fw, fh, colour, r=3, stroke=INK, sw=1.8)
    d.rect(x - 2, y - 1, BOX_W + 4, BOX_H + 2, "#fffaf0", r=3, stroke=INK, sw=1)


def tag(d, x, y, colour):
    """A card tag around the label box at (x, y), hanging by a string from a pin above it."""
    left, right, top, bottom = x - 8, x + BOX_W + 4, y - 4, y + BOX_H + 4
    mid = (top + bottom) / 2
    px, py = x + BOX_W / 2, top - 10
    d.path(f"M{x + 6},{top + 1} L{px},{py} L{x + BOX_W - 6},{top + 1}", stroke="#7a5a3a", sw=1.5)
    d.path(f"M{left + 2},{mid + 4} L{left + 10},{top + 4} L{right},{top + 4} L{right},{bottom + 4} "
           f"L{left + 10},{bottom + 4} Z", fill="#000000", opacity=0.22)
    d.path(f"M{left},{mid} L{left + 8},{top} L{right},{top} L{right},{bottom} L{left + 8},{bottom} Z",
           fill=colour, stroke=INK, sw=1.8)
    d.circle(left + 6, mid, 2.4, "#c9a877", stroke=INK, sw=0.9)    # the reinforced hole
    d.circle(px, py, 3.4, "#d6453a", stroke=INK, sw=1)            # the pin
    d.circle(px - 1, py - 1, 1.1, WHITE, opacity=0.8)


def draw_background(small):
    pairs = 6 if small else 9
    shift = 30 if small else 0
    tag_dx = -9 if small else 0

    def draw(d):
        w, h = 800, 600
        # a calm room: the wall, a skirting board and the floor
        d.rect(0, 0, w, h, d.gradient([(0, "#f6efe2"), (1, "#efe3cf")]))
        for x in range(0, w, 40):
            d.rect(x, 0, 20, 400, "#ffffff", opacity=0.18)
        d.rect(0, 395, w, 12, "#c9a47a", stroke=INK, sw=1.5)
        d.rect(0, 407, w, 193, d.gradient([(0, "#d9b48a"), (1, "#c79d6f")]))
        for y in (440, 478):
            d.path(f"M0,{y} L{w},{y}", stroke="#b98d5e", sw=1.5)

        # the play mat under the blocks
        d.rect(168, 112, 276, 236, "#000000", r=20, opacity=0.15)
        d.rect(162, 106, 276, 236, "#fbe7b9", r=20, stroke=INK, sw=3)
        d.rect(172, 116, 256, 216, "none", r=14, stroke="#e4c27c", sw=3, opacity=0.9)

        # the pin board for the tags
        d.rect(478, 104, 258, 236, "#000000", r=8, opacity=0.15)
        d.rect(472, 98, 258, 236, "#8a5a34", r=8, stroke=INK, sw=3)
        d.rect(484, 110, 234, 212, d.gradient([(0, "#d8a872"), (1, "#c8955d")]), r=4,
               stroke="#6b4426", sw=2)

        # back rows first, so the nearer blocks overlap the farther ones
        order = sorted(range(pairs), key=lambda i: (LETTER_BOXES[i][1], LETTER_BOXES[i][0]))
        for i in order:
            x, y = LETTER_BOXES[i]
            block(d, x, y + shift, BLOCK_COLOURS[i])
        for i in range(pairs):
            x, y = TAG_BOXES[i]
            tag(d, x + tag_dx, y + shift, TAG_COLOURS[i])

        # a potted plant on the floor at the left and a cup of pencils at the right
        d.emoji("potted-plant", 40, 300, 110)
        d.rect(748, 445, 36, 44, "#2e6fc0", r=5, stroke=INK, sw=2)
        for k, c in enumerate(("#e39a1f", "#d6453a", "#2e8b57")):
            d.path(f"M{756 + k * 9},{447} L{752 + k * 11},{412}", stroke=c, sw=5)

    return draw


def letters_in_order(keys):
    """What is wrong with the letters of a manuscript: the game lists them by their files' names,
    in the order of the blocks."""
    letters = [k for k in keys if k.startswith("letters/")]
    if letters != sorted(letters) or len(letters) != len(LETTERS):
        return f"the letters must be {', '.join(LETTERS)}, each once"
    return None


def speech_jobs():
    needed = [f"letters/{c}" for c in LETTERS] + ["blocks/instructionf", "blocks/instructionr",
                                                   "intro/blocks/a1"]
    # Short sentences, as the shared speech's.
    return game_speech.speech_jobs(os.path.join(HERE, "speech"), needed, __file__,
                                   max_s=speech.MAX_S, check=letters_in_order)


def jobs():
    found = [picture("gfx/blocks/background0.jpg", 800, 600, draw_background(False)),
             picture("gfx/blocks/background1.jpg", 800, 600, draw_background(True))]
    found += speech_jobs()
    return found
