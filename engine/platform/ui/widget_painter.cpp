/*
 * Translates widgets into rectangles and glyphs for the painter. Nodes are walked from first to
 * last, so later ones lie on top, and within a node the image comes before the slider, field and
 * text. All text, including the star and diamond symbols, passes through paintText, which lays it
 * out and fetches a texture per piece. Widget rects have y up and are turned over by topLeftOf
 * just before drawing.
 */
#include "engine/platform/ui/widget_painter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/platform/ui/canvas_layout.hpp"
#include "engine/platform/ui/text_cache.hpp"
#include "engine/platform/ui/ui_painter.hpp"
#include "engine/platform/ui/widget_looks.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace hd::platform {

namespace {

const Color kSliderTrack{0.0f, 0.0f, 0.0f, 0.35f};
const Color kSliderFill{1.0f, 0.72f, 0.01f, 1.0f};
const Color kFieldText{0.13f, 0.15f, 0.16f, 1.0f};
const Color kPlaceholder{0.53f, 0.56f, 0.59f, 1.0f};

glm::vec4 v4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Gives null for a missing component as well as a disabled one, so callers need a single test. It
// asks the component's own flag, not whether the object is active.
template <class T>
T* enabled(const GameObject& o) {
  auto* c = o.getComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

void paintStar(PaintContext& ctx, const Rect& r, Color colour) {
  paintLabel(ctx, "\xE2\x98\x85", r, std::min(r.w, r.h) * 0.95f, colour);  // a filled star
}

void paintImage(PaintContext& ctx, const UiNode& node, const Image& image) {
  Color colour = image.color;
  if (auto* button = enabled<Button>(*node.object)) {
    // The mouse position and the node's rect both have y up, so they compare directly.
    const bool hovered = ctx.mouse && node.pixels.contains(*ctx.mouse);
    colour = buttonTint(*button, colour, hovered);
  }
  Rect r = node.pixels;
  if (image.fillAmount() < 1.0f) r.w *= image.fillAmount();  // bars fill from the left
  const Vec2 tl = topLeftOf(r, ctx.window);
  // The look comes from the full rect, not the filled part, so a bar keeps its shape choice while
  // it fills.
  switch (imageLook(*node.object, image, node.pixels, ctx.window)) {
    case ImageLook::Plain: ctx.painter.rect(tl, {r.w, r.h}, v4(colour)); break;
    case ImageLook::Rounded: ctx.painter.rect(tl, {r.w, r.h}, v4(colour), cornerRadius(r, node.pixelsPerUnit)); break;
    case ImageLook::Circle: ctx.painter.rect(tl, {r.w, r.h}, v4(colour), std::min(r.w, r.h) * 0.5f); break;
    case ImageLook::Star: paintStar(ctx, r, colour); break;
    case ImageLook::Diamond: {
      const Vec2 c = tl + Vec2(r.w, r.h) * 0.5f;
      // A rounded square with a larger symbol over it: in a 100 by 100 rect s is 45, the square 63
      // wide and the symbol 72 pixels in size. Of the image's colour only the alpha is used.
      const float s = std::min(r.w, r.h) * 0.45f;
      ctx.painter.rect(c - Vec2(s * 0.7f), Vec2(s * 1.4f), v4(Color{0.30f, 0.79f, 0.94f, colour.a}), s * 0.2f);
      paintLabel(ctx, "\xE2\x97\x86", r, s * 1.6f, Color{1, 1, 1, colour.a});  // a diamond
      break;
    }
    case ImageLook::Coin:
      ctx.painter.rect(tl, {r.w, r.h}, v4(Color{0.91f, 0.77f, 0.42f, colour.a}), std::min(r.w, r.h) * 0.5f);
      paintLabel(ctx, "$", r, std::min(r.w, r.h) * 0.6f, Color{0.35f, 0.25f, 0.05f, colour.a}, true);
      break;
  }
}

// A slider that something listens to gets a knob; one without listeners is drawn as a bar.
bool userSlider(const Slider& s) { return !s.onValueChanged.bindings.empty() || s.onValueChanged.listenerCount() > 0; }

void paintSlider(PaintContext& ctx, const UiNode& node, const Slider& slider, bool hasImage) {
  const Rect& r = node.pixels;
  const float radius = r.h * 0.5f;
  const Vec2 tl = topLeftOf(r, ctx.window);
  // A slider with an image of its own already has that as its track.
  if (!hasImage) ctx.painter.rect(tl, {r.w, r.h}, v4(kSliderTrack), radius);
  const float t = slider.normalizedValue();
  const float inset = std::min(r.h * 0.15f, 4.0f * node.pixelsPerUnit);
  // For a 200 by 20 slider at 1 pixel per unit the inset is 3, so at half value the fill is 97 by
  // 14. At zero the width is 0 and the painter skips it.
  const Vec2 fillSize{(r.w - inset * 2) * t, r.h - inset * 2};
  ctx.painter.rect(tl + Vec2(inset), fillSize, v4(kSliderFill), fillSize.y * 0.5f);
  if (userSlider(slider)) {
    const float d = r.h * 1.3f;
    // Centred on the end of the fill, so the knob and the fill show the same value.
    const Vec2 c{tl.x + inset + (r.w - inset * 2) * t, tl.y + r.h * 0.5f};
    const Color knob = slider.interactable ? Color::white() : Color{0.7f, 0.7f, 0.7f, 1.0f};
    // The shadow goes first and slightly lower, so the knob covers all but its lower rim.
    ctx.painter.rect(c - Vec2(d * 0.5f) + Vec2(0, d * 0.06f), Vec2(d), {0, 0, 0, 0.25f}, d * 0.5f);
    ctx.painter.rect(c - Vec2(d * 0.5f), Vec2(d), v4(knob), d * 0.5f);
  }
}

void paintField(PaintContext& ctx, const UiNode& node, const InputField& field) {
  const Rect& r = node.pixels;
  const float pad = 16.0f * node.pixelsPerUnit;
  const Rect inner{r.x + pad, r.y, std::max(r.w - pad * 2, 0.0f), r.h};
  const float px = r.h * 0.45f;
  const std::string text = field.text();
  const bool empty = text.empty();
  std::vector<TextRun> runs{TextRun(empty ? field.placeholder : text, 1, false, empty)};
  paintText(ctx, runs, inner, px, 0, 1, empty ? kPlaceholder : kFieldText);
  // The caret shows for the first 0.6 of each second, in the focused field only.
  if (ctx.focused == &field && std::fmod(ctx.time, 1.0) < 0.6) {
    // Rounded like the layout's pixel size, so the measured width matches the drawn text and the
    // caret sits 2 pixels after it. A placeholder does not push the caret along.
    const float w = empty ? 0.0f : ctx.text.width(text, int(std::lround(px)), false, false);
    const Vec2 tl = topLeftOf(inner, ctx.window);
    ctx.painter.rect({tl.x + w + 2, tl.y + r.h * 0.2f}, {std::max(2.0f, px * 0.08f), r.h * 0.6f}, v4(kFieldText));
  }
}

}  // namespace

// In a window 720 high, a rect at y 100 with height 50 has its top edge at 720 - 100 - 50 = 570.
Vec2 topLeftOf(const Rect& r, Vec2 window) { return {r.x, window.y - r.y - r.h}; }

void paintText(PaintContext& ctx, const std::vector<TextRun>& runs, const Rect& rect, float scale, int horizontal,
               int vertical, Color colour) {
  if (runs.empty() || colour.a <= 0) return;
  const TextBlock block =
      layoutText(runs, scale, rect.w, rect.h, horizontal, vertical, ctx.text.measurer());
  const Vec2 origin = topLeftOf(rect, ctx.window);
  for (const PlacedText& p : block.pieces) {
    const TextTexture* tex = ctx.text.texture(p.text, p.pixelSize, p.bold, p.italic);
    // A piece without a texture is left out; the others keep their places.
    if (!tex) continue;
    Color c = p.color.value_or(colour);
    // A run's own colour still fades with the whole text: run alpha 1 under a text alpha of 0.5
    // gives 0.5. Without a run colour, c already carries that alpha.
    c.a *= p.color ? colour.a : 1.0f;
    // Whole-pixel positions at the texture's own size keep the glyphs sharp.
    ctx.painter.glyphs(*tex, glm::round(origin + Vec2(p.x, p.y)), Vec2(tex->width, tex->height), v4(c));
  }
}

void paintLabel(PaintContext& ctx, const std::string& text, const Rect& rect, float pixelSize, Color colour, bool bold) {
  // The run has size 1, so the scale is the pixel size itself.
  paintText(ctx, {TextRun(text, 1, bold)}, rect, pixelSize, 1, 1, colour);
}

std::size_t firstVisibleNode(const std::vector<UiNode>& nodes, Vec2 window) {
  // Searches from the end, since the last covering panel hides the most. Testing before
  // decrementing keeps the unsigned index from wrapping, also for an empty list.
  for (std::size_t i = nodes.size(); i-- > 0;)
    if (coversWindow(*nodes[i].object, nodes[i].pixels, window)) return i;
  return 0;
}

void paintWidgets(PaintContext& ctx, const std::vector<UiNode>& nodes, std::size_t first, bool firstImageCleared) {
  for (std::size_t i = first; i < nodes.size(); ++i) {
    const UiNode& node = nodes[i];
    const GameObject& o = *node.object;
    const Image* image = enabled<Image>(o);
    if (image && !(firstImageCleared && i == first)) paintImage(ctx, node, *image);
    // The image counts even when its painting was skipped above, as the clear has already drawn it
    // and no track is needed.
    if (const Slider* slider = enabled<Slider>(o)) paintSlider(ctx, node, *slider, image != nullptr);
    if (const InputField* field = enabled<InputField>(o)) paintField(ctx, node, *field);
    if (const Text* text = enabled<Text>(o); text && !text->text.empty())
      paintText(ctx, text->runs(), node.pixels, node.pixelsPerUnit, text->horizontalAlignment(),
                text->verticalAlignment(), text->color);
  }
}

}  // namespace hd::platform
