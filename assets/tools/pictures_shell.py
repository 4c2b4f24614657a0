"""Pictures of the shell screens: splash, login, password, new profile, menu, settings, results,
statistics. Each is drawn for the place its screen puts it; the comments give the offsets of
the areas the screens treat as buttons, which are painted here.
"""
import common
from common import read_manuscript, src
import svg
from svg import (BLUE, BLUE_LIGHT, GOLD, GOLD_LIGHT, GREEN, GREY, GREY_LIGHT, INK, ORANGE, PAPER,
                 RED, WHITE)
import texts

TITLES = src("gfx", "titles.txt")
CREDITS = src("gfx", "credits.txt")


def picture(path, w, h, draw, extra_sources=()):
    return common.picture(path, w, h, draw, [__file__, *extra_sources], work=[svg.EMOJI_FILE])


def panel(d, x, y, w, h, fill=PAPER, r=22, sw=4):
    svg.shadowed_rect(d, x + sw / 2, y + sw / 2, w - sw - 4, h - sw - 5, fill, r=r, sw=sw, shadow=5)


def area_button(d, x, y, w, h, fill, inner, r=12):
    """A painted button: the screen reacts to clicks on exactly this rectangle."""
    svg.shadowed_rect(d, x + 1.5, y + 1.5, w - 5, h - 6, fill, r=r, sw=3, shadow=3)
    inner(x + (w - 3.5) / 2, y + (h - 4.5) / 2)


# Splash -----------------------------------------------------------------------------------------
def draw_splash_background(d):
    svg.landscape(d, 800, 600, 400, sun=(0.88, 0.62))
    d.rect(0, 584, 800, 16, "#f3f7ee", opacity=0.9)   # under the notice line on the bottom edge


def draw_title(subtitle):
    def draw(d):
        svg.quill(d, 6, 16, 124)
        d.text(392, 118, "Quillmere", 104, halo=WHITE, halo_width=14)
        d.text(392, 180, subtitle, 34, fill=BLUE, weight="bold", halo=WHITE, halo_width=10)

    return draw


# Login ------------------------------------------------------------------------------------------
# window.png is 390 x 434; the screen centres it, so its corner W is (205, 83). Under the bottom
# row of buttons (from y 399) the screen writes their words; the column's words stand on plates
# right of the window.
LOGIN_W, LOGIN_H = 390, 434
FOLDER_BACK = "#e3a83a"
FOLDER_FRONT = "#f6c85f"


def draw_login_window(d):
    panel(d, 0, 0, LOGIN_W, LOGIN_H)
    # the list of profiles: five entries from (35, 35), 60 pixels apart, 244 x 50 each
    d.rect(20, 22, 276, 316, WHITE, r=12, stroke=GREY, sw=2)
    for k in range(1, 5):
        d.path(f"M32,{30 + 60 * k} L284,{30 + 60 * k}", stroke=GREY_LIGHT, sw=1.5)
    # five hot areas of 55 x 55 at (309, 20 + 69 i)
    def sign_in(cx, cy):
        svg.arrow(d, cx - 2, cy, 28, 1, sw=6)
        d.path(f"M{cx + 14},{cy - 16} L{cx + 14},{cy + 16}", stroke=WHITE, sw=5)

    def new_profile(cx, cy):
        d.emoji("bust-in-silhouette", cx - 20, cy - 18, 34)
        d.circle(cx + 13, cy + 12, 10, GREEN, stroke=WHITE, sw=2)
        d.path(f"M{cx + 13},{cy + 6} L{cx + 13},{cy + 18} M{cx + 7},{cy + 12} L{cx + 19},{cy + 12}",
               stroke=WHITE, sw=3)

    def number_test(cx, cy):
        d.emoji("input-numbers", cx - 19, cy - 19, 38)

    def fetch(cx, cy):
        # profiles fetched from a folder: a folder with a profile card in it, and an arrow
        # that carries them out to the list on the left
        fx, fy, fw = cx - 5, cy - 13, 25   # the folder's back, fw x 24
        d.path(f"M{fx},{fy + 3} Q{fx},{fy} {fx + 3},{fy} L{fx + 8},{fy} L{fx + 11},{fy + 4} "
               f"L{fx + fw - 3},{fy + 4} Q{fx + fw},{fy + 4} {fx + fw},{fy + 7} "
               f"L{fx + fw},{fy + 21} Q{fx + fw},{fy + 24} {fx + fw - 3},{fy + 24} "
               f"L{fx + 3},{fy + 24} Q{fx},{fy + 24} {fx},{fy + 21} Z",
               fill=FOLDER_BACK, stroke=INK, sw=2)
        d.rect(fx + 8, fy - 6, 15, 19, WHITE, r=2.5, stroke=INK, sw=1.5)
        d.emoji("bust-in-silhouette", fx + 8.5, fy - 5, 14)
        d.path(f"M{fx - 2},{fy + 10} L{fx + fw + 2},{fy + 10} L{fx + fw},{fy + 24} "
               f"L{fx},{fy + 24} Z", fill=FOLDER_FRONT, stroke=INK, sw=2)
        ay = cy + 12   # the arrow, from the folder's foot to the left edge
        d.path(f"M{cx + 4},{ay} L{cx - 18},{ay} M{cx - 11},{ay - 7} L{cx - 18},{ay} "
               f"L{cx - 11},{ay + 7}", stroke=WHITE, sw=9)
        svg.arrow(d, cx - 7, ay, 22, -1, colour=BLUE, sw=4.5)

    def helper(cx, cy):
        d.text(cx, cy + 14, "?", 40, fill=WHITE)

    fills = [GREEN, WHITE, WHITE, WHITE, BLUE]
    for i, inner in enumerate([sign_in, new_profile, number_test, fetch, helper]):
        area_button(d, 309, 20 + 69 * i, 55, 55, fills[i], inner)
    # page arrows: 31 x 31 at (110, 355) and (162, 355)
    for x, k in ((110, -1), (162, 1)):
        d.circle(x + 15.5, 371.5, 15, "#000000", opacity=0.22)
        d.circle(x + 15, 370.5, 14.5, BLUE, stroke=INK, sw=2)
        svg.arrow(d, x + 15, 370.5, 14, k, sw=3.5)


