#!/usr/bin/env python3
"""Synthesises the game's sound effects and intro loop with sox, encoded as OGG Vorbis."""
import os
import shutil
import subprocess
import sys

RATE = "44100"
SOX = ["sox", "-R"]  # -R: fixed seeds, so the Ogg stream is the same every run
TMP = ""
_n = [0]


def sox(*args):
    subprocess.run(SOX + [str(a) for a in args], check=True)


def tmp():
    _n[0] += 1
    return os.path.join(TMP, "t%04d.wav" % _n[0])


def note(freq, dur, wave="sine", vol=0.5, attack=0.005, release=None, harm=0.25, extra=()):
    """One note with a soft attack and a fade to silence; harm adds an octave overtone."""
    out = tmp()
    release = dur * 0.8 if release is None else release
    eff = ["synth", dur, wave, freq]
    if harm:
        eff += ["synth", dur, "sine", "mix", freq * 2]
    eff += list(extra) + ["fade", "q", attack, dur, release, "vol", vol]
    if harm:
        eff += ["vol", 1 + harm]
    sox("-n", "-r", RATE, "-c", "1", "-b", "16", out, *eff)
    return out


def rest(dur):
    out = tmp()
    sox("-n", "-r", RATE, "-c", "1", "-b", "16", out, "trim", 0, dur)
    return out


def cat(parts):
    out = tmp()
    sox(*parts, out)
    return out


def mix(parts):
    out = tmp()
    args = []
    for p in parts:
        args += ["-v", "1", p]
    sox("-m", *args, out)
    return out


def at(path, start, total):
    """Places a clip at a start time inside a silent clip of the given length."""
    out = tmp()
    sox(path, out, "pad", start)
    return out


def encode(src, dst, quality=3, effects=()):
    sox(src, "-C", quality, dst, *effects)


NOTE = {n: 440.0 * 2 ** ((i - 9) / 12.0) for i, n in enumerate("C Db D Eb E F Gb G Ab A Bb B".split())}


def hz(name):
    return NOTE[name[:-1]] * 2 ** (int(name[-1]) - 4)


