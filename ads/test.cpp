/*
 * Shows the alias from StoreData once at start and forwards six parameterless methods, one per
 * banner position, to the ads coordinator through a single helper. The coordinator is looked up
 * again on each call, so the panel keeps no pointer that could go stale.
 */
#include "ads/test.hpp"

#include "ads/AdsManager.hpp"
#include "ads/BannerPosition.hpp"
#include "engine/core/reflection.hpp"
#include "engine/ui/text.hpp"

namespace {

// Without a coordinator there is no banner to move.
void moveBanner(BannerPosition position) {
  if (AdsManager::instance) AdsManager::instance->_ResetBannerPosition(position);
}

}  // namespace

void test::start() {
  storeData = StoreData::load();
  // Without a text object or a readable resource the label keeps the text it had.
  if (storeText && storeData) storeText->text = storeData->keystoreAlias;
}

void test::SetBanner_TopCenter() { moveBanner(BannerPosition::TopCenter); }
void test::SetBanner_TopLeft() { moveBanner(BannerPosition::TopLeft); }
void test::SetBanner_TopRight() { moveBanner(BannerPosition::TopRight); }
void test::SetBanner_BottomCenter() { moveBanner(BannerPosition::BottomCenter); }
void test::SetBanner_BottomLeft() { moveBanner(BannerPosition::BottomLeft); }
void test::SetBanner_BottomRight() { moveBanner(BannerPosition::BottomRight); }

// The names are plain strings: renaming a method in C++ leaves its registered name as it was until
// the string is changed too.
void test::reflect() {
  hd::TypeRegistry::global()
      .add<test>("test")
      .base<hd::Component>()
      .field("storeText", &test::storeText)
      .method("SetBanner_TopCenter", &test::SetBanner_TopCenter)
      .method("SetBanner_TopLeft", &test::SetBanner_TopLeft)
      .method("SetBanner_TopRight", &test::SetBanner_TopRight)
      .method("SetBanner_BottomCenter", &test::SetBanner_BottomCenter)
      .method("SetBanner_BottomLeft", &test::SetBanner_BottomLeft)
      .method("SetBanner_BottomRight", &test::SetBanner_BottomRight);
}
