"""The game pictures of the menu (gfx/menu/game0<g><frame>.png), the program's mark and icon.

Each game picture is a 180 x 180 tile: the menu sets nine of them in a 3 x 3 grid from (90, 30)
with 40 pixels between columns and 10 between rows; the game selection shows them at 80 %, the
result screen at 75 x 75 and the statistics at 60 x 54, so every picture is one big, simple
scene that still reads when small. Three frames each:
  a: the game is due (full colour),
  b: not due or not taking part (grey and washed out),
  c: due and under the pointer (a wide gold ring, a little brighter).
"""
import common
import scenes
import svg
from svg import BLUE, GOLD, GREEN, INK, WHITE

SIZE = 180


def lanterns(d):
    d.path("M14,40 C60,56 120,56 166,40", stroke=INK, sw=3)
    d.circle(90, 96, 52, d.radial([(0, "#fff2b0", 0.95), (0.6, "#ffd54a", 0.55),
                                   (1, "#ffd54a", 0)]))
    for x, y, s in ((10, 50, 54), (58, 58, 64), (116, 50, 54)):
        d.path(f"M{x + s / 2},{y - 4} L{x + s / 2},{y + 4}", stroke=INK, sw=2.5)
        d.emoji("red-paper-lantern", x, y, s)
    d.emoji("sparkles", 118, 112, 34)


