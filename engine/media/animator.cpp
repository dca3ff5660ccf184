/*
 * Runs an animation state machine whose states, transitions and parameters are written as text.
 * The lists are parsed lazily into mutable caches that const readers and update() share, and
 * values set from code live in separate maps, so parsing again never loses them. Each update moves
 * the clocks on, completes a state that has reached its length, tells the listeners, and then
 * takes at most one transition. play() is the common way into a state, whether from a transition,
 * the default state or a caller. poseLayers() changes no clocks and turns them into weighted
 * clips.
 */
#include "engine/media/animator.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace hd {

namespace {
// The casts to unsigned char matter, because std::isspace is undefined for negative char values
// such as UTF-8 bytes on some platforms. The result is a copy, so it does not depend on the text
// passed in.
std::string trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return std::string(s);
}

std::optional<bool> parseBool(std::string_view s) {
  if (s == "true") return true;
  if (s == "false") return false;
  return std::nullopt;
}

// "name=true", "name=false", "name" (true) or "!name" (false).
std::optional<std::pair<std::string, bool>> parseCondition(std::string_view text) {
  std::string s = trimmed(text);
  std::size_t eq = s.find('=');
  if (eq == std::string::npos) {
    bool negated = !s.empty() && s[0] == '!';
    std::string name = trimmed(std::string_view(s).substr(negated ? 1 : 0));
    // A lone "!" or blank text leaves no name and is refused, while "! door" gives door with the
    // value false.
    if (name.empty()) return std::nullopt;
    return std::pair{name, !negated};
  }
  std::string name = trimmed(std::string_view(s).substr(0, eq));
  auto value = parseBool(trimmed(std::string_view(s).substr(eq + 1)));
  if (name.empty() || !value) return std::nullopt;
  return std::pair{name, *value};
}
}  // namespace

void Animator::reportError(const std::string& what) const {
  if (!Engine::exists()) return;
  std::string where = gameObject() ? gameObject()->path() : std::string("(unattached)");
  engine().log().error("Animator on " + where + ": " + what);
}

void Animator::ensureParsed() const {
  // Whole lists are compared by value, so a change made in place is noticed without any call from
  // the code that made it. A new parse rebuilds stateDefs_, which invalidates StateDef pointers
  // obtained earlier.
  if (parsedOnce_ && readStates_ == states && readTransitions_ == transitions && readParameters_ == parameters) return;
  parsedOnce_ = true;
  // The snapshots are taken before parsing, so a faulty entry is reported once per change of the
  // lists rather than on every call.
  readStates_ = states;
  readTransitions_ = transitions;
  readParameters_ = parameters;

  stateDefs_.clear();
  for (const std::string& entry : states) {
    // The last colon separates the length, so "Act:One:2" is the state "Act:One" with 2 seconds.
    // Without a colon, substr takes the whole entry and length stays -1, which means looping.
    std::size_t colon = entry.rfind(':');
    StateDef def;
    def.name = trimmed(std::string_view(entry).substr(0, colon));
    if (colon != std::string::npos) {
      std::string secs = trimmed(std::string_view(entry).substr(colon + 1));
      double length = 0;
      auto [end, ec] = std::from_chars(secs.data(), secs.data() + secs.size(), length);
      // The end check refuses trailing text such as "4.5s", and !(length >= 0) refuses NaN as well
      // as negative numbers. Only this entry is dropped; the rest of the list is still read.
      if (ec != std::errc() || end != secs.data() + secs.size() || secs.empty() || !(length >= 0)) {
        reportError("cannot read the state \"" + entry + "\" (Name or Name:seconds)");
        continue;
      }
      def.length = length;
    }
    if (def.name.empty()) {
      reportError("a state has no name: \"" + entry + "\"");
      continue;
    }
    stateDefs_.push_back(std::move(def));
  }

  declared_.clear();
  transitionDefs_.clear();
  for (const std::string& entry : transitions) {
    std::size_t arrow = entry.find("->");
    bool ok = arrow != std::string::npos;
    Transition t;
    if (ok) {
      t.to = trimmed(std::string_view(entry).substr(arrow + 2));
      std::string_view lhs = std::string_view(entry).substr(0, arrow);
      std::size_t colon = lhs.find(':');
      t.from = trimmed(lhs.substr(0, colon));
      t.fromAny = t.from == "Any";
      if (colon != std::string_view::npos) {
        std::string_view conds = lhs.substr(colon + 1);
        // Splits the conditions at commas, and one unreadable piece spoils the whole transition.
        // "Idle:hot=true,!busy->Run" gives from "Idle", the conditions hot == true and busy ==
        // false, and to "Run". "Idle:->Run" is refused, because a colon must be followed by a
        // condition.
        while (ok) {
          std::size_t comma = conds.find(',');
          auto c = parseCondition(conds.substr(0, comma));
          if (!c) ok = false;
          else t.conditions.push_back(Condition{c->first, c->second});
          if (comma == std::string_view::npos) break;
          conds.remove_prefix(comma + 1);
        }
      }
      // Without a condition "Any" would hold every other state away for good.
      ok = ok && !t.to.empty() && !t.from.empty() && !(t.fromAny && t.conditions.empty());
    }
    if (!ok) {
      reportError("cannot read the transition \"" + entry + "\" (From:param=true->To)");
      continue;
    }
    // Makes parameters named only in transitions known, starting at false. This has to run before
    // the parameter list is read, whose assignments then replace these defaults.
    for (const Condition& c : t.conditions) declared_.emplace(c.parameter, false);
    transitionDefs_.push_back(std::move(t));
  }

  for (const std::string& entry : parameters) {
    std::size_t eq = entry.find('=');
    std::string name = trimmed(std::string_view(entry).substr(0, eq));
    auto value = eq == std::string::npos ? std::optional<bool>(false)
                                         : parseBool(trimmed(std::string_view(entry).substr(eq + 1)));
    if (name.empty() || !value) {
      reportError("cannot read the parameter \"" + entry + "\" (name=true|false)");
      continue;
    }
    // Plain assignment lets the last of several entries with the same name win.
    declared_[name] = *value;
  }
}

