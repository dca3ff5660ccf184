"""The committed sounds are what the scripts in tools/audio/ write: every MIDI file byte for
byte, and every Ogg Vorbis file in content/sounds/ in structure (channels, rate and length to
the sample, as the scripts make them and as sounds.json says), with no file the scripts do not
write. Rendering is not repeated here: fluidsynth and the Vorbis encoder give the same bytes
run after run on one machine, but another machine's floating point may differ in the last bit.

    python3 tools/audio/check.py

A check that stopped seeing differences would pass anything, so it is first run on a fixture
(a MIDI byte changed, a sound cut short, a stray file)."""
import json
import os
import shutil
import struct
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import build  # noqa: E402
import music  # noqa: E402
import sfx  # noqa: E402

REBUILD = "run ./scripts/audio and commit the result"
MAX_TOTAL_BYTES = 3 << 20


def ogg_structure(path):
    """(channels, rate, frames) of an Ogg Vorbis file, from its first packet and last page."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(b"OggS"):
        raise ValueError("not an Ogg file")
    segments = data[26]
    body = 27 + segments
    if data[body:body + 7] != b"\x01vorbis":
        raise ValueError("not Vorbis")
    channels = data[body + 11]
    rate = struct.unpack_from("<I", data, body + 12)[0]
    last = data.rfind(b"OggS")
    frames = struct.unpack_from("<q", data, last + 6)[0]
    return channels, rate, frames


def expected_index():
    index = {}
    for name, score in music.TRACKS.items():
        index[name] = {"kind": "music", "loop": True, "frames": build.loop_samples(score())}
    for name, (maker, loops) in sfx.EFFECTS.items():
        index[name] = {"kind": "effect", "loop": loops, "frames": len(maker())}
    for entry in index.values():
        entry["rate"], entry["channels"] = build.RATE, 1
    return index


def differences(midi_dir, sound_dir, midi, index):
    out = []
    committed_midi = sorted(f for f in os.listdir(midi_dir) if f.endswith(".mid")) if os.path.isdir(midi_dir) else []
    for name in sorted(set(committed_midi) | set(midi)):
        path = os.path.join(midi_dir, name)
        if name not in midi:
            out.append(f"{name}: no script writes it")
        elif not os.path.exists(path):
            out.append(f"{name}: missing")
        elif open(path, "rb").read() != midi[name]:
            out.append(f"{name}: differs from what music.py writes")
    try:
        with open(os.path.join(sound_dir, "sounds.json")) as f:
            if json.load(f) != index:
                out.append("sounds.json: differs from what build.py writes")
    except (OSError, ValueError) as e:
        out.append(f"sounds.json: {e}")
    oggs = sorted(f[:-4] for f in os.listdir(sound_dir) if f.endswith(".ogg"))
    total = 0
    for name in sorted(set(oggs) | set(index)):
        path = os.path.join(sound_dir, name + ".ogg")
        if name not in index:
            out.append(f"{name}.ogg: no script writes it")
            continue
        if not os.path.exists(path):
            out.append(f"{name}.ogg: missing")
            continue
        total += os.path.getsize(path)
        try:
            got = ogg_structure(path)
        except (ValueError, struct.error, IndexError) as e:
            out.append(f"{name}.ogg: {e}")
            continue
        want = (index[name]["channels"], index[name]["rate"], index[name]["frames"])
        if got != want:
            out.append(f"{name}.ogg: channels, rate, frames {got}, the scripts make {want}")
    if total > MAX_TOTAL_BYTES:
        out.append(f"the sounds take {total} bytes, more than {MAX_TOTAL_BYTES}")
    return out


def fixture_is_caught(midi, index):
    """Copies the committed files, breaks them three ways and expects each to be named."""
    with tempfile.TemporaryDirectory() as d:
        midi_dir, sound_dir = os.path.join(d, "midi"), os.path.join(d, "sounds")
        shutil.copytree(os.path.join(HERE, "midi"), midi_dir)
        shutil.copytree(os.path.join(ROOT, "content", "sounds"), sound_dir)
        first_midi = sorted(midi)[0]
        with open(os.path.join(midi_dir, first_midi), "r+b") as f:
            f.seek(30)
            byte = f.read(1)
            f.seek(30)
            f.write(bytes([byte[0] ^ 1]))
        cut = sorted(index)[0] + ".ogg"
        with open(os.path.join(sound_dir, cut), "r+b") as f:
            data = f.read()
            f.seek(0)
            f.truncate()
            f.write(data[:data.rfind(b"OggS")])  # the last page gone
        open(os.path.join(sound_dir, "stray.ogg"), "wb").write(b"OggS")
        found = "\n".join(differences(midi_dir, sound_dir, midi, index))
        return all(name in found for name in (first_midi, cut, "stray.ogg"))


def main():
    midi = build.midi_bytes()
    index = expected_index()
    if not fixture_is_caught(midi, index):
        sys.exit("the check did not see the fixture's differences")
    problems = differences(os.path.join(HERE, "midi"), os.path.join(ROOT, "content", "sounds"), midi, index)
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        sys.exit(f"{len(problems)} differences: {REBUILD}")
    print(f"{len(index)} sounds and {len(midi)} MIDI files match their scripts")


if __name__ == "__main__":
    main()
