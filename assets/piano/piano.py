"""The piano game's data: the room with the piano and its whole unlit keyboard, the fourteen
lit keys, the key map, the fourteen notes, the position files, and the spoken instructions and
guided introduction.

One geometry serves the keyboard drawn on the background, the lit key pictures and the key map,
so they cannot disagree. The fourteen white keys (F to E over two octaves) are centred on the
game's label centres (x 128 ... 732) and reach from y 260 to 410, with a two-pixel gap between
them; the black keys stand on the borders between F-G, G-A, A-B, C-D and D-E, down to y 346,
above the note names, which the game writes from y 358.

- gfx/piano/key<NN>.png is drawn at (its left edge in the game's table, 260); the picture is
  centred on its key (twice as wide as from that edge to the key's centre), so the marker that
  shows the correct key after a wrong one, centred on this picture, stands on the key. Only the
  key itself is painted; the rest of the picture is clear.
- gfx/piano/hitarea.png is the whole 800 x 600 screen: the blue value of each pixel is the index
  of the key there (0-13) and 255 everywhere else (gaps, black keys, the rest of the screen).
  It is written pixel by pixel, without smoothing.
- sfx/piano/key<NN>.wav is that key's note (F3 ... E5) on the General MIDI grand piano, written
  as a one-note tune (music.py) and rendered like all music (sounds.py): 1.35 s, at the common
  loudness, so it has died away before the next key of a melody sounds 1.4 s later.

Position sets: data/pos/piano/12pos/<n>keys.txt for n = 2..8, each set n different keys of
those Space reaches (4-11, C to C), in the order they sound, one per line, CR LF after each.

Speech: from speech/<language>.txt here (see the orchestra's speech_jobs):
speech/<language>/piano/instructionf.wav and instructionr.wav, and the guided tour's
speech/<language>/intro/piano/<letter><n>.wav.
"""
import os
import struct
import zlib

import audio
import common
from common import Job, install_file, write_bytes
import game_speech
import orders
import sounds
import svg
from svg import GOLD, INK, WHITE

HERE = os.path.dirname(os.path.abspath(__file__))

