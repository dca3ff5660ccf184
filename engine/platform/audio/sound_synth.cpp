/*
 * Builds the short effects in code: each function starts from a silent buffer, or fills one by
 * formula, and adds notes and noise at relative levels. One-shots are then brought to zero at
 * their ends, and make() scales the result to its final peak. Scaling comes last, so the peak is
 * measured on the finished shape and the levels inside a sound matter only against each other.
 * generate() picks the function for an id and hands back an empty, flagged sound for ids that are
 * read from files.
 */
#include "engine/platform/audio/sound_synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/platform/audio/sound_files.hpp"
#include "engine/platform/audio/synth_tools.hpp"

namespace hd::synth {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// The music flag is left at its default of false, so what passes through here counts as an effect.
Sound make(SoundId id, std::vector<float> samples, float peak, bool loopable = false) {
  normalize(samples, peak);
  return Sound{id, std::move(samples), loopable};
}

// The length fixed here is final: notes added without wrap are cut at the buffer's end, so it must
// cover the last note and its release.
std::vector<float> silence(double seconds) { return std::vector<float>(samplesFor(seconds), 0.0f); }

// One-pole low-pass of white noise: softer, "air" rather than hiss.
void addNoise(std::vector<float>& out, std::size_t from, std::size_t count, float amp, double cutoffHz,
              double decaySec, std::uint32_t seed) {
  // A fixed seed gives the same samples on every run.
  Noise noise(seed);
  // The share of the gap to the new noise value that y closes per sample. At 1400 Hz it is 1 -
  // exp(-0.183), about 0.17; a higher cutoff moves it toward 1 and lets more hiss through.
  const double a = 1 - std::exp(-kTwoPi * cutoffHz / kAudioSampleRate);
  double y = 0;
  for (std::size_t i = 0; i < count && from + i < out.size(); ++i) {
    y += a * (noise.next() - y);
    // A decay of zero or less keeps the level constant, which a loop needs.
    const double env = decaySec > 0 ? std::exp(-double(i) / (decaySec * kAudioSampleRate)) : 1.0;
    out[from + i] += float(amp * env * y);
  }
}

// Each timbre lists partials as ratio, level and decay scale, then attack, decay and release in
// seconds. Ratios such as 3.01 and 4.2 are not whole multiples, which gives the metallic ring.
const Timbre kBell{{{1, 1, 1}, {2.0, 0.45, 1.6}, {3.01, 0.22, 2.4}, {4.2, 0.12, 3.2}}, 0.002, 0.28, 0.08};
const Timbre kSoftSquare{{{1, 1, 1}, {3, 0.28, 1.4}, {5, 0.12, 1.8}}, 0.002, 0.16, 0.04};
// Decay 0 holds the level until the release, as a blown note does.
const Timbre kBrass{{{1, 1, 1}, {2, 0.6, 1}, {3, 0.45, 1}, {4, 0.3, 1}, {5, 0.2, 1}, {6, 0.12, 1}}, 0.025, 0, 0.12};

}  // namespace

Sound click() {
  auto s = silence(0.035);
  addNote(s, 0, 0.03, 1800, 1.0f, Timbre{{{1, 1, 1}, {2.5, 0.3, 2}}, 0.0005, 0.006, 0.003}, false);
  addNoise(s, 0, s.size(), 0.5f, 5000, 0.002, 7);
  fadeEdges(s, 0.0005, 0.004);
  return make(SoundId::Click, std::move(s), 0.45f);
}

Sound chime() {
  auto s = silence(1.0);
  addNote(s, 0.0, 0.5, midiHz(88), 1.0f, kBell, false);   // E6
  addNote(s, 0.12, 0.7, midiHz(95), 0.8f, kBell, false);  // B6
  fadeEdges(s, 0.001, 0.05);
  return make(SoundId::Chime, std::move(s), 0.55f);
}

Sound taskDone() {
  auto s = silence(1.1);
  addNote(s, 0.0, 0.35, midiHz(84), 0.8f, kBell, false);   // C6
  addNote(s, 0.09, 0.35, midiHz(88), 0.85f, kBell, false); // E6
  addNote(s, 0.18, 0.8, midiHz(91), 1.0f, kBell, false);   // G6
  fadeEdges(s, 0.001, 0.06);
  return make(SoundId::TaskDone, std::move(s), 0.5f);
}

Sound coin() {
  auto s = silence(0.5);
  // Keeps the square partials but holds the level. The note ends at 0.07 s and its release at 0.08
  // s, just overlapping the second note's start at 0.075 s.
  addNote(s, 0.0, 0.07, midiHz(83), 0.8f, Timbre{kSoftSquare.partials, 0.002, 0, 0.01}, false);  // B5
  addNote(s, 0.075, 0.3, midiHz(88), 1.0f, kSoftSquare, false);                                 // E6
  fadeEdges(s, 0.001, 0.04);
  return make(SoundId::Coin, std::move(s), 0.5f);
}

Sound wheelTick() {
  auto s = silence(0.06);
  addNote(s, 0, 0.05, 3200, 1.0f, Timbre{{{1, 1, 1}, {1.47, 0.6, 1.5}}, 0.0003, 0.015, 0.01}, false);
  addNoise(s, 0, s.size(), 0.4f, 8000, 0.0015, 11);
  fadeEdges(s, 0.0003, 0.01);
  return make(SoundId::WheelTick, std::move(s), 0.4f);
}

