#pragma once
// What the two banner components share: three floors of ad units (high, medium, low), one
// banner view per floor, and the steps of putting up a floor's view whose load answers reach
// that floor's handlers. Each banner keeps its own rules for when a floor is asked for, what
// a load or failure does, and its own delayed "RequestBanner_hf". Both report their steps
// as analytics events.
#include <memory>
#include <string>
#include <vector>

#include "ads/AdFormatComponent.hpp"
#include "engine/ads_sdk/banner_view.hpp"

class BannerWaterfall : public AdFormatComponent {
 public:
  // The ads network vendor's published test unit, used by every floor in test mode.
  static constexpr const char* kTestUnitId = "ca-app-pub-3940256099942544/6300978111";

 protected:
  enum class Floor { High, Medium, Low };
  static constexpr Floor kFloors[] = {Floor::High, Floor::Medium, Floor::Low};
  // A floor's fields in the banner: the coordinator's name for its unit id, the id, the view.
  struct FloorFields {
    const char* coordinatorName;
    std::string& id;
    std::shared_ptr<hd::BannerView>& view;
  };
  virtual FloorFields fieldsOf(Floor floor) = 0;

  // "hf", "mf", "lf".
  static const char* suffixOf(Floor floor);
  // An analytics event through the facade; without one it is skipped and the step goes on.
  static void adsEvent(const std::string& name);
  static const char* trueFalse(bool b) { return b ? "True" : "False"; }

  // Creates the floor's view for its unit (the test unit in test mode) at `place`, answered
  // by the floor's handlers, and loads it. The floor's old view must be gone already.
  void putUpView(Floor floor, hd::AdSize size, hd::AdPosition place);
  void destroyView(Floor floor);
  void destroyViews();

  void RequestBanner_hf() { request(Floor::High); }
  void RequestBanner_mf() { request(Floor::Medium); }
  void RequestBanner_lf() { request(Floor::Low); }
  virtual void request(Floor floor) = 0;

  std::vector<UnitSlot> unitSlots() override;
  const char* testUnitId() const override { return kTestUnitId; }

 private:
  // The load answers of each floor's view.
  virtual void HandleOnAdLoaded_hf() = 0;
  virtual void HandleOnAdLoaded_mf() = 0;
  virtual void HandleOnAdLoaded_lf() = 0;
  virtual void HandleOnAdFailedToLoad_hf() = 0;
  virtual void HandleOnAdFailedToLoad_mf() = 0;
  virtual void HandleOnAdFailedToLoad_lf() = 0;
  void answerLoaded(Floor floor);
  void answerFailed(Floor floor);
};
