/*
 * Runs the daily-reward cycle from times and a day index kept in the settings. Initialize loads
 * them and starts a routine that compares the last claim with the clock and switches the panel
 * between ready and waiting, while update() rewrites the countdown. ClaimReward stamps the times,
 * has the reward methods pay the current day, advances the index and returns the panel to waiting.
 * isRewardReady and nextRewardIndex are shared by all these steps and must be set before
 * UpdateRewardUI paints the days from them.
 */
#include "rewards/KW_DailyRewards.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/services/culture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "frontend/SettingsKeys.hpp"
#include "rewards/KW_CustomRewardMethods.hpp"
#include "rewards/KW_DailyRewardButton.hpp"

using hd::engine;

namespace {
// Sets the countdown's target at a claim; whether a reward is ready is decided in CheckForRewards
// from nextRewardDelay, in hours.
constexpr double kSecondsPerDay = 24 * 60 * 60;
}

void KW_DailyRewards::onEnable() {
  instance = this;
  // Hiding the object ended the check; showing it again resumes it.
  if (initialized_) {
    // Stopped first so that two checks cannot run side by side. Until Initialize has run, enabling
    // starts no check, because the stored state is not loaded yet.
    stopAllRoutines();
    startRoutine(CheckForRewards());
  }
}

void KW_DailyRewards::start() { Initialize(); }

void KW_DailyRewards::update() { ScheduleTime(); }

// The pointer outlives the scene otherwise.
void KW_DailyRewards::onDestroy() {
  if (instance == this) instance = nullptr;
}

void KW_DailyRewards::Initialize() {
  // Cleared before the read, so an empty or unreadable stored time leaves ScheduleTime idle;
  // showTarget sets it again on success.
  nextRewardTimeKnown_ = false;
  if (std::string next = keys::NextReward_Datetime.get(); !next.empty()) showTarget(next);
  nextRewardIndex = keys::Next_Reward_Index.get();
  const int count = int(rewardsButton.size());
  if (count > 0 && (nextRewardIndex < 0 || nextRewardIndex >= count)) {
    // A stored day that the scene's calendar does not have starts the cycle again.
    engine().log().error(fmt::format("Daily rewards: the stored day index {} is not one of the {} days; day 1 is next",
                                     nextRewardIndex, count));
    // With 7 days a stored 7 or -1 becomes 0. The correction stays in memory, and the next claim
    // stores the index that follows it. With no buttons at all the stored index is kept as read.
    nextRewardIndex = 0;
  }
  // With no claim on record the first reward is ready at once, and the UpdateRewardUI call below
  // already needs to know it.
  if (keys::Reward_Claim_Datetime.get().empty()) isRewardReady = true;
  stopAllRoutines();
  startRoutine(CheckForRewards());
  UpdateRewardUI();
  initialized_ = true;
}

void KW_DailyRewards::OpenDailyRewards() {
  if (rewardsCanvas) rewardsCanvas->setActive(true);
}

void KW_DailyRewards::CloseDailyRewards() {
  if (rewardsCanvas) rewardsCanvas->setActive(false);
}

hd::Routine KW_DailyRewards::CheckForRewards() {
  for (;;) {
    // Read afresh on each pass, so a claim made during the wait counts at the next check.
    const std::string claimed = keys::Reward_Claim_Datetime.get();
    std::optional<hd::DateTime> claimTime;
    if (!claimed.empty()) claimTime = readStoredTime(claimed, "claim time", "a reward is ready");
    if (!claimTime) {
      ActivateReward();
    } else {
      // A claim at 10:00 checked at 16:00 gives 21600 / 3600 = 6 hours: enough for a delay of 6,
      // not for 24. A clock set back to before the claim gives a negative value, which stays below
      // any positive delay.
      elapsedHours = hd::secondsBetween(*claimTime, engine().clock().nowLocal()) / 3600.0;
      if (elapsedHours >= nextRewardDelay) ActivateReward();
      else DeactivateReward();
    }
    // A zero, negative or unset interval checks every frame rather than never or all at once.
    if (checkForRewardDelay > 0) co_await hd::WaitForSeconds(checkForRewardDelay);
    else co_await hd::WaitNextFrame();
  }
}

// Runs at every check while the reward waits, not just when it becomes ready, so a panel closed
// without claiming opens again at the next check. The flag is set first because UpdateRewardUI
// reads it.
void KW_DailyRewards::ActivateReward() {
  isRewardReady = true;
  UpdateRewardUI();
  if (remainingTimeObject) remainingTimeObject->setActive(false);
  if (claimButton) claimButton->setActive(true);
  OpenDailyRewards();
}

