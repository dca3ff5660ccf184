#pragma once
// The app-open ad: a behaviour on the ads coordinator's object that keeps one app-open ad
// loaded. The coordinator shows it when the player returns from the background, and the
// main menu at its first start after boot, through `AppOpenAdManager::instance`.
#include <memory>
#include <string>
#include <vector>

#include "ads/AdFormatComponent.hpp"
#include "engine/services/clock.hpp"

namespace hd {
class AppOpenAd;
}

class AppOpenAdManager : public AdFormatComponent {
 public:
  static inline AppOpenAdManager* instance = nullptr;
  // The ads network vendor's published test unit, loaded in test mode.
  static constexpr const char* kTestUnitId = "ca-app-pub-3940256099942544/9257395921";
  // A held ad counts as available for this long after it loaded.
  static constexpr double kAvailableHours = 4;

  std::string APP_OpenUnitID;
  std::shared_ptr<hd::AppOpenAd> ad;
  bool isShowingAd = false;
  hd::DateTime loadTime;  // UTC

  void start() override;
  void onDestroy() override;

  // Shows the held ad if the network says it can be shown; otherwise requests one.
  void ShowAppOpenAd();
  void LoadAd();
  // An ad is held and it loaded less than four hours ago. ShowAppOpenAd does not ask.
  bool IsAdAvailable() const;

  static void reflect();

 private:
  std::vector<UnitSlot> unitSlots() override { return {{"APPOpenID", &APP_OpenUnitID}}; }
  const char* testUnitId() const override { return kTestUnitId; }
  void attachHandlers(hd::AppOpenAd& loaded);
};
