// Models on the GPU: a part is checked before upload (what is refused never reaches a draw),
// the collector turns ModelRenderers into draws with their poses, and two pictures against the
// stored ones in tests/golden/: a skinned two-bone bar bent a right angle by its joints, and a
// quad with a checker texture. The pictures are drawn in a child process on Mesa's software
// renderer offscreen, so the GL driver's threads and leftovers stay out of the test binary.
// HD_UPDATE_GOLDEN=1 writes new pictures instead of comparing; look at them before keeping them.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/media/model_renderer.hpp"
#include "engine/platform/render/camera_view.hpp"
#include "engine/platform/render/gpu_models.hpp"
#include "engine/platform/render/model_mesh.hpp"
#include "engine/platform/render/scene_collector.hpp"
#include "engine/platform/render/scene_renderer.hpp"
#include "engine/platform/screenshot/png_image.hpp"
#include "engine/platform/window/window.hpp"
#include "tests/engine/component_fixture.hpp"

namespace hd::test {
namespace {

namespace fs = std::filesystem;
using platform::ModelData;
using platform::ModelImage;
using platform::ModelPart;
using platform::ModelVertex;

// Keeps every triangle counter-clockwise around its corners' normal, as the unit meshes are.
void addTriangle(ModelPart& part, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const auto& v = part.vertices;
  const glm::vec3 facing = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
  if (glm::dot(facing, v[a].normal) < 0) std::swap(b, c);
  part.indices.insert(part.indices.end(), {a, b, c});
}

// A bar 2 tall and `width` across standing on the origin, in `rings` slices; joint 0 holds the
// lower half, joint 1 the upper, shared over the slice at the middle.
ModelPart twoBoneBar(float width, int rings) {
  ModelPart part;
  part.name = "Bar";
  part.skinned = true;
  part.jointCount = 2;
  part.baseColor = {0.85f, 0.35f, 0.20f, 1.0f};
  const float h = width / 2;
  const glm::vec3 sides[4] = {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}};
  for (const glm::vec3& n : sides) {
    const glm::vec3 across = glm::cross(glm::vec3(0, 1, 0), n);
    const auto first = std::uint32_t(part.vertices.size());
    for (int r = 0; r <= rings; ++r) {
      const float y = 2.0f * float(r) / float(rings);
      const float upper = glm::clamp((y - 0.8f) / 0.4f, 0.0f, 1.0f);
      for (float s : {-1.0f, 1.0f}) {
        ModelVertex v;
        v.position = n * h + across * (s * h) + glm::vec3(0, y, 0);
        v.normal = n;
        v.uv = {s * 0.5f + 0.5f, y / 2};
        v.joints[0] = 0;
        v.joints[1] = 1;
        v.weights[0] = 1.0f - upper;
        v.weights[1] = upper;
        part.vertices.push_back(v);
      }
    }
    for (std::uint32_t r = 0; r < std::uint32_t(rings); ++r) {
      const std::uint32_t a = first + r * 2;
      addTriangle(part, a, a + 1, a + 3);
      addTriangle(part, a, a + 3, a + 2);
    }
  }
  return part;
}

// A 1x1 quad standing in x-y facing -z, `squares` across, its texture a checker.
ModelPart checkerQuad(const ModelImage& texture) {
  ModelPart part;
  part.name = "Quad";
  part.texture = &texture;
  const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (glm::vec2 c : corners) {
    ModelVertex v;
    v.position = {c.x - 0.5f, c.y - 0.5f, 0.0f};
    v.normal = {0, 0, -1};
    v.uv = {c.x, 1.0f - c.y};
    part.vertices.push_back(v);
  }
  addTriangle(part, 0, 1, 2);
  addTriangle(part, 0, 2, 3);
  return part;
}

ModelImage checker(int size, int squares) {
  ModelImage image;
  image.width = image.height = size;
  const int cell = size / squares;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const bool dark = ((x / cell) + (y / cell)) % 2 == 1;
      const std::uint8_t light[4] = {240, 230, 200, 255}, shade[4] = {40, 70, 140, 255};
      image.pixels.insert(image.pixels.end(), dark ? shade : light, (dark ? shade : light) + 4);
    }
  return image;
}

