"""Small sound toolkit for the sound generator: MIDI files, rendering, sample buffers.

Samples are Python lists of floats in [-1, 1] at RATE; stereo buffers interleave left and right.
Rendering goes through fluidsynth, filtering through sox; both are driven as command-line tools.
"""

import math
import os
import random
import struct
import subprocess
import tempfile
from array import array

RATE = 44100
SOX_HEADROOM = 8.0
QUIET_WINDOW_S = 0.003
SOUNDFONT = os.environ.get("PLOVIK_SOUNDFONT", "/usr/share/sounds/sf2/FluidR3_GM.sf2")

NOTE_OFFSETS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
CHORD_SHAPES = {
    "": (0, 4, 7),
    "m": (0, 3, 7),
    "7": (0, 4, 7, 10),
    "m7": (0, 3, 7, 10),
    "maj7": (0, 4, 7, 11),
    "6": (0, 4, 7, 9),
    "dim7": (0, 3, 6, 9),
}


def pitch(name):
    """MIDI note number of a name like "C4" (60), "F#5" or "Bb3"."""
    base = NOTE_OFFSETS[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        base += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + base


def chord(symbol):
    """Root pitch class and the pitch classes of a chord symbol like "F#dim7" or "Bbm"."""
    size = 2 if len(symbol) > 1 and symbol[1] in "#b" else 1
    root = pitch(symbol[:size] + "0") % 12
    return root, [(root + step) % 12 for step in CHORD_SHAPES[symbol[size:]]]


def voice(pitch_classes, low):
    """The pitch classes placed in the octave from `low` upwards, lowest first."""
    return sorted(low + (pc - low) % 12 for pc in pitch_classes)


def melody(text):
    """Parses "E5:0.5 G5:1 r:1" into (pitch or None, beats) pairs."""
    notes = []
    for token in text.split():
        name, beats = token.split(":")
        notes.append((None if name == "r" else pitch(name), float(beats)))
    return notes


def _vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


class Midi:
    """A single-track standard MIDI file; times and lengths are in beats."""

    PPQ = 480

    def __init__(self, bpm):
        self.bpm = bpm
        self.events = []
        self.tempo(0, bpm)

    def seconds(self, beats):
        return beats * 60.0 / self.bpm

    def _add(self, beats, data, order=1):
        self.events.append((round(beats * self.PPQ), order, len(self.events), bytes(data)))

    def tempo(self, beats, bpm):
        micros = round(60_000_000 / bpm)
        self._add(beats, b"\xff\x51\x03" + micros.to_bytes(3, "big"), 0)

    def program(self, channel, number, beats=0.0):
        self._add(beats, [0xC0 | channel, number], 0)

    def control(self, channel, number, value, beats=0.0):
        self._add(beats, [0xB0 | channel, number, value], 0)

    def bend(self, channel, beats, semitones, bend_range=2.0):
        value = max(0, min(16383, round(8192 + 8192 * semitones / bend_range)))
        self._add(beats, [0xE0 | channel, value & 0x7F, value >> 7], 0)

    def note(self, channel, beats, length, number, velocity):
        self._add(beats, [0x90 | channel, number, velocity], 2)
        self._add(beats + length, [0x80 | channel, number, 0], 1)

    def phrase(self, channel, beats, notes, velocity, legato=0.95):
        """Plays (pitch, beats) pairs one after another; returns the beat after the last."""
        for number, length in notes:
            if number is not None:
                self.note(channel, beats, length * legato, number, velocity)
            beats += length
        return beats

    def write(self, path, end_beats):
        """Writes the file; the track ends at `end_beats`, which sets how long a render runs."""
        body = bytearray()
        last = 0
        for tick, _, _, data in sorted(self.events):
            body += _vlq(tick - last) + data
            last = tick
        body += _vlq(max(0, round(end_beats * self.PPQ) - last)) + b"\xff\x2f\x00"
        with open(path, "wb") as out:
            out.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, self.PPQ))
            out.write(b"MTrk" + struct.pack(">I", len(body)) + body)


