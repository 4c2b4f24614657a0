"""The orchestra game's data: the stage, nine musicians with their animations and tunes, the
position files, and the spoken instruction and guided introduction.

The stage (gfx/orchestra/background.jpg) has two rows of places: five in the upper row at x 80,
221, 362, 503 and 644 (y 80) and four in the lower row (y 290), each 130 x 200, the size of a
musician's picture. The upper row stands on a riser, the lower one on the stage floor; each
place has a pool of light, and the empty corner at the lower right holds a music stand and
flowers, which are clearly no musicians. The field ends at y 500, where the game's border starts.

Musician p (1-9) is gfx/orchestra/<p>a.png ... <p>d.png: frame a at rest, b to d playing
(swaying, notes rising). The game shows each frame for 250 ms and stops a tune's animation after
its whole seconds, so four frames end every whole second back at rest. Each plays its own
instrument and tune (sfx/orchestra/<p>.wav), written in tunes/<p>.tune here and rendered like
all music (sounds.py): 1.5 to 4 seconds, at the common loudness.

Position sets: data/pos/orchestra/9pos/<n>players.txt for n = 3..9, each set n different
musicians (0-8) in the order they play, one per line, CR LF after each.

Speech: from speech/<language>.txt here, voiced as the program's other speech (speech.py), with
room for instructions that explain the game slowly: speech/<language>/orchestra/instructionf.wav
and the guided tour's speech/<language>/intro/orchestra/<letter><n>.wav. The piano game takes
its speech the same way (speech_jobs).
"""
import os

import audio
import common
from common import Job, install_file, write_bytes
import game_speech
import orders
import sounds
import svg
from svg import GOLD, INK

HERE = os.path.dirname(os.path.abspath(__file__))

W, H = 130, 200
PLACES = [(80, 80), (221, 80), (362, 80), (503, 80), (644, 80),
          (80, 290), (221, 290), (362, 290), (503, 290)]
FRAMES = "abcd"
TOOLS = [__file__, svg.__file__]
SOUND_TOOLS = [__file__, *sounds.TOOLS]
MAX_SPEECH_S = 30.0

SKIN = ["#f6d3b3", "#e9b98f", "#c98e62", "#8d5a3b", "#f3c9a4"]

# Each musician: instrument emoji and its square (x, y, size, rotation), hands (x, y) on it,
# clothes (top, trim, legs), hair style and colour, skin, glasses, skirt.
MUSICIANS = [
    dict(instrument="violin", box=(34, 50, 74, 0), hands=[(50, 108), (102, 64)],
         top="#f3ead8", trim="#c8372d", legs="#33384a", hair=("bun", "#d9d4cc"), skin=0,
         glasses=True, skirt=True),
    dict(instrument="flute", box=(36, 20, 88, 45), hands=[(72, 62), (104, 62)],
         top="#2e8b57", trim="#d7f0df", legs="#2f3542", hair=("short", "#4a3426"), skin=2,
         glasses=False, skirt=False),
    dict(instrument="trumpet", box=(64, 4, 60, 0), hands=[(84, 44), (96, 56)],
         top="#2e5eaa", trim="#f2c14e", legs="#1f2a44", hair=("bald", "#b9b2a8"), skin=1,
         glasses=True, skirt=False),
    dict(instrument="saxophone", box=(0, 46, 80, 0), hands=[(46, 86), (30, 112)],
         top="#7b3fa0", trim="#f8d7e6", legs="#2a2433", hair=("curly", "#2b211c"), skin=3,
         glasses=False, skirt=False),
    dict(instrument="guitar", box=(18, 70, 84, 0), hands=[(46, 124), (96, 86)],
         top="#e07b2a", trim="#fde9a9", legs="#3b4a63", hair=("long", "#a0522d"), skin=4,
         glasses=False, skirt=True),
    dict(instrument="accordion", box=(26, 80, 78, 0), hands=[(30, 116), (100, 116)],
         top="#1f8a8a", trim="#dff4f2", legs="#263238", hair=("short", "#8c8c8c"), skin=0,
         glasses=True, skirt=False),
    dict(instrument="banjo", box=(18, 70, 82, 0), hands=[(48, 124), (94, 84)],
         top="#8a5a2b", trim="#f6deb0", legs="#3d2f24", hair=("cap", "#c8372d"), skin=1,
         glasses=False, skirt=False),
    dict(instrument="musical-keyboard", box=(23, 100, 84, 0), hands=[(46, 118), (84, 118)],
         top="#33406b", trim="#dce8f8", legs="#1f2a44", hair=("wave", "#e3d6b0"), skin=4,
         glasses=True, skirt=True),
    dict(instrument="drum", box=(29, 94, 72, 0), hands=[(38, 104), (92, 104)],
         top="#c2477a", trim="#fde9a9", legs="#2f2f3a", hair=("pony", "#3a2a20"), skin=2,
         glasses=False, skirt=False),
]


