#pragma once
// One autoplay of the story, a frame at a time, for front ends that cannot wait in a loop of
// their own (the browser hands out one animation frame after another): `start` boots the
// engine, `decide` lets the bot choose before each frame, `finish` reads the outcome.
#include <chrono>
#include <memory>
#include <ostream>

#include "bot/autoplay_run.hpp"
#include "bot/nav_graph.hpp"
#include "bot/story_driver.hpp"

namespace game {

class StoryRun {
 public:
  StoryRun(const AutoplayOptions& options, std::ostream* progress);
  ~StoryRun();
  StoryRun(const StoryRun&) = delete;
  StoryRun& operator=(const StoryRun&) = delete;

  // Boots the engine at the splash; false and `outcome().failure` when it cannot.
  bool start();
  // The story is not over yet (nor failed, nor past the game-time limit).
  bool goesOn() const;
  // The bot's decision before a frame the front end plays.
  void decide();
  // A decision and a frame of the options' frame time, both timed (headless play).
  void step();
  // Flushes and reads the stored progress; the outcome is final afterwards.
  const AutoplayOutcome& finish();
  const AutoplayOutcome& outcome() const { return out_; }
  hd::Engine& engine() { return *engine_; }

 private:
  using Clock = std::chrono::steady_clock;
  AutoplayOptions options_;
  std::ostream* progress_;
  AutoplayOutcome out_;
  std::unique_ptr<hd::Engine> engine_;
  NavGraph graph_;
  StoryPlan plan_;
  std::unique_ptr<StoryDriver> bot_;
  int clearedBefore_ = 0;
  int coinsBefore_ = 0;
  Clock::time_point wallStart_;
};

}  // namespace game
