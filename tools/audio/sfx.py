"""The sound effects, synthesised sample by sample (mono, 48 kHz, -1..1). One-shots start and end
at silence; loops are made so their last sample runs into their first."""
import math

from music import Lcg

RATE = 48000
TWO_PI = 2 * math.pi


class Noise:
    """xorshift white noise in -1..1, the same sequence for the same seed."""

    def __init__(self, seed):
        self.state = seed or 1

    def next(self):
        s = self.state
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.state = s
        return s / 2147483648.0 - 1.0


def silence(seconds):
    return [0.0] * round(seconds * RATE)


def lowpass(samples, hz):
    a = 1 - math.exp(-TWO_PI * hz / RATE)
    y, out = 0.0, []
    for x in samples:
        y += a * (x - y)
        out.append(y)
    return out


def bandpass(samples, low, high):
    lows = lowpass(samples, high)
    return [x - y for x, y in zip(lows, lowpass(lows, low))]


def noise(count, seed):
    n = Noise(seed)
    return [n.next() for _ in range(count)]


def add(out, at, samples, gain=1.0):
    for i, v in enumerate(samples):
        if at + i < len(out):
            out[at + i] += v * gain


def decay(samples, seconds):
    return [v * math.exp(-i / (seconds * RATE)) for i, v in enumerate(samples)]


def tone(seconds, hz, decay_sec=0.0, phase=0.0):
    out = []
    for i in range(round(seconds * RATE)):
        env = math.exp(-i / (decay_sec * RATE)) if decay_sec else 1.0
        out.append(env * math.sin(phase + TWO_PI * hz * i / RATE))
    return out


def fade_edges(s, in_sec, out_sec):
    n_in, n_out = max(1, round(in_sec * RATE)), max(1, round(out_sec * RATE))
    for i in range(min(n_in, len(s))):
        s[i] *= 0.5 * (1 - math.cos(math.pi * i / n_in))
    for i in range(min(n_out, len(s))):
        s[len(s) - 1 - i] *= 0.5 * (1 - math.cos(math.pi * i / n_out))
    return s


def normalize(s, peak):
    top = max(abs(v) for v in s) or 1.0
    return [v * peak / top for v in s]


def seamless(raw, length):
    """The first `length` samples with the rest crossfaded over their head (equal power), so the
    end runs into the start as raw[length - 1] runs into raw[length]."""
    overlap = len(raw) - length
    out = raw[:length]
    for i in range(overlap):
        x = i / overlap * math.pi / 2
        out[i] = raw[i] * math.sin(x) + raw[length + i] * math.cos(x)
    return out


# ---- footsteps: a heel and a toe, coloured by the floor ------------------------------------

FLOORS = {  # floor: (body Hz, noise band, noise decay, thump level, seed)
    "wood": (140, (300, 2500), 0.025, 0.9, 3),
    "tile": (420, (1500, 9000), 0.012, 0.35, 5),
    "carpet": (90, (150, 900), 0.03, 0.6, 7),
    "grass": (0, (1200, 7000), 0.06, 0.0, 9),
    "concrete": (110, (800, 6000), 0.018, 0.7, 11),
}


def footstep(floor):
    body_hz, (lo, hi), noise_decay, thump, seed = FLOORS[floor]
    s = silence(0.26)
    for at, level in ((0, 1.0), (round(0.07 * RATE), 0.55)):  # heel, then toe
        grit = decay(bandpass(noise(round(0.15 * RATE), seed + at), lo, hi), noise_decay)
        if floor == "grass":  # leaves: many tiny crackles
            rng = Lcg(seed + at)
            grit = [v * (1.0 if rng.below(6) == 0 else 0.25) for v in grit]
        add(s, at, grit, level)
        if thump:
            add(s, at, tone(0.12, body_hz, 0.02), level * thump)
    return normalize(fade_edges(s, 0.0005, 0.03), 0.5)


# ---- the car ----------------------------------------------------------------------------------

def car_engine():
    """One second of a four-cylinder idle at 40 firings a second; whole-number partials make it
    loop exactly. The mixer raises its pitch with the car's speed."""
    s = silence(1.0)
    for k, amp in ((1, 1.0), (2, 0.6), (3, 0.35), (4, 0.25), (6, 0.12), (8, 0.06)):
        for i in range(len(s)):
            s[i] += amp * math.sin(TWO_PI * 40 * k * i / RATE + k)
    rumble = seamless(lowpass(noise(len(s) + 4800, 21), 400), len(s))
    for i in range(len(s)):
        firing = 0.75 + 0.25 * math.sin(TWO_PI * 20 * i / RATE)  # the uneven beat of the cylinders
        s[i] = s[i] * firing + 2.5 * rumble[i]
    return normalize(s, 0.4)