def draw_login_end(d):
    svg.tile(d, 0, 0, 70, 40, fill=WHITE, r=10)
    d.emoji("door", 20, 3, 30)
    svg.arrow(d, 49, 18, 14, 1, colour=RED, sw=3.5)


def draw_login_saveas(d):
    svg.tile(d, 0, 0, 70, 40, fill=WHITE, r=10)
    d.emoji("floppy-disk", 11, 5, 28)
    svg.arrow(d, 51, 18, 14, 1, colour=BLUE, sw=3.5)


def draw_login_selected(d):
    # drawn under the chosen entry, from 15 pixels left of it and 2 pixels above it
    d.rect(2, 2, 266, 50, GOLD_LIGHT, r=10, stroke=GOLD, sw=3.5)


def draw_default_picture(d):
    d.rect(0, 0, 50, 50, BLUE_LIGHT)
    d.emoji("bust-in-silhouette", 3, 5, 44)


# Password ---------------------------------------------------------------------------------------
# password.png is 400 x 120, so its corner B is (200, 240); back and OK areas are 55 x 60 at
# (260, 45) and (325, 45); the prompt and the edit box stand from x 70.
def draw_password(d):
    panel(d, 0, 0, 400, 120)
    d.emoji("locked-with-key", 14, 46, 48)
    d.rect(68, 58, 129, 34, WHITE, r=4, stroke=GREY, sw=2)

    def back(cx, cy):
        svg.arrow(d, cx, cy, 26, -1, sw=6)

    def ok(cx, cy):
        svg.tick(d, cx, cy, 30, sw=6)

    area_button(d, 260, 45, 55, 60, ORANGE, back)
    area_button(d, 325, 45, 55, 60, GREEN, ok)


# New profile ------------------------------------------------------------------------------------
# background.png is 400 x 300 (corner B = (200, 150)); buttons are 55 x 55 (see NEWPROFILE).
def draw_newprofile_background(d):
    panel(d, 0, 0, 400, 300)
    # under the name box (200 x 25 at (15, 40)) and the password box (150 x 25 at (225, 40))
    for x, w in ((15, 200), (225, 150)):
        d.rect(x - 1, 39, w + 2, 27, WHITE, r=3, stroke=GREY, sw=2)
    for x, y, w, h in ((9, 94, 132, 67), (204, 94, 187, 67), (9, 159, 197, 67), (9, 224, 197, 67)):
        d.rect(x, y, w, h, "#f3ead8", r=10, stroke="#d9cdb4", sw=1.5)
    # over cancel and create (from y 205) the screen writes their words

    def cancel(cx, cy):
        d.path(f"M{cx - 12},{cy - 12} L{cx + 12},{cy + 12} M{cx + 12},{cy - 12} L{cx - 12},{cy + 12}",
               stroke=WHITE, sw=6)

    def create(cx, cy):
        svg.tick(d, cx, cy, 30, sw=6)

    area_button(d, 270, 230, 55, 55, ORANGE, cancel)
    area_button(d, 330, 230, 55, 55, GREEN, create)