# Musicians ------------------------------------------------------------------------------------
def note_symbol(d, x, y, s, colour=GOLD):
    """A quaver, its head at (x, y), s pixels high, in colour with a dark outline."""
    r = s * 0.2
    stem = f"M{x + r * 0.9:.1f},{y:.1f} L{x + r * 0.9:.1f},{y - s * 0.8:.1f}"
    flag = (f"M{x + r * 0.9:.1f},{y - s * 0.8:.1f} q{s * 0.32:.1f},{s * 0.12:.1f} "
            f"{s * 0.3:.1f},{s * 0.42:.1f}")
    for colour_, extra in ((INK, 2.6), (colour, 0)):
        w = s * 0.09 + extra
        d.path(stem, stroke=colour_, sw=w)
        d.path(flag, stroke=colour_, sw=w)
        d.add(f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{r * 1.25 + extra / 2:.1f}" '
              f'ry="{r + extra / 2:.1f}" fill="{colour_}" transform="rotate(-20 {x:.1f} {y:.1f})"/>')


def hair(d, style, colour, front):
    """The hair behind the head (front False) or over it (front True)."""
    if style == "bun" and not front:
        d.circle(65, 16, 11, colour, stroke=INK, sw=2.5)
    if style == "long" and not front:
        d.path("M40,40 Q38,78 46,86 L84,86 Q92,78 90,40 Z", fill=colour, stroke=INK, sw=2.5)
    if style == "pony" and not front:
        d.path("M84,30 Q106,34 100,66 Q96,50 86,44 Z", fill=colour, stroke=INK, sw=2.5)
    if not front:
        return
    if style in ("bun", "long", "pony", "wave"):
        d.path("M41,44 Q40,18 65,17 Q90,18 89,44 Q82,30 65,30 Q48,30 41,44 Z", fill=colour,
               stroke=INK, sw=2.5)
        if style == "wave":
            for x in (46, 58, 70, 82):
                d.path(f"M{x - 5},{27 if 50 < x < 80 else 33} q5,-6 10,0", stroke=INK, sw=1.5)
    elif style == "short":
        d.path("M42,40 Q42,18 65,18 Q88,18 88,40 L84,34 Q70,26 52,30 L46,36 Z", fill=colour,
               stroke=INK, sw=2.5)
    elif style == "bald":
        d.path("M41,48 Q40,34 47,30 L48,44 Z", fill=colour, stroke=INK, sw=2)
        d.path("M89,48 Q90,34 83,30 L82,44 Z", fill=colour, stroke=INK, sw=2)
    elif style == "curly":
        for cx, cy in ((46, 32), (54, 23), (65, 19), (76, 23), (84, 32), (88, 42), (42, 42)):
            d.circle(cx, cy, 8, colour, stroke=INK, sw=2)
    elif style == "cap":
        d.path("M41,38 Q42,16 65,16 Q88,16 89,38 Z", fill=colour, stroke=INK, sw=2.5)
        d.path("M82,36 L104,38 Q100,44 86,42 Z", fill=colour, stroke=INK, sw=2.5)


def face(d, m, playing, eyes_closed):
    skin = SKIN[m["skin"]]
    d.circle(41, 46, 5.5, skin, stroke=INK, sw=2)
    d.circle(89, 46, 5.5, skin, stroke=INK, sw=2)
    d.circle(65, 44, 24, skin, stroke=INK, sw=2.5)
    hair(d, m["hair"][0], m["hair"][1], True)
    if eyes_closed:
        d.path("M52,46 q4,-4 8,0", stroke=INK, sw=2.5)
        d.path("M70,46 q4,-4 8,0", stroke=INK, sw=2.5)
    else:
        d.circle(56, 45, 3.2, INK)
        d.circle(74, 45, 3.2, INK)
    if m["glasses"]:
        d.circle(56, 45, 7, "none", stroke=INK, sw=1.8)
        d.circle(74, 45, 7, "none", stroke=INK, sw=1.8)
        d.path("M63,45 L67,45", stroke=INK, sw=1.8)
    d.circle(49, 54, 4, "#ff8a8a", opacity=0.45)
    d.circle(81, 54, 4, "#ff8a8a", opacity=0.45)
    blows = m["instrument"] in ("trumpet", "saxophone", "flute")
    if playing and not blows:
        d.add('<ellipse cx="65" cy="57" rx="4.5" ry="5" fill="#7a2e3b" stroke="#1f2a44" '
              'stroke-width="2"/>')
    else:
        d.path("M57,55 Q65,62 73,55", stroke=INK, sw=2.5)


