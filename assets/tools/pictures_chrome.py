"""Buttons (gfx/buttons/) and the common game screen (gfx/interface/).

Sizes follow the places the screens give them:
- square buttons are 60 x 60: the settings row steps by 80, and the statistics header starts
  writing at x 75 right of the stop button at x 10;
- the start button (74 x 58) stands at (10, 511), left of x 90, where the score stone (76 x 28,
  centred on y 586) and its tool tip (at y 540) begin;
- the direction signs (38 x 20) sit at (720, 580) left of the 30 x 30 help button at (760, 570);
- the round lights (16 x 16: to come, current, solved, failed) run along y 581;
- the phase sign (200 x 64) stands at (92, 507), right of the start button and above the
  lights' tray (in the safari at (300, 507), right of the pond, which reaches x 296): a badge
  at its left, the word the program writes from 70 pixels right of its edge over 126; while
  something is said, its words cover the sign's panel right of the badge;
- every game border leaves the field open above y 500 and carries those elements below it.
"""
import common
import scenes
import svg
from svg import BLUE, BLUE_LIGHT, GOLD, GREEN, GREY, GREY_LIGHT, INK, PURPLE, RED, WHITE

BUTTON = 60


def picture(path, w, h, draw, extra_sources=()):
    return common.picture(path, w, h, draw, [__file__, *extra_sources], work=[svg.EMOJI_FILE])


# Square buttons --------------------------------------------------------------------------------
def emoji_button(name, size=40, badge=None, fill=WHITE):
    def draw(d):
        svg.tile(d, 0, 0, BUTTON, BUTTON, fill=fill, r=12)
        off = (BUTTON - 3 - size) / 2
        d.emoji(name, off, off - 1, size)
        if badge:
            badge(d)

    return draw


def corner_badge_emoji(name):
    def draw(d):
        d.circle(43, 42, 13, WHITE, stroke=INK, sw=1.5)
        d.emoji(name, 32, 31, 22)

    return draw


def corner_star(d):
    d.circle(43, 42, 13, WHITE, stroke=INK, sw=1.5)
    svg.star(d, 43, 42.5, 10, sw=1.2)


def corner_play(d):
    d.circle(43, 42, 12, GREEN, stroke=WHITE, sw=2)
    svg.triangle_play(d, 44, 42, 10)


def corner_question(d):
    d.circle(43, 42, 12, BLUE, stroke=WHITE, sw=2)
    d.text(43, 49, "?", 19, fill=WHITE)


def draw_usestop(d):
    svg.tile(d, 0, 0, BUTTON, BUTTON, r=12)
    d.rect(10, 12, 38, 30, BLUE_LIGHT, r=4, stroke=INK, sw=2)   # a little game screen
    d.rect(10, 34, 38, 8, BLUE, r=2)
    d.emoji("stop-sign", 3, 4, 28)
    svg.tick(d, 37, 25, 12, colour=GREEN, sw=3)


def draw_showcorrect(d):
    svg.tile(d, 0, 0, BUTTON, BUTTON, r=12)
    d.circle(28.5, 28, 19, "none", stroke=GOLD, sw=6)
    d.circle(28.5, 28, 22.5, "none", stroke=INK, sw=1.2)
    d.emoji("check-mark-button", 16.5, 16, 24)


def draw_showscore(d):
    svg.tile(d, 0, 0, BUTTON, BUTTON, r=12)
    stone(d, 7, 16, 44, 24)
    d.text(29, 34, "12", 16)


def draw_showwords(d):
    """Spoken words shown: a speech bubble with letters in it."""
    svg.tile(d, 0, 0, BUTTON, BUTTON, r=12)
    d.path("M10,11 L48,11 Q51,11 51,14 L51,37 Q51,40 48,40 L24,40 L15,48 L16,40 L10,40 "
           "Q7,40 7,37 L7,14 Q7,11 10,11 Z", fill=BLUE_LIGHT, stroke=INK, sw=2)
    d.text(29, 33, "Aa", 20)


