/*
 * Turns the bot's wishes into touches on UI widgets, refusing any that are hidden or not
 * interactable. Each button asked about gets an entry by object id with the time it was first seen
 * and last tapped, and taps and holds consult it. beginFrame() must run once per frame before
 * them, since it sets the clock and drops stale entries. At most one button is held at a time.
 */
#include "bot/finger.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace game {

void Finger::beginFrame(double now) {
  now_ = now;
  ++frame_;
  // A button that went away and comes back must be seen anew.
  std::erase_if(seen_, [this](const auto& entry) { return entry.second.frame + 1 < frame_; });
}

hd::Button* Finger::touchable(const hd::GameObject* object) {
  if (!object || !object->activeInHierarchy()) return nullptr;
  auto* button = object->getComponent<hd::Button>();
  return button && button->enabled() && button->interactable ? button : nullptr;
}

hd::GameObject* Finger::findButton(hd::GameObject* root, std::string_view caption) {
  if (!root || !root->activeInHierarchy()) return nullptr;
  hd::GameObject* found = nullptr;
  root->visit([&](hd::GameObject& o) {
    if (found || !touchable(&o)) return;
    for (const auto& child : o.children()) {
      const auto* label = child->getComponent<hd::Text>();
      if (label && child->activeInHierarchy() && label->text == caption) found = &o;
    }
  });
  return found;
}

bool Finger::seenLongEnough(const hd::GameObject* object) {
  // The first request only records the time and returns false. An entry survives by being asked
  // for: last asked in frame 5 and not in 6, it is dropped as frame 7 begins, and the reaction
  // time starts over.
  auto [it, fresh] = seen_.try_emplace(object->id(), Seen{now_, -1e9, frame_});
  it->second.frame = frame_;
  return !fresh && now_ - it->second.since >= reaction_ - 1e-9;
}

// The huge interval makes this one tap per appearance, until the entry is dropped.
bool Finger::tap(hd::GameObject* object) { return tapEvery(object, 1e9); }

bool Finger::tapEvery(hd::GameObject* object, double interval) {
  hd::Button* button = touchable(object);
  if (!button || !seenLongEnough(object)) return false;
  Seen& seen = seen_[object->id()];
  if (now_ - seen.lastTap < interval) return false;
  // A refused click leaves lastTap alone, so the next frame may try again.
  if (!button->click()) return false;
  seen.lastTap = now_;
  return true;
}

bool Finger::hold(hd::GameObject* object) {
  hd::Button* button = touchable(object);
  // A button already held and still pressed needs no new press or reaction time.
  if (held_ && heldId_ == (object ? object->id() : 0) && held_->pressed()) return true;
  if (!button || !seenLongEnough(object)) return false;
  release();
  if (!button->pointerDown()) return false;
  held_ = button;
  heldId_ = object->id();
  return true;
}

void Finger::release() {
  if (held_) held_->pointerUp();
  held_ = nullptr;
  heldId_ = 0;
}

// Unlike release(), this does not touch the held button, which may be gone with its scene.
void Finger::forget() {
  held_ = nullptr;
  heldId_ = 0;
  seen_.clear();
}

bool Finger::type(hd::InputField* field, const std::string& text) {
  if (!field || !field->gameObject()->activeInHierarchy() || !field->interactable) return false;
  if (!field->typeText(text)) return false;
  field->endEdit();
  return true;
}

bool Finger::drag(hd::Slider* slider, float value) {
  if (!slider || !slider->gameObject()->activeInHierarchy() || !slider->interactable) return false;
  const float range = slider->maxValue - slider->minValue;
  // The slider takes a fraction of its range: 4 on a slider from 2 to 10 is 0.25. An empty range
  // gives 0 instead of dividing by zero.
  return slider->drag(range > 0 ? (value - slider->minValue) / range : 0.0f);
}

}  // namespace game
