#!/usr/bin/env python3
"""A scene table that breaks its rules stops both builds, and says why.

Each case changes one row of a copy of src/media/scene_list.h, then
  - compiles a file that includes the copy (the program's build): it must fail, naming the
    rule or the unknown word;
  - reads the copy with assets/tools/scenes.py (the data build): it must stop with a message
    that names the line or the rule.
The sound table must pass both, so that a failure is the row's and not the harness's.

  broken_rows.py SRC CXX     SRC the repository's root, CXX the C++ compiler
"""

import os
import re
import subprocess
import sys
import tempfile

CHINA_ROW = re.compile(r"^(  SCENE\(kChinaScene, +1, CChina, +\"china\", +)kTrainedGame(, .*)$",
                       re.M)

# (what, how to change the table's text, what the compiler says, what the data build says)
CASES = [
    ("a kind outside the table's kinds",
     lambda t: CHINA_ROW.sub(r"\1kPuzzleGame\2", t, count=1),
     "kPuzzleGame", "kind kPuzzleGame is none of"),
    ("a game without a menu place",
     lambda t: t.replace("kChromeBorder, 0)", "kChromeBorder, kNoMenuPlace)", 1),
     "menu place of its own", "menu place of its own"),
    ("two scenes with one id",
     lambda t: t.replace("SCENE(kHouseScene,        2,", "SCENE(kHouseScene,        1,", 1),
     "each once", "each once"),
    ("two scenes with one folder",
     lambda t: t.replace('"house",  ', '"china",  ', 1),
     "a folder of its own", "a folder names two scenes"),
]


def compile_table(table_dir, cxx):
    probe = os.path.join(table_dir, "probe.cpp")
    with open(probe, "w", encoding="utf-8") as f:
        f.write('#include "scene_list.h"\nint main() { return kSceneSlots; }\n')
    run = subprocess.run([cxx, "-std=c++20", "-fsyntax-only", "-I", table_dir, probe],
                         capture_output=True, text=True)
    return run.returncode, run.stderr


def read_table(table, tools):
    code = ("import sys; sys.path.insert(0, sys.argv[1]); import scenes; "
            "scenes.read(sys.argv[2]); print('read')")
    run = subprocess.run([sys.executable, "-c", code, tools, table], capture_output=True,
                         text=True)
    return run.returncode, run.stdout + run.stderr


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    src, cxx = argv[1], argv[2]
    tools = os.path.join(src, "assets", "tools")
    with open(os.path.join(src, "src", "media", "scene_list.h"), encoding="utf-8") as f:
        sound = f.read()
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        table = os.path.join(scratch, "scene_list.h")
        for what, change, compiler_says, generator_says in [("the sound table", lambda t: t,
                                                              None, None)] + CASES:
            text = change(sound)
            if what != "the sound table" and text == sound:
                failures.append(f"{what}: the case no longer changes the table")
                continue
            with open(table, "w", encoding="utf-8") as f:
                f.write(text)
            status, err = compile_table(scratch, cxx)
            if compiler_says is None:
                if status != 0:
                    failures.append(f"{what}: does not compile:\n{err}")
            elif status == 0 or compiler_says not in err:
                failures.append(f"{what}: the compiler did not stop with '{compiler_says}' "
                                f"(status {status}):\n{err[-2000:]}")
            status, out = read_table(table, tools)
            if generator_says is None:
                if status != 0 or "read" not in out:
                    failures.append(f"{what}: the data build cannot read it:\n{out}")
            elif status == 0 or generator_says not in out:
                failures.append(f"{what}: the data build did not stop with '{generator_says}' "
                                f"(status {status}):\n{out}")
            else:
                print(f"{what}: stops both builds ({out.strip().splitlines()[-1]})")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
