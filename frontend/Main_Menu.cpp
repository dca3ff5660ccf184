/*
 * Runs the main menu: its handlers swap panels, while the settings keys carry what has to outlast
 * the scene, such as coins, the cleared count and the chosen level. start fills the labels from
 * those keys and, once the privacy step has been accepted, goes straight to the main panel. The
 * level buttons are derived from the cleared count by refreshLevelButtons, which runs again
 * whenever a reward may have changed it. Rewarded videos answer through callbacks that hold a
 * component handle instead of the menu itself.
 */
#include "frontend/Main_Menu.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "ads/AdmobRewarded.hpp"
#include "ads/AdsManager.hpp"
#include "ads/AppOpenAdManager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/vehicle/driving_controls.hpp"
#include "frontend/LoadingManager.hpp"
#include "frontend/SettingsKeys.hpp"
#include "frontend/Shopping.hpp"
#include "frontend/Splash.hpp"

using hd::engine;

namespace {

AdsManager* ads() { return AdsManager::instance; }

void setActive(hd::GameObject* o, bool on) {
  if (o) o->setActive(on);
}

void setText(hd::Text* label, std::string text) {
  if (label) label->text = std::move(text);
}

// Gives null both for an index outside the list and for an empty slot. The level lists can differ
// in length, and setActive accepts null, so callers can pass the result straight on.
template <class T>
T* entry(const std::vector<T*>& list, int index) {
  return index >= 0 && std::size_t(index) < list.size() ? list[std::size_t(index)] : nullptr;
}

// The rewarded component on the ads coordinator, if there is one.
AdmobRewarded* rewarded() { return ads() ? ads()->admobRewarded : nullptr; }

// A reward can arrive after the menu is gone (the video outlives a scene change): the stored
// part of the reward is given anyway, and only the panels need the menu.
Main_Menu* menuOf(hd::ComponentHandle h) { return static_cast<Main_Menu*>(hd::Component::fromHandle(h)); }

}  // namespace

void Main_Menu::start() {
  // SoundOFF mutes the engine-wide volume and stores nothing, so the menu comes up audible each
  // time it starts.
  engine().audio().volume = 1;
  showBalance();
  setText(TotalScoreModes, std::to_string(keys::Coins.get()));
  setText(TotalScoreLevels, std::to_string(keys::Coins.get()));
  instance = this;
  // Puts the clock back to normal speed, whatever the previous scene left behind.
  engine().time().timeScale = 1;
  refreshLevelButtons(true);
  // The highlight shows the driving controls the kit will use, as stored.
  if (hd::storedDrivingStyle() == hd::DrivingStyle::SteeringWheel) SteeringControls();
  else BtnControls();
  // PrivacyAccept sets this key. Until then the panels stay as the scene has them, which leaves
  // the age and privacy steps in charge.
  if (keys::Check.get() == 1) {
    setActive(Main_Penal, true);
    setActive(PrivacyPenal, false);
    setActive(AgePenal, false);
  }
  setText(NameText, keys::UserName.get());
  setText(ageText, std::to_string(keys::UserAge.get()));
  if (Splash::instance && Splash::instance->isSplashAds && AppOpenAdManager::instance)
    AppOpenAdManager::instance->ShowAppOpenAd();
  if (ads()) ads()->_ShowBannerAd("EnterPositionIfRequried");
  // Lowered only after the test above has read it. A later return to the menu then shows no
  // app-open ad, unless something raises the flag again.
  if (Splash::instance) Splash::instance->isSplashAds = false;
}

// The pointer outlives the scene otherwise.
void Main_Menu::onDestroy() {
  // Another menu may have started before this one is destroyed; its pointer must not be wiped.
  if (instance == this) instance = nullptr;
}

// Polls the store, so these two labels follow a saved profile without Save having to know about
// them.
void Main_Menu::update() {
  setText(PlayerName, keys::UserName.get());
  setText(PlayerAge, std::to_string(keys::UserAge.get()));
}

void Main_Menu::showBalance() { setText(TotalScore, std::to_string(keys::Coins.get())); }

// ---- Profile -------------------------------------------------------------------------------

void Main_Menu::OnInputFieldValueChanged() {
  if (inputFieldName) setText(NameText, "Name: " + inputFieldName->text());
}

void Main_Menu::OnSliderValueChanged() {
  // Cuts the fraction off, so 17.9 shows as 17. The label has to stay a plain whole number,
  // because Save parses the age back out of it.
  if (AgeSlider) setText(ageText, std::to_string(int(std::trunc(AgeSlider->value()))));
}

