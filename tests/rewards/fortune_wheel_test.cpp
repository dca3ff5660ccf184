// The fortune wheel's behaviour on a wheel built the way its scene builds one: set-up from the
// stored flags, buying and turning, the pay-out and the button states, the balance kept in
// the settings store, the tick pool and the rim light patterns.
#include "rewards/FortuneWheel.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/media/mesh_renderer.hpp"
#include "engine/physics2d/collider_2d.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/toast/toast.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "frontend/SettingsKeys.hpp"
#include "game/game_types.hpp"
#include "rewards/DotForSound.hpp"
#include "rewards/DotLight.hpp"
#include "rewards/FortuneWheelConfig.hpp"
#include "rewards/TimerForSpin.hpp"
#include "rewards/WheelPart.hpp"
#include "tests/engine/component_fixture.hpp"

namespace {

struct WheelOptions {
  std::vector<int> prizes = {200, 100, 400, 300, 1000, 500, 800, 600};
  int lights = 29;
  int turns = 2;
  int duration = 2;
  hd::AnimationCurve curve = hd::AnimationCurve::linear(0, 0, 1, 1);
};

class FortuneWheelTest : public hd::test::ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    game::registerGameTypes();
  }

  // The controller and its config on one object, the disc with its slots, the rim lights, the
  // labels and buttons, the countdown label and the particles, all bound; the wheel still sleeps.
  void assemble(const WheelOptions& o = {}) {
    root = e().createObject("Wheel");
    root->setActive(false);
    config = root->addComponent<FortuneWheelConfig>();
    config->prizes = o.prizes;
    config->tingSound = "ting";
    config->tingLength = 0.3f;
    config->speedMultiplier = o.turns;
    config->duration = o.duration;
    config->illuminatiDots = {"off", "on"};
    config->animationCurve = o.curve;
    wheel = root->addComponent<FortuneWheel>();

    disc = e().createObject("Disc", root);
    hd::GameObject* parts = e().createObject("Parts", disc);
    for (std::size_t i = 0; i < o.prizes.size(); ++i) {
      hd::GameObject* part = e().createObject("Part" + std::to_string(i), parts);
      auto* slot = part->addComponent<WheelPart>();
      slot->valueText = e().createObject("Value", part)->addComponent<hd::MeshRenderer>();
      slots.push_back(slot);
    }
    hd::GameObject* lights = e().createObject("Lights", root);
    for (int i = 0; i < o.lights; ++i) {
      hd::GameObject* light = e().createObject("Light" + std::to_string(i), lights);
      bulbs.push_back(light->addComponent<hd::Image>());
      light->addComponent<DotLight>();
    }

    spin = e().createObject("Spin")->addComponent<hd::Button>();
    video = e().createObject("Video")->addComponent<hd::Button>();
    video->gameObject()->setActive(false);
    back = e().createObject("Back")->addComponent<hd::Button>();
    coins = e().createObject("Coins")->addComponent<hd::Text>();
    selected = e().createObject("Selected")->addComponent<hd::Text>();
    hd::GameObject* timerObject = e().createObject("Timer");
    timerObject->setActive(false);
    timer = timerObject->addComponent<TimerForSpin>();
    timer->timerText = timerObject->addComponent<hd::Text>();
    particles = e().createObject("Particles");
    particles->setActive(false);
    pointer = e().createObject("Pointer")->addComponent<hd::Collider2D>();

    wheel->spinButton = spin;
    wheel->RewardUnlockSpin_btn = video;
    wheel->BackBtn = back;
    wheel->coinsText = coins;
    wheel->selectedText = selected;
    wheel->timer4Spin = timer;
    wheel->wheelToRotate = disc;
    wheel->wheelPartsParent = parts;
    wheel->lightsParent = lights;
    wheel->winParticles = particles;
  }
  // The wheel's object is created: it sets itself up.
  void wake() { root->setActive(true); }
  void build(const WheelOptions& o = {}) {
    assemble(o);
    wake();
  }

  float discAngle() const { return hd::wrapDegrees(disc->transform().eulerAngles().z); }
  static float localRoll(const hd::GameObject& o) { return hd::wrapDegrees(o.transform().localEulerAngles().z); }
  std::set<int> lightsOn() const {
    std::set<int> on;
    for (std::size_t i = 0; i < bulbs.size(); ++i)
      if (bulbs[i]->sprite == "on") on.insert(int(i));
    return on;
  }
  // The pointer enters slot `index`, as the physics world reports it.
  void pointAt(int index) { slots[std::size_t(index)]->onTriggerEnter2D(*pointer); }
  // Frames until the disc has stopped and the win shows (the spin is over).
  void untilStopped() {
    for (int i = 0; i < 60 * 30 && !particles->activeSelf(); ++i) frames(1);
    ASSERT_TRUE(particles->activeSelf()) << "the disc never stopped";
  }
  void untilPaid() {
    for (int i = 0; i < 60 * 30 && wheel->spinning; ++i) frames(1);
    ASSERT_FALSE(wheel->spinning) << "the prize was never paid";
  }
  static bool shown(const hd::Component* c) { return c->gameObject()->activeSelf(); }
  // An untouched engine and store, for table rows.
  void fresh() {
    engine_.reset();
    SetUp();
    slots.clear();
    bulbs.clear();
  }

  hd::GameObject* root = nullptr;
  hd::GameObject* disc = nullptr;
  hd::GameObject* particles = nullptr;
  FortuneWheelConfig* config = nullptr;
  FortuneWheel* wheel = nullptr;
  std::vector<WheelPart*> slots;
  std::vector<hd::Image*> bulbs;
  hd::Button* spin = nullptr;
  hd::Button* video = nullptr;
  hd::Button* back = nullptr;
  hd::Text* coins = nullptr;
  hd::Text* selected = nullptr;
  TimerForSpin* timer = nullptr;
  hd::Collider2D* pointer = nullptr;
};

