#pragma once
// The ads coordinator: the one object through which the game asks for advertisements. It sits
// on one scene object with the ad format components (each an AdFormatComponent, one row of the
// coordinator's format list), hands them their unit ids and test mode in one configuration
// step when it is created, initialises the ads network at its start and offers the app-open
// ad when the player comes back from the background. Every request but `_ResetBannerPosition`
// is dropped until the network has reported its initialisation (`adsLoaded`); a request never
// blocks and never reports back. Reached through `AdsManager::instance`.
#include <cstdint>
#include <string>

#include "ads/ANRHandler.hpp"
#include "ads/AdsConfig.hpp"
#include "ads/BannerPosition.hpp"
#include "engine/core/behaviour.hpp"

namespace hd {
class GameObject;
struct InitializationStatus;
enum class AppState;
}  // namespace hd

class AdmobBanner;
class AdmobBannerCustom;
class AdmobInterstitial;
class AdmobRewarded;
class AppOpenAdManager;

class AdsManager : public hd::Behaviour {
 public:
  enum class AdsType { TestAds = 0, LiveAds = 1 };

  static inline AdsManager* instance = nullptr;

  bool interstitialBool = false;
  bool ScreenChangeBool = false;
  // The native plugin starter, made with the coordinator; its start step runs it last.
  ANRHandler handler;
  bool adsLoaded = false;
  bool isPaused = false;
  AdsType adsType = AdsType::TestAds;
  BannerPosition bannerPosition = BannerPosition::BottomCenter;
  AdmobInterstitial* admobInterstitial = nullptr;
  AdmobBanner* admobBanner = nullptr;
  AdmobBannerCustom* admobBannerCustom = nullptr;
  AdmobRewarded* admobRewarded = nullptr;
  AppOpenAdManager* AdmobAPOpen = nullptr;
  std::string APPOpenID;
  std::string BannerID_LF, BannerID_MF, BannerID_HF;
  std::string CustomBannerID_LF, CustomBannerID_MF, CustomBannerID_HF;
  std::string InterstitialID_HF_50, InterstitialID_HF_40, InterstitialID_HF_30, InterstitialID_HF_20,
      InterstitialID_HF_10, InterstitialID_HF, InterstitialID_MF, InterstitialID_LF;
  std::string RewardedID;
  hd::GameObject* adLoadingBG = nullptr;

  AdsManager() { wantsUpdate_ = false; }
  void awake() override;
  void start() override;
  void onApplicationPause(bool paused) override;
  void onDisable() override;
  void onDestroy() override;

  void _ShowInterstitialAd();
  void _ShowBannerAd(std::string Position);
  void _HideBannerAd();
  void _DestroyBannerAd();
  void _ShowCustomBanner();
  void _DestroyCustomBannerAd();
  void _ResetBannerPosition(BannerPosition position);
  // Scene-binding form of _ResetBannerPosition (a button passes the position's number).
  void ResetBannerPositionTo(int position);
  // Stops listening to the network's app-state notices; for scene controls.
  void DestroyAppOpenAd();

  static void reflect();

 private:
  // The unit ids and test mode every format component takes at creation.
  AdsConfig config() const;
  // The single gate in front of every request.
  bool ready() const { return adsLoaded; }
  void onInitializationComplete(const hd::InitializationStatus& status);
  void onAppStateChanged(hd::AppState state);
  // Raises the ad-loading panel when the waterfall holds an ad, and asks it to show.
  hd::Routine interstitialRoutine();
  // The audio pause taken with the panel, handed back once the panel is down and no
  // full-screen ad is on screen any more.
  void holdAudio();
  hd::Routine releaseAudioWhenClear();
  void releaseAudio();
  bool holdsAudio_ = false;

  std::uint64_t appStateSubscription_ = 0;  // 0: not subscribed
};
