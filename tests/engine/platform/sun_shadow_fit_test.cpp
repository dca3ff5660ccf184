// Where the sun's shadow map lies: around the player in the follow view, around the ground in
// view from high up, never wider than its largest circle, and moved only in whole texels.
#include "engine/platform/render/sun_shadow_fit.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/media/camera.hpp"
#include "engine/platform/render/camera_view.hpp"
#include "tests/engine/component_fixture.hpp"

namespace hd::test {
namespace {

using platform::fitSunShadow;

const glm::vec3 kSun = glm::normalize(glm::vec3(0.3f, -0.8f, 0.5f));
constexpr int kMap = 1024;

class SunShadowFitTest : public ComponentTest {
 protected:
  platform::CameraView look(Vec3 from, Vec3 at) {
    if (!cam) cam = add<Camera>("MainCamera");
    cam->transform().setLocalPosition(from);
    cam->transform().lookAt(at);
    return platform::cameraView(cam, 16.0f / 9.0f);
  }
  static glm::vec3 onMap(const platform::SunShadowFit& fit, glm::vec3 world) {
    return glm::vec3(fit.worldToMap * glm::vec4(world, 1.0f));
  }
  static bool inside(glm::vec3 m) {
    return m.x > 0 && m.x < 1 && m.y > 0 && m.y < 1 && m.z > 0 && m.z < 1;
  }
  Camera* cam = nullptr;
};

// How far the map's centre may be from its focus: the diagonal of one step.
float step(const platform::SunShadowFit& fit) { return fit.texelMetres * float(platform::kShadowStepTexels) * 1.5f; }

TEST_F(SunShadowFitTest, TheFollowViewsPlayerAndTheGroundAroundThemAreOnTheMap) {
  const glm::vec3 player(-96, 6.2f, 258);
  const auto view = look({-96, 10, 250}, {-96, 7, 258});
  const auto fit = fitSunShadow(view, kSun, kMap, player);
  EXPECT_LT(glm::length(fit.centre - player), step(fit)) << "centred on the player, to the step";
  EXPECT_EQ(fit.radius, platform::kShadowSmallestRadius) << "a close view keeps the map tight";
  const glm::vec3 m = onMap(fit, player);
  EXPECT_TRUE(inside(m)) << m.x << " " << m.y << " " << m.z;
  EXPECT_TRUE(inside(onMap(fit, player + glm::vec3(15, 0, 15))));
  // A rooftop 40 m above the player, sunward, still casts on the player.
  EXPECT_TRUE(inside(onMap(fit, player - kSun * 40.0f)));
  EXPECT_NEAR(fit.texelMetres, 2 * fit.radius / kMap, 1e-5);
}

TEST_F(SunShadowFitTest, APlayerBehindOrFarFromTheCameraIsNotTheFocus) {
  struct Case {
    glm::vec3 player;
    const char* why;
  };
  const Case cases[] = {{{0, 0, -5}, "behind"}, {{0, 0, 300}, "too far"}};
  for (const Case& c : cases) {
    const auto view = look({0, 10, 0}, {0, 0, 10});
    const auto fit = fitSunShadow(view, kSun, kMap, c.player);
    // Where the centre line meets the ground: 10 ahead.
    EXPECT_NEAR(fit.centre.z, 10, step(fit)) << c.why;
    EXPECT_NEAR(fit.centre.x, 0, step(fit)) << c.why;
  }
}

TEST_F(SunShadowFitTest, AViewOfTheWholeTownGetsTheLargestCircleAroundWhatItLooksAt) {
  const auto view = look({-20, 140, 80}, {-20, 0, 250});
  const auto fit = fitSunShadow(view, kSun, kMap);
  EXPECT_EQ(fit.radius, platform::kShadowLargestRadius);
  EXPECT_TRUE(inside(onMap(fit, {-20, 0, 250})));
  const auto level = look({0, 2, 0}, {0, 2, 10});
  EXPECT_GE(fitSunShadow(level, kSun, kMap).radius, platform::kShadowSmallestRadius) << "looking at the horizon";
}

TEST_F(SunShadowFitTest, OnlyCastersThatReachTheMapAreDrawnIntoIt) {
  const glm::vec3 player(0, 0, 10);
  const auto fit = fitSunShadow(look({0, 6, 0}, player), kSun, kMap, player);
  const auto at = [](glm::vec3 p, glm::vec3 size) { return glm::scale(glm::translate(glm::mat4(1.0f), p), size); };
  const float r = fit.radius;
  struct Case {
    glm::vec3 position, size;
    bool reaches;
    const char* what;
  };
  // Offsets along x: across the sun's own frame, so the sun's slant does not enter.
  const glm::vec3 side = glm::normalize(glm::cross(kSun, glm::vec3(0, 1, 0)));
  const Case cases[] = {
      {player, {1, 1, 1}, true, "at the focus"},
      {player + side * (r * 3), {1, 1, 1}, false, "far beside the map"},
      {player + side * (r + 0.4f), {1, 1, 1}, true, "its corner over the edge"},
      {player + side * (r + 3.0f), {1, 1, 1}, false, "just clear of the edge"},
      {player + side * (r + 3.0f), {10, 1, 10}, true, "a wide roof reaching in"},
  };
  for (const Case& c : cases) EXPECT_EQ(fit.reaches(at(c.position, c.size)), c.reaches) << c.what;
}

TEST_F(SunShadowFitTest, TheMapMovesInWholeTexels) {
  const glm::vec3 player(3, 0, 8);
  const auto a = fitSunShadow(look({0, 4, 0}, player), kSun, kMap, player);
  const glm::vec3 nudged = player + glm::vec3(0.013f, 0, 0.007f);
  const auto b = fitSunShadow(look({0.013f, 4, 0.007f}, nudged), kSun, kMap, nudged);
  ASSERT_EQ(a.radius, b.radius);
  // The same world point lands on the map a whole number of texels apart (or not at all apart).
  const glm::vec3 probe(5, 0, 5);
  const glm::vec2 shift = (glm::vec2(onMap(b, probe)) - glm::vec2(onMap(a, probe))) * float(kMap);
  EXPECT_NEAR(shift.x, std::round(shift.x), 1e-2);
  EXPECT_NEAR(shift.y, std::round(shift.y), 1e-2);
}

}  // namespace
}  // namespace hd::test