// ---- set-up ----

TEST_F(FortuneWheelTest, FirstRunShowsTheDefaultBalanceAndTheSpinButton) {
  build();
  EXPECT_EQ(wheel->Coins(), 1000);
  EXPECT_EQ(coins->text, "1,000");
  EXPECT_TRUE(shown(spin));
  EXPECT_FALSE(shown(video));
  EXPECT_TRUE(timer->gameObject()->activeSelf());
  EXPECT_FALSE(wheel->spinning);
  EXPECT_EQ(wheel->dots, (std::vector<std::string>{"off", "on"}));
  // Reading the default writes nothing.
  EXPECT_FALSE(e().settings().has(keys::COINS_COUNT.name));
}

TEST_F(FortuneWheelTest, StoredFlagChoosesTheButtonShown) {
  struct Case {
    const char* what;
    int flag;  // -1: absent
    bool sceneShowsSpin, sceneShowsVideo;
    bool spinShown, videoShown;
  };
  const Case cases[] = {
      {"absent reads 0", -1, false, true, true, false},
      {"0: a spin can be bought", 0, false, true, true, false},
      {"1: the next spin needs a video", 1, true, false, false, true},
      {"any other value leaves the scene's state", 2, false, true, false, true},
      {"any other value, other scene state", -5, true, false, true, false},
  };
  for (const Case& c : cases) {
    fresh();
    if (c.flag != -1) keys::EnableReward.set(c.flag);
    assemble();
    spin->gameObject()->setActive(c.sceneShowsSpin);  // the scene's own state
    video->gameObject()->setActive(c.sceneShowsVideo);
    wake();
    EXPECT_EQ(shown(spin), c.spinShown) << c.what;
    EXPECT_EQ(shown(video), c.videoShown) << c.what;
  }
}

TEST_F(FortuneWheelTest, SlotsTurnClockwiseByWholeDegreeSteps) {
  WheelOptions seven;
  seven.prizes = {1, 2, 3, 4, 5, 6, 7};
  build(seven);
  EXPECT_EQ(wheel->anglePerReward, 51);
  for (std::size_t i = 0; i < slots.size(); ++i)
    EXPECT_NEAR(localRoll(*slots[i]->gameObject()), hd::wrapDegrees(-51.0f * float(i)), 1e-3) << "slot " << i;
}

TEST_F(FortuneWheelTest, SlotsKnowTheirIndexAndShowTheirPrizeInPlainDigits) {
  WheelOptions big;
  big.prizes = {1000, 25000, 5, 0};
  build(big);
  const std::vector<std::string> texts = {"1000", "25000", "5", "0"};
  for (std::size_t i = 0; i < slots.size(); ++i) {
    EXPECT_EQ(slots[i]->myIndex, int(i));
    EXPECT_EQ(slots[i]->valueText->label, texts[i]);
  }
}

TEST_F(FortuneWheelTest, LightsTakeTheRingPositionsAroundTheGap) {
  build();
  EXPECT_EQ(wheel->lightCount(), 29);
  EXPECT_EQ(wheel->anglePerLight, 10);
  const std::vector<int> positions = FortuneWheel::lightPositions(29);
  for (std::size_t i = 0; i < bulbs.size(); ++i)
    EXPECT_NEAR(localRoll(*bulbs[i]->gameObject()), hd::wrapDegrees(-10.0f * float(positions[i])), 1e-3) << i;
}

