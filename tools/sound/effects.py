"""The game's short effects and its two effect loops, as mono sample lists."""

import math
import random

from dsp import (
    RATE, Midi, brown, crossfade_loop, envelope, fade, middle, mix, noise, limit, periodic, pitch, render, ring, scale, sox,
    sweep_band, tone, zeros,
)

# Programs of the General MIDI set.
TUBULAR_BELLS, VIBRAPHONE, CELESTA, GLOCKENSPIEL = 14, 11, 8, 9
BASSOON, TROMBONE, TRUMPET, FRENCH_HORN, CLARINET = 70, 57, 56, 60, 71
VOICE_OOHS, HARP, PIZZICATO, TIMPANI, WOODBLOCK = 53, 46, 45, 47, 115
DRUMS = 9
CRASH_CYMBAL = 49
CLICK_DRIVE_DB = 10.0  # saturation for clicks and ticks, so their body is heard beside other effects


def chuff(seed, strength=1.0, length=0.22):
    """One exhaust beat of a steam engine: a burst of hiss over a puff of low air."""
    hiss = envelope(noise(length, seed), 0.004, length / 4)
    body = envelope(brown(length, seed + 1), 0.008, length / 3)
    return [strength * (0.6 * h + 1.2 * b) for h, b in zip(hiss, body)]


def clack(seed, level=1.0):
    """A wheel passing a rail joint: a dull metallic knock."""
    knock = ring(0.12, [(180, 0.8, 0.03), (410, 0.5, 0.02), (1250, 0.25, 0.008)], seed)
    hit = envelope(noise(0.02, seed), 0.0005, 0.004)
    return [level * (k + 0.5 * h) for k, h in zip(knock, hit + [0.0] * len(knock))]


def tick(freq, seed, level=1.0):
    """A small hard tick: clock escapement, switch lever, a falling flap."""
    modes = [(freq, 0.6, 0.006), (freq * 1.51, 0.4, 0.004), (freq * 2.73, 0.25, 0.002), (freq * 0.37, 0.3, 0.012)]
    click = ring(0.05, modes, seed)
    hit = envelope(noise(0.004, seed), 0.0002, 0.0008)
    return [level * (c + 0.6 * h) for c, h in zip(click, hit + [0.0] * len(click))]


def swish(seconds, start_hz, end_hz, seed):
    """Air moved quickly: noise through a band that glides between two frequencies."""
    glide = lambda t: start_hz * (end_hz / start_hz) ** min(1.0, t / seconds)
    air = sweep_band(noise(seconds, seed), glide, q=1.5)
    shape = [math.sin(math.pi * i / len(air)) ** 1.5 for i in range(len(air))]
    return [a * s for a, s in zip(air, shape)]


def choo_choo():
    """A locomotive pulling away from the shed: chuffs that come quicker and quicker."""
    out = zeros(2.4)
    beats = [0.0, 0.46, 0.84, 1.14, 1.38, 1.58, 1.75, 1.9, 2.04]
    for i, at in enumerate(beats):
        mix(out, chuff(100 + i, 1.0 if i % 2 == 0 else 0.7, 0.3 - 0.015 * i), at)
    return sox(out, "highpass", "90", "equalizer", "900", "1q", "4", "reverb", "20", "50", "40")


def crash():
    """Trains colliding: a heavy boom, torn metal ringing and debris."""
    boom = sox(envelope(brown(2.2, 200), 0.004, 0.35), "lowpass", "220")
    metal = ring(2.2, [(317, 0.3, 0.5), (563, 0.25, 0.7), (891, 0.2, 0.4), (1327, 0.15, 0.6),
                       (1803, 0.12, 0.3), (2411, 0.1, 0.25)], 201)
    debris = zeros(2.2)
    rng = random.Random(202)
    at = 0.02
    while at < 1.6:
        mix(debris, envelope(noise(0.03, rng.randrange(10**6)), 0.001, 0.008), at, rng.uniform(0.2, 1.0) * (1.7 - at))
        at += rng.expovariate(40 * (1.7 - at))
    blast = envelope(noise(0.6, 203), 0.002, 0.12)
    out = mix(mix(mix(scale(boom, 3.0), metal, 0.0, 0.6), sox(debris, "highpass", "1500"), 0.0, 0.4), blast, 0.0, 0.5)
    return fade(sox(out, "reverb", "40", "50", "70"), 0.0, 0.3)


