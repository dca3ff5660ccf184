#pragma once
// What every ad format component on the ads coordinator's object shares: the coordinator's
// one configuration step (each unit id into its floor, test mode on), and the choice between
// a floor's own unit and the network vendor's published test unit. A format names the
// coordinator's unit ids it takes; the coordinator configures each format it finds.
#include <string>
#include <vector>

#include "ads/AdsConfig.hpp"
#include "engine/core/behaviour.hpp"

class AdFormatComponent : public hd::Behaviour {
 public:
  bool TestAds = false;

  AdFormatComponent() { wantsUpdate_ = false; }

  // Takes every unit id the format names from `config` and raises `TestAds` in test mode
  // (in live mode it keeps the scene's value). A name `config` lacks is logged as an error
  // and leaves that floor's id as it was; returns whether every name was found.
  bool configure(const AdsConfig& config);

 protected:
  // One unit id: the coordinator's name for it and the floor's field it goes into.
  struct UnitSlot {
    const char* coordinatorName;
    std::string* id;
  };
  virtual std::vector<UnitSlot> unitSlots() = 0;
  virtual const char* testUnitId() const = 0;
  // The unit a load of a floor asks for: the test unit in test mode, else the floor's own id.
  std::string unitFor(const std::string& id) const { return TestAds ? std::string(testUnitId()) : id; }
};
