/*
 * Stores keyframes sorted by time and evaluates them as cubic Hermite segments. Whole key lists
 * enter through setKeys, which sorts, and single keys through addKey, which inserts in place;
 * evaluate relies on that order for its binary search. The field traits convert a curve to and
 * from a list of four-number keys.
 */
#include "engine/anim/animation_curve.hpp"

#include <algorithm>
#include <cmath>

namespace hd {

namespace {
bool earlier(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { setKeys(std::move(keys)); }

AnimationCurve AnimationCurve::easeInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

AnimationCurve AnimationCurve::linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  const float span = timeEnd - timeStart;
  // Two keys at one time have no slope, so 0 avoids dividing by zero. Otherwise both tangents
  // equal the line's slope, which makes the cubic straight.
  const float slope = span == 0 ? 0 : (valueEnd - valueStart) / span;
  return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

void AnimationCurve::setKeys(std::vector<Keyframe> keys) {
  // Stable, so keys of equal time keep their given order and the last one wins there, as in
  // addKey.
  std::stable_sort(keys.begin(), keys.end(), earlier);
  keys_ = std::move(keys);
}

std::size_t AnimationCurve::addKey(const Keyframe& key) {
  // After every key of the same time, so the newest key wins there.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key, earlier);
  at = keys_.insert(at, key);
  return std::size_t(at - keys_.begin());
}

float AnimationCurve::evaluate(float time) const {
  if (keys_.empty()) return 0;
  // NaN compares false with everything, so the search below would otherwise run to the end and
  // give the last key's value.
  if (std::isnan(time)) return keys_.front().value;
  // Also ensures that the search result is not the first key, so next - 1 is valid.
  if (time < keys_.front().time) return keys_.front().value;
  // The first key later than `time`; the one before it is the segment's start.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  if (next == keys_.end()) return keys_.back().value;
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  // An infinite tangent marks a step: the value holds until the next key's time, where that key
  // starts its own segment.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  // Keys of equal time never bound a segment here: upper_bound skips past them.
  const double span = double(b.time) - double(a.time);
  const double s = (double(time) - double(a.time)) / span;
  const double s2 = s * s;
  const double s3 = s2 * s;
  const double h00 = 2 * s3 - 3 * s2 + 1;
  const double h10 = s3 - 2 * s2 + s;
  const double h01 = -2 * s3 + 3 * s2;
  const double h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor span. For
  // easeInOut(0, 0, 1, 1) at 0.25 the tangents drop out and h01 = -2 * 0.015625 + 3 * 0.0625 =
  // 0.15625 is the result.
  return float(h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent);
}

Value FieldTraits<AnimationCurve>::toValue(const AnimationCurve& curve) {
  ValueList keys;
  keys.reserve(curve.keys().size());
  for (const Keyframe& k : curve.keys())
    keys.push_back(Value(ValueList{Value(double(k.time)), Value(double(k.value)), Value(double(k.inTangent)),
                                   Value(double(k.outTangent))}));
  return Value(std::move(keys));
}

// Returns the error text, and writes out only after every key has passed, so a bad list leaves the
// old curve intact.
std::string FieldTraits<AnimationCurve>::fromValue(const Value& v, AnimationCurve& out) {
  if (!v.isList()) return "expected a list of keys [time, value, inTangent, outTangent], got " + v.describe();
  std::vector<Keyframe> keys;
  keys.reserve(v.list().size());
  for (std::size_t i = 0; i < v.list().size(); ++i) {
    const Value& k = v.list()[i];
    const bool fourNumbers = k.isList() && k.list().size() == 4 &&
                             std::all_of(k.list().begin(), k.list().end(), [](const Value& x) { return x.isNumber(); });
    if (!fourNumbers)
      return "key " + std::to_string(i) + ": expected [time, value, inTangent, outTangent], got " + k.describe();
    const ValueList& n = k.list();
    const float time = float(n[0].number());
    // A NaN time would break the sort's ordering. Tangents are not checked, since evaluate gives
    // infinite ones a meaning.
    if (!std::isfinite(time)) return "key " + std::to_string(i) + ": the time must be a finite number";
    keys.push_back({time, float(n[1].number()), float(n[2].number()), float(n[3].number())});
  }
  out.setKeys(std::move(keys));
  return {};
}

}  // namespace hd