KEYS = 14
LABEL_CX = [128, 173, 220, 267, 313, 360, 407, 453, 500, 546, 593, 640, 688, 732]
IMAGE_X = [100, 145, 190, 240, 285, 330, 380, 425, 470, 510, 550, 580, 625, 665]
KEY_TOP, KEY_BOTTOM, BLACK_BOTTOM = 260, 410, 346
BLACK_HALF = 14
# Borders between keys: edge[i] is the left edge of key i, edge[14] the right end.
EDGES = ([LABEL_CX[0] - 23] + [(LABEL_CX[i - 1] + LABEL_CX[i]) // 2 for i in range(1, KEYS)]
         + [LABEL_CX[-1] + 23])
# Black keys stand on the borders after F, G, A, C and D of each octave (keys 0 F ... 6 E).
BLACK_AT = [j for j in range(1, KEYS) if (j - 1) % 7 in (0, 1, 2, 4, 5)]
NOTES = [53, 55, 57, 59, 60, 62, 64, 65, 67, 69, 71, 72, 74, 76]   # F3 ... E5
NOTE_NAMES = ["F3", "G3", "A3", "B3", "C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5", "D5", "E5"]
NO_KEY = 255
TOOLS = [__file__, svg.__file__]


def key_rects(i):
    """Key i as rectangles (x, y, w, h) in screen pixels: its face, notched where black keys
    stand."""
    left, right = EDGES[i] + 1, EDGES[i + 1] - 1
    top_left, top_right = left, right
    if i in BLACK_AT:
        top_left = max(left, EDGES[i] + BLACK_HALF)
    if i + 1 in BLACK_AT:
        top_right = min(right, EDGES[i + 1] - BLACK_HALF)
    return [(top_left, KEY_TOP, top_right - top_left, BLACK_BOTTOM - KEY_TOP),
            (left, BLACK_BOTTOM, right - left, KEY_BOTTOM - BLACK_BOTTOM)]


def black_rects():
    return [(EDGES[j] - BLACK_HALF, KEY_TOP, 2 * BLACK_HALF, BLACK_BOTTOM - KEY_TOP)
            for j in BLACK_AT]


def image_width(i):
    return 2 * (LABEL_CX[i] - IMAGE_X[i])


def key_at(x, y):
    for i in range(KEYS):
        for rx, ry, rw, rh in key_rects(i):
            if rx <= x < rx + rw and ry <= y < ry + rh:
                return i
    return NO_KEY


# The key map -----------------------------------------------------------------------------------
def png_bytes(width, height, rows):
    """An 8-bit RGB PNG from rows of (r, g, b) tuples."""
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def key_map_job():
    out = "gfx/piano/hitarea.png"

    def run_job(ctx):
        # Keys are told apart by blue alone; red and green only make the map readable by eye.
        colour = [(60 + 12 * i, 200 - 10 * i, i) for i in range(KEYS)]
        blank = (255, 255, NO_KEY)
        rows = []
        for y in range(600):
            row = [blank] * 800
            if KEY_TOP <= y < KEY_BOTTOM:
                for i in range(KEYS):
                    for rx, ry, rw, rh in key_rects(i):
                        if ry <= y < ry + rh:
                            row[rx:rx + rw] = [colour[i]] * rw
            rows.append(row)
        write_bytes(ctx.out_path(out), png_bytes(800, 600, rows))

    return Job("gfx:" + out, [out], TOOLS, run_job)


# Pictures --------------------------------------------------------------------------------------
def crisp_rects(d, rects, fill, dx=0, dy=0):
    for x, y, w, h in rects:
        d.add(f'<rect x="{x - dx}" y="{y - dy}" width="{w}" height="{h}" fill="{fill}" '
              'shape-rendering="crispEdges"/>')


def draw_room(d):
    w, h = 800, 600
    # the wall with a quiet stripe, and the floor
    d.rect(0, 0, w, 470, d.gradient([(0, "#f6ecd9"), (1, "#eadbc0")]))
    for x in range(0, w, 48):
        d.rect(x, 0, 22, 470, "#e4d2b2", opacity=0.45)
    d.rect(0, 470, w, 130, d.gradient([(0, "#b47e4b"), (1, "#9a6a3d")]))
    for y in (492, 520, 552, 586):
        d.path(f"M0,{y} L800,{y}", stroke="#875a31", sw=1.5, opacity=0.6)
    # the piano: shadow, legs, case
    d.add('<ellipse cx="430" cy="484" rx="380" ry="10" fill="#000000" opacity="0.22"/>')
    for x in (92, 748):
        d.rect(x, 430, 22, 56, "#3a2418", r=4, stroke=INK, sw=2)
    case = d.gradient([(0, "#5b3a26"), (1, "#3f271a")])
    d.rect(68, 126, 724, 314, case, r=10, stroke=INK, sw=3)
    d.rect(60, 116, 740, 20, "#6b452d", r=6, stroke=INK, sw=2.5)   # the lid
    # the music desk with a page of music
    d.rect(250, 150, 300, 84, "#4a2f20", r=6, stroke=INK, sw=2)
    d.rect(292, 140, 216, 86, "#fffaf0", r=3, stroke=INK, sw=2)
    for k in range(5):
        y = 162 + k * 9
        d.path(f"M304,{y} L496,{y}", stroke="#8c96a3", sw=1.2)
    for k, (x, step) in enumerate(((330, 3), (360, 1), (390, 4), (420, 2), (450, 5), (476, 3))):
        y = 198 - step * 4.5
        d.add(f'<ellipse cx="{x}" cy="{y}" rx="6" ry="4.5" fill="{INK}" transform="rotate(-20 {x} {y})"/>')
        d.path(f"M{x + 5.5},{y} L{x + 5.5},{y - 26}", stroke=INK, sw=1.8)
    # a plant and a metronome on the lid
    d.emoji("potted-plant", 92, 40, 80)
    d.path("M690,114 L704,54 L718,54 L732,114 Z", fill="#8a5a2b", stroke=INK, sw=2.5)
    d.path("M711,104 L722,62", stroke=GOLD, sw=3)
    # the fallboard over the keys, the cheeks beside them and the key slip below
    d.rect(96, 238, 668, 22, "#2a1a12", stroke=INK, sw=2)
    d.path("M110,249 L750,249", stroke=GOLD, sw=1.2, opacity=0.7)
    d.rect(76, 238, 26, 190, "#4a2f20", r=4, stroke=INK, sw=2)
    d.rect(758, 238, 26, 190, "#4a2f20", r=4, stroke=INK, sw=2)
    d.rect(EDGES[0] - 3, KEY_TOP, EDGES[-1] - EDGES[0] + 6, KEY_BOTTOM - KEY_TOP, INK,
           extra='shape-rendering="crispEdges"')
    d.rect(96, 410, 668, 18, "#5b3a26", stroke=INK, sw=2)
    # the keys: ivory faces (exactly the key map's areas), then the black keys
    for i in range(KEYS):
        crisp_rects(d, key_rects(i), "#fffbf0")
        left = EDGES[i] + 1
        d.rect(left + 2, KEY_BOTTOM - 10, EDGES[i + 1] - left - 5, 6, "#e9e0cc", r=2)
    for x, y, w_, h_ in black_rects():
        crisp_rects(d, [(x, y, w_, h_)], "#15151c")
        d.rect(x + 4, y + 2, w_ - 8, h_ - 14, "#3a3a46", r=3)
        d.rect(x + 4, y + h_ - 12, w_ - 8, 8, "#0b0b10", r=2)


def draw_lit_key(i):
    dx, dy = IMAGE_X[i], KEY_TOP

    def draw(d):
        # one gradient over the whole key, face and notched top alike
        gid = d.uid("g")
        d.define(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="0" y1="0" '
                 f'x2="0" y2="{KEY_BOTTOM - KEY_TOP}"><stop offset="0" stop-color="#fff1a8"/>'
                 '<stop offset="0.55" stop-color="#ffd23f"/><stop offset="1" stop-color="#ffb400"/>'
                 '</linearGradient>')
        glow = f"url(#{gid})"
        crisp_rects(d, key_rects(i), glow, dx, dy)
        left = EDGES[i] + 1 - dx
        width = EDGES[i + 1] - EDGES[i] - 2
        # a gentle sheen near the bottom of the key
        d.rect(left + 4, KEY_BOTTOM - dy - 16, width - 8, 8, WHITE, r=4, opacity=0.45)

    return draw


def picture(path, w, h, draw, work=()):
    return common.picture(path, w, h, draw, TOOLS, work=work)


# Notes and position files ------------------------------------------------------------------------
def note_job(i):
    out = f"sfx/piano/key{i:02d}.wav"
    tune = (f"# key {i}: {NOTE_NAMES[i]}\ntempo 60\nmeter 4\ntail 7/20\n"
            f"part piano program 0 volume 100 reverb 35\n  {NOTE_NAMES[i]}:1\n")

    def run_job(ctx):
        with ctx.temp_dir() as tmp:
            path = os.path.join(tmp, "note.tune")
            with open(path, "w", encoding="utf-8") as f:
                f.write(tune)
            shaped = sounds.synthesise(path, tmp, mono=True)
            final = os.path.join(tmp, "final.wav")
            audio.normalise(shaped, final, tmp)
            audio.check(final, out, 1.0, 1.4)
            install_file(final, ctx.out_path(out))

    return Job("sfx:" + out, [out], [__file__, *sounds.TOOLS], run_job)


KEYBOARD_KEYS = list(range(4, 12))   # the keys Space reaches
SETS_PER_COUNT = 40


def position_job(n):
    out = f"data/pos/piano/12pos/{n}keys.txt"

    def run_job(ctx):
        lines = orders.distinct_orders(KEYBOARD_KEYS, n, SETS_PER_COUNT, 6000 + n)
        write_bytes(ctx.out_path(out), ("\r\n".join(lines) + "\r\n").encode())

    return Job("data:" + out, [out], [__file__, orders.__file__], run_job)


def jobs():
    found = [picture("gfx/piano/background.png", 800, 600, draw_room, work=[svg.EMOJI_FILE]),
             key_map_job()]
    for i in range(KEYS):
        found.append(picture(f"gfx/piano/key{i:02d}.png", image_width(i), KEY_BOTTOM - KEY_TOP,
                             draw_lit_key(i)))
        found.append(note_job(i))
    # Counts from 2 (backwards at level 1) to 8, the most the game reaches.
    found += [position_job(n) for n in range(2, 9)]
    found += game_speech.speech_jobs(os.path.join(HERE, "speech"),
                                     ["piano/instructionf", "piano/instructionr", "intro/piano/a1"],
                                     __file__)
    return found