const ModelImage kTwoByTwo = checker(2, 2);
ModelImage shortImage() {
  ModelImage i = checker(2, 2);
  i.pixels.pop_back();
  return i;
}
const ModelImage kShortImage = shortImage();

// The joint bending the upper half a right angle about z at the bar's middle.
glm::mat4 bentAtTheMiddle(float degrees) {
  return glm::translate(glm::mat4(1.0f), {0, 1, 0}) * glm::rotate(glm::mat4(1.0f), glm::radians(degrees), {0, 0, 1}) *
         glm::translate(glm::mat4(1.0f), {0, -1, 0});
}

// A camera at `eye` looking along +z, as cameraView makes it for an unrotated camera object.
platform::CameraView lookingForward(glm::vec3 eye, float aspect) {
  platform::CameraView v;
  v.hasCamera = true;
  v.position = eye;
  v.background = {0.53f, 0.72f, 0.90f, 1.0f};
  v.view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::translate(glm::mat4(1.0f), -eye);
  v.projection = glm::perspective(glm::radians(50.0f), aspect, 0.3f, 100.0f);
  v.viewProjection = v.projection * v.view;
  v.farClip = 100.0f;
  return v;
}

constexpr int kNoContext = 77;

// Runs `draw` with a fresh scene renderer on an offscreen context of w x h in a child process
// and returns its picture; "" or why not in `error`.
using DrawBody = std::function<std::string(platform::SceneRenderer&)>;
platform::RgbaImage drawOffscreen(int w, int h, const DrawBody& draw, const fs::path& shot, std::string& error,
                                  bool& noContext) {
  fs::create_directories(shot.parent_path());
  fs::remove(shot);
  const fs::path message = shot.string() + ".log";
  const pid_t child = fork();
  if (child == 0) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    std::string why;
    auto window = platform::Window::open({"model test", w, h, false, true, false}, why);
    if (!window) {
      std::ofstream(message) << why;
      _exit(kNoContext);
    }
    platform::SceneRenderer renderer;
    if (why = renderer.init(window->flavour()); why.empty()) why = draw(renderer);
    if (why.empty()) why = platform::writePng(shot, window->readPixels());
    std::ofstream(message) << why;
    _exit(why.empty() ? 0 : 1);  // no exit handlers: the driver's leftovers are not this test's
  }
  int status = 0;
  waitpid(child, &status, 0);
  std::ifstream in(message);
  error.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  noContext = WIFEXITED(status) && WEXITSTATUS(status) == kNoContext;
  platform::RgbaImage image;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    if (error.empty()) error = "the drawing process ended with status " + std::to_string(status);
    return image;
  }
  error = platform::readPng(shot, image);
  return image;
}

// The picture against tests/golden/NAME.png, with the golden images' tolerance.
void expectGolden(const std::string& name, const platform::RgbaImage& actual, const fs::path& shot) {
  const fs::path golden = fs::path(HD_SOURCE_DIR) / "tests" / "golden" / (name + ".png");
  const char* update = std::getenv("HD_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
    GTEST_SKIP() << "wrote " << golden;
  }
  platform::RgbaImage expected;
  ASSERT_EQ(platform::readPng(golden, expected), "") << "no stored picture: run with HD_UPDATE_GOLDEN=1";
  const auto d = platform::compareImages(expected, actual, 24);
  ASSERT_TRUE(d.sameSize);
  const double share = double(d.differingPixels) / double(expected.width * expected.height);
  const fs::path map = shot.parent_path() / (name + "-diff.png");
  if (share > 0.004) platform::writePng(map, d.map);
  EXPECT_LE(share, 0.004) << d.differingPixels << " pixels differ; picture " << shot << ", map " << map;
}

class ModelPictureTest : public ::testing::Test {
 protected:
  void picture(const std::string& name, int w, int h, const DrawBody& draw) {
    const fs::path shot = fs::path(HD_TEST_OUTPUT_DIR) / "models" / (name + ".png");
    std::string error;
    bool noContext = false;
    const platform::RgbaImage image = drawOffscreen(w, h, draw, shot, error, noContext);
    if (noContext) GTEST_SKIP() << "no offscreen GL context: " << error;
    ASSERT_EQ(error, "");
    expectGolden(name, image, shot);
  }
};

