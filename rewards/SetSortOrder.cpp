/*
 * Copies layerID to the object's Canvas once, in awake, so later changes to layerID don't reach
 * it; without a Canvas nothing happens.
 */
#include "rewards/SetSortOrder.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/ui/canvas.hpp"

void SetSortOrder::awake() {
  if (auto* canvas = gameObject()->getComponent<hd::Canvas>()) canvas->sortingOrder = layerID;
}

void SetSortOrder::reflect() {
  hd::TypeRegistry::global().add<SetSortOrder>("SetSortOrder").base<hd::Component>().field("layerID", &SetSortOrder::layerID);
}
