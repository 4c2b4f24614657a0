#!/usr/bin/env python3
"""The include graph of src/: layers that only look down, and no circle.

The folders of src/ are layers, lowest first: platform, media, profile, game, games, screens,
app. A file may include headers of its own folder or of a lower one, and no file may reach
itself through its includes. The games and the screens stand side by side although screens
is listed above games: neither includes the other (a scene finds another by its id, and only
app/ knows which class each id makes).

  include_graph.py SRC            check SRC; every offending include is named with its line
  include_graph.py --graph SRC    also print the includes between folders, counted by pair
  include_graph.py --self-test    show that the check finds a bad include, a circle and a
                                  path that names no file, and passes a sound tree

Exit status 0 when the graph holds, 1 when it does not.
"""

import os
import re
import sys
import tempfile
from collections import Counter

LAYERS = ["platform", "media", "profile", "game", "games", "screens", "app"]
# Pairs of layers (including, included) that may not include each other whatever their order.
APART = {("screens", "games"): "the screens find a game by its id, never by its header"}
SOURCE_ENDINGS = (".h", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_includes(src):
    """{file: [(line number, included path relative to src)]} for every source file of src."""
    files = {}
    for folder, _, names in os.walk(src):
        for name in names:
            if not name.endswith(SOURCE_ENDINGS):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            found = []
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if m:
                        found.append((number, m.group(1)))
            files[rel] = found
    return files


def resolve(files, including, target):
    """The file of src that `target` names: from src (the include root), else beside the
    including file. None when neither holds it."""
    if target in files:
        return target
    beside = os.path.normpath(os.path.join(os.path.dirname(including), target)).replace(os.sep, "/")
    return beside if beside in files else None


def layer_of(rel):
    top = rel.split("/", 1)[0] if "/" in rel else ""
    return LAYERS.index(top) if top in LAYERS else None


def find_circle(edges):
    """One circle of the graph as a list of (file, next file) steps, or None."""
    colour = {}
    stack = []

    def visit(unit):
        colour[unit] = 1
        stack.append(unit)
        for nxt in sorted(edges.get(unit, ())):
            if colour.get(nxt) == 1:
                cycle = stack[stack.index(nxt):] + [nxt]
                return list(zip(cycle, cycle[1:]))
            if nxt not in colour:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        colour[unit] = 2
        return None

    sys.setrecursionlimit(max(1000, 4 * len(edges) + 100))
    for unit in sorted(edges):
        if unit not in colour:
            found = visit(unit)
            if found:
                return found
    return None


def check(src):
    """(problems, folder pair counts). Each problem is one line naming file:line and the
    include."""
    files = read_includes(src)
    problems = []
    pairs = Counter()
    edges = {}
    # The include line of each step, for the message of a circle.
    step_line = {}
    for rel in sorted(files):
        own = layer_of(rel)
        if own is None:
            problems.append(f"src/{rel}: lies in no layer (the layers are {', '.join(LAYERS)})")
            continue
        for number, target in files[rel]:
            where = f'src/{rel}:{number}: #include "{target}"'
            hit = resolve(files, rel, target)
            if hit is None:
                problems.append(f"{where}: names no file under src/")
                continue
            theirs = layer_of(hit)
            if theirs is None:
                continue  # reported once as a file in no layer
            pairs[(LAYERS[own], LAYERS[theirs])] += 1
            if theirs > own:
                problems.append(f"{where}: {LAYERS[own]} may not include {LAYERS[theirs]}, "
                                f"a higher layer")
            elif (LAYERS[own], LAYERS[theirs]) in APART:
                problems.append(f"{where}: {LAYERS[own]} may not include {LAYERS[theirs]}: "
                                f"{APART[(LAYERS[own], LAYERS[theirs])]}")
            edges.setdefault(rel, set()).add(hit)
            step_line.setdefault((rel, hit), where)
    circle = find_circle(edges)
    if circle:
        problems.append("an include circle: "
                        + " -> ".join(["src/" + f for f, _ in circle] + ["src/" + circle[0][0]])
                        + "".join("\n  " + step_line[s] for s in circle))
    return problems, pairs


def print_graph(pairs):
    print("includes between folders (including folder -> included folder: count):")
    for (a, b), n in sorted(pairs.items(), key=lambda p: (LAYERS.index(p[0][0]),
                                                          LAYERS.index(p[0][1]))):
        print(f"  {a:8} -> {b:8} {n:4}")


def write_tree(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


# A small tree that holds, and the faults each case adds to it with what the report must name.
SOUND_TREE = {
    "platform/platform.h": "#pragma once\n#include <cstdint>\n",
    "media/sprite.h": '#pragma once\n#include "platform/platform.h"\n',
    "media/sprite.cpp": '#include "media/sprite.h"\n#include "frame_timer.h"\n',
    "media/frame_timer.h": "#pragma once\n",
    "game/game_base.h": '#pragma once\n#include "media/sprite.h"\n',
    "app/app.cpp": '#include "game/game_base.h"\n#include "media/sprite.h"\n',
}
FAULTS = [
    ("an upward include",
     {"media/sprite.h": '#pragma once\n#include "platform/platform.h"\n#include "app/app.h"\n',
      "app/app.h": "#pragma once\n"},
     ['src/media/sprite.h:3: #include "app/app.h": media may not include app']),
    ("an include circle",
     {"game/keys.h": '#pragma once\n#include "game/game_base.h"\n',
      "game/game_base.h": '#pragma once\n#include "media/sprite.h"\n#include "game/keys.h"\n'},
     ["an include circle: src/game/game_base.h -> src/game/keys.h -> src/game/game_base.h",
      'src/game/game_base.h:3: #include "game/keys.h"',
      'src/game/keys.h:2: #include "game/game_base.h"']),
    ("a screen that includes a game",
     {"games/bricks.h": '#pragma once\n#include "game/game_base.h"\n',
      "screens/results.cpp": '#include "game/game_base.h"\n#include "games/bricks.h"\n'},
     ['src/screens/results.cpp:2: #include "games/bricks.h": screens may not include games']),
    ("a path that names no file",
     {"app/app.cpp": '#include "game/gamebase.h"\n'},
     ['src/app/app.cpp:1: #include "game/gamebase.h": names no file under src/']),
    ("a folder that is no layer",
     {"tools/x.cpp": '#include "media/sprite.h"\n'},
     ["src/tools/x.cpp: lies in no layer"]),
]


def self_test():
    failed = []
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, SOUND_TREE)
        problems, _ = check(root)
        if problems:
            failed.append("the sound tree was refused:\n    " + "\n    ".join(problems))
    for what, changes, expected in FAULTS:
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, {**SOUND_TREE, **changes})
            problems, _ = check(root)
            report = "\n".join(problems)
            missing = [e for e in expected if e not in report]
            if not problems or missing:
                failed.append(f"{what}: the report lacks {missing}; it was:\n    "
                              + "\n    ".join(problems or ["(nothing)"]))
            else:
                print(f"found {what}:\n    " + "\n    ".join(problems).replace("\n  ", "\n      "))
    for f in failed:
        print("SELF-TEST FAILED: " + f)
    return 1 if failed else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    graph = "--graph" in argv[1:]
    rest = [a for a in argv[1:] if a != "--graph"]
    if len(rest) != 1:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    problems, pairs = check(rest[0])
    if graph:
        print_graph(pairs)
    for p in problems:
        print(p)
    if problems:
        print(f"the include graph of src/ does not hold: {len(problems)} finding(s)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