// Takes the profile from the labels, not from the input field and the slider. If the age does not
// parse, neither name nor age is stored; the privacy panel follows either way.
void Main_Menu::Save() {
  const std::string name = NameText ? NameText->text : std::string();
  const std::optional<int> age = parseInt32(ageText ? std::string_view(ageText->text) : std::string_view());
  if (age) {
    // Batched so that name and age are written as one change.
    keys::batch([&] {
      keys::UserName.set(name);
      keys::UserAge.set(*age);
    });
    keys::flush();
  }
  setActive(AgePenal, false);
  setActive(PrivacyPenal, true);
  if (age) keys::Age.set(1);
}

// Ends the first-run steps; the stored key makes start skip them from then on.
void Main_Menu::PrivacyAccept() {
  setActive(Main_Penal, true);
  setActive(PrivacyPenal, false);
  keys::Check.set(1);
}

// ---- Panels ---------------------------------------------------------------------------------

void Main_Menu::Play() {
  buttonClicked();
  setActive(Main_Penal, false);
  setActive(Mode_Selection, true);
  // The custom banner raised here belongs to the mode panel, so the handlers that leave that panel
  // take it down.
  if (ads()) {
    ads()->_ShowCustomBanner();
    ads()->_ShowInterstitialAd();
  }
}

void Main_Menu::Mode_Selection_Back() {
  buttonClicked();
  // The custom banner came up with the mode panel; the main panel does not ask for it.
  if (ads()) ads()->_DestroyCustomBannerAd();
  setActive(Mode_Selection, false);
  setActive(Main_Penal, true);
  buttonClicked();
}

void Main_Menu::CareerMode() {
  // Play raised this banner with the mode panel, and the level panel does not use it.
  if (ads()) ads()->_DestroyCustomBannerAd();
  buttonClicked();
  setActive(Mode_Selection, false);
  setActive(Level_SelectionPenal, true);
}

void Main_Menu::FreeMode() {
  buttonClicked();
  keys::FreeMode.set(1);
  setActive(Mode_Selection, false);
  if (ads()) {
    // Leaving the mode panel for the garage: no banner over its Buy and Select buttons.
    ads()->_DestroyCustomBannerAd();
    ads()->_ShowInterstitialAd();
  }
  // Without something to open, the player would be left with an empty screen.
  setActive(FreeModeNext, true);
}

void Main_Menu::Character_Back() {
  buttonClicked();
  setActive(Level_SelectionPenal, true);
}

void Main_Menu::Level_Selection_Back() {
  buttonClicked();
  setActive(Level_SelectionPenal, false);
  setActive(Mode_Selection, true);
}

void Main_Menu::OpenGarage() {
  buttonClicked();
  setActive(Main_Penal, false);
  setActive(Garage, true);
}

// Opens the settings panel over whatever is showing and raises the custom banner; Setting_Off
// undoes both.
void Main_Menu::Setting_on() {
  buttonClicked();
  setActive(SettingPenal, true);
  if (ads()) ads()->_ShowCustomBanner();
}

void Main_Menu::Setting_Off() {
  buttonClicked();
  setActive(SettingPenal, false);
  if (ads()) ads()->_DestroyCustomBannerAd();
}

void Main_Menu::Exit() {
  buttonClicked();
  setActive(Main_Penal, false);
  setActive(Exit_Penal, true);
}

void Main_Menu::ExitYes() {
  engine().app().quit();
  buttonClicked();
}

void Main_Menu::ExitNo() {
  setActive(Exit_Penal, false);
  setActive(Main_Penal, true);
  buttonClicked();
}

void Main_Menu::shop() {
  // Without a registered shop the button does nothing.
  if (Shopping::instance) Shopping::instance->ShowShop();
}

void Main_Menu::buttonClicked() {
  // Stays silent when the menu object carries no audio source.
  if (auto* source = gameObject()->getComponent<hd::AudioSource>()) source->playOneShot(Btn_Click);
}

// ---- Levels ---------------------------------------------------------------------------------

