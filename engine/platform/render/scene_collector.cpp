/*
 * Flattens the object tree into the draw lists of one frame. collectScene clears the output, then
 * walks the active scene and after it the keep-alive one. Collector::visit works out an object's
 * world placement from its parent's, turns its enabled components into instances and hands
 * placement and flags on to the children. The results share one SceneDrawList, so the order of the
 * walk matters: the first walker met becomes the player, and the last "Sun" met sets the light.
 */
#include "engine/platform/render/scene_collector.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/media/mesh_renderer.hpp"
#include "engine/media/model_renderer.hpp"
#include "engine/media/particle_system.hpp"
#include "engine/physics/character_motor.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace hd::platform {

namespace {

// Where the sun shines from when a scene has no "Sun" object: high, from behind the left shoulder.
const glm::vec3 kDefaultLightEuler{50.0f, 30.0f, 0.0f};
const glm::vec4 kGlowColour{1.0f, 0.82f, 0.40f, 1.0f};
constexpr int kSparkles = 24;
// A contact shadow reaches this far past a character's widest point.
constexpr float kContactSpread = 1.35f;
constexpr float kContactLift = 0.02f;  // above the ground, clear of its depth
constexpr float kGoneFade = 0.99f;  // faded this far, a shape is left out (its shadow stays)

// The fade takes away a share of the alpha: 0.8 at a fade of 0.25 becomes 0.6.
float faded(float alpha, float fade) { return alpha * (1.0f - std::clamp(fade, 0.0f, 1.0f)); }

// World placement and inherited flags of one object during the walk. Position, rotation and scale
// stay apart rather than in a matrix, so a turned child under an unevenly scaled parent is not
// sheared.
struct Placement {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  bool onBody = false;  // under a rigid body: its sensors are not task markers
  bool onCharacter = false;  // under a walking character, which has its contact shadow already
  bool inGuide = false;  // under a footstep guide: its trail, arrows too
};

glm::vec4 toVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Meshes, models and sprites are tested with this before they are drawn, because instanceAt
// divides by the squared scale.
bool degenerate(glm::vec3 s) { return std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f || std::fabs(s.z) < 1e-6f; }

MeshInstance instanceAt(glm::vec3 pos, glm::quat rot, glm::vec3 scale, glm::vec4 colour, float unlit = 0.0f) {
  MeshInstance m;
  m.model = glm::scale(glm::translate(glm::mat4(1.0f), pos) * glm::mat4_cast(rot), scale);
  // The upper 3x3 of the model is rotation times scale, but normals need rotation times 1/scale.
  // Multiplying by 1/scale² first gives that: on an axis scaled by 2, 2 * 0.25 = 0.5.
  m.normalScale = glm::vec4(1.0f / (scale * scale), unlit);
  m.color = colour;
  return m;
}

class Collector {
 public:
  Collector(double time, SceneDrawList& out) : time_(time), out_(out) {}