def choice_button(inner):
    """Frame 0: not chosen (white); frame 1: chosen (green ground, thick ring and a tick)."""
    def make(chosen):
        def draw(d):
            if chosen:
                svg.tile(d, 0, 0, 55, 55, fill="#b5e3c3", r=11, sw=4.5)
            else:
                svg.tile(d, 0, 0, 55, 55, fill=WHITE, r=11, sw=2.5)
            inner(d)
            if chosen:
                svg.badge_tick(d, 43, 42, 9)

        return draw

    return make


def stars(n):
    def inner(d):
        spots = {1: [(26, 25)], 2: [(17, 25), (35, 25)], 3: [(26, 15), (15, 33), (37, 33)]}[n]
        r = {1: 16, 2: 11, 3: 10.5}[n]
        for cx, cy in spots:
            svg.star(d, cx, cy, r, sw=1.8)

    return inner


def rounds(n):
    def inner(d):
        d.circle(26, 25, 19, "none", stroke=BLUE, sw=3, opacity=0.45)
        d.path("M40,16 l4,-7 l3,8 z", fill=BLUE, opacity=0.6)
        d.text(26, 34, str(n), 26 if n < 10 else 23)

    return inner


def weeks(n):
    def inner(d):
        d.emoji("tear-off-calendar", 4, 3, 46)
        d.rect(15, 20, 22, 22, WHITE, r=3, opacity=0.92)
        d.text(26, 39, str(n), 21, fill=RED)

    return inner


def person(name):
    def inner(d):
        d.emoji(name, 5, 3, 44)

    return inner


NEWPROFILE = [
    ("lev1btn", stars(1)), ("lev2btn", stars(2)), ("lev3btn", stars(3)),
    ("8rounds", rounds(8)), ("9rounds", rounds(9)), ("10rounds", rounds(10)),
    ("3weeks", weeks(3)), ("4weeks", weeks(4)), ("5weeks", weeks(5)),
    ("boybtn", person("old-man")), ("girlbtn", person("old-woman")),
]


# Menu -------------------------------------------------------------------------------------------
def draw_menu_background(d):
    svg.landscape(d, 800, 600, 470, sky_top="#a9cdee", sky_bottom="#eef5fb", lake=False)


# The line of the day (560 x 30 at (120, 0), above the games' grid, which starts at y 30): a
# pale pill the program writes "Day 7 of 25" and today's games on.
DAYLINE_W, DAYLINE_H = 560, 30


def draw_dayline(d):
    d.rect(2, 3, DAYLINE_W - 4, DAYLINE_H - 4, "#000000", r=13, opacity=0.18)
    d.rect(1, 1, DAYLINE_W - 3, DAYLINE_H - 4, PAPER, r=13, stroke=INK, sw=2)


# The invitation to the reward once the day is done (660 x 196 at (70, 212), over the whole
# middle row of the grid, whose games are all played then): a gift at its left, the program's
# words from x 145 of the picture on. The second frame is its look under the pointer.
INVITE_W, INVITE_H = 660, 196


def draw_invitation(hover):
    def draw(d):
        svg.shadowed_rect(d, 4, 4, INVITE_W - 12, INVITE_H - 13, GOLD_LIGHT if hover else PAPER,
                          r=24, sw=3, shadow=5)
        d.rect(11, 11, INVITE_W - 26, INVITE_H - 27, "none", r=18, stroke=GOLD,
               sw=6 if hover else 4)
        d.emoji("wrapped-gift", 24, 46, 100)
        d.emoji("sparkles", 96, 38, 34)

    return draw


# The panel that says the programme is complete (the size and place of the invitation): a
# trophy at its left; the program writes the title from x 145 and places two buttons under it.
def draw_complete(d):
    svg.shadowed_rect(d, 4, 4, INVITE_W - 12, INVITE_H - 13, PAPER, r=24, sw=3, shadow=5)
    d.rect(11, 11, INVITE_W - 26, INVITE_H - 27, "none", r=18, stroke=GOLD, sw=4)
    d.emoji("trophy", 24, 46, 100)
    d.emoji("sparkles", 96, 38, 34)


# The mark on a played game's box (56 x 56, in the box's top right corner): a large green disc
# with a white tick, ringed in white and ink so that it stands out on the greyed picture.
PLAYED = 56


