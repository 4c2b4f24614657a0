"""Speech of a game from the manuscripts in its own data folder (assets/<folder>/speech/).

The clips are voiced, shaped and checked as speech.py does it (same voices, filters, loudness
and limit on speed), with room for instructions that explain a game slowly: a clip may last
up to MAX_S seconds instead of the shared speech's 12.
"""
import os

import audio
from common import Job, install_file, read_manuscript, run
import speech
import texts

MAX_S = 30.0


def clip_job(language, key, text, manuscript, module):
    out = f"speech/{language}/{key}.wav"

    def run_job(ctx):
        count = speech.syllables(text)
        pace = 1.0
        with ctx.temp_dir() as tmp:
            # Short words come out quicker than sentences: such a clip is spoken again, slower,
            # until it is slow enough.
            for _attempt in range(4):
                raw = speech.VOICES[language](text, tmp, pace)
                shaped = os.path.join(tmp, "shaped.wav")
                run(["sox", "-R", raw, "-b", "16", shaped, "remix", "-", "rate", "-v",
                     str(speech.RATE), "highpass", "70", "silence", "1", "0.02", "0.3%",
                     "reverse", "silence", "1", "0.02", "0.3%", "reverse", "compand",
                     "0.01,0.2", "6:-40,-40,-25,-20,-10,-9,0,-6", "0", "-90", "0.01", "pad",
                     "0.15", "0.3"])
                final = os.path.join(tmp, "final.wav")
                audio.normalise(shaped, final, tmp)
                length = audio.check(final, out, 0.3, MAX_S)
                rate = count / max(length - 0.45, 0.1)
                if count < 6 or rate <= speech.MAX_SYLLABLES_PER_S:
                    break
                pace *= speech.MAX_SYLLABLES_PER_S * 0.95 / rate
            else:
                raise SystemExit(f"{out}: {count} syllables in {length:.1f} s is too fast")
            install_file(final, ctx.out_path(out))

    return Job(f"speech:{out}", [out], [manuscript, module, __file__, *speech.TOOLS], run_job)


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