// Left: the bind pose; middle: bent by its joints, the upper half pointing to -x; right: a
// draw claiming more joints than the frame's list holds, so it gets the one there (the bend, as
// joint 0: the lower half turns out to +x) and the bind pose for the rest (the upper half stands),
// wearing outfit 1, which adds a plate on top. A draw of a model not in the library is left out.
// The bars stand on a floor and cast the sun's shadows on it, bent as they are drawn.
TEST_F(ModelPictureTest, ASkinnedBarBendsARightAngleAtItsJoint) {
  picture("skinned_bar", 256, 192, [](platform::SceneRenderer& renderer) {
    ModelData bar;
    bar.parts.push_back(twoBoneBar(0.3f, 10));
    ModelPart plate = checkerQuad(kTwoByTwo);
    plate.name = "Plate";
    plate.texture = nullptr;
    plate.baseColor = {0.2f, 0.6f, 0.3f, 1.0f};
    plate.outfit = 1;
    for (ModelVertex& v : plate.vertices) v.position = v.position * 0.6f + glm::vec3(0, 2.3f, -0.2f);
    bar.parts.push_back(plate);
    if (std::string e = renderer.models().add("Bar", bar); !e.empty()) return e;
    platform::SceneDrawList list;
    list.clear();
    list.lightDirection = glm::normalize(glm::vec3(0.4f, -0.8f, 0.5f));
    const glm::mat4 joints[2] = {glm::mat4(1.0f), bentAtTheMiddle(90.0f)};
    list.models.joints.assign(joints, joints + 2);
    const auto at = [](float x) { return glm::translate(glm::mat4(1.0f), {x, 0, 0}); };
    list.models.draws.push_back({"Bar", 0, at(-1.5f), glm::vec3(1), glm::vec4(1), 0, 0});
    list.models.draws.push_back({"Bar", 0, at(0.3f), glm::vec3(1), glm::vec4(1), 0, 2});
    list.models.draws.push_back({"Bar", 1, at(1.9f), glm::vec3(1), glm::vec4(1), 1, 5});
    list.models.draws.push_back({"NoSuchModel", 0, at(0.0f), glm::vec3(1), glm::vec4(1), 0, 0});
    platform::MeshInstance floor;
    floor.model = glm::scale(glm::translate(glm::mat4(1.0f), {0, -0.05f, 1.5f}), {9.0f, 0.1f, 6.0f});
    floor.normalScale = glm::vec4(1.0f / glm::vec3(81.0f, 0.01f, 36.0f), 0.0f);
    floor.color = {0.85f, 0.85f, 0.8f, 1.0f};
    list.opaque[std::size_t(platform::MeshShape::Box)].push_back(floor);
    renderer.draw(list, lookingForward({0, 1.1f, -5.0f}, 256.0f / 192.0f), 256, 192);
    const std::size_t parts = renderer.modelBatches().drawnParts();
    return parts == 4 ? std::string() : "drew " + std::to_string(parts) + " parts, not 4";
  });
}