def draw_played(d):
    c = PLAYED / 2
    d.circle(c + 1.5, c + 2, c - 3, "#000000", opacity=0.25)
    d.circle(c, c, c - 3, WHITE, stroke=INK, sw=2)
    d.circle(c, c, c - 8, GREEN, stroke=INK, sw=1.5)
    svg.tick(d, c, c + 1, c * 1.05, sw=6)


# The reward box's second frame: box.png (pictures_icons.py, an 80 x 90 tile with the gift at
# (9, 18), 60 wide) is frame 0; the week-end animation alternates it with this one, in which
# the lid lifts and light shines out of the gift.
BOX_GIFT_X, BOX_GIFT_Y, BOX_GIFT_SIZE = 9, 18, 60
BOX_LID_LINE = 15 / 32   # where the gift drawing's lid meets the box, as a part of its height


def draw_reward_box_open(d):
    svg.tile(d, 0, 0, 80, 90, fill=d.radial([(0, "#fffbe6", 1), (0.7, "#fff0bd", 1),
                                             (1, "#fde9a9", 1)], cy=0.45, r=0.6), r=16, sw=3)
    split = BOX_GIFT_Y + BOX_GIFT_SIZE * BOX_LID_LINE
    left, right = BOX_GIFT_X + BOX_GIFT_SIZE * 5 / 32, BOX_GIFT_X + BOX_GIFT_SIZE * 27 / 32
    # rays of light fanning out of the open box
    for x0, x1, tip_l, tip_r in ((left + 4, left + 14, 6, 18), (left + 17, right - 17, 30, 50),
                                 (right - 14, right - 4, 62, 74)):
        d.path(f"M{x0:.1f},{split:.1f} L{tip_l},{split - 36:.1f} L{tip_r},{split - 36:.1f} "
               f"L{x1:.1f},{split:.1f} Z", fill="#ffd95a", opacity=0.55)
    d.circle(40, split - 4, 18, d.radial([(0, "#ffffff", 1), (0.5, "#fff6c8", 0.9),
                                          (1, "#fff6c8", 0)]))

    def gift_part(top, bottom, transform=""):
        clip = d.uid("c")
        d.define(f'<clipPath id="{clip}"><rect x="0" y="{top:.2f}" width="80" '
                 f'height="{bottom - top:.2f}"/></clipPath>')
        d.group(lambda: d.group(lambda: d.emoji("wrapped-gift", BOX_GIFT_X, BOX_GIFT_Y,
                                                BOX_GIFT_SIZE),
                                extra=f'clip-path="url(#{clip})"'), transform=transform)

    gift_part(split, 90)
    # the lid, lifted and tipped back about its left end
    gift_part(0, split, f"rotate(-10 {left:.2f} {split:.2f}) translate(2 -9)")
    svg.star(d, 13, 18, 8, sw=1.2)
    svg.star(d, 69, 42, 7, sw=1.2)
    d.emoji("sparkles", 56, 4, 19)


# Settings ---------------------------------------------------------------------------------------
def draw_settings_background(d):
    d.rect(0, 0, 800, 600, d.gradient([(0, "#a9cdee"), (1, "#eef5fb")]))
    # the band of the two rows of buttons (from y 10 and 112) and the words under them
    d.rect(0, 0, 800, 218, "#ffffff", opacity=0.35)
    d.path("M0,218 L800,218", stroke="#8fb3d9", sw=2)
    panel(d, 150, 240, 500, 300)
    d.emoji("gear", 500, 262, 120)
    svg.quill(d, 190, 300, 150)
    d.text(400, 488, "Quillmere", 58, fill=INK)


def draw_offmark(d):
    d.rect(2, 2, 53, 52, WHITE, r=11, opacity=0.55)
    d.circle(28.5, 28, 21, "none", stroke=WHITE, sw=9)
    d.circle(28.5, 28, 21, "none", stroke=RED, sw=6)
    d.path("M13.7,13.2 L43.3,42.8", stroke=WHITE, sw=9, cap="butt")
    d.path("M13.7,13.2 L43.3,42.8", stroke=RED, sw=6, cap="butt")


def draw_credits(d):
    d.rect(0, 0, 800, 600, d.gradient([(0, "#eef5fb"), (1, "#fff8ec")]))
    panel(d, 90, 24, 690, 540)
    svg.quill(d, 118, 48, 80)
    d.text(210, 104, "Quillmere", 56, anchor="start")
    y = 156
    for key, line in read_manuscript(CREDITS):
        size, weight, colour, gap = {"h": (22, "bold", BLUE, 32), "t": (17, "normal", INK, 24),
                                     "s": (16, "normal", INK, 21)}[key]
        if key == "h" and y > 156:
            y += 10
        d.text(120, y, line, size, fill=colour, weight=weight, anchor="start")
        y += gap
    if y > 556:
        raise SystemExit(f"{CREDITS}: the credits run past the page ({y} > 556)")