def drive_clip():
    """A train rolling past: a rumble with the clatter of rail joints, swelling and fading."""
    out = scale(sox(brown(2.6, 300), "lowpass", "160"), 2.0)
    for k, at in enumerate([0.25, 0.85, 1.45, 2.05]):
        mix(out, clack(310 + k, 0.8), at)
        mix(out, clack(320 + k, 0.6), at + 0.13)
    for k in range(10):
        mix(out, chuff(330 + k, 0.35 if k % 2 else 0.5, 0.14), 0.05 + 0.25 * k)
    return fade(sox(out, "highpass", "40", "reverb", "20"), 0.5, 0.8)


def paper():
    """A sheet of paper picked up and shaken: crackles in two gestures."""
    out = zeros(0.8)
    rng = random.Random(400)
    for start, end, gain in ((0.0, 0.35, 1.0), (0.4, 0.75, 0.7)):
        at = start
        while at < end:
            shape = math.sin(math.pi * (at - start) / (end - start))
            grain = envelope(noise(rng.uniform(0.003, 0.02), rng.randrange(10**6)), 0.0005, 0.004)
            mix(out, grain, at, gain * shape * rng.uniform(0.3, 1.0))
            at += rng.uniform(0.002, 0.012)
    mix(out, swish(0.35, 600, 2500, 401), 0.05, 0.6)
    return fade(sox(out, "highpass", "900", "equalizer", "4000", "1q", "3"), 0.005, 0.05)


def station():
    """The station chime: three bells, high to low."""
    midi = Midi(120)
    midi.program(0, TUBULAR_BELLS)
    midi.program(1, VIBRAPHONE)
    for beat, name in ((0.0, "E5"), (0.9, "C5"), (1.8, "G4")):
        midi.note(0, beat, 2.0, pitch(name), 100)
        midi.note(1, beat, 1.5, pitch(name) + 12, 50)
    return fade(render(midi, 2.0, reverb=0.4)[: int(2.8 * RATE)], 0.0, 0.4)


def whistle():
    """A steam whistle: three pipes sounding a chord, breathy at the start."""
    length = 1.6
    rise = lambda base: (lambda t: base * 2 ** (-1.5 * max(0.0, 0.12 - t) / 0.12 / 12))
    pipes = [0.0] * int(length * RATE)
    for base, seed in ((523.0, 500), (659.0, 501), (784.0, 502)):
        pipe = tone(length, rise(base), ((1, 1.0), (2, 0.3), (3, 0.12)), (5.5, 0.003), seed)
        pipes = [p + v for p, v in zip(pipes, pipe)]
    breath = sox(noise(length, 503), "bandpass", "1600", "0.8q")
    chiff = [0.25 + 0.75 * math.exp(-i / (0.08 * RATE)) for i in range(len(breath))]
    out = [0.3 * p + 0.4 * b * c for p, b, c in zip(pipes, breath, chiff)]
    out = envelope(out, 0.06, 0.25, hold=length - 0.5)
    return sox(fade(out, 0.0, 0.2), "reverb", "30", "50", "60")


def scribble():
    """A pencil drawn back and forth on paper."""
    length = 1.4
    grit = sox(noise(length, 600), "bandpass", "4200", "0.7q")
    rng = random.Random(601)
    strokes = [rng.uniform(5.0, 7.5) for _ in range(4)]
    out = []
    for i, v in enumerate(grit):
        t = i / RATE
        rate = strokes[min(3, int(t / length * 4))]
        out.append(v * (0.35 + 0.65 * abs(math.sin(math.pi * rate * t))))
    for _ in range(220):
        mix(out, envelope(noise(0.002, rng.randrange(10**6)), 0.0002, 0.0005), rng.uniform(0, length - 0.01), 0.6)
    return fade(sox(out, "highpass", "1800", "lowpass", "9000"), 0.03, 0.1)


