#pragma once
// The daily-reward calendar of the main menu: one reward a day, claimable 23 hours after the
// previous claim, cycling through the day buttons the scene gives. The scene binds the panel's
// open, close and claim controls to it; a readiness check every 2 seconds opens the panel
// while a reward waits, and a per-frame countdown shows the time to the next reward.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/services/clock.hpp"

namespace hd {
class Button;
class GameObject;
class Text;
}  // namespace hd

class KW_CustomRewardMethods;
class KW_DailyRewardButton;

class KW_DailyRewards : public hd::Behaviour {
 public:
  static inline KW_DailyRewards* instance = nullptr;

  hd::GameObject* rewardsCanvas = nullptr;
  hd::GameObject* remainingTimeObject = nullptr;
  hd::GameObject* claimButton = nullptr;
  std::string iconCashSprite;
  std::string iconDiamondSprite;
  std::string iconSpecialSprite;
  KW_CustomRewardMethods* rewardMethods = nullptr;
  std::vector<hd::Button*> rewardsButton;
  hd::Text* Timer = nullptr;
  std::string timecounter;
  double nextRewardDelay = 23;
  float checkForRewardDelay = 2;
  int nextRewardIndex = 0;
  bool isRewardReady = false;
  double elapsedHours = 0;
  hd::DateTime NextRewardTime;

  void onEnable() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void Initialize();
  void OpenDailyRewards();
  void CloseDailyRewards();
  void ClaimReward();
  void ScheduleTime();
  hd::Routine CheckForRewards();
  void ActivateReward();
  void DeactivateReward();
  void UpdateRewardUI();

  // The day component of the button at `index`; nullptr when there is none.
  KW_DailyRewardButton* dayButton(int index) const;

  // The day after `index` in a cycle of `count` days.
  static int nextIndexAfter(int index, int count);
  // The countdown label's time: |remaining| as hours within the day, minutes and seconds,
  // "hh:mm:ss", each part cut toward zero as a time span's parts are.
  static std::string countdownText(std::int64_t remainingMillis);

  static void reflect();

 private:
  // `text` read as a date-time in the current culture; an unreadable one gives nullopt and one
  // error line per text, naming `what` it was and the `consequence`.
  std::optional<hd::DateTime> readStoredTime(const std::string& text, std::string_view what,
                                             std::string_view consequence);
  void showTarget(const std::string& storedText);

  bool nextRewardTimeKnown_ = false;  // NextRewardTime holds a stored target the countdown may show
  bool initialized_ = false;
  std::vector<std::string> reportedTexts_;  // unreadable texts already logged, each with what it was
};