TEST_F(FortuneWheelTest, FiveQuietAudioSourcesJoinTheWheel) {
  build();
  ASSERT_EQ(wheel->audSource.size(), 5u);
  for (hd::AudioSource* s : wheel->audSource) {
    EXPECT_EQ(s->gameObject(), root);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(s->loop);
  }
}

// ---- buying a spin ----

TEST_F(FortuneWheelTest, TooFewCoinsBuyNothingAndShowNothing) {
  keys::COINS_COUNT.set(299);
  build();
  spin->click();
  EXPECT_FALSE(wheel->spinning);
  EXPECT_EQ(wheel->Coins(), 299);
  EXPECT_TRUE(spin->interactable);
  EXPECT_FALSE(keys::EnableReward.has());
  EXPECT_FALSE(e().service<hd::Toast>().last().has_value());
}

TEST_F(FortuneWheelTest, BuyingChargesLocksTheButtonAndStoresTheFlag) {
  keys::COINS_COUNT.set(300);
  build();
  spin->click();
  EXPECT_TRUE(wheel->spinning);  // the turn's first step ran inside the click
  EXPECT_EQ(wheel->Coins(), 0);
  EXPECT_EQ(coins->text, "0");
  EXPECT_FALSE(spin->interactable);
  EXPECT_TRUE(shown(spin));
  EXPECT_EQ(keys::EnableReward.get(), 1);
}

TEST_F(FortuneWheelTest, ASecondSpinIsRefusedUntilThePrizeIsPaid) {
  build();
  wheel->StartSpin();
  frames(30);
  const float angle = discAngle();
  wheel->StartSpin();  // must not restart the turn
  frames(1);
  EXPECT_GT(hd::wrapDegrees(discAngle() - angle), 0.0f);
  EXPECT_LT(hd::wrapDegrees(discAngle() - angle), 90.0f);
}

TEST_F(FortuneWheelTest, DiscFollowsTheCurveAndRestsOnTheDrawnAngle) {
  WheelOptions o;
  o.turns = 1;
  o.duration = 2;
  o.curve = hd::AnimationCurve::linear(0, 0, 1, 1);
  build(o);
  disc->transform().setEulerAngles({0, 0, 100});  // any start: the rest angle is absolute
  wheel->StartSpin();
  frames(60);  // half the spin: half of (maxAngle - 100) past 100, give or take a frame
  const float progressed = discAngle();
  untilStopped();
  const float rest = discAngle();
  EXPECT_NEAR(std::fmod(rest, 45.0f), 0.0f, 1e-2);  // a slot boundary-free multiple of the step
  // maxAngle = 45 * draw + 360; half-way lies (100 + maxAngle) / 2, within one frame's turn.
  const float maxAngle = 45.0f * std::round(rest / 45.0f) + 360.0f;
  const float step = (maxAngle - 100.0f) / 120.0f;
  EXPECT_NEAR(hd::wrapDegrees(progressed), hd::wrapDegrees((100.0f + maxAngle) / 2.0f), step * 1.5f);
}

TEST_F(FortuneWheelTest, StopDrawsAreTwelveValues) {
  build();
  std::set<int> seen;
  for (int i = 0; i < 1200; ++i) {
    const int draw = wheel->targetToStopOn();
    ASSERT_GE(draw, 0);
    ASSERT_LE(draw, 11);
    seen.insert(draw);
  }
  EXPECT_EQ(seen.size(), 12u);
}

// ---- the slot paid ----

TEST_F(FortuneWheelTest, SelectedSlotIsClampedAndShownOnlyWhileSpinning) {
  build();
  pointAt(3);  // at rest: the index changes, the text stays empty
  EXPECT_EQ(wheel->SelectedReward(), 3);
  EXPECT_EQ(selected->text, "");
  wheel->StartSpin();
  pointAt(4);
  EXPECT_EQ(selected->text, "1,000");
  struct Case {
    int value, stored;
  };
  for (const Case& c : {Case{-4, 0}, Case{8, 7}, Case{99, 7}, Case{5, 5}}) {
    wheel->SelectedReward(c.value);
    EXPECT_EQ(wheel->SelectedReward(), c.stored) << c.value;
  }
}

