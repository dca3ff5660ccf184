/*
 * Chooses shapes and colours for widgets from names, sizes and state, without drawing anything.
 * The test for a window-covering image reuses the shape choice, so the two cannot disagree on what
 * counts as a plain rectangle.
 */
#include "engine/platform/ui/widget_looks.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"

namespace hd::platform {

namespace {

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// "Star1" … "Star5", the rating stars; not "StartPenal" or "Stars", the group holding them.
bool isRatingStar(const std::string& name) {
  // The length test matters: all_of is true for an empty range, so "Star" alone would pass without
  // it. The unsigned char keeps isdigit defined for bytes above 127.
  return name.size() > 4 && name.starts_with("Star") &&
         std::all_of(name.begin() + 4, name.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

// The first match wins: sprite names come before object names, and size decides only when neither
// matches. In a 1280 by 720 window, an unmatched image of at least 1152 by 648 is Plain.
ImageLook imageLook(const GameObject& object, const Image& image, const Rect& pixels, Vec2 window) {
  const std::string& name = object.name();
  const std::string& sprite = image.sprite;
  if (sprite == "daily-diamond") return ImageLook::Diamond;
  if (sprite == "daily-special") return ImageLook::Star;
  if (sprite == "daily-cash") return ImageLook::Coin;
  if (contains(sprite, "peg") || contains(sprite, "light") || contains(sprite, "dot") || contains(sprite, "circle"))
    return ImageLook::Circle;
  if (name == "PlayerControl" || name == "Stick" || name.starts_with("Dot") || name == "Bulb") return ImageLook::Circle;
  // The rating stars and their lit overlays.
  if (isRatingStar(name) || (name == "Lit" && object.parent() && isRatingStar(object.parent()->name())))
    return ImageLook::Star;
  const bool fillsWindow = pixels.w >= window.x * 0.9f && pixels.h >= window.y * 0.9f;
  return fillsWindow ? ImageLook::Plain : ImageLook::Rounded;
}

// Everything beneath may be skipped when this is true, so any doubt gives false: partial fill,
// translucency, an enabled button, or a shape whose corners let the background through. Half a
// pixel of slack allows for rounding at the edges.
bool coversWindow(const GameObject& object, const Rect& pixels, Vec2 window) {
  const Image* image = object.getComponent<Image>();
  if (!image || !image->enabled() || image->color.a < 0.999f || image->fillAmount() < 1.0f) return false;
  if (const Button* b = object.getComponent<Button>(); b && b->enabled()) return false;  // tinted as it is used
  return pixels.x <= 0.5f && pixels.y <= 0.5f && pixels.xMax() >= window.x - 0.5f && pixels.yMax() >= window.y - 0.5f &&
         imageLook(object, *image, pixels, window) == ImageLook::Plain;
}

float cornerRadius(const Rect& pixels, float pixelsPerUnit) {
  // The 30% limit keeps small widgets from turning into pills: at 1 pixel per unit, 300 by 100
  // gets 18 and 200 by 40 gets 12.
  return std::min(18.0f * pixelsPerUnit, std::min(pixels.w, pixels.h) * 0.3f);
}

// Disabled beats pressed, and pressed beats hovered. Channels are capped at 1 as hovering
// brightens: 0.95 * 1.12 would be 1.064.
Color buttonTint(const Button& button, Color base, bool hovered) {
  float k = 1.0f, alpha = 1.0f;
  if (!button.interactable || !button.isActiveAndEnabled()) {
    k = 0.6f;
    alpha = 0.55f;
  } else if (button.pressed()) {
    k = 0.75f;
  } else if (hovered) {
    k = 1.12f;
  }
  return Color{std::min(base.r * k, 1.0f), std::min(base.g * k, 1.0f), std::min(base.b * k, 1.0f), base.a * alpha};
}

}  // namespace hd::platform
