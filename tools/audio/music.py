"""The music, one loop per place: the menu, home, town and the dance's four styles. Each score
is a chord progression with parts laid over it; the loop is as long as its bars, and what rings
past its end is heard again under its start (build.py renders two passes and keeps the second)."""
from midi import DRUMS, Song

QUALITIES = {"maj": (0, 4, 7), "min": (0, 3, 7), "7": (0, 4, 7, 10), "maj7": (0, 4, 7, 11), "m7": (0, 3, 7, 10)}
NOTE = {"C": 0, "Db": 1, "D": 2, "Eb": 3, "E": 4, "F": 5, "Gb": 6, "G": 7, "Ab": 8, "A": 9, "Bb": 10, "B": 11}


def chord(name):
    """"F", "Dm", "G7", "Cmaj7", "Dm7" -> (pitch class, intervals)."""
    root = name[:2] if name[1:2] == "b" else name[:1]
    rest = name[len(root):]
    quality = {"": "maj", "m": "min", "7": "7", "maj7": "maj7", "m7": "m7"}[rest]
    return NOTE[root], QUALITIES[quality]


def tones(name, low):
    """The chord's notes from the first at or above MIDI note `low`."""
    pc, intervals = chord(name)
    base = low + (pc - low) % 12
    return [base + i for i in intervals]


class Lcg:
    """A fixed pseudo-random sequence, the same on every Python."""

    def __init__(self, seed):
        self.state = seed

    def below(self, n):
        self.state = (self.state * 1103515245 + 12345) % (1 << 31)
        return (self.state >> 16) % n


def melody(song, bars, channel, rhythm, low, seed, velocity=88, rest_every=0):
    """A tune over the chords: chord tones on the rhythm's onsets, stepping near the last note."""
    rng = Lcg(seed)
    bar_beats = song.beats_per_bar
    last = None
    for i, name in enumerate(bars):
        pool = tones(name, low) + tones(name, low + 12)
        for j, (at, length) in enumerate(rhythm):
            if rest_every and (i * len(rhythm) + j) % rest_every == rest_every - 1:
                continue
            if last is None:
                key = pool[0]
            else:
                near = sorted(pool, key=lambda k: (abs(k - last), k))[:3]
                key = near[rng.below(len(near))]
            song.note(i * bar_beats + at, length, channel, key, velocity - rng.below(12))
            last = key


def bass(song, bars, channel, pattern, low=36, velocity=92):
    """`pattern`: (beat, length, chord index or 'f' for the fifth)."""
    for i, name in enumerate(bars):
        t = tones(name, low)
        for at, length, which in pattern:
            key = t[0] + 7 if which == "f" else t[which % len(t)]
            song.note(i * song.beats_per_bar + at, length, channel, key, velocity)


def comp(song, bars, channel, pattern, low=55, velocity=70):
    """Chords struck on the pattern's (beat, length) pairs."""
    for i, name in enumerate(bars):
        for at, length in pattern:
            for key in tones(name, low):
                song.note(i * song.beats_per_bar + at, length, channel, key, velocity)


def drums(song, bar_count, pattern):
    """`pattern`: {drum key: [(beat, velocity), ...]} repeated every bar."""
    for i in range(bar_count):
        for key, hits in pattern.items():
            for at, vel in hits:
                song.note(i * song.beats_per_bar + at, 0.1, DRUMS, key, vel)


EIGHTHS = [(k * 0.5, 0.45) for k in range(8)]


def menu():
    s = Song(100)
    bars = ["C", "Am", "F", "G", "C", "Am", "Dm", "G7"]
    s.program(0, 0, 96)    # piano
    s.program(1, 48, 70)   # strings
    s.program(2, 33, 96)   # finger bass
    comp(s, bars, 1, [(0, 3.9)], 55, 55)
    bass(s, bars, 2, [(0, 1.5, 0), (1.5, 0.5, "f"), (2, 2, 0)])
    melody(s, bars, 0, [(0, 1), (1, 0.5), (1.5, 0.5), (2, 1.5), (3.5, 0.5)], 72, seed=11)
    return s


def home():
    s = Song(80)
    bars = ["Fmaj7", "Dm7", "Bb", "C7", "Fmaj7", "Dm7", "Gm", "C7"]
    s.program(0, 4, 90)    # electric piano
    s.program(1, 24, 80)   # nylon guitar
    s.program(2, 32, 90)   # acoustic bass
    for i, name in enumerate(bars):  # the guitar picks the chord upward
        t = tones(name, 52)
        for k, (at, length) in enumerate(EIGHTHS):
            s.note(i * 4 + at, 0.9, 1, t[[0, 1, 2, 1][k % 4]] + (12 if k % 4 == 2 else 0), 62)
    bass(s, bars, 2, [(0, 1.8, 0), (2, 1.8, "f")])
    melody(s, bars, 0, [(0, 1.5), (1.5, 0.5), (2, 2)], 69, seed=5, velocity=78)
    return s


