/*
 * Copies the ad unit ids a format asks for from the shared config into the format's own fields,
 * using the name and pointer pairs the derived class lists.
 */
#include "ads/AdFormatComponent.hpp"

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"

using hd::engine;

bool AdFormatComponent::configure(const AdsConfig& config) {
  bool complete = true;
  for (const UnitSlot& slot : unitSlots()) {
    const auto unit = config.units.find(std::string_view(slot.coordinatorName));
    if (unit == config.units.end()) {
      engine().log().error(fmt::format("{} takes the ad unit id \"{}\", which the ads coordinator does not have.",
                                       typeInfo().name, slot.coordinatorName));
      complete = false;
      // Carry on after a missing name, so that one gap does not keep the remaining floors from
      // their ids.
      continue;
    }
    *slot.id = unit->second;
  }
  if (config.testAds) TestAds = true;
  return complete;
}
