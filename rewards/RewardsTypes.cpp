/*
 * Runs the reflect method of four reward classes on the first call and returns at once on later
 * ones, using a function-local flag.
 */
#include "rewards/RewardsTypes.hpp"

#include "rewards/KW_CustomRewardMethods.hpp"
#include "rewards/KW_DailyRewardButton.hpp"
#include "rewards/KW_DailyRewards.hpp"
#include "rewards/RateUsScreen.hpp"

void registerRewardsTypes() {
  // A second registration would list every field twice.
  static bool done = false;
  if (done) return;
  done = true;
  KW_DailyRewards::reflect();
  KW_DailyRewardButton::reflect();
  KW_CustomRewardMethods::reflect();
  RateUsScreen::reflect();
}
