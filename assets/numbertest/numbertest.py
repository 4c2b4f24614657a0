"""The number test's own data (scene 14, folder numbertest), from the sources beside this file.

Pictures (gfx/numbertest/), drawn for the places the test gives them:
- background.png, 800 x 600: a calm evening blue. The nine digit buttons stand in a 3 x 3
  grid from (271, 185) with 3 pixels between them (x 271-529, y 185-443), on a cream panel a
  little larger than the grid, which shows the buttons' places faintly until they appear;
  above it a loudspeaker says "listen". The result
  text (white, Arial 18) is written centred from y 520, on the dark band at the bottom; the
  start button stands at (10, 511), the stop button at (10, 10).
- <d>a.png and <d>b.png for d = 1-9, 84 x 84: a digit button, normal and pressed (shown for
  800 ms after a right answer). 84 = (258 - 2 x 3) / 3, so the grid is centred on x 400.

- results.png, 704 x 474: the panel of the end screen, at (48, 14) over the loudspeaker and the
  grid: the result and its explanation on top, and the last results in a table whose heading
  row lies on the pale band at y 240-272 of the screen.

Speech: speech/<language>.txt here (see game_speech.py): the forwards and backwards
instructions speech/<language>/numbertest/instructionf.wav and instructionr.wav. The digits,
the your-turn prompt and the praise are the program's shared speech; sfx/start.wav is a shared
effect.

Series (data/testnumbers/): see SERIES_RULE.
"""
import os

import common
from common import Job, write_bytes
import game_speech
import svg
from svg import GOLD, INK, WHITE, mix

HERE = os.path.dirname(os.path.abspath(__file__))
BUTTON = 84
GRID_X, GRID_Y, GAP = 271, 185, 3

SERIES_RULE = """The series: for each direction (fw forwards, bw backwards), span s and trial
(a, b), the file <direction><s - 1><trial>.txt holds s digits, one a line (CR LF after each).
Forwards runs spans 2-5, backwards 2-6: eighteen files. Each series is drawn from 1-9 by a
xorshift generator seeded with the file's number in that order (fw1a = 1, fw1b = 2, ...,
bw5b = 18), taking a digit only when
  - it is not yet in the series (no digit twice),
  - it differs by at least 2 from the digit before it (no runs such as 3-4-5, nor 5-4),
  - it does not continue the step of the two digits before it (no 1-4-7, 8-5-2, 3-5-7: rows,
    columns and diagonals of the 3 x 3 buttons, or any evenly spaced run), and
  - for the first digit of a trial b, it is not the first digit of trial a;
a draw that leads nowhere starts the series again. So the lists are in the manner of the
standard clinical digit-span lists, but our own."""

SPANS = {"fw": range(2, 6), "bw": range(2, 7)}


def source(*parts):
    return os.path.join(HERE, *parts)


def picture(path, w, h, draw):
    return common.picture(path, w, h, draw, [__file__])


