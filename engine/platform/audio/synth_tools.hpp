#pragma once
// Building blocks of the sound synthesis: notes made of sine partials with an envelope,
// deterministic noise, fades and peak levels. Used only by the synth files.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hd::synth {

struct Partial {
  double ratio = 1;        // of the note's frequency
  float amp = 1;
  double decayScale = 1;   // higher partials die away this many times faster
};

struct Timbre {
  std::vector<Partial> partials;
  double attack = 0.005;   // seconds, linear rise
  double decay = 0;        // seconds, exponential time constant; 0 holds the level
  double release = 0.05;   // seconds after the note's length, raised-cosine fall to zero
};

// Adds one note starting at `startSec`, sounding for `lengthSec` and then its release.
// With `wrap` the note runs on from the buffer's end into its start, so a loop repeats
// exactly as if it were played continuously; otherwise what passes the end is cut.
void addNote(std::vector<float>& out, double startSec, double lengthSec, double hz, float amp,
             const Timbre& timbre, bool wrap);

// Frequency of a MIDI note number (69 = A 440 Hz).
double midiHz(int note);

std::size_t samplesFor(double seconds);

// Raised-cosine fades at both ends, so the first and last samples are zero.
void fadeEdges(std::vector<float>& s, double inSec, double outSec);

// Scales the sound so its largest magnitude is `peak`.
void normalize(std::vector<float>& s, float peak);

// xorshift white noise in -1..1, the same sequence for the same seed.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
  float next();

 private:
  std::uint32_t state_;
};

}  // namespace hd::synth
