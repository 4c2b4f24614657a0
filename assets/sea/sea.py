"""The fish game's own data (scene 5, folder sea), from the sources beside this file.

Pictures (gfx/sea/), drawn for the places the game gives them:
- background.jpg, 800 x 600: an aquarium. The water where the fish swim (y 0-470) is a calm
  gradient with faint light rays, so that every fish stands out; sand, stones, coral and water
  plants lie along the bottom (y 440-500) and at the left wall, where the fish turn at x 85.
- fish/normal/fish<k><a-d>.png and fish/lit/fish<k><a-d>.png, k = 0..9, 140 x 90. The game
  starts fish at places only 90 pixels apart (fish 6 above fish 3), so a fish is at most 90
  high; the whole picture is what a click hits. Frame a faces right, b is the turn after the
  right wall, c faces left, d the turn after the left wall. The ten are ten clearly different
  sea creatures (shape and colour), each with a dark rim so it reads on the water. The lit look
  is drawn over the normal one: the same creature brightened inside a broad yellow glow with
  sparkles, so a lit fish cannot be missed.
- showcorrect0.png, showcorrect1.png, RING_W x RING_H: the show-correct ring of this game, an
  oval around one whole fish (the game centres it on the fish's picture). Its band lies at
  most RING_OUT pixels outside the fish's picture (the notches at its ends 11), so it touches
  no other creature: fish that share rows keep 12 pixels apart, and every creature keeps 8
  pixels inside its picture above and below. Frame 1 is a shade larger and lighter (a pulse).
- bubbles/bubble0.png ... bubble3.png, 44 x 48: bubbles rising from the bottom of the picture
  to its top. The game puts the picture's top a quarter down the fish and centres it on the
  fish's mouth, and lets it rise at 20 pixels a second.

Sound: sfx/sea/bubbles.wav, a short run of bubbles (the sound of a fish being shown),
synthesised here: each bubble a sine whose pitch rises as it decays.

Speech: the instruction and the guided tour, from speech/<language>.txt here (read as the lamps
game's clips are).
"""
import math
import os
import struct
import wave

import audio
import common
from common import Job, install_file, run
import game_speech
import sounds
import svg
from svg import INK, WHITE

HERE = os.path.dirname(os.path.abspath(__file__))
FISH_W, FISH_H = 140, 90
RING_W, RING_H = 164, 104
RING_OUT = 6
BUBBLES_W, BUBBLES_H = 44, 48
RIM = "#1f2a44"
GLOW = "#ffe94d"

# The ten creatures: emoji drawing, hue turn (degrees, to tell look-alikes apart), width
# stretch, turn of the drawing (degrees), and how far the drawing fills the picture's height.
# Every drawing faces left.
FISH = [
    ("tropical-fish", 0, 1.3, 0, 0.82),
    ("fish", 205, 1.35, 0, 0.82),       # a goldfish
    ("blowfish", 0, 1.1, 0, 0.86),
    ("shark", 0, 1.45, 0, 0.86),
    ("dolphin", 0, 1.4, 0, 0.86),
    ("squid", 0, 1.2, -90, 0.78),       # swims head first, its arms trailing
    ("turtle", 0, 1.3, 0, 0.82),
    ("octopus", 0, 1.15, 0, 0.84),
    ("crab", 0, 1.3, 0, 0.8),
    ("jellyfish", 0, 1.0, 0, 0.86),
]
FRAMES = "abcd"  # right, turning left, left, turning right


def source(*parts):
    return os.path.join(HERE, *parts)


def picture(path, w, h, draw):
    return common.picture(path, w, h, draw, [__file__], work=[svg.EMOJI_FILE])


