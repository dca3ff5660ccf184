/*
 * Fills one day's labels and icon from its own fields and the controller's sprites, then lets the
 * controller repaint it as claimable or claimed. Captions come from pure helpers, and
 * UpdateButtonUI writes them before it looks for a controller, so they appear even when none
 * exists. The state methods touch colours, the button and the mark, not the captions.
 */
#include "rewards/KW_DailyRewardButton.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "rewards/KW_DailyRewards.hpp"

// At creation, so a panel that opens shows its days in the same frame; the controller is found
// by lookup when it has not registered itself yet.
void KW_DailyRewardButton::awake() { UpdateButtonUI(); }

// The enum counts from zero, so Day1 (0) reads "Day 1" and Day7 (6) reads "Day 7".
std::string KW_DailyRewardButton::dayCaption(RewardDay day) { return "Day " + std::to_string(int(day) + 1); }

std::string KW_DailyRewardButton::rewardCaption(_Reward kind, int value) {
  switch (kind) {
    case _Reward::Cash: return "Cash: " + std::to_string(value);
    case _Reward::Diamond: return "Diamond: " + std::to_string(value);
    case _Reward::Special: return "Special: " + std::to_string(value);
  }
  // Reached when the value is none of the named kinds, which an enum class can still hold; the
  // empty text tells UpdateButtonUI to keep the label as it is.
  return {};
}

void KW_DailyRewardButton::UpdateButtonUI() {
  if (dayText) dayText->text = dayCaption(rewardDay);
  if (rewardText) {
    std::string caption = rewardCaption(_reward, rewardValue);
    if (!caption.empty()) rewardText->text = caption;
  }
  KW_DailyRewards* rewards = KW_DailyRewards::instance;
  // The found controller is used for this call and not stored in `instance`, which the controller
  // sets itself in onEnable.
  if (!rewards) rewards = hd::engine().findObjectOfType<KW_DailyRewards>(true);
  if (!rewardIcon || !rewards) return;
  switch (_reward) {
    case _Reward::Cash: rewardIcon->sprite = rewards->iconCashSprite; break;
    case _Reward::Diamond: rewardIcon->sprite = rewards->iconDiamondSprite; break;
    case _Reward::Special: rewardIcon->sprite = rewards->iconSpecialSprite; break;
  }
}

void KW_DailyRewardButton::showClaimable(bool claimable) {
  // The Button is looked up on this same object; without one the colours below still change.
  if (auto* button = gameObject()->getComponent<hd::Button>()) button->interactable = claimable;
  const hd::Color color = claimable ? normalColor : disabledColor;
  if (rewardIcon) rewardIcon->color = color;
  if (rewardText) rewardText->color = color;
  if (dayText) dayText->color = color;
}

void KW_DailyRewardButton::showClaimed(bool claimed) {
  if (claimedMark) claimedMark->setActive(claimed);
}

void KW_DailyRewardButton::reflect() {
  hd::TypeRegistry::global()
      .add<KW_DailyRewardButton>("KW_DailyRewardButton")
      .base<hd::Component>()
      .field("_reward", &KW_DailyRewardButton::_reward)
      .field("rewardDay", &KW_DailyRewardButton::rewardDay)
      .field("rewardValue", &KW_DailyRewardButton::rewardValue)
      .field("rewardIcon", &KW_DailyRewardButton::rewardIcon)
      .field("rewardText", &KW_DailyRewardButton::rewardText)
      .field("dayText", &KW_DailyRewardButton::dayText)
      .field("claimedMark", &KW_DailyRewardButton::claimedMark)
      .field("normalColor", &KW_DailyRewardButton::normalColor)
      .field("disabledColor", &KW_DailyRewardButton::disabledColor)
      .method("UpdateButtonUI", &KW_DailyRewardButton::UpdateButtonUI);
}
