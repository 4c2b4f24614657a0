"""The animal game's own data (scene 9, folder safari), from the sources beside this file.

Pictures (gfx/safari/), drawn for the places the game gives them:
- background.jpg, 800 x 600: a savannah at midday. Each animal has a fixed place (its
  picture's top-left) and the ground under each place is calm, with a soft shadow where the
  animal stands, so a place looks the same whether its animal is on show or not. The frog sits
  in a pond at (185, 490), below the field's edge: the frame (gfx/interface/border9.png, drawn
  here) is open around the pond.
- <animal><n>.png, one picture per frame, each animal's frames the same size: the whole
  picture is what a click hits, so the sizes keep neighbouring animals apart (see ANIMALS).
  Frame 0 is the animal at rest, the game's first frame between its acts; the other frames
  are a short act (a hop, a roar, a flap), as many frames as the game's frame durations imply.
  A calling animal shows sound marks at its mouth.

Sounds: sfx/safari/<animal>.mp3, one call each (0.8 to 1.6 s), synthesised here from a voice
(a buzzing tone with its pitch curve), noise and resonances that shape the vowel of the call,
then brought to the common loudness and checked like every other sound.

Speech: the instruction and the guided tour, from speech/<language>.txt here.

Position sets: data/pos/safari/10pos/<n>animals.txt for n = 3 .. 10 (the item counts the game
reaches): SETS sets each, animal numbers 0-9, distinct within a set, no set twice.
"""
import math
import os
import struct
import wave

import audio
import common
from common import Job, install_file, run, write_bytes
import game_speech
import pictures_chrome
import scenes
import sounds
import svg
from svg import INK, WHITE, Drawing, render

HERE = os.path.dirname(os.path.abspath(__file__))
SETS = 40

# Each animal: file name, drawing (a Fluent Emoji name, or one of our own drawings below),
# picture size (w, h), its place (x, y, where the game puts the picture's top-left), and its
# frames: (dx, dy, turn, stretch x, stretch y, mark), the drawing
# moved, turned (degrees, about its feet) and stretched; mark is "call" (sound marks at the
# mouth), "buzz" (wing blur) or None. Frame counts follow the game's durations (ms):
#   parrot 100, 300, 200, 200      buffalo 0, 500          elephant 100, 100, 700, 100, 100
#   lion 0, 500                    zebra 100, 100, 300, 100, 200, 100
#   monkey 400 x 3                 flamingo 300 x 4        wasp 100 x 10
#   snake 100 x 10                 frog 300 x 4
REST = (0, 0, 0, 1, 1, None)
ANIMALS = [
    ("parrot", "parrot", (110, 140), (100, 55),
     [REST, (0, -8, -16, 1, 1, "call"), (0, -4, 10, 1, 1, "call"), (0, 0, -5, 1, 1, None)]),
    ("buffalo", "own:buffalo", (170, 105), (335, 80),
     [REST, (-6, 2, 10, 1.03, 0.97, "call")]),
    ("elephant", "elephant", (190, 150), (550, 35),
     [REST, (0, -4, -6, 1, 1, None), (0, -8, -15, 1, 1.04, "call"), (0, -4, -8, 1, 1, "call"),
      (0, 0, -3, 1, 1, None)]),
    ("lion", "own:lion", (130, 108), (100, 205),
     [REST, (0, 0, 0, 1.2, 1.2, "call")]),
    ("zebra", "own:zebra", (160, 140), (330, 190),
     [REST, (0, -8, -4, 1, 1, None), (0, -20, -8, 1, 1, "call"), (0, -8, -3, 1, 1, None),
      (0, 0, 0, 1.06, 0.92, "call"), REST]),
    ("monkey", "monkey", (130, 110), (585, 230),
     [REST, (0, -16, -8, 1, 1, "call"), (0, -6, 8, 1, 1, "call")]),
    ("flamingo", "flamingo", (105, 165), (90, 315),
     [REST, (0, 0, -12, 1, 1, "call"), (0, 0, 10, 1, 1, "call"), (0, 0, -5, 1, 1, None)]),
    ("wasp", "honeybee", (110, 90), (305, 350),
     [(0, 0, 0, 1, 1, "buzz")] + [(round(14 * math.sin(i * 1.3)), round(-12 * abs(math.sin(i * 0.9))),
                                   round(12 * math.sin(i * 2.1)), 1, 1, "buzz") for i in range(1, 10)]),
    ("snake", "snake", (150, 100), (565, 345),
     [REST] + [(round(7 * math.sin(i * 1.2)), 0, 0, 1 + 0.1 * math.sin(i * 1.4),
                1 - 0.08 * math.sin(i * 1.4), "call" if i % 3 else None) for i in range(1, 10)]),
    ("frog", "frog", (90, 75), (185, 490),
     [REST, (0, -7, 0, 0.95, 1.05, "call"), (0, -4, 0, 1.08, 0.92, "call"), (0, 0, 0, 1, 1, None)]),
]
SHOWN = 0.76  # the drawing fills this much of the picture (room for the act)


