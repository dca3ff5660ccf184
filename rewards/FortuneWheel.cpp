/*
 * Runs the fortune wheel from payment to prize. A click takes the cost from the balance in memory
 * and starts RotateWheel; when the turn ends, the celebration and the count-up run side by side,
 * and GivePrize then adds the prize and puts the video button in place of the spin button. An
 * earned video swaps the buttons back. The coins reach the store only on pause or when the wheel
 * is destroyed. The light patterns are routines that restart themselves, and AnimateWheel stops
 * every routine of the wheel, so it has to run before a spin's own routines start.
 */
#include "rewards/FortuneWheel.hpp"

#include <algorithm>
#include <cmath>

#include "ads/AdmobRewarded.hpp"
#include "ads/AdsManager.hpp"
#include "engine/ads_sdk/while_alive.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/reflection.hpp"
#include "engine/engine_types.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/toast/toast.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "rewards/DotLight.hpp"
#include "rewards/FortuneWheelConfig.hpp"
#include "rewards/TimerForSpin.hpp"
#include "rewards/WheelPart.hpp"

using hd::engine;

namespace {

constexpr int kStopDraws = 12;          // the stop draw has twelve values, whatever the prizes
constexpr int kLightGapStart = 7;       // the ring leaves out positions 7..13
constexpr int kLightGapLength = 7;
constexpr int kAudioPoolSize = 5;
// The count-up has to stay shorter than the celebration: GivePrize follows the celebration and
// stops all routines, which would cut a longer count short.
constexpr double kCountUpSeconds = 1.5;
constexpr double kCelebrationSeconds = 2.5;

// Both overloads accept null, so a reference the scene leaves unset is skipped.
void setActive(hd::GameObject* o, bool on) {
  if (o) o->setActive(on);
}
void setActive(hd::Component* c, bool on) {
  if (c) setActive(c->gameObject(), on);
}

// Every T in the subtree of `root`, itself first, in hierarchy order, active or not: the set-up
// runs while the scene wakes, before the children count as active.
template <class T>
std::vector<T*> componentsUnder(hd::GameObject* root) {
  std::vector<T*> out;
  if (!root) return out;
  root->visit([&out](hd::GameObject& o) {
    for (const auto& c : o.components())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  });
  return out;
}

// Rotation of `o` about the screen axis.
void setRoll(hd::GameObject& o, float degrees, bool local) {
  const hd::Vec3 angles(0.0f, 0.0f, degrees);
  if (local) o.transform().setLocalEulerAngles(angles);
  else o.transform().setEulerAngles(angles);
}

}  // namespace

// ---- set-up ----

void FortuneWheel::awake() {
  // The stored key picks the button: 1 means the next spin needs a video, 0 means it can be
  // bought. With another value both buttons stay as the scene set them.
  if (!instance) instance = this;
  const int enable = keys::EnableReward.get();
  if (enable == 1) {
    setActive(spinButton, false);
    setActive(RewardUnlockSpin_btn, true);
  } else if (enable == 0) {
    setActive(spinButton, true);
    setActive(RewardUnlockSpin_btn, false);
  }

  FortuneWheelConfig* config = FortuneWheelConfig::Instance();
  // There are two entries whatever the config holds, because the light patterns read dots[0] and
  // dots[1] without checking.
  dots.assign(2, std::string());
  if (config) {
    for (std::size_t i = 0; i < dots.size() && i < config->illuminatiDots.size(); ++i) dots[i] = config->illuminatiDots[i];
  }

  Coins(keys::COINS_COUNT.get());
  // Marks the loaded balance as already stored, so onDestroy writes only when it has changed
  // since.
  storedCoins_ = coins_;
  setActive(timer4Spin, true);

  if (spinButton) spinButton->onClick.addListener([this] { onClickSpinNow(); });
  if (RewardUnlockSpin_btn) RewardUnlockSpin_btn->onClick.addListener([this] { WatchVideoToUnlockSpinBtn(); });
  if (BackBtn) BackBtn->onClick.addListener([this] { BackToMenu(); });

  spinning = false;

  // Each part is turned back by its index times the step: with 12 prizes the step is 30 degrees
  // and part 5 sits at -150. stopAngle adds the same amount with the opposite sign, which is why
  // both must use anglePerReward.
  anglePerReward = angleStep(rewardCount());
  wheelParts = componentsUnder<WheelPart>(wheelPartsParent);
  for (int i = 0; i < rewardCount() && i < int(wheelParts.size()); ++i)
    setRoll(*wheelParts[std::size_t(i)]->gameObject(), -(anglePerReward * float(i)), true);

  lightObjs = componentsUnder<DotLight>(lightsParent);
  // The step counts the gap's seven places too. With 23 lights there are 30 places of 12 degrees;
  // light 6 sits at -72 and light 7, the first after the gap, at -168.
  anglePerLight = angleStep(lightCount() + kLightGapLength);
  const std::vector<int> positions = lightPositions(lightCount());
  for (std::size_t i = 0; i < positions.size(); ++i)
    setRoll(*lightObjs[i]->gameObject(), -(anglePerLight * float(positions[i])), true);

  // Several sources let quick ticks overlap. They get their clip in PlayHitClip, when a tick is
  // played.
  audSource.clear();
  for (int i = 0; i < kAudioPoolSize; ++i) {
    auto* source = gameObject()->addComponent<hd::AudioSource>();
    source->playOnAwake = false;
    source->loop = false;
    audSource.push_back(source);
  }

  // Comes last because the pattern needs the sprites and the lights gathered above.
  AnimateWheel(true);
}