def _sox_read(path, channels):
    raw = subprocess.run(
        ["sox", "-R", path, "-t", "f32", "-r", str(RATE), "-c", str(channels), "-"],
        capture_output=True,
        check=True,
    ).stdout
    return array("f", raw).tolist()


def render(midi, end_beats, channels=1, reverb=0.25, gain=0.6):
    """Renders a MIDI song with the General MIDI soundfont; returns samples."""
    with tempfile.TemporaryDirectory() as tmp:
        mid, wav = os.path.join(tmp, "song.mid"), os.path.join(tmp, "song.wav")
        midi.write(mid, end_beats)
        subprocess.run(
            ["fluidsynth", "-ni", "-q", "-g", str(gain), "-r", str(RATE), "-O", "float", "-C", "0",
             "-o", f"synth.reverb.level={reverb}", "-o", "synth.reverb.room-size=0.5",
             "-F", wav, SOUNDFONT, mid],
            capture_output=True,
            check=True,
        )
        return _sox_read(wav, channels)


def sox(samples, *effects, channels=1):
    """Runs samples through sox effects (e.g. "highpass", "300"); returns the result."""
    # sox clips at full scale inside, so the signal goes in well below it and comes back up after.
    headroom = SOX_HEADROOM * max(peak(samples), 1e-9)
    raw = array("f", [v / headroom for v in samples]).tobytes()
    fmt = ["-t", "f32", "-r", str(RATE), "-c", str(channels)]
    out = subprocess.run(["sox", "-R", *fmt, "-", *fmt, "-", *effects], input=raw, capture_output=True, check=True)
    return [v * headroom for v in array("f", out.stdout)]


def read(path, channels=None):
    """Decodes any file sox reads; returns (samples, channels)."""
    if channels is None:
        info = subprocess.run(["soxi", "-c", path], capture_output=True, check=True, text=True)
        channels = int(info.stdout.strip())
    return _sox_read(path, channels), channels