def source(*parts):
    return os.path.join(HERE, *parts)


def picture(path, w, h, draw):
    return common.picture(path, w, h, draw, [__file__], work=[svg.EMOJI_FILE])


# Animals -----------------------------------------------------------------------------------------
def _rim_filter(d):
    fid = d.uid("f")
    d.define(f'<filter id="{fid}" x="-25%" y="-25%" width="150%" height="150%">'
             '<feMorphology in="SourceAlpha" operator="dilate" radius="2" result="fat"/>'
             f'<feFlood flood-color="{INK}"/><feComposite in2="fat" operator="in" result="rim"/>'
             '<feMerge><feMergeNode in="rim"/><feMergeNode in="SourceGraphic"/></feMerge></filter>')
    return fid


def _call_marks(d, x, y, size):
    """Three arcs before the mouth, opening to the left: the animal is calling."""
    for i in range(3):
        r = size * (0.35 + 0.3 * i)
        d.path(f"M{x - r * 0.5:.1f},{y - r:.1f} Q{x - r * 1.1:.1f},{y:.1f} {x - r * 0.5:.1f},{y + r:.1f}",
               stroke=WHITE, sw=6.5)
        d.path(f"M{x - r * 0.5:.1f},{y - r:.1f} Q{x - r * 1.1:.1f},{y:.1f} {x - r * 0.5:.1f},{y + r:.1f}",
               stroke=INK, sw=3.2)


def _buzz_marks(d, w, h):
    for i, (x, y) in enumerate(((w * 0.5, h * 0.12), (w * 0.62, h * 0.08))):
        d.path(f"M{x - 10},{y} q5,-6 10,0 t10,0", stroke=INK, sw=2, opacity=0.7 - 0.2 * i)


# Our own drawings ---------------------------------------------------------------------------------
# Three animals are drawn here rather than taken from the emoji set, whose versions are hard to
# tell at a glance: each is a whole animal seen from the side, facing left, with its four legs
# joined to the body, its feet on the line y 100, in a box as wide as its picture's proportions
# give (drawing units: the box is VW x 100). Flat colours as in the emoji drawings; the dark rim
# around the whole shape is added by the filter of draw_animal.
BUFFALO = {"body": "#3b414b", "far": "#272b33", "back": "#56606e", "horn": "#e8dfc8",
           "horn_dark": "#a99b79", "hoof": "#15181d", "muzzle": "#606876", "eye": "#e9edf2"}
ZEBRA = {"white": "#fdfdfb", "far": "#e2e3e6", "black": "#17181c"}
LION = {"body": "#e89a2c", "belly": "#f6c06a", "far": "#c97f1f", "mane": "#7e3f15",
        "mane_light": "#a4561d", "face": "#f2a93b", "muzzle": "#fde4b4", "nose": "#3b2417",
        "eye": "#2b1a10"}


def _leg(d, x, top, bottom, width, fill, hoof=None, bend=0.0):
    """A leg from inside the body (top) to the ground, slightly narrower at the foot; bend
    moves the knee back (a hind leg)."""
    k = top + (bottom - top) * 0.45
    w2 = width * 0.82
    d.path(f"M{x:.1f},{top:.1f} L{x + width:.1f},{top:.1f} "
           f"C{x + width + bend:.1f},{k:.1f} {x + width:.1f},{k + 4:.1f} {x + w2 + (width - w2) / 2:.1f},{bottom:.1f} "
           f"L{x + (width - w2) / 2:.1f},{bottom:.1f} C{x + bend * 0.6:.1f},{k + 4:.1f} {x + bend:.1f},{k:.1f} "
           f"{x:.1f},{top:.1f} Z", fill=fill)
    if hoof:
        d.rect(x + (width - w2) / 2 - 0.6, bottom - 6, w2 + 1.2, 6, hoof, r=1.6)