# Results ----------------------------------------------------------------------------------------
def draw_results_background(d):
    svg.landscape(d, 800, 600, 520, sky_top="#a9cdee", sky_bottom="#f4f8fc", lake=False)
    panel(d, 205, 6, 320, 52, r=18, sw=3)                      # day title between the arrows
    panel(d, 140, 48, 220, 320)                                # best today: icons at x 190
    panel(d, 375, 48, 240, 320)                                # most improved: icons at x 420
    for x in (155, 390):
        d.rect(x, 55, 190, 30, "#f6e7c3", r=8)                 # heading boxes 190 x 30
    panel(d, 130, 432, 520, 112)                               # points and balls lines
    d.rect(146, 466, 78, 62, WHITE, r=10, stroke=GOLD, sw=3)   # the points figure, 70 x 55


def draw_star(d):
    svg.star(d, 20, 21, 18.5, sw=2.2)
    d.circle(15, 15, 3, WHITE, opacity=0.7)


def draw_ball(d):
    d.circle(10, 10, 8.6, d.radial([(0, "#ffffff", 1), (0.45, "#cfe3f7", 1), (1, "#4f8fc6", 1)],
                                   cx=0.38, cy=0.35, r=0.7), stroke=INK, sw=1.6)


# Statistics -------------------------------------------------------------------------------------
def draw_bar(colour):
    def draw(d):
        d.rect(1, 1, 18, 98, d.gradient([(0, svg.mix(colour, "#ffffff", 0.3)), (1, colour)],
                                        x2=1, y2=0), r=4, stroke=INK, sw=1.5)

    return draw


def draw_day_mark(today):
    def draw(d):
        d.emoji("tear-off-calendar", 2, 2, 36)
        d.circle(30, 30, 8, GOLD if today else GREY, stroke=WHITE, sw=2)

    return draw


def jobs():
    titles = dict(read_manuscript(TITLES))
    found = [picture("gfx/splash/background.jpg", 800, 600, draw_splash_background)]
    for lang in texts.LANGUAGES:
        found.append(picture(f"gfx/splash/{lang}.png", 660, 210, draw_title(titles[lang]),
                             [TITLES]))
    found += [
        picture("gfx/login/window.png", LOGIN_W, LOGIN_H, draw_login_window),
        picture("gfx/login/end.png", 70, 40, draw_login_end),
        picture("gfx/login/saveas.png", 70, 40, draw_login_saveas),
        picture("gfx/login/selected.png", 270, 54, draw_login_selected),
        picture("gfx/login/default.png", 50, 50, draw_default_picture),
        picture("gfx/login/password.png", 400, 120, draw_password),
        picture("gfx/newprofile/background.png", 400, 300, draw_newprofile_background),
        picture("gfx/menu/background.jpg", 800, 600, draw_menu_background),
        picture("gfx/menu/box1.png", 80, 90, draw_reward_box_open),
        picture("gfx/menu/dayline.png", DAYLINE_W, DAYLINE_H, draw_dayline),
        picture("gfx/menu/invitation0.png", INVITE_W, INVITE_H, draw_invitation(False)),
        picture("gfx/menu/invitation1.png", INVITE_W, INVITE_H, draw_invitation(True)),
        picture("gfx/menu/complete.png", INVITE_W, INVITE_H, draw_complete),
        picture("gfx/menu/played.png", PLAYED, PLAYED, draw_played),
        picture("gfx/settings/general.jpg", 800, 600, draw_settings_background),
        picture("gfx/settings/offbtn.png", 60, 60, draw_offmark),
        picture("gfx/settings/credits.jpg", 800, 600, draw_credits, [CREDITS]),
        picture("gfx/results/background.jpg", 800, 600, draw_results_background),
        picture("gfx/results/star.png", 40, 40, draw_star),
        picture("gfx/breakout/ball00.png", 20, 20, draw_ball),
        picture("gfx/stat/correctbar.png", 20, 100, draw_bar(GREEN)),
        picture("gfx/stat/wrongbar.png", 20, 100, draw_bar(RED)),
        picture("gfx/stat/yesterday.png", 40, 40, draw_day_mark(False)),
        picture("gfx/stat/today.png", 40, 40, draw_day_mark(True)),
    ]
    for name, inner in NEWPROFILE:
        make = choice_button(inner)
        for frame in (0, 1):
            found.append(picture(f"gfx/newprofile/{name}{frame}.png", 55, 55, make(frame == 1)))
    return found
