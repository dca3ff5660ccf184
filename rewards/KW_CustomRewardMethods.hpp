#pragma once
// Grants a claimed daily reward: adds the claimed day's amount to the balance the scene names
// for its kind. KW_DailyRewards calls it during a claim; the day being claimed is the
// controller's nextRewardIndex, which advances only after the grant.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "frontend/SettingsKeys.hpp"

namespace hd {
class Text;
}

class KW_CustomRewardMethods : public hd::Behaviour {
 public:
  std::string cashRewardID;     // the settings key that Cash amounts are added to
  std::string diamondRewardID;  // the settings key that Diamond amounts are added to
  // Labels that show the cash balance, rewritten after a cash grant (the menu's coin labels).
  std::vector<hd::Text*> cashBalanceLabels;

  KW_CustomRewardMethods() { wantsUpdate_ = false; }

  void GiveCashReward();
  void GiveDiamondReward();
  // Special rewards grant nothing yet.
  void GiveSpecialReward();

  // The register's own key when `name` is one of its balances (so its default holds), else a
  // key named by the scene.
  static keys::IntKey balanceKey(const std::string& name);
  // `balance` + `amount`, held within the 32-bit range.
  static int addClamped(int balance, int amount);

  static void reflect();

 private:
  // Adds the claimed day's amount to the balance `keyName`; false (logged) when nothing was granted.
  bool grant(const std::string& keyName, const char* kind, int& newBalance);
};
