/*
 * Handles the gameplay scene's buttons: the start panel, the action button and the commands that
 * arrive by name in OnClickFunction(). It switches panels, shows or removes ads, advances the
 * stored level and asks the loading overlay for the next scene. start() publishes the component as
 * Game and hooks up the play button. Ads, overlay and player are reached through static instances
 * that may be null, so their uses are guarded.
 */
#include "gameplay/Game_Play.hpp"

#include <algorithm>
#include <iterator>

#include "ads/AdsManager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/ui/button.hpp"
#include "frontend/LevelCount.hpp"
#include "frontend/LoadingManager.hpp"
#include "frontend/SettingsKeys.hpp"
#include "gameplay/PlayerHandler.hpp"

using hd::engine;

namespace {
AdsManager* ads() { return AdsManager::instance; }

void loadScene(const std::string& name) {
  // The overlay does the loading; without one the request is logged and dropped.
  if (LoadingManager::instance) LoadingManager::instance->LoadScene(name);
  else engine().log().error("No loading overlay in this scene to load " + name);
}
}  // namespace

void Game_Play::start() {
  // The time scale belongs to the engine, so a value left by the previous scene would otherwise
  // carry over.
  engine().time().timeScale = 1;
  Game = this;
  if (PlayBtn) PlayBtn->onClick.addListener([this] { PlayBtnFn(); });
  if (ads()) ads()->_ShowCustomBanner();
}

void Game_Play::PlayBtnFn() {
  if (StartPenal) StartPenal->setActive(false);
  // The panel is hidden before this test, so the play button works without an ads manager too.
  if (!ads()) return;
  ads()->_DestroyCustomBannerAd();
  ads()->_ShowInterstitialAd();
  ads()->_ShowBannerAd("");
}

void Game_Play::buttonClicked() {
  if (auto* click = gameObject()->getComponent<hd::AudioSource>()) click->play();
}

void Game_Play::OnClickFunction(std::string Name) {
  // Matching is exact, case included. A command needs an entry here as well as a branch below, or
  // it never reaches the branch.
  static constexpr const char* kCommands[] = {"nexttask", "Pause",    "Resume", "Restart", "Home",
                                              "Next",     "Settings", "Quit",   "Horn"};
  // A name that is no command does nothing at all, not even the click.
  if (std::find(std::begin(kCommands), std::end(kCommands), Name) == std::end(kCommands)) return;
  buttonClicked();
  if (Name == "nexttask") {
    if (PlayerHandler::Instance && PlayerHandler::Instance->Fadedimagecompleted)
      PlayerHandler::Instance->Fadedimagecompleted->setActive(false);
  } else if (Name == "Pause") {
    if (Pause_Penal) Pause_Penal->setActive(true);
    if (ads()) {
      ads()->_ShowCustomBanner();
      ads()->_ShowInterstitialAd();
    }
  } else if (Name == "Resume") {
    // Takes down the custom banner that Pause put up.
    if (ads()) ads()->_DestroyCustomBannerAd();
    if (Pause_Penal) Pause_Penal->setActive(false);
    // The pause key resumes from over the settings too: they go with the pause panel.
    if (Settings_Penal) Settings_Penal->setActive(false);
    engine().time().timeScale = 1;
  } else if (Name == "Restart") {
    if (ads()) ads()->_DestroyCustomBannerAd();
    // No time scale is set on this path; start() does it when the gameplay scene's new Game_Play
    // begins.
    loadScene("Gameplay");
  } else if (Name == "Home") {
    if (ads()) ads()->_DestroyCustomBannerAd();
    loadScene("MainMenu");
    if (ads()) ads()->_ShowInterstitialAd();
  } else if (Name == "Next") {
    // The wrap to 0 is only a step: the store never holds it alone.
    keys::batch([] {
      // With 14 levels a stored 13 goes to 0 and then to 1, while a stored 5 becomes 6.
      if (keys::Levels.get() == kLevelCount - 1) keys::Levels.set(0);
      keys::Levels.set(keys::Levels.get() + 1);
    });
    loadScene("Gameplay");
    engine().time().timeScale = 1;
  } else if (Name == "Settings") {
    if (Settings_Penal) Settings_Penal->setActive(true);
  } else if (Name == "Quit") {
    // Stored settings are flushed before the quit is requested.
    keys::flush();
    engine().app().quit();
  }
  // "Horn": the click sound only.
}

void Game_Play::ActionOn() {
  if (ActionPerformButton) ActionPerformButton->setActive(true);
}

void Game_Play::ActionButtonOff() {
  if (ActionPerformButton) ActionPerformButton->setActive(false);
}

void Game_Play::ActionPerform() {
  if (PlayerHandler::Instance) PlayerHandler::Instance->TakeAction();
  buttonClicked();
}

void Game_Play::reflect() {
  hd::TypeRegistry::global()
      .add<Game_Play>("Game_Play")
      .base<hd::Component>()
      .staticField("Game", &Game_Play::Game)
      .field("Pause_Penal", &Game_Play::Pause_Penal)
      .field("ActionPerformButton", &Game_Play::ActionPerformButton)
      .field("PlayBtn", &Game_Play::PlayBtn)
      .field("StartPenal", &Game_Play::StartPenal)
      .field("Settings_Penal", &Game_Play::Settings_Penal)
      .method("OnClickFunction", &Game_Play::OnClickFunction)
      .method("buttonClicked", &Game_Play::buttonClicked)
      .method("PlayBtnFn", &Game_Play::PlayBtnFn)
      .method("ActionOn", &Game_Play::ActionOn)
      .method("ActionButtonOff", &Game_Play::ActionButtonOff)
      .method("ActionPerform", &Game_Play::ActionPerform);
}

void Game_Play::onDestroy() {
  // A newer Game_Play may already have claimed Game, and its pointer must survive the end of this
  // one.
  if (Game == this) Game = nullptr;
}