def clicks():
    """A point lever thrown: the lever's click and the latch's clack."""
    out = mix(tick(2600, 700), tick(1700, 701, 0.8), 0.075)
    mix(out, envelope(brown(0.05, 702), 0.001, 0.01), 0.075, 0.8)
    mix(out, ring(0.1, [(420, 0.3, 0.025), (760, 0.2, 0.015)], 703), 0.075)
    return limit(sox(out + zeros(0.1), "highpass", "300", "reverb", "10"), CLICK_DRIVE_DB)


def gent_laugh():
    """The host's chuckle: short falling notes on bassoon, softly doubled by voices."""
    midi = Midi(120)
    midi.program(0, BASSOON)
    midi.program(1, VOICE_OOHS)
    notes = [("D4", 0.0), ("C4", 0.28), ("A3", 0.56), ("G3", 0.84), ("F3", 1.2)]
    for k, (name, beat) in enumerate(notes):
        length = 0.9 if k == len(notes) - 1 else 0.2
        midi.note(0, beat, length, pitch(name), 100 - 6 * k)
        midi.note(1, beat, length, pitch(name) + 12, 45)
    return fade(render(midi, 2.2, reverb=0.3)[: int(1.8 * RATE)], 0.0, 0.2)


def gent_loose():
    """The host's dismay: a trombone sighing down, the last note wobbling."""
    midi = Midi(100)
    midi.program(0, TROMBONE)
    for k, name in enumerate(("Bb3", "A3", "Ab3")):
        midi.note(0, 0.75 * k, 0.65, pitch(name), 96)
    midi.note(0, 2.25, 1.9, pitch("G3"), 100)
    for step in range(30):
        beat = 2.4 + step * 0.05
        midi.bend(0, beat, 0.25 * math.sin(step * 1.1) - 0.02 * step)
    midi.bend(0, 4.5, 0.0)
    return fade(render(midi, 4.2, reverb=0.25)[: int(2.9 * RATE)], 0.0, 0.35)


def gent_money():
    """The host, pleased: "mm-hm!" on horn over a plucked chord."""
    midi = Midi(120)
    midi.program(0, FRENCH_HORN)
    midi.program(1, PIZZICATO)
    midi.note(0, 0.0, 0.3, pitch("D4"), 90)
    midi.note(0, 0.4, 1.1, pitch("G4"), 105)
    for k, name in enumerate(("G3", "D4", "G4", "B4")):
        midi.note(1, 0.4 + 0.04 * k, 0.5, pitch(name), 80)
    return fade(render(midi, 2.0, reverb=0.3)[: int(1.5 * RATE)], 0.0, 0.3)


def gent_win():
    """The host's fanfare for a won level: trumpets, trombones, timpani and a cymbal."""
    midi = Midi(120)
    midi.program(0, TRUMPET)
    midi.program(1, TROMBONE)
    midi.program(2, TIMPANI)
    line = [("C5", 0.0, 0.2), ("E5", 0.25, 0.2), ("G5", 0.5, 0.2), ("C6", 0.75, 0.9), ("G5", 1.75, 0.3), ("C6", 2.1, 2.4)]
    for name, beat, length in line:
        midi.note(0, beat, length, pitch(name), 100)
    for name in ("C4", "E4", "G4"):
        midi.note(1, 0.75, 0.9, pitch(name), 85)
        midi.note(1, 2.1, 2.4, pitch(name), 90)
    for k in range(16):
        midi.note(2, 2.1 + k * 0.12, 0.1, pitch("C3"), 60 + 2 * k)
    midi.note(DRUMS, 2.1, 1.0, CRASH_CYMBAL, 90)
    return fade(render(midi, 5.0, reverb=0.3)[: int(2.95 * RATE)], 0.0, 0.5)