def house(d):
    d.path("M28,78 L90,30 L152,78 Z", fill="#b5654a", stroke=INK, sw=3)
    d.rect(132, 40, 12, 26, "#8c4a36", stroke=INK, sw=2)
    d.rect(38, 76, 104, 82, "#f3d9b1", stroke=INK, sw=3)
    lit = {1, 3, 8}
    for i in range(9):
        x, y = 47 + (i % 3) * 31, 84 + (i // 3) * 24
        d.rect(x, y, 24, 18, "#ffd54a" if i in lit else "#3c5a80", r=2, stroke=INK, sw=2)
        d.path(f"M{x + 12},{y} L{x + 12},{y + 18} M{x},{y + 9} L{x + 24},{y + 9}", stroke=INK,
               sw=1.2, opacity=0.6)


def block(d, x, y, s, colour, letter):
    k = s * 0.28
    d.path(f"M{x},{y} L{x + k},{y - k} L{x + s + k},{y - k} L{x + s},{y} Z",
           fill=svg.mix(colour, "#ffffff", 0.35), stroke=INK, sw=2.5)
    d.path(f"M{x + s},{y} L{x + s + k},{y - k} L{x + s + k},{y + s - k} L{x + s},{y + s} Z",
           fill=svg.mix(colour, "#000000", 0.3), stroke=INK, sw=2.5)
    d.rect(x, y, s, s, colour, stroke=INK, sw=2.5)
    d.rect(x + 6, y + 6, s - 12, s - 12, "none", r=4, stroke=WHITE, sw=2, opacity=0.7)
    d.text(x + s / 2, y + s * 0.74, letter, s * 0.62, fill=WHITE, halo=INK, halo_width=3)


def blocks(d):
    block(d, 22, 98, 60, "#c8372d", "A")
    block(d, 88, 98, 60, BLUE, "7")
    block(d, 55, 36, 60, GREEN, "K")


def orchestra(d):
    d.emoji("musical-notes", 20, 14, 50)
    d.emoji("violin", 8, 52, 100)
    d.emoji("trumpet", 92, 18, 70)
    d.emoji("drum", 96, 90, 66)


def sea(d):
    d.rect(14, 20, 146, 134, d.gradient([(0, "#8fd0f0"), (1, "#3c8cc4")]), r=18)
    d.path("M14,150 C50,138 90,156 160,142 L160,154 L14,154 Z", fill="#e9d7a6")
    d.emoji("tropical-fish", 24, 32, 64)
    d.emoji("fish", 92, 60, 58)
    d.emoji("blowfish", 40, 94, 52)
    for cx, cy, r in ((132, 40, 6), (140, 28, 4), (126, 22, 3)):
        d.circle(cx, cy, r, "none", stroke=WHITE, sw=2)


def piano(d):
    x0, y0, kw, kh = 20, 44, 17.5, 96
    d.rect(x0 - 6, y0 - 16, kw * 8 + 12, kh + 22, "#2f3542", r=8, stroke=INK, sw=3)
    for i in range(8):
        d.rect(x0 + i * kw, y0, kw, kh, "#ffd54a" if i == 4 else "#fffdf6", r=3, stroke=INK, sw=2)
    for i in (0, 1, 3, 4, 5):
        d.rect(x0 + (i + 1) * kw - 5.5, y0, 11, kh * 0.6, "#1f2430", r=2, stroke=INK, sw=1.5)
    d.circle(x0 + 4.5 * kw, y0 + kh - 14, 6, GOLD, stroke=INK, sw=1.5)


def glyphs(d):
    d.rect(24, 22, 132, 134, "#e7c98a", r=10, stroke=INK, sw=3)
    d.rect(32, 30, 116, 118, "none", r=6, stroke="#b38b45", sw=2)
    d.rect(96, 38, 46, 48, "#ffd54a", r=6, stroke=INK, sw=2)
    ink = "#1f2a44"
    # an eye
    d.path("M40,62 C52,46 76,46 86,62 C76,76 52,76 40,62 Z", fill=WHITE, stroke=ink, sw=3)
    d.circle(63, 62, 7, ink)
    d.path("M56,72 C54,82 50,86 44,86", stroke=ink, sw=3)
    # a looped cross
    d.path("M119,66 C108,60 110,44 119,44 C128,44 130,60 119,66 Z", stroke=ink, sw=3.5)
    d.path("M119,66 L119,82 M107,67 L131,67", stroke=ink, sw=4)
    # a bird
    d.path("M46,136 C44,120 52,104 66,104 C72,104 76,108 78,112 L86,114 L78,118 C78,128 70,134 "
           "60,136 Z", fill=ink)
    d.circle(70, 110, 2, WHITE)
    # water
    d.path("M98,112 l6,-6 l6,6 l6,-6 l6,6 l6,-6 l6,6 M98,128 l6,-6 l6,6 l6,-6 l6,6 l6,-6 l6,6",
           stroke=ink, sw=3.2)


def shop(d):
    d.path("M14,34 L166,34", stroke=INK, sw=4)
    for x in (42, 90, 138):
        d.path(f"M{x},34 L{x},44", stroke=INK, sw=2.5)
        d.path(f"M{x - 14},52 L{x},42 L{x + 14},52", stroke=INK, sw=2.5)
    d.emoji("t-shirt", 12, 42, 60)
    d.emoji("dress", 58, 44, 66)
    d.emoji("coat", 108, 42, 62)
    d.emoji("womans-hat", 62, 110, 56)


def safari(d):
    d.circle(120, 54, 30, d.radial([(0, "#ffe58a", 1), (0.75, "#ffc94a", 1), (1, "#ffc94a", 0)]))
    d.path("M10,150 C60,128 120,136 170,126 L170,158 L10,158 Z", fill="#d9c277")
    d.emoji("giraffe", 10, 22, 88)
    d.emoji("elephant", 92, 74, 76)
    d.emoji("lion", 44, 96, 62)


def mark(d):
    """game00: the program's own mark (a quill over the lake)."""
    d.circle(90, 92, 62, d.gradient([(0, "#bcd9f2"), (1, "#4f8fc6")]), stroke=INK, sw=3)
    d.path("M34,112 C60,100 120,100 146,112 C126,140 56,140 34,112 Z", fill="#2e6ea6", opacity=0.9)
    svg.quill(d, 38, 24, 110)


# Each menu game's picture: its ground colour and its scene.
PICTURES = {
    "china": ("#fbe1d4", lanterns),
    "house": ("#dceaf7", house),
    "blocks": ("#f6e6c6", blocks),
    "orchestra": ("#f4dde2", orchestra),
    "sea": ("#d6eef8", sea),
    "piano": ("#ece9f4", piano),
    "egypt": ("#f5ebcf", glyphs),
    "shop": ("#f8dbe8", shop),
    "safari": ("#e4efcc", safari),
}
MARK = ("#dce8f8", mark)  # game00


def game_picture(look, frame):
    ground, scene = look

    def body(d):
        svg.tile(d, 0, 0, SIZE, SIZE, fill=ground, r=26, sw=4, shadow=4)
        scene(d)

    def draw(d):
        if frame == "b":
            svg.greyed(d, lambda: body(d))
        else:
            body(d)
        if frame == "c":
            d.rect(3.5, 3.5, SIZE - 10.5, SIZE - 11.5, "none", r=25, stroke=GOLD, sw=7)
            d.rect(0.5, 0.5, SIZE - 4.5, SIZE - 5.5, "none", r=27, stroke=INK, sw=1.5)
            d.rect(11, 11, SIZE - 26, SIZE - 27, "#ffffff", r=18, opacity=0.12)

    return draw


def picture(path, w, h, draw, extra_sources=()):
    return common.picture(path, w, h, draw, [__file__, *extra_sources], work=[svg.EMOJI_FILE])


def draw_reward_box(d):
    svg.tile(d, 0, 0, 80, 90, fill="#fde9a9", r=16, sw=3)
    d.emoji("wrapped-gift", 9, 18, 60)
    svg.star(d, 22, 20, 12, sw=1.5)
    svg.star(d, 60, 16, 8, sw=1.2)


def draw_window_icon(d):
    d.rect(8, 8, 240, 240, "#dce8f8", r=48, stroke=INK, sw=8)
    d.circle(128, 132, 86, d.gradient([(0, "#bcd9f2"), (1, "#4f8fc6")]), stroke=INK, sw=5)
    d.path("M52,160 C90,144 166,144 204,160 C176,200 80,200 52,160 Z", fill="#2e6ea6")
    svg.quill(d, 56, 30, 156)


def jobs():
    found = []
    looks = [(0, MARK)] + scenes.by_game(PICTURES, scenes.MENU_GAMES, "pictures_icons.PICTURES")
    for g, look in looks:
        for frame in "abc":
            found.append(picture(f"gfx/menu/game{g:02d}{frame}.png", SIZE, SIZE,
                                 game_picture(look, frame), scenes.SOURCES if g else ()))
    found.append(picture("gfx/menu/box.png", 80, 90, draw_reward_box))
    found.append(picture("gfx/icons/memory.png", 256, 256, draw_window_icon))
    return found