def body(d, m):
    skin = SKIN[m["skin"]]
    d.add('<ellipse cx="65" cy="192" rx="42" ry="6" fill="#000000" opacity="0.28"/>')
    # legs and shoes
    if m["skirt"]:
        d.rect(50, 146, 11, 40, skin, r=5, stroke=INK, sw=2)
        d.rect(69, 146, 11, 40, skin, r=5, stroke=INK, sw=2)
    else:
        d.rect(46, 140, 17, 46, m["legs"], r=6, stroke=INK, sw=2.5)
        d.rect(67, 140, 17, 46, m["legs"], r=6, stroke=INK, sw=2.5)
    d.add(f'<ellipse cx="53" cy="188" rx="12" ry="6" fill="{INK}"/>')
    d.add(f'<ellipse cx="78" cy="188" rx="12" ry="6" fill="{INK}"/>')
    # neck, torso, skirt
    d.rect(58, 62, 14, 16, skin, r=4, stroke=INK, sw=2)
    d.path("M34,90 Q34,74 50,72 L80,72 Q96,74 96,90 L91,146 Q65,152 39,146 Z", fill=m["top"],
           stroke=INK, sw=3)
    if m["skirt"]:
        d.path("M40,124 L90,124 L100,162 Q65,170 30,162 Z", fill=m["legs"], stroke=INK, sw=3)
    # collar: the trim colour
    d.path("M52,73 L65,88 L78,73", fill=m["trim"], stroke=INK, sw=2.5)


def arms(d, m, lift):
    """Sleeves from the shoulders to the hands (each hand raised by lift)."""
    shoulders = [(40, 80), (90, 80)]
    for (sx, sy), (hx, hy) in zip(shoulders, m["hands"]):
        hy -= lift
        mx, my = (sx + hx) / 2 + (-8 if hx < sx else 8 if hx > sx + 30 else 0), max(sy, hy) + 10
        path = f"M{sx},{sy} Q{mx:.1f},{my:.1f} {hx},{hy}"
        d.path(path, stroke=INK, sw=15)
        d.path(path, stroke=m["top"], sw=10)


def hands(d, m, lift):
    skin = SKIN[m["skin"]]
    for hx, hy in m["hands"]:
        d.circle(hx, hy - lift, 6.5, skin, stroke=INK, sw=2)


def instrument(d, m, lift, tilt):
    x, y, size, rotation = m["box"]
    cx, cy = x + size / 2, y + size / 2
    if m["instrument"] == "musical-keyboard":
        # a small keyboard on a stand in front of the player
        d.path(f"M{cx - 26},{y + size - 6} L{cx - 34},{y + size + 18}", stroke=INK, sw=4)
        d.path(f"M{cx + 26},{y + size - 6} L{cx + 34},{y + size + 18}", stroke=INK, sw=4)
        lift, tilt = 0, 0
    inner = lambda: d.emoji(m["instrument"], x, y - lift, size)  # noqa: E731
    d.group(inner, transform=f"rotate({rotation + tilt} {cx} {cy - lift})")


def draw_musician(m, frame):
    """Frame 0 at rest; frames 1 to 3 playing: swaying, the instrument moving, notes rising."""
    sway = [0, -3.5, 0, 3.5][frame]
    bounce = [0, 0, 3, 0][frame]
    lift = [0, 2, 4, 2][frame]
    tilt = [0, -4, 0, 4][frame]

    def draw(d):
        def figure():
            hair(d, m["hair"][0], m["hair"][1], False)
            body(d, m)
            arms(d, m, lift)
            face(d, m, frame > 0, frame == 2)
            instrument(d, m, lift, tilt)
            hands(d, m, lift)

        d.group(figure, transform=f"translate(0 {-bounce}) rotate({sway} 65 190)")
        if frame == 1:
            note_symbol(d, 16, 30, 26)
        elif frame == 2:
            note_symbol(d, 12, 16, 22, colour="#ffe08a")
            note_symbol(d, 108, 34, 26)
        elif frame == 3:
            note_symbol(d, 110, 18, 24, colour="#ffe08a")

    return draw