def money_ching():
    """A cash register: the drawer's clunk and the bell's ching."""
    clunk = sox(envelope(brown(0.08, 800), 0.001, 0.02), "lowpass", "700")
    bell = ring(1.0, [(2093, 0.5, 0.35), (2637, 0.35, 0.3), (3136, 0.3, 0.28), (4186, 0.25, 0.2),
                      (5274, 0.15, 0.15), (6281, 0.1, 0.1)], 801)
    out = mix(mix(scale(clunk, 3.0), tick(3000, 802, 0.6), 0.03), bell, 0.06, 0.6)
    return fade(sox(out, "reverb", "25"), 0.0, 0.15)


def stop():
    """Brakes squealing as a train halts, then steam let off."""
    length = 2.4
    squeal_freq = lambda t: 2350 - 120 * min(1.0, t / 1.6) + 25 * math.sin(2 * math.pi * 6.7 * t) * math.sin(3.1 * t)
    squeal = tone(1.8, squeal_freq, ((1, 1.0), (2, 0.2), (3, 0.05)), (0.0, 0.0), 900)
    wobble = [0.6 + 0.4 * math.sin(2 * math.pi * 2.3 * i / RATE) ** 2 for i in range(len(squeal))]
    squeal = fade([s * w for s, w in zip(squeal, wobble)], 0.15, 0.5)
    hiss = fade(sox(noise(1.0, 901), "highpass", "2000"), 0.05, 0.6)
    out = mix(mix(zeros(length), squeal, 0.0, 0.4), hiss, 1.35, 0.5)
    mix(out, clack(902, 0.8), 1.3)
    return sox(out, "reverb", "25")


def gent_hat():
    """The host tips his hat: a brush of felt and two plucked notes."""
    out = mix(zeros(0.7), swish(0.14, 900, 3500, 1000), 0.0, 1.0)
    midi = Midi(120)
    midi.program(0, PIZZICATO)
    midi.note(0, 0.3, 0.2, pitch("G4"), 90)
    midi.note(0, 0.5, 0.4, pitch("D5"), 100)
    mix(out, render(midi, 1.4, reverb=0.2)[: int(0.55 * RATE)], 0.0, 1.0)
    return fade(out[: int(0.75 * RATE)], 0.0, 0.15)


def harp_glide(rising):
    """A quick harp run over an octave and a half, up or down."""
    names = ["C4", "D4", "E4", "G4", "A4", "C5", "D5", "E5", "G5", "A5", "C6"]
    midi = Midi(120)
    midi.program(0, HARP)
    for k, name in enumerate(names if rising else reversed(names)):
        midi.note(0, k * 0.09, 0.8, pitch(name), 70 + 2 * k)
    return render(midi, 2.0, reverb=0.35)


def gent_appear():
    """The host arrives: air rushing upwards and a harp run up."""
    out = mix(zeros(1.1), swish(0.6, 300, 4500, 1100), 0.0, 1.0)
    mix(out, harp_glide(True)[: int(1.1 * RATE)], 0.05, 1.0)
    return fade(out[: int(1.1 * RATE)], 0.0, 0.3)


def gent_disappear():
    """The host leaves: a harp run down and air falling away with a soft puff."""
    out = mix(zeros(1.1), harp_glide(False)[: int(1.1 * RATE)], 0.0, 1.0)
    mix(out, swish(0.7, 4500, 250, 1200), 0.15, 1.0)
    return fade(out[: int(1.1 * RATE)], 0.0, 0.3)


def star_gain():
    """A star won: a bright rising arpeggio on celesta and glockenspiel."""
    midi = Midi(120)
    midi.program(0, CELESTA)
    midi.program(1, GLOCKENSPIEL)
    for k, name in enumerate(("C6", "E6", "G6", "C7")):
        midi.note(0, 0.14 * k, 1.2, pitch(name), 90 + 5 * k)
        midi.note(1, 0.14 * k, 1.0, pitch(name), 60)
    midi.note(1, 0.7, 1.0, pitch("E7"), 70)
    return fade(render(midi, 2.0, reverb=0.35)[: int(1.5 * RATE)], 0.0, 0.3)


