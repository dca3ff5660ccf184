/*
 * Collects two series of frame costs and prints their percentiles side by side. The game series
 * stays empty when only decisions are added, and the report then says so in place of numbers.
 */
#include "bot/frame_digest.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <ostream>

namespace game {

void FrameDigest::add(double gameMicros, double botMicros) {
  game_.push_back(float(gameMicros));
  bot_.push_back(float(botMicros));
}

double FrameDigest::percentile(std::vector<float> values, double p) {
  if (values.empty()) return 0;
  // Nearest rank, counted from 0: for 200 values and p = 99, ceil(198) - 1 = 197, the 198th
  // smallest. The clamp keeps p = 0 at the first value. nth_element reorders the values, which is
  // why they are taken as a copy.
  const auto rank = std::size_t(std::clamp(std::ceil(p / 100.0 * double(values.size())) - 1, 0.0,
                                           double(values.size() - 1)));
  std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(rank), values.end());
  return values[rank];
}

double FrameDigest::gameTotalSeconds() const {
  // The 0.0 start makes the sum run in double, though the samples are floats.
  return std::accumulate(game_.begin(), game_.end(), 0.0) / 1e6;
}

void FrameDigest::print(std::ostream& out) const {
  out << fmt::format("frame time over {} frames (microseconds)   P50      P90      P99\n", count());
  if (game_.empty())
    out << "  game logic per frame                 not timed: the window ran the frames\n";
  else
    out << fmt::format("  game logic per frame                 {:>7.1f}  {:>7.1f}  {:>7.1f}\n", gamePercentile(50),
                       gamePercentile(90), gamePercentile(99));
  out << fmt::format("  the bot's own decisions              {:>7.1f}  {:>7.1f}  {:>7.1f}\n", botPercentile(50),
                     botPercentile(90), botPercentile(99));
}

}  // namespace game
