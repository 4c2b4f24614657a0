"""The brick game's own data (scene 10, folder breakout), from the sources beside this file.

Pictures (gfx/breakout/), drawn for the places the game gives them:
- week1.jpg ... week5.jpg, 800 x 600: the backgrounds of the levels, one calm scene a week,
  dark enough that the bright bricks, the white ball and the gold pad stand out. The ball plays
  in y 0-550; below that the low border covers the picture.
- lowborder.png, 800 x 50 at (0, 550): the floor bar. A ball whose top passes y 550 is lost, so
  its top edge is a bright line. It carries the two score frames (160 x 40, centred on
  (200, 575) and (600, 575), text Arial 20 bold black), the balls still to come (20 x 20 from
  x 400 - lives x 10 on y 565) and the music button (40 x 40, right edge at x 790).
- padnormal.png 130 x 20, padsmall.png 90 x 20, padlarge.png 190 x 20: the pad, top at y 520.
  Wide pads are kind to unsteady hands; the small one is the penalty of pick-up 2.
- ball01.png and ball02.png, 20 x 20, after the shell's ball00.png (the ball as the result
  screen shows it): frame 1 is the ball at top speed (hot gold), frame 2 joins it in the fire
  ball's one-second cycle (flames).
- brick0.jpg ... brick7.jpg, 72 x 28: the bricks, one colour and one surface pattern a type,
  with a bevel so that neighbours read as separate bricks.
- glyph1.png ... glyph6.png, 40 x 40: the pick-ups, round tokens that fall from a hit brick.
  Each tells its effect by its picture, not only its colour: 1 a wide pad (arrows outwards),
  2 a narrow pad (arrows inwards), 3 fast (double chevron), 4 slow (a snail), 5 another ball,
  6 the fire ball (a flame). Helpful ones have a green ring, harmful ones a red ring.
- musicbtn0.png (off: the note struck through) and musicbtn1.png (on), 40 x 40.
- highscorebg.jpg, 800 x 600: the table of the best days. The game writes the headings at
  (275, 140), (380, 140), (505, 140) and eight rows below them, each 33 pixels lower (the line
  height of Arial 20 bold is 23); the panel holds x 250-600, y 115-450, with a light stripe
  behind every second row; above it the game writes the table's title, with a cup right of it,
  and under it how to go on.

Sounds (sfx/breakout/): hit0.wav ... hit7.wav, one marimba note per brick type, rising on a
pentatonic scale, so that clearing a row plays a little tune; pad.wav, wall.wav, pickup.wav,
lostball.wav, lostgame.wav, each from its tune in tunes/; music.mp3, the game music played
looped, from tunes/music.tune (see music.py for the notation).

Levels (data/breakout/week<w>/<nn>.bro): drawn in levels.txt as grids; see LEVEL_RULE.
"""
import os

import audio
import common
from common import Job, install_file, run, write_bytes
import sounds
import svg
from svg import GOLD, GREEN, INK, RED, WHITE, mix

HERE = os.path.dirname(os.path.abspath(__file__))
LEVELS = os.path.join(HERE, "levels.txt")
TUNES = os.path.join(HERE, "tunes")

BALL = 20
PAD_H = 20
PADS = {"padnormal": 130, "padsmall": 90, "padlarge": 190}
BRICK_W, BRICK_H = 72, 28
GLYPH = 40
FRAME_W, FRAME_H = 160, 40
MUSIC_BTN = 40
WEEKS = 5
FIELD_BOTTOM = 550
PAD_TOP = 520

