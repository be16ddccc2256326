"""The two pieces of music, written out note by note: a waltz for building, a rag for playing.

Each is 32 bars in the form A A' B A''; the last bar leads back into the first, so they loop.
A bar is "chord | melody", melody as note:beats; two chords in a bar split it in halves.
"""

from dsp import RATE, Midi, chord, fold, melody, render, voice

PIANO, STRINGS, CLARINET, FLUTE, XYLOPHONE, ACOUSTIC_BASS = 0, 48, 71, 73, 13, 32
DRUMS = 9
KICK, SIDE_STICK, CLOSED_HAT = 36, 37, 42

BUILD_BPM = 80
BUILD_BEATS_PER_BAR = 3
BUILD_BARS = [
    # A: the tune, piano alone over soft strings
    "F | A4:2 G4:0.5 A4:0.5", "F | C5:2 A4:1", "Bb | D5:2 C5:0.5 Bb4:0.5", "F | A4:2 F4:1",
    "Gm | G4:1 A4:1 Bb4:1", "C7 | C5:1.5 Bb4:0.5 G4:1", "F | A4:1 G4:1 F4:1", "C7 | E4:2 G4:1",
    # A': the tune again, opening upwards
    "F | A4:2 G4:0.5 A4:0.5", "Am | C5:2 E5:1", "Bb | D5:1.5 C5:0.5 Bb4:1", "Gm | Bb4:2 G4:1",
    "F | A4:1 C5:1 F5:1", "C7 | E5:1.5 D5:0.5 C5:0.5 Bb4:0.5", "F | F5:2 C5:1", "F | r:1 A4:1 C5:1",
    # B: in the relative minor, the clarinet sings
    "Dm | D5:2 E5:0.5 F5:0.5", "Am | E5:2 C5:1", "Bb | D5:1 C5:1 Bb4:1", "F | A4:2 C5:1",
    "Gm | Bb4:1.5 A4:0.5 G4:1", "Dm | F4:1 A4:1 D5:1", "G7 | B4:1.5 A4:0.5 G4:0.5 F4:0.5", "C7 | E4:1 G4:1 Bb4:1",
    # A'': the tune with a flute above and a darker turn before the close
    "F | A4:2 G4:0.5 A4:0.5", "F | C5:2 A4:1", "Bb | D5:2 F5:1", "Bbm | Db5:2 Bb4:1",
    "F | C5:1.5 A4:0.5 F4:1", "C7 | G4:2 E4:1", "F | F4:3", "C7 | r:1 E4:1 G4:1",
]

PLAY_BPM = 112
PLAY_BEATS_PER_BAR = 4
PLAY_BARS = [
    # A: the rag's tune on piano
    "C | E5:0.5 G5:1 E5:0.5 C5:1 G4:1", "A7 | A4:0.5 C#5:0.5 E5:0.5 G5:1 E5:0.5 C#5:1",
    "D7 | D5:0.5 F#5:1 A5:0.5 F#5:1 D5:1", "G7 | G5:1.5 F5:0.5 D5:1 B4:1",
    "C | E5:0.5 G5:1 E5:0.5 C5:0.5 D5:0.5 E5:1", "A7 | G5:0.5 A5:1 G5:0.5 E5:1 C#5:1",
    "D7 G7 | F#5:1 A5:1 G5:1 F5:1", "C | E5:1 C5:1 r:1 G4:1",
    # A': the answer, through the minor and a diminished chord
    "C | E5:0.5 G5:1 E5:0.5 C5:1 G4:1", "E7 | G#4:0.5 B4:1 D5:0.5 E5:1 G#5:1",
    "Am | A5:1.5 G5:0.5 E5:1 C5:1", "C7 | Bb4:0.5 C5:1 E5:0.5 G5:1 Bb5:1",
    "F | A5:1.5 G5:0.5 F5:0.5 E5:0.5 F5:1", "F#dim7 | F#5:0.5 A5:1 C6:0.5 A5:1 F#5:1",
    "C G7 | G5:1 E5:1 D5:1 B4:1", "C | C5:2 r:1 C5:1",
    # B: the trio, in the subdominant, clarinet on the tune
    "F | A4:0.5 C5:1 A4:0.5 F5:2", "F | E5:0.5 F5:0.5 G5:0.5 A5:1 F5:0.5 C5:1",
    "C | G5:0.5 E5:1 C5:0.5 G5:2", "C | F5:0.5 E5:0.5 D5:0.5 E5:1 C5:0.5 G4:1",
    "D7 | F#5:0.5 A5:1 F#5:0.5 D5:1 C5:1", "D7 | A4:0.5 C5:0.5 D5:0.5 F#5:1 E5:0.5 D5:1",
    "G7 | G5:1.5 F5:0.5 D5:1 B4:1", "G7 | G4:0.5 B4:0.5 D5:0.5 F5:1 D5:0.5 B4:1",
    # A'': the tune with xylophone, and a turnaround back to the top
    "C | E5:0.5 G5:1 E5:0.5 C5:1 G4:1", "A7 | A4:0.5 C#5:0.5 E5:0.5 G5:1 E5:0.5 C#5:1",
    "D7 | D5:0.5 F#5:1 A5:0.5 F#5:1 D5:1", "G7 | G5:1.5 F5:0.5 D5:1 B4:1",
    "C | E5:0.5 G5:1 E5:0.5 C5:0.5 D5:0.5 E5:1", "A7 | G5:0.5 A5:1 G5:0.5 E5:1 C#5:1",
    "D7 G7 | F#5:1 A5:1 G5:1 B5:1", "C G7 | C6:1.5 G5:0.5 D5:1 B4:1",
]


