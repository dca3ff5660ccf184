"""Writes the game's music and sound effects: the music's MIDI files into tools/audio/midi/
(rendered with fluidsynth and the General MIDI soundfont), the effects synthesised in sfx.py,
both encoded to mono Ogg Vorbis in content/sounds/ with an index, sounds.json, of what each is.

    python3 tools/audio/build.py              # rewrites tools/audio/midi/ and content/sounds/
    python3 tools/audio/build.py --out DIR    # writes DIR/midi/ and DIR/sounds/ instead

Each music loop is rendered twice over and the second pass kept, so the notes ringing past the
loop's end are heard under its start as they would be when it repeats."""
import argparse
import array
import json
import os
import shutil
import subprocess
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import music  # noqa: E402
import sfx  # noqa: E402

RATE = sfx.RATE
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
TOOLS = ("fluidsynth", "oggenc")
MUSIC_PEAK = 0.55
QUALITY = "0"  # oggenc's scale; mono at 48 kHz comes to about 50 kbit/s
TAIL_BEATS = 8  # rendered past the second pass so the reverb's tail is complete


def missing_tools():
    missing = [t for t in TOOLS if shutil.which(t) is None]
    if not os.path.exists(SOUNDFONT):
        missing.append(SOUNDFONT)
    return missing


def loop_beats(song):
    """Whole bars up to the bar of the last note's start (notes may ring on past it)."""
    last_start = max(n[0] for n in song.notes)
    return (int(last_start // song.beats_per_bar) + 1) * song.beats_per_bar


def loop_samples(song):
    return round(loop_beats(song) * 60 * RATE / song.bpm)


def write_wav(path, samples):
    pcm = array.array("h", (max(-32768, min(32767, round(v * 32767))) for v in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def read_mono(path):
    with wave.open(path, "rb") as w:
        assert w.getsampwidth() == 2 and w.getframerate() == RATE, path
        channels = w.getnchannels()
        pcm = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        pcm.byteswap()
    return [sum(pcm[i:i + channels]) / (channels * 32768.0) for i in range(0, len(pcm), channels)]


def encode(wav, ogg):
    # A fixed stream serial number, so the same sound gives the same file.
    subprocess.run(["oggenc", "-Q", "-q", QUALITY, "-s", "1", "-o", ogg, wav], check=True)


def render_music(name, song, midi_dir, sound_dir, scratch):
    beats = loop_beats(song)
    with open(os.path.join(midi_dir, name + ".mid"), "wb") as f:
        f.write(song.to_bytes())
    twice = os.path.join(scratch, name + ".mid")
    with open(twice, "wb") as f:
        f.write(song.repeated(2, beats).to_bytes(tail_beats=TAIL_BEATS))
    rendered = os.path.join(scratch, name + "-stereo.wav")
    subprocess.run(["fluidsynth", "-ni", "-q", "-g", "0.5", "-r", str(RATE), "-T", "wav", "-O", "s16", "-F", rendered,
                    SOUNDFONT, twice], check=True, stdout=subprocess.DEVNULL)
    length = loop_samples(song)
    samples = sfx.normalize(read_mono(rendered)[length:2 * length], MUSIC_PEAK)
    wav = os.path.join(scratch, name + ".wav")
    write_wav(wav, samples)
    encode(wav, os.path.join(sound_dir, name + ".ogg"))
    return {"kind": "music", "loop": True, "frames": length}


def render_effect(name, maker, loops, sound_dir, scratch):
    samples = maker()
    wav = os.path.join(scratch, name + ".wav")
    write_wav(wav, samples)
    encode(wav, os.path.join(sound_dir, name + ".ogg"))
    return {"kind": "effect", "loop": loops, "frames": len(samples)}


def build(out_midi, out_sounds):
    missing = missing_tools()
    if missing:
        sys.exit("cannot render the sounds without " + ", ".join(missing) + " (./scripts/audio installs them)")
    for d in (out_midi, out_sounds):
        os.makedirs(d, exist_ok=True)
        for f in os.listdir(d):
            if f.endswith((".mid", ".ogg", ".json")):
                os.remove(os.path.join(d, f))
    index = {}
    with tempfile.TemporaryDirectory() as scratch:
        for name, score in music.TRACKS.items():
            index[name] = render_music(name, score(), out_midi, out_sounds, scratch)
        for name, (maker, loops) in sfx.EFFECTS.items():
            index[name] = render_effect(name, maker, loops, out_sounds, scratch)
    for entry in index.values():
        entry["rate"], entry["channels"] = RATE, 1
    with open(os.path.join(out_sounds, "sounds.json"), "w") as f:
        json.dump(index, f, indent=1, sort_keys=True)
        f.write("\n")
    return index


def midi_bytes():
    """Each track's MIDI file as build() writes it, without rendering anything."""
    return {name + ".mid": score().to_bytes() for name, score in music.TRACKS.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", help="write DIR/midi/ and DIR/sounds/ instead of the tree's")
    args = parser.parse_args()
    if args.out:
        midi_dir, sound_dir = os.path.join(args.out, "midi"), os.path.join(args.out, "sounds")
    else:
        midi_dir, sound_dir = os.path.join(HERE, "midi"), os.path.join(ROOT, "content", "sounds")
    index = build(midi_dir, sound_dir)
    total = sum(os.path.getsize(os.path.join(sound_dir, n + ".ogg")) for n in index)
    print(f"{len(index)} sounds in {sound_dir} ({total // 1024} KiB), their MIDI in {midi_dir}")


if __name__ == "__main__":
    main()
