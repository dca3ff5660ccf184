#pragma once
// Paints what lies over the game's own canvases: the sandbox network's banners and its
// full-screen ad, each plainly marked "Sample ad" (the full-screen one with its close control
// and, for a rewarded ad, the countdown to its reward), and the toast.
#include "engine/platform/ui/overlay_layout.hpp"

namespace hd {
class Toast;
}

namespace hd::platform {

struct PaintContext;

void paintBanners(PaintContext& ctx, const OverlayLayout& layout);
void paintToast(PaintContext& ctx, const Toast& toast, float pixelsPerUnit);
void paintFullScreenAd(PaintContext& ctx, const OverlayLayout& layout);

}  // namespace hd::platform
