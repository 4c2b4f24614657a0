#!/usr/bin/env python3
"""The data generator's jobs depend on what they read, and the games' modules stand apart.

  job_dependencies.py ASSETS     ASSETS the repository's assets/ folder

Over the jobs of assets/tools/qmgen.py (made, not run):
  - no job depends on qmgen.py, which only finds and starts them;
  - no job reads the files of two games' folders (a game's module imports no other's);
  - a manuscript is read only by the job that splits it into its clips' words, and each clip
    depends on its own words (so a changed line remakes one clip); a game's clips are made by
    the one speech helper;
  - the scene table is read only by the jobs whose pictures follow it (borders, menu pictures);
and a game module that imports another game's module stops the generator with a message that
names both.
"""

import os
import subprocess
import sys
import tempfile

failures = []


def expect(ok, message):
    if not ok:
        failures.append(message)


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    assets = os.path.abspath(argv[1])
    tools = os.path.join(assets, "tools")
    sys.dont_write_bytecode = True
    sys.path.insert(0, tools)
    import common
    import game_speech
    import qmgen
    import scenes

    jobs = qmgen.all_jobs()
    games = set(scenes.GAMES.values())

    def game_of(path):
        rel = os.path.relpath(path, assets).split(os.sep)
        return rel[0] if len(rel) > 1 and rel[0] in games else None

    for job in jobs:
        expect(qmgen.__file__ not in job.sources and os.path.abspath(qmgen.__file__)
               not in job.sources, f"{job.name} depends on qmgen.py")
        expect(common.__file__ in job.sources, f"{job.name} does not name common.py")
        folders = {game_of(s) for s in job.sources} - {None}
        expect(len(folders) <= 1, f"{job.name} reads the files of {sorted(folders)}")
        if scenes.TABLE in job.sources:
            expect(any(o.startswith(("gfx/interface/border", "gfx/menu/game"))
                       for o in job.outputs),
                   f"{job.name} depends on the scene table, though its file does not follow it")

    import speech
    for folder in [None, *sorted(games)]:
        for language in ("english", "danish"):
            manuscript = (os.path.join(assets, "speech", language + ".txt") if folder is None else
                          os.path.join(assets, folder, "speech", language + ".txt"))
            if not os.path.exists(manuscript):
                continue
            keys = [k for k, _ in common.read_manuscript(manuscript)]
            # Only the job that splits it into its clips' words reads the manuscript ...
            readers = [j for j in jobs if manuscript in j.sources]
            expect(len(readers) == 1 and readers[0].name.startswith("words:") and
                   readers[0].makes_work == [speech.words_path(language, k) for k in keys],
                   f"{manuscript} is read by {[j.name for j in readers][:4]}")
            # ... and each clip reads its own words, not another's.
            for key in keys:
                clip = next((j for j in jobs if f"speech/{language}/{key}.wav" in j.outputs), None)
                if clip is None:
                    failures.append(f"{manuscript}: no job makes the clip of {key}")
                    continue
                expect(clip.work == [speech.words_path(language, key)],
                       f"{clip.name} reads {clip.work}")
                expect(not [s for s in clip.sources if s.endswith(".txt")],
                       f"{clip.name} depends on a whole manuscript")
                expect(folder is None or game_speech.__file__ in clip.sources,
                       f"{clip.name} is not made by the games' speech helper")

    # A game's module that imports another game's: the generator stops and names both.
    with tempfile.TemporaryDirectory() as scratch:
        for folder, text in (("safari", "import china\n\n\ndef jobs():\n    return []\n"),
                             ("china", "def jobs():\n    return []\n")):
            os.makedirs(os.path.join(scratch, folder))
            with open(os.path.join(scratch, folder, folder + ".py"), "w") as f:
                f.write(text)
        code = ("import sys; sys.dont_write_bytecode = True; sys.path.insert(0, sys.argv[1]); "
                "import common; common.ASSETS = sys.argv[2]; import qmgen; "
                "qmgen.game_module('china'); qmgen.game_module('safari')")
        run = subprocess.run([sys.executable, "-c", code, tools, scratch], capture_output=True,
                             text=True)
        expect(run.returncode != 0 and "safari/safari.py imports china, another game's module"
               in run.stderr, f"a game importing another was not stopped: {run.stderr[-500:]}")

    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{len(jobs)} jobs checked, {len(failures)} faults")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