  void visit(GameObject& o, const Placement& parent) {
    // Returning here leaves out the children as well, so an inactive object hides its whole
    // subtree.
    if (!o.activeSelf()) return;
    // Widgets belong to the UI pass.
    if (o.getComponent<RectTransform>() || o.getComponent<Canvas>()) return;
    const Transform& t = o.transform();
    Placement here;
    // Scale first, then rotation, then the parent's position. Under a parent at (10, 0, 0), scaled
    // by 2 and turned 90 degrees about y, a child at (1, 0, 0) lands at (10, 0, -2).
    here.position = parent.position + parent.rotation * (parent.scale * t.localPosition());
    here.rotation = parent.rotation * t.localRotation();
    here.scale = parent.scale * t.localScale();
    here.onBody = parent.onBody || o.getComponent<Rigidbody>() != nullptr;
    here.onCharacter = parent.onCharacter;
    here.inGuide = parent.inGuide;
    // A motor below another walker adds no second disc, as the flag comes down from the parent.
    if (auto* motor = o.getComponent<CharacterMotor>(); motor && motor->enabled() && !parent.onCharacter) {
      addWalkerShadow(o, here);
      here.onCharacter = true;
    }
    // The light travels along the object's own +z axis. This replaces the default that clear() put
    // in.
    if (o.name() == "Sun") out_.lightDirection = glm::normalize(here.rotation * glm::vec3(0, 0, 1));

    bool drawsShape = false;
    for (const auto& c : o.components()) {
      if (!c->enabled()) continue;
      // The |= evaluates its right side even when drawsShape is already true, so a second renderer
      // on the object is still drawn.
      if (auto* mesh = dynamic_cast<MeshRenderer*>(c.get())) drawsShape |= addMesh(o, *mesh, here, parent.inGuide);
      else if (auto* model = dynamic_cast<ModelRenderer*>(c.get())) drawsShape |= addModel(*model, here);
      else if (auto* image = dynamic_cast<Image*>(c.get())) addSprite(*image, here);
      else if (auto* effect = dynamic_cast<ParticleSystem*>(c.get())) addSparkles(*effect, here);
    }
    // A trigger glows only if its object draws no shape itself, is not on a rigid body and carries
    // a tag other than the two named here.
    if (!drawsShape && !here.onBody && o.tag() != "Untagged" && o.tag() != "Player")
      for (const auto& c : o.components())
        if (auto* trigger = dynamic_cast<Collider*>(c.get()); trigger && trigger->enabled() && trigger->isTrigger)
          addGlow(o, *trigger, here);
    // Set after the object's own components, for its children. The guide's own mesh is recognised
    // by name in addMesh.
    here.inGuide = here.inGuide || isFootstepGuide(o.name());
    for (std::size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), here);
  }

 private:
  // Sorts by alpha: anything under 0.999 goes to the translucent list and returns before the
  // casters, so it throws no sun shadow even when castsShadow is set.
  void add(MeshShape shape, const MeshInstance& m, bool castsShadow = false) {
    if (m.color.a < 0.999f) return out_.translucent.push_back({shape, m});
    out_.opaque[std::size_t(shape)].push_back(m);
    if (castsShadow) out_.casters[std::size_t(shape)].push_back(m);
  }

  // A solid shape a camera fades: see-through or gone from the view, still in the sun's way.
  void addFaded(MeshShape shape, MeshInstance m, bool castsShadow, float fade) {
    if (castsShadow) out_.casters[std::size_t(shape)].push_back(m);
    if (fade >= kGoneFade) return;
    m.color.a = faded(m.color.a, fade);
    // Pushed directly, not through add(): a fade of 0.0005 leaves an alpha of 0.9995, which add()
    // would file as opaque.
    out_.translucent.push_back({shape, m});
  }

  // The motor's object stands on its feet; the disc is as wide as its capsule.
  void addWalkerShadow(GameObject& o, const Placement& p) {
    // Used when the object has no capsule collider. The disc is then 0.35 * 1.35 = 0.4725 in
    // radius, whatever the scale.
    float radius = 0.35f;
    if (auto* body = o.getComponent<Collider>(); body && body->shape == ColliderShape::Capsule)
      radius = body->radius * std::max(std::fabs(p.scale.x), std::fabs(p.scale.z));
    out_.contactShadows.push_back({p.position + glm::vec3(0, kContactLift, 0), radius * kContactSpread});
    if (!out_.player) out_.player = p.position;
  }

  // Capsules are the standing (or lying) people; the disc goes under the lowest point.
  void addPersonShadow(const MeshInstance& m) {
    const glm::vec3 c0(m.model[0]), c1(m.model[1]), c2(m.model[2]), centre(m.model[3]);
    // Half the world extent of the 1x2x1 capsule along each axis.
    const glm::vec3 half = 0.5f * glm::abs(c0) + glm::abs(c1) + 0.5f * glm::abs(c2);
    // Equal weights make this the mean of the two half extents. A unit capsule standing up gives
    // 0.5; lying along x it gives (1 + 0.5) / 2 = 0.75.
    const float radius = std::max(half.x, half.z) * 0.5f + std::min(half.x, half.z) * 0.5f;
    out_.contactShadows.push_back({centre - glm::vec3(0, half.y - kContactLift, 0), radius * kContactSpread});
  }

