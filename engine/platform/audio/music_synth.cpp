// The two music loops: a bass on the half bars, broken chords in eighths and a bell melody,
// rendered around the loop's end so the last bar's tails sound under the first bar again.
#include <vector>

#include "engine/platform/audio/sound_synth.hpp"
#include "engine/platform/audio/synth_tools.hpp"

namespace hd::synth {

namespace {

struct Chord {
  int root;  // MIDI note of the bass
  bool minor;
};

struct MelodyNote {
  double beat;
  double beats;
  int note;
};

struct Score {
  double bpm;
  std::vector<Chord> bars;  // one chord a bar of four beats
  std::vector<MelodyNote> melody;
};

const Timbre kBass{{{1, 1, 1}, {2, 0.35, 1.5}, {3, 0.1, 2}}, 0.01, 0.9, 0.08};
const Timbre kPluck{{{1, 1, 1}, {2, 0.3, 1.8}, {3, 0.12, 2.6}}, 0.004, 0.35, 0.06};
const Timbre kLead{{{1, 1, 1}, {2, 0.25, 1.4}, {3, 0.1, 2}, {4.01, 0.05, 3}}, 0.012, 1.1, 0.12};

Sound render(SoundId id, const Score& score) {
  const double beat = 60.0 / score.bpm;
  std::vector<float> s(samplesFor(double(score.bars.size()) * 4 * beat), 0.0f);
  for (std::size_t bar = 0; bar < score.bars.size(); ++bar) {
    const Chord& c = score.bars[bar];
    const double t0 = double(bar) * 4 * beat;
    const int third = c.minor ? 3 : 4;
    addNote(s, t0, 1.8 * beat, midiHz(c.root), 0.55f, kBass, true);
    addNote(s, t0 + 2 * beat, 1.8 * beat, midiHz(c.root + 7), 0.45f, kBass, true);
    const int tones[] = {12, 12 + third, 19, 12 + third};  // the chord broken upward and back
    for (int eighth = 0; eighth < 8; ++eighth)
      addNote(s, t0 + eighth * beat / 2, 0.45 * beat, midiHz(c.root + tones[eighth % 4]), 0.16f, kPluck, true);
  }
  for (const MelodyNote& n : score.melody)
    addNote(s, n.beat * beat, n.beats * beat * 0.92, midiHz(n.note), 0.4f, kLead, true);
  normalize(s, 0.6f);
  return Sound{id, std::move(s), true};
}

}  // namespace

Sound menuMusic() {
  // | C | Am | Dm | G | C | Am | F | G |, the last bar leading back to the first.
  static const Score score{
      100,
      {{48, false}, {45, true}, {50, true}, {43, false}, {48, false}, {45, true}, {41, false}, {43, false}},
      {{0, 1, 76},  {1, 1, 79},  {2, 2, 84},  {4, 1, 83},  {5, 1, 81},  {6, 2, 76},  {8, 1, 77},
       {9, 1, 81},  {10, 1, 86}, {11, 1, 84}, {12, 2, 83}, {14, 2, 79}, {16, 1, 76}, {17, 1, 79},
       {18, 1, 84}, {19, 1, 88}, {20, 1, 86}, {21, 1, 84}, {22, 2, 81}, {24, 1, 81}, {25, 1, 84},
       {26, 1, 77}, {27, 1, 81}, {28, 3, 79}, {31, 1, 74}}};
  return render(SoundId::MenuMusic, score);
}

Sound levelMusic() {
  // | F | Dm | Bb | C | F | Dm | Gm | C |, slower and lower under the level's own sounds.
  static const Score score{
      84,
      {{41, false}, {38, true}, {46, false}, {48, false}, {41, false}, {38, true}, {43, true}, {48, false}},
      {{0, 2, 81},  {2, 1, 84},  {3, 1, 81},  {4, 3, 77},  {7, 1, 74},  {8, 1, 74},  {9, 1, 77},
       {10, 2, 82}, {12, 1, 81}, {13, 1, 79}, {14, 2, 76}, {16, 1, 77}, {17, 1, 81}, {18, 1, 84},
       {19, 1, 89}, {20, 1, 88}, {21, 1, 86}, {22, 2, 81}, {24, 1, 82}, {25, 1, 81}, {26, 1, 79},
       {27, 1, 74}, {28, 3, 76}, {31, 1, 79}}};
  return render(SoundId::LevelMusic, score);
}

}  // namespace hd::synth
