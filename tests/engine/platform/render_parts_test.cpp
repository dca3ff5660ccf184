// The renderer's CPU-side parts: the unit meshes, shader headers for ES contexts, frame
// pacing, and PNG files with the image comparison the golden tests use.
#include <gtest/gtest.h>

#include <filesystem>

#include <glm/glm.hpp>

#include "engine/platform/gl/shader_program.hpp"
#include "engine/platform/render/primitive_mesh.hpp"
#include "engine/platform/render/render_scale.hpp"
#include "engine/services/log.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/platform/screenshot/png_image.hpp"
#include "engine/platform/window/frame_pacer.hpp"

namespace hd::test {
namespace {

using platform::MeshShape;

// Gives a vertex position as a glm vector, so that the shape test can take bounds and cross
// products of it. The index is not checked against the number of vertices.
glm::vec3 at(const platform::MeshData& m, std::uint16_t i) {
  const auto& p = m.vertices[i].position;
  return {p[0], p[1], p[2]};
}

TEST(PrimitiveMeshTest, ShapesHaveTheirDocumentedSizesAndOutwardFaces) {
  struct Case {
    MeshShape shape;
    glm::vec3 size;
    // A closed shape has an inside that is never seen, so its faces must all point outwards. The
    // others can be seen from both sides and must be marked twoSided.
    bool closed;
  };
  const Case cases[] = {
      {MeshShape::Box, {1, 1, 1}, true},        {MeshShape::Sphere, {1, 1, 1}, true},
      {MeshShape::Capsule, {1, 2, 1}, true},    {MeshShape::Cylinder, {1, 1, 1}, true},
      {MeshShape::Plane, {1, 0, 1}, false},     {MeshShape::Quad, {1, 1, 0}, false},
      {MeshShape::Arrow, {1, 0, 1}, false},     {MeshShape::Column, {1, 1, 1}, false},
      {MeshShape::Disc, {1, 1, 0}, false},
  };
  for (const Case& c : cases) {
    const auto mesh = platform::buildMesh(c.shape);
    ASSERT_FALSE(mesh.indices.empty());
    EXPECT_EQ(mesh.twoSided, !c.closed) << int(c.shape);
    // The bounds start inside out, so the first vertex replaces both of them.
    glm::vec3 lo(1e9f), hi(-1e9f);
    // The counter has 16 bits, so the loop ends only for meshes of fewer than 65536 vertices.
    for (std::uint16_t i = 0; i < mesh.vertices.size(); ++i) {
      lo = glm::min(lo, at(mesh, i));
      hi = glm::max(hi, at(mesh, i));
    }
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(hi[k] - lo[k], c.size[k], 1e-3) << int(c.shape) << " axis " << k;
    // The two corners add up to zero when the shape is centred on the origin: the capsule runs
    // from -1 to 1 in y.
    EXPECT_LT(glm::length(hi + lo), 1e-3) << "centred";
    if (!c.closed) continue;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
      const glm::vec3 a = at(mesh, mesh.indices[t]), b = at(mesh, mesh.indices[t + 1]), d = at(mesh, mesh.indices[t + 2]);
      // The cross product gives the side the winding faces. The triangle's middle, seen from the
      // origin, points outwards in these centred solids, so the dot product is positive for an
      // outward face. A triangle without area gives 0 and fails too.
      const glm::vec3 facing = glm::cross(b - a, d - a);
      ASSERT_GT(glm::dot(facing, (a + b + d) / 3.0f), 0.0f) << int(c.shape) << " triangle " << t / 3;
    }
  }
}

TEST(ShaderSourceTest, AnEsContextGetsTheEsHeaderInPlaceOfTheCoreOne) {
  const std::string source = "#version 330 core\nout vec4 c;\n";
  EXPECT_EQ(platform::sourceFor(source, platform::GlFlavour::Desktop), source);
  const std::string es = platform::sourceFor(source, platform::GlFlavour::Es);
  // Searching backwards from position 0 can only match at the start, which makes this a test of
  // the prefix.
  EXPECT_EQ(es.rfind("#version 300 es\nprecision highp float;", 0), 0u) << es;
  EXPECT_NE(es.find("out vec4 c;"), std::string::npos);
}

TEST(ShaderSourceTest, DefinesGoRightAfterTheHeaderOfEitherContext) {
  const std::string source = "#version 330 core\n#ifdef HD_DEPTH_ONLY\nx\n#endif\n";
  // GLSL wants the version line before anything else but comments and blanks, so defines can't
  // simply be put in front of the source.
  const std::string core = platform::sourceFor(source, platform::GlFlavour::Desktop, "#define HD_DEPTH_ONLY\n");
  EXPECT_EQ(core, "#version 330 core\n#define HD_DEPTH_ONLY\n#ifdef HD_DEPTH_ONLY\nx\n#endif\n");
  // These defines lack a final newline on purpose. One has to be added, or the last define would
  // run into the "#ifdef" after it.
  const std::string es = platform::sourceFor(source, platform::GlFlavour::Es, "#define A\n#define B");
  EXPECT_EQ(es.rfind("#version 300 es\n", 0), 0u) << es;
  EXPECT_NE(es.find("precision highp int;\n#define A\n#define B\n#ifdef"), std::string::npos) << es;
}

TEST(RenderScaleTest, StoredTextsReadAsAScaleFromHalfToFull) {
  struct Case {
    const char* text;
    float scale;
    bool problem;
  };
  // A number out of range goes to the nearer end, so "0.49" and "-1" give 0.5 and "2" gives 1.
  // Text that is not wholly a number, such as "0.75x" or " 0.75", gives full size, and so does
  // "nan". Both kinds report a problem, yet the scale is usable in every case.
  const Case cases[] = {
      {"0.75", 0.75f, false}, {"1", 1.0f, false},    {"0.5", 0.5f, false},  {"1.0", 1.0f, false},
      {"0.49", 0.5f, true},   {"1.01", 1.0f, true},  {"2", 1.0f, true},     {"-1", 0.5f, true},
      {"", 1.0f, true},       {"half", 1.0f, true},  {"0.75x", 1.0f, true}, {" 0.75", 1.0f, true},
      {"nan", 1.0f, true},    {"0,75", 1.0f, true},
  };
  for (const Case& c : cases) {
    const auto r = platform::parseRenderScale(c.text);
    EXPECT_FLOAT_EQ(r.scale, c.scale) << "'" << c.text << "'";
    EXPECT_EQ(!r.problem.empty(), c.problem) << "'" << c.text << "': " << r.problem;
    if (c.problem) {
      EXPECT_NE(r.problem.find("RenderScale"), std::string::npos) << r.problem;
    }
  }
}

TEST(RenderScaleTest, TheSettingIsReadUnderItsKeyAndAbsentMeansFullSize) {
  Log log;
  log.setEchoToStderr(false);
  auto settings = SettingsStore::inMemory(log);
  // A missing setting is normal and reports nothing, unlike a stored empty text, which the parser
  // complains about.
  EXPECT_FLOAT_EQ(platform::storedRenderScale(*settings).scale, 1.0f);
  EXPECT_TRUE(platform::storedRenderScale(*settings).problem.empty());
  settings->setText("RenderScale", "0.6");
  EXPECT_FLOAT_EQ(platform::storedRenderScale(*settings).scale, 0.6f);
  settings->setInt("RenderScale", 1);
  EXPECT_FLOAT_EQ(platform::storedRenderScale(*settings).scale, 1.0f) << "a whole number stored as an int";
  EXPECT_TRUE(platform::storedRenderScale(*settings).problem.empty());
  // 75 is held at the maximum of 1 like any number too large, and the message quotes the stored
  // value.
  settings->setInt("RenderScale", 75);
  EXPECT_FLOAT_EQ(platform::storedRenderScale(*settings).scale, 1.0f);
  EXPECT_NE(platform::storedRenderScale(*settings).problem.find("75"), std::string::npos);
}

TEST(FramePacerTest, FramesAreDueAtTheRateAndALateOneRestartsTheSchedule) {
  platform::FramePacer pacer(60);
  EXPECT_NEAR(pacer.waitAfterFrame(0.000), 1.0 / 60, 1e-9);
  // The first frame set the next one due at 1/60. This one ends 4 ms after that, and since the
  // following one stays due at 2/60, the wait is 16.7 - 4 = 12.7 ms. Waiting from the schedule and
  // not from the frame's end keeps small delays from adding up.
  EXPECT_NEAR(pacer.waitAfterFrame(1.0 / 60 + 0.004), 1.0 / 60 - 0.004, 1e-9) << "a slow frame waits less";
  EXPECT_NEAR(pacer.waitAfterFrame(1.0), 1.0 / 60, 1e-9) << "far behind: no rush to catch up";
  pacer.setRate(-1);
  EXPECT_NEAR(pacer.interval(), 1.0 / 60, 1e-12) << "the game's 'as fast as it can' paces to 60";
  pacer.setRate(30);
  EXPECT_NEAR(pacer.interval(), 1.0 / 30, 1e-12);
}

class PngImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the running test's name, so the tests of this fixture don't write into
    // each other's files.
    dir = std::filesystem::temp_directory_path() /
          ("hd-png-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  static platform::RgbaImage gradient(int w, int h) {
    platform::RgbaImage img{w, h, std::vector<std::uint8_t>(std::size_t(w * h * 4))};
    // The bytes wrap at 256, so byte 37 holds 259 - 256 = 3. Alpha varies along with the colours,
    // so the round trip has to keep it too.
    for (std::size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = std::uint8_t(i * 7);
    return img;
  }
  std::filesystem::path dir;
};

TEST_F(PngImageTest, AnImageComesBackAsItWasWritten) {
  // Width and height differ, so swapping them would show.
  const auto img = gradient(13, 7);
  ASSERT_EQ(platform::writePng(dir / "a.png", img), "");
  platform::RgbaImage back;
  ASSERT_EQ(platform::readPng(dir / "a.png", back), "");
  EXPECT_EQ(back.width, 13);
  EXPECT_EQ(back.height, 7);
  EXPECT_EQ(back.pixels, img.pixels);
}

TEST_F(PngImageTest, FilesThatCannotBeReadOrWrittenSaySoByName) {
  platform::RgbaImage out;
  EXPECT_NE(platform::readPng(dir / "missing.png", out).find("missing.png"), std::string::npos);
  // The parent folders don't exist and writePng is expected not to make them, but to return a
  // message with the file's name.
  EXPECT_NE(platform::writePng(dir / "no" / "such" / "b.png", gradient(2, 2)).find("b.png"), std::string::npos);
  EXPECT_NE(platform::writePng(dir / "empty.png", platform::RgbaImage{}), "");
}

TEST_F(PngImageTest, TheComparisonCountsPixelsBeyondTheTolerance) {
  const auto a = gradient(10, 10);
  auto b = a;
  b.pixels[0] = std::uint8_t(b.pixels[0] + 5);   // within the tolerance
  // Byte 41 is the green of pixel 10 (41 / 4), which is x 0, y 1 in an image 10 wide. It goes from
  // 31 to 71 without wrapping, so the difference is exactly 40.
  b.pixels[41] = std::uint8_t(b.pixels[41] + 40);  // pixel 10 differs
  const auto d = platform::compareImages(a, b, 8);
  EXPECT_TRUE(d.sameSize);
  EXPECT_EQ(d.differingPixels, 1u);
  EXPECT_EQ(d.largestDelta, 40);
  EXPECT_EQ(d.map.at(0, 1)[0], 255) << "the differing pixel is marked red in the map";
  EXPECT_FALSE(platform::compareImages(a, gradient(10, 9), 8).sameSize);
}

}  // namespace
}  // namespace hd::test
