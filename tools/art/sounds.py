"""Synthesised sounds: short hits for the attacks and pentatonic tunes for the music, encoded by lame.

Mono 22.05 kHz, low bit rate; the melodies come from a generator seeded by the file name.
"""
import io
import subprocess
import wave

import numpy as np

import ink

RATE = 22050
BITRATE = 32
# gong, shang, jue, zhi, yu over C: the five tones of the scale
PENTATONIC = [0, 2, 4, 7, 9]


def _t(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def _env(n, attack, decay):
    t = np.arange(n) / RATE
    e = np.minimum(1.0, t / max(attack, 1e-4)) * np.exp(-t / max(decay, 1e-4))
    return e


def freq(note):
    """Note number (0 = C4) to hertz."""
    return 261.63 * 2 ** (note / 12.0)


def pluck(f, dur, bright=1.0):
    """A zither-like pluck: decaying partials with a little inharmonicity and a noisy attack."""
    t = _t(dur)
    out = np.zeros_like(t)
    for k in range(1, 7):
        fk = f * k * (1 + 0.0008 * k * k)
        out += np.sin(2 * np.pi * fk * t) * (bright ** (k - 1)) / k * np.exp(-t * (2.0 + 1.2 * k))
    out += np.random.default_rng(int(f)).normal(0, 1, len(t)) * np.exp(-t * 90) * 0.15
    return out * np.minimum(1, t / 0.002)


def flute(f, dur, seed=0):
    t = _t(dur)
    vib = 1 + 0.006 * np.sin(2 * np.pi * 5.2 * t) * np.minimum(1, t / 0.3)
    ph = 2 * np.pi * f * np.cumsum(vib) / RATE
    tone = np.sin(ph) + 0.3 * np.sin(2 * ph) + 0.12 * np.sin(3 * ph)
    breath = np.random.default_rng(seed).normal(0, 1, len(t))
    breath = np.convolve(breath, np.ones(6) / 6, mode='same') * 0.08
    env = np.minimum(1, t / 0.06) * np.minimum(1, (dur - t) / 0.08).clip(0, 1)
    return (tone + breath) * env * 0.5


def drum(dur=0.5, pitch=70.0, seed=1):
    t = _t(dur)
    f = pitch * (1 + 1.5 * np.exp(-t * 30))
    body = np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.exp(-t * 7)
    skin = np.random.default_rng(seed).normal(0, 1, len(t)) * np.exp(-t * 40) * 0.4
    return body + skin


def gong(dur=3.0, base=110.0):
    t = _t(dur)
    out = np.zeros_like(t)
    for ratio, amp, dec in ((1.0, 1.0, 0.8), (1.48, 0.6, 1.1), (2.1, 0.45, 1.6), (2.76, 0.3, 2.2), (3.3, 0.2, 3.0)):
        out += amp * np.sin(2 * np.pi * base * ratio * t * (1 + 0.01 * np.exp(-t * 2))) * np.exp(-t * dec)
    return out * np.minimum(1, t / 0.01)


def block(dur=0.08, f=900.0):
    t = _t(dur)
    return np.sin(2 * np.pi * f * t) * np.exp(-t * 70)


def noise_burst(dur, seed, lo_cut=1, decay=20.0):
    t = _t(dur)
    n = np.random.default_rng(seed).normal(0, 1, len(t))
    if lo_cut > 1:
        n = np.convolve(n, np.ones(lo_cut) / lo_cut, mode='same')
    return n * np.exp(-t * decay)


def mix_into(buf, sig, at, gain=1.0):
    i = int(at * RATE)
    if i >= len(buf):
        return
    j = min(len(buf), i + len(sig))
    buf[i:j] += sig[:j - i] * gain


def melody(name, bars, beats_per_bar, rng):
    """A phrase plan A A' B A over the pentatonic scale: list of (beat, length in beats, note)."""
    def phrase():
        notes, beat = [], 0.0
        degree = int(rng.integers(0, 5))
        while beat < bars * beats_per_bar / 4:
            length = float(rng.choice([0.5, 0.5, 1.0, 1.0, 1.5, 2.0]))
            degree = int(np.clip(degree + rng.choice([-2, -1, -1, 0, 1, 1, 2]), 0, 9))
            octave, step = divmod(degree, 5)
            notes.append((beat, length, PENTATONIC[step] + 12 * octave))
            beat += length
        return notes
    a, b = phrase(), phrase()
    a2 = [(bt, ln, n + (2 if i == len(a) - 1 else 0)) for i, (bt, ln, n) in enumerate(a)]
    span = bars * beats_per_bar / 4
    out = []
    for k, p in enumerate((a, a2, b, a)):
        out += [(bt + k * span, ln, n) for bt, ln, n in p if bt < span]
    return out


def tune(name, seconds, bpm, key, lead, drums, loop):
    """About `seconds` of whole phrases; a looping tune wraps its last notes' ring into its start."""
    rng = ink.rng('tune' + name)
    beat = 60.0 / bpm
    bars = 8
    plan = melody(name, bars, 4, rng)
    span = bars * 4 * beat
    reps = max(1, int(round(seconds / span)))
    length = int(reps * span * RATE)
    tail = 2 * RATE
    buf = np.zeros(length + tail)
    for r in range(reps):
        base = r * span
        for bt, ln, n in plan:
            f = freq(n + key)
            at = base + bt * beat
            if lead == 'flute':
                mix_into(buf, flute(f, ln * beat * 0.95, seed=int(at * 100)), at, 0.45)
            else:
                mix_into(buf, pluck(f, min(2.0, ln * beat + 0.6), 0.55), at, 0.55)
        # accompaniment: zither arpeggio on the tonic and fifth, one per beat
        for b in range(bars * 4):
            at = base + b * beat
            root = key - 12 + (0 if (b // 8) % 2 == 0 else 7)
            mix_into(buf, pluck(freq(root + [0, 7, 12, 7][b % 4]), 1.2, 0.4), at, 0.25)
            if drums:
                if b % 2 == 0:
                    mix_into(buf, drum(0.5, 60 + 6 * (b % 4 == 0), seed=b), at, 0.55)
                mix_into(buf, block(), at + beat / 2, 0.12)
    if loop:
        buf[:tail] += buf[length:]
        return buf[:length]
    buf[length:] *= np.linspace(1, 0, tail)
    return buf


def attack(n):
    if n == 0:  # a heavy single blow: steel ringing over a burst
        t = _t(0.5)
        ring = sum(np.sin(2 * np.pi * f * t) * np.exp(-t * d) for f, d in ((1250, 9), (1870, 12), (2630, 16))) * 0.35
        return ring + noise_burst(0.5, 10, 2, 25) * 0.8 + drum(0.5, 80, 3) * 0.6
    if n == 1:  # the swing of a normal attack
        t = _t(0.32)
        sweep = noise_burst(0.32, 11, 3, 1.0) * np.sin(np.pi * np.clip(t / 0.2, 0, 1)) * 0.6
        return sweep + drum(0.32, 110, 4) * 0.5 * (t > 0.15)
    if n == 2:  # magic over the whole field: a rising shimmer
        t = _t(0.8)
        f = 600 + 900 * t
        sh = sum(np.sin(2 * np.pi * np.cumsum(f * k) / RATE) / k for k in (1, 2, 3)) * np.exp(-t * 3) * np.minimum(1, t / 0.05)
        mix_into(sh, block(0.1, 2400), 0.0, 0.4)
        return sh * 0.5
    if n == 3:  # a row swept: war drum and crash
        return drum(0.7, 55, 5) * 0.9 + noise_burst(0.7, 12, 2, 6) * 0.35
    if n == 4:  # a volley on the back row: arrows whistling in
        buf = np.zeros(int(0.7 * RATE))
        for k in range(5):
            t = _t(0.25)
            whistle = np.sin(2 * np.pi * np.cumsum(2600 - 2200 * t) / RATE) * np.exp(-t * 6) * 0.25
            mix_into(buf, whistle + noise_burst(0.25, 20 + k, 1, 30) * 0.3, 0.07 * k)
        return buf
    # a piercing thrust
    t = _t(0.45)
    swish = noise_burst(0.45, 13, 1, 12) * 0.5
    clang = np.sin(2 * np.pi * 1600 * t) * np.exp(-t * 20) * 0.4
    return swish + np.concatenate([np.zeros(int(0.08 * RATE)), clang])[:len(t)] + drum(0.45, 90, 6) * 0.4


def game_over():
    buf = np.zeros(int(3.6 * RATE))
    mix_into(buf, gong(3.4, 98.0), 0.0, 0.7)
    for k, n in enumerate((7, 4, 2, 0)):
        mix_into(buf, pluck(freq(n), 1.6, 0.5), 0.35 + 0.35 * k, 0.5)
    return buf


def click():
    """A tap on a button: a dry wood tick, short enough never to lag behind the finger."""
    t = _t(0.07)
    tick = np.sin(2 * np.pi * 1900 * t) * np.exp(-t * 120) + 0.5 * np.sin(2 * np.pi * 3100 * t) * np.exp(-t * 180)
    return tick + noise_burst(0.07, 30, 1, 260) * 0.25


def refuse():
    """An action refused: two low muffled knocks, falling."""
    buf = np.zeros(int(0.3 * RATE))
    for k, f in enumerate((240.0, 180.0)):
        t = _t(0.14)
        knock = np.sin(2 * np.pi * f * t) * np.exp(-t * 28) + noise_burst(0.14, 40 + k, 4, 60) * 0.3
        mix_into(buf, knock, 0.12 * k)
    return buf


def reveal():
    """A recruit's card turning over: a rising pluck run onto a bright chime."""
    buf = np.zeros(int(1.4 * RATE))
    for k, n in enumerate((0, 4, 7, 12)):
        mix_into(buf, pluck(freq(n + 7), 0.8, 0.6), 0.07 * k, 0.5)
    t = _t(1.1)
    chime = sum(np.sin(2 * np.pi * freq(19) * r * t) * np.exp(-t * d) / r for r, d in ((1, 3), (2.76, 5), (5.4, 8)))
    mix_into(buf, chime * np.minimum(1, t / 0.005), 0.3, 0.6)
    return buf


SOUNDS = {
    'attack0.mp3': lambda: attack(0), 'attack1.mp3': lambda: attack(1), 'attack2.mp3': lambda: attack(2),
    'attack3.mp3': lambda: attack(3), 'attack4.mp3': lambda: attack(4), 'attack5.mp3': lambda: attack(5),
    'menubg.mp3': lambda: tune('menubg', 32, 88, 0, 'flute', False, loop=True),
    'warbg0.mp3': lambda: tune('warbg0', 28, 132, -3, 'pluck', True, loop=True),
    'warbg1.mp3': lambda: tune('warbg1', 28, 120, 2, 'flute', True, loop=True),
    'warbg2.mp3': lambda: tune('warbg2', 26, 140, -5, 'pluck', True, loop=True),
    'warbg3.mp3': lambda: tune('warbg3', 30, 112, 0, 'flute', True, loop=True),
    'gameover.mp3': game_over,
    'click.mp3': click,
    'refuse.mp3': refuse,
    'reveal.mp3': reveal,
}


def encode(samples, lame):
    peak = np.max(np.abs(samples)) or 1.0
    pcm = (np.clip(samples / peak * 0.89, -1, 1) * 32767).astype('<i2').tobytes()
    wav = io.BytesIO()
    with wave.open(wav, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm)
    cmd = [lame, '--silent', '-m', 'm', '-b', str(BITRATE), '--cbr', '-q', '2', '--noreplaygain', '-', '-']
    return subprocess.run(cmd, input=wav.getvalue(), stdout=subprocess.PIPE, check=True).stdout


def make(name, lame='lame'):
    return encode(SOUNDS[name](), lame)