// The sun's map is kept between frames and drawn again only where models cast, this frame or
// the last: after frames with the bars elsewhere, bent otherwise, one of them gone (and one far
// off the map, which casts nowhere it covers; unposed ones standing or moving), the picture
// is the one a renderer drawing that frame first makes, pixel for pixel.
TEST(KeptShadowMapTest, AFrameAfterOthersLooksAsItWouldDrawnFirst) {
  const auto frame = [](platform::SceneRenderer& renderer, float shift, float bend, bool both) {
    platform::SceneDrawList list;
    list.clear();
    list.lightDirection = glm::normalize(glm::vec3(0.4f, -0.8f, 0.5f));
    const glm::mat4 joints[2] = {glm::mat4(1.0f), bentAtTheMiddle(bend)};
    list.models.joints.assign(joints, joints + 2);
    const auto at = [](float x) { return glm::translate(glm::mat4(1.0f), {x, 0, 0}); };
    list.models.draws.push_back({"Bar", 0, at(-1.5f + shift), glm::vec3(1), glm::vec4(1), 0, 2});
    if (both) list.models.draws.push_back({"Bar", 0, at(1.6f), glm::vec3(1), glm::vec4(1), 0, 0});
    if (both) list.models.draws.push_back({"Bar", 0, at(400.0f), glm::vec3(1), glm::vec4(1), 0, 0});  // off the map
    // Unposed: one stands still through every frame, the other moves with the posed one.
    list.models.draws.push_back({"Bar", 0, at(-3.2f), glm::vec3(1), glm::vec4(1), 0, 0});
    list.models.draws.push_back({"Bar", 0, at(2.6f + shift), glm::vec3(1), glm::vec4(1), 0, 0});
    platform::MeshInstance floor, post;
    floor.model = glm::scale(glm::translate(glm::mat4(1.0f), {0, -0.05f, 1.5f}), {9.0f, 0.1f, 6.0f});
    floor.normalScale = glm::vec4(1.0f / glm::vec3(81.0f, 0.01f, 36.0f), 0.0f);
    floor.color = {0.85f, 0.85f, 0.8f, 1.0f};
    post.model = glm::scale(glm::translate(glm::mat4(1.0f), {-0.2f, 0.6f, 1.0f}), {0.3f, 1.2f, 0.3f});
    post.normalScale = glm::vec4(1.0f / glm::vec3(0.09f, 1.44f, 0.09f), 0.0f);
    post.color = {0.3f, 0.4f, 0.8f, 1.0f};
    for (const platform::MeshInstance& m : {floor, post}) {
      list.opaque[std::size_t(platform::MeshShape::Box)].push_back(m);
      list.casters[std::size_t(platform::MeshShape::Box)].push_back(m);
    }
    renderer.draw(list, lookingForward({0, 1.1f, -5.0f}, 256.0f / 192.0f), 256, 192);
  };
  const auto addBar = [](platform::SceneRenderer& renderer) {
    ModelData bar;
    bar.parts.push_back(twoBoneBar(0.3f, 10));
    return renderer.models().add("Bar", bar);
  };
  const fs::path dir = fs::path(HD_TEST_OUTPUT_DIR) / "models";
  std::string error;
  bool noContext = false;
  const platform::RgbaImage kept = drawOffscreen(256, 192, [&](platform::SceneRenderer& renderer) {
    if (std::string e = addBar(renderer); !e.empty()) return e;
    frame(renderer, 0.0f, 90.0f, true);
    frame(renderer, 0.4f, 45.0f, true);
    frame(renderer, 1.0f, 0.0f, false);
    return std::string();
  }, dir / "kept_shadow.png", error, noContext);
  if (noContext) GTEST_SKIP() << "no offscreen GL context: " << error;
  ASSERT_EQ(error, "");
  const platform::RgbaImage fresh = drawOffscreen(256, 192, [&](platform::SceneRenderer& renderer) {
    if (std::string e = addBar(renderer); !e.empty()) return e;
    frame(renderer, 1.0f, 0.0f, false);
    return std::string();
  }, dir / "fresh_shadow.png", error, noContext);
  ASSERT_EQ(error, "");
  const auto d = platform::compareImages(fresh, kept, 0);
  ASSERT_TRUE(d.sameSize);
  EXPECT_EQ(d.differingPixels, 0u) << "see " << dir / "kept_shadow.png" << " against " << dir / "fresh_shadow.png";
}

TEST_F(ModelPictureTest, ATexturedQuadShowsItsCheckerTimesItsColour) {
  picture("textured_quad", 128, 128, [](platform::SceneRenderer& renderer) {
    const ModelImage texture = checker(64, 4);
    ModelData quad;
    quad.parts.push_back(checkerQuad(texture));
    quad.parts.back().baseColor = {1.0f, 0.9f, 0.9f, 1.0f};
    if (std::string e = renderer.models().add("Quad", quad); !e.empty()) return e;
    platform::SceneDrawList list;
    list.clear();
    list.lightDirection = glm::vec3(0, 0, 1);  // straight at its face
    list.models.draws.push_back({"Quad", 0, glm::scale(glm::mat4(1.0f), glm::vec3(1.6f)), glm::vec3(1.0f / 2.56f),
                                 glm::vec4(1), 0, 0});
    renderer.draw(list, lookingForward({0, 0, -2.0f}, 1.0f), 128, 128);
    return std::string();
  });
}

