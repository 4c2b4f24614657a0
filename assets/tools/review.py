#!/usr/bin/env python3
"""Contact sheets of the generated pictures at their places on the 800 x 600 screen.

  review.py DATA_DIR OUT_DIR

composes each shell screen and the common game screen from the generated files, at the
coordinates the screens use, with sample texts where the program writes them, so the art can
be checked for fit before (and besides) screenshots of the running program; and, for every
game, items<SceneId>.png: all its items side by side at their real size, in every look and
frame, over its own background, so that look-alikes and weak contrast show at a glance.
"""
import glob
import os
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from common import tool  # noqa: E402
from scenes import FRAMED_GAMES, MENU_GAMES, by_game, grid_place  # noqa: E402

FONT = "Liberation-Sans"


class Screen:
    def __init__(self, data, base=None, colour=None):
        self.data = data
        self.args = []
        if base:
            self.args += [self.p(base), "-resize", "800x600!"]
        else:
            self.args += ["-size", "800x600", f"xc:{colour or 'white'}"]

    def p(self, rel):
        return os.path.join(self.data, rel)

    def size(self, rel):
        out = subprocess.run([tool("identify"), "-format", "%w %h", self.p(rel)],
                             stdout=subprocess.PIPE, check=True).stdout.split()
        return int(out[0]), int(out[1])

    def put(self, rel, x, y, w=None, h=None):
        self.args += ["(", self.p(rel)]
        if w:
            self.args += ["-resize", f"{w}x{h}!"]
        self.args += [")", "-geometry", f"+{int(x)}+{int(y)}", "-composite"]

    def text(self, x, y_top, s, size, colour="black", box=False):
        """Text with its top at y_top, as the program places labels; box = tool-tip box."""
        if box:
            w = int(len(s) * size * 0.52) + 4
            self.args += ["-fill", "#FFFFE1", "-stroke", "black", "-strokewidth", "1", "-draw",
                          f"rectangle {int(x)},{int(y_top)} {int(x + w)},{int(y_top + size * 1.15)}",
                          "-stroke", "none"]
        self.args += ["-font", FONT, "-pointsize", str(size), "-fill", colour, "-annotate",
                      f"+{int(x)}+{int(y_top + size * 0.9)}", s]

    def save(self, out):
        subprocess.run([tool("convert")] + self.args + ["-strip", out], check=True)


def splash(data):
    s = Screen(data, "gfx/splash/background.jpg")
    w, _ = s.size("gfx/splash/english.png")
    s.put("gfx/splash/english.png", 400 - w / 2, 35)
    s.text(330, 600 - 12, "© 2026 The Quillmere developers", 10)
    return s


def login(data, names=("Anna", "Birgit", "Carl", "Guided tour", "Erik")):
    s = splash(data)
    w, h = s.size("gfx/login/window.png")
    wx, wy = 400 - w // 2, 300 - h // 2
    s.put("gfx/login/window.png", wx, wy)
    s.put("gfx/login/selected.png", wx + 20, wy + 35 - 2)
    for k, name in enumerate(names):
        y = wy + 35 + 60 * k
        s.put("gfx/login/default.png", wx + 35, y)
        s.args += ["-fill", "none", "-stroke", "black", "-strokewidth", "2", "-draw",
                   f"rectangle {wx + 35},{y} {wx + 85},{y + 50}", "-stroke", "none"]
        s.text(wx + 90, y, name, 20)
    s.put("gfx/login/end.png", wx + 28, wy + 357)
    s.put("gfx/login/saveas.png", wx + 248, wy + 357)
    s.text(wx + 309 + 6, wy + 20 - 16, "Sign in", 12, box=True)
    return s


def password(data):
    s = login(data)
    w, h = s.size("gfx/login/password.png")
    bx, by = 400 - w // 2, 300 - h // 2
    s.put("gfx/login/password.png", bx, by)
    s.text(bx + 70, by + 45 - 3, "Password", 20)
    s.args += ["-fill", "white", "-stroke", "#7a7a7a", "-draw",
               f"rectangle {bx + 70},{by + 60} {bx + 195},{by + 90}", "-stroke", "none"]
    s.text(400 - 30, 255, "Go back", 12, box=True)
    return s


