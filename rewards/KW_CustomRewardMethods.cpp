/*
 * Turns a claim into a stored balance. The cash and diamond methods pass their settings key to
 * grant(), which asks the daily-reward controller for the day being claimed, adds that day's
 * amount and writes the sum back. A cash grant then refreshes its labels as well. The controller's
 * index must still point at the claimed day while these methods run.
 */
#include "rewards/KW_CustomRewardMethods.hpp"

#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "rewards/KW_DailyRewardButton.hpp"
#include "rewards/KW_DailyRewards.hpp"

using hd::engine;

keys::IntKey KW_CustomRewardMethods::balanceKey(const std::string& name) {
  for (const keys::IntKey& key : {keys::Coins, keys::COINS_COUNT})
    if (name == key.name) return key;
  return keys::named(name);
}

int KW_CustomRewardMethods::addClamped(int balance, int amount) {
  // Summed in 64 bits because an int overflow is undefined: 2147483600 + 100 gives 2147483700
  // here, which is above 2147483647 and is cut to it.
  const std::int64_t sum = std::int64_t(balance) + amount;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return int(sum);
}

bool KW_CustomRewardMethods::grant(const std::string& keyName, const char* kind, int& newBalance) {
  if (keyName.empty()) {
    engine().log().error(
        fmt::format("Daily rewards: no settings key is set for {} rewards; nothing was granted", kind));
    return false;
  }
  // The controller registers itself when it is enabled; with none registered the grant is refused
  // before a balance is read or written.
  KW_DailyRewards* rewards = KW_DailyRewards::instance;
  KW_DailyRewardButton* day = rewards ? rewards->dayButton(rewards->nextRewardIndex) : nullptr;
  if (!day) {
    engine().log().error(fmt::format("Daily rewards: no day is being claimed; no {} was granted", kind));
    return false;
  }
  const keys::IntKey key = balanceKey(keyName);
  // newBalance is written on this path alone, so a caller must not show it after a false return.
  newBalance = addClamped(key.get(), day->rewardValue);
  key.set(newBalance);
  return true;
}

void KW_CustomRewardMethods::GiveCashReward() {
  int balance = 0;
  if (!grant(cashRewardID, "cash", balance)) return;
  for (hd::Text* label : cashBalanceLabels)
    if (label) label->text = std::to_string(balance);
}

void KW_CustomRewardMethods::GiveDiamondReward() {
  int balance = 0;
  // The result can be dropped: grant() logs a refusal itself, and no label is refreshed here.
  grant(diamondRewardID, "diamond", balance);
}

void KW_CustomRewardMethods::GiveSpecialReward() {}

void KW_CustomRewardMethods::reflect() {
  hd::TypeRegistry::global()
      .add<KW_CustomRewardMethods>("KW_CustomRewardMethods")
      .base<hd::Component>()
      .field("cashRewardID", &KW_CustomRewardMethods::cashRewardID)
      .field("diamondRewardID", &KW_CustomRewardMethods::diamondRewardID)
      .field("cashBalanceLabels", &KW_CustomRewardMethods::cashBalanceLabels)
      .method("GiveCashReward", &KW_CustomRewardMethods::GiveCashReward)
      .method("GiveDiamondReward", &KW_CustomRewardMethods::GiveDiamondReward)
      .method("GiveSpecialReward", &KW_CustomRewardMethods::GiveSpecialReward);
}