// ---- Checks before upload: no GL needed, as nothing refused gets that far.

struct BadPart {
  const char* what;
  std::function<void(ModelPart&)> spoil;
  const char* message;
};

class ModelPartCheckTest : public ::testing::TestWithParam<BadPart> {};

void PrintTo(const BadPart& c, std::ostream* os) { *os << c.what; }


const BadPart kBadParts[] = {
    {"index past the vertices", [](ModelPart& p) { p.indices[4] = std::uint32_t(p.vertices.size()); },
     "model \"Bar\", part \"Bar\": index 4 is 88, past its 88 vertices"},
    {"joint past the skin", [](ModelPart& p) {
       p.vertices[7].joints[2] = 2;
       p.vertices[7].weights[2] = 0.1f;
     },
     "model \"Bar\", part \"Bar\": vertex 7 names joint 2 of a skin with 2 joints"},
    {"joint past a byte", [](ModelPart& p) {
       p.vertices[8].joints[3] = 258;
       p.vertices[8].weights[3] = 0.2f;
     },
     "model \"Bar\", part \"Bar\": vertex 8 names joint 258 of a skin with 2 joints"},
    {"no weight", [](ModelPart& p) { p.vertices[3].weights[0] = p.vertices[3].weights[1] = 0; },
     "model \"Bar\", part \"Bar\": vertex 3 has no weight on any joint"},
    {"negative weight", [](ModelPart& p) { p.vertices[5].weights[2] = -0.5f; },
     "model \"Bar\", part \"Bar\": vertex 5 has weight -0.500000 (weights are 0 or more)"},
    {"not a number", [](ModelPart& p) { p.vertices[9].position.y = std::nanf(""); },
     "model \"Bar\", part \"Bar\": vertex 9 is not a finite number"},
    {"broken triangle", [](ModelPart& p) { p.indices.pop_back(); },
     "model \"Bar\", part \"Bar\": 239 indices do not make whole triangles"},
    {"no triangles", [](ModelPart& p) { p.indices.clear(); }, "model \"Bar\", part \"Bar\": it has no triangles"},
    {"skin too big", [](ModelPart& p) { p.jointCount = platform::kMaxModelJoints + 1; },
     "model \"Bar\", part \"Bar\": its skin has 65 joints (1 to 64 are drawn)"},
    {"skin of none", [](ModelPart& p) { p.jointCount = 0; },
     "model \"Bar\", part \"Bar\": its skin has 0 joints (1 to 64 are drawn)"},
    {"short texture", [](ModelPart& p) { p.texture = &kShortImage; },
     "model \"Bar\", part \"Bar\": its 2x2 texture has 15 bytes of pixels, not 16"},
};