# Fish ---------------------------------------------------------------------------------------------
def _rim_filter(d, hue):
    """A dark rim around the drawing's shape; an optional hue turn first."""
    fid = d.uid("f")
    turn = (f'<feColorMatrix in="SourceGraphic" type="hueRotate" values="{hue}" result="src"/>'
            if hue else '<feOffset in="SourceGraphic" dx="0" dy="0" result="src"/>')
    d.define(f'<filter id="{fid}" x="-25%" y="-25%" width="150%" height="150%" '
             'color-interpolation-filters="sRGB">' + turn +
             '<feMorphology in="SourceAlpha" operator="dilate" radius="2.2" result="fat"/>'
             f'<feFlood flood-color="{RIM}"/><feComposite in2="fat" operator="in" result="rim"/>'
             '<feMerge><feMergeNode in="rim"/><feMergeNode in="src"/></feMerge></filter>')
    return fid


def _glow_filter(d, hue):
    """The lit look: a wide soft yellow glow around the shape, the drawing itself brighter."""
    fid = d.uid("f")
    turn = (f'<feColorMatrix in="SourceGraphic" type="hueRotate" values="{hue}" result="src"/>'
            if hue else '<feOffset in="SourceGraphic" dx="0" dy="0" result="src"/>')
    d.define(f'<filter id="{fid}" x="-30%" y="-30%" width="160%" height="160%" '
             'color-interpolation-filters="sRGB">' + turn +
             '<feMorphology in="SourceAlpha" operator="dilate" radius="4.5" result="fat"/>'
             '<feGaussianBlur in="fat" stdDeviation="2.2" result="soft"/>'
             f'<feFlood flood-color="{GLOW}"/><feComposite in2="soft" operator="in" result="glow"/>'
             '<feMorphology in="SourceAlpha" operator="dilate" radius="1.6" result="thin"/>'
             '<feFlood flood-color="#fffbe0"/><feComposite in2="thin" operator="in" result="rim"/>'
             '<feComponentTransfer in="src" result="bright">'
             '<feFuncR type="linear" slope="0.85" intercept="0.2"/>'
             '<feFuncG type="linear" slope="0.85" intercept="0.2"/>'
             '<feFuncB type="linear" slope="0.85" intercept="0.12"/></feComponentTransfer>'
             '<feMerge><feMergeNode in="glow"/><feMergeNode in="glow"/><feMergeNode in="rim"/>'
             '<feMergeNode in="bright"/></feMerge></filter>')
    return fid


def _sparkle(d, cx, cy, r):
    d.path(f"M{cx},{cy - r} Q{cx + r * 0.18},{cy - r * 0.18} {cx + r},{cy} "
           f"Q{cx + r * 0.18},{cy + r * 0.18} {cx},{cy + r} Q{cx - r * 0.18},{cy + r * 0.18} "
           f"{cx - r},{cy} Q{cx - r * 0.18},{cy - r * 0.18} {cx},{cy - r} Z",
           fill=WHITE, stroke="#e0a800", sw=1)


def draw_fish(k, frame, lit):
    name, hue, stretch, turn, fill = FISH[k]

    def draw(d):
        size = FISH_H * fill
        # facing right is the drawing mirrored; a turn is the drawing seen narrowly, as a fish
        # that swings round
        mirror = frame in (0, 1)
        narrow = 0.42 if frame in (1, 3) else 1.0
        sx = stretch * narrow * (-1 if mirror else 1)
        cx, cy = FISH_W / 2, FISH_H / 2
        fid = _glow_filter(d, hue) if lit else _rim_filter(d, hue)

        def body():
            d.emoji(name, -size / 2, -size / 2, size)

        transform = f"translate({cx},{cy}) scale({sx:.3f},1) rotate({turn})"
        d.add(f'<g filter="url(#{fid})"><g transform="{transform}">')
        body()
        d.add("</g></g>")
        if lit:
            for x, y, r in ((14, 14, 8), (FISH_W - 16, FISH_H - 14, 7), (FISH_W - 22, 12, 5),
                            (20, FISH_H - 14, 5)):
                _sparkle(d, x, y, r)

    return draw


# Bubbles ------------------------------------------------------------------------------------------
# (x, y at frame 0, radius): each bubble rises 12 pixels a frame and starts again at the bottom.
BUBBLES = [(22, 42, 7.0), (14, 30, 5.0), (28, 18, 8.0), (17, 6, 4.5)]