void Animator::setBool(const std::string& name, bool value) { values_[name] = value; }

bool Animator::getBool(const std::string& name) const {
  // A value set in code hides the declared one, and finding it here avoids comparing the lists.
  if (auto it = values_.find(name); it != values_.end()) return it->second;
  ensureParsed();
  return parsedBool(name);
}

// Does not parse, so callers must have run ensureParsed() first. During update() this keeps the
// lists from being compared again for each condition.
bool Animator::parsedBool(const std::string& name) const {
  if (auto it = values_.find(name); it != values_.end()) return it->second;
  if (auto it = declared_.find(name); it != declared_.end()) return it->second;
  return false;
}

bool Animator::hasParameter(const std::string& name) const {
  if (values_.count(name)) return true;
  ensureParsed();
  return declared_.count(name) > 0;
}

// The returned pointer goes into stateDefs_ and holds only until the lists are next parsed.
const Animator::StateDef* Animator::findState(const std::string& name) const {
  ensureParsed();
  return parsedState(name);
}

const Animator::StateDef* Animator::parsedState(const std::string& name) const {
  // With duplicate names the first entry wins.
  for (const StateDef& s : stateDefs_)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::play(const std::string& stateName) {
  // Remembers the outgoing state and its time before they are overwritten below. Only one outgoing
  // state is kept, so a play() in the middle of a fade drops the older one and starts the fade
  // again from the state that was coming in.
  if (!state_.empty() && crossFade > 0) {
    fadeFrom_ = state_;
    fadeFromTime_ = time_;
    fadeElapsed_ = 0;
  }
  state_ = stateName;
  time_ = 0;
  completed_ = false;
}

void Animator::setFloat(const std::string& name, float value) { floats_[name] = value; }

float Animator::getFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

bool Animator::loops(const std::string& state) const {
  const StateDef* def = findState(state);
  // A name absent from the list counts as looping, in line with update(), which never completes a
  // state without a definition.
  return !def || def->length < 0;
}

const std::string& Animator::restingState() const {
  ensureParsed();
  // The function returns a reference, so the case with no state at all needs a string that
  // outlives the call.
  static const std::string none;
  return !defaultState.empty() ? defaultState : stateDefs_.empty() ? none : stateDefs_.front().name;
}

// The state fading out keeps playing (a one-shot rests on its last frame) until it is gone.
void Animator::advanceFade(double step) {
  if (fadeFrom_.empty()) return;
  fadeElapsed_ += step;
  // The step already includes speed, so a crossFade of 0.2 is over after 0.1 seconds of game time
  // at speed 2.
  if (fadeElapsed_ >= crossFade) {
    fadeFrom_.clear();
    return;
  }
  const StateDef* def = parsedState(fadeFrom_);
  fadeFromTime_ += step;
  if (def && def->length >= 0) fadeFromTime_ = std::min(fadeFromTime_, def->length);
}

std::vector<Animator::PoseLayer> Animator::poseLayers() const {
  std::vector<PoseLayer> out;
  if (state_.empty()) return out;
  // The weights add up to 1. With crossFade 0.2 and 0.1 elapsed, in is 0.5; with "Speed" 0.6 and
  // walkSpeed 1.5, walk is 0.4. The layers then weigh 0.3 for the state, 0.2 for the walk and 0.5
  // for the state fading out. Layers of weight zero are left out.
  const float in = fadeFrom_.empty() ? 1.0f : std::clamp(float(fadeElapsed_ / crossFade), 0.0f, 1.0f);
  const bool blendsWalk = !walkClip.empty() && state_ == restingState() && walkSpeed > 0;
  const float walk = blendsWalk ? std::clamp(getFloat("Speed") / walkSpeed, 0.0f, 1.0f) : 0.0f;
  if (in * (1 - walk) > 0) out.push_back({state_, time_, in * (1 - walk), loops(state_)});
  if (in * walk > 0) out.push_back({walkClip, walkTime_, in * walk, true});
  if (in < 1) out.push_back({fadeFrom_, fadeFromTime_, 1 - in, loops(fadeFrom_)});
  return out;
}

float Animator::normalizedTime() const {
  const StateDef* def = state_.empty() ? nullptr : findState(state_);
  if (!def || def->length < 0) return 0;
  // Avoids dividing by zero: a state of length 0 reads 0 until it completes, then 1.
  if (def->length == 0) return completed_ ? 1.0f : 0.0f;
  return float(std::min(time_ / def->length, 1.0));
}

void Animator::enterDefaultIfNone() {
  // Makes repeated calls harmless. awake(), start() and update() all call this, so states filled
  // in after awake() are still picked up.
  if (!state_.empty()) return;
  ensureParsed();
  std::string first = !defaultState.empty() ? defaultState : stateDefs_.empty() ? std::string() : stateDefs_.front().name;
  if (!first.empty()) play(first);
}

void Animator::awake() { enterDefaultIfNone(); }
void Animator::start() { enterDefaultIfNone(); }
void Animator::onEnable() {
  // The first enabling only sets the flag, which keeps a state that was played before it.
  if (!wasEnabledBefore_) {
    wasEnabledBefore_ = true;
    return;
  }
  // Both names must be cleared first: a remaining state_ would make enterDefaultIfNone() return at
  // once, and a remaining fadeFrom_ would keep blending in the old state.
  fadeFrom_.clear();
  state_.clear();
  enterDefaultIfNone();
}

bool Animator::applies(const Transition& t) const {
  // An "Any" transition is skipped while its target is already playing; otherwise it would restart
  // that state on every update for as long as its conditions held.
  if (t.fromAny ? t.to == state_ : t.from != state_) return false;
  if (t.conditions.empty()) return completed_;
  return std::all_of(t.conditions.begin(), t.conditions.end(),
                     [this](const Condition& c) { return parsedBool(c.parameter) == c.value; });
}

void Animator::update() {
  ensureParsed();
  enterDefaultIfNone();
  if (state_.empty()) return;

  const double step = engine().time().deltaTime * double(speed);
  if (step > 0 && !completed_) time_ += step;
  // Unlike the state's own time, the fade and the walk clock run on after the state has completed.
  if (step > 0) {
    advanceFade(step);
    // The walk clock runs in proportion to "Speed": at 3 with walkSpeed 1.5 it gains 2 seconds per
    // second. Negative speeds count as 0, so it never runs backwards.
    if (walkSpeed > 0) walkTime_ += step * std::max(0.0f, getFloat("Speed")) / walkSpeed;
  }
  const StateDef* def = parsedState(state_);
  // The tolerance lets a sum of frame steps that falls just short of the length count as finished.
  // A state of length 0 completes on its first update.
  if (def && def->length >= 0 && !completed_ && time_ + kTimeEpsilon >= def->length) {
    // Set before the listeners run, so that a play() from one of them can reset it and the new
    // state starts uncompleted. The transitions below are then tested against that new state in
    // the same update.
    completed_ = true;
    time_ = def->length;
    const std::string finished = state_;  // a listener may play another state
    if (onStateComplete) onStateComplete(finished);
    stateComplete.invoke(Value(finished));
    ensureParsed();  // a listener may have rewritten the lists
  }

  // Stopping at the first match makes list order the priority and limits each update to one
  // change, so a chain of two transitions needs two updates.
  for (const Transition& t : transitionDefs_) {
    if (!applies(t)) continue;
    play(t.to);
    break;
  }
}

}  // namespace hd
