"""The recogniser's check of the English speech: is it understood?

Every English clip is transcribed by PocketSphinx (its general US English model) as soon as the
clip is made, into work/asr/english/<key>.json beside the words the clip should say; so a build
transcribes only the clips it remakes. The job of this module then counts the word errors over
all English clips (words left out, put in or heard wrongly, against the words of the
manuscripts) and fails the build when they exceed MAX_WORD_ERROR_RATE of the words. Its report,
every clip with its errors, the worst first, is work/asr/english-report.txt.

Stretching a voice blurs its sounds, and a recogniser mishears blurred speech as a listener
does: this check keeps the speech clear while it is made slow.
"""
import json
import os
import re

from common import Job, run, write_bytes

MAX_WORD_ERROR_RATE = 0.2
LANGUAGE = "english"
MODEL = "/usr/share/pocketsphinx/model/en-us"
REPORT = f"asr/{LANGUAGE}-report.txt"
# The recogniser spells as in America.
SPELLINGS = {"colour": "color", "colours": "colors", "grey": "gray"}

_transcripts = []  # the work files of every clip that is checked, as their jobs are made


def transcript_for(language, key):
    """The work file of a clip's transcript when the clip is checked (it is then counted by
    this module's job), else None."""
    if language != LANGUAGE:
        return None
    work = f"asr/{language}/{key}.json"
    _transcripts.append(work)
    return work


def words(text):
    found = re.findall(r"[a-z0-9']+", text.lower().replace("\u2019", "'"))
    return [SPELLINGS.get(w, w) for w in found]


def word_errors(said, heard):
    """The fewest words to leave out, put in or change to make `said` into `heard`."""
    previous = list(range(len(heard) + 1))
    for i, s in enumerate(said, 1):
        current = [i] + [0] * len(heard)
        for j, h in enumerate(heard, 1):
            current[j] = min(previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (s != h))
        previous = current
    return previous[-1]


def transcribe(wav, work_path, text):
    """Writes what the recogniser hears in the clip `wav`, with the words it should hear."""
    try:
        from pocketsphinx import Decoder  # only the clips' jobs need it
    except ImportError:
        raise SystemExit("speech check: PocketSphinx is missing; run scripts/setup "
                         "(python3-pocketsphinx, pocketsphinx-en-us)")
    config = Decoder.default_config()
    config.set_string("-hmm", os.path.join(MODEL, "en-us"))
    config.set_string("-lm", os.path.join(MODEL, "en-us.lm.bin"))
    config.set_string("-dict", os.path.join(MODEL, "cmudict-en-us.dict"))
    config.set_string("-logfn", os.devnull)
    decoder = Decoder(config)
    # At the recogniser's rate, without dither (random noise): the same clip is always heard
    # the same.
    audio = run(["sox", "-D", wav, "-t", "raw", "-r", "16000", "-e", "signed", "-b", "16",
                 "-c", "1", "-"]).stdout
    decoder.start_utt()
    decoder.process_raw(audio, False, True)
    decoder.end_utt()
    hyp = decoder.hyp()
    heard = hyp.hypstr if hyp else ""
    write_bytes(work_path, json.dumps({"said": text, "heard": heard}, indent=1).encode())


def check(ctx):
    clips = []
    for work in _transcripts:
        with open(os.path.join(ctx.work, work), encoding="utf-8") as f:
            t = json.load(f)
        said = words(t["said"])
        clips.append((word_errors(said, words(t["heard"])), len(said), work, t))
    errors = sum(c[0] for c in clips)
    total = sum(c[1] for c in clips)
    rate = errors / max(total, 1)
    clips.sort(key=lambda c: (-c[0] / max(c[1], 1), c[2]))
    lines = [f"{LANGUAGE}: word error rate {rate:.3f} ({errors} of {total} words, "
             f"{len(clips)} clips; at most {MAX_WORD_ERROR_RATE})"]
    for e, n, work, t in clips:
        if e:
            key = work[len(f"asr/{LANGUAGE}/"):-len(".json")]
            lines.append(f"{e}/{n}  {key:24} said: {t['said']}  heard: {t['heard']}")
    write_bytes(ctx.work_path(REPORT), ("\n".join(lines) + "\n").encode())
    print("speech check: " + lines[0])
    if rate > MAX_WORD_ERROR_RATE:
        raise SystemExit(f"speech check: the {LANGUAGE} speech is not understood well enough: "
                         f"{lines[0]}; the worst clips:\n" + "\n".join(lines[1:11]) +
                         f"\n(all of them in {os.path.join(ctx.work, REPORT)})")


def jobs():
    return [Job(f"speech-check:{LANGUAGE}", [], [__file__], check, work=list(_transcripts),
                makes_work=[REPORT])]
