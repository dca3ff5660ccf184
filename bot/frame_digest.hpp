#pragma once
// Wall-clock cost per frame, gathered over a run and summed up as percentiles: how long the
// game's logic took per frame (the engine's frame without rendering) and how long the bot
// took to decide.
#include <iosfwd>
#include <vector>

namespace game {

class FrameDigest {
 public:
  void add(double gameMicros, double botMicros);
  // A frame whose game logic a front end ran and timed itself (the window): the bot's part only.
  void addDecision(double botMicros) { bot_.push_back(float(botMicros)); }
  std::size_t count() const { return bot_.size(); }
  // The p-th percentile (0..100) in microseconds; 0 with no frames.
  double gamePercentile(double p) const { return percentile(game_, p); }
  double botPercentile(double p) const { return percentile(bot_, p); }
  double gameTotalSeconds() const;
  void print(std::ostream& out) const;

 private:
  static double percentile(std::vector<float> values, double p);
  std::vector<float> game_, bot_;
};

}  // namespace game
