#pragma once
// Banner views of the sandbox ad network. The game creates a view for an ad unit, a size and
// a place on screen (`BannerView::create`), attaches its loaded and load-failed handlers,
// loads it, and then shows, hides, moves and destroys it. A view is on screen once it has
// loaded and been shown. Load answers and ad events arrive at the network's delivery point.
// The network's banner board (`hd::engine().service<AdsService>().banners()`) lists what is on screen, for
// the desktop to draw and for tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads_sdk/ad_event.hpp"
#include "engine/ads_sdk/ad_types.hpp"
#include "engine/core/field_traits.hpp"

namespace hd {

class DeliveryQueue;
struct SandboxSettings;
class BannerBoard;

// A banner's size in density-independent pixels.
struct AdSize {
  int width = 0;
  int height = 0;
  bool operator==(const AdSize&) const = default;
};
inline constexpr AdSize kBannerAdSize{320, 50};           // the standard banner
inline constexpr AdSize kMediumRectangleAdSize{300, 250};  // the medium rectangle

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
// "top", "bottom", "top left", ...: for messages and scripts.
const char* adPositionName(AdPosition position);

// A banner's rectangle on a screen, origin at the top left, y downwards.
struct BannerRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const BannerRect&) const = default;
};
// Where a banner of `size` at `position` sits on a screen of the given size: edges touch the
// screen's edges, "top" and "bottom" are centred across, "center" is centred both ways.
BannerRect placeBanner(AdSize size, AdPosition position, int screenWidth, int screenHeight);

// How a banner load ends: with the filled response, or with nothing and the error.
using BannerLoadCallback = std::function<void(std::optional<ResponseInfo>, std::optional<AdError>)>;

class BannerView : public std::enable_shared_from_this<BannerView> {
  struct Key {};  // views are made by the board only

 public:
  BannerView(Key, BannerBoard& board, std::uint64_t id, std::string unitId, AdSize size, AdPosition position);
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  // Through `hd::engine().service<AdsService>().banners()`.
  static std::shared_ptr<BannerView> create(const std::string& unitId, AdSize size, AdPosition position);

  AdEvent<> onBannerAdLoaded;
  AdEvent<AdError> onBannerAdLoadFailed;
  AdEvent<AdValue> onAdPaid;
  AdEvent<> onAdImpressionRecorded;
  AdEvent<> onAdClicked;

  // Asks the network for an ad for the view's unit. Only the answer to the latest load
  // counts; a failed load keeps an ad that loaded before. Nothing happens once destroyed.
  void loadAd(const AdRequest& request);
  // Shown views are on screen while they hold a loaded ad; a view is hidden until shown.
  void show();
  void hide();
  void setPosition(AdPosition position);
  // Leaves the screen for good: later calls do nothing, handlers are dropped, and an answer
  // still on its way is never reported.
  void destroy();

  std::uint64_t id() const { return id_; }
  const std::string& unitId() const { return unitId_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  bool isLoading() const { return loading_; }
  bool isLoaded() const { return response_.has_value(); }
  bool isShown() const { return shown_; }
  bool isOnScreen() const { return shown_ && response_ && !destroyed_; }
  bool isDestroyed() const { return destroyed_; }
  const std::optional<ResponseInfo>& responseInfo() const { return response_; }
  // "hd-sandbox/banner-hf 320x50 bottom, on screen" (or loading, failed, hidden, destroyed ...).
  std::string describe() const;

 private:
  friend class BannerBoard;
  void answer(std::uint64_t load, std::optional<ResponseInfo> response, std::optional<AdError> error);
  void impressionIfDue();
  void clearHandlers();

  BannerBoard* board_;
  std::uint64_t id_;
  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  std::uint64_t loads_ = 0;  // the latest load's number; older answers are dropped
  bool loading_ = false;
  bool failed_ = false;      // the latest load ended without an ad
  bool shown_ = false;
  bool destroyed_ = false;
  bool impressionSent_ = false;  // for the ad loaded last
  std::optional<ResponseInfo> response_;
};

// One banner the desktop draws: a plainly marked sample banner at its place.
struct OnScreenBanner {
  std::uint64_t id = 0;
  std::string unitId;
  AdSize size;
  AdPosition position = AdPosition::Bottom;
};

// The network's banner views, owned by AdsService. Views are held by the game; the board
// only keeps track of them.
class BannerBoard {
 public:
  // `load` asks the network for a banner for a unit (AdsService::loadBanner).
  using Loader = std::function<void(const std::string& unitId, const AdRequest& request, BannerLoadCallback done)>;
  BannerBoard(DeliveryQueue& queue, const SandboxSettings& settings, Loader load);
  BannerBoard(const BannerBoard&) = delete;
  BannerBoard& operator=(const BannerBoard&) = delete;

  std::shared_ptr<BannerView> create(const std::string& unitId, AdSize size, AdPosition position);

  // The views on screen, in the order they were created.
  std::vector<OnScreenBanner> onScreen() const;
  // Views still held by the game and not destroyed.
  std::size_t live() const;
  std::size_t created() const { return nextId_ - 1; }
  // The player taps the banner with that id; "" or why it cannot be tapped.
  std::string click(std::uint64_t id);

 private:
  friend class BannerView;
  std::weak_ptr<BannerView> find(std::uint64_t id) const;

  DeliveryQueue& queue_;
  const SandboxSettings& settings_;
  Loader load_;
  std::vector<std::weak_ptr<BannerView>> views_;
  std::uint64_t nextId_ = 1;
};

// A game field holding a view reads as none when empty, else as the view's description; a
// script may only empty it.
template <>
struct FieldTraits<std::shared_ptr<BannerView>> {
  static FieldType type() { return {FieldKind::Text}; }
  static Value toValue(const std::shared_ptr<BannerView>& view) { return view ? Value(view->describe()) : Value(); }
  static std::string fromValue(const Value& v, std::shared_ptr<BannerView>& out) {
    if (!v.isNone()) return "a banner view can only be set to none, not " + v.describe();
    out.reset();
    return {};
  }
};

}  // namespace hd