def own_buffalo(d):
    c = BUFFALO
    # the far legs, in shadow, well apart from the near ones
    _leg(d, 70, 54, 99, 12, c["far"], c["hoof"])
    _leg(d, 116, 52, 99, 12, c["far"], c["hoof"], bend=4)
    # the tail, hanging with a tuft
    d.path("M146,38 C153,44 154,56 152,68", stroke=c["body"], sw=3.6)
    d.path("M152,64 C157,70 155,78 151,80 C147,76 147,69 152,64 Z", fill=c["far"])
    # the body: a deep barrel with the hump over the shoulders
    d.path("M44,44 C46,28 60,18 78,20 C100,16 128,20 142,28 C152,34 153,50 148,58 "
           "C142,66 124,64 106,64 C88,66 66,67 54,62 C45,58 42,52 44,44 Z", fill=c["body"])
    d.path("M62,24 C82,18 110,18 134,26", stroke=c["back"], sw=4.5, opacity=0.8)  # light on the back
    # the near legs
    _leg(d, 48, 54, 99, 14, c["body"], c["hoof"])
    _leg(d, 132, 50, 99, 14, c["body"], c["hoof"], bend=5)
    # the head, carried low, with a broad muzzle
    d.path("M56,32 C42,28 28,34 20,46 C12,56 10,66 15,72 C20,78 32,77 38,70 C46,62 54,54 60,44 Z",
           fill=c["body"])
    d.add(f'<ellipse cx="17" cy="68" rx="8.5" ry="7" fill="{c["muzzle"]}"/>')
    d.circle(13.5, 66, 1.6, c["hoof"])
    # the ear, out under the horn
    d.path("M54,42 C62,40 68,44 70,48 C64,50 58,48 54,46 Z", fill=c["far"])
    # the horns: a heavy boss on the brow; the near horn sweeps down past the eye and hooks up
    # in front of the face, the far one curves up behind the boss
    d.path("M56,28 C66,20 76,20 82,26", stroke=c["horn_dark"], sw=8)
    d.path("M56,28 C66,20 76,20 82,26", stroke=c["horn"], sw=5.5)
    d.path("M58,30 C44,22 26,26 20,38 C16,46 20,52 25,48", stroke=c["horn_dark"], sw=9.5)
    d.path("M58,30 C44,22 26,26 20,38 C16,46 20,52 25,48", stroke=c["horn"], sw=7)
    d.add(f'<ellipse cx="52" cy="28" rx="10" ry="6" fill="{c["horn"]}" stroke="{c["horn_dark"]}" '
          'stroke-width="1.3"/>')
    # the eye, light rimmed so it shows on the dark face
    d.circle(36, 47, 3.6, c["eye"])
    d.circle(36, 47, 2.3, c["hoof"])


def own_zebra(d):
    c = ZEBRA
    body = ("M30,44 C34,35 50,32 70,33 C86,33 99,37 101,50 C103,62 97,70 87,71 L42,71 "
            "C33,70 28,58 30,44 Z")
    neck = "M28,50 C26,38 22,26 23,14 L38,10 C42,22 46,34 50,40 Z"
    head = "M27,8 C20,6 12,12 8,21 C4,28 5,35 11,36 C17,37 23,31 29,26 C35,21 38,14 34,9 Z"
    near_legs = [(32, 62, 9), (80, 60, 9)]
    far_legs = [(48, 62, 8), (93, 60, 8)]

    def striped(shapes, lines, sw):
        clip = d.uid("c")
        d.define(f'<clipPath id="{clip}">' + "".join(shapes) + "</clipPath>")
        d.add(f'<g clip-path="url(#{clip})">')
        for p in lines:
            d.path(p, stroke=c["black"], sw=sw, cap="butt")
        d.add("</g>")

    def legs_clip(legs):
        return [f'<rect x="{x}" y="{t}" width="{w}" height="{99 - t}"/>' for x, t, w in legs]

    rings = [f"M20,{y} L110,{y}" for y in (76, 83, 90)]
    # the tail with its black tuft, clear of the rump
    d.path("M101,44 C108,46 111,56 110,64", stroke=c["black"], sw=2.4)
    d.path("M110,60 C114,66 113,74 109,76 C106,72 106,66 110,60 Z", fill=c["black"])
    # the far legs a shade darker, with their rings
    for x, t, w in far_legs:
        _leg(d, x, t, 99, w, c["far"], c["black"])
    striped(legs_clip(far_legs), rings, 3.6)
    # the white of the animal
    for shape in (body, neck, head):
        d.path(shape, fill=c["white"])
    for x, t, w in near_legs:
        _leg(d, x, t, 99, w, c["white"], c["black"])
    # bold black stripes: upright bands on the body, slanting ones on the neck, rings on the legs
    bands = [f"M{x:.1f},28 C{x + 3:.1f},42 {x - 2:.1f},56 {x + 1:.1f},76"
             for x in (44 + i * 8.6 for i in range(6))]
    bands += [f"M{94 + i * 5.5},36 C{88 + i * 5.5},46 {88 + i * 5.5},58 {95 + i * 5.5},72" for i in range(3)]
    striped([f'<path d="{body}"/>'], bands, 4.4)
    striped([f'<path d="{neck}"/>'], [f"M18,{y + 8:.1f} L54,{y - 4:.1f}" for y in (18, 26, 34, 42)],
            4.2)
    striped(legs_clip(near_legs), rings, 3.6)
    # the face: white with a black muzzle, two fine stripes on the brow, the eye; mane and ears
    d.path("M22,11 C26,14 28,18 29,22 M17,14 C21,17 23,21 24,25", stroke=c["black"], sw=1.8)
    d.add(f'<ellipse cx="9.5" cy="30" rx="5.5" ry="6" fill="{c["black"]}"/>')
    d.path("M33,6 C40,16 45,28 50,38", stroke=c["black"], sw=5.5)
    d.path("M28,9 L30,1 L34,8 Z M32,9 L36,2 L38,10 Z", fill=c["black"])
    d.circle(19, 20, 2.2, c["black"])


