/*
 * Looks up the fill rule for an ad unit and builds the adapter status report.
 */
#include "engine/ads_sdk/sandbox_settings.hpp"

namespace hd {

// The result refers into these settings, so it must not outlive them or the unit's entry.
const FillRule& SandboxSettings::ruleFor(const std::string& unitId) const {
  auto it = units.find(unitId);
  return it == units.end() ? defaultRule : it->second;
}

InitializationStatus SandboxSettings::initializationStatus(bool ready) const {
  InitializationStatus status;
  for (const std::string& name : adapters) {
    AdapterStatus s;
    s.state = ready ? AdapterState::Ready : AdapterState::NotReady;
    s.description = ready ? "Ready." : "The sandbox adapter did not start.";
    status.adapters.emplace_back(name, s);
  }
  return status;
}

}  // namespace hd
