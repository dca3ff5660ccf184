#pragma once
// The interstitial waterfall: a behaviour on the ads coordinator's object that keeps
// interstitials ready from eight ad units ranked from the top floor down (hf_50, hf_40,
// hf_30, hf_20, hf_10, hf, mf, lf). It loads the top floor first and walks down only while
// loads fail; after each shown ad and after a walk reaches the bottom it comes back to the
// top 10 seconds later. The coordinator fills its unit ids and test flag when it is created
// and calls `ShowInterstitial` from its interstitial routine.
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdFormatComponent.hpp"

namespace hd {
class InterstitialAd;
struct AdError;
}  // namespace hd

class AdmobInterstitial : public AdFormatComponent {
 public:
  // The ads network vendor's published test unit, loaded by every floor in test mode.
  static constexpr const char* kTestUnitId = "ca-app-pub-3940256099942544/1033173712";
  // The top-floor retry: a delayed call of this operation, at most one pending.
  static constexpr const char* kRetryName = "RequestInterstitial_hf_50";
  static constexpr double kRetrySeconds = 10;
  static constexpr std::size_t kFloors = 8;

  std::string interstitialId_hf_50, interstitialId_hf_40, interstitialId_hf_30, interstitialId_hf_20,
      interstitialId_hf_10, interstitialId_hf, interstitialId_mf, interstitialId_lf;
  bool bool_interstitialId_hf_50 = false, bool_interstitialId_hf_40 = false, bool_interstitialId_hf_30 = false,
       bool_interstitialId_hf_20 = false, bool_interstitialId_hf_10 = false, bool_interstitialId_hf = false,
       bool_interstitialId_mf = false, bool_interstitialId_lf = false;
  // Each floor's ad object; kept after its ad was shown, until the floor is requested again.
  std::shared_ptr<hd::InterstitialAd> interstitial_lf, interstitial_mf, interstitial_hf, interstitial_hf_50,
      interstitial_hf_40, interstitial_hf_30, interstitial_hf_20, interstitial_hf_10;

  void start() override;
  void onDestroy() override;

  // Shows the highest floor's showable ad; with none, requests the top floor at once.
  void ShowInterstitial();
  void RequestInterstitial_hf_50();

  // Floors by their place in the order, 0 = hf_50 ... 7 = lf: "hf_50", ..., "lf".
  static const char* floorName(std::size_t floor);
  bool loaded(std::size_t floor) const;
  const std::shared_ptr<hd::InterstitialAd>& adOf(std::size_t floor) const;
  const std::string& unitOf(std::size_t floor) const;
  // At least one floor holds an ad object (shown or not): the coordinator raises its panel.
  bool HoldsAnAd() const;

  static void reflect();

 private:
  struct Floor;
  static const std::array<Floor, kFloors>& floors();
  std::vector<UnitSlot> unitSlots() override;
  const char* testUnitId() const override { return kTestUnitId; }

  // The request of one floor (RequestInterstitial_hf_50 is floor 0's).
  void request(std::size_t floor);
  void onLoaded(std::size_t floor, std::shared_ptr<hd::InterstitialAd> ad);
  void onLoadFailed(std::size_t floor, const hd::AdError& error);
  void scheduleTopFloorRetry();

  // Which request of each floor is the latest: a failure of an older one is left to the
  // newer load, which answers for the floor; an ad that loads is kept whichever load it was.
  std::array<unsigned, kFloors> requestSerial_{};
};
