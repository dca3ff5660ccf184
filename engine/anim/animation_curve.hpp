#pragma once
// A curve of keyframes with in and out tangents, evaluated as a cubic Hermite spline between
// neighbouring keys. Game tuning values (easing of a spin, say) hold one; content gives the
// keys as lists [time, value, inTangent, outTangent].
#include <string>
#include <vector>

#include "engine/core/field_traits.hpp"

namespace hd {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at this key
  float outTangent = 0;  // slope leaving this key
  bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are kept sorted by time (keys of equal time keep their order).
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Flat tangents at both ends: starts and ends at rest.
  static AnimationCurve easeInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // A straight line between the two keys.
  static AnimationCurve linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

  const std::vector<Keyframe>& keys() const { return keys_; }
  void setKeys(std::vector<Keyframe> keys);
  // Inserts in time order; returns the new key's index.
  std::size_t addKey(const Keyframe& key);
  std::size_t length() const { return keys_.size(); }

  // 0 with no keys; the first key's value before it and the last key's value after it.
  // Between two keys, the Hermite segment through their values with the earlier key's
  // outTangent and the later key's inTangent; an infinite tangent on either side holds the
  // earlier key's value until the later key (a step). At a time shared by several keys, the
  // last of them wins.
  float evaluate(float time) const;

  bool operator==(const AnimationCurve&) const = default;

 private:
  std::vector<Keyframe> keys_;
};

// Keys as a list of [time, value, inTangent, outTangent].
template <>
struct FieldTraits<AnimationCurve> {
  static FieldType type() { return {FieldKind::List, FieldKind::List}; }
  static Value toValue(const AnimationCurve& curve);
  static std::string fromValue(const Value& v, AnimationCurve& out);
};

}  // namespace hd