void Main_Menu::refreshLevelButtons(bool lockAll) {
  // With `lockAll` the locks are rebuilt from scratch. Without it, buttons already open stay open
  // and more are added, which is enough as long as the count only grows.
  if (lockAll) {
    for (hd::Button* b : Lvl_Btns)
      if (b) b->interactable = false;
    for (hd::GameObject* lock : locked_Btns) setActive(lock, true);
  }
  // The count is also the index of the next level to play, hence the inclusive bound below. With 3
  // cleared out of 14, levels 0 to 3 open, 0 to 2 carry the finished mark and level 4 gets the
  // video badge. With 13 cleared all are open and no badge is left to place.
  const int count = keys::Level_Cleared_Count.get();
  for (int i = 0; i <= count && std::size_t(i) < Lvl_Btns.size(); ++i) {
    if (hd::Button* b = entry(Lvl_Btns, i)) b->interactable = true;
    setActive(entry(locked_Btns, i), false);
    setActive(entry(rewardedimg, i), false);
  }
  // Clears the badges before placing one; otherwise an old badge past the open range could remain
  // beside the new one.
  for (hd::GameObject* badge : rewardedimg) setActive(badge, false);
  for (std::size_t i = 0; i < finished_Marks.size(); ++i) setActive(finished_Marks[i], int(i) < count);
  // The one locked level that a video can unlock.
  if (count < std::numeric_limits<int>::max() && std::size_t(count + 1) < Lvl_Btns.size())
    setActive(entry(rewardedimg, count + 1), true);
}

void Main_Menu::RefreshData() { refreshLevelButtons(false); }

void Main_Menu::SelectLevel(int level) {
  buttonClicked();
  // Only a level the menu has a button for: the gameplay scene indexes its lists with it.
  if (level < 0 || std::size_t(level) >= Lvl_Btns.size()) {
    engine().log().error("Main_Menu: no level " + std::to_string(level));
    return;
  }
  // The choice travels to the gameplay scene through the store. Next appears only after a valid
  // level has been written, so the player is not offered a start without one.
  keys::Levels.set(level);
  setActive(Next_Btn, true);
}

void Main_Menu::Load_GamePlay() {
  // A second tap while the overlay is up would start a second load of the same scene.
  if (loadStarted_) return;
  if (!LoadingManager::instance) {
    engine().log().error("No loading overlay in this scene to load Gameplay");
    return;
  }
  // Set only once an overlay has been found, so a failed attempt can be repeated. Nothing here
  // clears it, as this scene is about to be replaced.
  loadStarted_ = true;
  LoadingManager::instance->LoadScene("Gameplay");
  if (ads()) ads()->_ShowInterstitialAd();
}

// ---- Rewarded videos ------------------------------------------------------------------------

void Main_Menu::showAdsNotAvailable() {
  setActive(adsnotavailable, true);
  engine().log().info("Ads is not available");
  // The delayed call goes by name, so the string must match the name under which reflect registers
  // the method.
  invoke("imageoff", 2);
  refreshLevelButtons(false);
}

// The notice for the coin video. Unlike showAdsNotAvailable it leaves the level buttons alone,
// since no level was at stake; adsdisable takes it down again.
void Main_Menu::showVideoNotReady() {
  setActive(adsnotimage, true);
  invoke("adsdisable", 3);
}

void Main_Menu::LevelUnlock_RewardedAds() {
  AdmobRewarded* video = rewarded();
  if (!video || !video->adisLoaded) {
    showAdsNotAvailable();
    return;
  }
  // Captured in place of `this`, which would dangle if the menu were destroyed before the video
  // answers.
  const hd::ComponentHandle self = handle();
  video->ShowRewardedVideo(
      [self] {
        // One more cleared level opens the badged one: a count of 3 becomes 4, and level 4
        // unlocks. The store is flushed before the menu is touched, so the reward does not depend
        // on the menu.
        keys::Level_Cleared_Count.add(1);
        keys::flush();
        if (Main_Menu* menu = menuOf(self)) menu->refreshLevelButtons(true);
      },
      [self] {
        if (Main_Menu* menu = menuOf(self)) menu->showAdsNotAvailable();
      });
  engine().log().info("adsshow");
  // Runs as soon as the video call returns, whether or not the reward has come; the reward
  // callback therefore refreshes again by itself.
  refreshLevelButtons(true);
}

void Main_Menu::RewardedAds() {
  AdmobRewarded* video = rewarded();
  if (!video || !video->adisLoaded) {
    showVideoNotReady();
    return;
  }
  const hd::ComponentHandle self = handle();
  video->ShowRewardedVideo(
      [self] {
        // Coins are stored first and the panel comes second. The balance label keeps its old
        // number until OkReward rereads the store.
        keys::Coins.add(200);
        keys::flush();
        if (Main_Menu* menu = menuOf(self)) setActive(menu->RewardPenal, true);
        engine().log().info("Give Reward coins");
      },
      [self] {
        if (Main_Menu* menu = menuOf(self)) menu->showVideoNotReady();
      });
}