def draw_bubbles(frame):
    def draw(d):
        for i, (x, y0, r) in enumerate(BUBBLES):
            y = (y0 - 12 * frame) % BUBBLES_H
            y = min(max(y, r + 1), BUBBLES_H - r - 1)
            wobble = 2.5 * math.sin((frame + i) * 1.7)
            cx = x + wobble
            d.circle(cx, y, r, "#d9f3ff", stroke="#1f5f8f", sw=1.6, opacity=0.9)
            d.circle(cx - r * 0.35, y - r * 0.35, r * 0.3, WHITE)

    return draw


# The show-correct ring ----------------------------------------------------------------------------
def draw_ring(frame):
    def draw(d):
        cx, cy = RING_W / 2, RING_H / 2
        band = 10.5   # the dark edge; the gold inside it is 7.5 wide
        grow = 1.5 * (1 - frame)
        rx = FISH_W / 2 + RING_OUT - band / 2 - grow
        ry = FISH_H / 2 + RING_OUT - band / 2 - grow
        for colour, width in ((INK, band), ("#ffd75e" if frame else svg.GOLD, 7.5)):
            d.add(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx:.2f}" ry="{ry:.2f}" fill="none" '
                  f'stroke="{colour}" stroke-width="{width}"/>')
        # a notch at each end, as the common ring has, where the water beside a fish is widest
        outer = rx + band / 2
        for x in (cx - outer - 5, cx + outer - 1):
            d.rect(x, cy - 3, 6, 6, INK, r=1.5)

    return draw


# Background ---------------------------------------------------------------------------------------
def draw_background(d):
    w, h = 800, 600
    d.rect(0, 0, w, h, d.gradient([(0, "#a6e0f7"), (0.45, "#5fb3e0"), (0.8, "#2f80bd"),
                                   (1, "#24679c")]))
    # faint rays of light from the surface
    for x, spread in ((120, 60), (330, 90), (560, 70), (720, 50)):
        d.path(f"M{x - 20},0 L{x + 20},0 L{x + spread + 40},440 L{x + spread - 40},440 Z",
               fill=WHITE, opacity=0.09)
    # the water line and the glass's sheen
    d.rect(0, 0, w, 8, WHITE, opacity=0.35)
    d.path("M30,30 L30,400", stroke=WHITE, sw=6, opacity=0.12)
    # water plants along the left wall, swaying, behind where the fish turn
    for i, (x, tall, colour) in enumerate(((22, 330, "#2f8f5b"), (44, 260, "#3aa36a"),
                                           (66, 200, "#2a7d50"), (755, 150, "#3aa36a"),
                                           (775, 210, "#2f8f5b"))):
        base = 470
        top = base - tall
        sway = 14 if i % 2 else -14
        d.path(f"M{x},{base} C{x + sway},{base - tall * 0.33} {x - sway},{base - tall * 0.66} "
               f"{x + sway * 0.5},{top}", stroke=colour, sw=9, opacity=0.85)
        for j in range(3):
            ly = base - tall * (0.3 + 0.22 * j)
            d.path(f"M{x},{ly} q{sway * 1.4},{-18} {sway * 2.2},{-8}", stroke=colour, sw=6,
                   opacity=0.8)
    # sand, with ripples and pebbles
    d.path("M0,448 C140,432 260,456 400,444 C540,432 660,452 800,440 L800,600 L0,600 Z",
           fill=d.gradient([(0, "#f3e2b3"), (1, "#d8b878")]))
    for x, y in ((90, 470), (240, 482), (420, 468), (610, 478), (700, 490)):
        d.path(f"M{x - 40},{y} q40,-8 80,0", stroke="#c7a263", sw=2, opacity=0.7)
    for x, y, r, c in ((150, 462, 6, "#a9a39a"), (178, 470, 4, "#8f8a82"), (470, 458, 5, "#b9b2a6"),
                       (505, 466, 7, "#9a948b"), (660, 462, 4, "#a9a39a")):
        d.circle(x, y, r, c, stroke=INK, sw=0.8, opacity=0.9)
    d.emoji("coral", 200, 404, 70)
    d.emoji("rock", 560, 418, 56)
    d.emoji("spiral-shell", 380, 450, 34)
    d.emoji("coral", 690, 410, 60)
    # a few bubbles of the aerator at the right
    for y, r in ((380, 5), (330, 4), (270, 6), (200, 4), (130, 5), (60, 3)):
        d.circle(740 + 6 * math.sin(y), y, r, WHITE, stroke="#dff4ff", sw=1, opacity=0.45)


