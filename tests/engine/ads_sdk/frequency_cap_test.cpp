// The publisher's cap on full-screen impressions: interstitial and app-open ads held inside
// the interval since the last impression report that they cannot be shown; a rewarded ad the
// player chose stays showable; the interval runs on unscaled time from the opening of any format.
#include <gtest/gtest.h>

#include "tests/engine/ads_sdk/ads_fixture.hpp"

namespace hd::test {
namespace {

constexpr double kCap = 120;

class FrequencyCapTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    ads().sandbox().autoClose = false;
  }
  std::shared_ptr<InterstitialAd> loadedInterstitial(const std::string& unit = "unit/interstitial") {
    std::shared_ptr<InterstitialAd> got;
    InterstitialAd::load(unit, AdRequest{}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError>) {
      got = std::move(ad);
    });
    frames(1);
    return got;
  }
  std::shared_ptr<FullScreenAd> loaded(AdFormat format) {
    switch (format) {
      case AdFormat::Interstitial: return loadedInterstitial();
      case AdFormat::AppOpen: return loadedAppOpen();
      case AdFormat::Rewarded: return loadedRewarded();
      case AdFormat::Banner: break;
    }
    return nullptr;
  }
  static void show(FullScreenAd& ad) {
    if (auto* i = dynamic_cast<InterstitialAd*>(&ad)) i->show();
    else if (auto* a = dynamic_cast<AppOpenAd*>(&ad)) a->show();
    else if (auto* r = dynamic_cast<RewardedAd*>(&ad)) r->show(nullptr);
  }
  // Shows an ad of `format`, lets it open (its impression) and closes it; returns the unscaled
  // time of the impression.
  double impression(AdFormat format) {
    std::shared_ptr<FullScreenAd> ad = loaded(format);
    EXPECT_TRUE(ad && ad->canShowAd()) << adFormatName(format);
    show(*ad);
    frames(1);
    EXPECT_TRUE(ads().screen().view() && ads().screen().view()->open);
    const double at = e().time().unscaledTime;
    EXPECT_EQ(ads().screen().close(), "");
    frames(1);
    return at;
  }
  // One frame that brings unscaled time to `at` exactly.
  void frameTo(double at) { e().frame(at - e().time().unscaledTime); }
};

TEST_F(FrequencyCapTest, UncappedEveryFullScreenAdStaysShowable) {
  impression(AdFormat::Interstitial);
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::AppOpen, AdFormat::Rewarded})
    EXPECT_TRUE(loaded(f)->canShowAd()) << adFormatName(f);
}

TEST_F(FrequencyCapTest, AnAdIsHeldBackJustUnderTheCapAndShowableExactlyAtIt) {
  struct Case {
    AdFormat last, next;
    bool capped;
  };
  // Any format's impression starts the interval; only ads the player did not ask for wait.
  const Case cases[] = {
      {AdFormat::Interstitial, AdFormat::Interstitial, true}, {AdFormat::Interstitial, AdFormat::AppOpen, true},
      {AdFormat::AppOpen, AdFormat::Interstitial, true},      {AdFormat::Rewarded, AdFormat::Interstitial, true},
      {AdFormat::Rewarded, AdFormat::AppOpen, true},          {AdFormat::Interstitial, AdFormat::Rewarded, false},
  };
  for (const Case& c : cases) {
    freshEngine();
    ads().sandbox().autoClose = false;
    ads().sandbox().fullScreenCapSeconds = kCap;
    const double at = impression(c.last);
    std::shared_ptr<FullScreenAd> next = loaded(c.next);
    const std::string label = std::string(adFormatName(c.last)) + " then " + adFormatName(c.next);
    EXPECT_EQ(next->canShowAd(), !c.capped) << label << " right after";
    frameTo(at + kCap - 0.01);
    EXPECT_EQ(next->canShowAd(), !c.capped) << label << " just under the cap";
    frameTo(at + kCap);
    EXPECT_TRUE(next->canShowAd()) << label << " at the cap";
  }
}

TEST_F(FrequencyCapTest, TheIntervalRunsOnUnscaledTime) {
  ads().sandbox().fullScreenCapSeconds = kCap;
  const double at = impression(AdFormat::Interstitial);
  auto next = loadedInterstitial();
  e().time().timeScale = 0;  // a failed level stops game time; the cap still runs out
  frameTo(at + kCap);
  EXPECT_TRUE(next->canShowAd());
}

TEST_F(FrequencyCapTest, TheFirstImpressionIsNeverCappedAndACappedShowFailsToOpenAndKeepsTheAd) {
  ads().sandbox().fullScreenCapSeconds = kCap;
  EXPECT_TRUE(loadedInterstitial()->canShowAd()) << "no impression yet";
  const double at = impression(AdFormat::AppOpen);
  Lines timeline;
  noticeProbe(timeline);
  auto ad = loadedInterstitial();
  recordEvents(*ad, timeline);
  ad->show();
  frames(1);
  EXPECT_EQ(timeline, Lines{"failed: Full-screen ads are capped by the publisher for now."});
  EXPECT_FALSE(ads().screen().showing());
  EXPECT_FALSE(ad->wasShown());
  frameTo(at + kCap);
  EXPECT_TRUE(ad->canShowAd()) << "the same ad shows once the interval is over";
}

TEST_F(FrequencyCapTest, SwitchingTheCapOffReleasesHeldAds) {
  ads().sandbox().fullScreenCapSeconds = kCap;
  impression(AdFormat::Interstitial);
  auto next = loadedInterstitial();
  EXPECT_FALSE(next->canShowAd());
  ads().sandbox().fullScreenCapSeconds = 0;
  EXPECT_TRUE(next->canShowAd());
}

}  // namespace
}  // namespace hd::test