def newprofile(data):
    s = splash(data)
    w, h = s.size("gfx/newprofile/background.png")
    bx, by = 400 - w // 2, 300 - h // 2
    s.put("gfx/newprofile/background.png", bx, by)
    buttons = [("lev1btn", 15, 165, 1), ("lev2btn", 80, 165, 0), ("lev3btn", 145, 165, 0),
               ("8rounds", 15, 230, 1), ("9rounds", 80, 230, 0), ("10rounds", 145, 230, 0),
               ("3weeks", 210, 100, 0), ("4weeks", 270, 100, 0), ("5weeks", 330, 100, 1),
               ("boybtn", 15, 100, 1), ("girlbtn", 80, 100, 0)]
    for name, x, y, chosen in buttons:
        s.put(f"gfx/newprofile/{name}{chosen}.png", bx + x, by + y)
    for x, w in ((15, 200), (225, 150)):
        s.args += ["-fill", "white", "-stroke", "#7a7a7a", "-draw",
                   f"rectangle {bx + x},{by + 40} {bx + x + w},{by + 65}", "-stroke", "none"]
    s.text(bx + 13, by + 47 - 23, "Name", 20)
    s.text(bx + 223, by + 47 - 23, "Password", 20)
    s.text(bx + 15, by + 75, "Train for 5 weeks", 12, box=True)
    return s


GRID_DUE = {1: "a", 2: "b", 3: "a", 4: "c", 5: "a", 6: "b", 7: "a", 8: "a", 9: "a"}


def menu(data):
    s = Screen(data, "gfx/menu/background.jpg")
    s.put("gfx/buttons/stop.png", 10, 10)
    w, h = s.size("gfx/buttons/options.png")
    s.put("gfx/buttons/options.png", 800 - w - 10, 10)
    gw, gh = s.size("gfx/menu/game01a.png")
    for g in MENU_GAMES:
        col, row = grid_place(g)
        s.put(f"gfx/menu/game{g:02d}{GRID_DUE[g]}.png", 90 + col * (gw + 40), 30 + row * (gh + 10))
    bw, bh = s.size("gfx/menu/box.png")
    s.put("gfx/menu/box.png", 800 - bw - 10, 600 - bh)
    return s


def selectgame(data):
    s = Screen(data, colour="#4069B0")
    gw, gh = s.size("gfx/menu/game01a.png")
    gw, gh = int(gw * 0.8), int(gh * 0.8)
    for g in MENU_GAMES:
        col, row = grid_place(g)
        frame = "b" if g in (3, 7) else ("c" if g == 5 else "a")
        s.put(f"gfx/menu/game{g:02d}{frame}.png", 150 + col * (gw + 40), 80 + row * (gh + 10), gw, gh)
    s.put("gfx/buttons/stop.png", 10, 20)
    return s


SETTINGS = ["stop", "stat", "results", "menumusic", "intromusic", "rewardspeech", "readyspeech",
            "usestop", "showcorrect", "pianohelp", "showscore", "selgame", "about", "reset",
            "newprogramme"]


def settings(data):
    s = Screen(data, "gfx/settings/general.jpg")
    for i, name in enumerate(SETTINGS):
        x, y = (10 + 80 * i, 10) if i < 10 else (10 + 80 * (i - 10), 90)
        s.put(f"gfx/buttons/{name}.png", x, y)
        if name in ("intromusic", "showcorrect", "rewardspeech"):
            s.put("gfx/settings/offbtn.png", x, y)
    s.text(400 - 75, 170, "Spoken praise on or off", 12, box=True)
    return s


def credits(data):
    s = Screen(data, "gfx/settings/credits.jpg")
    s.put("gfx/buttons/stop.png", 10, 10)
    s.text(800 - 5 - 62, 600 - 5 - 14, "Version 1.2", 12)
    return s


def results(data):
    s = Screen(data, "gfx/results/background.jpg")
    s.put("gfx/buttons/stop.png", 10, 10)
    w, h = s.size("gfx/buttons/startbutton0.png")
    s.put("gfx/buttons/startbutton1.png", 800 - w - 10, 600 - h - 10)
    dw, dh = s.size("gfx/interface/bwdir.png")
    s.put("gfx/interface/bwdir.png", 245 - dw / 2, 20)
    s.put("gfx/interface/fwdir.png", 485 - dw / 2, 20)
    s.text(360 - 20, 15, "Day 3", 16)
    s.text(155, 55, "Best today", 20)
    s.text(390, 55, "Most improved", 20)
    sw, sh = s.size("gfx/results/star.png")
    for col, (ix, vx) in enumerate(((190, 280), (420, 510))):
        for i, g in enumerate((4, 1, 7) if col == 0 else (2, 9, 5)):
            y = 110 + i * 80
            s.put(f"gfx/menu/game{g:02d}a.png", ix, y, 75, 75)
            s.text(vx, y + 37 - 3 - 10, str(40 - 7 * i - 3 * col), 20)
        s.put("gfx/results/star.png", ix - sw + 2, 110 + 37 - sh / 2)
    for k in range(3):
        s.put("gfx/breakout/ball00.png", 466 + 24 * k, 263 + 2 * k)
    s.text(150 + 8, 470 + 10, "312", 30)
    s.text(305, 450, "Your points: 312 = ", 16)
    s.text(305, 480, "3 balls for the brick game", 16)
    return s


