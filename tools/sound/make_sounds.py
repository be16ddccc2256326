#!/usr/bin/env python3
"""Makes the game's sound files in assets/sound, then measures them.

  tools/sound/make_sounds.py            build every file, then print the measurements
  tools/sound/make_sounds.py NAME...    build only these files (e.g. crash music_play)
  tools/sound/make_sounds.py measure    measure the files as they are, as a Markdown table

Needs python3, fluidsynth, the General MIDI soundfont FluidR3_GM (Debian: fluid-soundfont-gm;
another path in PLOVIK_SOUNDFONT), sox with Ogg support and oggenc (vorbis-tools).
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # leave no cache folder in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import effects  # noqa: E402
import music  # noqa: E402
from dsp import RATE, peak, read, scale, write_ogg  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sound")

EFFECT_LOUDNESS_DB = -16.0  # loudest 400 ms of an effect, RMS
LOOP_LOUDNESS_DB = -20.0  # whole effect loop, RMS
MUSIC_LOUDNESS_DB = -20.0  # whole piece, RMS
PEAK_CEILING_DB = -1.5  # before encoding; the decoded peak must stay below 0 dBFS
LOUDNESS_WINDOW_S = 0.4
LOOPED = {"time", "drive_loop", "flap_loop", "music_build", "music_play"}
CLIP_SECONDS = (0.1, 3.0)

SOURCES = {**effects.CLIPS, "drive_loop": effects.drive_loop, "flap_loop": effects.flap_loop, **music.PIECES}


def db(value):
    return 20 * math.log10(value) if value > 0 else -math.inf


def rms(samples):
    return math.sqrt(sum(v * v for v in samples) / len(samples)) if samples else 0.0


def window_rms(samples, channels):
    """RMS of the loudest window of LOUDNESS_WINDOW_S (the whole sound when shorter)."""
    width = min(len(samples), int(LOUDNESS_WINDOW_S * RATE) * channels)
    squares = [v * v for v in samples]
    total = best = sum(squares[:width])
    for i in range(width, len(squares), channels):
        total += sum(squares[i : i + channels]) - sum(squares[i - width : i - width + channels])
        best = max(best, total)
    return math.sqrt(best / width)


def loudness(name, samples, channels):
    """The level that is evened out: whole RMS for loops and music, loudest window for effects."""
    return rms(samples) if name in LOOPED else window_rms(samples, channels)


def target(name):
    if name.startswith("music_"):
        return MUSIC_LOUDNESS_DB
    return LOOP_LOUDNESS_DB if name in LOOPED else EFFECT_LOUDNESS_DB


def normalise(name, samples, channels):
    """Brings a sound to its loudness target, or lower where its peak would pass the ceiling."""
    gain = 10 ** ((target(name) - db(loudness(name, samples, channels))) / 20)
    gain = min(gain, 10 ** (PEAK_CEILING_DB / 20) / peak(samples))
    return scale(samples, gain)


def build(name):
    samples = SOURCES[name]()
    channels = 2 if name.startswith("music_") else 1
    write_ogg(normalise(name, samples, channels), channels, os.path.join(OUT, name + ".ogg"))


def steps(samples, channels):
    """Largest sample-to-sample step across the loop's seam (last frame to first) and the
    99th percentile of the steps inside the sound, for comparison."""
    frames = len(samples) // channels
    seam = max(abs(samples[c] - samples[(frames - 1) * channels + c]) for c in range(channels))
    inside = sorted(abs(samples[i] - samples[i - channels]) for i in range(channels, len(samples)))
    return seam, inside[int(0.99 * (len(inside) - 1))]


def measure(name):
    samples, channels = read(os.path.join(OUT, name + ".ogg"))
    row = {
        "name": name,
        "seconds": len(samples) / channels / RATE,
        "channels": channels,
        "peak": db(peak(samples)),
        "rms": db(rms(samples)),
        "loud": db(loudness(name, samples, channels)),
        "seam": None,
        "p99": None,
    }
    if name in LOOPED:
        row["seam"], row["p99"] = steps(samples, channels)
    return row


def problems(row):
    found = []
    if row["peak"] >= 0.0:
        found.append("clips")
    if row["name"] in effects.CLIPS and not CLIP_SECONDS[0] <= row["seconds"] <= CLIP_SECONDS[1]:
        found.append("length")
    if row["name"].startswith("music_") and row["seconds"] < 60:
        found.append("short")
    if row["seam"] is not None and row["seam"] > row["p99"]:
        found.append("seam click")
    if abs(row["loud"] - target(row["name"])) > 1.5 and row["peak"] < PEAK_CEILING_DB - 1.5:
        found.append("loudness")
    return found


def table(rows):
    lines = [
        "| file | seconds | ch | peak dBFS | RMS dBFS | evened level dBFS | seam step | p99 step | check |",
        "|---|---|---|---|---|---|---|---|---|",
    ]
    for r in rows:
        seam = "-" if r["seam"] is None else f"{r['seam']:.4f}"
        p99 = "-" if r["p99"] is None else f"{r['p99']:.4f}"
        check = ", ".join(problems(r)) or "ok"
        lines.append(
            f"| {r['name']}.ogg | {r['seconds']:.2f} | {r['channels']} | {r['peak']:.2f} | {r['rms']:.2f} "
            f"| {r['loud']:.2f} | {seam} | {p99} | {check} |"
        )
    return "\n".join(lines)


def identical_pairs(names):
    """Names of files whose bytes are the same: every category needs its own clip."""
    seen, pairs = {}, []
    for name in names:
        with open(os.path.join(OUT, name + ".ogg"), "rb") as f:
            data = f.read()
        if data in seen:
            pairs.append((seen[data], name))
        seen.setdefault(data, name)
    return pairs


def main(args):
    names = list(SOURCES)
    if args[:1] != ["measure"]:
        os.makedirs(OUT, exist_ok=True)
        for name in args or names:
            if name not in SOURCES:
                sys.exit(f"unknown sound: {name}")
            print(f"making {name}", file=sys.stderr)
            build(name)
    rows = [measure(name) for name in names]
    print(table(rows))
    bad = [r["name"] for r in rows if problems(r)] + [f"{a}={b}" for a, b in identical_pairs(names)]
    if bad:
        sys.exit("failed: " + " ".join(bad))


if __name__ == "__main__":
    main(sys.argv[1:])