# Pictures -------------------------------------------------------------------------------------------
def draw_background(d):
    d.rect(0, 0, 800, 600, d.gradient([(0, "#24406e"), (0.7, "#1c3358"), (1, "#142540")]))
    # soft round lights in the corners, away from the grid
    for cx, cy, r in ((110, 300, 120), (690, 300, 120), (400, 620, 220)):
        d.circle(cx, cy, r, d.radial([(0, "#4a6fa8", 0.35), (1, "#4a6fa8", 0)]))
    # the panel behind the grid
    svg.shadowed_rect(d, GRID_X - 16, GRID_Y - 16, 3 * BUTTON + 2 * GAP + 32,
                      3 * BUTTON + 2 * GAP + 32, svg.PAPER, r=22, sw=3, shadow=5)
    # the places of the buttons, faint until the buttons appear for the answer
    for k in range(9):
        x = GRID_X + (k % 3) * (BUTTON + GAP)
        y = GRID_Y + (k // 3) * (BUTTON + GAP)
        d.rect(x + 3, y + 3, BUTTON - 8, BUTTON - 8, "#efe4cf", r=14, stroke="#d9ccb2", sw=2)
    # above it a loudspeaker with sound waves: listen first
    sx, sy = 372, 58
    d.rect(sx - 60, sy - 18, 176, 96, "#000000", r=30, opacity=0.22)
    d.rect(sx - 63, sy - 23, 176, 96, WHITE, r=30, stroke=INK, sw=3)
    d.path(f"M{sx - 30},{sy + 12} L{sx - 14},{sy + 12} L{sx + 8},{sy - 6} L{sx + 8},{sy + 56} "
           f"L{sx - 14},{sy + 38} L{sx - 30},{sy + 38} Z", fill=svg.BLUE, stroke=INK, sw=3)
    for i, r in enumerate((16, 30, 44)):
        d.path(f"M{sx + 14 + r * 0.55},{sy + 25 - r * 0.8} Q{sx + 14 + r * 1.15},{sy + 25} "
               f"{sx + 14 + r * 0.55},{sy + 25 + r * 0.8}", stroke=GOLD if i % 2 else svg.ORANGE,
               sw=5)
    # the dark band that carries the result text
    d.rect(0, 500, 800, 100, "#0f1b30", opacity=0.55)


RESULTS_X, RESULTS_Y = 48, 14  # where the end screen draws its panel


def draw_results(d):
    svg.shadowed_rect(d, 1.5, 1.5, 700, 468, svg.PAPER, r=24, sw=3, shadow=5)
    d.rect(24, 240 - RESULTS_Y, 652, 32, "#f6e7c3", r=8)  # the table's heading row


def draw_button(digit, pressed):
    def draw(d):
        if pressed:
            d.rect(3, 5, BUTTON - 6, BUTTON - 6, "#000000", r=16, opacity=0.2)
            d.rect(2, 3, BUTTON - 5, BUTTON - 5, d.gradient([(0, "#ffe9a0"), (1, GOLD)]), r=16,
                   stroke=INK, sw=3.5)
            d.rect(8, 9, BUTTON - 17, BUTTON - 17, "none", r=11, stroke=WHITE, sw=2.5)
            d.text(BUTTON / 2, 62, str(digit), 54, fill=INK)
        else:
            svg.tile(d, 0, 0, BUTTON, BUTTON, fill=WHITE, r=16, sw=3, shadow=4)
            d.text(BUTTON / 2 - 1, 59, str(digit), 54, fill=INK)

    return draw


# Series ---------------------------------------------------------------------------------------------
def series_files():
    """[(file name, [digits])] in the order of SERIES_RULE."""
    files, seed = [], 0
    for direction in ("fw", "bw"):
        for span in SPANS[direction]:
            first_of_a = None
            for trial in "ab":
                seed += 1
                rng = common.seeded(seed)
                while True:
                    digits = []
                    while len(digits) < span:
                        choices = [d for d in range(1, 10)
                                   if d not in digits
                                   and (not digits or abs(d - digits[-1]) >= 2)
                                   and not (len(digits) >= 2
                                            and d - digits[-1] == digits[-1] - digits[-2])
                                   and not (not digits and trial == "b" and d == first_of_a)]
                        if not choices:
                            break
                        digits.append(choices[rng.below(len(choices))])
                    if len(digits) == span:
                        break
                check_series(digits, span)
                if trial == "a":
                    first_of_a = digits[0]
                files.append((f"{direction}{span - 1}{trial}.txt", digits))
    return files


def check_series(digits, span):
    if len(digits) != span or len(set(digits)) != span or not all(1 <= d <= 9 for d in digits):
        raise SystemExit(f"number test: bad series {digits}")
    if any(abs(a - b) < 2 for a, b in zip(digits, digits[1:])):
        raise SystemExit(f"number test: series {digits} has neighbours in a run")
    if any(a - b == b - c for a, b, c in zip(digits, digits[1:], digits[2:])):
        raise SystemExit(f"number test: series {digits} has an evenly spaced run")


def series_job(name, digits):
    out = f"data/testnumbers/{name}"

    def run_job(ctx):
        text = "\ufeff" + "".join(f"{d}\r\n" for d in digits)
        write_bytes(ctx.out_path(out), text.encode("utf-8"))

    return Job("data:" + out, [out], [__file__], run_job)


def jobs():
    found = [picture("gfx/numbertest/background.png", 800, 600, draw_background),
             picture("gfx/numbertest/results.png", 704, 474, draw_results)]
    for digit in range(1, 10):
        found.append(picture(f"gfx/numbertest/{digit}a.png", BUTTON, BUTTON,
                             draw_button(digit, False)))
        found.append(picture(f"gfx/numbertest/{digit}b.png", BUTTON, BUTTON,
                             draw_button(digit, True)))
    found += [series_job(name, digits) for name, digits in series_files()]
    found += game_speech.speech_jobs(source("speech"),
                                     ("numbertest/instructionf", "numbertest/instructionr"),
                                     __file__)
    return found
