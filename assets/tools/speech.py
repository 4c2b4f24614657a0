"""Speech for every language, from the manuscripts in assets/speech/<language>.txt.

Voices (Debian packages):
  english  Festival with the CMU ARCTIC "slt" HTS voice: a clear, natural female voice, at a
           moderate pace (ENGLISH_PACE of its own). It is slowed by pauses rather than by
           stretching its sounds: the pauses Festival places between sentences and at the
           punctuation inside them are lengthened to SENTENCE_PAUSE_S and PHRASE_PAUSE_S.
  danish   eSpeak NG's Danish voice, variant m3, at 120 words a minute, with the same pauses
           between sentences and phrases (Debian has no other Danish voice).
Every clip is cut to its sound with a short lead-in, filtered of rumble, gently compressed so
soft syllables carry, brought to the common loudness, stored as IMA ADPCM (half the size of
plain 16-bit samples) and checked: not clipped, not silent, and slow: the build fails on a clip of more than MAX_SYLLABLES_PER_S syllables a second
(relaxed speech runs at four to five). A clip lasts at most MAX_S seconds; the games' own
modules allow longer ones for their instructions (clip_job's max_s).

Beside every clip the same job writes its words, speech/<language>/<key>.txt (one line, UTF-8
with a byte-order mark and CR LF, as the language files): the program shows them as the clip's
caption, so what is shown is always what was voiced.
"""
import os
import re

import audio
from common import Job, install_file, read_manuscript, run, src, write_bytes
import speech_check
import texts

RATE = 22050
MAX_SYLLABLES_PER_S = 3.8
MAX_S = 12.0          # the shared speech: short sentences
ENGLISH_PACE = 0.85   # HTS speaking rate (1.0 is the voice's normal pace)
SENTENCE_PAUSE_S = 0.7  # the pause between two sentences of a clip
PHRASE_PAUSE_S = 0.35   # a pause at a comma, colon or semicolon within a sentence
# eSpeak NG's Danish voice with its variant m3: of the variants, the most of its energy in the
# band of 1 to 4 kHz that carries most of what is understood, with clear formants (the Klatt
# variants blur them, the female ones add breath), at a moderate male pitch (about 105 Hz).
DANISH_VOICE = "da+m3"
DANISH_WPM = 120      # eSpeak NG words a minute (its normal is 175)
DANISH_PITCH = 50     # eSpeak NG's base pitch, 0-99
# What every clip is made with: this module, the sound shaping, and the caption's encoding.
TOOLS = [__file__, audio.__file__, texts.__file__]


def scheme_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


# Festival speaks the text and lists its pauses: start, end, the break before it (BB at the end
# of a sentence, B within one) and the punctuation there ("0" for none).
FESTIVAL_SCRIPT = """(voice_cmu_us_slt_arctic_hts)
(set! hts_engine_params (append hts_engine_params (list (list "-r" {pace:.3f}))))
(set! utt1 (SynthText {text}))
(utt.save.wave utt1 {wave} 'riff)
(mapcar
 (lambda (s)
   (if (string-equal (item.name s) "pau")
       (format t "pause %f %f %s %s\\n" (item.feat s "segment_start") (item.feat s "end")
               (item.feat s "p.R:SylStructure.parent.parent.pbreak")
               (item.feat s "p.R:SylStructure.parent.parent.R:Token.parent.punc"))))
 (utt.relation.items utt1 'Segment))
"""


def pauses_to_add(festival_output):
    """[(seconds, at)]: the silence to add inside each pause between the words of a clip, so
    that a sentence break lasts SENTENCE_PAUSE_S and a break at punctuation PHRASE_PAUSE_S."""
    found = []
    for line in festival_output.splitlines():
        parts = line.split()
        if len(parts) == 5 and parts[0] == "pause":
            found.append((float(parts[1]), float(parts[2]), parts[3], parts[4]))
    added = []
    for start, end, brk, punc in found[1:-1]:  # the pauses before and after the clip are cut
        if brk == "BB":
            target = SENTENCE_PAUSE_S
        elif brk == "B" and punc != "0":
            target = PHRASE_PAUSE_S
        else:
            continue
        if end - start < target:
            added.append((target - (end - start), (start + end) / 2))
    return added


def say_english(text, tmp, pace):
    raw = os.path.join(tmp, "raw.wav")
    script = os.path.join(tmp, "say.scm")
    with open(script, "w", encoding="utf-8") as f:
        f.write(FESTIVAL_SCRIPT.format(pace=ENGLISH_PACE * pace, text=scheme_string(text),
                                       wave=scheme_string(raw)))
    proc = run(["festival", "-b", script])
    added = pauses_to_add(proc.stdout.decode(errors="replace"))
    if not added:
        return raw
    paused = os.path.join(tmp, "paused.wav")
    run(["sox", "-R", raw, paused, "pad", *[f"{s:.3f}@{at:.3f}" for s, at in added]])
    return paused


