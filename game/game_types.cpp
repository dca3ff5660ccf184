#include "game/game_types.hpp"

#include "ads/AdmobBanner.hpp"
#include "ads/AdmobBannerCustom.hpp"
#include "ads/AdmobInterstitial.hpp"
#include "ads/AdmobRewarded.hpp"
#include "ads/AdsManager.hpp"
#include "ads/AppOpenAdManager.hpp"
#include "ads/GDPRInitilizationForm.hpp"
#include "ads/adLoadingCanvas.hpp"
#include "ads/test.hpp"
#include "analytics/AnalyticsManager.hpp"
#include "analytics/FirebaseAnalytics.hpp"
#include "demo/DemoController.hpp"
#include "demo/DemoPlayer.hpp"
#include "engine/engine_types.hpp"
#include "frontend/BusSelection.hpp"
#include "frontend/DontDestroy.hpp"
#include "frontend/Loading.hpp"
#include "frontend/LoadingImage.hpp"
#include "frontend/LoadingManager.hpp"
#include "frontend/Main_Menu.hpp"
#include "frontend/SettingsPanel.hpp"
#include "frontend/Shopping.hpp"
#include "frontend/Splash.hpp"
#include "gameplay/CoinCounter.hpp"
#include "gameplay/Dialough.hpp"
#include "gameplay/Game_Play.hpp"
#include "gameplay/Level_Manager.hpp"
#include "gameplay/PlayerBody.hpp"
#include "gameplay/PlayerHandler.hpp"
#include "gameplay/TaskDoneFeedback.hpp"
#include "gameplay/TimeController.hpp"
#include "rewards/DotForSound.hpp"
#include "rewards/DotLight.hpp"
#include "rewards/FortuneWheel.hpp"
#include "rewards/FortuneWheelConfig.hpp"
#include "rewards/KW_CustomRewardMethods.hpp"
#include "rewards/KW_DailyRewardButton.hpp"
#include "rewards/KW_DailyRewards.hpp"
#include "rewards/RateUsScreen.hpp"
#include "rewards/SetSortOrder.hpp"
#include "rewards/TimerForSpin.hpp"
#include "rewards/WheelPart.hpp"
#include "world/ArrowController.hpp"
#include "world/CameraMove2.hpp"
#include "world/CheckPoint.hpp"
#include "world/Dance.hpp"
#include "world/Gate.hpp"
#include "world/IgnoreColloision.hpp"
#include "world/Level_CompleteStunt.hpp"
#include "world/Player.hpp"
#include "world/PlaceSounds.hpp"
#include "world/Rotate.hpp"
#include "world/Rotatee.hpp"
#include "world/UI_SlideIn.hpp"
#include "world/VacumeCleaner.hpp"
#include "world/door_open.hpp"
#include "world/folwcam.hpp"
#include "world/playhorn.hpp"
#include "world/triggerdoor.hpp"
#include "world/tyrerotate.hpp"

namespace game {

namespace {

// Each class describes itself to the tables in its own reflect(). Every game class derives
// from the engine's Component, so only the engine's classes must come first; the order below
// is also the order "did you mean" hints weigh equally close names in.
using Reflect = void (*)();
constexpr Reflect kGameTypes[] = {
    // demo/
    &demo::DemoController::reflect,
    &demo::DemoPlayer::reflect,
    // the loading screen's manager, then gameplay/
    &LoadingManager::reflect,
    &Dialough::reflect,
    &Level_Manager::reflect,
    &Game_Play::reflect,
    &TimeController::reflect,
    &PlayerHandler::reflect,
    &PlayerBody::reflect,
    &TaskDoneFeedback::reflect,
    &CoinCounter::reflect,
    // world/
    &ArrowController::reflect,
    &CheckPoint::reflect,
    &VacumeCleaner::reflect,
    &Dance::reflect,
    &Player::reflect,
    &Level_CompleteStunt::reflect,
    &Gate::reflect,
    &door_open::reflect,
    &triggerdoor::reflect,
    &IgnoreColloision::reflect,
    &Rotate::reflect,
    &Rotatee::reflect,
    &tyrerotate::reflect,
    &folwcam::reflect,
    &CameraMove2::reflect,
    &UI_SlideIn::reflect,
    &playhorn::reflect,
    &PlaceSounds::reflect,
    // ads/
    &AdmobRewarded::reflect,
    &AppOpenAdManager::reflect,
    &AdmobBanner::reflect,
    &AdmobBannerCustom::reflect,
    &AdsManager::reflect,
    &AdmobInterstitial::reflect,
    &adLoadingCanvas::reflect,
    &GDPRInitilizationForm::reflect,
    &test::reflect,
    // analytics/
    &AnalyticsManager::reflect,
    &FirebaseAnalytics::reflect,
    // frontend/: the boot scenes, then the menu
    &Splash::reflect,
    &Loading::reflect,
    &LoadingImage::reflect,
    &DontDestroy::reflect,
    &Main_Menu::reflect,
    &Shopping::reflect,
    &SettingsPanel::reflect,
    &BusSelection::reflect,
    // rewards/: daily rewards and the rate-us prompt, then the fortune wheel
    &KW_DailyRewards::reflect,
    &KW_DailyRewardButton::reflect,
    &KW_CustomRewardMethods::reflect,
    &RateUsScreen::reflect,
    &FortuneWheelConfig::reflect,
    &TimerForSpin::reflect,
    &WheelPart::reflect,
    &DotForSound::reflect,
    &DotLight::reflect,
    &SetSortOrder::reflect,
    &FortuneWheel::reflect,
};

}  // namespace

void registerGameTypes() {
  // A second registration would list every field twice.
  static bool done = false;
  if (done) return;
  done = true;
  hd::registerEngineTypes();
  for (Reflect reflect : kGameTypes) reflect();
}

}  // namespace game
