// The view from the scene's camera: the left-handed world keeps right on the right and up at
// the top of the window, in perspective and orthographic views.
#include "engine/platform/render/camera_view.hpp"

#include "engine/media/camera.hpp"
#include "tests/engine/component_fixture.hpp"

namespace hd::test {
namespace {

using platform::cameraView;
using platform::projectToPixels;

// The window is 16:9, so its centre is at pixel (640, 360), and tests pass its width divided by
// its height as the view's aspect.
class CameraViewTest : public ComponentTest {
 protected:
  // Angles are in degrees. Each call adds another camera to the scene, so a test that needs
  // several in turn destroys the previous one.
  Camera* camera(Vec3 position, Vec3 euler) {
    auto* c = add<Camera>("MainCamera");
    c->transform().setLocalPosition(position);
    c->transform().setLocalEulerAngles(euler);
    return c;
  }
  const Vec2 window{1280, 720};
};

TEST_F(CameraViewTest, WhatIsRightOfAndAboveTheCameraShowsRightAndAbove) {
  struct Case {
    Vec3 euler;
    Vec3 ahead, right, up;
  };
  // In this left-handed world, right is up cross ahead. For the second row, (0, 1, 0) x (1, 0, 0)
  // = (0, 0, -1), so a camera facing +x has -z on its right.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // turned right: forward is +x
      {{0, 180, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    Camera* cam = camera({0, 0, 0}, c.euler);
    const auto view = cameraView(cam, window.x / window.y);
    const auto centre = projectToPixels(view, c.ahead * 10.0f, window);
    const auto right = projectToPixels(view, c.ahead * 10.0f + c.right * 2.0f, window);
    const auto up = projectToPixels(view, c.ahead * 10.0f + c.up * 2.0f, window);
    ASSERT_TRUE(centre && right && up);
    EXPECT_NEAR(centre->x, 640.0f, 0.5f);
    EXPECT_NEAR(centre->y, 360.0f, 0.5f);
    // Two units aside at a depth of ten must move the point by more than 60 pixels, so both a
    // mirrored axis and a shift close to zero fail.
    EXPECT_GT(right->x, 700.0f) << c.euler.y;
    EXPECT_LT(up->y, 300.0f) << "window y grows downwards";
    // Dividing by a negative depth would mirror such a point to a believable pixel, so the
    // projection has to return nothing.
    EXPECT_FALSE(projectToPixels(view, -c.ahead * 10.0f, window)) << "behind the camera";
    // Removes this case's camera, and runs a frame for the removal to take effect, before the next
    // case adds its own.
    e().destroy(cam->gameObject());
    frames(1);
  }
}

TEST_F(CameraViewTest, AnOrthographicCameraShowsTwiceItsSizeFromTopToBottom) {
  Camera* cam = camera({0, 0, -10}, {0, 0, 0});
  cam->orthographic = true;
  // The size is half the visible height: 10 units fill 720 pixels, so y = 5 lands at 0 and y = -5
  // at 720.
  cam->orthographicSize = 5;
  const auto view = cameraView(cam, window.x / window.y);
  const auto top = projectToPixels(view, {0, 5, 0}, window);
  const auto bottom = projectToPixels(view, {0, -5, 0}, window);
  ASSERT_TRUE(top && bottom);
  EXPECT_NEAR(top->y, 0.0f, 0.5f);
  EXPECT_NEAR(bottom->y, 720.0f, 0.5f);
}

// Models outside the view are not drawn: a sphere is in the view while any of it is.
TEST_F(CameraViewTest, ASphereIsInTheViewWhileAnyOfItIs) {
  Camera* cam = camera({0, 0, 0}, {0, 0, 0});
  cam->farClip = 100;
  const auto view = cameraView(cam, window.x / window.y);
  // How far right the view's edge lies at 10 ahead.
  const float edge = 10.0f / view.projection[0][0];
  struct Case {
    Vec3 centre;
    float radius;
    bool in;
    const char* what;
  };
  // The side planes slant, so a sphere's distance to one is less than its sideways offset. The 1.5
  // offset must still leave more than the radius of 1, which a much wider field of view would not.
  // At the far plane, 100.5 - 1 is inside 100 and 102 - 1 is not. The sphere round the eye has its
  // centre behind but reaches 0.5 ahead.
  const Case cases[] = {
      {{0, 0, 10}, 0.5f, true, "ahead"},
      {{0, 0, -10}, 0.5f, false, "behind"},
      {{0, 0, -0.5f}, 1.0f, true, "round the eye"},
      {{edge + 0.9f, 0, 10}, 1.0f, true, "just over the right edge, its rim inside"},
      {{edge + 1.5f, 0, 10}, 1.0f, false, "wholly right of the edge"},
      {{0, 0, 100.5f}, 1.0f, true, "across the far plane"},
      {{0, 0, 102}, 1.0f, false, "beyond the far plane"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::sphereInView(view, c.centre, c.radius), c.in) << c.what;
}

TEST_F(CameraViewTest, WithoutACameraOnlyTheBackgroundIsDrawn) {
  // The scene has no camera yet; cameraView must accept what main() gives then and still return a
  // view.
  EXPECT_FALSE(cameraView(Camera::main(), 1.5f).hasCamera);
  Camera* cam = camera({0, 0, 0}, {0, 0, 0});
  cam->background = Color{0.1f, 0.2f, 0.3f, 1};
  const auto view = cameraView(Camera::main(), 1.5f);
  EXPECT_TRUE(view.hasCamera);
  EXPECT_FLOAT_EQ(view.background.b, 0.3f);
}

}  // namespace
}  // namespace hd::test