void FortuneWheel::onApplicationPause(bool paused) {
  if (paused) storeBalance();
}

void FortuneWheel::onDestroy() {
  // Leaving the wheel by its back button or quitting keeps what was won.
  if (coins_ != storedCoins_) storeBalance();
  // Only the registered wheel clears the pointer, so a second one going away does not unregister
  // the first.
  if (instance == this) instance = nullptr;
}

// Recording the stored value lets onDestroy skip a second write after a pause that already saved
// it.
void FortuneWheel::storeBalance() {
  keys::COINS_COUNT.set(coins_);
  storedCoins_ = coins_;
  keys::flush();
}

// Searches the scene when no wheel has registered yet, and returns null once the engine is gone.
FortuneWheel* FortuneWheel::Instance() {
  if (!instance && hd::Engine::exists()) instance = engine().findObjectOfType<FortuneWheel>(true);
  return instance;
}

// The division is between integers, so the step is a whole number of degrees: 7 parts give 51, not
// 51.43. No parts give 0 rather than a division by zero.
float FortuneWheel::angleStep(int parts) { return parts > 0 ? float(360 / parts) : 0.0f; }

// Returns exactly one place per light, so its indices also fit lightObjs. Eight lights get 0 to 6
// and then 14; seven or fewer end before the gap.
std::vector<int> FortuneWheel::lightPositions(int lights) {
  std::vector<int> out;
  const int positions = lights + kLightGapLength;
  for (int j = 0; j < positions && int(out.size()) < lights; ++j) {
    if (j >= kLightGapStart && j < kLightGapStart + kLightGapLength) continue;
    out.push_back(j);
  }
  return out;
}

// Whole turns add to the travel without changing where the wheel stops: a step of 30, target 5 and
// 4 turns give 150 + 1440 = 1590 degrees, which looks the same as 150.
float FortuneWheel::stopAngle(float perReward, int target, int turns) {
  return perReward * float(target) + 360.0f * float(turns);
}

// ---- balance and selection ----

// Kept in memory; the store gets it when the app is paused or the wheel goes away.
void FortuneWheel::Coins(int value) {
  coins_ = value;
  if (coinsText) coinsText->text = formatted(value);
}

// The upper bound is kept at 0 or more because std::clamp needs its low bound not above its high
// one. The label shows the prize only while the wheel is spinning and is blank otherwise.
void FortuneWheel::SelectedReward(int value) {
  const int last = std::max(rewardCount() - 1, 0);
  selectedReward_ = std::clamp(value, 0, last);
  if (selectedText) selectedText->text = spinning ? formatted(prizeAt(selectedReward_)) : std::string();
}

int FortuneWheel::rewardCount() const {
  FortuneWheelConfig* config = FortuneWheelConfig::Instance();
  return config ? int(config->prizes.size()) : 0;
}

// The upper bound is exclusive, so the draw is 0 to 11. With 8 prizes the step is 45 degrees, and
// a draw of 11 gives 495, one turn and 135, the place of index 3.
int FortuneWheel::targetToStopOn() const { return engine().random().range(0, kStopDraws); }