def door():
    """A latch, a short creak and the door meeting its frame."""
    s = silence(0.8)
    add(s, 0, decay(bandpass(noise(2400, 31), 2000, 8000), 0.006), 0.6)
    phase = 0.0
    creak = []
    for i in range(round(0.35 * RATE)):
        t = i / RATE
        phase += TWO_PI * (300 + 250 * t / 0.35) / RATE
        rough = 0.5 + 0.5 * math.sin(TWO_PI * 38 * t) ** 2
        creak.append(math.sin(phase) * rough * math.sin(math.pi * t / 0.35))
    add(s, round(0.05 * RATE), creak, 0.25)
    thud_at = round(0.45 * RATE)
    add(s, thud_at, tone(0.3, 70, 0.06), 1.0)
    add(s, thud_at, decay(lowpass(noise(round(0.2 * RATE), 33), 1200), 0.03), 0.8)
    return normalize(fade_edges(s, 0.001, 0.05), 0.55)


# ---- rooms and places (loops) ------------------------------------------------------------------

def sink_water():
    length = round(3.0 * RATE)
    raw = bandpass(noise(length + 9600, 41), 400, 5000)
    rng = Lcg(43)
    for _ in range(60):  # droplets and bubbles: short rising chirps
        at = rng.below(len(raw) - 2400)
        hz = 600 + rng.below(900)
        chirp = [math.sin(TWO_PI * (hz + 4000 * i / RATE) * i / RATE) * math.exp(-i / 300) for i in range(2400)]
        add(raw, at, chirp, 0.6)
    return normalize(seamless(raw, length), 0.35)


def oven():
    length = round(2.0 * RATE)
    fan = lowpass(noise(length + 9600, 51), 700)
    raw = [3.0 * f + 0.08 * math.sin(TWO_PI * 50 * i / RATE) + 0.05 * math.sin(TWO_PI * 100 * i / RATE)
           for i, f in enumerate(fan)]
    rng = Lcg(53)
    for _ in range(40):  # what sizzles inside
        add(raw, rng.below(len(raw) - 480), decay(noise(480, rng.below(1000) + 1), 0.002), 0.15)
    return normalize(seamless(raw, length), 0.3)


def doctor_room():
    """The heart monitor's beep once a second over the air of a quiet room."""
    s = [0.6 * v for v in seamless(lowpass(noise(round(2.0 * RATE) + 9600, 61), 300), round(2.0 * RATE))]
    s = normalize(s, 0.05)
    beep = fade_edges(tone(0.12, 1000), 0.004, 0.02)
    for second in (0, 1):
        add(s, second * RATE + 2400, beep, 0.3)
    return s


def crowd():
    """Many voices far off: noise in the band of speech, each voice swelling at its own pace."""
    length = round(4.0 * RATE)
    raw = [0.0] * (length + 9600)
    for v in range(6):
        band = bandpass(noise(len(raw), 71 + v), 250 + 60 * v, 1400 + 150 * v)
        rate = 2.5 + 0.7 * v  # syllables a second
        for i in range(len(raw)):
            raw[i] += band[i] * (0.55 + 0.45 * math.sin(TWO_PI * rate * i / RATE + v))
    return normalize(seamless(raw, length), 0.3)


def birds():
    """Chirps and short trills at scattered times; a chirp that passes the end goes on at the start."""
    length = round(6.0 * RATE)
    s = [0.0] * length
    rng = Lcg(81)
    for _ in range(18):
        at = rng.below(length)
        base = 2800 + rng.below(2200)
        notes = 1 + rng.below(5)
        for n in range(notes):
            dur = round((0.04 + rng.below(60) / 1000) * RATE)
            start = at + n * round(0.09 * RATE)
            phase = 0.0
            for i in range(dur):
                t = i / dur
                phase += TWO_PI * (base + 1500 * math.sin(math.pi * t)) / RATE
                s[(start + i) % length] += math.sin(phase) * math.sin(math.pi * t) * 0.5
    air = seamless(lowpass(noise(length + 9600, 83), 500), length)
    return normalize([v + 0.6 * a for v, a in zip(s, air)], 0.3)


# file name -> (maker, loops)
EFFECTS = {f"footstep-{floor}": ((lambda f=floor: footstep(f)), False) for floor in FLOORS}
EFFECTS.update({
    "car-engine": (car_engine, True),
    "door": (door, False),
    "sink-water": (sink_water, True),
    "oven": (oven, True),
    "doctor-room": (doctor_room, True),
    "crowd": (crowd, True),
    "birds": (birds, True),
})