def stats(data):
    s = Screen(data, colour="white")
    s.put("gfx/buttons/stop.png", 10, 10)
    w, h = s.size("gfx/buttons/save.png")
    s.put("gfx/buttons/save.png", 800 - w - 10, 10)
    s.put("gfx/buttons/print.png", 800 - 2 * w - 20, 10)
    ww, wh = s.size("gfx/buttons/weekbtn0.png")
    for i in range(6):
        x = 428 + i * (ww + 5)
        s.put(f"gfx/buttons/weekbtn{1 if i == 1 else 0}.png", x, 30)
        s.text(x + 10 if i < 5 else x + 5, 34, str(i + 1) if i < 5 else "All", 12)
    tw, th = s.size("gfx/buttons/stattype0.png")
    s.put("gfx/buttons/stattype1.png", 428, 5)
    s.put("gfx/buttons/stattype0.png", 428 + tw + 5, 5)
    s.text(450, 9, "Points", 12)
    s.text(428 + tw + 5 + 30, 9, "Items", 12)
    s.text(75, 8, "Progress on 12/18/26", 14)
    s.text(75, 33, "Profile: Anna (level 1)", 12)
    s.text(75, 58, "Programme day 7", 12)
    s.text(315, 33, "Choose a week:", 12)
    s.text(220, 58, "Click a game picture to see all its days", 12)
    y_line = 10 + h + 34
    s.args += ["-fill", "black", "-draw", f"rectangle 0,{y_line} 800,{y_line}"]
    for g in MENU_GAMES:
        col, row = grid_place(g)
        x, y = 100 + col * 240, 135 + row * 170
        s.args += ["-stroke", "black", "-draw", f"line {x},{y} {x},{y + 100}", "-draw",
                   f"line {x},{y + 100} {x + 120},{y + 100}", "-stroke", "none"]
        s.put(f"gfx/menu/game{g:02d}a.png", x + 125, y - 15, 60, 54)
    return s


def game(data, scene_id, field_colour):
    s = Screen(data, colour=field_colour)
    s.put(f"gfx/interface/border{scene_id}.png", 0, 0)
    s.put("gfx/interface/fwdir.png", 720, 580)
    s.put("gfx/buttons/helpsmall.png", 760, 570)
    w, h = s.size("gfx/interface/scorestone.png")
    s.put("gfx/interface/scorestone.png", 90, 586 - h / 2)
    s.text(90 + w / 2 - 17, 586 - 12, "128", 20)
    lw, lh = s.size("gfx/interface/roundled0.png")
    n = 10
    x0 = 400 - (n * lw + n * 10) / 2
    for i in range(n):
        frame = (3 if i == 1 else 2) if i < 3 else (1 if i == 3 else 0)
        s.put(f"gfx/interface/roundled{frame}.png", x0 + i * (lw + 10), 581)
    s.put("gfx/buttons/stop.png", 10, 10)
    s.put("gfx/buttons/startbutton0.png", 10, 511)
    mw, mh = s.size("gfx/interface/showcorrect0.png")
    s.put("gfx/interface/showcorrect0.png", 400 - mw / 2, 250 - mh / 2)
    s.text(400 - 60, 540, "The rounds of this game", 12, box=True)
    return s


FIELDS = {"china": "#3b2f4f", "house": "#9ccbe8", "blocks": "#efe3c8", "orchestra": "#5a2030",
          "sea": "#2e86c1", "piano": "#e9e3d3", "egypt": "#e7cf98", "shop": "#f3e1ea",
          "safari": "#cfe0a6", "numbertest": "#004184"}


