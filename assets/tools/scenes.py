"""The program's scenes, as its one scene table has them: src/media/scene_list.h, whose rows
(QM_SCENES: the FIRST scene, then a SCENE row for each id) are read here, so that the data
generator knows the same scenes, folders and facts as the program, from the same lines.

A row that cannot be read, or names a kind, music, border or menu place outside the table's,
stops the build with its line. Tables of the generator that are kept per game (border colours,
menu pictures, review sheets) go through by_game(), which stops the build when such a table
names another set of games than the scene table.
"""
import os
import re
import sys
from collections import namedtuple

TABLE = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                     "src", "media", "scene_list.h")

KINDS = {"kScreen": "screen", "kTrainedGame": "trained", "kRewardGame": "reward", "kTest": "test"}
GAME_KINDS = {"trained", "reward", "test"}  # a game of any kind has a data folder of its own
MUSIC = {"kIntroMusic": True, "kNoIntroMusic": False}
BORDERS = {"kNoBorder": None, "kChromeBorder": "chrome", "kOwnBorder": "own"}

# One row of the table. id is None for the first scene, which no id names; border is None,
# "chrome" (drawn by pictures_chrome.py) or "own" (drawn by the game's module); menu_place is
# None but for the trained games.
Scene = namedtuple("Scene", "name id cls folder kind intro_music border menu_place")

_FIRST = re.compile(r'FIRST\(\s*(\w+),\s*"([a-z0-9]+)",\s*(\w+),\s*(\w+)\s*\)')
_SCENE = re.compile(r'SCENE\(\s*(\w+),\s*(\d+),\s*(\w+),\s*"([a-z0-9]+)",\s*(\w+),\s*(\w+),'
                    r'\s*(\w+),\s*(\w+)\s*\)')


def _fact(table, value, what, where):
    if value not in table:
        sys.exit(f"{where}: {what} {value} is none of {', '.join(sorted(table))}")
    return table[value]


def read(path=TABLE):
    """The rows of the table at path, the first scene first."""
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except OSError as e:
        sys.exit(f"qmgen: cannot read the scene table {path}: {e.strerror}")
    start = next((i for i, line in enumerate(lines) if line.startswith("#define QM_SCENES(")), None)
    if start is None:
        sys.exit(f"{path}: no #define QM_SCENES(FIRST, SCENE)")
    rows = []
    for number in range(start + 1, len(lines)):
        line = re.sub(r"/\*.*?\*/", "", lines[number]).rstrip()
        body = line[:-1].strip() if line.endswith("\\") else line.strip()
        where = f"{path}:{number + 1}"
        if body:
            first, scene = _FIRST.fullmatch(body), _SCENE.fullmatch(body)
            if first:
                cls, folder, music, border = first.groups()
                rows.append(Scene(None, None, cls, folder, "first",
                                  _fact(MUSIC, music, "intro music", where),
                                  _fact(BORDERS, border, "border", where), None))
            elif scene:
                name, id_, cls, folder, kind, music, border, place = scene.groups()
                if place != "kNoMenuPlace" and not place.isdigit():
                    sys.exit(f"{where}: menu place {place} is neither kNoMenuPlace nor a number")
                rows.append(Scene(name, int(id_), cls, folder, _fact(KINDS, kind, "kind", where),
                                  _fact(MUSIC, music, "intro music", where),
                                  _fact(BORDERS, border, "border", where),
                                  None if place == "kNoMenuPlace" else int(place)))
            else:
                sys.exit(f"{where}: not a row of the scene table: {body}")
        if not line.endswith("\\"):
            break
    _check(rows, path)
    return rows


def _check(rows, path):
    """The rules the program's compiler checks too, so that a wrong table stops here first."""
    if not rows or rows[0].kind != "first" or any(r.kind == "first" for r in rows[1:]):
        sys.exit(f"{path}: the first row, and only it, is FIRST(...)")
    ids = [r.id for r in rows[1:]]
    if ids != sorted(set(ids)) or ids[0] != 0:
        sys.exit(f"{path}: the scenes' ids go up from 0, row by row, each once")
    folders = [r.folder for r in rows]
    if len(set(folders)) != len(folders):
        sys.exit(f"{path}: a folder names two scenes")
    trained = [r for r in rows if r.kind == "trained"]
    places = sorted(r.menu_place for r in trained if r.menu_place is not None)
    if places != list(range(len(trained))) or any(
            r.menu_place is not None for r in rows if r.kind != "trained"):
        sys.exit(f"{path}: each trained game has a menu place of its own, 0 to the count less one")


SCENES = read()
FIRST = SCENES[0]
BY_ID = {s.id: s for s in SCENES[1:]}
# The games of every kind by id, with the folder of their data: their sources and their module
# <folder>.py in assets/<folder>/, their pictures in gfx/<folder>/.
GAMES = {s.id: s.folder for s in SCENES[1:] if s.kind in GAME_KINDS}
# The trained games, in the order of their menu places (the menu's 3 x 3 grid, row by row).
MENU_GAMES = [s.id for s in sorted((s for s in SCENES if s.kind == "trained"),
                                   key=lambda s: s.menu_place)]
MENU_COLUMNS = 3
# The games played in the common frame (gfx/interface/border<id>.png), and those of them whose
# border the chrome's generator draws.
FRAMED_GAMES = [s.id for s in SCENES if s.border is not None]
CHROME_BORDERS = [s.id for s in SCENES if s.border == "chrome"]
# The folders of the scenes with intro music (sfx/intro/<folder>.mp3).
INTRO_MUSIC = [s.folder for s in SCENES if s.intro_music]


# What a job reads when what it makes follows the table (which game a picture of an id shows):
# such a job depends on these, so that a changed table remakes it.
SOURCES = [os.path.abspath(__file__), TABLE]


def game_id(folder):
    """The id of the game whose data folder is `folder`."""
    return next(i for i, f in GAMES.items() if f == folder)


def grid_place(scene_id):
    """(column, row) of a trained game in the menu's grid."""
    place = BY_ID[scene_id].menu_place
    return place % MENU_COLUMNS, place // MENU_COLUMNS


def by_game(table, ids, what):
    """[(scene id, entry)] of a table keyed by game folder, for the games ids in that order.

    The table must name exactly those games, so that a misspelt or a missing one stops the
    build instead of leaving a file out."""
    wanted = {BY_ID[i].folder for i in ids}
    if set(table) != wanted:
        sys.exit(f"qmgen: {what} names {sorted(set(table) - wanted)} but not "
                 f"{sorted(wanted - set(table))}")
    return [(i, table[BY_ID[i].folder]) for i in ids]