def own_lion(d):
    c = LION
    # far legs and the tail with its dark tuft
    _leg(d, 50, 58, 99, 10, c["far"])
    _leg(d, 98, 56, 99, 10, c["far"], bend=3)
    d.path("M108,48 C118,50 118,34 112,24", stroke=c["body"], sw=4)
    d.add(f'<ellipse cx="111.5" cy="22" rx="5" ry="6.5" fill="{c["mane"]}"/>')
    # the body, with a lighter belly
    d.path("M40,46 C44,37 60,35 78,36 C96,36 108,40 110,52 C112,63 105,71 95,71 L50,71 "
           "C42,69 37,57 40,46 Z", fill=c["body"])
    d.path("M52,66 C68,70 86,70 100,66 L98,71 L52,71 Z", fill=c["belly"])
    # the near legs with round paws
    for x, t in ((40, 60), (92, 58)):
        _leg(d, x, t, 99, 11, c["body"])
        d.add(f'<ellipse cx="{x + 4.5}" cy="96.5" rx="7" ry="3.6" fill="{c["belly"]}"/>')
    # the head, large as a child would draw it: a full ring of thick mane round the face
    cx, cy = 31, 40

    def head():
        # sixteen tufts: a rounded star, through the midpoints between its tips and dips
        points = [(cx + r * math.cos(math.radians(i * 22.5)), cy + r * 0.95 * math.sin(math.radians(i * 22.5)))
                  for i, r in enumerate([28, 23] * 8)]
        mids = [((x0 + x1) / 2, (y0 + y1) / 2) for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1])]
        mane = f"M{mids[-1][0]:.1f},{mids[-1][1]:.1f} " + " ".join(
            f"Q{x:.1f},{y:.1f} {mx:.1f},{my:.1f}" for (x, y), (mx, my) in zip(points, mids))
        d.path(mane + " Z", fill=c["mane"])
        d.circle(cx, cy, 20, c["mane_light"])
        # the face, turned to the onlooker: ears, eyes, muzzle and nose
        for ex in (cx - 10, cx + 10):
            d.circle(ex, cy - 14, 5, c["face"])
            d.circle(ex, cy - 14, 2.6, c["mane"])
        d.add(f'<ellipse cx="{cx}" cy="{cy + 1}" rx="14.5" ry="15.5" fill="{c["face"]}"/>')
        d.add(f'<ellipse cx="{cx - 4.5}" cy="{cy + 8}" rx="6.5" ry="5.5" fill="{c["muzzle"]}"/>')
        d.add(f'<ellipse cx="{cx + 4.5}" cy="{cy + 8}" rx="6.5" ry="5.5" fill="{c["muzzle"]}"/>')
        d.path(f"M{cx - 4},{cy + 2} L{cx + 4},{cy + 2} L{cx},{cy + 6.5} Z", fill=c["nose"])
        d.circle(cx - 6, cy - 4, 2.3, c["eye"])
        d.circle(cx + 6, cy - 4, 2.3, c["eye"])

    d.group(head, transform=f"translate({cx},{cy}) scale(1.2) translate({-cx},{-cy})")