def picture(path, w, h, draw):
    return common.picture(path, w, h, draw, TOOLS, work=[svg.EMOJI_FILE])


# The stage ------------------------------------------------------------------------------------
def draw_stage(d):
    w, h = 800, 600
    # back wall: a deep red curtain with soft folds
    d.rect(0, 0, w, 300, d.gradient([(0, "#6b1c28"), (1, "#8e2a36")]))
    for i in range(0, w + 40, 40):
        d.rect(i, 0, 18, 300, "#5a1621", opacity=0.35)
        d.rect(i + 24, 0, 6, 300, "#b24452", opacity=0.25)
    # beams of light from above, one over each place
    for x, y in PLACES:
        cx = x + W / 2
        d.path(f"M{cx - 16},0 L{cx + 16},0 L{cx + 70},{y + 195} L{cx - 70},{y + 195} Z",
               fill="#fff3c4", opacity=0.07)
    # the valance with a gold trim
    d.path("M0,0 L800,0 L800,44 " + " ".join(f"Q{x - 25},70 {x - 50},44" for x in range(800, 0, -50))
           + " Z", fill="#7a1f2c", stroke=INK, sw=2)
    d.path(" ".join(f"M{x},46 Q{x + 25},72 {x + 50},46" for x in range(0, 800, 50)), stroke=GOLD,
           sw=4)
    # the upper riser: its top (where the upper row stands) and its front
    d.rect(0, 262, w, 22, d.gradient([(0, "#d7a86c"), (1, "#c48f52")]))
    d.rect(0, 284, w, 24, "#8c5a32")
    d.path("M0,284 L800,284", stroke=INK, sw=2)
    d.path("M0,308 L800,308", stroke="#5e3b20", sw=2)
    # the stage floor
    d.rect(0, 308, w, 292, d.gradient([(0, "#c9935a"), (1, "#e0b27a")]))
    for y in range(330, 600, 28):
        d.path(f"M0,{y} L800,{y}", stroke="#a8743f", sw=1.5, opacity=0.6)
    for i, y in enumerate(range(308, 600, 28)):
        for x in range((i % 2) * 90, 800, 180):
            d.path(f"M{x},{y} L{x},{y + 28}", stroke="#a8743f", sw=1.2, opacity=0.5)
    # a pool of light at the feet of every place
    for x, y in PLACES:
        d.add(f'<ellipse cx="{x + W / 2}" cy="{y + 188}" rx="60" ry="13" fill="#fff6d8" '
              f'opacity="0.45"/>')
    # the empty corner: a music stand with a score, and flowers
    d.path("M690,468 L706,396 M722,468 L706,396 M706,396 L706,360", stroke=INK, sw=4)
    d.group(lambda: d.emoji("musical-score", 676, 318, 60), transform="rotate(-6 706 348)")
    d.emoji("potted-plant", 716, 396, 76)


# Sounds, position files, speech -------------------------------------------------------------
def tune_job(p):
    source = os.path.join(HERE, "tunes", f"{p}.tune")
    out = f"sfx/orchestra/{p}.wav"

    def run_job(ctx):
        with ctx.temp_dir() as tmp:
            shaped = sounds.synthesise(source, tmp)
            final = os.path.join(tmp, "final.wav")
            audio.normalise(shaped, final, tmp)
            audio.check(final, out, 1.5, 4.0)
            install_file(final, ctx.out_path(out))

    return Job("sfx:" + out, [out], [source, *SOUND_TOOLS], run_job)


SETS_PER_COUNT = 40


def position_job(n):
    out = f"data/pos/orchestra/9pos/{n}players.txt"

    def run_job(ctx):
        lines = orders.distinct_orders(range(9), n, SETS_PER_COUNT, 4000 + n)
        write_bytes(ctx.out_path(out), ("\r\n".join(lines) + "\r\n").encode())

    return Job("data:" + out, [out], [__file__, orders.__file__], run_job)




def jobs():
    found = [picture("gfx/orchestra/background.jpg", 800, 600, draw_stage)]
    for p, m in enumerate(MUSICIANS, 1):
        for frame, letter in enumerate(FRAMES):
            found.append(picture(f"gfx/orchestra/{p}{letter}.png", W, H, draw_musician(m, frame)))
        found.append(tune_job(p))
    found += [position_job(n) for n in range(3, 10)]
    found += game_speech.speech_jobs(os.path.join(HERE, "speech"),
                                     ["orchestra/instructionf", "intro/orchestra/a1"], __file__,
                                     max_s=MAX_SPEECH_S)
    return found
