/*
 * Turns note descriptions into samples added to a caller's buffer. addNote() first works out one
 * envelope for the note, then runs its partials as rotating vectors and adds their sum, so notes
 * can overlap freely. Nothing limits the level while notes pile up; normalize() settles it at the
 * end. Noise is the only thing here that keeps state between calls.
 */
#include "engine/platform/audio/synth_tools.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/platform/audio/sound.hpp"

namespace hd::synth {

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;
}

// Rounds to the nearest sample, so 0.035 s is 1680 samples; negative times count as zero.
std::size_t samplesFor(double seconds) { return std::size_t(std::lround(std::max(0.0, seconds) * kAudioSampleRate)); }

// Twelve notes double the frequency: note 81 gives 880 Hz.
double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

void addNote(std::vector<float>& out, double startSec, double lengthSec, double hz, float amp,
             const Timbre& timbre, bool wrap) {
  if (out.empty()) return;
  const std::size_t start = samplesFor(startSec);
  const std::size_t held = samplesFor(lengthSec);
  const std::size_t release = samplesFor(timbre.release);
  std::size_t total = held + release;
  // Without wrap the note is trimmed to the room left, so the write position below cannot run
  // round to the buffer's start.
  if (!wrap) total = start < out.size() ? std::min(total, out.size() - start) : 0;
  if (total == 0) return;
  const double dt = 1.0 / kAudioSampleRate;
  // Attack and release are shared by every partial; only the decay differs.
  std::vector<float> shape(total);
  const std::size_t attack = samplesFor(timbre.attack);
  for (std::size_t i = 0; i < total; ++i) {
    double env = 1;
    // A zero attack never gets here, so there is no division by zero; the same holds for a zero
    // release below, as total then equals held.
    if (i < attack) env = double(i) / double(attack);
    if (i >= held) env *= 0.5 * (1 + std::cos(std::numbers::pi * double(i - held) / double(release)));
    shape[i] = float(env * amp);
  }
  // One rotating phasor per partial (far cheaper than a sine per sample); its length carries
  // the partial's level and decay. Fixed lanes, unused ones zero, so the loop vectorises.
  constexpr std::size_t kMaxPartials = 8;
  float re[kMaxPartials] = {}, im[kMaxPartials] = {}, cw[kMaxPartials] = {}, sw[kMaxPartials] = {};
  std::size_t n = 0;
  for (const Partial& p : timbre.partials) {
    const double f = hz * p.ratio;
    // A partial at or above 24000 Hz would fold back as a false lower tone. Those past the eighth
    // are dropped too.
    if (f >= kAudioSampleRate / 2.0 || n == kMaxPartials) continue;  // above what the rate can carry
    // The per-sample factor: after decay / decayScale seconds the partial has fallen to 1/e of its
    // level.
    const double d = timbre.decay > 0 ? std::exp(-dt * p.decayScale / timbre.decay) : 1.0;
    // Starting with the imaginary part at zero makes each partial a sine that begins at zero,
    // without a click.
    re[n] = p.amp;
    cw[n] = float(std::cos(kTwoPi * f * dt) * d);
    sw[n] = float(std::sin(kTwoPi * f * dt) * d);
    ++n;
  }
  std::size_t at = start % out.size();
  for (std::size_t i = 0; i < total; ++i) {
    float sum = 0;
    for (std::size_t k = 0; k < kMaxPartials; ++k) {
      sum += im[k];
      const float nre = re[k] * cw[k] - im[k] * sw[k];
      im[k] = re[k] * sw[k] + im[k] * cw[k];
      re[k] = nre;
    }
    out[at] += shape[i] * sum;
    if (++at == out.size()) at = 0;
  }
}

void fadeEdges(std::vector<float>& s, double inSec, double outSec) {
  if (s.empty()) return;
  // At least one sample is faded, even for a zero time, so the edge sample does become zero.
  const std::size_t in = std::min(s.size(), std::max<std::size_t>(1, samplesFor(inSec)));
  const std::size_t out = std::min(s.size(), std::max<std::size_t>(1, samplesFor(outSec)));
  for (std::size_t i = 0; i < in; ++i) s[i] *= float(0.5 * (1 - std::cos(std::numbers::pi * double(i) / double(in))));
  for (std::size_t i = 0; i < out; ++i) {
    const std::size_t at = s.size() - 1 - i;
    s[at] *= float(0.5 * (1 - std::cos(std::numbers::pi * double(i) / double(out))));
  }
}

void normalize(std::vector<float>& s, float peak) {
  float top = 0;
  for (float v : s) top = std::max(top, std::fabs(v));
  // A silent buffer is left alone; scaling it would divide by zero.
  if (top <= 0) return;
  const float k = peak / top;
  for (float& v : s) v *= k;
}

float Noise::next() {
  // The shifts never turn a nonzero state into zero, and zero would stay zero forever, which is
  // why the constructor replaces a zero seed.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return float(double(state_) / 2147483648.0 - 1.0);
}

}  // namespace hd::synth