// An index outside the list, or no config, counts as a prize of 0, so adding it leaves the balance
// unchanged.
int FortuneWheel::prizeAt(int index) const {
  FortuneWheelConfig* config = FortuneWheelConfig::Instance();
  if (!config || index < 0 || index >= int(config->prizes.size())) return 0;
  return config->prizes[std::size_t(index)];
}

int FortuneWheel::withPrize() const {
  // A stored balance near the top of the range stays there rather than turning negative.
  return hd::saturatingAdd(coins_, prizeAt(selectedReward_));
}

std::string FortuneWheel::formatted(int value) const {
  if (FortuneWheelConfig* config = FortuneWheelConfig::Instance()) return config->GetValueFormated(value);
  return engine().culture().formatN0(value);
}

// ---- buying and turning ----

void FortuneWheel::onClickSpinNow() {
  if (coins_ < cost) return;
  // The price stays in memory with the balance; only the video the next spin needs is stored now.
  Coins(coins_ - cost);
  // The button is locked before the turn starts so that a second click cannot pay again; GivePrize
  // sets it anew.
  if (spinButton) spinButton->interactable = false;
  StartSpin();
  // Stored at the start of the spin and not at its end, so leaving halfway still asks for a video
  // next time.
  keys::EnableReward.set(1);
}

void FortuneWheel::StartSpin() {
  if (spinning) return;
  const int target = targetToStopOn();
  // Must come before RotateWheel is started, since it stops all routines and would end the turn as
  // well.
  AnimateWheel(false);
  FortuneWheelConfig* config = FortuneWheelConfig::Instance();
  const int turns = config ? config->speedMultiplier : 0;
  const float time = config ? float(config->duration) : 0.0f;
  startRoutine(RotateWheel(time, stopAngle(anglePerReward, target, turns)));
}

// Turns the wheel from its present roll to maxAngle, with the config's curve mapping elapsed time
// to the share of the way covered. A time of 0 skips the loop, and with it the division by time,
// and goes straight to the end angle.
hd::Routine FortuneWheel::RotateWheel(float time, float maxAngle) {
  spinning = true;
  float timer = 0;
  const float startAngle = wheelToRotate ? hd::wrapDegrees(wheelToRotate->transform().eulerAngles().z) : 0.0f;
  const float delta = maxAngle - startAngle;
  while (timer < time) {
    FortuneWheelConfig* config = FortuneWheelConfig::Instance();
    const float done = config ? config->animationCurve.evaluate(timer / time) : timer / time;
    if (wheelToRotate) setRoll(*wheelToRotate, startAngle + delta * done, false);
    timer += float(engine().time().deltaTime);
    co_await hd::WaitNextFrame();
  }
  // The last frame of the loop falls short of the full time, so the exact end angle is set here.
  if (wheelToRotate) setRoll(*wheelToRotate, startAngle + delta, false);
  startRoutine(ShowHideParticles());
  // The label counts up to the total with the prize while coins_ still holds the old balance;
  // GivePrize makes the new one real.
  startRoutine(CountUp(coinsText, withPrize(), coins_));
}

hd::Routine FortuneWheel::ShowHideParticles() {
  setActive(winParticles, true);
  co_await hd::WaitForSeconds(kCelebrationSeconds);
  setActive(winParticles, false);
  GivePrize();
}

// The arithmetic is done in double, so the difference of two large ints cannot overflow. From 100
// to 400, half the time (0.75 s) shows 250. The share is capped at 1, so a long frame cannot
// overshoot the target.
hd::Routine FortuneWheel::CountUp(hd::Text* label, int targetValue, int startingValue) {
  if (label) label->text = std::to_string(startingValue);
  double t = 0;
  while (t < kCountUpSeconds) {
    co_await hd::WaitNextFrame();
    t += engine().time().deltaTime;
    const double shown = double(startingValue) + (double(targetValue) - double(startingValue)) * std::min(t / kCountUpSeconds, 1.0);
    if (label) label->text = formatted(int(std::trunc(shown)));
  }
  if (label) label->text = formatted(targetValue);
}

