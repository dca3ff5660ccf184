// The daily-reward calendar's rules: readiness by the hours since the last claim, what a claim
// stores and pays, the day index's wrap, the countdown's texts, and stored times that the
// current culture cannot read.
#include "rewards/KW_DailyRewards.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/services/culture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "frontend/SettingsKeys.hpp"
#include "game/game_types.hpp"
#include "rewards/KW_CustomRewardMethods.hpp"
#include "rewards/KW_DailyRewardButton.hpp"
#include "tests/engine/component_fixture.hpp"

namespace {

using Kind = KW_DailyRewardButton::_Reward;
using Day = std::pair<Kind, int>;

constexpr double kHour = 3600;
const hd::DateTime kNow{2026, 3, 10, 9, 30, 0, 0};
const std::vector<Day> kWeek = {{Kind::Cash, 100}, {Kind::Cash, 150},    {Kind::Diamond, 5}, {Kind::Cash, 250},
                                {Kind::Cash, 300}, {Kind::Diamond, 10}, {Kind::Cash, 1000}};

// The panel as the menu scene builds it: a controller with its reward methods, the panel with
// one button per day, the remaining-time object with the countdown label, and the claim control.
class DailyRewardsTest : public hd::test::ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    game::registerGameTypes();
    e().clock().setScripted(kNow);
  }

  void build(const std::vector<Day>& days = kWeek) {
    controller = e().createObject("DailyRewards");
    methods = controller->addComponent<KW_CustomRewardMethods>();
    methods->cashRewardID = "Coins";
    methods->diamondRewardID = "Diamonds";
    rewards = controller->addComponent<KW_DailyRewards>();
    panel = e().createObject("Panel");
    panel->setActive(false);
    remaining = e().createObject("RemainingTime", panel);
    remaining->setActive(false);
    timer = e().createObject("Timer", remaining)->addComponent<hd::Text>();
    timer->text = "as the scene has it";
    claim = e().createObject("Claim", panel);
    claim->setActive(false);
    rewards->rewardsCanvas = panel;
    rewards->remainingTimeObject = remaining;
    rewards->claimButton = claim;
    rewards->rewardMethods = methods;
    rewards->Timer = timer;
    rewards->iconCashSprite = "cash";
    rewards->iconDiamondSprite = "diamond";
    rewards->iconSpecialSprite = "special";
    buttons.clear();
    for (std::size_t i = 0; i < days.size(); ++i) {
      hd::GameObject* b = e().createObject("Day" + std::to_string(i + 1), panel);
      hd::Button* button = b->addComponent<hd::Button>();
      auto* day = b->addComponent<KW_DailyRewardButton>();
      day->_reward = days[i].first;
      day->rewardValue = days[i].second;
      day->rewardDay = KW_DailyRewardButton::RewardDay(int(i));
      day->rewardIcon = e().createObject("Icon", b)->addComponent<hd::Image>();
      day->rewardText = e().createObject("RewardText", b)->addComponent<hd::Text>();
      day->dayText = e().createObject("DayText", b)->addComponent<hd::Text>();
      rewards->rewardsButton.push_back(button);
      buttons.push_back(day);
    }
  }
  // What a claim `hoursAgo` before now would have stored.
  void storeClaim(double hoursAgo, const hd::Culture& culture = hd::Culture::invariantDefault()) {
    const hd::DateTime at = hd::addSeconds(kNow, -hoursAgo * kHour);
    keys::Reward_Claim_Datetime.set(culture.formatGeneral(at));
    keys::NextReward_Datetime.set(culture.formatGeneral(hd::addSeconds(at, 24 * kHour)));
  }
  // A new engine and store for the next row of a table.
  void fresh() {
    TearDown();
    SetUp();
  }
  void seconds(double s) { frames(int(s * 60 + 0.5)); }
  // Which day buttons can be pressed, as a row of '1' and '.'.
  std::string claimable() const {
    std::string row;
    for (hd::Button* b : rewards->rewardsButton) row += b->interactable ? '1' : '.';
    return row;
  }
  // The panel in the ready state, with day `index` the one to press; else in the waiting state.
  void expectState(bool ready, int index) {
    EXPECT_EQ(rewards->isRewardReady, ready);
    EXPECT_EQ(claim->activeSelf(), ready);
    EXPECT_EQ(remaining->activeSelf(), !ready);
    std::string row(rewards->rewardsButton.size(), '.');
    if (ready) row[std::size_t(index)] = '1';
    EXPECT_EQ(claimable(), row);
  }
  int errorsContaining(const std::string& part) {
    std::vector<std::string> all = errors();
    return int(std::count_if(all.begin(), all.end(),
                             [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }

  hd::GameObject* controller = nullptr;
  hd::GameObject* panel = nullptr;
  hd::GameObject* remaining = nullptr;
  hd::GameObject* claim = nullptr;
  hd::Text* timer = nullptr;
  KW_DailyRewards* rewards = nullptr;
  KW_CustomRewardMethods* methods = nullptr;
  std::vector<KW_DailyRewardButton*> buttons;
};

// ---- Readiness ------------------------------------------------------------------------------

struct ReadinessCase {
  const char* what;
  double hoursSinceClaim;
  bool ready;
};

const std::vector<ReadinessCase> kReadiness = {
    {"just claimed", 0, false},
    {"an hour later", 1, false},
    {"22 h 59 min", 22 + 59 / 60.0, false},
    {"one second short of 23 h", 23 - 1 / kHour, false},
    {"23 h exactly", 23, true},
    {"23 h and a second", 23 + 1 / kHour, true},
    {"a day", 24, true},
    {"ten missed days", 240, true},
    {"clock set back an hour before the claim", -1, false},
    {"clock set back 30 h", -30, false},
};

TEST_F(DailyRewardsTest, ReadyFrom23HoursAfterTheLastClaim) {
  for (const ReadinessCase& c : kReadiness) {
    SCOPED_TRACE(c.what);
    fresh();
    storeClaim(c.hoursSinceClaim);
    keys::Next_Reward_Index.set(2);
    build();
    frames(1);
    expectState(c.ready, 2);
    EXPECT_NEAR(rewards->elapsedHours, c.hoursSinceClaim, 1e-3);
    EXPECT_EQ(panel->activeSelf(), c.ready) << "the panel opens by itself only while a reward waits";
  }
}

TEST_F(DailyRewardsTest, FirstRunIsReadyWithTheFirstDayAndLeavesTheCountdownAlone) {
  build();
  seconds(5);
  expectState(true, 0);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(timer->text, "as the scene has it");
  EXPECT_FALSE(keys::Reward_Claim_Datetime.has());
}

TEST_F(DailyRewardsTest, TheCheckReadiesTheRewardWithinTwoSecondsOfThe23rdHour) {
  storeClaim(23 - 1 / kHour);  // one second to go
  build();
  frames(1);
  expectState(false, 0);
  seconds(0.9);
  EXPECT_FALSE(rewards->isRewardReady);
  seconds(2.2);  // the hour passes at 1 s; the next check comes at most 2 s later
  expectState(true, 0);
  EXPECT_TRUE(panel->activeSelf());
  // The countdown aims a day past the claim, so it shows about an hour left.
  EXPECT_EQ(timer->text.substr(0, 19), "Next Reward: 00:59:");
}

TEST_F(DailyRewardsTest, ClosingTheWaitingPanelReopensItWithinTwoSeconds) {
  build();
  frames(1);
  rewards->CloseDailyRewards();
  EXPECT_FALSE(panel->activeSelf());
  seconds(2.05);
  EXPECT_TRUE(panel->activeSelf());
}

// ---- Claiming -------------------------------------------------------------------------------

TEST_F(DailyRewardsTest, AClaimStoresItsTimePaysTheDayAndWaits) {
  keys::Coins.set(40);
  build();
  frames(1);
  const hd::DateTime claimedAt = e().clock().nowLocal();
  rewards->ClaimReward();
  const hd::Culture& culture = e().culture();
  EXPECT_EQ(keys::Reward_Claim_Datetime.get(), culture.formatGeneral(claimedAt));
  EXPECT_EQ(keys::NextReward_Datetime.get(), culture.formatGeneral(hd::addSeconds(claimedAt, 24 * kHour)));
  EXPECT_EQ(keys::Coins.get(), 140);
  EXPECT_EQ(keys::Next_Reward_Index.get(), 1);
  EXPECT_EQ(rewards->nextRewardIndex, 1);
  expectState(false, 0);
  EXPECT_EQ(buttons[0]->rewardText->color, buttons[0]->disabledColor);
  frames(1);
  EXPECT_EQ(timer->text, "Next Reward: 23:59:59");
  // Still waiting at the next checks: the claim does not come back.
  seconds(4);
  expectState(false, 0);
}

TEST_F(DailyRewardsTest, OnlyAWaitingRewardIsClaimed) {
  keys::Coins.set(40);
  storeClaim(1);
  keys::Next_Reward_Index.set(3);
  build();
  frames(1);
  const std::string claimedText = keys::Reward_Claim_Datetime.get();
  rewards->ClaimReward();
  EXPECT_EQ(keys::Coins.get(), 40);
  EXPECT_EQ(keys::Next_Reward_Index.get(), 3);
  EXPECT_EQ(keys::Reward_Claim_Datetime.get(), claimedText);
}

TEST_F(DailyRewardsTest, ClaimsWalkTheWeekAndStartAgainWithoutLosingMissedDays) {
  build();
  frames(1);
  // The gap before each claim: on time, late, days late; a missed day never resets the cycle.
  const std::vector<double> gapsInHours = {0, 23, 30, 23, 100, 23.5, 23, 23, 48};
  const std::vector<int> indexAfter = {1, 2, 3, 4, 5, 6, 0, 1, 2};
  for (std::size_t i = 0; i < gapsInHours.size(); ++i) {
    SCOPED_TRACE("claim " + std::to_string(i + 1));
    e().clock().advance(gapsInHours[i] * kHour);
    seconds(2.1);
    expectState(true, int(i % kWeek.size()));
    rewards->ClaimReward();
    EXPECT_EQ(keys::Next_Reward_Index.get(), indexAfter[i]);
  }
  // Cash of days 1, 2, 4, 5, 7 and again 1, 2; diamonds of days 3 and 6.
  EXPECT_EQ(keys::Coins.get(), 100 + 150 + 250 + 300 + 1000 + 100 + 150);
  EXPECT_EQ(keys::named("Diamonds").get(), 15);
}

TEST(DailyRewardsRules, TheDayIndexWrapsAfterTheLastButton) {
  const std::vector<std::pair<std::pair<int, int>, int>> cases = {
      {{0, 7}, 1}, {{5, 7}, 6}, {{6, 7}, 0}, {{0, 1}, 0}, {{1, 3}, 2}, {{2, 3}, 0}};
  for (const auto& [args, next] : cases)
    EXPECT_EQ(KW_DailyRewards::nextIndexAfter(args.first, args.second), next) << args.first << " of " << args.second;
}

TEST_F(DailyRewardsTest, AStoredDayOutsideTheCalendarStartsAtDayOne) {
  for (int stored : {7, 12, -1}) {
    SCOPED_TRACE(stored);
    fresh();
    keys::Next_Reward_Index.set(stored);
    build();
    frames(1);
    expectState(true, 0);
    EXPECT_EQ(errorsContaining("is not one of the 7 days"), 1);
    rewards->ClaimReward();
    EXPECT_EQ(keys::Next_Reward_Index.get(), 1);
  }
}

// ---- Granting -------------------------------------------------------------------------------

struct GrantCase {
  const char* key;
  bool stored;
  int before;
  int amount;
  int after;
};

const std::vector<GrantCase> kGrants = {
    {"Coins", false, 0, 100, 100},
    {"Coins", true, 450, 100, 550},
    // The wheel's balance keeps its register default of 1000 when absent.
    {"COINS_COUNT", false, 0, 100, 1100},
    {"Gems", true, 7, 5, 12},
    {"Coins", true, INT_MAX - 10, 100, INT_MAX},
};

TEST_F(DailyRewardsTest, ACashClaimAddsTheDaysAmountToTheNamedBalance) {
  for (const GrantCase& c : kGrants) {
    SCOPED_TRACE(c.key);
    fresh();
    if (c.stored) keys::named(c.key).set(c.before);
    build({{Kind::Cash, c.amount}});
    methods->cashRewardID = c.key;
    frames(1);
    rewards->ClaimReward();
    EXPECT_EQ(KW_CustomRewardMethods::balanceKey(c.key).get(), c.after);
  }
}

TEST_F(DailyRewardsTest, EachKindGoesToItsOwnBalanceAndTheCoinLabelsFollow) {
  build({{Kind::Diamond, 5}, {Kind::Special, 3}, {Kind::Cash, 70}});
  hd::Text* coins = e().createObject("TotalScore")->addComponent<hd::Text>();
  methods->cashBalanceLabels = {coins, nullptr};
  frames(1);
  for (int i = 0; i < 3; ++i) {
    rewards->ClaimReward();
    e().clock().advance(24 * kHour);
    seconds(2.1);
  }
  EXPECT_EQ(keys::named("Diamonds").get(), 5);
  EXPECT_EQ(keys::Coins.get(), 70);
  EXPECT_EQ(coins->text, "70");
  EXPECT_EQ(keys::Next_Reward_Index.get(), 0);
}

TEST_F(DailyRewardsTest, ABalanceThatTheSceneLeftUnnamedIsAFaultNotAPayment) {
  build();
  methods->cashRewardID = "";
  frames(1);
  rewards->ClaimReward();
  EXPECT_EQ(errorsContaining("no settings key is set for cash rewards"), 1);
  EXPECT_FALSE(keys::named("").has());
}

// ---- Day buttons ----------------------------------------------------------------------------

TEST_F(DailyRewardsTest, DayButtonsShowTheirDayKindAmountAndIcon) {
  build({{Kind::Cash, 100}, {Kind::Diamond, 5}, {Kind::Special, 1}, {Kind(7), 9}});
  buttons[3]->rewardText->text = "as the scene has it";
  rewards->OpenDailyRewards();
  frames(1);
  const std::vector<std::vector<std::string>> expected = {{"Day 1", "Cash: 100", "cash"},
                                                          {"Day 2", "Diamond: 5", "diamond"},
                                                          {"Day 3", "Special: 1", "special"},
                                                          {"Day 4", "as the scene has it", ""}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(buttons[i]->dayText->text, expected[i][0]);
    EXPECT_EQ(buttons[i]->rewardText->text, expected[i][1]);
    EXPECT_EQ(buttons[i]->rewardIcon->sprite, expected[i][2]);
  }
  // The day to claim in the button's normal colours, the rest in its disabled colours.
  EXPECT_EQ(buttons[0]->rewardIcon->color, buttons[0]->normalColor);
  EXPECT_EQ(buttons[0]->dayText->color, buttons[0]->normalColor);
  EXPECT_EQ(buttons[1]->rewardIcon->color, buttons[1]->disabledColor);
  EXPECT_EQ(buttons[1]->dayText->color, buttons[1]->disabledColor);
}

// ---- Countdown ------------------------------------------------------------------------------

struct CountdownCase {
  std::int64_t remainingMillis;
  const char* text;
};

const std::vector<CountdownCase> kCountdowns = {
    {86'399'500, "23:59:59"},        // just after a claim
    {3'600'000, "01:00:00"},         // when the reward becomes ready
    {59'999, "00:00:59"},            // parts are cut, never rounded up
    {0, "00:00:00"},
    {-999, "00:00:00"},              // past the target it counts up again, without a sign
    {-5'300, "00:00:05"},
    {-3'723'000, "01:02:03"},
    {86'400'000, "00:00:00"},        // a whole day shows as no hours: days are not shown
    {90'061'000, "01:01:01"},        // more than a day left (clock set back)
    {-90'061'000, "01:01:01"},
    {10LL * 86'400'000 + 5'000, "00:00:05"},
};

TEST(DailyRewardsRules, CountdownShowsHoursWithinTheDayMinutesAndSeconds) {
  for (const CountdownCase& c : kCountdowns)
    EXPECT_EQ(KW_DailyRewards::countdownText(c.remainingMillis), c.text) << c.remainingMillis << " ms";
}

TEST_F(DailyRewardsTest, TheCountdownCountsUpOncePastAndShowsOnlyHoursWithinTheDay) {
  build();
  frames(1);
  rewards->ClaimReward();
  // The countdown's target is stored to the second, so read it from what was stored.
  const hd::DateTime target = *e().culture().parseGeneral(keys::NextReward_Datetime.get());
  e().clock().setScripted(hd::addSeconds(target, 5));
  frames(1);
  EXPECT_EQ(timer->text, "Next Reward: 00:00:05");
  // The clock set back two days and five hours: three days and five hours remain.
  e().clock().setScripted(hd::addSeconds(target, -(3 * 24 + 5) * kHour));
  seconds(2.05);
  EXPECT_EQ(timer->text.substr(0, 18), "Next Reward: 04:59");
  EXPECT_FALSE(rewards->isRewardReady);
  EXPECT_LT(rewards->elapsedHours, 0);
}

// ---- Stored times the culture cannot read ---------------------------------------------------

TEST_F(DailyRewardsTest, AnUnreadableClaimTimeKeepsTheRewardReadyAndIsLoggedOnce) {
  for (const char* stored : {"3/10/2026 8:00:00 AM", "yesterday", "10.03.2026 25:00:00"}) {
    SCOPED_TRACE(stored);
    fresh();
    e().setCulture(*hd::Culture::find("de-DE"));
    keys::Reward_Claim_Datetime.set(stored);
    keys::NextReward_Datetime.set(stored);
    keys::Next_Reward_Index.set(4);
    build();
    seconds(7);  // several checks
    expectState(true, 4);
    EXPECT_EQ(errorsContaining("the stored claim time"), 1);
    EXPECT_EQ(errorsContaining("the stored next reward time"), 1);
    EXPECT_EQ(timer->text, "as the scene has it");
    // The claim pays and writes times this culture reads.
    rewards->ClaimReward();
    EXPECT_EQ(keys::Next_Reward_Index.get(), 5);
    EXPECT_TRUE(e().culture().parseGeneral(keys::Reward_Claim_Datetime.get()).has_value());
    seconds(2.1);
    expectState(false, 0);
    EXPECT_EQ(timer->text, "Next Reward: 23:59:57");
    EXPECT_EQ(errorsContaining("cannot be read"), 2);
  }
}

TEST_F(DailyRewardsTest, TimesWrittenInACultureReadBackInIt) {
  e().setCulture(*hd::Culture::find("de-DE"));
  storeClaim(5, e().culture());
  EXPECT_EQ(keys::Reward_Claim_Datetime.get(), "10.03.2026 04:30:00");
  build();
  frames(1);
  expectState(false, 0);
  EXPECT_NEAR(rewards->elapsedHours, 5, 1e-3);
  EXPECT_EQ(timer->text, "Next Reward: 18:59:59");
  EXPECT_TRUE(errors().empty());
}

}  // namespace
