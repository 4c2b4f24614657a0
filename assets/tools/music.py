"""A small music notation (.tune files) and its translation into a standard MIDI file.

A tune file:

    # comment
    tempo 96                  quarter notes per minute
    meter 4                   beats in a bar; every bar is checked against it
    tail 2                    beats of silence after the last note (room for the reverb)
    part melody program 73 volume 90 pan 64 reverb 40
      E5:2 G5 E5 | C5:2 E5 A4 |
    part harp program 46 volume 60 style arp
      C | Am | F/2 G/2 |

Notes: a letter A-G, an optional # or b, an octave (C4 is middle C), an optional :duration in
beats (default 1; fractions such as 1/2 or 1.5 work); r is a rest; notes joined by + sound
together. A part with a style holds chord symbols instead (C, Am, F#m, G7, Dm7, Cmaj7, Esus4,
Bdim), each lasting a bar unless it carries /beats; the style spreads the chord:
  pad    the chord held;                root   its root, low, held;
  arp    broken chord in eighths;       alberti  low, fifth, third, fifth in eighths;
  waltz  root on the first beat, chord on the others.
Bar lines | are checked, not needed.
"""
import re
import struct
import sys
from fractions import Fraction

TICKS = 480
NOTE_RE = re.compile(r"^([A-G])([#b]?)(-?\d)$")
CHORD_RE = re.compile(r"^([A-G])([#b]?)(m|maj7|m7|7|sus4|sus2|dim|6|m6)?$")
PITCH = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
CHORD_STEPS = {None: (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
               "maj7": (0, 4, 7, 11), "sus4": (0, 5, 7), "sus2": (0, 2, 7), "dim": (0, 3, 6),
               "6": (0, 4, 7, 9), "m6": (0, 3, 7, 9)}
STYLES = ("pad", "root", "arp", "alberti", "waltz")


class TuneError(Exception):
    pass


class Part:
    def __init__(self, name, options):
        self.name = name
        self.program = int(options.get("program", 0))
        self.volume = int(options.get("volume", 90))
        self.pan = int(options.get("pan", 64))
        self.reverb = int(options.get("reverb", 40))
        self.style = options.get("style")
        if self.style is not None and self.style not in STYLES:
            raise TuneError(f"part {name}: unknown style '{self.style}'")
        if not (0 <= self.program <= 127 and 1 <= self.volume <= 127):
            raise TuneError(f"part {name}: program 0-127 and volume 1-127")
        self.tokens = []


class Tune:
    def __init__(self):
        self.tempo = 100
        self.meter = 4
        self.tail = Fraction(2)
        self.parts = []

    def seconds(self):
        return float(self.length_beats() + self.tail) * 60.0 / self.tempo

    def length_beats(self):
        return max((sum((d for _, d in events_of(p, self.meter)), Fraction(0))
                    for p in self.parts), default=Fraction(0))


def parse_duration(text):
    try:
        value = Fraction(text)
    except (ValueError, ZeroDivisionError):
        raise TuneError(f"bad duration '{text}'")
    if value <= 0:
        raise TuneError(f"bad duration '{text}'")
    return value


def note_number(text):
    m = NOTE_RE.match(text)
    if not m:
        raise TuneError(f"bad note '{text}'")
    letter, accidental, octave = m.groups()
    n = 12 * (int(octave) + 1) + PITCH[letter] + {"#": 1, "b": -1, "": 0}[accidental]
    if not 0 <= n <= 127:
        raise TuneError(f"note '{text}' out of range")
    return n


def chord_notes(symbol):
    m = CHORD_RE.match(symbol)
    if not m:
        raise TuneError(f"bad chord '{symbol}'")
    letter, accidental, kind = m.groups()
    pc = (PITCH[letter] + {"#": 1, "b": -1, "": 0}[accidental]) % 12
    root = 48 + pc if pc <= 7 else 36 + pc   # keeps voicings between G#2 and G4
    return root, [root + 12 + s for s in CHORD_STEPS[kind]]


def events_of(part, meter):
    """[(notes, duration)] in beats; notes is a list of MIDI numbers, empty for a rest."""
    out = []
    for token in part.tokens:
        if token == "|":
            continue
        if part.style:
            symbol, _, beats = token.partition("/")
            dur = parse_duration(beats) if beats else Fraction(meter)
            root, upper = chord_notes(symbol)
            out.extend(spread(part.style, root, upper, dur, meter))
        else:
            text, _, beats = token.partition(":")
            dur = parse_duration(beats) if beats else Fraction(1)
            notes = [] if text == "r" else [note_number(t) for t in text.split("+")]
            out.append((notes, dur))
    return out


def spread(style, root, upper, dur, meter):
    half = Fraction(1, 2)
    if style == "pad":
        return [(upper, dur)]
    if style == "root":
        return [([root - 12], dur)]
    if style == "waltz":
        first = min(Fraction(1), dur)
        out = [([root - 12], first)]
        left = dur - first
        while left > 0:
            step = min(Fraction(1), left)
            out.append((upper, step))
            left -= step
        return out
    pattern = ([root, upper[2], upper[0] + 12, upper[1] + 12] if style == "arp"
               else [root, upper[2], upper[1], upper[2]])
    out, left, i = [], dur, 0
    while left > 0:
        step = min(half, left)
        out.append(([pattern[i % len(pattern)]], step))
        left -= step
        i += 1
    return out


def parse(text, where="tune"):
    tune = Tune()
    current = None
    for number, raw in enumerate(text.splitlines(), 1):
        line = strip_comment(raw).rstrip()
        if not line.strip():
            continue
        try:
            if raw[0] not in " \t":
                words = line.split()
                if words[0] == "tempo":
                    tune.tempo = int(words[1])
                elif words[0] == "meter":
                    tune.meter = int(words[1])
                elif words[0] == "tail":
                    tune.tail = parse_duration(words[1])
                elif words[0] == "part":
                    options = dict(zip(words[2::2], words[3::2]))
                    current = Part(words[1], options)
                    tune.parts.append(current)
                else:
                    raise TuneError(f"unknown word '{words[0]}'")
            else:
                if current is None:
                    raise TuneError("notes before the first part")
                current.tokens.extend(line.replace("|", " | ").split())
        except (TuneError, IndexError, ValueError) as e:
            raise TuneError(f"{where}:{number}: {e}")
    for part in tune.parts:
        check_bars(part, tune.meter, where)
    if not tune.parts:
        raise TuneError(f"{where}: no parts")
    return tune


def strip_comment(raw):
    # '#' after a note letter is a sharp; a comment starts with '#' after white space or at the
    # start of the line
    m = re.search(r"(^|\s)#", raw)
    return raw[:m.start()] if m else raw


def check_bars(part, meter, where):
    bar, count = Fraction(0), 0
    for token in part.tokens + ["|"]:
        if token == "|":
            if bar and bar != meter and count:
                raise TuneError(f"{where}: part {part.name}, bar {count + 1} has {bar} beats, "
                                f"not {meter}")
            if bar:
                count += 1
            bar = Fraction(0)
            continue
        sep = "/" if part.style else ":"
        _, _, beats = token.partition(sep)
        bar += parse_duration(beats) if beats else (Fraction(meter) if part.style else Fraction(1))


def var_len(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(out)


def midi_bytes(tune):
    """A type-1 MIDI file: a tempo track, then one track per part on its own channel."""
    length = tune.length_beats() + tune.tail
    end_tick = int(length * TICKS)
    tracks = []
    tempo_track = (var_len(0) + b"\xff\x51\x03" + struct.pack(">I", int(60_000_000 / tune.tempo))[1:]
                   + var_len(end_tick) + b"\xff\x2f\x00")
    tracks.append(tempo_track)
    channels = [c for c in range(16) if c != 9]
    if len(tune.parts) > len(channels):
        raise TuneError("too many parts")
    for part, ch in zip(tune.parts, channels):
        events = [(0, 0, bytes([0xC0 | ch, part.program])),
                  (0, 0, bytes([0xB0 | ch, 7, 100])),
                  (0, 0, bytes([0xB0 | ch, 10, part.pan])),
                  (0, 0, bytes([0xB0 | ch, 91, part.reverb])),
                  (0, 0, bytes([0xB0 | ch, 93, 0]))]
        t = Fraction(0)
        for notes, dur in events_of(part, tune.meter):
            on, off = int(t * TICKS), int((t + dur) * TICKS)
            for n in notes:
                events.append((on, 2, bytes([0x90 | ch, n, part.volume])))
                events.append((max(off - 1, on + 1), 1, bytes([0x80 | ch, n, 0])))
            t += dur
        events.sort(key=lambda e: (e[0], e[1], e[2]))
        data, last = b"", 0
        for tick, _, msg in events:
            data += var_len(tick - last) + msg
            last = tick
        data += var_len(max(end_tick - last, 0)) + b"\xff\x2f\x00"
        tracks.append(data)
    out = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS)
    for tr in tracks:
        out += b"MTrk" + struct.pack(">I", len(tr)) + tr
    return out


def load(path):
    with open(path, encoding="utf-8") as f:
        try:
            return parse(f.read(), path)
        except TuneError as e:
            sys.exit(str(e))
