"""Finishing of every sound: one loudness for all, no clipping, and a quick check of the result.
Speech is stored compressed (to_ima_adpcm).

Loudness is measured as the RMS level of the sound through a K-weighting-like filter (a high
pass at 60 Hz and a high shelf of +4 dB from 1.5 kHz, as loudness meters weight the ear's
sensitivity). Every sound is brought to TARGET_DB by that measure; a gentle limiter keeps the
peaks below PEAK_DB, so nothing clips.
"""
import os
import re

from common import run

TARGET_DB = -20.0
PEAK_DB = -1.0


def stats(path, *effects):
    """sox's 'stats' of a file (through the given effects): a dict of the Overall column."""
    proc = run(["sox", path, "-n", *effects, "stats"])
    values = {}
    for line in proc.stderr.decode(errors="replace").splitlines():
        m = re.match(r"^(\S.*?)\s{2,}(\S+)", line)
        if m:
            try:
                values[m.group(1).strip()] = float(m.group(2))
            except ValueError:
                pass
    return values


def loudness_db(path):
    return stats(path, "highpass", "60", "treble", "4", "1500")["RMS lev dB"]


def length_s(path):
    proc = run(["soxi", "-D", path])
    return float(proc.stdout.decode().strip())


def normalise(src, dst, tmp_dir):
    """Writes src to dst at the common loudness, limited so that no sample clips."""
    gain = TARGET_DB - loudness_db(src)
    staged = os.path.join(tmp_dir, "gain.wav")
    run(["sox", "-R", src, staged, "gain", f"{gain:.2f}"])
    peak = stats(staged)["Pk lev dB"]
    if peak > PEAK_DB:
        # soft knee limiter just below the ceiling, then the ceiling itself
        run(["sox", "-R", staged, dst, "compand", "0.002,0.08", "6:-12,-12,-4,-5,0,-3.5",
             "0", "-90", "0.002", "gain", "-l", "0"])
        peak2 = stats(dst)["Pk lev dB"]
        if peak2 > PEAK_DB:
            run(["sox", "-R", dst, staged, "gain", f"{PEAK_DB - peak2:.2f}"])
            os.replace(staged, dst)
    else:
        os.replace(staged, dst)


def check(path, name, min_s=None, max_s=None):
    """Fails loudly when a finished sound (called name in messages) is silent, clipped or of
    the wrong length; returns its length in seconds."""
    st = stats(path)
    length = length_s(path)
    if st.get("Pk lev dB", 0) > -0.5 or st.get("Pk lev dB", -200) < -40:
        raise SystemExit(f"{name}: peak {st.get('Pk lev dB')} dB is out of range")
    if min_s is not None and length < min_s or max_s is not None and length > max_s:
        raise SystemExit(f"{name}: {length:.1f} s is not within {min_s}-{max_s} s")
    return length


IMA_SAMPLES_PER_BLOCK = 505  # of sox's IMA ADPCM blocks of 256 bytes, one channel
IMA_RATE = 44100             # the mixer's own rate


def to_ima_adpcm(src, dst, tmp_dir):
    """Writes the 16-bit mono sound src to dst as IMA ADPCM in a WAV file, at the mixer's rate:
    half the size of 16-bit samples at 22050 Hz, and decoded by the program's sound layer with
    no resampling. (At 22050 Hz, a quarter of the size, its noise made the recogniser mishear
    a third more words.) The sound is made whole blocks long with silence at its end (at most
    12 ms), so that every decoder finds the same length in it, whether it trusts the file's
    sample count or its blocks; and it is written without dither, so that silence stays silent
    and the file is the same on every build."""
    staged = os.path.join(tmp_dir, "at-mixer-rate.wav")
    run(["sox", "-D", src, staged, "rate", "-v", str(IMA_RATE)])
    samples = int(run(["soxi", "-s", staged]).stdout.decode().strip())
    pad = -samples % IMA_SAMPLES_PER_BLOCK
    run(["sox", "-D", staged, "-e", "ima-adpcm", dst, "pad", "0", f"{pad}s"])
