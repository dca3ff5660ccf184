#pragma once
// The main menu: first-run profile and privacy, the coin balance, mode choice, level selection
// with locks and the watch-a-video unlock, coin videos, settings, exit and the outbound links.
// Its operations are bound to the menu scene's controls; other menu pieces reach it through
// `instance`.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.hpp"

namespace hd {
class AudioSource;
class Button;
class GameObject;
class Image;
class InputField;
class Slider;
class Text;
}  // namespace hd

class Main_Menu : public hd::Behaviour {
 public:
  static inline Main_Menu* instance = nullptr;

  hd::GameObject* Main_Penal = nullptr;
  hd::GameObject* Mode_Selection = nullptr;
  hd::GameObject* Level_SelectionPenal = nullptr;
  hd::GameObject* SettingPenal = nullptr;
  hd::GameObject* Exit_Penal = nullptr;
  hd::GameObject* PrivacyPenal = nullptr;
  hd::GameObject* AgePenal = nullptr;
  hd::GameObject* RewardPenal = nullptr;
  hd::GameObject* adsnotimage = nullptr;
  hd::GameObject* adsnotavailable = nullptr;
  hd::GameObject* Next_Btn = nullptr;
  std::vector<hd::Button*> Lvl_Btns;
  std::vector<hd::GameObject*> locked_Btns;
  std::vector<hd::GameObject*> rewardedimg;
  std::vector<hd::GameObject*> finished_Marks;  // the "Done" mark of each level already cleared
  hd::Text* TotalScore = nullptr;
  hd::Text* TotalScoreModes = nullptr;
  hd::Text* TotalScoreLevels = nullptr;
  hd::Slider* AgeSlider = nullptr;
  hd::Text* ageText = nullptr;
  hd::InputField* inputFieldName = nullptr;
  hd::Text* NameText = nullptr;
  hd::Text* PlayerName = nullptr;
  hd::Text* PlayerAge = nullptr;
  hd::GameObject* Sound_On_BTN = nullptr;
  hd::GameObject* Sound_Off_Btn = nullptr;
  hd::Slider* Music_Slider_ = nullptr;
  hd::AudioSource* Music = nullptr;
  std::string Btn_Click;
  hd::Image* btn = nullptr;
  hd::Image* steering = nullptr;

  // Scene choices the menu's flow leaves open.
  hd::GameObject* Garage = nullptr;        // the garage's object, opened by the main panel's garage control
  hd::GameObject* FreeModeNext = nullptr;  // what the free mode opens once the mode choice closes
  std::string StoreSite = "https://play.google.com";  // store pages are this site plus their path
  std::string DeveloperName = "Hearthday Games";      // the developer's name in the store
  std::string PrivacyPolicyUrl = "https://hearthday.example/privacy-policy";

  void start() override;
  void update() override;
  void onDestroy() override;

  void OnInputFieldValueChanged();
  void OnSliderValueChanged();
  void Save();
  void PrivacyAccept();
  void Play();
  void Mode_Selection_Back();
  void CareerMode();
  void FreeMode();
  void Character_Back();
  void Level_Selection_Back();
  void SelectLevel(int level);
  void Load_GamePlay();
  void RefreshData();
  void LevelUnlock_RewardedAds();
  void RewardedAds();
  void OkReward();
  void adsdisable();
  void imageoff();
  void Setting_on();
  void Setting_Off();
  void SoundON();
  void SoundOFF();
  void Music_Slider();
  void BtnControls();
  void SteeringControls();
  void OpenGarage();
  void Exit();
  void ExitYes();
  void ExitNo();
  void RateUs();
  void More();
  void Privay();
  void shop();
  void buttonClicked();

  // A text read as a 32-bit integer: blanks around it and one leading sign allowed.
  static std::optional<int> parseInt32(std::string_view text);
  // `site` followed by `pathAndQuery` and `value`, the value percent-encoded so that no
  // identifier or name can change the link's shape.
  static std::string storeLink(std::string_view site, std::string_view pathAndQuery, std::string_view value);

  static void reflect();

 private:
  // Locks every level first when `lockAll`; then unlocks levels 0.."Level_Cleared_Count" and
  // puts the watch-a-video badge on the one level after them.
  void refreshLevelButtons(bool lockAll);
  void showAdsNotAvailable();
  void showVideoNotReady();
  void showBalance();
  bool loadStarted_ = false;
};
