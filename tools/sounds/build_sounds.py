#!/usr/bin/env python3
"""Synthesises every sound effect and the looping music track.

usage: build_sounds.py ASSETS_DIR [REVIEW_DIR]
Writes ASSETS_DIR/Sounds/<Name>.ogg (mono effects, stereo music) through oggenc with a fixed
stream serial, so the same build gives the same bytes. REVIEW_DIR gets a levels table.
"""
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from synth import (SR, env, sine, tri, noise, sweep, phase_of, lowpass, highpass, bandpass, reverb,  # noqa
                   pad_tail, place, normalise, loudness, db, midi_hz, fade, t_axis)
import instruments as ins  # noqa: E402

EFFECTS = {}

# Effects share one loudness so that no screen is suddenly louder than another; the music sits
# well below them.
SFX_RMS_DB = -15.0
MUSIC_RMS_DB = -19.0
PEAK_DB = -1.0


def effect(name, what):
    def deco(fn):
        EFFECTS[name] = (fn, what)
        return fn
    return deco


def buf(dur):
    return np.zeros(int(round(dur * SR)))


def layer(*xs):
    """Sum of sounds of different lengths."""
    out = np.zeros(max(len(x) for x in xs))
    for x in xs:
        out[: len(x)] += x
    return out


def arp(voice, notes, step, dur, gains=None, **kw):
    out = buf(step * len(notes) + dur)
    for i, m in enumerate(notes):
        g = gains[i] if gains else 1.0
        place(out, voice(m, dur, **kw) * g, i * step)
    return out


# ---------------------------------------------------------------- taps and pops

@effect("Button", "soft round tap")
def s_button():
    d = 0.11
    x = sine(sweep(720, 460, d), d) * env(int(d * SR), 0.002, 0.02, decay=0.03)
    place(x, ins.woodblock(88, 0.05) * 0.25, 0.0)
    return x


@effect("Back", "lower tap, falling")
def s_back():
    d = 0.13
    return sine(sweep(560, 300, d), d) * env(int(d * SR), 0.002, 0.02, decay=0.035)


@effect("Pop", "bubble pop")
def s_pop():
    d = 0.09
    x = sine(sweep(380, 1250, d), d) * env(int(d * SR), 0.001, 0.02, decay=0.025)
    return x


@effect("TabSelect", "light double tick")
def s_tab():
    out = buf(0.14)
    for i, (f0, f1) in enumerate(((900, 700), (1200, 950))):
        d = 0.05
        place(out, sine(sweep(f0, f1, d), d) * env(int(d * SR), 0.001, 0.01, decay=0.015) * (0.8 + 0.2 * i),
              i * 0.045)
    return out


@effect("Click", "tiny counter tick")
def s_click():
    return ins.woodblock(91, 0.04)


@effect("WaterDrop", "drop of paint landing: plip")
def s_drop():
    d = 0.22
    f = sweep(650, 1900, 0.05)
    f = np.concatenate([f, np.full(int(d * SR) - len(f), 1900.0)])
    x = np.sin(phase_of(f, len(f))) * env(len(f), 0.001, 0.03, decay=0.045)
    x += sine(sweep(1500, 2300, d), d) * env(int(d * SR), 0.002, 0.03, decay=0.03) * 0.25
    return reverb(pad_tail(x, 0.25), 0.18, 0.6)


@effect("Point", "short bright ding for a score point")
def s_point():
    return reverb(pad_tail(ins.glock(88, 0.3), 0.2), 0.15, 0.5)


# ---------------------------------------------------------------- rewards and moments

@effect("Hint", "magic sparkle up")
def s_hint():
    notes = [72, 76, 79, 84, 88]
    x = arp(ins.bell, notes, 0.06, 0.7, gains=[0.6, 0.7, 0.8, 0.9, 1.0])
    x = pad_tail(x, 0.2)
    x += ins.shimmer(len(x) / SR, 3) * 0.18 * np.linspace(1, 0, len(x))
    return reverb(x, 0.3, 1.2)


