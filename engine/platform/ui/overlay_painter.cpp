/*
 * Draws the banners, the toast and the full-screen ad from back to front, each box filled before
 * its label. The banner and ad boxes come ready from the layout, while the toast's box is worked
 * out here because it depends on the measured text. Nothing is drawn when there is no toast or no
 * full-screen ad.
 */
#include "engine/platform/ui/overlay_painter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/platform/ui/text_cache.hpp"
#include "engine/platform/ui/ui_painter.hpp"
#include "engine/platform/ui/widget_painter.hpp"
#include "engine/toast/toast.hpp"

namespace hd::platform {

namespace {

const Color kBadge{1.0f, 0.82f, 0.10f, 1.0f};
const Color kInk{0.13f, 0.15f, 0.16f, 1.0f};
const Color kMuted{0.42f, 0.46f, 0.50f, 1.0f};

glm::vec4 v4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Layout rects are y up from the bottom left, while the painter takes a top-left corner, so each
// fill goes through this conversion.
void fill(PaintContext& ctx, const Rect& r, Color c, float radius = 0) {
  ctx.painter.rect(topLeftOf(r, ctx.window), {r.w, r.h}, v4(c), radius);
}

// The inset applies to both sides, so the width shrinks by twice `dx` and the height by twice
// `dy`.
Rect inset(const Rect& r, float dx, float dy) { return Rect{r.x + dx, r.y + dy, r.w - dx * 2, r.h - dy * 2}; }

}  // namespace

void paintBanners(PaintContext& ctx, const OverlayLayout& layout) {
  const float k = layout.pixelsPerUnit;
  for (const BannerBox& b : layout.banners) {
    const Rect& r = b.pixels;
    fill(ctx, r, Color{0.10f, 0.11f, 0.13f, 1.0f});
    // The dark fill stays visible as a frame two pixels wide, whatever the UI scale.
    fill(ctx, inset(r, 2, 2), Color{0.97f, 0.97f, 0.95f, 1.0f});
    // Sized from the shorter side, so a tall medium rectangle keeps the marks of a strip.
    const float unit = std::min(r.h, r.w * 0.25f);
    // A 640x100 banner has a unit of 100 and a 90x56 badge; a 600x500 one has a unit of min(500,
    // 150) = 150 and a 135x84 badge.
    const Rect badge{r.x + unit * 0.15f, r.y + (r.h - unit * 0.56f) * 0.5f, unit * 0.9f, unit * 0.56f};
    fill(ctx, badge, kBadge, 6 * k);
    paintLabel(ctx, "Ad", badge, badge.h * 0.6f, kInk, true);
    const float textX = badge.x + badge.w + unit * 0.2f;
    const Rect text{textX, r.y, r.xMax() - textX - unit * 0.15f, r.h};
    // "Sample ad" and, as small as it must be to fit, the ad unit.
    const float px = std::min(unit * 0.36f, 40.0f);
    const std::string id = "  " + b.unitId;
    // The id is measured at full size, then given a size in tenths of `px`. With 500 pixels of
    // room and an id 800 wide the ratio is 0.625, so the size is 6; a short id stops at 0.75,
    // which rounds down to 7.
    const float idWidth = ctx.text.width(id, int(std::lround(px)), false, false);
    // Rounded down: a size rounded up would run past the banner's edge.
    const int idSize = std::max(1, int(std::floor(10 * std::min(0.75f, idWidth > 0 ? text.w / idWidth : 1.0f))));
    paintText(ctx, {TextRun("Sample ad", 10, true), TextRun(id, idSize)}, text, px / 10, 0, 1, kInk);
  }
}

void paintToast(PaintContext& ctx, const Toast& toast, float pixelsPerUnit) {
  const auto shown = toast.current();
  if (!shown || shown->text.empty()) return;
  const float px = 34 * pixelsPerUnit;
  // Text is measured at whole pixel sizes, so 25.5 is measured as 26, and never below 1.
  const int size = std::max(1, int(px + 0.5f));
  const Vec2 textSize{ctx.text.width(shown->text, size, false, false), ctx.text.metrics(size, false).lineHeight};
  const Rect box = toastBox(shown->position == ToastPosition::Top, textSize, ctx.window, pixelsPerUnit);
  fill(ctx, box, Color{0.08f, 0.09f, 0.11f, 0.88f}, box.h * 0.5f);
  paintLabel(ctx, shown->text, box, px, Color::white());
}

void paintFullScreenAd(PaintContext& ctx, const OverlayLayout& layout) {
  if (!layout.fullScreen) return;
  const FullScreenAdBox& box = *layout.fullScreen;
  const float k = layout.pixelsPerUnit;
  fill(ctx, box.screen, Color{0.05f, 0.07f, 0.13f, 0.97f});
  // Its top edge lies 30 units below the window's top, level with the close control's.
  const Rect badge{30 * k, box.screen.h - 110 * k, 260 * k, 80 * k};
  fill(ctx, badge, kBadge, 12 * k);
  paintLabel(ctx, "Sample ad", badge, 36 * k, kInk, true);

  fill(ctx, box.card, Color{0.97f, 0.97f, 0.95f, 1.0f}, 28 * k);
  const Rect& c = box.card;
  // The rows down to the ad unit hang from the card's top, while the reward line and the button
  // stand on its bottom. In an uncapped card 600 units tall the unit's row spans 225..275, the
  // reward 160..220 and the button 50..140, so none overlap.
  paintLabel(ctx, "Sample ad", Rect{c.x, c.y + c.h - 170 * k, c.w, 120 * k}, 84 * k, kInk, true);
  paintLabel(ctx, adFormatTitle(box.ad), Rect{c.x, c.y + c.h - 250 * k, c.w, 70 * k}, 40 * k, kInk);
  paintLabel(ctx, "This is a placeholder from the sandbox ad network.", Rect{c.x, c.y + c.h - 320 * k, c.w, 60 * k},
             28 * k, kMuted);
  paintLabel(ctx, box.ad.unitId, Rect{c.x, c.y + c.h - 375 * k, c.w, 50 * k}, 24 * k, kMuted);
  if (const std::string reward = rewardLine(box.ad); !reward.empty())
    paintLabel(ctx, reward, Rect{c.x, c.y + 160 * k, c.w, 60 * k}, 36 * k, Color{0.16f, 0.62f, 0.56f, 1.0f}, true);
  fill(ctx, box.learnMore, Color{0.16f, 0.45f, 0.85f, 1.0f}, box.learnMore.h * 0.5f);
  paintLabel(ctx, "Learn more", box.learnMore, 32 * k, Color::white(), true);

  // The same flag picks the colour and the words, so the control looks inactive until the ad has
  // opened.
  const bool closable = box.ad.open;
  fill(ctx, box.close, closable ? Color{0.93f, 0.94f, 0.95f, 1.0f} : Color{0.5f, 0.5f, 0.5f, 0.6f},
       box.close.h * 0.5f);
  paintLabel(ctx, closable ? "Close \xE2\x9C\x95" : "Opening...", box.close, 32 * k, kInk, true);
}

}  // namespace hd::platform
