"""Speech of a game from the manuscripts in its own data folder (assets/<folder>/speech/): the
one helper every game's module makes its clips with.

The clips are voiced, shaped and checked as speech.py does it (same voices, filters, loudness
and limit on speed), with room for instructions that explain a game slowly: a clip may last
up to MAX_S seconds instead of the shared speech's speech.MAX_S (12).

Each clip depends on its own line of the manuscript (speech.words_job), the game's module and the
speech tools, nothing else.
"""
import os

from common import ASSETS, read_manuscript
import speech
import texts

MAX_S = 30.0


def speech_jobs(speech_dir, needed, module, max_s=MAX_S, check=None):
    """Every clip of speech_dir/<language>.txt for each shipped language; each manuscript
    must give the keys in `needed`. module: the game's own generator module; max_s: the
    longest a clip may last; check(keys): a further check of the game's own on the keys of a
    manuscript, in file order, that returns what is wrong (the build stops with it) or None."""
    found = []
    for language in texts.LANGUAGES:
        manuscript = os.path.join(speech_dir, language + ".txt")
        named = os.path.relpath(manuscript, os.path.dirname(ASSETS))
        entries = read_manuscript(manuscript)
        keys = [k for k, _ in entries]
        for key in needed:
            if key not in keys:
                raise SystemExit(f"{named} lacks {key}")
        if check:
            problem = check(keys)
            if problem:
                raise SystemExit(f"{named}: {problem}")
        found += speech.manuscript_jobs(manuscript, language, entries, max_s=max_s,
                                        sources=[module, __file__])
    return found
