#!/usr/bin/env python3
"""Writes the short sounds of the timed tests into src/platform/ui/sounds.

Each sound is synthesised here (16-bit mono PCM at 22050 Hz), so the program
ships only sounds of its own. Run it from the top folder of the sources:

    python3 tools/make_sounds.py
"""
import math
import os
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "platform", "ui", "sounds")


def tone(freq, seconds, decay, volume=0.6, attack=0.002):
    """A sine tone with a short attack and an exponential decay."""
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-t * decay)
        out.append(volume * env * math.sin(2 * math.pi * freq * t))
    return out


def click(freq, seconds, decay, volume=0.6):
    """A tick: a tone with its octave, dying out fast."""
    base = tone(freq, seconds, decay, volume * 0.7, attack=0.0005)
    over = tone(freq * 2.0, seconds, decay * 1.6, volume * 0.3, attack=0.0005)
    return [a + b for a, b in zip(base, over)]


def chain(*parts, gap=0.0):
    out = []
    for p in parts:
        out.extend(p)
        out.extend([0.0] * int(RATE * gap))
    return out


def write(name, samples):
    # A few milliseconds of silence at the end, so no player clips the tail.
    samples = samples + [0.0] * int(RATE * 0.005)
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples)
    with wave.open(os.path.join(OUT, name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    os.makedirs(OUT, exist_ok=True)
    # The answer of the reaction tests: a bright, short tick.
    write("click05.wav", click(1800.0, 0.05, 90.0))
    # Each step of the gaze test: a softer, lower tick.
    write("click14.wav", click(950.0, 0.06, 70.0))
    # The answers of the vision tests and the eye checks.
    write("click01.wav", click(1300.0, 0.045, 100.0))
    # Start of a vision-test run: two rising notes.
    write("start04.wav", chain(tone(660.0, 0.12, 18.0), tone(880.0, 0.18, 14.0), gap=0.02))
    # End of a run: three falling notes.
    write("end01.wav", chain(tone(880.0, 0.12, 16.0), tone(740.0, 0.12, 16.0), tone(587.0, 0.25, 9.0), gap=0.03))


if __name__ == "__main__":
    main()