  // The result tells visit whether a shape stands for this object, which keeps the trigger glow
  // away. The label is added before the shape is looked up, so an object with no shape can still
  // show text.
  bool addMesh(GameObject& o, const MeshRenderer& mesh, const Placement& p, bool trail) {
    if (!mesh.label.empty())
      out_.labels.push_back({instanceAt(p.position, p.rotation, p.scale, glm::vec4(1.0f)).model, mesh.label,
                             toVec4(mesh.color)});
    auto shape = meshShapeFor(mesh.shape);
    if (!shape || degenerate(p.scale)) return false;
    glm::vec4 colour = toVec4(mesh.color);
    if (trail || isFootstepGuide(o.name())) {
      // A guide lies on the floor; its width and length are the x and z of its scale.
      const float pulse = 0.85f + 0.15f * float(std::sin(time_ * 4.0));
      // Brightness swings between 0.70 and 1.00 about every 1.57 seconds (2 pi / 4), while alpha
      // is left alone.
      colour = glm::vec4(glm::vec3(colour) * pulse, colour.a);
      add(MeshShape::Arrow, instanceAt(p.position + glm::vec3(0, 0.01f, 0), p.rotation,
                                       glm::vec3(p.scale.x, 1.0f, p.scale.z), colour, 0.6f));
      return true;
    }
    const MeshInstance m = instanceAt(p.position, p.rotation, p.scale, colour);
    // Only solid colours take this way. A mesh that is translucent already goes through add() with
    // its own alpha.
    if (mesh.fade > 0.0f && colour.a >= 0.999f) {
      addFaded(*shape, m, mesh.castShadows, mesh.fade);
      return true;
    }
    add(*shape, m, mesh.castShadows);
    if (*shape == MeshShape::Capsule && !p.onCharacter && colour.a >= 0.999f) addPersonShadow(m);
    return true;
  }

  bool addModel(const ModelRenderer& renderer, const Placement& p) {
    if (renderer.model.empty() || degenerate(p.scale)) return false;
    glm::vec4 tint = toVec4(renderer.tint);
    tint.a = faded(tint.a, renderer.fade);
    const bool gone = renderer.fade >= kGoneFade;
    // Nothing is left to draw, yet true is returned: the object still counts as having a shape and
    // gets no glow.
    if (gone && !renderer.castShadows) return true;
    const MeshInstance placed = instanceAt(p.position, p.rotation, p.scale, tint);
    // The poses of all draws share one joint array, and this draw starts at the array's present
    // size. That size must be read before the insertion below: with 40 matrices stored, a pose of
    // 25 gets start 40 and count 25.
    ModelDraw draw{renderer.model, renderer.outfit, placed.model, glm::vec3(placed.normalScale), placed.color,
                   std::uint32_t(out_.models.joints.size()), 0, renderer.castShadows, gone};
    if (renderer.jointMatrices) {
      const std::span<const glm::mat4> joints = renderer.jointMatrices();
      out_.models.joints.insert(out_.models.joints.end(), joints.begin(), joints.end());
      draw.jointCount = std::uint32_t(joints.size());
    }
    out_.models.draws.push_back(std::move(draw));
    return true;
  }

  void addSprite(const Image& image, const Placement& p) {
    if (degenerate(p.scale)) return;
    glm::vec4 colour = toVec4(image.color);
    float size = 0.3f;
    if (image.sprite.find("peg") != std::string::npos) size = 0.22f;
    // A name ending in "-off" halves the brightness and keeps the alpha.
    if (image.sprite.size() >= 4 && image.sprite.ends_with("-off")) colour = glm::vec4(glm::vec3(colour) * 0.5f, colour.a);
    add(MeshShape::Disc, instanceAt(p.position, p.rotation, p.scale * size, colour, 1.0f));
  }