// The order matters: the prize is added while selectedReward_ still points at it, and only then is
// the selection set to 0. spinning is cleared before that, so SelectedReward blanks the label
// instead of showing prize 0.
void FortuneWheel::GivePrize() {
  AnimateWheel(true);
  spinning = false;
  if (spinButton) spinButton->interactable = coins_ >= cost;
  Coins(withPrize());
  SelectedReward(0);
  setActive(spinButton, false);
  setActive(RewardUnlockSpin_btn, true);
}

// ---- the next spin by rewarded video ----

void FortuneWheel::WatchVideoToUnlockSpinBtn() {
  AdmobRewarded* video = AdsManager::instance ? AdsManager::instance->admobRewarded : nullptr;
  if (!video || !video->adisLoaded) {
    VideoNotAvailable();
    return;
  }
  // The answer may come after the wheel is gone; the earned unlock is stored all the same.
  const hd::ComponentHandle self = handle();
  video->ShowRewardedVideo(
      [self] {
        if (auto* wheel = dynamic_cast<FortuneWheel*>(hd::Component::fromHandle(self))) wheel->EnableReward();
        else keys::EnableReward.set(0);
      },
      hd::whileAlive(*this, [](FortuneWheel& wheel) { wheel.VideoNotAvailable(); }));
}

// Clearing the key as well as swapping the buttons keeps the earned spin available when the wheel
// is next opened.
void FortuneWheel::EnableReward() {
  setActive(spinButton, true);
  setActive(RewardUnlockSpin_btn, false);
  keys::EnableReward.set(0);
}

void FortuneWheel::VideoNotAvailable() { engine().service<hd::Toast>().show("Ad Not Available", 3, hd::ToastPosition::Bottom); }

// Only asks for the ad; saving the balance is left to onDestroy.
void FortuneWheel::BackToMenu() {
  if (AdsManager::instance) AdsManager::instance->_ShowInterstitialAd();
}

// ---- ticks ----

void FortuneWheel::HitStart(hd::Image*) { PlayHitClip(); }

// Uses the first source that is not playing. The clip is taken from the config at each tick;
// without a config the source plays with whatever it already has.
void FortuneWheel::PlayHitClip() {
  FortuneWheelConfig* config = FortuneWheelConfig::Instance();
  for (hd::AudioSource* source : audSource) {
    if (!source || source->isPlaying()) continue;
    if (config) {
      source->clip = config->tingSound;
      source->clipLength = config->tingLength;
    }
    source->play();
    return;
  }
  // Every source is busy: this tick is dropped rather than cutting another off.
}

// ---- light patterns ----

void FortuneWheel::setLight(int index, const std::string& sprite) {
  if (index < 0 || index >= lightCount()) return;
  if (DotLight* light = lightObjs[std::size_t(index)]; light && light->spRend) light->spRend->sprite = sprite;
}

// Stops the running pattern and sets all lights to dots[0] first, so none stays lit from a pattern
// cut off halfway. A spin gets three chases, starting at lights 0, 10 and 20.
void FortuneWheel::AnimateWheel(bool playAnim) {
  stopAllRoutines();
  for (int i = 0; i < lightCount(); ++i) setLight(i, dots[0]);
  if (playAnim) {
    startRoutine(PlayAnimationWhenStationary(dots[0], dots[1]));
  } else {
    startRoutine(LightAnimDuringSpinning(0));
    startRoutine(LightAnimDuringSpinning(10));
    startRoutine(LightAnimDuringSpinning(20));
  }
}

// Shows even lights in one sprite and odd ones in the other, then restarts itself with the two
// swapped, so the ring blinks every 0.2 seconds. The limit is drawn anew on each pass from 10 to
// 29: up to a count of 9 it always goes on, and from 29 it always moves to the single running
// light.
hd::Routine FortuneWheel::PlayAnimationWhenStationary(std::string sp1, std::string sp2) {
  co_await hd::WaitForSeconds(0.2);
  ++count;
  for (int i = 0; i < lightCount(); ++i) setLight(i, i % 2 == 0 ? sp1 : sp2);
  const int r = engine().random().range(10, 30);
  if (count < r) startRoutine(PlayAnimationWhenStationary(sp2, sp1));
  else startRoutine(SymetricLightMovement(0));
}

