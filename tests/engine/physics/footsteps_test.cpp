// The walker's footsteps: the floor type read from the surface's name, and steps that come
// every stride on whatever is underfoot, never while standing or in the air.
#include "engine/physics/footsteps.hpp"

#include <gtest/gtest.h>

#include "engine/media/audio_source.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace hd::test {
namespace {

TEST(FloorType, TheFirstWordInTheSurfacesNameChoosesTheFloor) {
  struct Case {
    const char* surface;
    const char* floor;
  };
  const Case cases[] = {
      {"Lawn", "grass"},          {"ParkGrass", "grass"},       {"Kitchen Tiles", "tile"},  {"BathroomFloor", "tile"},
      {"HospitalHall", "tile"},   {"ShopingMallFloor", "tile"}, {"BedroomRug", "carpet"},   {"GroundSlab", "wood"},
      {"PorchStep2", "wood"},     {"UpperSlabEast", "wood"},    {"Ground", "concrete"},     {"Road", "concrete"},
      {"", "concrete"},           {"GRASS", "grass"},           {"Grass Tile", "grass"},    // the first word in table order
  };
  for (const Case& c : cases) {
    EXPECT_EQ(floorTypeFor(c.surface), c.floor) << '"' << c.surface << '"';
    EXPECT_EQ(footstepClipFor(c.surface), std::string("footstep-") + c.floor);
  }
}

class FootstepsTest : public PhysicsTest {
 protected:
  std::vector<std::string> steps() {
    std::vector<std::string> out;
    for (const PlayedSound& p : e().audio().started)
      if (p.oneShot) out.push_back(p.clip);
    e().audio().started.clear();
    return out;
  }
};

TEST_F(FootstepsTest, StepsComeEveryStrideOnTheFloorUnderfoot) {
  box("Lawn", Vec3(0, -0.5f, 10), Vec3(20, 1, 20));
  box("Kitchen Tiles", Vec3(0, -0.5f, -10), Vec3(20, 1, 20));
  GameObject* w = walker(Vec3(0, 0, -5));
  auto* feet = w->addComponent<Footsteps>();
  frames(30);
  EXPECT_TRUE(steps().empty()) << "standing still";

  e().input().walk = Vec2(0, 1);  // ahead, +z, from the tiles onto the lawn
  frames(60);                     // a second at 4 m/s
  const std::vector<std::string> onTiles = steps();
  EXPECT_GE(onTiles.size(), 4u);
  EXPECT_LE(onTiles.size(), 6u);
  for (const std::string& s : onTiles) EXPECT_EQ(s, "footstep-tile");
  frames(90);
  const std::vector<std::string> later = steps();
  ASSERT_FALSE(later.empty());
  EXPECT_EQ(later.back(), "footstep-grass");
  EXPECT_GT(w->transform().position().z, 1.0f);

  // A longer stride, fewer steps.
  feet->stride = 2.8f;
  frames(60);
  EXPECT_LE(steps().size(), 2u);
}

TEST_F(FootstepsTest, NoStepsInTheAirOrWhenPutSomewhereElse) {
  floor();
  GameObject* w = walker(Vec3(0, 6, 0));
  w->addComponent<Footsteps>();
  frames(20);  // falling
  EXPECT_TRUE(steps().empty());
  frames(100);
  w->transform().setPosition(Vec3(30, 0, 30));  // a level's set-up places the mother
  frames(2);
  EXPECT_TRUE(steps().empty());
}

}  // namespace
}  // namespace hd::test
