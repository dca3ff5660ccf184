#pragma once
// One day's button of the daily-reward panel: the reward's kind, amount and day, and the icon
// and labels that show them. Written once when the button is created; the controller
// (KW_DailyRewards) switches its interactable state and colours.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/ui/color.hpp"

namespace hd {
class GameObject;
class Image;
class Text;
}  // namespace hd

class KW_DailyRewardButton : public hd::Behaviour {
 public:
  enum class _Reward { Cash = 0, Diamond = 1, Special = 2 };
  enum class RewardDay { Day1 = 0, Day2 = 1, Day3 = 2, Day4 = 3, Day5 = 4, Day6 = 5, Day7 = 6 };

  _Reward _reward = _Reward::Cash;
  RewardDay rewardDay = RewardDay::Day1;
  int rewardValue = 0;
  hd::Image* rewardIcon = nullptr;
  hd::Text* rewardText = nullptr;
  hd::Text* dayText = nullptr;
  hd::GameObject* claimedMark = nullptr;  // shown over a day whose reward was claimed
  // The button's own colours for its icon and labels: claimable, and not claimable.
  hd::Color normalColor = hd::Color::white();
  hd::Color disabledColor = hd::Color::rgba(0.784f, 0.784f, 0.784f, 0.502f);

  KW_DailyRewardButton() { wantsUpdate_ = false; }
  void awake() override;

  void UpdateButtonUI();

  // "Day 1" ... "Day 7".
  static std::string dayCaption(RewardDay day);
  // "Cash: 100", "Diamond: 5", "Special: 1"; empty for a kind the game does not know.
  static std::string rewardCaption(_Reward kind, int value);

  // The button (on this object) claimable or not, with icon and labels in the matching colour.
  void showClaimable(bool claimable);
  // The claimed mark shown or hidden.
  void showClaimed(bool claimed);

  static void reflect();
};