LEVEL_RULE = """A level in levels.txt:

    level <week> <number> <name>
    background <picture under gfx/breakout/>
    <rows of the grid, the top row first>

Each row holds ten cells separated by blanks (nine when the row begins with '>', which shifts
it half a brick to the right, as in a brick wall). A cell is '.' for no brick, or a brick
letter, optionally followed by a pick-up number 1-6:
    r red  o orange  y yellow  g green  t teal  b blue  p purple  k pink   (types 0-7)
Cell c of row n is the brick whose top-left corner is at
    x = 22 + 76 c (+ 38 in a shifted row),   y = 70 + 32 n,
so that bricks of 72 x 28 stand 4 pixels apart, 22 pixels in from the side walls and clear
of the stop button (10, 10, 60 x 60). At most nine rows: the lowest bricks end at y 354,
166 pixels above the pad. The file lists the background, then for each brick in reading order
(rows top to bottom, cells left to right) its type, pick-up, x and y, one value a line, each
line ended by CR LF."""

BRICK_TYPES = "roygtbpk"
BRICK_COLOURS = ["#e0453a", "#f08a2c", "#f4cf3a", "#49b559", "#2fb3b0", "#3f7fdc", "#9557c9",
                 "#ea6fa8"]
GRID_LEFT, GRID_STEP_X, GRID_TOP, GRID_STEP_Y = 22, 76, 70, 32
MAX_ROWS = 9


def source(*parts):
    return os.path.join(HERE, *parts)


def picture(path, w, h, draw):
    return common.picture(path, w, h, draw, [__file__])


# Ball ---------------------------------------------------------------------------------------------
def draw_fast_ball(d):
    d.circle(10, 10, 9.6, d.radial([(0, "#fff3b0", 0.9), (1, "#ffd23f", 0)]))
    d.circle(10, 10, 7.8, d.radial([(0, "#ffffff", 1), (0.4, "#ffe38a", 1), (1, "#f0a020", 1)],
                                   cx=0.38, cy=0.35, r=0.7), stroke=INK, sw=1.6)


def draw_fire_ball(d):
    for a, r, colour in ((0, 9.8, "#ff7a1a"), (60, 9.2, "#ffb020"), (120, 9.8, "#ff7a1a"),
                         (180, 9.2, "#ffb020"), (240, 9.8, "#ff7a1a"), (300, 9.2, "#ffb020")):
        d.path(svg.star_points(10, 10, r, 6.5, n=6, rotation=a - 90), fill=colour, opacity=0.9)
    d.circle(10, 10, 7, d.radial([(0, "#fffbe0", 1), (0.5, "#ffd040", 1), (1, "#e0401a", 1)],
                                 cx=0.4, cy=0.38, r=0.7), stroke="#7a1d10", sw=1.4)


# Pad ----------------------------------------------------------------------------------------------
def draw_pad(w):
    def draw(d):
        d.rect(1, 1, w - 2, PAD_H - 2, d.gradient([(0, "#fff0b0"), (0.45, GOLD), (1, "#b87a10")]),
               r=(PAD_H - 2) / 2, stroke=INK, sw=2)
        d.rect(8, 4, w - 16, 4, WHITE, r=2, opacity=0.55)
        # grip marks at the centre, where the ball leaves straightest
        for dx in (-6, 0, 6):
            d.path(f"M{w / 2 + dx},{PAD_H - 7} L{w / 2 + dx},{PAD_H - 12}", stroke=INK, sw=1.6,
                   opacity=0.6)

    return draw


# Bricks -------------------------------------------------------------------------------------------
def draw_brick(k):
    colour = BRICK_COLOURS[k]

    def draw(d):
        w, h = BRICK_W, BRICK_H
        d.rect(0, 0, w, h, mix(colour, INK, 0.55))
        d.rect(1.5, 1.5, w - 3, h - 3, d.gradient([(0, mix(colour, WHITE, 0.35)), (1, colour)]),
               r=3)
        # bevel: light above and left, shade below and right
        d.path(f"M3,{h - 3} L3,3 L{w - 3},3", stroke=WHITE, sw=2, opacity=0.6)
        d.path(f"M3,{h - 3} L{w - 3},{h - 3} L{w - 3},3", stroke=mix(colour, INK, 0.5), sw=2,
               opacity=0.7)
        pattern = k % 4
        ink = mix(colour, INK, 0.35)
        if pattern == 0:    # studs
            for x in (18, 36, 54):
                d.circle(x, h / 2, 3.2, mix(colour, WHITE, 0.3), stroke=ink, sw=1)
        elif pattern == 1:  # a centre band
            d.rect(8, h / 2 - 2.5, w - 16, 5, mix(colour, WHITE, 0.3), r=2.5, stroke=ink, sw=1)
        elif pattern == 2:  # diagonal grooves
            for x in range(10, w - 6, 14):
                d.path(f"M{x},{h - 6} L{x + 8},6", stroke=ink, sw=1.6, opacity=0.7)
        else:               # a diamond
            d.path(f"M{w / 2},6 L{w / 2 + 12},{h / 2} L{w / 2},{h - 6} L{w / 2 - 12},{h / 2} Z",
                   fill=mix(colour, WHITE, 0.3), stroke=ink, sw=1.2)

    return draw