TEST_F(FortuneWheelTest, TheSlotEnteredLastIsPaidAfterTheCelebration) {
  keys::COINS_COUNT.set(1300);
  build();
  spin->click();
  pointAt(2);
  pointAt(4);  // 1000
  untilStopped();
  EXPECT_EQ(wheel->Coins(), 1000);  // the balance itself changes only at the pay-out
  EXPECT_TRUE(wheel->spinning);
  EXPECT_EQ(selected->text, "1,000");
  frames(60 * 2);
  EXPECT_TRUE(particles->activeSelf());  // 2.5 seconds of celebration
  untilPaid();
  EXPECT_FALSE(particles->activeSelf());
  EXPECT_EQ(wheel->Coins(), 2000);
  EXPECT_EQ(coins->text, "2,000");
  EXPECT_EQ(wheel->SelectedReward(), 0);
  EXPECT_EQ(selected->text, "");
}

TEST_F(FortuneWheelTest, CountUpRunsFromTheBalanceToBalancePlusPrize) {
  keys::COINS_COUNT.set(1300);
  build();
  spin->click();
  pointAt(5);  // 500
  untilStopped();
  EXPECT_EQ(coins->text, "1000");  // the start in plain digits
  int last = 1000;
  for (int i = 0; i < 89; ++i) {
    frames(1);
    std::string digits;
    for (char ch : coins->text)
      if (ch != ',') digits += ch;
    const int shown = std::stoi(digits);
    EXPECT_GE(shown, last);
    EXPECT_LE(shown, 1500);
    last = shown;
  }
  frames(2);
  EXPECT_EQ(coins->text, "1,500");  // after 1.5 seconds, formatted
  EXPECT_EQ(wheel->Coins(), 1000);
}

// ---- button states ----

TEST_F(FortuneWheelTest, AfterThePrizeTheVideoButtonTakesOver) {
  build();
  spin->click();
  untilStopped();
  EXPECT_TRUE(shown(spin));
  EXPECT_FALSE(shown(video));
  untilPaid();
  EXPECT_FALSE(shown(spin));
  EXPECT_TRUE(shown(video));
  wheel->EnableReward();
  EXPECT_TRUE(shown(spin));
  EXPECT_FALSE(shown(video));
  EXPECT_EQ(keys::EnableReward.get(), 0);
}

TEST_F(FortuneWheelTest, InteractableIsJudgedOnTheBalanceBeforeThePrize) {
  struct Case {
    int balance, prize;
    bool interactable;
  };
  // 400 - 300 = 100 < 300 even though 100 + 500 = 600 would buy the next spin.
  for (const Case& c : {Case{400, 500, false}, Case{600, 0, true}, Case{300, 1000, false}}) {
    fresh();
    keys::COINS_COUNT.set(c.balance);
    WheelOptions o;
    o.prizes = {c.prize};
    build(o);
    spin->click();
    untilPaid();
    wheel->EnableReward();  // a rewarded video does not change it either
    EXPECT_EQ(spin->interactable, c.interactable) << c.balance << " + " << c.prize;
    EXPECT_EQ(wheel->Coins(), c.balance - 300 + c.prize);
  }
}

// ---- the balance in the settings store ----

TEST_F(FortuneWheelTest, BalanceIsStoredOnPauseAndWhenTheWheelGoes) {
  keys::COINS_COUNT.set(700);
  build();
  spin->click();
  pointAt(6);  // 800
  untilPaid();
  EXPECT_EQ(wheel->Coins(), 1200);
  EXPECT_EQ(keys::COINS_COUNT.get(), 700);  // cost and prize live in memory until a pause
  e().sendApplicationPause(false);
  EXPECT_EQ(keys::COINS_COUNT.get(), 700);  // resuming writes nothing
  e().sendApplicationPause(true);
  EXPECT_EQ(keys::COINS_COUNT.get(), 1200);
  wheel->Coins(1500);
  e().destroy(wheel->gameObject());
  frames(1);
  EXPECT_EQ(keys::COINS_COUNT.get(), 1500);  // leaving the screen loses nothing
}

TEST_F(FortuneWheelTest, PauseDuringASpinStoresTheBalanceAfterTheCost) {
  keys::COINS_COUNT.set(1000);
  build();
  spin->click();
  e().settings().remove(keys::COINS_COUNT.name);
  e().sendApplicationPause(true);
  EXPECT_EQ(keys::COINS_COUNT.get(), 700);
}

// ---- ticks ----

