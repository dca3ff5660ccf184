"""A small standard MIDI file writer: one track (format 0), notes on any channel, a tempo and
programs. Written by hand so the bytes depend on nothing but the score."""
import struct

TICKS_PER_BEAT = 480
DRUMS = 9  # the General MIDI percussion channel


def _varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


class Song:
    def __init__(self, bpm, beats_per_bar=4):
        self.bpm = bpm
        self.beats_per_bar = beats_per_bar
        self.programs = {}  # channel -> General MIDI program
        self.volumes = {}   # channel -> controller 7
        self.notes = []     # (start beat, length in beats, channel, key, velocity)

    def program(self, channel, program, volume=100):
        self.programs[channel] = program
        self.volumes[channel] = volume

    def note(self, beat, length, channel, key, velocity=90):
        self.notes.append((beat, length, channel, key, velocity))

    def beat_seconds(self):
        return 60.0 / self.bpm

    def end_beat(self):
        return max(b + l for b, l, _, _, _ in self.notes)

    def repeated(self, times, loop_beats):
        """The same song played `times` times in a row, each copy `loop_beats` later."""
        song = Song(self.bpm, self.beats_per_bar)
        song.programs, song.volumes = dict(self.programs), dict(self.volumes)
        for i in range(times):
            song.notes += [(b + i * loop_beats, l, c, k, v) for b, l, c, k, v in self.notes]
        return song

    def to_bytes(self, tail_beats=0):
        events = []  # (tick, order, bytes): note-offs before note-ons at the same tick
        for ch in sorted(self.programs):
            events.append((0, 0, bytes([0xB0 | ch, 7, self.volumes[ch]])))
            events.append((0, 1, bytes([0xC0 | ch, self.programs[ch]])))
        for beat, length, ch, key, vel in self.notes:
            on = round(beat * TICKS_PER_BEAT)
            off = max(on + 1, round((beat + length) * TICKS_PER_BEAT))
            events.append((on, 3, bytes([0x90 | ch, key, vel])))
            events.append((off, 2, bytes([0x80 | ch, key, 0])))
        events.sort(key=lambda e: (e[0], e[1], e[2]))
        track = bytearray()
        tempo = round(60_000_000 / self.bpm)
        track += b"\x00\xff\x51\x03" + tempo.to_bytes(3, "big")
        last = 0
        for tick, _, data in events:
            track += _varlen(tick - last) + data
            last = tick
        end = round((self.end_beat() + tail_beats) * TICKS_PER_BEAT)
        track += _varlen(max(0, end - last)) + b"\xff\x2f\x00"
        header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS_PER_BEAT)
        return header + b"MTrk" + struct.pack(">I", len(track)) + bytes(track)