OWN = {"buffalo": own_buffalo, "zebra": own_zebra, "lion": own_lion}


# Where each animal's mouth is in its picture (fractions of w, h), for the sound marks.
# The marks move with a frame's offset only, so for a frame that turns or grows the animal the
# point is where the mouth is in that frame (the lion's, before its mane, as it roars).
MOUTHS = {"parrot": (0.22, 0.32), "buffalo": (0.19, 0.55), "elephant": (0.12, 0.55),
          "lion": (0.17, 0.44), "zebra": (0.13, 0.37), "monkey": (0.3, 0.34),
          "flamingo": (0.22, 0.34), "snake": (0.62, 0.22), "frog": (0.2, 0.5)}


def draw_animal(k, frame):
    name, emoji, (w, h), _place, frames = ANIMALS[k]
    dx, dy, turn, sx, sy, mark = frames[frame]

    def draw(d):
        size = min(w, h) * SHOWN
        stretch = (w * SHOWN) / size if w > h else 1.0
        feet_x, feet_y = w / 2, h * (0.5 + SHOWN / 2)
        fid = _rim_filter(d)
        transform = (f"translate({feet_x + dx:.1f},{feet_y + dy:.1f}) rotate({turn}) "
                     f"scale({stretch * sx:.3f},{sy:.3f}) translate({-size / 2:.1f},{-size:.1f})")
        d.add(f'<g filter="url(#{fid})"><g transform="{transform}">')
        if emoji.startswith("own:"):
            # drawn in a box of the picture's proportions, so the stretch above undoes itself
            d.add(f'<svg x="0" y="0" width="{size}" height="{size}" viewBox="0 0 {100 * stretch:.2f} 100" '
                  'preserveAspectRatio="none" overflow="visible">')
            OWN[emoji[4:]](d)
            d.add("</svg>")
        else:
            d.emoji(emoji, 0, 0, size)
        d.add("</g></g>")
        if mark == "call" and name in MOUTHS:
            mx, my = MOUTHS[name]
            _call_marks(d, w * mx + dx, h * my + dy, min(w, h) * 0.17)
        elif mark == "buzz":
            _buzz_marks(d, w, h)

    return draw


# Background ---------------------------------------------------------------------------------------
def _acacia(d, x, y, s, colour="#5b7a2e"):
    d.path(f"M{x},{y} L{x - 3 * s},{y - 40 * s} M{x - 2 * s},{y - 30 * s} L{x + 12 * s},{y - 44 * s}",
           stroke="#6b4a2b", sw=5 * s)
    d.path(f"M{x - 40 * s},{y - 42 * s} C{x - 30 * s},{y - 62 * s} {x + 36 * s},{y - 64 * s} "
           f"{x + 46 * s},{y - 44 * s} C{x + 20 * s},{y - 38 * s} {x - 20 * s},{y - 36 * s} Z",
           fill=colour)


def draw_background(d):
    w, h = 800, 600
    d.rect(0, 0, w, h, d.gradient([(0, "#8fc6ec"), (0.22, "#d7ecf7"), (0.3, "#e9dfae"),
                                   (0.6, "#dcc47a"), (1, "#c9a85c")]))
    d.circle(470, 40, 26, "#fff4c2", opacity=0.9)
    # far hills and trees on the horizon
    d.path("M0,175 C120,150 220,170 330,160 C470,146 600,172 800,150 L800,200 L0,200 Z",
           fill="#b9c08a", opacity=0.8)
    for x, y, s in ((40, 182, 0.8), (300, 176, 0.6), (470, 182, 0.9), (760, 176, 0.7)):
        _acacia(d, x, y, s, "#7d8f4a")
    # grass texture: light strokes, kept away from the middle of the places
    for i in range(70):
        x = (i * 137) % 790 + 5
        y = 200 + (i * 89) % 290
        d.path(f"M{x},{y} l-4,-10 M{x},{y} l0,-12 M{x},{y} l4,-10", stroke="#b08d45", sw=1.6,
               opacity=0.55)
    # the ground under each animal: a soft shadow where it stands
    for name, _emoji, (aw, ah), (ax, ay), _frames in ANIMALS:
        if name in ("frog", "wasp", "parrot"):
            continue
        d.add(f'<ellipse cx="{ax + aw / 2}" cy="{ay + ah * 0.9 + 2}" rx="{aw * 0.42}" ry="{ah * 0.07 + 4}" '
              f'fill="#6b5124" opacity="0.22"/>')
    # the parrot's perch: a branch of a tree at the left edge
    d.path("M12,500 C18,380 14,260 24,160", stroke="#6b4a2b", sw=14)
    d.path("M22,196 C70,192 120,194 196,186", stroke="#6b4a2b", sw=8)
    d.add('<ellipse cx="46" cy="150" rx="52" ry="26" fill="#5b7a2e"/>')
    # flowers where the wasp flies
    for x, y in ((318, 452), (356, 458), (392, 448)):
        d.path(f"M{x},{y} l0,-22", stroke="#4d7a2a", sw=3)
        d.circle(x, y - 24, 7, "#f29b38", stroke=INK, sw=1.2)
        d.circle(x, y - 24, 2.5, "#ffe36b")
    # the snake's rock
    d.add('<ellipse cx="640" cy="448" rx="80" ry="16" fill="#9a8f7a" stroke="#6d6453" stroke-width="2"/>')
    # the frog's pond, at the bottom edge (the frame is open there)
    d.add('<ellipse cx="232" cy="548" rx="68" ry="30" fill="#4f97c8" stroke="#2f6f9f" stroke-width="3"/>')
    d.add('<ellipse cx="232" cy="556" rx="40" ry="12" fill="#6fb64a" stroke="#3f7a2a" stroke-width="2"/>')