# Pick-ups -----------------------------------------------------------------------------------------
def token(d, fill, good):
    d.circle(20, 21, 18.5, "#000000", opacity=0.25)
    d.circle(20, 20, 18.5, GREEN if good else RED, stroke=INK, sw=1.5)
    d.circle(20, 20, 14.5, fill, stroke=WHITE, sw=1.5)


def draw_glyph_large(d):
    token(d, "#2f7a45", True)
    d.rect(11, 17.5, 18, 5, WHITE, r=2.5)
    # arrows outwards
    d.path("M13,13 L7,20 L13,27", stroke=WHITE, sw=2.8)
    d.path("M27,13 L33,20 L27,27", stroke=WHITE, sw=2.8)


def draw_glyph_small(d):
    token(d, "#a02f28", False)
    d.rect(16, 17.5, 8, 5, WHITE, r=2.5)
    # arrows inwards
    d.path("M7,13 L13,20 L7,27", stroke=WHITE, sw=2.8)
    d.path("M33,13 L27,20 L33,27", stroke=WHITE, sw=2.8)


def draw_glyph_faster(d):
    token(d, "#b0461c", False)
    for x in (12, 21):
        d.path(f"M{x},12 L{x + 8},20 L{x},28", stroke=WHITE, sw=3.4)


def draw_glyph_slower(d):
    token(d, "#2a5f9e", True)
    # a snail: spiral shell on a foot
    d.path("M9,27 L31,27 Q33,27 32,25 L29,24", fill="none", stroke=WHITE, sw=2.4)
    d.circle(18, 19, 7.5, "none", stroke=WHITE, sw=2.4)
    d.path("M18,19 m-3,0 a3,3 0 1,1 3,3", stroke=WHITE, sw=2)
    d.path("M27,24 L29,15 M29,24 L32,16", stroke=WHITE, sw=1.8)
    d.circle(29, 14.5, 1.4, WHITE)
    d.circle(32, 15.5, 1.4, WHITE)


def draw_glyph_ball(d):
    token(d, "#5d3f9a", True)
    d.circle(15, 22, 6.5, d.radial([(0, "#ffffff", 1), (1, "#9cc4ea", 1)], cx=0.38, cy=0.35),
             stroke=INK, sw=1.2)
    d.path("M26,10 L26,22 M20,16 L32,16", stroke=WHITE, sw=3.2)


def draw_glyph_fire(d):
    token(d, "#8a2a14", True)
    d.path("M20,8 C26,15 29,19 28,25 C27,31 23,33 20,33 C16,33 12,31 12,25 C12,20 15,18 16,14 "
           "C18,17 18,19 20,20 C21,16 21,12 20,8 Z", fill="#ffb020", stroke=WHITE, sw=1.5)
    d.path("M20,20 C23,23 24,26 23,28 C22,31 18,31 17,28 C16,26 18,24 20,20 Z", fill="#fff2a0")


GLYPHS = [draw_glyph_large, draw_glyph_small, draw_glyph_faster, draw_glyph_slower,
          draw_glyph_ball, draw_glyph_fire]


