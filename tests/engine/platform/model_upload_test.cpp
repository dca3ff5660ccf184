// A model read from a file becomes the renderer's parts: outfits from node names, rigid meshes
// placed by their node, skinned ones left to their joints, textures handed over.
#include "engine/platform/render/model_upload.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/model_file.hpp"

namespace hd::platform {
namespace {

// Builds a mesh of one triangle facing +z with no index list, so the conversion has to number the
// corners itself. The tests put such meshes into a Model, convert it with toModelData and read the
// resulting parts. The default material of -1 lets a mesh go into a model that has no materials at
// all.
Mesh triangle(const std::string& node, glm::mat4 place = glm::mat4(1.0f), int material = -1) {
  Mesh m;
  m.node = node;
  m.nodeTransform = place;
  MeshPrimitive p;
  p.positions = {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0)};
  p.normals = {Vec3(0, 0, 1), Vec3(0, 0, 1), Vec3(0, 0, 1)};
  p.material = material;
  m.primitives.push_back(p);
  return m;
}

TEST(ModelUploadTest, OutfitsComeFromNodeNamesOnly) {
  struct Case {
    const char* node;
    int outfit;
  };
  // A name counts only when it starts with "Outfit" and digits fill the rest: "Outfit12" gives 12,
  // while "Outfit2b", "Outfit-1" and "MyOutfit3" give -1, the value for no outfit.
  const Case cases[] = {{"Body", -1}, {"Outfit0", 0}, {"Outfit12", 12}, {"Outfit", -1}, {"Outfits", -1},
                        {"Outfit2b", -1}, {"Outfit-1", -1}, {"MyOutfit3", -1}};
  for (const Case& c : cases) {
    Model model;
    model.meshes.push_back(triangle(c.node));
    std::vector<ModelImage> images;
    const ModelData data = toModelData(model, images);
    ASSERT_EQ(data.parts.size(), 1u);
    EXPECT_EQ(data.parts[0].outfit, c.outfit) << c.node;
  }
}

TEST(ModelUploadTest, ARigidMeshIsPlacedByItsNodeAndKeepsItsMaterial) {
  Model model;
  Material m;
  m.baseColor = Vec4(0.5f, 0.25f, 1, 1);
  m.roughness = 0.3f;
  m.textureWidth = 1;
  m.textureHeight = 1;
  m.textureRgba = {255, 0, 0, 255};
  model.materials.push_back(m);
  // The turn is multiplied on after the lift, so a vertex is turned first and raised second:
  // (1,0,0) turns to (0,0,-1), then rises to (0,2,-1). The normal (0,0,1) turns to (1,0,0) and
  // must not take the lift.
  const glm::mat4 lift = glm::translate(glm::mat4(1.0f), glm::vec3(0, 2, 0));
  model.meshes.push_back(triangle("Tray", glm::rotate(lift, glm::radians(90.0f), glm::vec3(0, 1, 0)), 0));
  std::vector<ModelImage> images;
  const ModelData data = toModelData(model, images);
  ASSERT_EQ(data.parts.size(), 1u);
  const ModelPart& part = data.parts[0];
  EXPECT_FALSE(part.skinned);
  EXPECT_NEAR(glm::distance(part.vertices[1].position, glm::vec3(0, 2, -1)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(part.vertices[1].normal, glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
  EXPECT_EQ(part.indices, (std::vector<std::uint32_t>{0, 1, 2})) << "no indices: the positions in threes";
  EXPECT_EQ(part.baseColor, glm::vec4(0.5f, 0.25f, 1, 1));
  EXPECT_FLOAT_EQ(part.roughness, 0.3f);
  ASSERT_NE(part.texture, nullptr);
  EXPECT_EQ(part.texture->pixels, (std::vector<std::uint8_t>{255, 0, 0, 255}));
  EXPECT_EQ(checkModel(data, "Tray"), "");
}

TEST(ModelUploadTest, TheCommittedCastIsTakenWhole) {
  const std::filesystem::path folder = std::filesystem::path(HD_SOURCE_DIR) / "content" / "models";
  for (const char* name : {"PlayerMother", "PlayerBoy", "PlayerGirl", "Doctor", "Dog", "Tray", "Trolley"}) {
    const Model model = loadModelFile(folder / (std::string(name) + ".glb"));
    std::vector<ModelImage> images;
    const ModelData data = toModelData(model, images);
    EXPECT_FALSE(data.parts.empty()) << name;
    EXPECT_EQ(checkModel(data, name), "") << name;
    // One skinned part is enough to set this; it must agree with whether the file has skins, in
    // both directions.
    bool skinned = false;
    for (const ModelPart& p : data.parts) skinned |= p.skinned;
    EXPECT_EQ(skinned, !model.skins.empty()) << name;
  }
}

}  // namespace
}  // namespace hd::platform