# The frame: the common game border, open around the frog's pond -----------------------------------
POND = (176, 572, 290)  # left, bottom, right of the opening below the field
FIELD_BOTTOM = pictures_chrome.FIELD_BOTTOM


def _field_path(t=9, r=18, pr=14):
    left, bottom, right = POND
    w = 800
    return (f"M{t + r},{t} H{w - t - r} A{r},{r} 0 0 1 {w - t},{t + r} V{FIELD_BOTTOM - r} "
            f"A{r},{r} 0 0 1 {w - t - r},{FIELD_BOTTOM} H{right + pr} "
            f"A{pr},{pr} 0 0 0 {right},{FIELD_BOTTOM + pr} V{bottom - pr} "
            f"A{pr},{pr} 0 0 1 {right - pr},{bottom} H{left + pr} "
            f"A{pr},{pr} 0 0 1 {left},{bottom - pr} V{FIELD_BOTTOM + pr} "
            f"A{pr},{pr} 0 0 0 {left - pr},{FIELD_BOTTOM} H{t + r} "
            f"A{r},{r} 0 0 1 {t},{FIELD_BOTTOM - r} V{t + r} A{r},{r} 0 0 1 {t + r},{t} Z")


def draw_border(d):
    main, trim = pictures_chrome.BORDERS["safari"]
    w, h = 800, 600
    field = _field_path()
    hole = d.uid("m")
    d.define(f'<mask id="{hole}"><rect width="{w}" height="{h}" fill="white"/>'
             f'<path d="{field}" fill="black"/></mask>')
    body = d.gradient([(0, main), (1, svg.mix(main, "#000000", 0.25))])
    d.add(f'<rect width="{w}" height="{h}" fill="{body}" mask="url(#{hole})"/>')
    # a light trim and a dark edge around the opening, on the frame only
    d.add(f'<g mask="url(#{hole})"><path d="{field}" fill="none" stroke="{trim}" stroke-width="11" '
          f'opacity="0.9"/><path d="{field}" fill="none" stroke="{INK}" stroke-width="5"/></g>')
    # the tray of the round lights, centred on x 400
    d.rect(248, 575, 304, 24, svg.mix(main, "#000000", 0.35), r=12, opacity=0.9)
    d.rect(248, 575, 304, 24, "none", r=12, stroke=trim, sw=1.2, opacity=0.7)


# Sounds -------------------------------------------------------------------------------------------
RATE = 44100


class Voice:
    """A tiny source-filter synthesiser: a buzz (sawtooth) and noise through resonances."""

    def __init__(self, seconds):
        self.n = int(RATE * seconds)
        self.out = [0.0] * self.n
        self._noise = common.Lcg(12345)

    def noise(self):
        return self._noise.next() / 0x3FFFFFFF - 1.0

    def add(self, start, length, pitch, formants, loud=1.0, breath=0.0, rough=0.0,
            attack=0.03, release=0.08):
        """A sound from start (s) lasting length (s); pitch(t) in Hz for t in 0..1 of its
        length; formants: (Hz, bandwidth Hz, gain); breath: share of noise; rough: amplitude
        flutter (growl)."""
        first, count = int(start * RATE), int(length * RATE)
        filters = [_Resonator(f, bw) for f, bw, _g in formants]
        gains = [g for _f, _bw, g in formants]
        phase = 0.0
        for i in range(count):
            t = i / count
            f = pitch(t)
            phase = (phase + f / RATE) % 1.0
            buzz = 2.0 * phase - 1.0
            src = buzz * (1 - breath) + self.noise() * breath
            if rough:
                src *= 1.0 - rough * (0.5 + 0.5 * math.sin(2 * math.pi * 38 * i / RATE + self.noise() * 0.6))
            y = sum(g * r.step(src) for g, r in zip(gains, filters))
            secs = i / RATE
            env = min(1.0, secs / attack) * min(1.0, (length - secs) / release)
            j = first + i
            if j < self.n:
                self.out[j] += loud * env * y


