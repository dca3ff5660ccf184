#pragma once
// A value between minValue and maxValue (volume bars, progress). Code and the front end's drag
// call setValue, which tells onValueChanged listeners; setValueWithoutNotify (and a script's
// reflected `set value`) writes silently.
#include "engine/core/component.hpp"
#include "engine/ui/ui_event.hpp"

namespace hd {

class Slider : public Component {
 public:
  // Changing these directly takes effect at the next write of the value; the reflected
  // "minValue", "maxValue" and "wholeNumbers" re-clamp at once, silently.
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  UiEvent onValueChanged;  // passed the new value

  float value() const { return value_; }
  // Clamps to the range (either order of min and max), rounds when wholeNumbers, and fires
  // onValueChanged only when the stored value changed. Not-a-number is ignored.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  // The value as a fraction of the range, 0 when the range is empty.
  float normalizedValue() const;
  void setNormalizedValue(float t);
  // The user's drag: ignored unless interactable and active and enabled. True when accepted.
  bool drag(float normalized);

 private:
  float constrain(float v) const;
  float value_ = 0;
};

}  // namespace hd
