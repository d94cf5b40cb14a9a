"""Tiny synthesiser: oscillators, envelopes, filters, a plate reverb and level matching.

All randomness comes from seeded generators so that every build writes the same samples.
"""
import numpy as np
from scipy import signal

SR = 44100


def t_axis(dur):
    return np.arange(int(round(dur * SR))) / SR


def midi_hz(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


# ---------------------------------------------------------------- envelopes

def env(n, attack=0.004, release=0.01, decay=None, hold=0.0):
    """Attack ramp, optional exponential decay (time constant in s), release ramp at the end.

    The short raised-cosine ramps at both ends are what keep every sound free of clicks.
    """
    e = np.ones(n)
    a = max(1, int(attack * SR))
    r = max(1, int(release * SR))
    e[:a] *= 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, a))
    if decay:
        h = int(hold * SR)
        k = np.arange(n - h) / SR
        e[h:] *= np.exp(-k / decay)
    e[-r:] *= 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, r))
    return e


def fade(x, fade_in=0.003, fade_out=0.01):
    return x * env(len(x), fade_in, fade_out)


# ---------------------------------------------------------------- oscillators

def phase_of(freq, n):
    """Phase for a constant or per-sample frequency."""
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,))
    return 2 * np.pi * np.cumsum(f) / SR


def sine(freq, dur):
    n = int(round(dur * SR))
    return np.sin(phase_of(freq, n))


def tri(freq, dur):
    n = int(round(dur * SR))
    ph = phase_of(freq, n) / (2 * np.pi)
    return 2 * np.abs(2 * (ph - np.floor(ph + 0.5))) - 1


def additive(freq, dur, partials):
    """partials: list of (ratio, amplitude, decay seconds or None)."""
    n = int(round(dur * SR))
    ph = phase_of(freq, n)
    t = np.arange(n) / SR
    out = np.zeros(n)
    for ratio, amp, dec in partials:
        p = np.sin(ph * ratio)
        out += amp * p * (np.exp(-t / dec) if dec else 1.0)
    return out


def sweep(f0, f1, dur, curve="exp"):
    n = int(round(dur * SR))
    k = np.linspace(0, 1, n)
    if curve == "exp":
        return f0 * (f1 / f0) ** k
    return f0 + (f1 - f0) * k


def noise(dur, seed):
    return np.random.default_rng(seed).uniform(-1, 1, int(round(dur * SR)))


def fm(freq, dur, ratio, index, index_decay):
    n = int(round(dur * SR))
    t = np.arange(n) / SR
    mod = np.sin(phase_of(np.asarray(freq) * ratio, n)) * index * np.exp(-t / index_decay)
    return np.sin(phase_of(freq, n) + mod)


def pluck(freq, dur, seed, brightness=0.5, damping=0.996):
    """Karplus-Strong string: a burst of filtered noise in a tuned delay loop."""
    n = int(round(dur * SR))
    d = max(2, int(round(SR / freq - 0.5)))  # the two-point average adds half a sample of delay
    rng = np.random.default_rng(seed)
    burst = rng.uniform(-1, 1, d + 1)
    b, a = signal.butter(1, min(0.99, 0.15 + brightness * 0.8))
    burst = signal.lfilter(b, a, burst)
    y = np.zeros(n + d + 1)
    y[:d + 1] = burst
    c = damping * 0.5
    i = d + 1
    # each block of one period depends only on the block before it
    while i < len(y):
        j = min(len(y), i + d)
        y[i:j] = c * (y[i - d:j - d] + y[i - d - 1:j - d - 1])
        i = j
    return y[:n]


# ---------------------------------------------------------------- filters

def lowpass(x, hz, order=2):
    b, a = signal.butter(order, min(0.99, hz / (SR / 2)))
    return signal.lfilter(b, a, x)


def highpass(x, hz, order=2):
    b, a = signal.butter(order, min(0.99, hz / (SR / 2)), "high")
    return signal.lfilter(b, a, x)


def bandpass(x, lo, hi, order=2):
    b, a = signal.butter(order, [lo / (SR / 2), min(0.99, hi / (SR / 2))], "band")
    return signal.lfilter(b, a, x)


# ---------------------------------------------------------------- space

_IR_CACHE = {}


def reverb(x, mix=0.2, length=1.2, seed=7, damp=6000.0, stereo=False):
    """Convolution with a synthetic plate: decaying noise whose highs fade faster."""
    key = (length, seed, damp, stereo)
    if key not in _IR_CACHE:
        n = int(length * SR)
        t = np.arange(n) / SR
        chans = []
        for c in range(2 if stereo else 1):
            nz = np.random.default_rng(seed + c).standard_normal(n)
            lo = lowpass(nz, damp, 1)
            ir = (lo * 0.7 + nz * 0.3 * np.exp(-t / (length * 0.08))) * np.exp(-t / (length * 0.22))
            ir[: int(0.012 * SR)] = 0.0  # pre-delay keeps the dry attack clear
            ir /= np.sqrt(np.sum(ir ** 2))
            chans.append(ir)
        _IR_CACHE[key] = chans
    irs = _IR_CACHE[key]
    if x.ndim == 1 and not stereo:
        wet = signal.fftconvolve(x, irs[0])[: len(x)]
        return x * (1 - mix) + wet * mix
    if x.ndim == 1:
        x = np.stack([x, x], axis=1)
    wet = np.stack([signal.fftconvolve(x[:, c], irs[c % len(irs)])[: len(x)] for c in range(2)], axis=1)
    return x * (1 - mix) + wet * mix


def pad_tail(x, seconds):
    z = np.zeros((int(seconds * SR),) + x.shape[1:])
    return np.concatenate([x, z])


def place(out, x, at):
    """Mix x into out starting at time `at` (seconds); grows nothing, clips at the end."""
    i = int(round(at * SR))
    if i >= len(out):
        return
    m = min(len(x), len(out) - i)
    out[i:i + m] += x[:m]


# ---------------------------------------------------------------- levels

def _a_weighting():
    """IEC A-weighting as a digital filter: loudness is judged roughly as the ear hears it."""
    f1, f2, f3, f4 = 20.598997, 107.65265, 737.86223, 12194.217
    z = [0, 0, 0, 0]
    p = [-2 * np.pi * f for f in (f1, f1, f2, f3, f4, f4)]
    k = (2 * np.pi * f4) ** 2 * 10 ** (1.9997 / 20)
    zd, pd, kd = signal.bilinear_zpk(z, p, k, SR)
    return signal.zpk2sos(zd, pd, kd)


_AW = _a_weighting()


def loudness(x, win=0.05):
    """A-weighted RMS of the loudest 50 ms window (mono sum), in linear units."""
    m = x if x.ndim == 1 else x.mean(axis=1)
    m = signal.sosfilt(_AW, m)
    w = max(1, int(win * SR))
    if len(m) <= w:
        return float(np.sqrt(np.mean(m ** 2)) + 1e-12)
    c = np.cumsum(np.concatenate([[0.0], m ** 2]))
    rms = np.sqrt(np.maximum(c[w:] - c[:-w], 0) / w)
    return float(rms.max() + 1e-12)


def normalise(x, rms_db=-16.0, peak_db=-1.0):
    """Scale to a common loudness, but never above the peak ceiling."""
    g_rms = 10 ** (rms_db / 20) / loudness(x)
    g_peak = 10 ** (peak_db / 20) / (np.max(np.abs(x)) + 1e-12)
    return x * min(g_rms, g_peak)


def db(v):
    return 20 * np.log10(max(v, 1e-12))