  void addSparkles(const ParticleSystem& effect, const Placement& p) {
    if (!effect.isPlaying()) return;
    // The lower bound keeps the division below away from zero.
    const float length = std::max(effect.duration, 0.1f);
    float progress = effect.time() / length;
    // A looping effect keeps the fraction: 2.5 seconds into a length of 2 gives 1.25, so 0.25. One
    // that plays once stops at 1, where its alpha reaches 0.
    progress = effect.loop ? progress - std::floor(progress) : std::clamp(progress, 0.0f, 1.0f);
    const glm::vec4 base = toVec4(effect.color);
    for (int i = 0; i < kSparkles; ++i) {
      // Spread evenly over a sphere (golden-angle spiral), flying outwards and fading.
      const float y = 1.0f - 2.0f * (float(i) + 0.5f) / float(kSparkles);
      const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
      const float a = float(i) * 2.39996f;
      // The vertical part is squeezed and raised to about -0.18 to 0.98, so most sparkles fly
      // upwards.
      const glm::vec3 dir(r * std::cos(a), y * 0.6f + 0.4f, r * std::sin(a));
      // Over the effect a sparkle shrinks from 0.18 to 0.054 while its distance grows from 0.3 to
      // 2.5. The object's scale plays no part.
      const float size = 0.18f * (1.0f - 0.7f * progress);
      add(MeshShape::Sphere, instanceAt(p.position + dir * (0.3f + 2.2f * progress), p.rotation, glm::vec3(size),
                                        glm::vec4(glm::vec3(base), base.a * (1.0f - progress)), 1.0f));
    }
  }

  void addGlow(GameObject& o, const Collider& trigger, const Placement& p) {
    glm::vec3 footprint = trigger.size;
    if (trigger.shape != ColliderShape::Box) footprint = glm::vec3(trigger.radius * 2, trigger.height, trigger.radius * 2);
    if (trigger.shape == ColliderShape::Sphere) footprint.y = trigger.radius * 2;
    footprint *= glm::abs(p.scale);
    // The column is round, so it takes the shorter side and stays within the volume: a footprint
    // of 4 by 2 gives a column 2 across.
    const float across = std::min(footprint.x, footprint.z);
    if (across < 1e-3f || footprint.y < 1e-3f) return;
    glm::vec4 colour = kGlowColour;
    // A child named "Glow" lends its mesh's colour; the alpha comes from the pulse below.
    if (GameObject* glow = o.findChild("Glow"))
      if (auto* mesh = glow->getComponent<MeshRenderer>()) colour = glm::vec4(mesh->color.r, mesh->color.g, mesh->color.b, 1);
    // Alpha swings between 0.12 and 0.32, 0.7 times a second. It stays below the limit in add(),
    // so a glow is always translucent.
    colour.a = 0.22f + 0.10f * float(std::sin(time_ * glm::two_pi<double>() * 0.7));
    const glm::vec3 centre = p.position + p.rotation * (p.scale * trigger.center);
    add(MeshShape::Column, instanceAt(centre, p.rotation, glm::vec3(across, footprint.y, across), colour, 1.0f));
  }

  double time_;
  SceneDrawList& out_;
};

}  // namespace

void SceneDrawList::clear() {
  for (auto& list : opaque) list.clear();
  for (auto& list : casters) list.clear();
  contactShadows.clear();
  player.reset();
  translucent.clear();
  labels.clear();
  models.clear();
  // Put back each frame, so that the light of an earlier scene's "Sun" does not linger in a scene
  // without one.
  lightDirection = glm::normalize(quatFromEuler(kDefaultLightEuler) * glm::vec3(0, 0, 1));
}

std::size_t SceneDrawList::instanceCount() const {
  // Casters, contact shadows and labels are not counted.
  std::size_t n = translucent.size() + models.draws.size();
  for (const auto& list : opaque) n += list.size();
  return n;
}

bool isFootstepGuide(const std::string& objectName) { return MeshRenderer::isFootstepGuide(objectName); }

void collectScene(Engine& engine, double time, SceneDrawList& out) {
  out.clear();
  Collector collector(time, out);
  for (Scene* scene : {&engine.activeScene(), &engine.keepAliveScene()})
    for (std::size_t i = 0; i < scene->roots().size(); ++i) collector.visit(*scene->roots()[i], Placement{});
}

}  // namespace hd::platform