def draw_selgame(d):
    svg.tile(d, 0, 0, BUTTON, BUTTON, r=12)
    colours = ["#c8372d", "#b5654a", "#c08a3e", "#7a2e3b", "#2f6f9f", "#333a48", "#c9a25a",
               "#b0527a", "#6b8e3a"]
    for i, c in enumerate(colours):
        x, y = 10 + (i % 3) * 13.5, 9 + (i // 3) * 13.5
        d.rect(x, y, 11, 11, GREY_LIGHT if i == 4 else c, r=2.5, stroke=INK, sw=1)
    svg.badge_tick(d, 44, 43, 10)


def draw_newprogramme(d):
    # a calendar begun again: the tear-off calendar with a round arrow in its corner
    svg.tile(d, 0, 0, BUTTON, BUTTON, r=12)
    d.emoji("tear-off-calendar", 6, 5, 40)
    d.circle(43, 42, 13, WHITE, stroke=INK, sw=1.5)
    d.emoji("counterclockwise-arrows-button", 33, 32, 20)


def draw_stat(d):
    svg.tile(d, 0, 0, BUTTON, BUTTON, r=12)
    d.path("M12,10 L12,45 L48,45", stroke=INK, sw=3)
    for y in (20, 28, 36):
        d.path(f"M14,{y} L47,{y}", stroke=GREY_LIGHT, sw=1.5)
    d.path("M16,38 L25,30 L33,34 L45,16", stroke=BLUE, sw=4)
    for x, y in ((16, 38), (25, 30), (33, 34), (45, 16)):
        d.rect(x - 3, y - 3, 6, 6, BLUE, stroke=INK, sw=1)


def draw_stop(d):
    svg.tile(d, 0, 0, BUTTON, BUTTON, r=12)
    d.emoji("stop-sign", 7, 6, 44)


def draw_helpsmall(d):
    d.circle(15.5, 16, 13.5, "#000000", opacity=0.25)
    d.circle(15, 15, 13.5, BLUE, stroke=WHITE, sw=2)
    d.circle(15, 15, 14.5, "none", stroke=INK, sw=1)
    d.text(15, 22.5, "?", 21, fill=WHITE)


START_W, START_H = 74, 58


def draw_start(lit):
    def draw(d):
        w, h = START_W, START_H
        fill = "#3fae6e" if lit else GREEN
        svg.shadowed_rect(d, 2, 2, w - 6, h - 7, fill, r=16, sw=3)
        if lit:
            d.rect(5, 5, w - 12, h - 13, "none", r=13, stroke=GOLD, sw=3.5)
        svg.triangle_play(d, w / 2, h / 2 - 2, 26 if lit else 24)

    return draw


def small_toggle(w, h, chosen):
    def draw(d):
        if chosen:
            d.rect(1, 1, w - 2, h - 2, GOLD, r=6, stroke=INK, sw=2)
        else:
            d.rect(0.75, 0.75, w - 1.5, h - 1.5, WHITE, r=6, stroke=GREY, sw=1.5)

    return draw


# Game screen -----------------------------------------------------------------------------------
def stone(d, x, y, w, h):
    d.rect(x + 1, y + 2, w, h, "#000000", r=h / 2, opacity=0.22)
    d.rect(x, y, w, h, d.gradient([(0, "#f4efe4"), (1, "#d8cfbd")]), r=h / 2, stroke=INK, sw=1.5)


def draw_scorestone(d):
    stone(d, 1, 1, 73, 25)


def draw_direction(forwards):
    def draw(d):
        fill = BLUE if forwards else PURPLE
        d.rect(1, 1, 36, 18, fill, r=9, stroke=INK, sw=1.5)
        svg.arrow(d, 19, 10, 18, 1 if forwards else -1, sw=3)

    return draw


# The green and the red of a solved and a failed round, dark enough that the white tick and
# cross on them keep 5:1.
SOLVED_GREEN, FAILED_RED = "#237a47", RED


def solved_disc(d, cx, cy, r):
    d.circle(cx, cy, r, SOLVED_GREEN, stroke=INK, sw=max(r * 0.08, 1))
    svg.tick(d, cx, cy + r * 0.04, r * 1.15, sw=max(r * 0.24, 2))


def failed_diamond(d, cx, cy, r):
    d.path(f"M{cx},{cy - r} L{cx + r},{cy} L{cx},{cy + r} L{cx - r},{cy} Z", fill=FAILED_RED,
           stroke=INK, sw=max(r * 0.08, 1))
    k = r * 0.34
    d.path(f"M{cx - k},{cy - k} L{cx + k},{cy + k} M{cx + k},{cy - k} L{cx - k},{cy + k}",
           stroke=WHITE, sw=max(r * 0.24, 2))


def draw_roundled(state):
    def draw(d):
        if state == 0:    # still to come
            d.circle(8, 8, 6.2, WHITE, stroke=GREY, sw=2)
        elif state == 1:  # the current round
            d.circle(8, 8, 7, GOLD, stroke=INK, sw=1.5)
            d.circle(6.5, 6.2, 2.2, WHITE, opacity=0.8)
        elif state == 2:  # solved: a green disc with a tick
            d.circle(8, 8, 7.8, WHITE)
            solved_disc(d, 8, 8, 6.4)
        else:             # failed: a red diamond with a cross, told apart by shape as by colour
            # (a white rim parts both from the darker trays, the red and green ones too)
            d.path("M8,0 L16,8 L8,16 L0,8 Z", fill=WHITE)
            failed_diamond(d, 8, 8, 7.0)

    return draw


def draw_showcorrect_marker(frame):
    def draw(d):
        r = 44 if frame == 0 else 49
        d.circle(55, 55, r, "none", stroke=INK, sw=10.5)
        d.circle(55, 55, r, "none", stroke=GOLD if frame == 0 else "#ffd75e", sw=7.5)
        for k in range(4):  # four notches so the ring reads as a marker, not a frame
            a = k * 90
            d.group(lambda: d.rect(55 - 3, 55 - r - 9, 6, 9, INK, r=1.5),
                    transform=f"rotate({a} 55 55)")

    return draw


# The phase sign: watch, listen, your turn, round solved, round failed. A badge on a pale
# panel; the panel's tint changes with the phase, the badge's picture tells it without colour.
SIGN_W, SIGN_H = 200, 64
SIGN_PANELS = [BLUE_LIGHT, BLUE_LIGHT, svg.GOLD_LIGHT, svg.GREEN_LIGHT, "#fbe1dc"]
def draw_sign(state):
    def draw(d):
        d.rect(18, 11, 180, 48, "#000000", r=24, opacity=0.22)
        d.rect(16, 8, 180, 48, SIGN_PANELS[state], r=24, stroke=INK, sw=2)
        cx, cy = 32, 32
        if state == 3:
            d.circle(cx, cy, 30, WHITE)
            solved_disc(d, cx, cy, 27)
        elif state == 4:
            d.path(f"M{cx},{cy - 32} L{cx + 32},{cy} L{cx},{cy + 32} L{cx - 32},{cy} Z", fill=WHITE)
            failed_diamond(d, cx, cy, 29)
        else:
            ring = GOLD if state == 2 else BLUE
            d.circle(cx, cy, 29, WHITE, stroke=ring, sw=4)
            d.circle(cx, cy, 31, "none", stroke=INK, sw=1.5)
            name = ["eye", "ear", "backhand-index-pointing-up"][state]
            d.emoji(name, cx - 20, cy - 20, 40)

    return draw


# A mark at an answered item for a moment: a green disc with a tick, a red diamond with a
# cross, as the round lights but large, on a white rim that parts them from any field.
MARK = 48


def draw_answer_mark(right):
    def draw(d):
        c = MARK / 2
        if right:
            d.circle(c, c, c - 1, WHITE, stroke=INK, sw=1)
            solved_disc(d, c, c, c - 5)
        else:
            d.path(f"M{c},0.5 L{MARK - 0.5},{c} L{c},{MARK - 0.5} L0.5,{c} Z", fill=WHITE,
                   stroke=INK, sw=1)
            failed_diamond(d, c, c, c - 5)

    return draw


# The light behind a musician or an animal while it plays: drawn at the item's size and more,
# so the program scales it (it is loaded uncached).
def draw_spotlight(d):
    glow = d.radial([(0, "#ffffff", 0.95), (0.42, "#fff3b0", 0.9), (0.72, GOLD, 0.55),
                     (0.86, GOLD, 0.35), (1, GOLD, 0)])
    d.circle(120, 120, 119, glow)
    d.circle(120, 120, 96, "none", stroke=WHITE, sw=5, opacity=0.9)


# Colours of each framed game's border: main colour, trim.
BORDERS = {
    "china": ("#a8322b", "#f2c14e"),       # lamps
    "house": ("#9c5a43", "#f3d9b1"),       # windows
    "blocks": ("#a87532", "#f6deb0"),      # letter blocks
    "orchestra": ("#74303c", "#f2c14e"),
    "sea": ("#2f6f9f", "#bfe3f5"),         # fish
    "piano": ("#2f3542", "#f5efe0"),
    "egypt": ("#b38b45", "#f6e3b5"),       # glyphs
    "shop": ("#a34a72", "#f8d7e6"),
    "safari": ("#5f7f34", "#e6ddb0"),
    "numbertest": ("#2e5eaa", "#dce8f8"),
}
FIELD_BOTTOM = 500


def draw_border(colours):
    main, trim = colours

    def draw(d):
        w, h, t = 800, 600, 9
        mask = d.uid("m")
        d.define(f'<mask id="{mask}"><rect width="{w}" height="{h}" fill="white"/>'
                 f'<rect x="{t}" y="{t}" width="{w - 2 * t}" height="{FIELD_BOTTOM - t}" rx="18" '
                 f'fill="black"/></mask>')
        body = d.gradient([(0, main), (1, svg.mix(main, "#000000", 0.25))])
        d.add(f'<rect width="{w}" height="{h}" fill="{body}" mask="url(#{mask})"/>')
        # A dark edge and a light trim line around the field make it stand clear of the frame.
        d.rect(t - 1, t - 1, w - 2 * t + 2, FIELD_BOTTOM - t + 2, "none", r=19, stroke=INK, sw=2.5)
        d.rect(t - 4.5, t - 4.5, w - 2 * t + 9, FIELD_BOTTOM - t + 9, "none", r=22, stroke=trim,
               sw=1.8, opacity=0.9)
        # The tray of the round lights, centred on x 400.
        d.rect(248, 575, 304, 24, svg.mix(main, "#000000", 0.35), r=12, opacity=0.9)
        d.rect(248, 575, 304, 24, "none", r=12, stroke=trim, sw=1.2, opacity=0.7)

    return draw


def jobs():
    buttons = [
        ("stop.png", draw_stop),
        ("options.png", emoji_button("gear", 42)),
        ("stat.png", draw_stat),
        ("results.png", emoji_button("trophy", 42)),
        ("menumusic.png", emoji_button("musical-note", 36, corner_badge_emoji("house"))),
        ("intromusic.png", emoji_button("musical-notes", 36, corner_play)),
        ("rewardspeech.png", emoji_button("speaking-head", 38, corner_star)),
        ("readyspeech.png", emoji_button("speaking-head", 38,
                                         corner_badge_emoji("backhand-index-pointing-right"))),
        ("usestop.png", draw_usestop),
        ("showcorrect.png", draw_showcorrect),
        ("pianohelp.png", emoji_button("musical-keyboard", 38, corner_question)),
        ("showscore.png", draw_showscore),
        ("selgame.png", draw_selgame),
        ("about.png", emoji_button("information", 42)),
        ("reset.png", emoji_button("counterclockwise-arrows-button", 42)),
        ("newprogramme.png", draw_newprogramme),
        ("showwords.png", draw_showwords),
        ("save.png", emoji_button("floppy-disk", 40)),
        ("print.png", emoji_button("printer", 40)),
    ]
    found = [picture("gfx/buttons/" + name, BUTTON, BUTTON, draw) for name, draw in buttons]
    found += [
        picture("gfx/buttons/startbutton0.png", START_W, START_H, draw_start(False)),
        picture("gfx/buttons/startbutton1.png", START_W, START_H, draw_start(True)),
        picture("gfx/buttons/helpsmall.png", 30, 30, draw_helpsmall),
        # 34 wide: "Alle" fits at the statistics page's 16 pixels; six of them end short of the
        # print button at x 660.
        picture("gfx/buttons/weekbtn0.png", 34, 22, small_toggle(34, 22, False)),
        picture("gfx/buttons/weekbtn1.png", 34, 22, small_toggle(34, 22, True)),
        picture("gfx/buttons/stattype0.png", 100, 22, small_toggle(100, 22, False)),
        picture("gfx/buttons/stattype1.png", 100, 22, small_toggle(100, 22, True)),
        picture("gfx/interface/fwdir.png", 38, 20, draw_direction(True)),
        picture("gfx/interface/bwdir.png", 38, 20, draw_direction(False)),
        picture("gfx/interface/scorestone.png", 76, 28, draw_scorestone),
        picture("gfx/interface/showcorrect0.png", 110, 110, draw_showcorrect_marker(0)),
        picture("gfx/interface/showcorrect1.png", 110, 110, draw_showcorrect_marker(1)),
    ]
    found += [picture(f"gfx/interface/sign{i}.png", SIGN_W, SIGN_H, draw_sign(i)) for i in range(5)]
    found += [picture(f"gfx/interface/answermark{i}.png", MARK, MARK, draw_answer_mark(i == 0))
              for i in range(2)]
    found.append(picture("gfx/interface/spotlight.png", 240, 240, draw_spotlight))
    # The round lights: to come, current, solved, failed (in the order the game loads them).
    found += [picture(f"gfx/interface/roundled{i}.png", 16, 16, draw_roundled(i)) for i in range(4)]
    # The safari game draws its own border9.png (assets/safari/): open around the frog's pond.
    # (BORDERS has the colours of every framed game; those that draw their own take theirs.)
    borders = scenes.by_game(BORDERS, scenes.FRAMED_GAMES, "pictures_chrome.BORDERS")
    found += [picture(f"gfx/interface/border{g}.png", 800, 600, draw_border(colours),
                      scenes.SOURCES)
              for g, colours in borders if g in scenes.CHROME_BORDERS]
    return found