def intro(path):
    """A calm 10 s loop: four bars at 96 bpm; the reverb tail is folded back onto the start."""
    beat = 60.0 / 96
    bar = beat * 4
    total = bar * 4
    chords = [("C3", "E4", "G4"), ("A2", "C4", "E4"), ("F2", "A3", "C4"), ("G2", "B3", "D4")]
    melody = [  # (beat offset inside the loop, note, beats)
        (0, "E5", 1), (1, "G5", 0.5), (1.5, "A5", 0.5), (2, "G5", 1), (3, "E5", 1),
        (4, "C5", 1), (5, "E5", 0.5), (5.5, "D5", 0.5), (6, "C5", 1.5), (7.5, "A4", 0.5),
        (8, "C5", 1), (9, "D5", 0.5), (9.5, "E5", 0.5), (10, "F5", 1), (11, "A5", 1),
        (12, "G5", 1), (13, "D5", 0.5), (13.5, "E5", 0.5), (14, "D5", 1.5), (15.5, "B4", 0.5),
    ]
    tail = 2.0
    layers = []
    for i, ch in enumerate(chords):
        for j, n in enumerate(ch):
            vol = 0.22 if j == 0 else 0.12
            layers.append(at(note(hz(n), bar, "triangle", vol, attack=0.08, release=bar * 0.6, harm=0),
                             i * bar, total + tail))
    for off, n, beats in melody:
        d = beats * beat
        layers.append(at(note(hz(n), d + 0.25, "pluck", 0.36, attack=0.004, release=d * 0.9, harm=0.15),
                         off * beat, total + tail))
    # keep the arpeggio light: a soft high pluck on the off-beats
    for b in range(16):
        ch = chords[b // 4]
        layers.append(at(note(hz(ch[2][:-1] + "5"), 0.3, "pluck", 0.08, harm=0), b * beat + beat / 2, total + tail))
    full = mix(layers + [rest(total + tail)])
    wet = tmp()
    sox(full, wet, "gain", "-n", -8, "lowpass", 4200, "reverb", 35, 50, 60, "gain", "-n", -3)
    body, tailpart = tmp(), tmp()
    sox(wet, body, "trim", 0, total)
    sox(wet, tailpart, "trim", total)
    loop = mix([body, tailpart])
    encode(loop, path, 2)


def main():
    global TMP
    out, TMP = sys.argv[1], sys.argv[2]
    shutil.rmtree(TMP, ignore_errors=True)
    os.makedirs(TMP)
    os.makedirs(out, exist_ok=True)
    S = lambda n: os.path.join(out, n + ".ogg")  # noqa: E731

    encode(cat([note(hz("C6"), 0.1, "sine", 0.5, release=0.06), note(hz("G6"), 0.32, "sine", 0.5)]),
           S("correct"), effects=["reverb", 20, 50, 30])
    encode(mix([note(110, 0.32, "square", 0.22, release=0.12, harm=0),
                note(116.5, 0.32, "sawtooth", 0.18, release=0.12, harm=0)]), S("incorrect"),
           effects=["lowpass", 1400])
    encode(cat([note(hz("G4"), 0.16, "triangle", 0.55), note(hz("E4"), 0.16, "triangle", 0.55),
                note(hz("C4"), 0.4, "triangle", 0.55)]), S("failQuestion"))
    encode(note(2200, 0.03, "sine", 0.45, attack=0.001, release=0.025, harm=0), S("progressTick"))
    arp = [note(hz(n), 0.11, "sine", 0.45, release=0.08) for n in ("C5", "E5", "G5")]
    final = mix([note(hz("C6"), 0.55, "sine", 0.3), note(hz("E6"), 0.55, "sine", 0.2), note(hz("G5"), 0.55, "sine", 0.2)])
    encode(cat(arp + [final]), S("goodResult"), effects=["reverb", 25, 50, 40])
    encode(cat([note(hz("E5"), 0.18, "triangle", 0.5), note(hz("A5"), 0.36, "triangle", 0.5)]), S("approvedResult"))
    sad = tmp()
    sox("-n", "-r", RATE, "-c", "1", "-b", "16", sad, "synth", 0.9, "triangle", "440-200",
        "synth", 0.9, "sine", "amod", "6", "fade", "q", 0.01, 0.9, 0.4, "vol", 0.6)
    encode(sad, S("incorrectResult"))
    up = tmp()
    sox("-n", "-r", RATE, "-c", "1", "-b", "16", up, "synth", 0.45, "sine", "600:2400",
        "synth", 0.45, "sine", "amod", "30", "fade", "q", 0.01, 0.45, 0.2, "vol", 0.8, "echo", 0.8, 0.7, 60, 0.3)
    encode(up, S("lifesWin"))
    down = tmp()
    sox("-n", "-r", RATE, "-c", "1", "-b", "16", down, "synth", 0.5, "triangle", "900:200",
        "fade", "q", 0.01, 0.5, 0.25, "vol", 0.55)
    encode(down, S("lifesLost"))
    brass = lambda n, d, v=0.32: note(hz(n), d, "sawtooth", v, attack=0.015, release=d * 0.5, harm=0)  # noqa: E731
    fan = cat([brass("G4", 0.12), rest(0.02), brass("G4", 0.12), rest(0.02), brass("G4", 0.12), rest(0.02),
               mix([brass("C5", 0.7, 0.26), brass("E5", 0.7, 0.2), brass("G5", 0.7, 0.2)])])
    encode(fan, S("congrats10"), effects=["lowpass", 2600, "reverb", 30, 50, 50])
    click = mix([note(1500, 0.02, "sine", 0.5, attack=0.001, release=0.015, harm=0),
                 note(0, 0.012, "whitenoise", 0.12, attack=0.001, release=0.01, harm=0)])
    encode(click, S("click"))
    intro(S("intro"))
    shutil.rmtree(TMP, ignore_errors=True)
    print("sounds: %d files" % len([f for f in os.listdir(out) if f.endswith(".ogg")]))


if __name__ == "__main__":
    main()