@effect("Win", "happy win fanfare")
def s_win():
    out = buf(2.2)
    for i, m in enumerate((72, 76, 79)):
        place(out, layer(ins.marimba(m, 0.5) * 0.8, ins.bell(m + 12, 0.6) * 0.25), i * 0.12)
    for m in (72, 76, 79, 84):
        place(out, layer(ins.bell(m, 1.6) * 0.45, ins.epiano(m - 12, 1.5) * 0.25), 0.42)
    place(out, ins.kick(0.3) * 0.5, 0.42)
    place(out, ins.shimmer(1.4, 5) * 0.12, 0.42)
    return reverb(out, 0.25, 1.4)


@effect("Lose", "gentle falling 'aww'")
def s_lose():
    out = buf(1.5)
    for i, m in enumerate((67, 66, 65)):
        place(out, layer(ins.whistle(m, 0.3, seed=i) * 0.8, ins.marimba(m - 12, 0.35) * 0.4), i * 0.28)
    d = 0.65
    t = t_axis(d)
    f = midi_hz(64) * (1 + 0.02 * np.sin(2 * np.pi * 6 * t)) * np.linspace(1, 0.94, len(t))
    tone = (np.sin(phase_of(f, len(t))) + 0.3 * tri(f, d)) * env(len(t), 0.02, 0.15, decay=0.5)
    place(out, tone * 0.8, 0.84)
    return reverb(out, 0.2, 1.0)


@effect("Intro", "whoosh into a rising chime")
def s_intro():
    d = 1.3
    out = buf(d)
    w = bandpass(noise(0.6, 21), 300, 3000)
    e = np.sin(np.linspace(0, np.pi, len(w))) ** 2
    place(out, w * e * 0.5, 0.0)
    for i, m in enumerate((67, 72, 76, 79)):
        place(out, ins.glock(m + 12, 0.8) * (0.5 + 0.12 * i), 0.35 + i * 0.08)
    return reverb(out, 0.3, 1.2)


@effect("MapUnlock", "country discovered: chord bloom and sparkle")
def s_map_unlock():
    out = buf(1.8)
    for i, m in enumerate((65, 69, 72, 77)):
        place(out, ins.harp(m, 1.4, seed=i) * 0.6, i * 0.05)
    for m in (77, 81, 84):
        place(out, ins.bell(m, 1.2) * 0.3, 0.25)
    place(out, ins.shimmer(1.2, 9) * 0.12, 0.2)
    return reverb(out, 0.3, 1.5)


@effect("Harp1", "harp run upwards")
def s_harp1():
    notes = [60, 62, 64, 67, 69, 72, 74, 76, 79, 81, 84]
    x = arp(ins.harp, notes, 0.055, 1.3, gains=list(np.linspace(0.6, 1.0, len(notes))))
    return reverb(x, 0.3, 1.6)


@effect("Harp2", "harp run downwards onto a chord")
def s_harp2():
    notes = [84, 81, 79, 76, 74, 72, 69, 67]
    x = arp(ins.harp, notes, 0.05, 1.3, gains=list(np.linspace(1.0, 0.7, len(notes))))
    x = pad_tail(x, 0.6)
    for m in (60, 64, 67, 72):
        place(x, ins.harp(m, 1.4, seed=3) * 0.5, 0.45)
    return reverb(x, 0.3, 1.6)


@effect("GiftAppear", "springy pop as a gift box appears")
def s_gift_appear():
    d = 0.28
    t = t_axis(d)
    f = 300 * (1 + 0.9 * (1 - np.exp(-t / 0.04))) * (1 + 0.06 * np.sin(2 * np.pi * 18 * t) * np.exp(-t / 0.08))
    x = np.sin(phase_of(f, len(t))) * env(len(t), 0.002, 0.04, decay=0.07)
    return reverb(pad_tail(x, 0.15), 0.15, 0.6)


@effect("DrumRoll", "snare roll building up for three seconds, then a hit")
def s_drum_roll():
    d = 3.0
    out = buf(d + 0.9)
    rng = np.random.default_rng(31)
    t = 0.0
    while t < d:
        prog = t / d
        g = 0.25 + 0.75 * prog ** 1.5
        place(out, ins.snare(0.12, seed=int(rng.integers(0, 1000))) * g * rng.uniform(0.85, 1.0), t)
        t += 0.055 - 0.015 * prog
    place(out, ins.kick(0.4) * 0.5, d)
    cym = highpass(noise(0.9, 33), 5000) * env(int(0.9 * SR), 0.001, 0.05, decay=0.25)
    place(out, cym * 0.3, d)
    return reverb(lowpass(out, 7000), 0.15, 1.0)


