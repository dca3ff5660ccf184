/*
 * Keeps the state of banner views and turns it into events, rectangles and descriptions. A view's
 * loadAd goes through the board's loader, and the result returns to answer, which stores the
 * response and raises the loaded or failed event. Both answer and show then check whether an
 * impression is due, since either may be the step that puts the banner on screen. The board holds
 * weak pointers, so a view lives as long as its holders keep it, and queued work locks a weak
 * pointer before touching the view.
 */
#include "engine/ads_sdk/banner_view.hpp"

#include <fmt/format.h>

#include "engine/ads_sdk/ads_service.hpp"
#include "engine/ads_sdk/delivery_queue.hpp"
#include "engine/ads_sdk/sandbox_settings.hpp"
#include "engine/core/engine.hpp"

namespace hd {

const char* adPositionName(AdPosition position) {
  switch (position) {
    case AdPosition::Top: return "top";
    case AdPosition::Bottom: return "bottom";
    case AdPosition::TopLeft: return "top left";
    case AdPosition::TopRight: return "top right";
    case AdPosition::BottomLeft: return "bottom left";
    case AdPosition::BottomRight: return "bottom right";
    case AdPosition::Center: return "center";
  }
  return "?";
}

// On a 1080 by 1920 screen a 320 by 50 banner at Bottom gets x = (1080 - 320) / 2 = 380 and y =
// 1920 - 50 = 1870. Nothing is clamped: on a screen 300 wide the same banner gets x = -10.
BannerRect placeBanner(AdSize size, AdPosition position, int screenWidth, int screenHeight) {
  const int left = 0;
  const int centreX = (screenWidth - size.width) / 2;
  const int right = screenWidth - size.width;
  const int top = 0;
  const int centreY = (screenHeight - size.height) / 2;
  const int bottom = screenHeight - size.height;
  switch (position) {
    case AdPosition::Top: return {centreX, top, size.width, size.height};
    case AdPosition::Bottom: return {centreX, bottom, size.width, size.height};
    case AdPosition::TopLeft: return {left, top, size.width, size.height};
    case AdPosition::TopRight: return {right, top, size.width, size.height};
    case AdPosition::BottomLeft: return {left, bottom, size.width, size.height};
    case AdPosition::BottomRight: return {right, bottom, size.width, size.height};
    case AdPosition::Center: return {centreX, centreY, size.width, size.height};
  }
  // A value outside the enum is placed as Bottom.
  return {centreX, bottom, size.width, size.height};
}

BannerView::BannerView(Key, BannerBoard& board, std::uint64_t id, std::string unitId, AdSize size, AdPosition position)
    : board_(&board), id_(id), unitId_(std::move(unitId)), size_(size), position_(position) {}

std::shared_ptr<BannerView> BannerView::create(const std::string& unitId, AdSize size, AdPosition position) {
  return Engine::current().service<AdsService>().banners().create(unitId, size, position);
}

void BannerView::loadAd(const AdRequest& request) {
  if (destroyed_) return;
  const std::uint64_t load = ++loads_;
  loading_ = true;
  // The callback holds a weak pointer, so a pending load does not keep alive a view the game has
  // let go.
  std::weak_ptr<BannerView> self = weak_from_this();
  board_->load_(unitId_, request, [self, load](std::optional<ResponseInfo> response, std::optional<AdError> error) {
    if (auto view = self.lock()) view->answer(load, std::move(response), std::move(error));
  });
}

void BannerView::answer(std::uint64_t load, std::optional<ResponseInfo> response, std::optional<AdError> error) {
  // After two quick loads loads_ is 2, so the answer numbered 1 is dropped and the view goes on
  // loading until answer 2 arrives.
  if (destroyed_ || load != loads_) return;
  loading_ = false;
  if (!response) {
    // response_ is left alone, so a banner already on screen stays there when a reload fails.
    failed_ = true;
    onBannerAdLoadFailed.raise(error ? *error : AdError{AdErrorCode::Internal, "No ad."});
    return;
  }
  failed_ = false;
  response_ = std::move(response);
  // Cleared before the loaded event, because a handler may call show(), which sends the impression
  // itself. The check after the event then finds the flag set and does not send a second one.
  impressionSent_ = false;
  onBannerAdLoaded.raise();
  impressionIfDue();
}

void BannerView::show() {
  if (destroyed_) return;
  shown_ = true;
  impressionIfDue();
}

void BannerView::hide() {
  if (destroyed_) return;
  shown_ = false;
}

void BannerView::setPosition(AdPosition position) {
  if (destroyed_) return;
  position_ = position;
}

void BannerView::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  shown_ = false;
  loading_ = false;
  clearHandlers();
}

