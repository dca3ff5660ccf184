/*
 * Draws a frame in layers: the 3D scene first, then through one UI painter the world labels, the
 * widgets, the ad banners, the toast, the full-screen ad and the statistics line. init() must
 * succeed before draw(), since it readies the scene renderer, the fonts and the painter. draw()
 * decides once whether a widget hides the whole scene, and that choice skips the scene collecting,
 * the model upload and the labels alike.
 */
#include "engine/platform/desktop/frame_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ads_sdk/ads_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/media/camera.hpp"
#include "engine/platform/render/camera_view.hpp"
#include "engine/platform/ui/canvas_layout.hpp"
#include "engine/platform/ui/overlay_painter.hpp"
#include "engine/platform/ui/widget_looks.hpp"
#include "engine/platform/ui/widget_painter.hpp"
#include "engine/toast/toast.hpp"
#include "engine/ui/image.hpp"

namespace hd::platform {

namespace {

// Labels are this tall in their object's units.
constexpr float kLabelHeight = 0.45f;

}  // namespace

std::string FrameRenderer::init(GlFlavour flavour, const std::filesystem::path& fontDir) {
  if (std::string e = sceneRenderer_.init(flavour); !e.empty()) return e;
  if (std::string e = text_.open(fontDir); !e.empty()) return e;
  // What the painter has queued may still use the cache's textures, so it is flushed before the
  // cache changes. The hook captures this, so the renderer must stay at the same address from here
  // on.
  text_.beforeChange = [this] { painter_.flush(); };
  return painter_.init(flavour, text_);
}

void FrameRenderer::drawLabels(PaintContext& ctx, const CameraView& view) {
  for (const WorldLabel& label : scene_.labels) {
    // The label's height on screen decides the size it is drawn at.
    const glm::vec3 centre(label.model * glm::vec4(0, 0, 0, 1));
    const glm::vec3 up(label.model * glm::vec4(0, kLabelHeight * 0.5f, 0, 1));
    const auto c = projectToPixels(view, centre, ctx.window);
    const auto u = projectToPixels(view, up, ctx.window);
    if (!c || !u) continue;
    // The upper point lies half a label above the centre, so the projected distance counts twice.
    const float screenHeight = glm::length(*u - *c) * 2.0f;
    if (screenHeight < 4.0f) continue;
    // A label 117 pixels high asks for size 100; one of 4 pixels rounds to 3 and is raised to 4.
    const int px = std::clamp(int(std::lround(screenHeight / 1.17f)), 4, 400);
    const TextTexture* tex = text_.texture(label.text, px, true, false);
    if (!tex) continue;
    // The quad keeps the texture's proportions: 200 by 50 pixels gives a half width of 0.9 beside
    // the half height of 0.225.
    const float halfW = kLabelHeight * 0.5f * float(tex->width) / float(std::max(tex->height, 1));
    const float halfH = kLabelHeight * 0.5f;
    const glm::vec4 local[4] = {{-halfW, halfH, 0, 1}, {halfW, halfH, 0, 1}, {halfW, -halfH, 0, 1}, {-halfW, -halfH, 0, 1}};
    glm::vec2 corners[4];
    bool visible = true;
    for (int i = 0; i < 4; ++i) {
      const auto p = projectToPixels(view, glm::vec3(label.model * local[i]), ctx.window);
      // One corner that cannot be projected drops the whole label, as the quad needs all four.
      if (!p) visible = false;
      else corners[i] = *p;
    }
    if (visible) painter_.glyphs(*tex, corners, label.color);
  }
}

void FrameRenderer::draw(Engine& engine, const FrameInput& input) {
  const int w = int(input.window.x), h = int(input.window.y);
  const std::vector<UiNode> nodes = collectUiNodes(engine, input.window, input.uiScale);
  // Under a panel that fills the window the scene cannot be seen, and the panel itself is
  // the clear colour: a software renderer clears far faster than it shades a quad.
  const std::size_t firstVisible = firstVisibleNode(nodes, input.window);
  // The empty check has to come first, because firstVisible is no valid index into an empty list.
  const bool covered = !nodes.empty() && coversWindow(*nodes[firstVisible].object, nodes[firstVisible].pixels, input.window);
  const CameraView view = cameraView(Camera::main(), input.window.x / std::max(input.window.y, 1.0f));
  if (covered) {
    // Emptied so that stats_ and scene() do not go on reporting an earlier frame's scene.
    scene_.clear();
    const Color c = nodes[firstVisible].object->getComponent<Image>()->color;
    sceneRenderer_.clear(glm::vec4(c.r, c.g, c.b, 1.0f), w, h);
  } else {
    collectScene(engine, engine.time().unscaledTime, scene_);
    // Fills the scene renderer's own model store, so it has to precede the draw that reads it.
    uploader_.upload(engine, scene_.models, sceneRenderer_.models());
    sceneRenderer_.draw(scene_, view, w, h, input.renderScale);
  }

  painter_.begin(w, h);
  PaintContext ctx{painter_, text_, input.window, input.mouse, input.focused, input.realTime};
  if (!covered && view.hasCamera) drawLabels(ctx, view);
  paintWidgets(ctx, nodes, firstVisible, covered);
  const OverlayLayout overlays = layoutOverlays(engine.service<hd::AdsService>(), input.window, input.uiScale);
  paintBanners(ctx, overlays);
  paintToast(ctx, engine.service<hd::Toast>(), overlays.pixelsPerUnit);
  paintFullScreenAd(ctx, overlays);
  if (!input.statsLine.empty()) {
    const float k = overlays.pixelsPerUnit, px = 24 * k;
    const float textWidth = text_.width(input.statsLine, int(std::lround(px)), false, false);
    // The box is the measured text plus 12 units on either side: at k = 1 a text 200 wide gets a
    // box of 224.
    const Rect box{10 * k, input.window.y - 60 * k, textWidth + 24 * k, 50 * k};
    painter_.rect(topLeftOf(box, input.window), {box.w, box.h}, {0, 0, 0, 0.55f}, 8 * k);
    paintText(ctx, {TextRun(input.statsLine, 1)}, Rect{box.x + 12 * k, box.y, 0, box.h}, px, 0, 1, Color::white());
  }
  painter_.end();
  text_.endFrame();
  stats_ = FrameStats{scene_.instanceCount(), nodes.size(), text_.cachedTextures(), scene_.models.draws.size()};
}

}  // namespace hd::platform
