// Reflection entries of the widgets: what content sets and scripts read, by exact name.
#include "engine/engine_types.hpp"
#include "engine/type_descriptions.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace hd {

void describe(TypeBuilder<RectTransform>& type) {
  // Each entry pairs a string with a member pointer. Content and scripts use the string, so
  // renaming the C++ member is harmless to them, while changing the string breaks whatever names
  // it.
  type.field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("anchoredPosition", &RectTransform::anchoredPosition)
      .field("sizeDelta", &RectTransform::sizeDelta);
}

void describe(TypeBuilder<Canvas>& type) {
  type.field("sortingOrder", &Canvas::sortingOrder)
      .field("referenceResolution", &Canvas::referenceResolution);
}

void describe(TypeBuilder<Text>& type) {
  type.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("alignment", &Text::alignment)
      .field("richText", &Text::richText);
  // Computed from text and richText at each read and given no setter; to change what is shown,
  // write "text", which keeps its tags.
  registration::readOnly<Text, std::string>(TypeRegistry::global(), "displayedText",
                                            [](const Text& t) { return t.displayedText(); });
}

void describe(TypeBuilder<Image>& type) {
  // fillAmount goes through a getter and setter instead of a member pointer, so a reflected write
  // runs setFillAmount just as a call from code does.
  type.field("color", &Image::color)
      .field("sprite", &Image::sprite)
      .field("type", &Image::type)
      .property<float>("fillAmount", [](const Image& i) { return i.fillAmount(); },
                       [](Image& i, float f) { i.setFillAmount(f); });
}

void describe(TypeBuilder<Button>& type) {
  // The three operations are registered by name, which is how an event binding on another widget
  // finds and calls them.
  type.field("interactable", &Button::interactable)
      .field("onClick", &Button::onClick)
      .field("onPointerDown", &Button::onPointerDown)
      .field("onPointerUp", &Button::onPointerUp)
      .method("click", &Button::click)
      .method("pointerDown", &Button::pointerDown)
      .method("pointerUp", &Button::pointerUp);
  // Has a getter only, so reflection can read the press but not write it directly.
  registration::readOnly<Button, bool>(TypeRegistry::global(), "pressed", [](const Button& b) { return b.pressed(); });
}

void describe(TypeBuilder<Slider>& type) {
  // The limit setters store the current value again so that it fits at once: with 8 in a range of
  // 0 to 10, writing maxValue 5 leaves 5 and fires no event. Order matters when several are set:
  // writing value 8 while the range is still 0 to 1 stores 1, and raising maxValue afterwards does
  // not bring the 8 back. The "value" property is silent, whereas the setValue operation notifies.
  type.property<float>("minValue", [](const Slider& s) { return s.minValue; },
                       [](Slider& s, float v) { s.minValue = v; s.setValueWithoutNotify(s.value()); })
      .property<float>("maxValue", [](const Slider& s) { return s.maxValue; },
                       [](Slider& s, float v) { s.maxValue = v; s.setValueWithoutNotify(s.value()); })
      .property<bool>("wholeNumbers", [](const Slider& s) { return s.wholeNumbers; },
                      [](Slider& s, bool on) { s.wholeNumbers = on; s.setValueWithoutNotify(s.value()); })
      .property<float>("value", [](const Slider& s) { return s.value(); },
                       [](Slider& s, float v) { s.setValueWithoutNotify(v); })
      .field("interactable", &Slider::interactable)
      .field("onValueChanged", &Slider::onValueChanged)
      .method("setValue", &Slider::setValue)
      .method("setValueWithoutNotify", &Slider::setValueWithoutNotify);
}

void describe(TypeBuilder<InputField>& type) {
  // Writing "text" takes the silent route; the setText operation is registered separately. Writing
  // characterLimit passes the current text through setTextWithoutNotify again, so the text is
  // stored anew under the new limit.
  type.property<std::string>("text", [](const InputField& f) { return f.text(); },
                             [](InputField& f, std::string t) { f.setTextWithoutNotify(std::move(t)); })
      .property<int>("characterLimit", [](const InputField& f) { return f.characterLimit; },
                     [](InputField& f, int n) { f.characterLimit = n; f.setTextWithoutNotify(f.text()); })
      .field("interactable", &InputField::interactable)
      .field("placeholder", &InputField::placeholder)
      .field("onValueChanged", &InputField::onValueChanged)
      .field("onEndEdit", &InputField::onEndEdit)
      .method("setText", &InputField::setText)
      .method("setTextWithoutNotify", &InputField::setTextWithoutNotify)
      .method("endEdit", &InputField::endEdit);
}

}  // namespace hd
