#pragma once
// The autoplay bot: plays the story from the splash screen through the menu (a first run's
// profile and privacy, the mode choice, the first level) and the levels in story order, going
// on with each completion panel's "Next" (or by the menu when "Next" leads elsewhere). It moves
// only as a player does: the walking stick, the pedals and wheel, and touches on the screen's
// buttons, with sample ads closed as they come.
//
// Any front end drives it: call `frame()` once per frame, before the engine's frame, while the
// engine runs; it reads the game through `hd::engine()` and writes `engine().input()`. The
// headless runner (`hearthday autoplay`, bot/autoplay_run.hpp) is one such front end.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "frontend/LevelCount.hpp"
#include "bot/finger.hpp"
#include "bot/level_report.hpp"
#include "bot/live_scene.hpp"
#include "bot/menu_driver.hpp"
#include "bot/nav_graph.hpp"

namespace game {

class LevelDriver;

struct StoryPlan {
  int firstLevel = 0;
  int lastLevel = kLevelCount - 1;
  Profile profile;
  double reactionSeconds = 0.3;  // how long a button is on screen before the bot touches it
  std::ostream* trace = nullptr;  // when set: a line per route planned and per stuck moment
};

class StoryDriver {
 public:
  StoryDriver(const NavGraph& graph, StoryPlan plan);
  ~StoryDriver();

  void frame();

  bool finished() const { return finished_; }
  bool failed() const { return failed_; }
  const std::string& failure() const { return failure_; }
  const std::vector<LevelResult>& results() const { return results_; }
  int adsClosed() const { return adsClosed_; }
  bool profileEntered() const { return menu_.profileEntered(); }
  // What the bot is about, for messages.
  std::string where() const;

  // Told of each level as its completion panel comes up.
  std::function<void(const LevelResult&)> onLevelDone;

 private:
  void fail(const std::string& message);
  void idle();
  void gameplayFrame(double now);
  static int levelAfterNext(int level);

  const NavGraph& graph_;
  StoryPlan plan_;
  Finger finger_;
  LiveScene live_;
  MenuDriver menu_;
  std::unique_ptr<LevelDriver> level_;
  std::uint64_t levelKey_ = 0;
  int wanted_;
  bool finished_ = false, failed_ = false, leaving_ = false, doneHandled_ = false;
  std::string failure_;
  std::vector<LevelResult> results_;
  double adSeen_ = -1;
  int adsClosed_ = 0;
  std::string scene_;
  double sceneSince_ = 0;
};

}  // namespace game
