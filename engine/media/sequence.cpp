/*
 * Turns the cue and move texts into parsed lists and plays them against one clock. Parsing is
 * lazy: ensureParsed() rebuilds the lists when the texts or the length differ from the copies it
 * last read, so restart(), update() and duration() call it before they use the results. Each
 * update advances the clock, fires the cues that are due, then places the moved objects. A text
 * that cannot be read is reported and left out, while the others still play.
 */
#include "engine/media/sequence.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <sstream>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/media/animator.hpp"

namespace hd {

namespace {
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::optional<double> number(std::string_view s) {
  s = trimmed(s);
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be used up, so "2.5s" is refused. The test v != v holds only for NaN,
  // which from_chars accepts as a number.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v != v) return std::nullopt;
  return v;
}

// "x,y,z"
std::optional<Vec3> triple(std::string_view s) {
  Vec3 out(0.0f);
  for (int i = 0; i < 3; ++i) {
    // The third number takes all that is left, so "1,2,3,4" fails: "3,4" is not a number.
    std::size_t comma = i < 2 ? s.find(',') : s.size();
    if (comma == std::string_view::npos) return std::nullopt;
    auto v = number(s.substr(0, comma));
    if (!v) return std::nullopt;
    out[i] = float(*v);
    s = i < 2 ? s.substr(comma + 1) : std::string_view();
  }
  return out;
}

// Splits at the first blank: the word, and the rest without its leading blanks.
std::pair<std::string_view, std::string_view> firstWord(std::string_view s) {
  s = trimmed(s);
  std::size_t blank = 0;
  while (blank < s.size() && !std::isspace(static_cast<unsigned char>(s[blank]))) ++blank;
  return {s.substr(0, blank), trimmed(s.substr(blank))};
}

// Slow at both ends of a segment, so a camera settles on each key.
float eased(float t) { return t * t * (3 - 2 * t); }
}  // namespace

void Sequence::reportError(const std::string& what) const {
  if (!Engine::exists()) return;
  std::string where = gameObject() ? gameObject()->path() : std::string("(unattached)");
  engine().log().error("Sequence on " + where + ": " + what);
}

void Sequence::parseCue(const std::string& text) const {
  const auto fail = [&] {
    reportError("cannot read the cue \"" + text + "\" (seconds path play State, bool name=true|false, show or hide)");
  };
  auto [atText, rest] = firstWord(text);
  auto [path, afterPath] = firstWord(rest);
  auto [verb, argument] = firstWord(afterPath);
  auto at = number(atText);
  if (!at || *at < 0 || path.empty()) return fail();
  Cue cue;
  cue.at = *at;
  cue.path = std::string(path);
  if (verb == "play" && !argument.empty()) {
    cue.name = std::string(argument);
  } else if (verb == "bool") {
    cue.action = Action::Bool;
    std::size_t eq = argument.find('=');
    std::string_view value = eq == std::string_view::npos ? std::string_view() : trimmed(argument.substr(eq + 1));
    // Without an '=' this takes the whole argument as the name, but value is then empty and the
    // next check refuses the cue.
    cue.name = std::string(trimmed(argument.substr(0, eq)));
    if (cue.name.empty() || (value != "true" && value != "false")) return fail();
    cue.value = value == "true";
  } else if ((verb == "show" || verb == "hide") && argument.empty()) {
    cue.action = verb == "show" ? Action::Show : Action::Hide;
  } else {
    return fail();
  }
  cueDefs_.push_back(std::move(cue));
}

void Sequence::parseMove(const std::string& text) const {
  const auto fail = [&](const std::string& why) {
    reportError("cannot read the move \"" + text + "\": " + why +
                " (path | seconds x,y,z [rx,ry,rz] | seconds x,y,z [rx,ry,rz] ...)");
  };
  std::vector<std::string_view> parts;
  std::string_view s(text);
  for (std::size_t bar; (bar = s.find('|')) != std::string_view::npos; s = s.substr(bar + 1))
    parts.push_back(trimmed(s.substr(0, bar)));
  parts.push_back(trimmed(s));
  if (parts.size() < 2 || parts[0].empty()) return fail("it needs a path and a key");
  Move move;
  move.path = std::string(parts[0]);
  // Part 0 is the path, so i is also the key's number in messages, counting from 1. Nothing is
  // stored until every key has passed: one bad key drops the whole move.
  for (std::size_t i = 1; i < parts.size(); ++i) {
    auto [atText, rest] = firstWord(parts[i]);
    auto [positionText, rotationText] = firstWord(rest);
    auto at = number(atText);
    auto position = triple(positionText);
    if (!at || *at < 0 || !position) return fail("key " + std::to_string(i) + " is not seconds x,y,z");
    Key key;
    key.at = *at;
    key.position = *position;
    const bool rotates = !rotationText.empty();
    if (rotates) {
      auto rotation = triple(rotationText);
      if (!rotation) return fail("key " + std::to_string(i) + " has a rotation that is not rx,ry,rz");
      key.rotation = *rotation;
    }
    // The first key decides whether the move rotates, and the later keys must agree with it.
    if (i == 1) move.rotates = rotates;
    if (rotates != move.rotates) return fail("some keys give a rotation and some do not");
    // Equal times are allowed and make a jump. placeMoves() relies on this order and on there
    // being at least one key.
    if (!move.keys.empty() && key.at < move.keys.back().at) return fail("the keys are not in time order");
    move.keys.push_back(key);
  }
  moveDefs_.push_back(std::move(move));
}

void Sequence::ensureParsed() const {
  if (parsedOnce_ && readCues_ == cues && readMoves_ == moves && readLength_ == length) return;
  // The copies are taken before parsing, so a faulty text is reported once and not on every
  // update.
  parsedOnce_ = true;
  readCues_ = cues;
  readMoves_ = moves;
  readLength_ = length;
  cueDefs_.clear();
  moveDefs_.clear();
  // Paths are looked up afresh after a change, so one that is still missing is reported again.
  reported_.clear();
  for (const std::string& c : cues) parseCue(c);
  for (const std::string& m : moves) parseMove(m);

  double last = 0;
  for (const Cue& c : cueDefs_) last = std::max(last, c.at);
  // The keys are in time order, so the last one is the latest.
  for (const Move& m : moveDefs_) last = std::max(last, m.keys.back().at);
  end_ = length > 0 ? double(length) : last;
  if (length > 0 && last > end_ + kTimeEpsilon) {
    std::ostringstream why;
    why << "a cue or key at " << last << " s comes after its end at " << end_ << " s";
    reportError(why.str());
  }
}

float Sequence::duration() const {
  ensureParsed();
  return float(end_);
}

GameObject* Sequence::target(const std::string& path) const {
  GameObject* at = gameObject();
  if (path == ".") return at;
  std::string_view rest(path);
  while (at && !rest.empty()) {
    std::size_t slash = rest.find('/');
    const std::string_view step = rest.substr(0, slash);
    // Walks one step at a time: "../Dancer" goes to the parent, then to its child "Dancer". A step
    // that finds nothing leaves at null and ends the loop.
    at = step == ".." ? at->parent() : at->findChild(step);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  // insert() gives true only for a path not yet in the set, which keeps placeMoves() from logging
  // the same missing object every frame.
  if (!at && reported_.insert(path).second) reportError("no object \"" + path + "\" below it");
  return at;
}

void Sequence::fire(const Cue& cue) const {
  GameObject* o = target(cue.path);
  if (!o) return;
  // Showing and hiding come first because they need no Animator on the target.
  if (cue.action == Action::Show || cue.action == Action::Hide) return o->setActive(cue.action == Action::Show);
  auto* animator = o->getComponent<Animator>();
  if (!animator) return reportError("\"" + cue.path + "\" has no Animator");
  if (cue.action == Action::Play) animator->play(cue.name);
  else animator->setBool(cue.name, cue.value);
}

void Sequence::fireDueCues() {
  fired_.resize(cueDefs_.size(), false);
  for (std::size_t i = 0; i < cueDefs_.size(); ++i) {
    if (fired_[i] || cueDefs_[i].at > time_ + kTimeEpsilon) continue;
    // Marked before firing and whatever the outcome: a cue whose target or Animator is missing is
    // not tried again until a restart.
    fired_[i] = true;
    fire(cueDefs_[i]);
  }
}

void Sequence::placeMoves() const {
  for (const Move& m : moveDefs_) {
    GameObject* o = target(m.path);
    if (!o) continue;
    // The first key later than now, so the key before it is at or before now. The divisor below is
    // therefore above zero even where two keys share a time.
    auto next = std::find_if(m.keys.begin(), m.keys.end(), [this](const Key& k) { return k.at > time_; });
    Vec3 position = m.keys.back().position, rotation = m.keys.back().rotation;
    if (next == m.keys.begin()) {
      position = next->position;
      rotation = next->rotation;
    } else if (next != m.keys.end()) {
      const Key& a = *(next - 1);
      // With keys at 0 and 8 s, 2 s gives 0.25, eased to 0.15625; an x going from 4 to 2 then
      // stands at 3.6875.
      const float t = eased(float((time_ - a.at) / (next->at - a.at)));
      position = glm::mix(a.position, next->position, t);
      // Each angle is mixed as a plain number, so going from 350 to 10 degrees turns back through
      // 180 and not across 0.
      rotation = glm::mix(a.rotation, next->rotation, t);
    }
    o->transform().setLocalPosition(position);
    if (m.rotates) o->transform().setLocalEulerAngles(rotation);
  }
}

void Sequence::restart() {
  ensureParsed();
  time_ = 0;
  playing_ = true;
  fired_.assign(cueDefs_.size(), false);
  // Objects stand at their starting places at once, without waiting for the first update.
  placeMoves();
}

// The cues wait for the first update: the children's animators start over in their own
// onEnable, which may come after this one.
void Sequence::onEnable() { restart(); }

void Sequence::update() {
  if (!playing_) return;
  ensureParsed();
  const TimeState& clock = engine().time();
  time_ += unscaledTime ? clock.unscaledDeltaTime : clock.deltaTime;
  if (time_ + kTimeEpsilon >= end_) {
    // Clamped so that a long frame does not run past the end. The two calls below still run in
    // this last update, so cues due at the end fire and the moves reach their final place.
    time_ = end_;
    playing_ = false;
  }
  fireDueCues();
  placeMoves();
}

}  // namespace hd