def parse(bar):
    chords, tune = bar.split("|")
    return chords.split(), melody(tune)


def bass_note(symbol, low):
    root, _ = chord(symbol)
    return low + (root - low) % 12


def waltz_accompaniment(midi, beat, symbol, velocity):
    """Left hand of a waltz: the bass on one, the chord on two and three."""
    root, tones = chord(symbol)
    midi.note(1, beat, 0.95, bass_note(symbol, 41), velocity + 8)
    upper = [t for t in tones if t != root] if len(tones) > 3 else tones
    for offbeat in (1, 2):
        for number in voice(upper, 55):
            midi.note(1, beat + offbeat, 0.85, number, velocity - 6)


def compose_build():
    midi = Midi(BUILD_BPM)
    for channel, program in ((0, PIANO), (1, PIANO), (2, STRINGS), (3, CLARINET), (4, FLUTE)):
        midi.program(channel, program)
    midi.control(2, 7, 70)
    midi.control(4, 7, 60)
    for bar, text in enumerate(BUILD_BARS):
        beat = bar * BUILD_BEATS_PER_BAR
        (symbol,), tune = parse(text)
        section = bar // 8
        waltz_accompaniment(midi, beat, symbol, 48 if section != 2 else 44)
        for number in voice(chord(symbol)[1], 53):
            midi.note(2, beat, BUILD_BEATS_PER_BAR - 0.05, number, 34 if section == 0 else 44)
        lead = 3 if section == 2 else 0
        midi.phrase(lead, beat, tune, 72 if lead == 0 else 78)
        if section == 3:
            midi.phrase(4, beat, [(n + 12 if n else None, d) for n, d in tune], 52)
    return midi, len(BUILD_BARS) * BUILD_BEATS_PER_BAR


def stride_accompaniment(midi, beat, symbols, velocity):
    """Left hand of a rag: bass on one and three, the chord on two and four; plucked bass below."""
    halves = symbols if len(symbols) == 2 else symbols * 2
    for half, symbol in enumerate(halves):
        at = beat + 2 * half
        low = bass_note(symbol, 36) if half == 0 or len(symbols) == 2 else bass_note(symbol, 36) + 7
        midi.note(1, at, 0.9, low, velocity + 10)
        midi.note(3, at, 0.9, low, velocity)
        for number in voice(chord(symbol)[1], 55)[:4]:
            midi.note(1, at + 1, 0.6, number, velocity - 8)


def drum_bar(midi, beat, velocity):
    """A light steady beat: kick on one and three, side stick on two and four, hi-hat in eighths."""
    for step in range(8):
        midi.note(DRUMS, beat + step * 0.5, 0.25, CLOSED_HAT, velocity - (0 if step % 2 == 0 else 12))
    for b in (0, 2):
        midi.note(DRUMS, beat + b, 0.5, KICK, velocity + 5)
    for b in (1, 3):
        midi.note(DRUMS, beat + b, 0.5, SIDE_STICK, velocity)


def compose_play():
    midi = Midi(PLAY_BPM)
    for channel, program in ((0, PIANO), (1, PIANO), (2, CLARINET), (3, ACOUSTIC_BASS), (4, XYLOPHONE)):
        midi.program(channel, program)
    midi.control(3, 7, 90)
    midi.control(4, 7, 55)
    for bar, text in enumerate(PLAY_BARS):
        beat = bar * PLAY_BEATS_PER_BAR
        symbols, tune = parse(text)
        section = bar // 8
        stride_accompaniment(midi, beat, symbols, 60)
        drum_bar(midi, beat, 44 if section != 2 else 38)
        midi.phrase(2 if section == 2 else 0, beat, tune, 84, legato=0.85)
        if section == 3:
            midi.phrase(4, beat, tune, 70, legato=0.5)
    return midi, len(PLAY_BARS) * PLAY_BEATS_PER_BAR


def loop(composed):
    """Renders a piece in stereo and folds its tail onto its start so it repeats without a seam."""
    midi, beats = composed
    samples = render(midi, beats, channels=2, reverb=0.35, gain=0.5)
    frames = int(round(midi.seconds(beats) * RATE))
    return fold(samples, 2 * frames, channels=2)


PIECES = {"music_build": lambda: loop(compose_build()), "music_play": lambda: loop(compose_play())}
