#pragma once
// A short authored scene: timed cues for the animators of the object and its children, and
// objects (a camera among them) moved along keys. It plays by itself each time its object is
// shown, from the beginning, once; then it rests on its last keys.
//
// Content, as lists of texts; paths name children below the sequence's object ("Son",
// "Cast/Dog"), "." the object itself, ".." its parent ("../Dancer"):
//   cues   "2.5 Son play Getting Up"   plays the state on the path's Animator
//          "4 Mom bool Talking=true"    sets a bool parameter
//          "1 Dog show", "6 Dog hide"   switches the object on or off
//   moves  "CutSceneCamera | 0 4,2.5,-4 20,-45,0 | 8 2,1.8,-2 15,-30,0"
//          the local position at each key time, and the local rotation (Euler degrees) when
//          every key gives one; between keys it eases in and out.
// Each update the clock advances by scaled time (`unscaledTime`: by real time), then every
// cue whose time has come fires once, in list order, and the moves are placed. The sequence
// ends at `length` seconds (0: at its last cue or key); a cue or key after the end is an error.
// Before the first key an object stands at that key; after the last one, at the last.
#include <set>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace hd {

class GameObject;

class Sequence : public Component {
 public:
  Sequence() { wantsUpdate_ = true; }

  std::vector<std::string> cues;
  std::vector<std::string> moves;
  float length = 0;  // seconds; 0: ends at its last cue or key
  bool unscaledTime = false;

  // Starts again from 0: cues fire anew and the moves stand at their first keys.
  void restart();
  bool isPlaying() const { return playing_; }
  float time() const { return float(time_); }
  // The seconds it plays: `length`, or its last cue or key when that is 0.
  float duration() const;

  void onEnable() override;
  void update() override;

 private:
  enum class Action { Play, Bool, Show, Hide };
  struct Cue {
    double at = 0;
    std::string path;
    Action action = Action::Play;
    std::string name;  // the state, or the bool parameter
    bool value = true;
  };
  struct Key {
    double at = 0;
    Vec3 position{0.0f};
    Vec3 rotation{0.0f};
  };
  struct Move {
    std::string path;
    bool rotates = false;
    std::vector<Key> keys;  // by time
  };

  void ensureParsed() const;
  void parseCue(const std::string& text) const;
  void parseMove(const std::string& text) const;
  void reportError(const std::string& what) const;
  GameObject* target(const std::string& path) const;
  void fireDueCues();
  void fire(const Cue& cue) const;
  void placeMoves() const;

  double time_ = 0;
  bool playing_ = false;
  std::vector<bool> fired_;

  mutable std::vector<std::string> readCues_, readMoves_;
  mutable float readLength_ = -1;
  mutable bool parsedOnce_ = false;
  mutable std::vector<Cue> cueDefs_;
  mutable std::vector<Move> moveDefs_;
  mutable double end_ = 0;
  mutable std::set<std::string> reported_;  // paths already reported missing, once each
};

}  // namespace hd