# Low border, score frames, music button ------------------------------------------------------------
def draw_low_border(d):
    d.rect(0, 0, 800, 50, d.gradient([(0, "#2b3a5e"), (1, "#18223a")]))
    d.rect(0, 0, 800, 3, GOLD)
    d.rect(0, 3, 800, 1.5, "#000000", opacity=0.4)
    # a soft recess where the balls still to come rest
    d.rect(335, 12, 130, 26, "#0f1626", r=13, opacity=0.8)


def draw_score_frame(d):
    svg.shadowed_rect(d, 1.5, 1.5, FRAME_W - 5, FRAME_H - 5, svg.PAPER, r=10, sw=2.5, shadow=2)


def draw_music_button(on):
    def draw(d):
        svg.shadowed_rect(d, 1.5, 1.5, MUSIC_BTN - 5, MUSIC_BTN - 5, svg.PAPER if on else "#c9ced6",
                          r=9, sw=2, shadow=2)
        ink = INK if on else "#5c6675"
        # a pair of quavers
        d.path("M15,27 L15,11 L29,8 L29,24", stroke=ink, sw=2.6)
        d.path("M15,11 L29,8 L29,12 L15,15 Z", fill=ink)
        d.add(f'<ellipse cx="12" cy="27" rx="4" ry="3.2" fill="{ink}"/>')
        d.add(f'<ellipse cx="26" cy="24" rx="4" ry="3.2" fill="{ink}"/>')
        if not on:
            d.path("M7,31 L32,7", stroke=RED, sw=3.4)

    return draw


# Backgrounds ---------------------------------------------------------------------------------------
def _stars(d, seed, count, top, bottom):
    rng = common.Lcg(seed)
    for _ in range(count):
        x = rng.next() % 800
        state = rng.next()
        y = top + state % (bottom - top)
        r = 0.8 + (state >> 8) % 10 / 10
        d.circle(x, y, r, WHITE, opacity=0.35 + (state >> 4) % 4 / 10)


def draw_week1(d):  # dawn over calm hills
    d.rect(0, 0, 800, 600, d.gradient([(0, "#1d2b55"), (0.55, "#3a4f86"), (0.8, "#7b6a95"),
                                       (1, "#b98a8f")]))
    _stars(d, 7, 40, 0, 250)
    d.circle(640, 470, 70, d.radial([(0, "#ffe2a8", 0.5), (1, "#ffe2a8", 0)]))
    d.path("M0,500 C150,440 260,470 380,450 C520,425 640,470 800,440 L800,600 L0,600 Z",
           fill="#2c3559")
    d.path("M0,530 C180,500 330,520 460,505 C600,490 700,515 800,500 L800,600 L0,600 Z",
           fill="#222a48")


def draw_week2(d):  # under the sea
    d.rect(0, 0, 800, 600, d.gradient([(0, "#0d4a63"), (0.6, "#0b3550"), (1, "#07223a")]))
    for x, w in ((120, 60), (330, 40), (560, 70), (700, 36)):
        d.path(f"M{x},0 L{x + w},0 L{x + w * 2.2},600 L{x + w * 1.2},600 Z", fill="#7fd3e8",
               opacity=0.05)
    for k, (x, y, r) in enumerate(((60, 420, 7), (90, 370, 4), (720, 300, 6), (700, 250, 3.5),
                                   (400, 470, 5), (430, 430, 3))):
        d.circle(x, y, r, "none", stroke="#bfeaf5", sw=1.4, opacity=0.35)
    for x in range(0, 800, 90):
        d.path(f"M{x + 30},600 C{x + 10},560 {x + 50},530 {x + 28},490", stroke="#1f7a5a", sw=6,
               opacity=0.6)
    d.path("M0,560 C200,540 400,570 600,548 C700,540 760,552 800,548 L800,600 L0,600 Z",
           fill="#3a4a52")