TEST_P(ModelPartCheckTest, IsRefusedWithWhatIsWrongAndNeverUploaded) {
  ModelData model;
  model.parts.push_back(twoBoneBar(0.3f, 10));
  ASSERT_EQ(platform::checkModel(model, "Bar"), "");
  GetParam().spoil(model.parts[0]);
  EXPECT_EQ(platform::checkModel(model, "Bar"), GetParam().message);
  // Refused before any GL call, so no context is needed here; nothing is there to be drawn.
  platform::GpuModels library;
  EXPECT_EQ(library.add("Bar", model), GetParam().message);
  EXPECT_EQ(library.find("Bar"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, ModelPartCheckTest, ::testing::ValuesIn(kBadParts));

TEST(ModelPartEdgeTest, WhatIsAtTheLimitsIsAccepted) {
  ModelPart bar = twoBoneBar(0.3f, 10);
  bar.indices.back() = std::uint32_t(bar.vertices.size() - 1);  // the last vertex
  bar.jointCount = platform::kMaxModelJoints;
  bar.vertices[0].joints[3] = platform::kMaxModelJoints - 1;
  bar.vertices[0].weights[3] = 0.01f;
  // A joint past the skin carrying no weight is never read.
  bar.vertices[1].joints[2] = 200;
  bar.vertices[1].weights[2] = 0.0f;
  bar.texture = &kTwoByTwo;
  EXPECT_EQ(platform::checkModelPart(bar, "Bar"), "");
  ModelPart rigid = checkerQuad(kTwoByTwo);
  rigid.vertices[0].weights[0] = 0;  // weights mean nothing on a rigid part
  EXPECT_EQ(platform::checkModelPart(rigid, "Quad"), "");
  EXPECT_EQ(platform::checkModel(ModelData{}, "Empty"), "model \"Empty\" has no parts");
}

TEST(ModelPartEdgeTest, WeightsAreScaledToAddUpToOne) {
  ModelVertex v;
  v.weights[0] = 0.5f;
  v.weights[1] = 0.3f;
  v.weights[2] = 0.2f;
  v.weights[3] = 1.0f;
  platform::normaliseWeights(v);
  EXPECT_FLOAT_EQ(v.weights[0] + v.weights[1] + v.weights[2] + v.weights[3], 1.0f);
  EXPECT_FLOAT_EQ(v.weights[3], 0.5f);
}

// ---- The collector's side: what a ModelRenderer asks for.

class ModelCollectorTest : public ComponentTest {};

TEST_F(ModelCollectorTest, AModelIsDrawnWithItsOutfitPlacementAndPose) {
  GameObject* mother = e().createObject("Mother");
  mother->transform().setLocalPosition({3, 0, 4});
  mother->transform().setLocalScale({2, 2, 2});
  auto* model = mother->addComponent<ModelRenderer>();
  model->model = "PlayerMother";
  model->outfit = 1;
  const std::vector<glm::mat4> pose = {glm::mat4(1.0f), bentAtTheMiddle(45.0f), glm::mat4(2.0f)};
  int asked = 0;
  model->jointMatrices = [&] {
    ++asked;
    return std::span<const glm::mat4>(pose);
  };
  auto* still = add<ModelRenderer>("Dog");
  still->model = "Dog";
  add<ModelRenderer>("Nameless");  // no model: nothing drawn
  auto* off = add<ModelRenderer>("Off");
  off->model = "Dog";
  off->setEnabled(false);

  platform::SceneDrawList list;
  platform::collectScene(e(), 0.0, list);
  ASSERT_EQ(list.models.draws.size(), 2u);
  EXPECT_EQ(asked, 1);
  const platform::ModelDraw& m = list.models.draws[0];
  EXPECT_EQ(m.model, "PlayerMother");
  EXPECT_EQ(m.outfit, 1);
  EXPECT_EQ(glm::vec3(m.world[3]), glm::vec3(3, 0, 4));
  EXPECT_EQ(m.normalScale, glm::vec3(0.25f));
  ASSERT_EQ(m.jointCount, 3u);
  EXPECT_EQ(list.models.joints[m.firstJoint + 1], pose[1]);
  EXPECT_EQ(list.models.draws[1].model, "Dog");
  EXPECT_EQ(list.models.draws[1].jointCount, 0u);
  // Every frame starts afresh.
  platform::collectScene(e(), 0.0, list);
  EXPECT_EQ(list.models.draws.size(), 2u);
  EXPECT_EQ(list.models.joints.size(), 3u);
}

TEST_F(ModelCollectorTest, ContentSetsTheModelByNameAndRefusesANegativeOutfit) {
  auto* model = add<ModelRenderer>("Girl");
  EXPECT_EQ(set(*model, "model", Value(std::string("PlayerGirl"))), "");
  EXPECT_EQ(set(*model, "outfit", Value(2)), "");
  EXPECT_EQ(model->model, "PlayerGirl");
  EXPECT_EQ(model->outfit, 2);
  EXPECT_NE(set(*model, "outfit", Value(-1)), "");
  EXPECT_EQ(model->outfit, 2);
}

}  // namespace
}  // namespace hd::test