def write_ogg(samples, channels, path, quality=5):
    """Writes 16-bit audio encoded as Ogg Vorbis, with a fixed stream serial so rebuilds are identical."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "out.wav")
        fmt = ["-t", "f32", "-r", str(RATE), "-c", str(channels)]
        raw = array("f", samples).tobytes()
        subprocess.run(["sox", "-R", *fmt, "-", "-b", "16", wav], input=raw, capture_output=True, check=True)
        serial = sum(os.path.basename(path).encode()) + 1
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", str(serial), "-o", path, wav], check=True)


# Buffers -------------------------------------------------------------------


def zeros(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix(dst, src, at_seconds=0.0, gain=1.0):
    """Adds src into dst from a time on, growing dst if needed."""
    start = int(round(at_seconds * RATE))
    if start + len(src) > len(dst):
        dst.extend([0.0] * (start + len(src) - len(dst)))
    for i, v in enumerate(src):
        dst[start + i] += v * gain
    return dst


def scale(samples, gain):
    return [v * gain for v in samples]


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(int(round(seconds * RATE)))]


def brown(seconds, seed, leak=0.995):
    """Deep rumbling noise: leaky integrated white noise, scaled to about unit peak."""
    out, level = [], 0.0
    for v in noise(seconds, seed):
        level = level * leak + v * 0.1
        out.append(level)
    return out


def envelope(samples, attack, decay, hold=0.0):
    """Linear attack, optional hold, then exponential decay with time constant `decay` (seconds)."""
    a, h = max(1, int(attack * RATE)), int(hold * RATE)
    out = []
    for i, v in enumerate(samples):
        if i < a:
            g = i / a
        elif i < a + h:
            g = 1.0
        else:
            g = math.exp(-(i - a - h) / (decay * RATE))
        out.append(v * g)
    return out


def fade(samples, fade_in, fade_out, channels=1):
    """Raised-cosine fades at both ends (seconds)."""
    out = list(samples)
    frames = len(out) // channels
    for length, from_end in ((int(fade_in * RATE), False), (int(fade_out * RATE), True)):
        for i in range(min(length, frames)):
            g = 0.5 - 0.5 * math.cos(math.pi * i / length)
            frame = frames - 1 - i if from_end else i
            for c in range(channels):
                out[frame * channels + c] *= g
    return out


def tone(seconds, freq, partials=((1, 1.0),), vibrato=(0.0, 0.0), phase_seed=None):
    """A sum of harmonics of a frequency given as a number or a function of time (seconds)."""
    rng = random.Random(phase_seed)
    phases = [rng.uniform(0, 2 * math.pi) if phase_seed is not None else 0.0 for _ in partials]
    rate, depth = vibrato
    out, base = [], 0.0
    for i in range(int(round(seconds * RATE))):
        t = i / RATE
        f = freq(t) if callable(freq) else freq
        f *= 1.0 + depth * math.sin(2 * math.pi * rate * t)
        base += 2 * math.pi * f / RATE
        out.append(sum(g * math.sin(k * base + p) for (k, g), p in zip(partials, phases)))
    return out


def ring(seconds, modes, seed=None):
    """Struck resonances: (frequency, level, decay seconds) each, like a bell or a wooden tick."""
    rng = random.Random(seed)
    out = [0.0] * int(round(seconds * RATE))
    for freq, level, decay in modes:
        phase = rng.uniform(0, 2 * math.pi) if seed is not None else 0.0
        w, k = 2 * math.pi * freq / RATE, 1.0 / (decay * RATE)
        for i in range(len(out)):
            out[i] += level * math.exp(-i * k) * math.sin(w * i + phase)
    return out


def sweep_band(samples, centre, q=2.0):
    """Band-passes with a centre frequency that follows a function of time (a state-variable filter)."""
    low = band = 0.0
    out = []
    for i, v in enumerate(samples):
        f = 2 * math.sin(math.pi * min(centre(i / RATE), RATE / 6) / RATE)
        low += f * band
        high = v - low - band / q
        band += f * high
        out.append(band)
    return out


def peak(samples):
    return max((abs(v) for v in samples), default=0.0)


def normalise_peak(samples, level=0.9):
    p = peak(samples)
    return scale(samples, level / p) if p > 0 else samples


def periodic(make_period, period, channels=1):
    """Lays three copies of one period end to end (`make_period(k)` returns copy k, whose tails may
    run past the period). After filtering, `middle` cuts the second copy: a seamless loop, since
    it begins exactly as the copy before it ended. Returns the samples and the period's length."""
    frames = int(round(period * RATE))
    out = []
    for k in range(3):
        mix(out, make_period(k), k * period)
    return out, frames * channels


def crossfade_loop(samples, length, overlap):
    """Loops steady noise: the run past `length` is crossfaded (equal power) into the start."""
    out = list(samples[:length])
    for i in range(overlap):
        w = 0.5 * math.pi * i / overlap
        out[i] = samples[i] * math.sin(w) + samples[length + i] * math.cos(w)
    return out


def middle(samples, length):
    """The second of three periods, turned so that it begins at its quietest moment: a loop
    that starts on a quiet sample has nothing sharp lying across its seam."""
    loop = samples[length : 2 * length]
    window = max(1, int(QUIET_WINDOW_S * RATE))
    level = sum(abs(v) for v in loop[:window])
    best, start = level, 0
    for i in range(1, length):
        level += abs(loop[(i + window - 1) % length]) - abs(loop[i - 1])
        if level < best:
            best, start = level, i
    return loop[start:] + loop[:start]


def limit(samples, drive_db):
    """Soft saturation: raises the body of clicky sounds against their sharp peaks."""
    g = 10 ** (drive_db / 20) / max(peak(samples), 1e-9)
    return [math.tanh(g * v) for v in samples]


def fold(samples, length, channels=1):
    """Loops a render that runs past its loop length: the part past the end (release and reverb
    tails) is added onto the start, as it would sound while the loop repeats."""
    out = list(samples[:length])
    out.extend([0.0] * (length - len(out)))
    for i in range(length, len(samples)):
        out[(i - length) % length] += samples[i]
    return out
