"""Music and effect sounds, from the notation in assets/music/ (see music.py).

Every tune is played through FluidSynth with the FluidR3 General MIDI sound font, shaped (fade,
mono for effects), brought to the common loudness (audio.py) and stored as MP3 (music, by LAME)
or WAV (effects). Intro music lasts 8 to 20 seconds; the build fails if one does not.
"""
import glob
import os

import audio
from common import Job, install_file, run, src
import music
import scenes

SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
# The scenes with intro music, as the scene table has them.
INTROS = scenes.INTRO_MUSIC
EFFECTS = ["click", "correct", "wrong", "start", "end", "yourturn"]
TOOLS = [__file__, audio.__file__, music.__file__]


def synthesise(tune_path, tmp, mono=False):
    """The tune as a 44.1 kHz WAV, faded out over its tail; returns the path."""
    tune = music.load(tune_path)
    mid = os.path.join(tmp, "tune.mid")
    with open(mid, "wb") as f:
        f.write(music.midi_bytes(tune))
    raw = os.path.join(tmp, "raw.wav")
    if not os.path.exists(SOUND_FONT):
        raise SystemExit(f"{SOUND_FONT} is missing; run scripts/setup (fluid-soundfont-gm)")
    run(["fluidsynth", "-n", "-i", "-q", "-C", "0", "-R", "1", "-g", "0.5", "-r", "44100",
         "-T", "wav", "-O", "s16", "-F", raw, SOUND_FONT, mid])
    length = tune.seconds()
    fade_out = min(1.5, float(tune.tail) * 60.0 / tune.tempo)
    shaped = os.path.join(tmp, "shaped.wav")
    channels = ["remix", "-"] if mono else []
    run(["sox", "-R", raw, shaped, *channels, "trim", "0", f"{length:.3f}",
         "fade", "h", "0.005", f"{length:.3f}", f"{fade_out:.3f}"])
    return shaped


def music_job(kind, name, min_s, max_s):
    source = src("music", kind, name + ".tune")
    out = f"sfx/{kind}/{name}.mp3"

    def run_job(ctx):
        with ctx.temp_dir() as tmp:
            shaped = synthesise(source, tmp)
            final = os.path.join(tmp, "final.wav")
            audio.normalise(shaped, final, tmp)
            audio.check(final, out, min_s, max_s)
            mp3 = os.path.join(tmp, "final.mp3")
            run(["lame", "--quiet", "--noreplaygain", "-q", "2", "-b", "160", final, mp3])
            install_file(mp3, ctx.out_path(out))

    return Job("sfx:" + out, [out], [source, *TOOLS], run_job)


def effect_job(name):
    source = src("music", "sfx", name + ".tune")
    out = f"sfx/{name}.wav"

    def run_job(ctx):
        with ctx.temp_dir() as tmp:
            shaped = synthesise(source, tmp, mono=True)
            final = os.path.join(tmp, "final.wav")
            audio.normalise(shaped, final, tmp)
            audio.check(final, out, 0.05, 3.0)
            install_file(final, ctx.out_path(out))

    return Job("sfx:" + out, [out], [source, *TOOLS], run_job)


def jobs():
    found = [music_job("intro", name, 8.0, 20.0) for name in INTROS]
    ends = sorted(os.path.splitext(os.path.basename(p))[0]
                  for p in glob.glob(src("music", "end", "*.tune")))
    if len(ends) < 3:
        raise SystemExit("assets/music/end/ needs several end tunes")
    found += [music_job("end", name, 3.0, 10.0) for name in ends]
    found += [effect_job(name) for name in EFFECTS]
    return found