def town():
    s = Song(120)
    bars = ["G", "D", "Em", "C", "G", "D", "C", "D7"]
    s.program(0, 12, 100)  # marimba
    s.program(1, 61, 72)   # brass
    s.program(2, 34, 96)   # picked bass
    comp(s, bars, 1, [(1, 0.4), (3, 0.4)], 55, 64)
    bass(s, bars, 2, [(0, 0.9, 0), (1, 0.4, 0), (1.5, 0.4, "f"), (2, 0.9, 0), (3, 0.4, 1), (3.5, 0.4, "f")])
    melody(s, bars, 0, [(0, 0.5), (0.5, 0.5), (1, 1), (2, 0.5), (2.5, 0.5), (3, 0.5), (3.5, 0.5)], 72, seed=23,
           rest_every=5)
    drums(s, len(bars), {36: [(0, 90), (2, 90)], 38: [(1, 70), (3, 70)], 42: [(k * 0.5, 45) for k in range(8)]})
    return s


def jazz():
    s = Song(120)
    bars = ["Dm7", "G7", "Cmaj7", "Am", "Dm7", "G7", "Cmaj7", "G7"]
    s.program(0, 65, 88)   # alto sax
    s.program(1, 0, 70)    # piano
    s.program(2, 32, 100)  # acoustic bass
    for i, name in enumerate(bars):  # a walking bass: root, third, fifth, a step to the next root
        t = tones(name, 36)
        nxt = tones(bars[(i + 1) % len(bars)], 36)[0]
        for k, key in enumerate([t[0], t[1], t[2], nxt - 1 if nxt - 1 != t[2] else nxt + 1]):
            s.note(i * 4 + k, 0.9, 2, key, 90)
    comp(s, bars, 1, [(0.67, 0.3), (2.67, 0.6)], 55, 58)  # pushed, swung chords
    swing = [(0, 0.6), (0.67, 0.3), (1, 0.6), (1.67, 0.3), (2, 1), (3, 0.6), (3.67, 0.3)]
    melody(s, bars, 0, swing, 67, seed=3, rest_every=6)
    drums(s, len(bars), {51: [(0, 60), (1, 60), (1.67, 45), (2, 60), (3, 60), (3.67, 45)], 44: [(1, 50), (3, 50)]})
    return s


def flok():
    s = Song(96)
    bars = ["D", "G", "A", "D", "D", "G", "A7", "D"]
    s.program(0, 21, 92)   # accordion
    s.program(1, 25, 80)   # steel guitar
    s.program(2, 32, 90)   # acoustic bass
    comp(s, bars, 1, [(1, 0.45), (1.5, 0.4), (3, 0.45), (3.5, 0.4)], 52, 66)  # the folk strum on the off-beats
    bass(s, bars, 2, [(0, 0.9, 0), (2, 0.9, "f")])
    melody(s, bars, 0, [(0, 0.5), (0.5, 0.5), (1, 0.5), (1.5, 0.5), (2, 1), (3, 1)], 69, seed=17)
    drums(s, len(bars), {45: [(0, 70), (2, 70)], 54: [(1, 50), (3, 50)]})  # tom and tambourine
    return s


def hiphop():
    s = Song(90)
    bars = ["Am", "Am", "F", "G", "Am", "Am", "F", "Em"]
    s.program(0, 4, 86)    # electric piano
    s.program(1, 89, 60)   # warm pad
    s.program(2, 38, 104)  # synth bass
    comp(s, bars, 1, [(0, 3.9)], 57, 50)
    bass(s, bars, 2, [(0, 0.7, 0), (0.75, 0.2, 0), (1.75, 0.5, "f"), (2.5, 1.2, 0)], low=28)
    melody(s, bars, 0, [(0, 0.4), (0.75, 0.4), (1.5, 0.9), (3, 0.4), (3.5, 0.4)], 64, seed=29, velocity=80)
    drums(s, len(bars), {36: [(0, 110), (0.75, 80), (2.5, 100)], 38: [(1, 100), (3, 100)],
                         42: [(k * 0.5, 55 if k % 2 else 70) for k in range(8)]})
    return s


def irish():
    s = Song(120, beats_per_bar=3)  # a jig: two groups of three eighths a bar, in eighth-note beats
    s.bpm = 240
    bars = ["D", "G", "D", "A", "D", "G", "A", "D"]
    s.program(0, 110, 96)  # fiddle
    s.program(1, 78, 74)   # whistle
    s.program(2, 25, 76)   # guitar
    jig = [(k, 0.9) for k in range(3)]
    melody(s, bars * 2, 0, jig, 62, seed=7)
    # The whistle doubles the fiddle an octave up on the second half of each bar pair.
    for beat, length, ch, key, vel in list(s.notes):
        if ch == 0 and int(beat // 6) % 2 == 1:
            s.note(beat, length, 1, key + 12, vel - 20)
    for i, name in enumerate(bars * 2):
        for key in tones(name, 50):
            s.note(i * 3, 1.8, 2, key, 64)
    drums(s, len(bars) * 2, {45: [(0, 90), (1.5, 50)]})  # the drum on each group's first note
    return s


# file name -> score; the clip names the game plays are these without "music-".
TRACKS = {
    "music-menu": menu,
    "music-home": home,
    "music-town": town,
    "music-dance-jazz": jazz,
    "music-dance-flok": flok,
    "music-dance-hiphop": hiphop,
    "music-dance-irish": irish,
}
