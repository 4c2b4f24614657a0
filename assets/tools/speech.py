"""Speech for every language, from the manuscripts in assets/speech/<language>.txt.

Voices (Debian packages):
  english  Festival with the CMU ARCTIC "slt" HTS voice: a clear, natural female voice;
           its speaking rate is set to 0.66 of normal.
  danish   eSpeak NG's Danish voice at 110 words a minute with longer gaps between words
           (Debian has no other Danish voice).
Every clip is cut to its sound with a short lead-in, filtered of rumble, gently compressed so
soft syllables carry, brought to the common loudness, and checked: not clipped, not silent,
and slow: the build fails on a clip of more than MAX_SYLLABLES_PER_S syllables a second
(relaxed speech runs at four to five). A clip lasts at most MAX_S seconds; the games' own
modules allow longer ones for their instructions (clip_job's max_s).
"""
import os
import re

import audio
from common import Job, install_file, read_manuscript, run, src
import texts

RATE = 22050
MAX_SYLLABLES_PER_S = 3.8
MAX_S = 12.0          # the shared speech: short sentences
ENGLISH_RATE = 0.66   # HTS speaking rate (1.0 is the voice's normal pace)
DANISH_WPM = 110      # eSpeak NG words a minute (its normal is 175)
TOOLS = [__file__, audio.__file__]


def say_english(text, tmp, pace):
    txt = os.path.join(tmp, "words.txt")
    with open(txt, "w", encoding="utf-8") as f:
        f.write(text + "\n")
    raw = os.path.join(tmp, "raw.wav")
    rate = f"{ENGLISH_RATE * pace:.3f}"
    run(["text2wave", "-eval", "(voice_cmu_us_slt_arctic_hts)", "-eval",
         f'(set! hts_engine_params (append hts_engine_params (list (list "-r" {rate}))))',
         txt, "-o", raw])
    return raw


def say_danish(text, tmp, pace):
    txt = os.path.join(tmp, "words.txt")
    with open(txt, "w", encoding="utf-8") as f:
        f.write(text + "\n")
    raw = os.path.join(tmp, "raw.wav")
    run(["espeak-ng", "-v", "da", "-s", str(round(DANISH_WPM * pace)), "-g", "5", "-p", "45",
         "-w", raw, "-f", txt])
    return raw


VOICES = {"english": say_english, "danish": say_danish}


def syllables(text):
    """A rough syllable count: groups of vowels in each word (a silent English final e not
    counted), at least one a word."""
    total = 0
    for word in re.findall(r"[^\W\d_]+", text.lower()):
        groups = len(re.findall(r"[aeiouyæøåéè]+", word))
        if word.endswith("e") and not word.endswith("le") and groups > 1 and word.isascii():
            groups -= 1
        total += max(groups, 1)
    return total


def clip_job(language, key, text, max_s=MAX_S, sources=None):
    """The job of one clip, speech/<language>/<key>.wav, lasting at most max_s seconds.
    sources: the files it is made from (by default the shared manuscript and the tools)."""
    out = f"speech/{language}/{key}.wav"
    if sources is None:
        sources = [src("speech", language + ".txt"), *TOOLS]

    def run_job(ctx):
        count = syllables(text)
        pace = 1.0
        with ctx.temp_dir() as tmp:
            # Short exclamations come out quicker than sentences: such a clip is spoken again,
            # slower, until it is slow enough.
            for _attempt in range(4):
                raw = VOICES[language](text, tmp, pace)
                shaped = os.path.join(tmp, "shaped.wav")
                run(["sox", "-R", raw, "-b", "16", shaped, "remix", "-", "rate", "-v", str(RATE),
                     "highpass", "70", "silence", "1", "0.02", "0.3%", "reverse", "silence", "1",
                     "0.02", "0.3%", "reverse", "compand", "0.01,0.2",
                     "6:-40,-40,-25,-20,-10,-9,0,-6", "0", "-90", "0.01", "pad", "0.15", "0.3"])
                final = os.path.join(tmp, "final.wav")
                audio.normalise(shaped, final, tmp)
                length = audio.check(final, out, 0.3, max_s)
                rate = count / max(length - 0.45, 0.1)
                if count < 6 or rate <= MAX_SYLLABLES_PER_S:
                    break
                pace *= MAX_SYLLABLES_PER_S * 0.95 / rate
            else:
                raise SystemExit(f"{out}: {count} syllables in {length:.1f} s "
                                 f"({rate:.1f} a second) is too fast to follow")
            install_file(final, ctx.out_path(out))

    return Job(f"speech:{out}", [out], list(sources), run_job)


def jobs():
    found = []
    for language in texts.LANGUAGES:
        entries = read_manuscript(src("speech", language + ".txt"))
        keys = [k for k, _ in entries]
        for needed in ("state/yourturn",):
            if needed not in keys:
                raise SystemExit(f"assets/speech/{language}.txt lacks {needed}")
        found += [clip_job(language, key, text) for key, text in entries]
    return found
