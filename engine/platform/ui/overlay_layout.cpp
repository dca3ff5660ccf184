/*
 * Computes the pixel boxes of the ad banners, the full-screen ad and the toast, and the wording of
 * the ad's format and reward lines. Sizes are in units of a 1920x1080 canvas, scaled by the same
 * rule as the game's canvases, so the UI scale applies here too. Nothing is kept between calls.
 */
#include "engine/platform/ui/overlay_layout.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/ads_sdk/ads_service.hpp"
#include "engine/platform/ui/canvas_layout.hpp"

namespace hd::platform {

namespace {

constexpr float kUnitsPerDp = 2.0f;

// A rect given by its top-left corner in y-down pixels, turned into the y-up form.
Rect fromTop(float x, float yTop, float w, float h, float windowHeight) { return Rect{x, windowHeight - yTop - h, w, h}; }

}  // namespace

OverlayLayout layoutOverlays(AdsService& ads, Vec2 windowPixels, float uiScale) {
  OverlayLayout layout;
  const float k = canvasScale(Vec2(1920, 1080), windowPixels, uiScale).pixelsPerUnit;
  layout.pixelsPerUnit = k;
  const float dp = k * kUnitsPerDp;
  for (const OnScreenBanner& b : ads.banners().onScreen()) {
    // Placement works in whole pixels, so the size is rounded first: a 320x50 banner at one pixel
    // a unit becomes 640x100.
    const AdSize size{int(std::lround(float(b.size.width) * dp)), int(std::lround(float(b.size.height) * dp))};
    const BannerRect r = placeBanner(size, b.position, int(windowPixels.x), int(windowPixels.y));
    layout.banners.push_back(
        {b.id, b.unitId, fromTop(float(r.x), float(r.y), float(r.width), float(r.height), windowPixels.y)});
  }
  if (auto ad = ads.screen().view()) {
    FullScreenAdBox box;
    box.ad = *ad;
    box.screen = Rect{0, 0, windowPixels.x, windowPixels.y};
    // The window caps the card when the UI scale is large: at 1920x1080 and scale 2 it would be
    // 2000x1200 but becomes 1728x810.
    const float cardW = std::min(1000 * k, windowPixels.x * 0.9f);
    const float cardH = std::min(600 * k, windowPixels.y * 0.75f);
    box.card = Rect{(windowPixels.x - cardW) * 0.5f, (windowPixels.y - cardH) * 0.5f, cardW, cardH};
    const float buttonW = std::min(360 * k, cardW * 0.8f);
    box.learnMore = Rect{box.card.x + (cardW - buttonW) * 0.5f, box.card.y + 50 * k, buttonW, 90 * k};
    const float closeW = 220 * k, closeH = 80 * k, margin = 30 * k;
    // At 1920x1080 and one pixel a unit the box starts at x = 1920 - 220 - 30 = 1670 and, y being
    // up, at y = 1080 - 30 - 80 = 970.
    box.close = fromTop(windowPixels.x - closeW - margin, margin, closeW, closeH, windowPixels.y);
    layout.fullScreen = box;
  }
  return layout;
}

// A 400x40 text at one pixel a unit gets a 480x80 box, 120 pixels from the chosen edge.
Rect toastBox(bool atTop, Vec2 textSize, Vec2 windowPixels, float pixelsPerUnit) {
  const float padX = 40 * pixelsPerUnit, padY = 20 * pixelsPerUnit, margin = 120 * pixelsPerUnit;
  const float w = textSize.x + padX * 2, h = textSize.y + padY * 2;
  const float x = (windowPixels.x - w) * 0.5f;
  return atTop ? fromTop(x, margin, w, h, windowPixels.y) : Rect{x, margin, w, h};
}

std::string adFormatTitle(const OnScreenAd& ad) {
  switch (ad.format) {
    case AdFormat::Interstitial: return "Interstitial ad";
    case AdFormat::Rewarded: return "Rewarded video ad";
    case AdFormat::AppOpen: return "App open ad";
    case AdFormat::Banner: return "Banner ad";
  }
  return "Ad";
}

// The order of the tests matters: a granted reward wins over whatever the countdown still says,
// and a negative countdown is never printed as a number.
std::string rewardLine(const OnScreenAd& ad) {
  if (ad.format != AdFormat::Rewarded) return "";
  if (ad.rewardGranted) return "Reward earned";
  if (!ad.open) return "Opening...";
  if (ad.rewardSecondsLeft < 0) return "Watch to earn the reward";
  // Rounds up, so 4.2 shows 5; the small subtraction keeps a value a hair above 5 from showing 6.
  return fmt::format("Reward in {} s", int(std::ceil(ad.rewardSecondsLeft - 1e-6)));
}

}  // namespace hd::platform
