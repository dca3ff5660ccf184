#pragma once
// A model as the engine keeps it once its file is read: meshes, materials, skins and animation
// clips in plain structs, with no GPU objects. engine/content/model_file reads one from a .glb;
// the renderer uploads what it draws, and the animation code samples the clips.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/math.hpp"

namespace hd {

// How much of a file to read: everything, or only what game logic needs without a GPU (clip
// names and lengths, joint names).
enum class ModelDetail { Full, ClipsOnly };

struct MeshPrimitive {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;                    // empty when the file has none
  std::vector<Vec2> uv0;                        // empty when the file has none
  std::vector<std::array<std::uint16_t, 4>> joints0;  // empty for a mesh without a skin
  std::vector<Vec4> weights0;                   // as many as joints0
  std::vector<std::uint32_t> indices;           // empty: the positions in threes
  int material = -1;                            // index into Model::materials; -1 for the default
};

// One node that carries a mesh: the body, an outfit, a prop.
struct Mesh {
  std::string node;        // the node's name ("Body", "Outfit1")
  std::string parentNode;  // "" at the top of the scene
  // The node's place in the model (parents included). A skinned mesh ignores it: its joint
  // matrices place it.
  glm::mat4 nodeTransform{1.0f};
  int skin = -1;  // index into Model::skins; -1 for a rigid mesh
  std::vector<MeshPrimitive> primitives;
};

struct Material {
  std::string name;
  Vec4 baseColor{1.0f};
  float roughness = 1.0f;
  float metallic = 1.0f;
  // The base colour texture decoded to RGBA8, rows top first; empty when there is none.
  int textureWidth = 0;
  int textureHeight = 0;
  std::vector<std::uint8_t> textureRgba;
};

// The joints of a skin, in the skin's order (the order JOINTS_0 counts in).
struct Skeleton {
  std::string name;
  std::vector<std::string> jointNames;
  std::vector<int> parents;  // index of the nearest ancestor that is a joint; -1 for a root
  std::vector<glm::mat4> inverseBind;
  std::vector<Vec3> restTranslation;
  std::vector<Quat> restRotation;
  std::vector<Vec3> restScale;
  std::vector<int> parentsFirst;  // joint indices, each after its parent: the order to pose them in
  glm::mat4 rootParentTransform{1.0f};  // where the nodes above the roots put the skeleton

  int findJoint(const std::string& jointName) const;
};

enum class ChannelPath { Translation, Rotation, Scale };
enum class Interpolation { Linear, Step };

struct AnimationChannel {
  std::string joint;  // the animated node's name: clips play on any skeleton with these names
  ChannelPath path = ChannelPath::Rotation;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<float> times;  // seconds, ascending
  std::vector<Vec4> values;  // xyz for translation and scale; rotation as x, y, z, w
  Vec3 sourceRestTranslation{0.0f};  // the node's rest translation where the clip was made
};

struct AnimationClip {
  std::string name;
  double length = 0;  // seconds: the last key of any channel
  std::vector<AnimationChannel> channels;  // empty when read clips-only
};

struct Model {
  std::string name;  // the file stem
  ModelDetail detail = ModelDetail::Full;
  std::vector<Mesh> meshes;
  std::vector<Material> materials;
  std::vector<Skeleton> skins;
  std::vector<AnimationClip> clips;

  const AnimationClip* findClip(const std::string& clipName) const;
  const Mesh* findMesh(const std::string& nodeName) const;
};

}  // namespace hd