// A loaded ad counts one impression (and one paid value) the first time it is on screen.
void BannerView::impressionIfDue() {
  if (!isOnScreen() || impressionSent_) return;
  // Set when the events are queued, not when they are raised, so hiding and showing the view again
  // in between does not queue another pair.
  impressionSent_ = true;
  std::weak_ptr<BannerView> self = weak_from_this();
  // The paid value is copied now, so a later change of the setting does not alter this impression.
  // Destroying the view before delivery cancels both events, but hiding it does not.
  board_->queue_.postNow([self, value = board_->settings_.paidValue] {
    auto view = self.lock();
    if (!view || view->destroyed_) return;
    view->onAdImpressionRecorded.raise();
    view->onAdPaid.raise(value);
  });
}

void BannerView::clearHandlers() {
  onBannerAdLoaded.clear();
  onBannerAdLoadFailed.clear();
  onAdPaid.clear();
  onAdImpressionRecorded.clear();
  onAdClicked.clear();
}

std::string BannerView::describe() const {
  // The first match wins, so a banner that reloads while on screen still reads "on screen", and a
  // hidden one that kept its ad after a failed reload reads "loaded, hidden".
  const char* state = destroyed_        ? "destroyed"
                      : isOnScreen()    ? "on screen"
                      : loading_        ? (shown_ ? "loading, shown when loaded" : "loading")
                      : response_       ? "loaded, hidden"
                      : failed_         ? "failed to load"
                                        : "not loaded";
  return fmt::format("{} {}x{} {}, {}", unitId_, size_.width, size_.height, adPositionName(position_), state);
}

BannerBoard::BannerBoard(DeliveryQueue& queue, const SandboxSettings& settings, Loader load)
    : queue_(queue), settings_(settings), load_(std::move(load)) {}

std::shared_ptr<BannerView> BannerBoard::create(const std::string& unitId, AdSize size, AdPosition position) {
  auto view = std::make_shared<BannerView>(BannerView::Key{}, *this, nextId_++, unitId, size, position);
  // Expired entries are removed when a view is created, so the other methods must still expect
  // pointers that no longer lock.
  std::erase_if(views_, [](const std::weak_ptr<BannerView>& w) { return w.expired(); });
  views_.push_back(view);
  return view;
}

std::weak_ptr<BannerView> BannerBoard::find(std::uint64_t id) const {
  for (const auto& w : views_)
    if (auto view = w.lock(); view && view->id() == id) return view;
  // An unknown id and a view that is gone both give an empty pointer.
  return {};
}

std::vector<OnScreenBanner> BannerBoard::onScreen() const {
  std::vector<OnScreenBanner> out;
  for (const auto& w : views_) {
    auto view = w.lock();
    if (view && view->isOnScreen()) out.push_back(OnScreenBanner{view->id(), view->unitId(), view->size(), view->position()});
  }
  return out;
}

std::size_t BannerBoard::live() const {
  std::size_t n = 0;
  for (const auto& w : views_) {
    auto view = w.lock();
    n += view && !view->isDestroyed();
  }
  return n;
}

std::string BannerBoard::click(std::uint64_t id) {
  auto view = find(id).lock();
  if (!view || !view->isOnScreen()) return fmt::format("no banner {} is on screen", id);
  // The tap is checked against the screen now but only against destruction at delivery, so a
  // banner hidden in between still reports its click.
  queue_.postNow([self = std::weak_ptr<BannerView>(view)] {
    if (auto v = self.lock(); v && !v->isDestroyed()) v->onAdClicked.raise();
  });
  return {};
}

}  // namespace hd