# Each game's items, in groups: a title and the files (wildcard patterns, each taken in name
# order); "ring:" puts the fish game's show-correct ring over the picture.
ITEMS = {
    "china": ("gfx/china/background.png", [("lamps: dark, lit", ["gfx/china/lamp*.png"])]),
    "house": ("gfx/house/background.jpg", [("windows", ["gfx/house/window*.png"])]),
    "blocks": ("gfx/blocks/background0.jpg", [
        ("the fields with their blocks (the letters are written by the program)",
         ["gfx/blocks/background*.jpg"])]),
    "orchestra": ("gfx/orchestra/background.jpg", [
        ("musicians: at rest, then playing", ["gfx/orchestra/[1-9]?.png"])]),
    "sea": ("gfx/sea/background.jpg", [
        ("fish: right, turning, left, turning",
         ["gfx/sea/fish/normal/fish*.png"]),
        ("lit", ["gfx/sea/fish/lit/fish*.png"]),
        ("the ring after a mistake (on fish 3), the bubbles",
         ["ring:gfx/sea/fish/normal/fish3a.png", "gfx/sea/bubbles/bubble*.png"])]),
    "piano": ("gfx/piano/background.png", [("keys", ["gfx/piano/key*.png"])]),
    "egypt": ("gfx/egypt/background.jpg", [
        ("glyphs: normal, chosen", ["gfx/egypt/glyph[0-9][0-9]?.png"])]),
    "shop": ("gfx/shop/background.jpg", [
        ("garments: on the rail, chosen", ["gfx/shop/color*.png"])]),
    "safari": ("gfx/safari/background.jpg", [
        ("animals: at rest, then their act", [f"gfx/safari/{a}*.png" for a in (
            "parrot", "buffalo", "elephant", "lion", "zebra", "monkey", "flamingo", "wasp",
            "snake", "frog")])]),
    "numbertest": ("gfx/numbertest/background.png", [
        ("number buttons", ["gfx/numbertest/[1-9]?.png"])]),
}
SHEET_W, GAP, TITLE = 800, 10, 22


def items_sheet(data, items, out):
    """Lays the game's items out in rows at their real size over its tiled background."""
    background, groups = items
    placed, titles = [], []
    x, y = GAP, GAP
    for title, patterns in groups:
        x, y = GAP, (y if not placed else y + GAP)
        titles.append((GAP, y, title))
        y += TITLE
        row_h = 0
        files = []
        for pattern in patterns:
            ring = pattern.startswith("ring:")
            pattern = pattern[5:] if ring else pattern
            found = sorted(glob.glob(os.path.join(data, pattern)), key=str.lower)
            files += [(f, ring) for f in found]
        for path, ring in files:
            w, h = Screen(data).size(os.path.relpath(path, data))
            extra = (24, 14) if ring else (0, 0)
            if x + w + extra[0] > SHEET_W - GAP and x > GAP:
                x, y = GAP, y + row_h + GAP
                row_h = 0
            placed.append((path, x + extra[0] // 2, y + extra[1] // 2, ring))
            x += w + extra[0] + GAP
            row_h = max(row_h, h + extra[1])
        y += row_h
    height = y + GAP
    args = ["-size", f"{SHEET_W}x{height}", f"tile:{os.path.join(data, background)}"]
    for path, px, py, ring in placed:
        args += [path, "-geometry", f"+{px}+{py}", "-composite"]
        if ring:
            rw, rh = Screen(data).size("gfx/sea/showcorrect0.png")
            w, h = Screen(data).size(os.path.relpath(path, data))
            args += [os.path.join(data, "gfx/sea/showcorrect0.png"), "-geometry",
                     f"+{px + w // 2 - rw // 2}+{py + h // 2 - rh // 2}", "-composite"]
    for tx, ty, title in titles:
        args += ["-font", FONT, "-pointsize", "16", "-fill", "black", "-undercolor", "white",
                 "-annotate", f"+{tx}+{ty + 16}", f" {title} ", "+undercolor"]
    subprocess.run([tool("convert")] + args + ["-strip", out], check=True)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    data, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    screens = {"splash": splash, "login": login, "password": password, "newprofile": newprofile,
               "menu": menu, "selectgame": selectgame, "settings": settings, "credits": credits,
               "results": results, "stats": stats}
    for name, make in screens.items():
        make(data).save(os.path.join(out, name + ".png"))
        print(os.path.join(out, name + ".png"))
    items = dict(by_game(ITEMS, FRAMED_GAMES, "review.ITEMS"))
    for scene_id, colour in by_game(FIELDS, FRAMED_GAMES, "review.FIELDS"):
        path = os.path.join(out, f"game{scene_id}.png")
        game(data, scene_id, colour).save(path)
        print(path)
        path = os.path.join(out, f"items{scene_id}.png")
        items_sheet(data, items[scene_id], path)
        print(path)


if __name__ == "__main__":
    main()