@effect("Gift", "ta-da as the gift opens")
def s_gift():
    out = buf(1.6)
    place(out, ins.marimba(79, 0.3) * 0.7, 0.0)
    for m in (72, 76, 79, 84, 88):
        place(out, ins.bell(m, 1.3) * 0.35, 0.12)
    place(out, ins.shimmer(1.0, 41) * 0.15, 0.12)
    return reverb(out, 0.3, 1.3)


@effect("GiftClaim", "collect: two bright notes and sparkle")
def s_gift_claim():
    out = buf(0.9)
    place(out, ins.glock(83, 0.2) * 0.7, 0.0)
    place(out, ins.glock(88, 0.7), 0.08)
    place(out, ins.shimmer(0.6, 43) * 0.15, 0.08)
    return reverb(out, 0.25, 1.0)


@effect("Gift_old", "music-box chime for a pack reward")
def s_gift_old():
    notes = [76, 79, 84, 83, 79, 84]
    x = arp(ins.glock, notes, 0.13, 0.8, gains=[0.8, 0.8, 1.0, 0.7, 0.7, 1.0])
    return reverb(x, 0.3, 1.3)


@effect("Success", "bright major chord, rising")
def s_success():
    out = buf(1.5)
    for i, m in enumerate((67, 72, 76, 79)):
        place(out, layer(ins.kalimba(m, 1.0) * 0.6, ins.bell(m + 12, 0.8) * 0.2), i * 0.07)
    for m in (72, 76, 79):
        place(out, ins.epiano(m, 1.1) * 0.3, 0.3)
    return reverb(out, 0.25, 1.3)


@effect("SkinClaimed", "cheerful fanfare for a new character")
def s_skin_claimed():
    out = buf(2.0)
    seq = [(0.0, 67), (0.1, 72), (0.2, 76), (0.3, 79), (0.48, 84)]
    for at, m in seq:
        place(out, layer(ins.marimba(m, 0.5) * 0.7, ins.glock(m + 12, 0.4) * 0.2), at)
    for m in (72, 76, 79, 84):
        place(out, ins.bell(m, 1.4) * 0.3, 0.48)
    place(out, ins.clap(0.25) * 0.4, 0.48)
    place(out, ins.kick(0.3) * 0.5, 0.48)
    place(out, ins.shimmer(1.2, 47) * 0.12, 0.48)
    return reverb(out, 0.25, 1.4)


@effect("SkinUnlockIntro", "magic swell revealing the offered character")
def s_skin_intro():
    d = 1.6
    out = buf(d + 0.8)
    sw = bandpass(noise(d, 51), 400, 6000) * np.linspace(0, 1, int(d * SR)) ** 2 * 0.35
    place(out, sw * env(len(sw), 0.05, 0.08), 0.0)
    for i, m in enumerate((60, 64, 67, 71, 72, 76, 79, 83)):
        place(out, ins.bell(m + 12, 0.7) * (0.3 + 0.06 * i), 0.2 + i * 0.12)
    for m in (72, 76, 79, 84):
        place(out, ins.epiano(m, 1.2) * 0.3, d - 0.05)
    place(out, ins.shimmer(1.0, 53) * 0.15, d - 0.1)
    return reverb(out, 0.35, 1.6)


@effect("SkinsOpen", "wardrobe swish and a bloop")
def s_skins_open():
    out = buf(0.6)
    w = bandpass(noise(0.25, 57), 800, 6000)
    place(out, w * np.sin(np.linspace(0, np.pi, len(w))) ** 2 * 0.4, 0.0)
    place(out, s_pop() * 0.8, 0.18)
    place(out, ins.kalimba(79, 0.35) * 0.5, 0.2)
    return reverb(out, 0.2, 0.9)


# ---------------------------------------------------------------- music

BPM = 112.0
BEAT = 60.0 / BPM
BAR = 4 * BEAT

CHORDS = {"C": ([60, 64, 67], 36), "G": ([59, 62, 67], 43), "Am": ([57, 60, 64], 45), "F": ([57, 60, 65], 41),
          "Em": ([59, 64, 67], 40), "Dm": ([57, 62, 65], 38)}
