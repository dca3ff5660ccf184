#pragma once
// What of the 3D scene is drawn this frame: every active object's MeshRenderer shape as an
// instance of its unit mesh, grouped by mesh, its ModelRenderer's model with its pose, plus the renderer's own marks (footstep guides as
// arrows on the ground, a pulsing glow column in task trigger volumes, world sprites as discs,
// effect sparkles) and labels painted on objects; besides, which shapes cast the sun's shadow and
// where characters stand (a soft dark disc goes under each). Walks the engine's objects once; no GL here,
// so tests read the list directly.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/render/model_draw.hpp"
#include "engine/platform/render/primitive_mesh.hpp"

namespace hd {
class Engine;
}

namespace hd::platform {

// One instance as the GPU reads it.
struct MeshInstance {
  glm::mat4 model{1.0f};
  // xyz: 1/scale², which turns the model's upper 3x3 into the normal transform;
  // w: how far the instance ignores the lighting (0 lit, 1 its plain colour).
  glm::vec4 normalScale{1.0f, 1.0f, 1.0f, 0.0f};
  glm::vec4 color{1.0f};
};

struct TranslucentInstance {
  MeshShape shape = MeshShape::Box;
  MeshInstance instance;
};

// Text painted on an object, drawn in the object's x-y plane facing -z.
struct WorldLabel {
  glm::mat4 model{1.0f};
  std::string text;
  glm::vec4 color{1.0f};
};

// A soft shadow on the ground under a character, even where the sun's shadow does not reach.
struct ContactShadow {
  glm::vec3 ground{0.0f};  // under the character's lowest point
  float radius = 0.5f;
};

struct SceneDrawList {
  std::array<std::vector<MeshInstance>, kMeshShapeCount> opaque;
  // The opaque instances whose renderer casts shadows, again (the shadow pass draws only these).
  std::array<std::vector<MeshInstance>, kMeshShapeCount> casters;
  std::vector<ContactShadow> contactShadows;
  std::optional<glm::vec3> player;  // the feet of the first walking character, if any
  std::vector<TranslucentInstance> translucent;  // in scene order; the renderer sorts them
  std::vector<WorldLabel> labels;
  ModelDrawList models;  // every active ModelRenderer
  glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the sunlight travels

  void clear();
  std::size_t instanceCount() const;
};

// Fills `out` from the engine's active scene and keep-alive objects; `time` (seconds) drives
// the pulsing marks.
void collectScene(Engine& engine, double time, SceneDrawList& out);

// Footstep guides are named after the level's steps ("Level2FootSetp3", "footsteps1"); the
// shapes under a guide are its trail, arrows that lead to it, shown and hidden with it.
bool isFootstepGuide(const std::string& objectName);

}  // namespace hd::platform
