#pragma once
// Plays named animation states of a model (the avatar) and switches between them on bool
// parameters. The headless model keeps only state, time and parameters; the renderer poses
// the avatar from them. Game code sets bools and listens for a state's completion.
//
// Content, as lists of texts:
//   states       "Baking:4.5" (plays once in 4.5 seconds) or "Idle" (loops, never completes)
//   transitions  "From:param=true->To", "Any:param=false->To" (from every other state),
//                "From->To" (when From completes); "a=true,b=false" needs both
//   parameters   "name=true|false", the starting values (a bare name starts false)
// Each update, in this order: the state time advances by scaled time x speed (time scale 0
// or speed <= 0 holds it); a state that reaches its length completes, which onStateComplete
// and stateComplete hear once, and then it rests on its last frame; then the first
// transition that applies, in list order, plays its target.
//
// For the renderer a state plays the model's clip of the same name. A new state fades in over
// the one before it for `crossFade` seconds; in the default state a `walkClip` is blended in by
// the float parameter "Speed" (metres a second, full at `walkSpeed`), and plays faster or
// slower with it so the feet keep to the ground.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/ui_event.hpp"

namespace hd {

class Animator : public Component {
 public:
  Animator() { wantsUpdate_ = true; }

  std::vector<std::string> states;
  std::vector<std::string> transitions;
  std::vector<std::string> parameters;
  std::string defaultState;  // empty: the first of `states`
  std::string avatar;        // the model the renderer poses
  float speed = 1;
  float crossFade = 0.2f;  // seconds
  std::string walkClip;    // empty: the default state plays alone
  float walkSpeed = 1.5f;  // metres a second at which the walk clip plays alone and at its own pace
  std::function<void(const std::string& state)> onStateComplete;
  UiEvent stateComplete;  // passed the state's name

  // Setting a bool the content never named adds it.
  void setBool(const std::string& name, bool value);
  bool getBool(const std::string& name) const;
  // Named in `parameters` or a transition, or set in code.
  bool hasParameter(const std::string& name) const;
  // Float parameters are set in code only (the walker sets "Speed"); unset ones read 0.
  void setFloat(const std::string& name, float value);
  float getFloat(const std::string& name) const;

  // What the model shows now: clips, their times and weights (summing to 1); empty before
  // any state plays.
  struct PoseLayer {
    std::string clip;
    double time = 0;
    float weight = 1;
    bool loops = true;
    bool operator==(const PoseLayer&) const = default;
  };
  std::vector<PoseLayer> poseLayers() const;

  // Starts `state` from its beginning (also when it is the current one). A name missing
  // from `states` plays as a looping state.
  void play(const std::string& state);
  const std::string& state() const { return state_; }
  // 0..1 through a state with a length; 0 for a looping one.
  float normalizedTime() const;
  float stateTime() const { return float(time_); }
  bool stateCompleted() const { return completed_; }

  void awake() override;
  void start() override;
  // Like a fresh object, an animator that is switched on again starts over at its default state.
  void onEnable() override;
  void update() override;

 private:
  struct StateDef {
    std::string name;
    double length = -1;  // below 0: loops
  };
  struct Condition {
    std::string parameter;
    bool value = true;
  };
  struct Transition {
    bool fromAny = false;
    std::string from;
    std::vector<Condition> conditions;  // none: when `from` completes
    std::string to;
  };

  // Content lists are read again whenever they changed, so code and scripts may rewrite them.
  void ensureParsed() const;
  void enterDefaultIfNone();
  const StateDef* findState(const std::string& name) const;
  // The same on the lists as last read: for a frame's update, which reads them once.
  const StateDef* parsedState(const std::string& name) const;
  bool parsedBool(const std::string& name) const;
  bool applies(const Transition& t) const;
  void reportError(const std::string& what) const;

  bool loops(const std::string& state) const;
  const std::string& restingState() const;
  void advanceFade(double step);

  std::string state_;
  double time_ = 0;  // double: frame sums must land on the length exactly
  bool completed_ = false;
  std::map<std::string, bool, std::less<>> values_;  // set in code
  std::map<std::string, float, std::less<>> floats_;
  std::string fadeFrom_;  // the state fading out, while one fades in
  double fadeFromTime_ = 0;
  double fadeElapsed_ = 0;
  double walkTime_ = 0;

  mutable std::vector<std::string> readStates_, readTransitions_, readParameters_;
  mutable bool parsedOnce_ = false;
  mutable std::vector<StateDef> stateDefs_;
  mutable std::vector<Transition> transitionDefs_;
  mutable std::map<std::string, bool, std::less<>> declared_;  // from `parameters` and transitions
  bool wasEnabledBefore_ = false;
};

}  // namespace hd