def star_loose():
    """A star lost: a falling minor arpeggio over a sliding, sinking whistle."""
    midi = Midi(120)
    midi.program(0, VIBRAPHONE)
    for k, name in enumerate(("E5", "C5", "A4", "F4")):
        midi.note(0, 0.24 * k, 0.8, pitch(name), 95)
    notes = render(midi, 2.0, reverb=0.3)
    slide = tone(0.9, lambda t: 900 * (0.28 ** (t / 0.9)), ((1, 1.0), (2, 0.15)), (6.0, 0.01))
    out = mix(list(notes[: int(1.5 * RATE)]), fade(slide, 0.05, 0.3), 0.0, 0.12)
    return fade(out[: int(1.5 * RATE)], 0.0, 0.3)


def clock_loop():
    """A mantel clock's tick and tock; one second, seamless."""
    def period(k):
        return mix(tick(3200, 1300), tick(2450, 1301, 0.8), 0.5)

    raw, length = periodic(period, 1.0)
    return limit(middle(sox(raw, "highpass", "400", "reverb", "15", "50", "20"), length), CLICK_DRIVE_DB)


def drive_loop():
    """A steam train running steadily: four chuffs a beat, rail joints, rumble; two seconds, seamless."""
    rumble = scale(sox(brown(2.5, 1400), "lowpass", "160"), 2.0)
    rumble = crossfade_loop(rumble, int(2.0 * RATE), int(0.4 * RATE))

    def period(k):
        out = list(rumble)
        for i in range(8):
            mix(out, chuff(1410 + i, (1.0, 0.55, 0.8, 0.5)[i % 4] * 0.6, 0.2), 0.25 * i)
        for at, seed in ((0.1, 1420), (0.23, 1421), (1.1, 1422), (1.23, 1423)):
            mix(out, clack(seed, 0.7), at)
        return out

    raw, length = periodic(period, 2.0)
    return middle(sox(raw, "highpass", "40", "reverb", "20"), length)


def flap_loop():
    """A split-flap board turning over: flaps falling in two interleaved rows; 1.6 seconds, seamless."""
    length_s = 1.6
    rng = random.Random(1500)
    flaps = []
    for rate in (26.0, 19.0):
        at = rng.uniform(0, 1 / rate)
        while at < length_s:
            flaps.append((at, rng.randrange(10**6), rng.uniform(0.5, 1.0), rng.uniform(1800, 2800)))
            at += rng.uniform(0.75, 1.25) / rate

    def period(k):
        out = zeros(length_s)
        for at, seed, level, freq in flaps:
            mix(out, tick(freq, seed, level), at)
            mix(out, tick(freq * 1.2, seed + 1, level * 0.35), at + 0.007)
        return out

    raw, length = periodic(period, length_s)
    return limit(middle(sox(raw, "highpass", "600", "reverb", "12"), length), CLICK_DRIVE_DB)


CLIPS = {
    "choo_choo": choo_choo,
    "crash": crash,
    "drive": drive_clip,
    "paper": paper,
    "station": station,
    "whistle": whistle,
    "scribble": scribble,
    "clicks": clicks,
    "gent_laugh": gent_laugh,
    "gent_loose": gent_loose,
    "gent_money": gent_money,
    "gent_win": gent_win,
    "money_ching": money_ching,
    "time": clock_loop,
    "stop": stop,
    "gent_hat": gent_hat,
    "gent_appear": gent_appear,
    "gent_disappear": gent_disappear,
    "star_gain": star_gain,
    "star_loose": star_loose,
}

LOOPS = {"time": clock_loop, "drive_loop": drive_loop, "flap_loop": flap_loop}
