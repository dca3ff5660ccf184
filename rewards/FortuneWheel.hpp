#pragma once
// The fortune wheel's controller: buys a spin for coins, turns the disc on the config's curve,
// pays the slot the pointer touched last, plays the pegs' ticks from a pool of five sources,
// drives the rim light patterns and the spin / watch-a-video buttons. It keeps its own coin
// balance under "COINS_COUNT", apart from the garage's coins. The scene's buttons reach it
// through the listeners it adds at set-up; slots and pegs call it through `Instance()`.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "frontend/SettingsKeys.hpp"

namespace hd {
class AudioSource;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace hd

class DotLight;
class TimerForSpin;
class WheelPart;

class FortuneWheel : public hd::Behaviour {
 public:
  // The scene's one wheel; reflected as "Instance". Read it through Instance().
  static inline FortuneWheel* instance = nullptr;
  // The settings key of the balance.
  static constexpr const char* COINS_COUNT = keys::COINS_COUNT.name;

  hd::Button* spinButton = nullptr;
  hd::Button* RewardUnlockSpin_btn = nullptr;
  hd::Button* BackBtn = nullptr;
  hd::Text* coinsText = nullptr;
  hd::Text* selectedText = nullptr;
  TimerForSpin* timer4Spin = nullptr;
  hd::GameObject* wheelToRotate = nullptr;
  hd::GameObject* wheelPartsParent = nullptr;
  hd::GameObject* lightsParent = nullptr;
  hd::GameObject* winParticles = nullptr;
  int count = 0;   // steps of the resting blink since the running light last went round
  int cost = 300;  // price of one spin
  std::vector<hd::AudioSource*> audSource;
  std::vector<WheelPart*> wheelParts;
  std::vector<DotLight*> lightObjs;
  std::vector<std::string> dots;  // light sprites: [0] off, [1] on
  bool spinning = false;
  float anglePerReward = 0;  // degrees
  float anglePerLight = 0;   // degrees

  FortuneWheel() { wantsUpdate_ = false; }
  void awake() override;
  void onApplicationPause(bool paused) override;
  void onDestroy() override;

  // The scene's wheel; when none is set yet, the first one found (active or not) becomes it.
  static FortuneWheel* Instance();

  // The balance; setting it writes the label. The settings store gets it on pause and when
  // the wheel goes away.
  int Coins() const { return coins_; }
  void Coins(int value);
  // Index of the slot under the pointer, clamped to the prize table; setting it writes the
  // slot's prize to selectedText while a spin runs and clears it otherwise.
  int SelectedReward() const { return selectedReward_; }
  void SelectedReward(int value);
  int rewardCount() const;
  int lightCount() const { return int(lightObjs.size()); }
  // A fresh draw from 0 to 11, whatever the number of prizes.
  int targetToStopOn() const;

  void onClickSpinNow();
  void WatchVideoToUnlockSpinBtn();
  void EnableReward();
  void VideoNotAvailable();
  void BackToMenu();
  void StartSpin();
  void GivePrize();
  // A peg struck the pointer; the peg's sprite is not used.
  void HitStart(hd::Image* sprite);
  void PlayHitClip();
  void AnimateWheel(bool playAnim);

  // Routines.
  hd::Routine RotateWheel(float time, float maxAngle);
  hd::Routine ShowHideParticles();
  hd::Routine CountUp(hd::Text* label, int targetValue, int startingValue);
  hd::Routine PlayAnimationWhenStationary(std::string sp1, std::string sp2);
  hd::Routine SymetricLightMovement(int index);
  hd::Routine LightAnimDuringSpinning(int index);

  // Set-up arithmetic, in whole degrees as the wheel lays itself out.
  // 360 / parts in integer arithmetic: 12 gives 30, 7 gives 51; 0 for no parts.
  static float angleStep(int parts);
  // The ring positions the lights take, in order: of lights + 7 positions, all but 7..13.
  static std::vector<int> lightPositions(int lights);
  // The whole-turn angle a spin ends at: anglePerReward x target + 360 x turns.
  static float stopAngle(float anglePerReward, int target, int turns);

  static void reflect();

 private:
  void storeBalance();
  int prizeAt(int index) const;
  // The balance with the selected slot's prize added, held within the range of an int.
  int withPrize() const;
  void setLight(int index, const std::string& sprite);
  std::string formatted(int value) const;

  int coins_ = 0;
  int storedCoins_ = 0;  // the balance as the store last had it from or for the wheel
  int selectedReward_ = 0;
};
