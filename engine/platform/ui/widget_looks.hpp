#pragma once
// How the engine's plain widgets look on the desktop, where there are no sprite files: the
// shape an image is drawn as (chosen from its object's name, its sprite name and its size),
// and the colour tint of a button as it is hovered, pressed or disabled.
#include "engine/core/math.hpp"
#include "engine/ui/color.hpp"
#include "engine/ui/rect_transform.hpp"

namespace hd {
class Button;
class GameObject;
class Image;
}  // namespace hd

namespace hd::platform {

enum class ImageLook { Plain, Rounded, Circle, Star, Diamond, Coin };

// `pixels` is the image's rect and `window` the window's size.
ImageLook imageLook(const GameObject& object, const Image& image, const Rect& pixels, Vec2 window);
// An opaque image over the whole window: nothing drawn before it can be seen.
bool coversWindow(const GameObject& object, const Rect& pixels, Vec2 window);
// Rounded corners for a rect of that size (pixels).
float cornerRadius(const Rect& pixels, float pixelsPerUnit);
// The button's colour over its base colour.
Color buttonTint(const Button& button, Color base, bool hovered);

}  // namespace hd::platform
