#pragma once
// Where the sandbox ad network's banners and full-screen ad, and the toast, sit on the window
// (pixels, y up), shared by the painter and the pointer router so a tap lands on what is drawn.
// Banners are placed by the network's own rule (placeBanner) at their size in dp; a dp is two
// canvas units of a 1920x1080 layout, so banners grow with the window as the UI does.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads_sdk/ad_screen.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/rect_transform.hpp"

namespace hd {
class AdsService;
class Toast;
}  // namespace hd

namespace hd::platform {

struct BannerBox {
  std::uint64_t id = 0;
  std::string unitId;
  Rect pixels;
};

struct FullScreenAdBox {
  OnScreenAd ad;
  Rect screen;
  Rect card;
  Rect learnMore;  // the ad's own button: a tap is the ad's click
  Rect close;      // closes the ad once it has opened
};

struct OverlayLayout {
  float pixelsPerUnit = 1.0f;
  std::vector<BannerBox> banners;
  std::optional<FullScreenAdBox> fullScreen;
};

OverlayLayout layoutOverlays(AdsService& ads, Vec2 windowPixels, float uiScale);

// The toast's box around a text of `textSize` pixels.
Rect toastBox(bool atTop, Vec2 textSize, Vec2 windowPixels, float pixelsPerUnit);

// What the full-screen ad says, in the order drawn: format, unit, reward line ("" for none).
std::string adFormatTitle(const OnScreenAd& ad);
std::string rewardLine(const OnScreenAd& ad);

}  // namespace hd::platform