PROG_A = ["C", "G", "Am", "F", "C", "G", "F", "G"]
PROG_B = ["F", "G", "Em", "Am", "Dm", "G", "C", "C"]
PROG_B2 = ["F", "G", "Em", "Am", "Dm", "G", "C", "G"]

# melody bars: (beat, midi, beats)
MEL_A = [
    [(0, 76, 1), (1, 79, .5), (1.5, 76, .5), (2, 74, 1), (3, 72, 1)],
    [(0, 74, .5), (.5, 76, .5), (1, 74, 1), (2, 71, 1), (3, 67, 1)],
    [(0, 72, 1), (1, 76, .5), (1.5, 81, 1.5), (3, 79, 1)],
    [(0, 77, .5), (.5, 76, .5), (1, 72, 1), (2, 69, 2)],
    [(0, 76, .5), (.5, 79, .5), (1, 84, 1), (2, 83, .5), (2.5, 81, .5), (3, 79, 1)],
    [(0, 74, 1), (1, 79, 1), (2, 77, .5), (2.5, 76, .5), (3, 74, 1)],
    [(0, 72, .5), (.5, 74, .5), (1, 76, 1), (2, 77, .5), (2.5, 81, 1.5)],
    [(0, 79, 3)],
]
MEL_B = [
    [(0, 81, 1.5), (1.5, 79, .5), (2, 77, 1), (3, 76, 1)],
    [(0, 74, 1.5), (1.5, 76, .5), (2, 79, 2)],
    [(0, 83, 1), (1, 79, .5), (1.5, 76, .5), (2, 79, 1), (3, 83, 1)],
    [(0, 81, 3), (3, 76, 1)],
    [(0, 77, 1), (1, 81, 1), (2, 86, 1), (3, 84, .5), (3.5, 81, .5)],
    [(0, 83, 1.5), (1.5, 81, .5), (2, 79, 1), (3, 74, 1)],
    [(0, 76, 1), (1, 79, 1), (2, 84, 2)],
    [],
]
MEL_B2_END = [(2, 71, .5), (2.5, 74, .5), (3, 74, 1)]


def pan(x, p):
    """Equal-power pan, p in -1..1."""
    a = (p + 1) * np.pi / 4
    return np.stack([x * np.cos(a), x * np.sin(a)], axis=1)


def music():
    sections = [("A", PROG_A, MEL_A, "kalimba"), ("B", PROG_B, MEL_B, "whistle"),
                ("A2", PROG_A, MEL_A, "both"), ("B2", PROG_B2, MEL_B[:7] + [MEL_B2_END], "kalimba")]
    bars = sum(len(s[1]) for s in sections)
    length = bars * BAR
    tail = 3.0
    n = int(round((length + tail) * SR))
    mix = np.zeros((n, 2))

    def put(x, at, p=0.0, g=1.0):
        place(mix, pan(x * g, p), at)

    bar_i = 0
    for name, prog, mel, lead in sections:
        for b, ch in enumerate(prog):
            t0 = bar_i * BAR
            tones, root = CHORDS[ch]
            # bass: root, fifth, root, octave
            for beat, off, d in ((0, 0, 1.4), (1.5, 7, 0.45), (2, 0, 0.9), (3, 12, 0.45), (3.5, 7, 0.4)):
                put(ins.bass(root + off, d * BEAT + 0.1), t0 + beat * BEAT, 0.0, 0.42)
            # marimba eighth-note arpeggio
            pat = [0, 2, 1, 2, 0, 2, 1, 2] if name in ("A", "A2") else [0, 1, 2, 1, 0, 1, 2, 1]
            for k, idx in enumerate(pat):
                g = 0.26 if k % 2 == 0 else 0.18
                put(ins.marimba(tones[idx] + (12 if k == 4 else 0), 0.45), t0 + k * BEAT / 2, -0.35, g)
            # soft electric-piano chord on the downbeat
            for m in tones:
                put(ins.epiano(m, BAR * 0.9), t0, 0.25, 0.07)
            # drums
            put(ins.kick(), t0, 0, 0.34)
            put(ins.kick(), t0 + 2 * BEAT, 0, 0.26)
            if name != "A" or b >= 4:
                put(ins.clap(), t0 + BEAT, 0.1, 0.22)
                put(ins.clap(), t0 + 3 * BEAT, 0.1, 0.22)
            for k in range(8):
                put(ins.shaker(seed=100 + k), t0 + k * BEAT / 2, 0.4, 0.10 if k % 2 else 0.05)
            # melody
            for beat, m, d in mel[b]:
                at = t0 + beat * BEAT
                dur = d * BEAT
                if lead in ("kalimba", "both"):
                    put(ins.kalimba(m, max(0.5, dur + 0.3)), at, 0.15, 0.55 if lead == "kalimba" else 0.25)
                if lead in ("whistle", "both"):
                    put(ins.whistle(m, dur + 0.05, seed=bar_i), at, 0.05, 0.36)
            bar_i += 1
    wet = reverb(mix, 0.22, 1.8, seed=71, damp=5000, stereo=True)
    # fold the tail onto the start so the loop point is seamless
    loop_n = int(round(length * SR))
    out = wet[:loop_n].copy()
    rest = wet[loop_n:]
    out[: len(rest)] += rest
    out = np.tanh(out * 1.2) / 1.2
    return out