TEST_F(FortuneWheelTest, TicksTakeTheFirstFreeSourceAndAreDroppedWhenAllPlay) {
  build();
  e().audio().started.clear();
  for (int i = 0; i < 7; ++i) wheel->PlayHitClip();
  EXPECT_EQ(e().audio().started.size(), 5u);  // two ticks dropped
  for (hd::AudioSource* s : wheel->audSource) {
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->clip, "ting");
  }
  frames(10);  // 1/6 s: still ringing
  wheel->PlayHitClip();
  EXPECT_EQ(e().audio().started.size(), 5u);
  frames(10);  // past the 0.3 s clip
  wheel->PlayHitClip();
  EXPECT_EQ(e().audio().started.size(), 6u);
  EXPECT_TRUE(wheel->audSource[0]->isPlaying());
  EXPECT_FALSE(wheel->audSource[1]->isPlaying());
}

TEST_F(FortuneWheelTest, APegStrikingThePointerTicksOnce) {
  build();
  hd::GameObject* pegObject = e().createObject("Peg");
  auto* image = pegObject->addComponent<hd::Image>();
  auto* peg = pegObject->addComponent<DotForSound>();
  EXPECT_EQ(peg->pointSprite, image);  // the peg's own sprite when the scene gives none
  e().audio().started.clear();
  peg->onCollisionEnter2D(*pointer);
  ASSERT_EQ(e().audio().started.size(), 1u);
  EXPECT_EQ(e().audio().started[0].clip, "ting");
}

// ---- light patterns ----

TEST_F(FortuneWheelTest, RestingBlinkAlternatesEveryFifthOfASecond) {
  build();
  EXPECT_TRUE(lightsOn().empty());
  std::set<int> odd, even;
  for (int i = 0; i < 29; ++i) (i % 2 ? odd : even).insert(i);
  frames(13);
  EXPECT_EQ(wheel->count, 1);
  EXPECT_EQ(lightsOn(), odd);
  frames(12);
  if (wheel->count == 2) {  // unless the draw started the running light
    EXPECT_EQ(lightsOn(), even);
  }
}

TEST_F(FortuneWheelTest, RunningLightSweepsTheRingAndResetsTheCount) {
  build();
  wheel->count = 100;  // beyond any draw of 10..29: the next blink step starts the running light
  frames(13);
  // The blink's last pattern (odd lights on) stays; the running light lights 0 on top of it.
  EXPECT_EQ(*lightsOn().begin(), 0);
  EXPECT_TRUE(lightsOn().count(1));
  int steps = 0;
  while (wheel->count != 0 && steps < 400) {
    frames(1);
    ++steps;
    // Behind the running light the ring is dark.
    const std::set<int> on = lightsOn();
    if (!on.empty() && *on.begin() > 0) {
      EXPECT_EQ(on.count(*on.begin() - 1), 0u);
    }
  }
  EXPECT_EQ(wheel->count, 0);
  EXPECT_TRUE(lightsOn().empty());
  // Each light: 0.05 s on, then one frame, so 4 frames a light at 60 frames a second.
  EXPECT_GE(steps, 28 * 4 - 2);
  EXPECT_LE(steps, 28 * 4 + 4);
}

TEST_F(FortuneWheelTest, ThreeChasersRunTenLightsApartDuringASpin) {
  build();
  frames(13);  // the resting pattern is on
  wheel->StartSpin();
  EXPECT_TRUE(lightsOn().empty());
  frames(4);  // 0.05 s
  EXPECT_EQ(lightsOn(), (std::set<int>{0, 1, 10, 11, 20, 21}));
  frames(9);  // 0.15 s later each has moved on by two
  EXPECT_EQ(lightsOn(), (std::set<int>{2, 3, 12, 13, 22, 23}));
}

TEST_F(FortuneWheelTest, PayOutReturnsToTheRestingPattern) {
  build();
  wheel->count = 3;
  wheel->StartSpin();
  untilPaid();
  EXPECT_EQ(wheel->count, 3);  // a spin neither starts nor ends the count
  EXPECT_TRUE(lightsOn().empty());
  frames(13);
  EXPECT_EQ(wheel->count, 4);
}

// ---- the next spin ----

TEST_F(FortuneWheelTest, WithoutAnAdThePlayerIsToldAndNothingChanges) {
  keys::EnableReward.set(1);
  build();
  video->click();
  ASSERT_TRUE(e().service<hd::Toast>().last().has_value());
  EXPECT_EQ(e().service<hd::Toast>().last()->text, "Ad Not Available");
  EXPECT_EQ(e().service<hd::Toast>().last()->seconds, 3);
  EXPECT_EQ(e().service<hd::Toast>().last()->position, hd::ToastPosition::Bottom);
  EXPECT_TRUE(shown(video));
  EXPECT_FALSE(shown(spin));
  EXPECT_EQ(keys::EnableReward.get(), 1);
}

}  // namespace