class _Resonator:
    def __init__(self, freq, bandwidth):
        r = math.exp(-math.pi * bandwidth / RATE)
        self.a1 = 2 * r * math.cos(2 * math.pi * freq / RATE)
        self.a2 = -r * r
        self.gain = 1 - r
        self.y1 = self.y2 = 0.0

    def step(self, x):
        y = self.gain * x + self.a1 * self.y1 + self.a2 * self.y2
        self.y2, self.y1 = self.y1, y
        return y


def glide(*points):
    """A pitch curve through (t, Hz) points, straight between them."""
    def pitch(t):
        for (t0, f0), (t1, f1) in zip(points, points[1:]):
            if t <= t1:
                return f0 + (f1 - f0) * (t - t0) / max(t1 - t0, 1e-9)
        return points[-1][1]
    return pitch


def wobble(base, depth, rate):
    return lambda t: base(t) + depth * math.sin(2 * math.pi * rate * t)


def call_parrot():
    v = Voice(0.95)
    for s in (0.0, 0.45):  # "rraak, rraak"
        v.add(s, 0.36, glide((0, 900), (0.3, 1350), (1, 800)),
              [(1500, 300, 1.0), (2900, 500, 0.8), (4200, 700, 0.3)], breath=0.25, rough=0.7)
    return v


def call_buffalo():
    v = Voice(1.4)
    v.add(0.0, 1.3, glide((0, 92), (0.35, 118), (1, 80)),
          [(320, 90, 1.0), (680, 130, 0.6), (2300, 300, 0.08)], breath=0.12, rough=0.25,
          attack=0.15, release=0.35)
    return v


def call_elephant():
    v = Voice(1.3)
    v.add(0.0, 1.2, wobble(glide((0, 430), (0.18, 760), (0.7, 700), (1, 520)), 18, 7),
          [(1100, 250, 1.0), (2500, 400, 0.7), (3600, 600, 0.3)], breath=0.18, rough=0.35,
          attack=0.05, release=0.2)
    return v


def call_lion():
    v = Voice(1.7)
    v.add(0.0, 1.6, glide((0, 150), (0.3, 250), (0.7, 210), (1, 120)),
          [(620, 160, 1.0), (1150, 220, 0.7), (2500, 400, 0.25)], breath=0.45, rough=0.8,
          attack=0.25, release=0.5)
    return v


def call_zebra():
    v = Voice(1.3)
    for s in (0.0, 0.42, 0.84):  # "kwa-ha"
        v.add(s, 0.14, glide((0, 900), (1, 1100)), [(1400, 300, 0.6), (2800, 400, 0.4)],
              breath=0.35, loud=0.6)
        v.add(s + 0.15, 0.22, glide((0, 520), (1, 360)), [(800, 160, 1.0), (1300, 220, 0.7)],
              breath=0.15, rough=0.4)
    return v


def call_monkey():
    v = Voice(1.3)
    for i, s in enumerate((0.0, 0.28, 0.56, 0.84)):  # "ooh ooh aah aah"
        vowel = [(320, 80, 1.0), (870, 120, 0.5)] if i < 2 else [(820, 140, 1.0), (1250, 180, 0.7)]
        v.add(s, 0.22, glide((0, 360 + 70 * i), (0.5, 520 + 70 * i), (1, 420 + 60 * i)), vowel,
              breath=0.1)
    return v


def call_flamingo():
    v = Voice(1.1)
    for s in (0.0, 0.32, 0.64):  # nasal honks
        v.add(s, 0.2, glide((0, 430), (0.5, 470), (1, 400)),
              [(1000, 120, 1.0), (2500, 200, 0.7), (350, 80, 0.3)], breath=0.08, rough=0.2)
    return v