# ---------------------------------------------------------------- output

def write_wav(path, x):
    x = np.clip(x, -1, 1)
    pcm = (x * 32767).round().astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1 if x.ndim == 1 else 2)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())


def encode(wav, ogg, quality):
    subprocess.run(["oggenc", "-Q", "-q", str(quality), "--serial", "20240501", "-o", ogg, wav], check=True)


def write_readme(out_dir, rows):
    lines = ["# Sounds", "",
             "Generated by `tools/sounds/build_sounds.py` (run `tools/build-art`). Resource name",
             "`Sounds/<Name>` is the file `<Name>.ogg` (Ogg Vorbis, 44.1 kHz; effects mono, music stereo).",
             "Effects are level-matched to the same A-weighted loudness (%.0f dBFS over their loudest 50 ms)"
             % SFX_RMS_DB,
             "with peaks at most %.0f dBFS; the music sits at %.0f dBFS so effects stay on top." % (PEAK_DB, MUSIC_RMS_DB),
             "`Music` loops seamlessly: its reverb tail is folded onto its start.", "",
             "| resource | what | seconds |", "|---|---|---|"]
    for name, what, secs, _, _, _ in rows:
        lines.append("| `Sounds/%s` | %s | %.2f |" % (name, what, secs))
    with open(os.path.join(out_dir, "README.md"), "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    assets = sys.argv[1]
    review = sys.argv[2] if len(sys.argv) > 2 else None
    only = set(sys.argv[3:])
    out_dir = os.path.join(assets, "Sounds")
    os.makedirs(out_dir, exist_ok=True)
    rows = []
    with tempfile.TemporaryDirectory() as tmp:
        jobs = [(name, fn, what, False) for name, (fn, what) in EFFECTS.items()]
        jobs.append(("Music", music, "looping background music, %d bars at %d bpm" % (32, BPM), True))
        for name, fn, what, is_music in jobs:
            if only and name not in only:
                continue
            x = fn()
            x = x if is_music else fade(x, 0.002, 0.03)
            x = normalise(x, MUSIC_RMS_DB if is_music else SFX_RMS_DB, PEAK_DB)
            wav = os.path.join(tmp, name + ".wav")
            write_wav(wav, x)
            encode(wav, os.path.join(out_dir, name + ".ogg"), 3 if is_music else 4)
            rows.append((name, what, len(x) / SR, db(loudness(x)), db(np.max(np.abs(x))),
                         os.path.getsize(os.path.join(out_dir, name + ".ogg"))))
    if not only:
        write_readme(out_dir, rows)
    if review:
        os.makedirs(review, exist_ok=True)
        with open(os.path.join(review, "sound-levels.txt"), "w") as f:
            f.write("%-16s %7s %8s %8s %8s\n" % ("name", "secs", "rms50ms", "peak", "bytes"))
            for name, what, secs, rms, peak, size in rows:
                f.write("%-16s %7.2f %8.1f %8.1f %8d  %s\n" % (name, secs, rms, peak, size, what))
    print("sounds: %d clips" % len(rows))


if __name__ == "__main__":
    main()
