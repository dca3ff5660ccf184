#pragma once
// Draws one frame of the engine into the window: the 3D scene from the main camera, the
// labels painted on objects, the canvases in order, then the ads' banners, the toast and the
// full-screen ad on top. Called at the engine's render point.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/platform/render/model_upload.hpp"
#include "engine/platform/render/scene_collector.hpp"
#include "engine/platform/render/scene_renderer.hpp"
#include "engine/platform/ui/text_cache.hpp"
#include "engine/platform/ui/ui_painter.hpp"

namespace hd {
class Engine;
class InputField;
}  // namespace hd

namespace hd::platform {

struct CameraView;
struct PaintContext;

struct FrameInput {
  Vec2 window{1280, 720};
  float uiScale = 1.0f;
  std::optional<Vec2> mouse;  // y up
  const InputField* focused = nullptr;
  double realTime = 0;
  std::string statsLine;  // drawn in a corner when not empty
  float renderScale = 1.0f;  // the share of the window's size the 3D view is shaded at
};

struct FrameStats {
  std::size_t sceneInstances = 0;
  std::size_t widgets = 0;
  std::size_t textTextures = 0;
  std::size_t sceneModels = 0;  // models (characters, props) in the scene's draw list
};

class FrameRenderer {
 public:
  // "" or why drawing cannot start (a shader, a missing font).
  std::string init(GlFlavour flavour, const std::filesystem::path& fontDir);
  void draw(Engine& engine, const FrameInput& input);
  const FrameStats& stats() const { return stats_; }
  // "" or why the sun casts no shadows on this driver.
  const std::string& shadowProblem() const { return sceneRenderer_.shadowProblem(); }
  const SceneDrawList& scene() const { return scene_; }
  GpuModels& models() { return sceneRenderer_.models(); }

 private:
  void drawLabels(PaintContext& ctx, const CameraView& view);

  SceneRenderer sceneRenderer_;
  UiPainter painter_;
  TextCache text_;
  SceneDrawList scene_;
  ModelUploader uploader_;
  FrameStats stats_;
};

}  // namespace hd::platform