// Leaves the panel open, so the countdown can be seen right after a claim.
void KW_DailyRewards::DeactivateReward() {
  isRewardReady = false;
  UpdateRewardUI();
  if (remainingTimeObject) remainingTimeObject->setActive(true);
  if (claimButton) claimButton->setActive(false);
}

void KW_DailyRewards::UpdateRewardUI() {
  // After the week's last day the index is back at day 1: the whole week shows claimed until
  // the next reward comes ready.
  const bool weekClaimed = nextRewardIndex == 0 && !isRewardReady && !keys::Reward_Claim_Datetime.get().empty();
  // With index 3 ready among 7 days, days 0 to 2 show claimed, day 3 is claimable and days 4 to 6
  // are neither. Empty slots are skipped but keep their place in the count.
  for (std::size_t i = 0; i < rewardsButton.size(); ++i) {
    hd::Button* button = rewardsButton[i];
    if (!button) continue;
    const bool claimable = int(i) == nextRewardIndex && isRewardReady;
    if (KW_DailyRewardButton* day = dayButton(int(i))) {
      day->showClaimable(claimable);
      day->showClaimed(weekClaimed || int(i) < nextRewardIndex);  // the days before the next one
    } else {
      // A button without the day component has no mark or colours of its own, so just its
      // interactable state follows.
      button->interactable = claimable;
    }
  }
}

void KW_DailyRewards::ClaimReward() {
  // Only a waiting reward is claimed, so a second binding or a late tap cannot pay twice.
  if (!isRewardReady) {
    engine().log().info("Daily rewards: no reward is ready to claim");
    return;
  }
  // Looked up before anything is stored, so a missing day leaves the stamps and the index
  // unchanged.
  KW_DailyRewardButton* day = dayButton(nextRewardIndex);
  if (!day) {
    engine().log().error(fmt::format("Daily rewards: day index {} has no reward button; nothing was claimed",
                                     nextRewardIndex));
    return;
  }
  // The reward, its stamps and the next day's index are stored together: a claim is paid once.
  keys::batch([&] {
    const hd::Culture& culture = engine().culture();
    const hd::DateTime now = engine().clock().nowLocal();
    // Written in the current culture's general format, the one readStoredTime parses. This stamp
    // is what the next check measures from.
    keys::Reward_Claim_Datetime.set(culture.formatGeneral(now));
    const std::string next = culture.formatGeneral(hd::addSeconds(now, kSecondsPerDay));
    keys::NextReward_Datetime.set(next);
    // Cleared so that a text that fails to read back stops the countdown instead of leaving it on
    // the old target. Reading the stored text, not `next`'s source time, gives the same target
    // that Initialize will load later.
    nextRewardTimeKnown_ = false;
    showTarget(next);

    day->showClaimable(false);
    day->showClaimed(true);
    if (!rewardMethods) engine().log().error("Daily rewards: no reward methods are set; nothing was granted");
    else if (day->_reward == KW_DailyRewardButton::_Reward::Cash) rewardMethods->GiveCashReward();
    else if (day->_reward == KW_DailyRewardButton::_Reward::Diamond) rewardMethods->GiveDiamondReward();
    else if (day->_reward == KW_DailyRewardButton::_Reward::Special) rewardMethods->GiveSpecialReward();

    // Must follow the grant, which finds its amount through nextRewardIndex; moved earlier, it
    // would pay the following day's amount.
    nextRewardIndex = nextIndexAfter(nextRewardIndex, int(rewardsButton.size()));
    keys::Next_Reward_Index.set(nextRewardIndex);
  });
  keys::flush();  // a claim is paid for good
  isRewardReady = false;
  // Repaints every day with the new index, which also brings up the fully claimed week after the
  // last day.
  DeactivateReward();
}

void KW_DailyRewards::ScheduleTime() {
  // Without a known target the label and timecounter keep their last text.
  if (!nextRewardTimeKnown_) return;
  const std::int64_t remaining =
      hd::toUnixMillis(NextRewardTime) - hd::toUnixMillis(engine().clock().nowLocal());
  timecounter = countdownText(remaining);
  if (Timer) Timer->text = "Next Reward: " + timecounter;
}

// Null for an index out of range, an empty slot or a button without the day component; ClaimReward
// and grant() both take null as a refusal.
KW_DailyRewardButton* KW_DailyRewards::dayButton(int index) const {
  if (index < 0 || index >= int(rewardsButton.size()) || !rewardsButton[std::size_t(index)]) return nullptr;
  return rewardsButton[std::size_t(index)]->gameObject()->getComponent<KW_DailyRewardButton>();
}