Sound horn() {
  auto s = silence(0.6);
  Timbre reed{{}, 0.015, 0, 0.05};
  // Levels of 1/k make a bright, sawtooth-like tone; seven partials fit in the eight that
  // addNote() can carry.
  for (int k = 1; k <= 7; ++k) reed.partials.push_back({double(k), 1.0f / float(k), 1});
  addNote(s, 0, 0.5, 370, 1.0f, reed, false);  // two tones a third apart, as car horns sound
  addNote(s, 0, 0.5, 466, 0.9f, reed, false);
  fadeEdges(s, 0.002, 0.02);
  return make(SoundId::Horn, std::move(s), 0.5f);
}

Sound fanfare() {
  auto s = silence(2.6);
  const int rise[] = {67, 72, 76, 79};  // G4 C5 E5 G5, then the chord
  for (int i = 0; i < 4; ++i) addNote(s, 0.13 * i, 0.12, midiHz(rise[i]), 0.8f, kBrass, false);
  // The chord starts at 0.55 s, after the last rising note has ended at 0.51 s, and rings until
  // 1.95 s plus its release.
  for (int note : {72, 76, 79, 84}) addNote(s, 0.55, 1.4, midiHz(note), 0.6f, kBrass, false);
  // Six quick bell notes over the chord, cycling through notes 96, 100 and 104.
  for (int i = 0; i < 6; ++i) addNote(s, 0.6 + 0.18 * i, 0.1, midiHz(96 + (i % 3) * 4), 0.25f, kBell, false);
  fadeEdges(s, 0.002, 0.3);
  return make(SoundId::Fanfare, std::move(s), 0.6f);
}

Sound pop() {
  auto s = silence(0.16);
  // A quick upward sweep: the piece leaving the floor.
  double phase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kAudioSampleRate;
    // Climbs from 280 Hz to 1180 Hz in 70 ms and then stays there.
    const double hz = 280 + 900 * std::min(1.0, t / 0.07);
    // The phase is summed step by step because the pitch changes; sin(2 pi hz t) with a moving hz
    // would sweep at the wrong rate.
    phase += kTwoPi * hz / kAudioSampleRate;
    s[i] += float(std::sin(phase) * std::exp(-t / 0.045));
  }
  addNoise(s, 0, s.size(), 0.6f, 2500, 0.03, 5);
  fadeEdges(s, 0.002, 0.03);
  return make(SoundId::Pop, std::move(s), 0.5f);
}

Sound vacuumLoop() {
  // Two seconds hold whole cycles of the 100, 200 and 850 Hz hum, so its phase matches where the
  // loop joins.
  const std::size_t length = samplesFor(2.0);
  const std::size_t overlap = samplesFor(0.25);
  std::vector<float> raw(length + overlap, 0.0f);
  addNoise(raw, 0, raw.size(), 1.0f, 1400, 0, 3);
  addNoise(raw, 0, raw.size(), 0.35f, 6000, 0, 9);
  for (std::size_t i = 0; i < raw.size(); ++i) {  // the motor's hum
    const double t = double(i) / kAudioSampleRate;
    raw[i] += float(0.12 * std::sin(kTwoPi * 100 * t) + 0.06 * std::sin(kTwoPi * 200 * t) +
                    0.03 * std::sin(kTwoPi * 850 * t));
  }
  // Equal-power crossfade of the tail over the head: sample length-1 runs into sample 0
  // exactly as raw[length-1] runs into raw[length].
  std::vector<float> s(raw.begin(), raw.begin() + std::ptrdiff_t(length));
  // At i = 0 the weights are 0 and 1, so s[0] is raw[length]; halfway both are about 0.707, and
  // their squares still add up to 1.
  for (std::size_t i = 0; i < overlap; ++i) {
    const double x = double(i) / double(overlap) * std::numbers::pi / 2;
    s[i] = float(raw[i] * std::sin(x) + raw[length + i] * std::cos(x));
  }
  // No edge fades here: they would put a dip of silence into each turn of the loop.
  return make(SoundId::VacuumLoop, std::move(s), 0.35f, true);
}

Sound blip() {
  auto s = silence(0.09);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kAudioSampleRate;
    // Dividing by size - 1 makes the window zero at both the first and the last sample, so no edge
    // fades are needed.
    const double hann = 0.5 * (1 - std::cos(kTwoPi * double(i) / double(s.size() - 1)));
    s[i] = float(hann * (std::sin(kTwoPi * 660 * t) + 0.2 * std::sin(kTwoPi * 1320 * t)));
  }
  return make(SoundId::Blip, std::move(s), 0.3f);
}

Sound generate(SoundId id) {
  switch (id) {
    case SoundId::Click: return click();
    case SoundId::Chime: return chime();
    case SoundId::TaskDone: return taskDone();
    case SoundId::Coin: return coin();
    case SoundId::WheelTick: return wheelTick();
    case SoundId::Horn: return horn();
    case SoundId::Fanfare: return fanfare();
    case SoundId::Pop: return pop();
    case SoundId::VacuumLoop: return vacuumLoop();
    case SoundId::Blip: return blip();
    default: break;
  }
  // Ids without a case above are either in the file table or unknown; an unknown one gets the
  // blip, which carries the id Blip and not the one asked for.
  const SoundFile* file = soundFile(id);
  if (!file) return blip();
  return Sound{id, {}, file->loop, file->music};
}

}  // namespace hd::synth