def with_pauses(text):
    """The text as SSML for eSpeak NG, with a pause of SENTENCE_PAUSE_S after each sentence
    and PHRASE_PAUSE_S at each comma, colon or semicolon within the clip (they take the place
    of the voice's own, shorter pauses there)."""
    escaped = text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    sentence = f'<break time="{round(SENTENCE_PAUSE_S * 1000)}ms"/>'
    phrase = f'<break time="{round(PHRASE_PAUSE_S * 1000)}ms"/>'
    escaped = re.sub(r"([.!?])\s+(?=\S)", lambda m: m.group(1) + sentence + " ", escaped)
    escaped = re.sub(r"([,;:])\s+(?=\S)", lambda m: m.group(1) + phrase + " ", escaped)
    return "<speak>" + escaped + "</speak>"


def say_danish(text, tmp, pace):
    txt = os.path.join(tmp, "words.xml")
    with open(txt, "w", encoding="utf-8") as f:
        f.write(with_pauses(text) + "\n")
    raw = os.path.join(tmp, "raw.wav")
    run(["espeak-ng", "-m", "-v", DANISH_VOICE, "-s", str(round(DANISH_WPM * pace)),
         "-p", str(DANISH_PITCH), "-w", raw, "-f", txt])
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


def caption_path(language, key):
    """The file of a clip's words, beside the clip."""
    return f"speech/{language}/{key}.txt"


def words_path(language, key):
    """The work file of a clip's words, split from its manuscript by words_job: the clip depends
    on this file, not on the manuscript, so a changed line remakes its own clip only."""
    return f"words/{language}/{key}.txt"


def words_job(manuscript, language, entries):
    """The job that splits a manuscript into the words of each clip (words_path). A words file
    is written only when its line has changed, so the build (which sees that the file kept its
    time) leaves the other clips alone; touching a manuscript remakes none."""
    made = [words_path(language, key) for key, _ in entries]

    def run_job(ctx):
        for key, text in entries:
            path = ctx.work_path(words_path(language, key))
            data = text.encode("utf-8")
            try:
                with open(path, "rb") as f:
                    if f.read() == data:
                        continue
            except FileNotFoundError:
                pass
            write_bytes(path, data)

    name = "words:" + os.path.relpath(manuscript, os.path.dirname(src())).replace(os.sep, "/")
    return Job(name, [], [manuscript, __file__], run_job, makes_work=made)


def clip_job(language, key, text, max_s=MAX_S, sources=()):
    """The job of one clip, speech/<language>/<key>.wav, lasting at most max_s seconds, and of
    its words beside it (caption_path). It reads its words (words_path, made by its
    manuscript's words_job), the speech tools, and sources: the modules besides them that make
    it."""
    out = f"speech/{language}/{key}.wav"
    caption = caption_path(language, key)
    sources = [*sources, *TOOLS]
    # An English clip is transcribed by the recogniser as soon as it is made.
    transcript = speech_check.transcript_for(language, key)
    if transcript:
        sources = [*sources, speech_check.__file__]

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
            compressed = os.path.join(tmp, "compressed.wav")
            audio.to_ima_adpcm(final, compressed, tmp)
            audio.check(compressed, out, 0.3, max_s + 0.1)
            install_file(compressed, ctx.out_path(out))
            write_bytes(ctx.out_path(caption), texts.encode_lines([text]))
            if transcript:
                speech_check.transcribe(ctx.out_path(out), ctx.work_path(transcript), text)

    return Job(f"speech:{out}", [out, caption], list(sources), run_job,
               work=[words_path(language, key)], makes_work=[transcript] if transcript else [])


def manuscript_jobs(manuscript, language, entries, max_s=MAX_S, sources=()):
    """The jobs of a manuscript's clips, (key, text) entries of `language`, and the job that
    splits their words from it (see clip_job)."""
    return [words_job(manuscript, language, entries)] + [
        clip_job(language, key, text, max_s=max_s, sources=sources) for key, text in entries]


def jobs():
    found = []
    for language in texts.LANGUAGES:
        entries = read_manuscript(src("speech", language + ".txt"))
        keys = [k for k, _ in entries]
        for needed in ("state/yourturn",):
            if needed not in keys:
                raise SystemExit(f"assets/speech/{language}.txt lacks {needed}")
        found += manuscript_jobs(src("speech", language + ".txt"), language, entries)
    return found