// Reads the balance from the store, so coins added by the callback show up when the player closes
// the reward panel.
void Main_Menu::OkReward() {
  showBalance();
  setActive(RewardPenal, false);
}

void Main_Menu::adsdisable() { setActive(adsnotimage, false); }

void Main_Menu::imageoff() { setActive(adsnotavailable, false); }

// ---- Settings -------------------------------------------------------------------------------

void Main_Menu::SoundON() {
  buttonClicked();
  engine().audio().volume = 1;
  setActive(Sound_On_BTN, true);
  setActive(Sound_Off_Btn, false);
}

void Main_Menu::SoundOFF() {
  buttonClicked();
  engine().audio().volume = 0;
  setActive(Sound_On_BTN, false);
  setActive(Sound_Off_Btn, true);
}

// Sets the volume of the music source alone. The sound buttons change the engine-wide volume, so
// neither control overwrites the other's value.
void Main_Menu::Music_Slider() {
  if (Music && Music_Slider_) Music->volume = Music_Slider_->value();
}

// Only recolours the two images and stores no driving style, so start can call it to mirror the
// stored choice without changing it.
void Main_Menu::BtnControls() {
  if (btn) btn->color = hd::Color::green();
  if (steering) steering->color = hd::Color::white();
}

void Main_Menu::SteeringControls() {
  if (btn) btn->color = hd::Color::white();
  if (steering) steering->color = hd::Color::green();
}

// ---- Links ----------------------------------------------------------------------------------

void Main_Menu::RateUs() {
  buttonClicked();
  // A dotted identifier passes through unchanged, because dots are not escaped.
  engine().app().openUrl(storeLink(StoreSite, "/store/apps/details?id=", engine().app().identifier));
}

void Main_Menu::More() {
  buttonClicked();
  // A name made of several words needs the escaping: "My Studio" goes out as "My%20Studio".
  engine().app().openUrl(storeLink(StoreSite, "/store/apps/developer?id=", DeveloperName));
}

void Main_Menu::Privay() {
  buttonClicked();
  engine().app().openUrl(PrivacyPolicyUrl);
}

// Trailing slashes come off the site because the path brings its own. Only `value` is
// percent-encoded, so site and path must arrive ready for use and `value` must arrive raw, or its
// percent signs would be escaped again.
std::string Main_Menu::storeLink(std::string_view site, std::string_view pathAndQuery, std::string_view value) {
  while (!site.empty() && site.back() == '/') site.remove_suffix(1);
  std::string link(site);
  link += pathAndQuery;
  static constexpr char kHex[] = "0123456789ABCDEF";
  // Read as unsigned char because isalnum is undefined for negative values and the shift below
  // needs 0 to 255 to index the table.
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      link += char(c);
    } else {
      // Each remaining byte becomes a percent sign and two hex digits, high half first: a space,
      // 0x20, gives "%20". A multi-byte UTF-8 character is escaped byte by byte, so é turns into
      // "%C3%A9".
      link += '%';
      link += kHex[c >> 4];
      link += kHex[c & 0xF];
    }
  }
  return link;
}

