// Whether a camera sees a footstep guide on show: in its picture, not behind scenery it has not
// faded; a trail arrow counts for its guide.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/media/camera.hpp"
#include "engine/media/mesh_renderer.hpp"
#include "engine/physics/collider.hpp"
#include "engine/vehicle/guide_sight.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace hd::test {
namespace {

using Names = std::vector<std::string>;

// A camera at the origin looking along +z (60 degrees high, 16:9).
class GuideSightTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eye = e().createObject("Eye");
    eye->addComponent<Camera>();
  }
  GameObject* guide(const std::string& name, Vec3 at, GameObject* parent = nullptr) {
    GameObject* g = e().createObject(name, parent);
    g->transform().setPosition(at);
    g->addComponent<MeshRenderer>()->shape = "quad";
    return g;
  }
  GameObject* wall(Vec3 at, bool body = false) {
    GameObject* w = e().createObject("Wall");
    w->transform().setPosition(at);
    w->addComponent<Collider>()->size = Vec3(10, 10, 0.4f);
    w->addComponent<MeshRenderer>();
    if (body) w->addComponent<Rigidbody>()->isKinematic = true;
    frames(1);  // into the physics world
    return w;
  }
  Names seen() { return guidesInSight(*eye); }
  GameObject* eye = nullptr;
};

TEST_F(GuideSightTest, OnlyShownGuidesInsideThePictureCount) {
  struct Case {
    const char* name;
    Vec3 at;
    bool seen;
  };
  const Case cases[] = {
      {"Level1FootSetp1", {0, 0, 10}, true},
      {"footsteps2", {8, 2, 10}, true},           // towards a corner, inside the middle 90%
      {"Level1FootSetp3", {0, 0, -10}, false},    // behind the eye
      {"Level1FootSetp4", {30, 0, 10}, false},    // off to the side
      {"Level2FootSetp1", {0, 9, 10}, false},     // above the picture
      {"Level2FootSetp2", {0, 0, 0.1f}, false},   // nearer than the near clip
      {"Doormat", {0, 0, 10}, false},             // not a guide
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* g = guide(c.name, c.at);
    EXPECT_EQ(!seen().empty(), c.seen);
    g->setActive(false);
    EXPECT_TRUE(seen().empty()) << "hidden guides are not on show";
  }
}

TEST_F(GuideSightTest, ATrailArrowCountsForItsGuide) {
  GameObject* g = guide("Level1FootSetp3", {0, 0, -10});  // the guide itself behind the eye
  guide("Trail0", {0, 0, 5}, g)->transform().setPosition(Vec3(0, 0, 5));
  EXPECT_EQ(seen(), Names{"Level1FootSetp3"});
  g->setActive(false);
  EXPECT_TRUE(seen().empty());
}

TEST_F(GuideSightTest, SceneryHidesAGuideUnlessFadedAndBodiesDoNot) {
  guide("Level1FootSetp1", {0, 0, 10});
  GameObject* w = wall({0, 0, 5});
  EXPECT_TRUE(seen().empty());
  w->getComponent<MeshRenderer>()->fade = 0.1f;  // on its way out
  EXPECT_EQ(seen(), Names{"Level1FootSetp1"});
  w->getComponent<MeshRenderer>()->fade = 0.0f;
  EXPECT_TRUE(seen().empty());
  e().destroy(w);
  wall({0, 0, 5}, true);
  EXPECT_EQ(seen(), Names{"Level1FootSetp1"});
}

}  // namespace
}  // namespace hd::test