# Sound --------------------------------------------------------------------------------------------
RATE = 22050
# (start s, pitch Hz at the start, loudness): a little run of bubbles, deterministic
BUBBLE_RUN = [(0.00, 520, 1.0), (0.09, 700, 0.8), (0.17, 430, 0.9), (0.26, 820, 0.7),
              (0.33, 600, 0.85), (0.43, 480, 0.75), (0.50, 900, 0.6), (0.60, 650, 0.7)]


def bubble_samples():
    length = 0.9
    out = [0.0] * int(RATE * length)
    for start, f0, loud in BUBBLE_RUN:
        decay = 0.035 + 12.0 / f0 * 0.01
        phase = 0.0
        first = int(start * RATE)
        for n in range(int(RATE * 0.14)):
            t = n / RATE
            f = f0 * (1 + 3.0 * t / 0.14)  # the pitch rises as the bubble closes
            phase += 2 * math.pi * f / RATE
            i = first + n
            if i >= len(out):
                break
            attack = min(1.0, t / 0.004)
            out[i] += loud * attack * math.exp(-t / decay) * math.sin(phase)
    return out


def write_wav(path, samples):
    peak = max(abs(s) for s in samples) or 1.0
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(b"".join(struct.pack("<h", int(s / peak * 20000)) for s in samples))


def bubbles_sound_job():
    out = "sfx/sea/bubbles.wav"

    def run_job(ctx):
        with ctx.temp_dir() as tmp:
            raw = os.path.join(tmp, "raw.wav")
            write_wav(raw, bubble_samples())
            shaped = os.path.join(tmp, "shaped.wav")
            # a touch of room, as in water, and no rumble
            run(["sox", "-R", raw, shaped, "highpass", "200", "fade", "0", "-0", "0.15", "reverb",
                 "30", "50", "60"])
            final = os.path.join(tmp, "final.wav")
            audio.normalise(shaped, final, tmp)
            audio.check(final, out, 0.5, 1.4)  # over before the next fish is shown
            install_file(final, ctx.out_path(out))

    return Job("sfx:" + out, [out], [__file__, *sounds.TOOLS], run_job)


# Speech -------------------------------------------------------------------------------------------
def speech_jobs():
    return game_speech.speech_jobs(source("speech"), ("sea/instructionf", "intro/sea/a1",
                                                      "intro/sea/b1", "intro/sea/c1"), __file__)


def jobs():
    found = [picture("gfx/sea/background.jpg", 800, 600, draw_background)]
    for k in range(len(FISH)):
        for f, letter in enumerate(FRAMES):
            found.append(picture(f"gfx/sea/fish/normal/fish{k}{letter}.png", FISH_W, FISH_H,
                                 draw_fish(k, f, False)))
            found.append(picture(f"gfx/sea/fish/lit/fish{k}{letter}.png", FISH_W, FISH_H,
                                 draw_fish(k, f, True)))
    found += [picture(f"gfx/sea/showcorrect{f}.png", RING_W, RING_H, draw_ring(f)) for f in range(2)]
    found += [picture(f"gfx/sea/bubbles/bubble{f}.png", BUBBLES_W, BUBBLES_H, draw_bubbles(f))
              for f in range(4)]
    found.append(bubbles_sound_job())
    found += speech_jobs()
    return found
