#pragma once
// The autoplay bot in the main menu: on a first run it types a name and sets an age on the
// profile panel and saves, accepts the privacy policy, then presses Play, chooses the career
// mode, picks the wanted level and starts it. It fails with a message when the wanted level
// is locked or the menu stops answering.
#include <string>

namespace game {

class Finger;
class LiveScene;

struct Profile {
  std::string name = "Autoplay";
  int age = 34;
};

class MenuDriver {
 public:
  MenuDriver(Finger& finger, const LiveScene& live, Profile profile)
      : finger_(finger), live_(live), profile_(std::move(profile)) {}

  enum class State { Working, Started, Failed };
  // One frame in the menu, heading for `level`; Started once the level's loading has begun.
  State frame(double now, int level);
  const std::string& failure() const { return failure_; }
  // "profile", "privacy", "main panel", "mode choice", "level selection" or "loading".
  const std::string& step() const { return step_; }
  bool profileEntered() const { return profileSaved_; }

 private:
  State fail(const std::string& problem);
  Finger& finger_;
  const LiveScene& live_;
  Profile profile_;
  std::string failure_, step_ = "waiting for the menu";
  bool typed_ = false, dragged_ = false, profileSaved_ = false;
  double stepSince_ = 0;
  std::string lastStep_;
};

}  // namespace game
