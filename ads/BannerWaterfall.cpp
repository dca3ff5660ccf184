/*
 * Runs the shared mechanics of a three-floor banner, finding each floor's view and unit id through
 * fieldsOf. putUpView creates and loads a view, whose answers come back through answerLoaded or
 * answerFailed to the derived banner's handler for that floor. What follows a load or a failure is
 * decided there, not here.
 */
#include "ads/BannerWaterfall.hpp"

#include "analytics/AnalyticsManager.hpp"
#include "engine/ads_sdk/while_alive.hpp"

const char* BannerWaterfall::suffixOf(Floor floor) {
  switch (floor) {
    case Floor::High: return "hf";
    case Floor::Medium: return "mf";
    case Floor::Low: return "lf";
  }
  return "hf";
}

void BannerWaterfall::adsEvent(const std::string& name) {
  if (AnalyticsManager::instance) AnalyticsManager::instance->ADS(name);
}

void BannerWaterfall::putUpView(Floor floor, hd::AdSize size, hd::AdPosition place) {
  FloorFields fields = fieldsOf(floor);
  // fields.view is a reference, so this assignment fills the banner's own member.
  fields.view = hd::BannerView::create(unitFor(fields.id), size, place);
  fields.view->onBannerAdLoaded +=
      hd::whileAlive(*this, [floor](BannerWaterfall& self) { self.answerLoaded(floor); });
  fields.view->onBannerAdLoadFailed +=
      hd::whileAlive(*this, [floor](BannerWaterfall& self, const hd::AdError&) { self.answerFailed(floor); });
  // Loading comes last, so both handlers are attached before an answer can arrive.
  fields.view->loadAd(hd::AdRequest{});
}

void BannerWaterfall::destroyView(Floor floor) {
  auto& view = fieldsOf(floor).view;
  if (view) view->destroy();
  view.reset();
}

void BannerWaterfall::destroyViews() {
  for (Floor floor : kFloors) destroyView(floor);
}

std::vector<AdFormatComponent::UnitSlot> BannerWaterfall::unitSlots() {
  std::vector<UnitSlot> slots;
  for (Floor floor : kFloors) {
    FloorFields fields = fieldsOf(floor);
    // The pointer targets the banner's own string behind the reference, so it outlives this loop's
    // fields.
    slots.push_back({fields.coordinatorName, &fields.id});
  }
  return slots;
}

void BannerWaterfall::answerLoaded(Floor floor) {
  switch (floor) {
    case Floor::High: HandleOnAdLoaded_hf(); break;
    case Floor::Medium: HandleOnAdLoaded_mf(); break;
    case Floor::Low: HandleOnAdLoaded_lf(); break;
  }
}

void BannerWaterfall::answerFailed(Floor floor) {
  switch (floor) {
    case Floor::High: HandleOnAdFailedToLoad_hf(); break;
    case Floor::Medium: HandleOnAdFailedToLoad_mf(); break;
    case Floor::Low: HandleOnAdFailedToLoad_lf(); break;
  }
}
