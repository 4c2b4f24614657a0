"""Speech of a game from the manuscripts in its own data folder (assets/<folder>/speech/).

The clips are voiced, shaped and checked as speech.py does it (same voices, filters, loudness
and limit on speed), with room for instructions that explain a game slowly: a clip may last
up to MAX_S seconds instead of the shared speech's speech.MAX_S (12).
"""
import os

from common import read_manuscript
import speech
import texts

MAX_S = 30.0


def clip_job(language, key, text, manuscript, module):
    """One clip of a game's manuscript (module: the game's own generator module)."""
    return speech.clip_job(language, key, text, max_s=MAX_S,
                           sources=[manuscript, module, __file__, *speech.TOOLS])


def speech_jobs(speech_dir, needed, module):
    """Every clip of speech_dir/<language>.txt for each shipped language; each manuscript
    must give the keys in `needed`."""
    found = []
    for language in texts.LANGUAGES:
        manuscript = os.path.join(speech_dir, language + ".txt")
        entries = read_manuscript(manuscript)
        keys = [k for k, _ in entries]
        for key in needed:
            if key not in keys:
                raise SystemExit(f"{manuscript} lacks {key}")
        found += [clip_job(language, key, text, manuscript, module) for key, text in entries]
    return found