// Lights one lamp at a time, each call starting the next index. Past the last lamp it resets
// count, without which the blinking would end after a single pass, and returns to the blinking.
hd::Routine FortuneWheel::SymetricLightMovement(int index) {
  if (index >= lightCount()) {
    count = 0;
    startRoutine(PlayAnimationWhenStationary(dots[0], dots[1]));
    co_return;
  }
  setLight(index, dots[1]);
  co_await hd::WaitForSeconds(0.05);
  setLight(index, dots[0]);
  co_await hd::WaitNextFrame();
  startRoutine(SymetricLightMovement(index + 1));
}

// Lights a pair for 0.1 seconds and moves on by two. With 24 lights the last pair is 22 and 23;
// index 24 then starts over at 0. The wait before the test keeps the restart from looping within
// one frame, even on a ring with a single light.
hd::Routine FortuneWheel::LightAnimDuringSpinning(int index) {
  if (lightCount() == 0) co_return;  // a wheel without lights has nothing to chase round
  co_await hd::WaitForSeconds(0.05);
  if (index < lightCount() - 1) {
    setLight(index, dots[1]);
    setLight(index + 1, dots[1]);
    co_await hd::WaitForSeconds(0.1);
    setLight(index, dots[0]);
    setLight(index + 1, dots[0]);
    startRoutine(LightAnimDuringSpinning(index + 2));
  } else {
    startRoutine(LightAnimDuringSpinning(0));
  }
}

// ---- reflection ----

void FortuneWheel::reflect() {
  // SelectedReward and Coins are registered as properties, not fields, so a write by name goes
  // through the setter and the label stays in step with the value.
  hd::TypeRegistry& registry = hd::TypeRegistry::global();
  registry.add<FortuneWheel>("FortuneWheel")
      .base<hd::Component>()
      .staticField("Instance", &FortuneWheel::instance)
      .field("spinButton", &FortuneWheel::spinButton)
      .field("RewardUnlockSpin_btn", &FortuneWheel::RewardUnlockSpin_btn)
      .field("BackBtn", &FortuneWheel::BackBtn)
      .field("coinsText", &FortuneWheel::coinsText)
      .field("selectedText", &FortuneWheel::selectedText)
      .field("timer4Spin", &FortuneWheel::timer4Spin)
      .field("wheelToRotate", &FortuneWheel::wheelToRotate)
      .field("wheelPartsParent", &FortuneWheel::wheelPartsParent)
      .field("lightsParent", &FortuneWheel::lightsParent)
      .field("winParticles", &FortuneWheel::winParticles)
      .property<int>("SelectedReward", [](const FortuneWheel& w) { return w.SelectedReward(); },
                     [](FortuneWheel& w, int v) { w.SelectedReward(v); })
      .property<int>("Coins", [](const FortuneWheel& w) { return w.Coins(); }, [](FortuneWheel& w, int v) { w.Coins(v); })
      .field("count", &FortuneWheel::count)
      .field("cost", &FortuneWheel::cost)
      .field("audSource", &FortuneWheel::audSource)
      .field("wheelParts", &FortuneWheel::wheelParts)
      .field("lightObjs", &FortuneWheel::lightObjs)
      .field("dots", &FortuneWheel::dots)
      .field("spinning", &FortuneWheel::spinning)
      .field("anglePerReward", &FortuneWheel::anglePerReward)
      .field("anglePerLight", &FortuneWheel::anglePerLight)
      .method("onClickSpinNow", &FortuneWheel::onClickSpinNow)
      .method("WatchVideoToUnlockSpinBtn", &FortuneWheel::WatchVideoToUnlockSpinBtn)
      .method("EnableReward", &FortuneWheel::EnableReward)
      .method("VideoNotAvailable", &FortuneWheel::VideoNotAvailable)
      .method("BackToMenu", &FortuneWheel::BackToMenu)
      .method("StartSpin", &FortuneWheel::StartSpin)
      .method("GivePrize", &FortuneWheel::GivePrize)
      .method("HitStart", &FortuneWheel::HitStart)
      .method("PlayHitClip", &FortuneWheel::PlayHitClip)
      .method("AnimateWheel", &FortuneWheel::AnimateWheel);
  // The number of prizes is worked out from the config, so there is nothing to write to and it is
  // registered as read-only.
  hd::registration::readOnly<FortuneWheel, int>(registry, "rewardCount", [](const FortuneWheel& w) { return w.rewardCount(); });
  hd::registration::readOnly<FortuneWheel, int>(registry, "lightCount", [](const FortuneWheel& w) { return w.lightCount(); });
}