def draw_week3(d):  # a forest at dusk
    d.rect(0, 0, 800, 600, d.gradient([(0, "#17352b"), (0.6, "#1f4a3a"), (1, "#2d5a3f")]))
    d.circle(120, 110, 40, d.radial([(0, "#f3f0c8", 0.35), (1, "#f3f0c8", 0)]))
    d.circle(120, 110, 18, "#e9e4b5", opacity=0.55)
    for x, h, shade in ((40, 250, "#123126"), (160, 300, "#10291f"), (300, 220, "#123126"),
                        (450, 280, "#10291f"), (600, 240, "#123126"), (740, 310, "#10291f")):
        top = 600 - h
        d.path(f"M{x},{top} L{x + 60},{600} L{x - 60},{600} Z", fill=shade, opacity=0.9)
    for x, y in ((210, 380), (520, 330), (660, 420), (90, 460), (380, 470)):
        d.circle(x, y, 2.2, "#f5f08a", opacity=0.6)


def draw_week4(d):  # an evening over the town
    d.rect(0, 0, 800, 600, d.gradient([(0, "#2a1a45"), (0.6, "#4a2a5e"), (1, "#7a3e62")]))
    _stars(d, 19, 30, 0, 220)
    x = 0
    widths = (70, 50, 90, 60, 80, 55, 75, 65, 85, 60, 70)
    heights = (90, 130, 70, 150, 100, 120, 80, 140, 95, 125, 85)
    for w, h in zip(widths, heights):
        d.rect(x, 600 - h, w - 4, h, "#25163a")
        for wy in range(600 - h + 12, 590, 24):
            for wx in range(x + 10, x + w - 14, 18):
                if (wx + wy) % 3:
                    d.rect(wx, wy, 6, 9, "#f3c868", opacity=0.35)
        x += w
        if x > 800:
            break


def draw_week5(d):  # a clear night
    d.rect(0, 0, 800, 600, d.gradient([(0, "#0a1230"), (0.7, "#14224d"), (1, "#1d2f60")]))
    _stars(d, 31, 90, 0, 540)
    d.path("M80,300 C200,240 330,330 460,260 C560,210 690,250 780,200", stroke="#9fb4ff", sw=28,
           opacity=0.05)
    d.circle(690, 90, 34, "#f4efd0", opacity=0.85)
    d.circle(676, 82, 30, "#0c1535")


BACKGROUNDS = [draw_week1, draw_week2, draw_week3, draw_week4, draw_week5]


# High-score table -----------------------------------------------------------------------------------
def draw_high_score(d):
    d.rect(0, 0, 800, 600, d.gradient([(0, "#1d2b55"), (1, "#3a4f86")]))
    _stars(d, 3, 60, 0, 600)
    svg.shadowed_rect(d, 250, 115, 350, 335, svg.PAPER, r=18, sw=3, shadow=4)
    # a light stripe behind every second row (rows from y 168, 33 apart, text 23 high)
    for i in range(1, 8, 2):
        y = 168 + 33 * i - 5
        d.rect(262, y, 326, 33, "#f1e4c8", r=6)
    d.path("M265,165 L585,165", stroke=INK, sw=2, opacity=0.6)
    # the cup, right of the title the game writes over the panel (centred on x 400, y 62)
    d.group(lambda: _cup(d), transform="translate(290 0)")


def _cup(d):
    handles = "M365,38 C345,38 345,66 370,68 M435,38 C455,38 455,66 430,68"
    d.path(handles, stroke=INK, sw=7)
    d.path(handles, stroke=GOLD, sw=3.5)
    d.path("M365,30 L435,30 C435,70 420,88 400,92 C380,88 365,70 365,30 Z", fill=GOLD, stroke=INK,
           sw=2.5)
    d.rect(392, 92, 16, 10, GOLD, stroke=INK, sw=2)
    d.rect(378, 102, 44, 9, "#8a5a20", r=2, stroke=INK, sw=2)
    svg.star(d, 400, 55, 11, fill=WHITE, sw=1.5)


# Levels -----------------------------------------------------------------------------------------------
class LevelError(SystemExit):
    pass