// Accepts blanks around the number, one optional sign and decimal digits, and gives nullopt for
// anything else. " 42 " gives 42 and "+7" gives 7, while "4 2", "12a", a lone "-" and empty text
// all fail.
std::optional<int> Main_Menu::parseInt32(std::string_view text) {
  // The range from tab to carriage return also covers line feed, vertical tab and form feed.
  auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  bool negative = false;
  // from_chars takes a minus but no plus, so the sign comes off here and only a minus is put back.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  // Read with the sign so that the most negative value still fits.
  std::string digits = negative ? "-" : "";
  digits += text;
  int value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Rejects numbers outside the range of int: with 32 bits "2147483648" fails, while "-2147483648"
  // still parses.
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// ---- Reflection -----------------------------------------------------------------------------

void Main_Menu::reflect() {
  // `Music_Slider_` is the slider field and `Music_Slider` the handler; the trailing underscore
  // keeps the two registered names apart.
  hd::TypeRegistry::global()
      .add<Main_Menu>("Main_Menu")
      .base<hd::Component>()
      .staticField("instance", &Main_Menu::instance)
      .field("Main_Penal", &Main_Menu::Main_Penal)
      .field("Mode_Selection", &Main_Menu::Mode_Selection)
      .field("Level_SelectionPenal", &Main_Menu::Level_SelectionPenal)
      .field("SettingPenal", &Main_Menu::SettingPenal)
      .field("Exit_Penal", &Main_Menu::Exit_Penal)
      .field("PrivacyPenal", &Main_Menu::PrivacyPenal)
      .field("AgePenal", &Main_Menu::AgePenal)
      .field("RewardPenal", &Main_Menu::RewardPenal)
      .field("adsnotimage", &Main_Menu::adsnotimage)
      .field("adsnotavailable", &Main_Menu::adsnotavailable)
      .field("Next_Btn", &Main_Menu::Next_Btn)
      .field("Lvl_Btns", &Main_Menu::Lvl_Btns)
      .field("locked_Btns", &Main_Menu::locked_Btns)
      .field("rewardedimg", &Main_Menu::rewardedimg)
      .field("finished_Marks", &Main_Menu::finished_Marks)
      .field("TotalScore", &Main_Menu::TotalScore)
      .field("TotalScoreModes", &Main_Menu::TotalScoreModes)
      .field("TotalScoreLevels", &Main_Menu::TotalScoreLevels)
      .field("AgeSlider", &Main_Menu::AgeSlider)
      .field("ageText", &Main_Menu::ageText)
      .field("inputFieldName", &Main_Menu::inputFieldName)
      .field("NameText", &Main_Menu::NameText)
      .field("PlayerName", &Main_Menu::PlayerName)
      .field("PlayerAge", &Main_Menu::PlayerAge)
      .field("Sound_On_BTN", &Main_Menu::Sound_On_BTN)
      .field("Sound_Off_Btn", &Main_Menu::Sound_Off_Btn)
      .field("Music_Slider_", &Main_Menu::Music_Slider_)
      .field("Music", &Main_Menu::Music)
      .field("Btn_Click", &Main_Menu::Btn_Click)
      .field("btn", &Main_Menu::btn)
      .field("steering", &Main_Menu::steering)
      .field("Garage", &Main_Menu::Garage)
      .field("FreeModeNext", &Main_Menu::FreeModeNext)
      .field("StoreSite", &Main_Menu::StoreSite)
      .field("DeveloperName", &Main_Menu::DeveloperName)
      .field("PrivacyPolicyUrl", &Main_Menu::PrivacyPolicyUrl)
      .method("OnInputFieldValueChanged", &Main_Menu::OnInputFieldValueChanged)
      .method("OnSliderValueChanged", &Main_Menu::OnSliderValueChanged)
      .method("Save", &Main_Menu::Save)
      .method("PrivacyAccept", &Main_Menu::PrivacyAccept)
      .method("Play", &Main_Menu::Play)
      .method("Mode_Selection_Back", &Main_Menu::Mode_Selection_Back)
      .method("CareerMode", &Main_Menu::CareerMode)
      .method("FreeMode", &Main_Menu::FreeMode)
      .method("Character_Back", &Main_Menu::Character_Back)
      .method("Level_Selection_Back", &Main_Menu::Level_Selection_Back)
      .method("SelectLevel", &Main_Menu::SelectLevel)
      .method("Load_GamePlay", &Main_Menu::Load_GamePlay)
      .method("RefreshData", &Main_Menu::RefreshData)
      .method("LevelUnlock_RewardedAds", &Main_Menu::LevelUnlock_RewardedAds)
      .method("RewardedAds", &Main_Menu::RewardedAds)
      .method("OkReward", &Main_Menu::OkReward)
      .method("adsdisable", &Main_Menu::adsdisable)
      .method("imageoff", &Main_Menu::imageoff)
      .method("Setting_on", &Main_Menu::Setting_on)
      .method("Setting_Off", &Main_Menu::Setting_Off)
      .method("SoundON", &Main_Menu::SoundON)
      .method("SoundOFF", &Main_Menu::SoundOFF)
      .method("Music_Slider", &Main_Menu::Music_Slider)
      .method("BtnControls", &Main_Menu::BtnControls)
      .method("SteeringControls", &Main_Menu::SteeringControls)
      .method("OpenGarage", &Main_Menu::OpenGarage)
      .method("Exit", &Main_Menu::Exit)
      .method("ExitYes", &Main_Menu::ExitYes)
      .method("ExitNo", &Main_Menu::ExitNo)
      .method("RateUs", &Main_Menu::RateUs)
      .method("More", &Main_Menu::More)
      .method("Privay", &Main_Menu::Privay)
      .method("shop", &Main_Menu::shop)
      .method("buttonClicked", &Main_Menu::buttonClicked);
}
