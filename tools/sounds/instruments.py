"""Voices shared by the effects and the music, each returning a mono note."""
import numpy as np

from synth import (SR, env, sine, tri, additive, fm, pluck, noise, lowpass, highpass, bandpass, sweep,
                   midi_hz, phase_of)


def bell(m, dur=1.2, bright=1.0):
    f = midi_hz(m)
    x = additive(f, dur, [(1, 1.0, dur * 0.45), (2.0, 0.45 * bright, dur * 0.22), (3.01, 0.22 * bright, dur * 0.12),
                          (4.2, 0.12 * bright, dur * 0.07), (5.4, 0.06 * bright, dur * 0.05)])
    return x * env(len(x), 0.002, 0.02)


def glock(m, dur=0.9):
    f = midi_hz(m)
    x = additive(f, dur, [(1, 1.0, 0.5), (2.76, 0.35, 0.16), (5.4, 0.18, 0.06), (8.93, 0.08, 0.03)])
    return x * env(len(x), 0.001, 0.02)


def marimba(m, dur=0.5):
    f = midi_hz(m)
    x = additive(f, dur, [(1, 1.0, 0.28), (3.93, 0.30, 0.05), (9.9, 0.08, 0.012)])
    return x * env(len(x), 0.0015, 0.02)


def kalimba(m, dur=0.8):
    f = midi_hz(m)
    x = additive(f, dur, [(1, 1.0, 0.42), (5.8, 0.18, 0.04), (2.0, 0.12, 0.1)])
    return x * env(len(x), 0.001, 0.03)


def harp(m, dur=1.6, seed=0):
    x = pluck(midi_hz(m), dur, seed=seed + m, brightness=0.55, damping=0.9985)
    x = lowpass(x, 5200)
    return x * env(len(x), 0.001, 0.05)


def epiano(m, dur=1.0):
    f = midi_hz(m)
    x = fm(f, dur, 1.0, 1.6, 0.25) * 0.8 + fm(f, dur, 14.0, 0.4, 0.02) * 0.1
    return x * env(len(x), 0.003, 0.05, decay=dur * 0.6)


def whistle(m, dur, seed=0):
    """Soft flute-like lead: sine with late vibrato and a breath of noise."""
    f = midi_hz(m)
    t = np.arange(int(round(dur * SR))) / SR
    vib = 1 + 0.005 * np.sin(2 * np.pi * 5.3 * t) * np.clip((t - 0.12) / 0.2, 0, 1)
    x = np.sin(phase_of(f * vib, len(t))) + 0.18 * np.sin(2 * phase_of(f * vib, len(t)))
    br = bandpass(noise(dur, seed + m), f * 0.9, min(f * 3.0, 16000)) * 0.12
    return (x + br) * env(len(t), 0.03, 0.06)


def bass(m, dur=0.5):
    f = midi_hz(m)
    t = np.arange(int(round(dur * SR))) / SR
    x = np.sin(phase_of(f, len(t))) + 0.35 * tri(f, dur) + 0.15 * np.sin(2 * phase_of(f, len(t)))
    x = np.tanh(1.4 * x) / np.tanh(1.4)
    return x * env(len(t), 0.004, 0.04, decay=dur * 0.7)


def kick(dur=0.35):
    f = sweep(140, 45, dur)
    x = np.sin(phase_of(f, len(f)))
    return x * env(len(f), 0.001, 0.02, decay=0.11)


def snare(dur=0.22, seed=11):
    n = bandpass(noise(dur, seed), 1200, 9000) * 0.8
    body = sine(sweep(260, 180, dur), dur) * 0.45
    return (n * env(len(n), 0.001, 0.02, decay=0.06) + body * env(len(n), 0.001, 0.02, decay=0.035))


def clap(dur=0.25, seed=13):
    n = bandpass(noise(dur, seed), 900, 5000)
    e = np.zeros(len(n))
    for k, d in enumerate((0.0, 0.011, 0.022)):
        i = int(d * SR)
        seg = env(len(n) - i, 0.0005, 0.01, decay=0.008 if k < 2 else 0.07)
        e[i:] += seg * (0.7 if k < 2 else 1.0)
    return n * e


def shaker(dur=0.08, seed=17, bright=7000):
    n = highpass(noise(dur, seed), bright)
    return n * env(len(n), 0.004, 0.01, decay=0.025)


def woodblock(m=84, dur=0.08):
    f = midi_hz(m)
    x = additive(f, dur, [(1, 1.0, 0.02), (2.6, 0.4, 0.01)])
    return x * env(len(x), 0.0005, 0.005)


def shimmer(dur, seed, lo=84, hi=108):
    """Sparkle: sparse, quiet, very high tinkles from the major pentatonic."""
    n = int(dur * SR)
    rng = np.random.default_rng(seed)
    steps = [0, 2, 4, 7, 9]
    notes = [m for m in range(lo, hi) if (m % 12) in steps]
    out = np.zeros(n)
    for _ in range(int(dur * 14)):
        at = int(rng.integers(0, max(1, n - 4000)))
        m = int(rng.choice(notes))
        f = midi_hz(m)
        d = 0.09
        x = sine(f, d) * env(int(d * SR), 0.001, 0.01, decay=0.025) * rng.uniform(0.3, 1.0)
        out[at:at + len(x)] += x[: n - at]
    return out