def read_levels(path=LEVELS):
    """[(week, number, name, background, [(type, pickup, x, y)])] in file order."""
    levels, current = [], None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].rstrip()
            where = f"{path}:{number}"
            if not line.strip():
                continue
            words = line.split()
            if words[0] == "level":
                current = {"week": int(words[1]), "number": int(words[2]),
                           "name": " ".join(words[3:]), "background": None, "rows": []}
                levels.append(current)
            elif words[0] == "background":
                current["background"] = words[1]
            else:
                if current is None:
                    raise LevelError(f"{where}: a row before the first level")
                shifted = words[0] == ">"
                cells = words[1:] if shifted else words
                if len(cells) != (9 if shifted else 10):
                    raise LevelError(f"{where}: {len(cells)} cells; a row has 10 (9 shifted)")
                current["rows"].append((shifted, cells, where))
    return [finish_level(level) for level in levels]


def finish_level(level):
    if level["background"] is None:
        raise LevelError(f"level {level['week']}/{level['number']} has no background")
    if len(level["rows"]) > MAX_ROWS:
        raise LevelError(f"level {level['week']}/{level['number']} has more than {MAX_ROWS} rows")
    bricks = []
    for n, (shifted, cells, where) in enumerate(level["rows"]):
        for c, cell in enumerate(cells):
            if cell == ".":
                continue
            kind, pickup = cell[0], cell[1:] or "0"
            if kind not in BRICK_TYPES or not pickup.isdigit() or not 0 <= int(pickup) <= 6:
                raise LevelError(f"{where}: bad cell '{cell}'")
            x = GRID_LEFT + GRID_STEP_X * c + (GRID_STEP_X // 2 if shifted else 0)
            y = GRID_TOP + GRID_STEP_Y * n
            bricks.append((BRICK_TYPES.index(kind), int(pickup), x, y))
    check_level(level, bricks)
    return (level["week"], level["number"], level["name"], level["background"], bricks)


def check_level(level, bricks):
    """Every brick can be hit: inside the field, clear of the pad's reach and of the other
    bricks; and a level has something to clear."""
    name = f"level {level['week']}/{level['number']}"
    if not bricks:
        raise LevelError(f"{name} has no brick")
    for t, p, x, y in bricks:
        if x < 0 or x + BRICK_W > 800 or y < 0 or y + BRICK_H > PAD_TOP - 120:
            raise LevelError(f"{name}: a brick at ({x}, {y}) leaves the field")
    boxes = [(x, y, x + BRICK_W, y + BRICK_H) for _, _, x, y in bricks]
    for i, a in enumerate(boxes):
        for b in boxes[i + 1:]:
            if a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]:
                raise LevelError(f"{name}: bricks at {a[:2]} and {b[:2]} overlap")


def level_job(level):
    week, number, _name, background, bricks = level
    out = f"data/breakout/week{week}/{number:02d}.bro"

    def run_job(ctx):
        lines = [background]
        for t, p, x, y in bricks:
            lines += [str(t), str(p), str(x), str(y)]
        data = "\ufeff" + "".join(line + "\r\n" for line in lines)
        write_bytes(ctx.out_path(out), data.encode("utf-8"))

    return Job("data:" + out, [out], [LEVELS, __file__], run_job)


def level_jobs():
    levels = read_levels()
    seen = set()
    for week, number, _n, background, _b in levels:
        if (week, number) in seen:
            raise LevelError(f"level {week}/{number} is given twice")
        seen.add((week, number))
        if background not in [f"week{w}.jpg" for w in range(1, WEEKS + 1)]:
            raise LevelError(f"level {week}/{number}: no picture {background}")
    for week in range(1, WEEKS + 1):
        numbers = sorted(n for w, n in seen if w == week)
        if numbers != list(range(1, len(numbers) + 1)) or len(numbers) < 5:
            raise LevelError(f"week {week} needs levels 1, 2, ... (at least five), not {numbers}")
    return [level_job(level) for level in levels]