def call_wasp():
    v = Voice(1.3)
    v.add(0.0, 1.25, wobble(glide((0, 205), (0.5, 230), (1, 200)), 6, 6),
          [(500, 300, 0.8), (1500, 600, 1.0), (3000, 900, 0.5)], breath=0.05, rough=0.3,
          attack=0.25, release=0.35)
    return v


def call_snake():
    v = Voice(1.2)
    for s, n in ((0.0, 0.5), (0.6, 0.55)):  # "ssss, ssss"
        v.add(s, n, glide((0, 100), (1, 100)), [(5500, 2500, 1.0), (8000, 2500, 0.6)],
              breath=1.0, attack=0.08, release=0.15)
    return v


def call_frog():
    v = Voice(1.0)
    for s, base in ((0.0, 260), (0.45, 300)):  # "rib-bit"
        v.add(s, 0.3, glide((0, base), (1, base * 0.9)), [(500, 120, 1.0), (1400, 220, 0.6)],
              breath=0.1, rough=0.95, attack=0.01, release=0.06)
    return v


CALLS = {"parrot": call_parrot, "buffalo": call_buffalo, "elephant": call_elephant,
         "lion": call_lion, "zebra": call_zebra, "monkey": call_monkey,
         "flamingo": call_flamingo, "wasp": call_wasp, "snake": call_snake, "frog": call_frog}


def write_wav(path, samples):
    peak = max(abs(s) for s in samples) or 1.0
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(b"".join(struct.pack("<h", int(s / peak * 20000)) for s in samples))


def call_job(name):
    out = f"sfx/safari/{name}.mp3"

    def run_job(ctx):
        with ctx.temp_dir() as tmp:
            raw = os.path.join(tmp, "raw.wav")
            write_wav(raw, CALLS[name]().out)
            shaped = os.path.join(tmp, "shaped.wav")
            run(["sox", "-R", raw, shaped, "highpass", "60", "fade", "0.005", "-0", "0.1",
                 "reverb", "20", "50", "40"])
            final = os.path.join(tmp, "final.wav")
            audio.normalise(shaped, final, tmp)
            audio.check(final, out, 0.6, 2.0)  # the last animal's call delays the turn
            mp3 = os.path.join(tmp, "final.mp3")
            run(["lame", "--quiet", "--noreplaygain", "-q", "2", "-b", "128", final, mp3])
            install_file(mp3, ctx.out_path(out))

    return Job("sfx:" + out, [out], [__file__, *sounds.TOOLS], run_job)


# Position sets ------------------------------------------------------------------------------------
def position_sets(n):
    """SETS sets of n distinct animals, each the first n of a Fisher-Yates shuffle of 0-9 by a
    xorshift generator seeded with n; a set is kept only when it is new."""
    # Its own seeding, kept from its first sets: the state is not cut to 32 bits.
    rng = common.Xorshift(0x9E3779B9 ^ (n * 0x85EBCA6B))
    found, seen = [], set()
    while len(found) < SETS:
        candidate = rng.shuffle_prefix(10, n)
        if candidate in seen:
            continue
        seen.add(candidate)
        found.append(candidate)
    return found


def position_job(n):
    out = f"data/pos/safari/10pos/{n}animals.txt"

    def run_job(ctx):
        lines = [str(p) for s in position_sets(n) for p in s]
        write_bytes(ctx.out_path(out), "".join(line + "\r\n" for line in lines).encode("ascii"))

    return Job("data:" + out, [out], [__file__], run_job)


# Speech -------------------------------------------------------------------------------------------
def speech_jobs():
    return game_speech.speech_jobs(source("speech"), ("safari/instructionf", "intro/safari/a1",
                                                      "intro/safari/b1", "intro/safari/c1"),
                                   __file__)


# The game's border in the common frame, named by the game's id in the scene table.
BORDER = f"gfx/interface/border{scenes.game_id('safari')}.png"


def jobs():
    found = [picture("gfx/safari/background.jpg", 800, 600, draw_background),
             Job("gfx:" + BORDER, [BORDER], [__file__, svg.__file__, pictures_chrome.__file__],
                 lambda ctx: _render_border(ctx))]
    for k, (name, _emoji, (w, h), _place, frames) in enumerate(ANIMALS):
        for f in range(len(frames)):
            found.append(picture(f"gfx/safari/{name}{f}.png", w, h, draw_animal(k, f)))
        found.append(call_job(name))
    found += [position_job(n) for n in range(3, 11)]
    found += speech_jobs()
    return found


def _render_border(ctx):
    d = Drawing(ctx, 800, 600)
    draw_border(d)
    render(d, BORDER)