// With 7 days, 2 gives 3 and the last index, 6, gives 0; a count of 0 or 1 also gives 0 for index
// 0.
int KW_DailyRewards::nextIndexAfter(int index, int count) { return index < count - 1 ? index + 1 : 0; }

// 3725900 ms gives 3725 s and so "01:02:05". Whole days are dropped, so exactly 24 hours reads
// "00:00:00". Past the target the sign is dropped and the text counts upward: -61500 ms gives
// "00:01:01".
std::string KW_DailyRewards::countdownText(std::int64_t remainingMillis) {
  std::int64_t seconds = remainingMillis / 1000;  // toward zero, as a time span's parts
  if (seconds < 0) seconds = -seconds;
  return fmt::format("{:02}:{:02}:{:02}", (seconds / 3600) % 24, (seconds / 60) % 60, seconds % 60);
}

std::optional<hd::DateTime> KW_DailyRewards::readStoredTime(const std::string& text, std::string_view what,
                                                            std::string_view consequence) {
  const hd::Culture& culture = engine().culture();
  std::optional<hd::DateTime> value = culture.parseGeneral(text);
  const std::string report = std::string(what) + ": " + text;
  // CheckForRewards can come here as often as every frame with the same bad text, so each pairing
  // of kind and text is logged once per controller object.
  if (!value && std::find(reportedTexts_.begin(), reportedTexts_.end(), report) == reportedTexts_.end()) {
    reportedTexts_.push_back(report);
    engine().log().error(fmt::format("Daily rewards: the stored {} \"{}\" cannot be read in {}; {}", what, text,
                                     culture.name(), consequence));
  }
  return value;
}

// A text that cannot be read changes neither field, which is why both callers clear
// nextRewardTimeKnown_ first.
void KW_DailyRewards::showTarget(const std::string& storedText) {
  std::optional<hd::DateTime> target =
      readStoredTime(storedText, "next reward time", "no countdown until the next claim");
  if (target) {
    NextRewardTime = *target;
    nextRewardTimeKnown_ = true;
  }
}

void KW_DailyRewards::reflect() {
  hd::TypeRegistry::global()
      .add<KW_DailyRewards>("KW_DailyRewards")
      .base<hd::Component>()
      .staticField("instance", &KW_DailyRewards::instance)
      .field("rewardsCanvas", &KW_DailyRewards::rewardsCanvas)
      .field("remainingTimeObject", &KW_DailyRewards::remainingTimeObject)
      .field("claimButton", &KW_DailyRewards::claimButton)
      .field("iconCashSprite", &KW_DailyRewards::iconCashSprite)
      .field("iconDiamondSprite", &KW_DailyRewards::iconDiamondSprite)
      .field("iconSpecialSprite", &KW_DailyRewards::iconSpecialSprite)
      .field("rewardMethods", &KW_DailyRewards::rewardMethods)
      .field("rewardsButton", &KW_DailyRewards::rewardsButton)
      .field("Timer", &KW_DailyRewards::Timer)
      .field("timecounter", &KW_DailyRewards::timecounter)
      .field("nextRewardDelay", &KW_DailyRewards::nextRewardDelay)
      .field("checkForRewardDelay", &KW_DailyRewards::checkForRewardDelay)
      .field("nextRewardIndex", &KW_DailyRewards::nextRewardIndex)
      .field("isRewardReady", &KW_DailyRewards::isRewardReady)
      .field("elapsedHours", &KW_DailyRewards::elapsedHours)
      // Shown and set as "YYYY-MM-DD HH:MM:SS"; a text that is not one leaves it as it was.
      .property<std::string>(
          "NextRewardTime", [](const KW_DailyRewards& d) { return hd::formatIsoDateTime(d.NextRewardTime); },
          [](KW_DailyRewards& d, std::string text) {
            if (std::optional<hd::DateTime> t = hd::parseIsoDateTime(text)) {
              d.NextRewardTime = *t;
              // Lets ScheduleTime count down to the time set here, even when the settings hold
              // none.
              d.nextRewardTimeKnown_ = true;
            }
          })
      .method("Initialize", &KW_DailyRewards::Initialize)
      .method("OpenDailyRewards", &KW_DailyRewards::OpenDailyRewards)
      .method("CloseDailyRewards", &KW_DailyRewards::CloseDailyRewards)
      .method("ClaimReward", &KW_DailyRewards::ClaimReward)
      .method("ScheduleTime", &KW_DailyRewards::ScheduleTime)
      .method("ActivateReward", &KW_DailyRewards::ActivateReward)
      .method("DeactivateReward", &KW_DailyRewards::DeactivateReward)
      .method("UpdateRewardUI", &KW_DailyRewards::UpdateRewardUI);
}