# Sounds ---------------------------------------------------------------------------------------------
# One marimba note per brick type, rising on a pentatonic scale (C major without F and B).
HIT_NOTES = ["C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6"]


def hit_tune(note):
    return (f"tempo 120\nmeter 1\ntail 1\n"
            f"part mallet program 12 volume 100 reverb 30\n  {note}:1 |\n")


def effect_job(out, tune_text_or_path, min_s, max_s, sources):
    def run_job(ctx):
        with ctx.temp_dir() as tmp:
            tune = tune_text_or_path
            if not os.path.exists(tune):
                tune = os.path.join(tmp, "sound.tune")
                with open(tune, "w", encoding="utf-8") as f:
                    f.write(tune_text_or_path)
            shaped = sounds.synthesise(tune, tmp, mono=True)
            final = os.path.join(tmp, "final.wav")
            audio.normalise(shaped, final, tmp)
            audio.check(final, out, min_s, max_s)
            install_file(final, ctx.out_path(out))

    return Job("sfx:" + out, [out], [*sources, __file__, *sounds.TOOLS], run_job)


def music_job():
    tune = os.path.join(TUNES, "music.tune")
    out = "sfx/breakout/music.mp3"

    def run_job(ctx):
        with ctx.temp_dir() as tmp:
            shaped = sounds.synthesise(tune, tmp)
            final = os.path.join(tmp, "final.wav")
            audio.normalise(shaped, final, tmp)
            audio.check(final, out, 20.0, 90.0)
            mp3 = os.path.join(tmp, "final.mp3")
            run(["lame", "--quiet", "--noreplaygain", "-q", "2", "-b", "160", final, mp3])
            install_file(mp3, ctx.out_path(out))

    return Job("sfx:" + out, [out], [tune, __file__, *sounds.TOOLS], run_job)


# name, shortest and longest length in seconds: the lost game's sound ends within the two
# seconds' pause that follows it; the others are over before the ball's next touch.
EFFECTS = [("pad", 0.1, 0.6), ("wall", 0.08, 0.5), ("pickup", 0.2, 1.2), ("lostball", 0.2, 1.2),
           ("lostgame", 0.5, 1.9)]


def sound_jobs():
    found = [effect_job(f"sfx/breakout/hit{k}.wav", hit_tune(note), 0.2, 1.0, [])
             for k, note in enumerate(HIT_NOTES)]
    for name, low, high in EFFECTS:
        path = os.path.join(TUNES, name + ".tune")
        found.append(effect_job(f"sfx/breakout/{name}.wav", path, low, high, [path]))
    found.append(music_job())
    return found


def jobs():
    found = [picture(f"gfx/breakout/week{k + 1}.jpg", 800, 600, draw)
             for k, draw in enumerate(BACKGROUNDS)]
    found += [picture("gfx/breakout/lowborder.png", 800, 50, draw_low_border),
              picture("gfx/breakout/scoreframe.png", FRAME_W, FRAME_H, draw_score_frame),
              picture("gfx/breakout/musicbtn0.png", MUSIC_BTN, MUSIC_BTN, draw_music_button(False)),
              picture("gfx/breakout/musicbtn1.png", MUSIC_BTN, MUSIC_BTN, draw_music_button(True)),
              picture("gfx/breakout/highscorebg.jpg", 800, 600, draw_high_score),
              picture("gfx/breakout/ball01.png", BALL, BALL, draw_fast_ball),
              picture("gfx/breakout/ball02.png", BALL, BALL, draw_fire_ball)]
    found += [picture(f"gfx/breakout/{name}.png", w, PAD_H, draw_pad(w)) for name, w in PADS.items()]
    found += [picture(f"gfx/breakout/brick{k}.jpg", BRICK_W, BRICK_H, draw_brick(k))
              for k in range(len(BRICK_TYPES))]
    found += [picture(f"gfx/breakout/glyph{k + 1}.png", GLYPH, GLYPH, draw)
              for k, draw in enumerate(GLYPHS)]
    found += sound_jobs()
    found += level_jobs()
    return found
