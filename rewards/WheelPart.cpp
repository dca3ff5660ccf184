/*
 * A slot's place among its siblings is its identity: awake uses it to pick the prize to print, and
 * the trigger passes it to the wheel as the selection.
 */
#include "rewards/WheelPart.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/media/mesh_renderer.hpp"
#include "rewards/FortuneWheel.hpp"
#include "rewards/FortuneWheelConfig.hpp"

namespace {
// An object without a parent counts as index 0, the same as a first child.
int siblingIndex(const hd::GameObject& o) {
  const hd::GameObject* parent = o.parent();
  if (!parent) return 0;
  for (std::size_t i = 0; i < parent->childCount(); ++i)
    if (parent->child(i) == &o) return int(i);
  return 0;
}
}  // namespace

void WheelPart::awake() {
  myIndex = siblingIndex(*gameObject());
  FortuneWheelConfig* config = FortuneWheelConfig::Instance();
  // Slots beyond the end of the prize list keep the label they had.
  if (valueText && config && myIndex < int(config->prizes.size()))
    valueText->label = std::to_string(config->prizes[std::size_t(myIndex)]);
}

void WheelPart::onTriggerEnter2D(hd::Collider2D&) {
  // The position is looked up afresh, so the selection does not depend on myIndex, which scripts
  // can change.
  if (FortuneWheel* wheel = FortuneWheel::Instance()) wheel->SelectedReward(siblingIndex(*gameObject()));
}

void WheelPart::reflect() {
  hd::TypeRegistry::global()
      .add<WheelPart>("WheelPart")
      .base<hd::Component>()
      .field("valueText", &WheelPart::valueText)
      .field("myIndex", &WheelPart::myIndex);
}
